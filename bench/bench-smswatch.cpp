/* smswatch (the built program beside this one's folder, tools/smswatch)
 * against a service that this process plays on a private bus: how long
 * 200 messages take to be printed when they are there at start, when they
 * are announced one by one the ordinary way (exported, listed, "added"),
 * when all are announced before their export and then listed in one
 * change, and when they are announced the ordinary way after 300 "added"
 * for paths that are never exported. The figures compare side by side. */

#include "kx-bench.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sms.h"
#include "kx-test-bus.h"

#include <atomic>
#include <csignal>
#include <string>
#include <vector>

static const char service_name[] = "org.freedesktop.Kolvex1";
static const char sms_prefix[] = "/org/freedesktop/Kolvex1/SMS/";
static const guint n_messages = 200;
/* "added" for paths that never hold a message: more than a client would
 * keep waiting. */
static const guint n_never_exported = 300;
static const guint first_never_exported_id = 1000000;

namespace {

/* The service: one modem with the Messaging interface and its messages. */
struct Service {
  GDBusConnection          *connection;
  GDBusObjectManagerServer *manager;
  KxGdbusModemMessaging    *messaging;
  std::vector<KxGdbusSms *> messages;
  std::vector<std::string>  listed;
  std::atomic<guint>        looks { 0 };  /* GetAll calls at message paths, on the connection's thread */
  guint                     next_id = 0;

  void publish ()
  {
    std::vector<const char *> paths;
    for (const std::string &path : listed)
      paths.push_back (path.c_str ());
    paths.push_back (NULL);
    kx_gdbus_modem_messaging_set_messages (messaging, paths.data ());
    g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (messaging));
  }

  std::string new_path () { return sms_prefix + std::to_string (next_id++); }

  void export_sms (const std::string &path)
  {
    KxGdbusSms *sms = kx_gdbus_sms_skeleton_new ();
    kx_gdbus_sms_set_text (sms, "Hello");
    kx_gdbus_sms_set_number (sms, "+31612345678");
    kx_gdbus_sms_set_state (sms, 3);  /* received */
    g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (sms), connection, path.c_str (), NULL);
    messages.push_back (sms);
  }

  void clear ()
  {
    for (KxGdbusSms *sms : messages) {
      g_dbus_interface_skeleton_unexport (G_DBUS_INTERFACE_SKELETON (sms));
      g_object_unref (sms);
    }
    messages.clear ();
    listed.clear ();
    publish ();
    looks = 0;
  }

  /* n new messages, one after the other: each exported, listed and
   * announced. */
  void announce_ordinary (guint n)
  {
    for (guint i = 0; i < n; i++) {
      std::string path = new_path ();
      export_sms (path);
      listed.push_back (path);
      publish ();
      kx_gdbus_modem_messaging_emit_added (messaging, path.c_str (), TRUE);
    }
  }

  /* Only n messages, listed and exported. */
  void reset (guint n)
  {
    clear ();
    for (guint i = 0; i < n; i++) {
      listed.push_back (new_path ());
      export_sms (listed.back ());
    }
    publish ();
  }
};

/* smswatch running, its lines counted as they come. */
struct Watch {
  GSubprocess      *process;
  GDataInputStream *lines;
  GString          *out;
  guint             n_lines = 0;
  bool              eof = false;

  Watch (const char *smswatch, const char *bus_address, GString *out_) : out (out_)
  {
    g_autoptr (GSubprocessLauncher) launcher =
      g_subprocess_launcher_new ((GSubprocessFlags) (G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE));
    g_subprocess_launcher_setenv (launcher, "DBUS_SYSTEM_BUS_ADDRESS", bus_address, TRUE);
    process = g_subprocess_launcher_spawn (launcher, NULL, smswatch, NULL);
    g_assert (process);
    lines = g_data_input_stream_new (g_subprocess_get_stdout_pipe (process));
    read_next ();
  }
  ~Watch ()
  {
    g_subprocess_send_signal (process, SIGTERM);
    g_subprocess_wait (process, NULL, NULL);
    while (!eof)
      g_main_context_iteration (NULL, TRUE);
    g_object_unref (lines);
    g_object_unref (process);
  }

  void read_next () { g_data_input_stream_read_line_async (lines, G_PRIORITY_DEFAULT, NULL, on_line, this); }

  static void on_line (GObject *source, GAsyncResult *res, gpointer data)
  {
    auto self = static_cast<Watch *> (data);
    g_autofree char *line = g_data_input_stream_read_line_finish (G_DATA_INPUT_STREAM (source), res, NULL, NULL);
    if (!line) {
      self->eof = true;
      return;
    }
    self->n_lines++;
    if (self->out)
      g_string_append_printf (self->out, "%s\n", line);
    self->read_next ();
  }

  void wait_lines (guint n)
  {
    while (n_lines < n && !eof)
      g_main_context_iteration (NULL, TRUE);
  }
};

} // namespace

