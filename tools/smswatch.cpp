/* smswatch: prints the SMS messages of every modem present when it starts,
 * then each new message and each change of a message's state, until
 * SIGINT, SIGHUP or SIGTERM. It never starts the service. */

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <set>
#include <string>

#include <gio/gio.h>
#include <glib-unix.h>

#include "kx-enums.h"
#include "kx-manager.h"
#include "kx-modem-messaging.h"
#include "kx-object.h"
#include "kx-sms.h"
#include "kx-tool-private.h"

static const char service_name[] = "org.freedesktop.Kolvex1";
static const char sms_interface[] = "org.freedesktop.Kolvex1.Sms";

static GMainLoop *loop;
/* One reference per printed message: each keeps its state handler for the
 * life of the process. */
static GList *watched_sms;

namespace {

/* The message paths of one messaging object, so that none is printed
 * twice. */
struct Paths {
  std::set<std::string>   shown;    /* printed and watched */
  std::deque<std::string> pending;  /* announced but not readable yet, oldest first */
};

} // namespace

/* A service that announces paths it never exports would grow the pending
 * ones without end; the oldest is the least likely to come still. */
static const size_t max_pending = 256;

static const GOptionEntry entries[] = {
  { NULL, 0, 0, G_OPTION_ARG_NONE, NULL, NULL, NULL },
};

static void
print_sms (const char *format, KXSms *sms)
{
  const KXSmsState state = kx_sms_get_state (sms);
  const char *nick = kx_sms_state_get_string (state);
  g_autofree char *number = nick ? NULL : g_strdup_printf ("%d", (int) state);

  g_print (format, kx_sms_get_path (sms), nick ? nick : number);
}

static void
sms_state_updated (KXSms *sms, GParamSpec *, gpointer)
{
  print_sms ("[%s] sms updated: %s\n", sms);
}

static void
watch_sms (KXSms *sms)
{
  g_signal_connect (sms, "notify::state", G_CALLBACK (sms_state_updated), NULL);
  watched_sms = g_list_prepend (watched_sms, g_object_ref (sms));
}

/* A service may send "added" before the change of Messages that holds the
 * message: then the message is built from the signal's path, as the
 * messaging object builds its children, so that no new message is missed.
 * NULL when no such message answers (deleted at once, or never exported):
 * a proxy is made for any path, and only its properties, read as it is
 * made, tell that the object is there. */
static KXSms *
sms_from_path (KXModemMessaging *messaging, const char *path)
{
  g_autoptr (KXSms) sms = KX_SMS (g_initable_new (KX_TYPE_SMS, NULL, NULL,
                                                  "g-flags", G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                                  "g-name", service_name,
                                                  "g-connection",
                                                  g_dbus_proxy_get_connection (G_DBUS_PROXY (messaging)),
                                                  "g-object-path", path,
                                                  "g-interface-name", sms_interface,
                                                  NULL));
  if (!sms)
    return NULL;
  g_auto (GStrv) properties = g_dbus_proxy_get_cached_property_names (G_DBUS_PROXY (sms));
  return properties && properties[0] ? KX_SMS (g_steal_pointer (&sms)) : NULL;
}

/* The message at path from the listing, or else from the path; NULL when
 * it does not answer. */
static KXSms *
new_sms (KXModemMessaging *messaging, const char *path)
{
  GList *messages = kx_modem_messaging_list_sync (messaging, NULL, NULL);
  KXSms *added = NULL;

  for (GList *l = messages; l; l = l->next) {
    if (g_strcmp0 (kx_sms_get_path (KX_SMS (l->data)), path) == 0) {
      added = KX_SMS (g_object_ref (l->data));
      break;
    }
  }
  g_list_free_full (messages, g_object_unref);

  return added ? added : sms_from_path (messaging, path);
}

static void
show_new_sms (Paths *paths, const std::string &path, KXSms *sms)
{
  paths->shown.insert (path);
  print_sms ("[%s] new sms: %s\n", sms);
  watch_sms (sms);
}

static void
sms_added (KXModemMessaging *messaging, const char *path, gboolean, gpointer data)
{
  auto paths = static_cast<Paths *> (data);

  if (paths->shown.contains (path) || std::ranges::find (paths->pending, path) != paths->pending.end ())
    return;
  g_autoptr (KXSms) added = new_sms (messaging, path);
  if (added) {
    show_new_sms (paths, path, added);
    return;
  }
  /* Not exported yet, or never: Messages tells when it is there. */
  paths->pending.push_back (path);
  if (paths->pending.size () > max_pending)
    paths->pending.pop_front ();
}

