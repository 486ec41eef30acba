/* The frame of the stand-in services. */

#include "kx-standin-service-private.h"

#include <cstring>

namespace {

struct Frame {
  const char               *program;
  kx::StandinExportFn       export_fn;
  gpointer                  user_data;
  GMainLoop                *loop;
  GDBusObjectManagerServer *manager;
  GDBusConnection          *connection;  /* once the bus is there */
  guint                     owner;
  void                    (*name_back) (gpointer);  /* a restart of the name under way */
  gpointer                  name_back_data;
};

} // namespace

static const char service_name[] = "org.freedesktop.Kolvex1";
/* The one frame of the process, while it runs. */
static Frame *running_frame;

static void
on_bus_acquired (GDBusConnection *connection, const char *, gpointer data)
{
  auto frame = static_cast<Frame *> (data);

  frame->connection = connection;
  frame->manager = g_dbus_object_manager_server_new (kx::standin_service_path);
  g_dbus_object_manager_server_set_connection (frame->manager, connection);
  frame->export_fn (connection, frame->manager, frame->user_data);
}

static void
on_name_lost (GDBusConnection *connection, const char *name, gpointer data)
{
  auto frame = static_cast<Frame *> (data);

  /* The bus going away is the normal end, not worth a word. */
  if (connection && !g_dbus_connection_is_closed (connection))
    g_printerr ("%s: lost or could not own %s\n", frame->program, name);
  g_main_loop_quit (frame->loop);
}

static void
on_name_back (GDBusConnection *, const char *, gpointer data)
{
  auto frame = static_cast<Frame *> (data);
  void (*name_back) (gpointer) = frame->name_back;

  frame->name_back = NULL;
  if (name_back)
    name_back (frame->name_back_data);
}

namespace kx {

void
standin_service_restart_name (void (*name_back) (gpointer), gpointer data)
{
  Frame *frame = running_frame;

  g_return_if_fail (frame && frame->connection);
  frame->name_back = name_back;
  frame->name_back_data = data;
  /* Releases the name before it returns, and calls no handler of the old
   * ownership. */
  g_bus_unown_name (frame->owner);
  frame->owner = g_bus_own_name_on_connection (frame->connection, service_name, G_BUS_NAME_OWNER_FLAGS_NONE,
                                               on_name_back, on_name_lost, frame, NULL);
}

int
run_standin_service (const char *program, StandinExportFn export_fn, gpointer user_data)
{
  Frame frame = { program, export_fn, user_data, g_main_loop_new (NULL, FALSE), NULL, NULL, 0, NULL, NULL };

  running_frame = &frame;
  /* G_BUS_TYPE_STARTER: the bus whose activation started us. */
  frame.owner = g_bus_own_name (G_BUS_TYPE_STARTER, service_name, G_BUS_NAME_OWNER_FLAGS_NONE, on_bus_acquired,
                                NULL, on_name_lost, &frame, NULL);
  g_main_loop_run (frame.loop);

  g_bus_unown_name (frame.owner);
  running_frame = NULL;
  g_clear_object (&frame.manager);
  g_main_loop_unref (frame.loop);
  return 1;
}

int
standin_fault_from_args (const char *program, int argc, char **argv, std::span<const char *const> fault_names)
{
  int fault = 0;

  for (int i = 1; i < argc; i++) {
    const char *name = g_str_has_prefix (argv[i], "--fault=") ? argv[i] + strlen ("--fault=") : NULL;
    int found = -1;
    for (size_t n = 0; name && n < fault_names.size (); n++)
      if (strcmp (name, fault_names[n]) == 0)
        found = (int) n + 1;
    if (found < 0) {
      g_printerr ("%s: unknown argument '%s'\n", program, argv[i]);
      return -1;
    }
    fault = found;
  }
  return fault;
}

} // namespace kx