static GDBusMessage *
count_looks (GDBusConnection *, GDBusMessage *message, gboolean incoming, gpointer data)
{
  const char *path = g_dbus_message_get_path (message);
  if (incoming && g_dbus_message_get_message_type (message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL && path &&
      g_str_has_prefix (path, sms_prefix) && g_strcmp0 (g_dbus_message_get_member (message), "GetAll") == 0)
    static_cast<Service *> (data)->looks++;
  return message;
}

/* The connection's thread counts the looks: wake up now and then to see. */
template <typename Ready>
static void
iterate_until (Ready ready)
{
  guint again = g_timeout_add (1, [] (gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, NULL);
  while (!ready ())
    g_main_context_iteration (NULL, TRUE);
  g_source_remove (again);
}

static double
seconds_since (gint64 start)
{
  return (double) (g_get_monotonic_time () - start) / G_USEC_PER_SEC;
}

int
main (int, char **argv)
{
  g_autofree char *dir = g_path_get_dirname (argv[0]);
  g_autofree char *smswatch = g_build_filename (dir, "..", "tools", "smswatch", NULL);

  GTestDBus *bus = g_test_dbus_new (G_TEST_DBUS_NONE);
  kx::test::test_dbus_up (bus);
  const char *address = g_test_dbus_get_bus_address (bus);

  Service service;
  service.connection = g_bus_get_sync (G_BUS_TYPE_SESSION, NULL, NULL);
  g_dbus_connection_add_filter (service.connection, count_looks, &service, NULL);
  service.manager = g_dbus_object_manager_server_new ("/org/freedesktop/Kolvex1");
  g_autoptr (KxGdbusObjectSkeleton) object = kx_gdbus_object_skeleton_new ("/org/freedesktop/Kolvex1/Modem/0");
  g_autoptr (KxGdbusModem) modem = kx_gdbus_modem_skeleton_new ();
  service.messaging = kx_gdbus_modem_messaging_skeleton_new ();
  kx_gdbus_object_skeleton_set_modem (object, modem);
  kx_gdbus_object_skeleton_set_modem_messaging (object, service.messaging);
  service.publish ();
  g_dbus_object_manager_server_export (service.manager, G_DBUS_OBJECT_SKELETON (object));
  g_dbus_object_manager_server_set_connection (service.manager, service.connection);
  g_autoptr (GVariant) owned =
    g_dbus_connection_call_sync (service.connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "RequestName", g_variant_new ("(su)", service_name, 0),
                                 NULL, G_DBUS_CALL_FLAGS_NONE, -1, NULL, NULL);
  g_assert (owned);

  /* All there before smswatch starts: its start-up listing. */
  kx::bench::run_measured ({ "smswatch/start-up-listing", n_messages, "message", 0 }, [&] (GString *out) {
    service.reset (n_messages);
    const gint64 start = g_get_monotonic_time ();
    Watch watch (smswatch, address, out);
    watch.wait_lines (n_messages);
    return seconds_since (start);
  });

  /* One message at start shows that smswatch listens; then, after
   * n_before "added" for paths that are never exported, each looked at once
   * (not timed), each new message is exported, listed and announced, one
   * after the other. */
  const auto announced_ordinary = [&] (guint n_before) {
    return [&, n_before] (GString *out) {
      service.reset (1);
      Watch watch (smswatch, address, out);
      watch.wait_lines (1);
      service.looks = 0;
      for (guint i = 0; i < n_before; i++)
        kx_gdbus_modem_messaging_emit_added (
          service.messaging, (sms_prefix + std::to_string (first_never_exported_id + i)).c_str (), TRUE);
      iterate_until ([&] { return service.looks >= n_before; });
      const gint64 start = g_get_monotonic_time ();
      service.announce_ordinary (n_messages);
      watch.wait_lines (1 + n_messages);
      return seconds_since (start);
    };
  };
  kx::bench::run_measured ({ "smswatch/announced-ordinary", n_messages, "message", 0 }, announced_ordinary (0));
  /* What those paths leave behind must not slow the messages after them. */
  kx::bench::run_measured ({ "smswatch/after-300-never-exported", n_messages, "message", 0 },
                           announced_ordinary (n_never_exported));

  /* All announced before any is exported; once smswatch has looked at
   * each in vain, all are exported and listed in one change. */
  kx::bench::run_measured ({ "smswatch/announced-before-export", n_messages, "message", 0 }, [&] (GString *out) {
    service.reset (1);
    Watch watch (smswatch, address, out);
    watch.wait_lines (1);
    const guint first = service.next_id;
    service.looks = 0;
    const gint64 start = g_get_monotonic_time ();
    for (guint i = 0; i < n_messages; i++)
      kx_gdbus_modem_messaging_emit_added (service.messaging, service.new_path ().c_str (), TRUE);
    iterate_until ([&] { return service.looks >= n_messages; });
    for (guint id = first; id < service.next_id; id++) {
      service.listed.push_back (sms_prefix + std::to_string (id));
      service.export_sms (service.listed.back ());
    }
    service.publish ();
    watch.wait_lines (1 + n_messages);
    return seconds_since (start);
  });

  service.clear ();
  g_object_unref (service.messaging);
  g_object_unref (service.manager);
  g_object_unref (service.connection);
  g_test_dbus_down (bus);
  g_object_unref (bus);
  return 0;
}