/* A pending path that Messages lists now is built as "added" would have. */
static void
messages_changed (KXModemMessaging *messaging, GParamSpec *, gpointer data)
{
  auto paths = static_cast<Paths *> (data);
  g_auto (GStrv) listed = kx_gdbus_modem_messaging_dup_messages (KX_GDBUS_MODEM_MESSAGING (messaging));
  if (!listed)
    return;

  for (auto it = paths->pending.begin (); it != paths->pending.end ();) {
    g_autoptr (KXSms) sms = g_strv_contains (listed, it->c_str ()) ? new_sms (messaging, it->c_str ()) : NULL;
    if (!sms) {
      ++it;
      continue;
    }
    std::string path = std::move (*it);
    it = paths->pending.erase (it);
    show_new_sms (paths, path, sms);
  }
}

static gboolean
signals_handler (gpointer)
{
  if (loop && g_main_loop_is_running (loop)) {
    g_printerr ("%s\n", "cancelling the main loop...\n");
    g_main_loop_quit (loop);
  }
  return G_SOURCE_CONTINUE;
}

static void
list_messages (KXObject *object)
{
  KXModemMessaging *messaging = kx_object_peek_modem_messaging (object);
  if (!messaging)
    return;

  /* The paths live as long as the handlers, with the messaging object. */
  auto paths = new Paths ();
  g_signal_connect_data (messaging, "added", G_CALLBACK (sms_added), paths,
                         [] (gpointer data, GClosure *) { delete static_cast<Paths *> (data); }, (GConnectFlags) 0);
  g_signal_connect (messaging, "notify::messages", G_CALLBACK (messages_changed), paths);
  GList *messages = kx_modem_messaging_list_sync (messaging, NULL, NULL);
  for (GList *l = messages; l; l = l->next) {
    paths->shown.insert (kx_sms_get_path (KX_SMS (l->data)));
    print_sms ("[%s] sms found: %s\n", KX_SMS (l->data));
    watch_sms (KX_SMS (l->data));
  }
  g_list_free_full (messages, g_object_unref);
}

int
main (int argc, char **argv)
{
  setlocale (LC_ALL, "");
  /* A line as it happens, also into a pipe: whoever reads it follows the
   * messages live. */
  setvbuf (stdout, NULL, _IOLBF, 0);
  const kx::ToolOptions options = kx::tool_parse_options (argc, argv, "- Kolvex SMS monitor", entries, false);
  if (options.version) {
    kx::tool_print_version ("smswatch");
    return EXIT_SUCCESS;
  }

  g_autoptr (GError) error = NULL;
  g_autoptr (GDBusConnection) connection = g_bus_get_sync (G_BUS_TYPE_SYSTEM, NULL, &error);
  if (!connection)
    return kx::tool_fail ("couldn't get bus: %s\n", error ? error->message : "unknown error");

  g_autoptr (KXManager) manager =
    kx_manager_new_sync (connection, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_DO_NOT_AUTO_START, NULL, &error);
  if (!manager)
    return kx::tool_fail ("couldn't create manager: %s\n", error ? error->message : "unknown error");

  g_autofree char *owner = g_dbus_object_manager_client_get_name_owner (G_DBUS_OBJECT_MANAGER_CLIENT (manager));
  if (!owner)
    return kx::tool_fail ("couldn't find the Kolvex process in the bus\n");

  GList *objects = g_dbus_object_manager_get_objects (G_DBUS_OBJECT_MANAGER (manager));
  for (GList *l = objects; l; l = l->next)
    list_messages (KX_OBJECT (l->data));

  for (int signum : { SIGINT, SIGHUP, SIGTERM })
    g_unix_signal_add (signum, signals_handler, NULL);

  loop = g_main_loop_new (NULL, FALSE);
  g_main_loop_run (loop);

  g_clear_pointer (&loop, g_main_loop_unref);
  g_list_free_full (objects, g_object_unref);
  g_clear_object (&manager);
  g_list_free_full (g_steal_pointer (&watched_sms), g_object_unref);
  return EXIT_SUCCESS;
}
