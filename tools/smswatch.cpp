/* smswatch: prints the SMS messages of every modem present when it starts,
 * then each new message and each change of a message's state, until
 * SIGINT, SIGHUP or SIGTERM. It never starts the service. */

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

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

namespace {

struct Watcher;

/* A printed message, watched for changes of its state until a value of
 * Messages from the messaging object that listed it drops it. */
struct Printed {
  KXSms         *sms;
  gulong         handler;
  gint64         last_state;  /* the state last printed */
  const Watcher *lister;      /* whose Messages listed it last; NULL: none did, or it has gone */
};

/* One messaging object that smswatch follows. */
struct Watcher {
  KXModemMessaging *messaging;        /* borrowed: the messaging object owns this */
  bool              started = false;  /* past the start-up listing */
};

/* What made smswatch look at the messages again. */
enum class Trigger {
  START,             /* the start-up listing */
  ADDED,             /* an "added" signal */
  MESSAGES_CHANGED,  /* a change of the Messages property */
};

} // namespace

/* Every message printed and still watched, by path, whichever modem listed
 * or announced it: the service numbers its messages across its modems, so
 * a path is one message, printed once. It is not the messaging object's:
 * a message keeps its watch when its modem or messaging object goes. */
static std::map<std::string, Printed *> watched_sms;

static const GOptionEntry entries[] = {
  { NULL, 0, 0, G_OPTION_ARG_NONE, NULL, NULL, NULL },
};

static void
print_sms (const char *format, KXSms *sms, KXSmsState state)
{
  const char *nick = kx_sms_state_get_string (state);
  g_autofree char *number = nick ? NULL : g_strdup_printf ("%d", (int) state);

  g_print (format, kx_sms_get_path (sms), nick ? nick : number);
}

/* Only a State the service really sent, and only when it differs from the
 * one printed: the proxy also notifies when the service goes away (the
 * value is gone) and when it comes back or repeats itself (the same value). */
static void
sms_state_updated (KXSms *sms, GParamSpec *, gpointer data)
{
  auto printed = static_cast<Printed *> (data);
  g_autoptr (GVariant) state = g_dbus_proxy_get_cached_property (G_DBUS_PROXY (sms), "State");

  if (!state || !g_variant_is_of_type (state, G_VARIANT_TYPE_UINT32) ||
      (gint64) g_variant_get_uint32 (state) == printed->last_state)
    return;
  printed->last_state = g_variant_get_uint32 (state);
  print_sms ("[%s] sms updated: %s\n", sms, (KXSmsState) printed->last_state);
}

static void
printed_free (Printed *printed)
{
  g_signal_handler_disconnect (printed->sms, printed->handler);
  g_object_unref (printed->sms);
  delete printed;
}

/* The messaging object is gone: what it listed stays watched, as no value
 * of its Messages can drop it now. */
static void
watcher_free (gpointer data, GClosure *)
{
  auto watcher = static_cast<Watcher *> (data);
  for (auto &[path, printed] : watched_sms)
    if (printed->lister == watcher)
      printed->lister = NULL;
  delete watcher;
}

/* The message at path, built as the messaging object builds its children;
 * NULL when it does not answer (not exported yet, or gone already): a
 * proxy is made for any path, and only its properties, read as it is made,
 * tell that the object is there. One GetAll. */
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

/* Prints the message at path when it answers, and from then on its state
 * changes; a path that does not answer is left alone until a trigger names
 * it again. */
static void
try_path (Watcher *watcher, const std::string &path, bool listed)
{
  g_autoptr (KXSms) sms = sms_from_path (watcher->messaging, path.c_str ());
  if (!sms)
    return;

  auto printed = new Printed { KX_SMS (g_object_ref (sms)), 0, kx_sms_get_state (sms), listed ? watcher : NULL };
  printed->handler = g_signal_connect (sms, "notify::state", G_CALLBACK (sms_state_updated), printed);
  watched_sms[path] = printed;
  print_sms (watcher->started ? "[%s] new sms: %s\n" : "[%s] sms found: %s\n", sms,
             (KXSmsState) printed->last_state);
}

/* The one reconciliation that every trigger runs. It reads Messages as the
 * messaging proxy holds it and builds a proxy only for the paths that the
 * trigger names and that are not printed: the added path on "added", and
 * every listed one (at start in the order of a listing, the last listed
 * first). So a path that did not answer costs nothing more until the
 * service announces or lists it again; one that is only ever announced, and
 * does not answer then, is never printed. A printed path that a change of
 * Messages no longer lists, after this messaging object listed it, is
 * forgotten: a message that comes later at that path is a new one. A
 * change that leaves no value (the property invalidated) is no such change. */
static void
reconcile (Watcher *watcher, Trigger trigger, const char *added_path = NULL)
{
  const char *const *value = kx_gdbus_modem_messaging_get_messages (KX_GDBUS_MODEM_MESSAGING (watcher->messaging));
  /* Messages invalidated (or the service gone): that says nothing of which
   * messages are there. */
  if (!value && trigger == Trigger::MESSAGES_CHANGED)
    return;
  const std::vector<std::string> listed (value ? value : NULL,
                                         value ? value + g_strv_length ((char **) value) : NULL);
  const std::set<std::string> listed_set (listed.begin (), listed.end ());

  for (auto it = watched_sms.begin (); it != watched_sms.end ();) {
    Printed *printed = it->second;
    if (listed_set.contains (it->first)) {
      printed->lister = watcher;
    } else if (trigger == Trigger::MESSAGES_CHANGED && printed->lister == watcher) {
      printed_free (printed);
      it = watched_sms.erase (it);
      continue;
    }
    ++it;
  }

  std::vector<std::string> candidates;
  std::set<std::string> named;
  const auto add = [&] (const std::string &path) {
    if (!watched_sms.contains (path) && named.insert (path).second)
      candidates.push_back (path);
  };
  if (added_path)
    add (added_path);
  if (trigger == Trigger::START)
    std::for_each (listed.rbegin (), listed.rend (), add);
  else
    std::ranges::for_each (listed, add);

  for (const std::string &path : candidates)
    try_path (watcher, path, listed_set.contains (path));
}

static void
sms_added (KXModemMessaging *, const char *path, gboolean, gpointer data)
{
  reconcile (static_cast<Watcher *> (data), Trigger::ADDED, path);
}

static void
messages_changed (KXModemMessaging *, GParamSpec *, gpointer data)
{
  reconcile (static_cast<Watcher *> (data), Trigger::MESSAGES_CHANGED);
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

  /* The watcher lives as long as the handlers, with the messaging object. */
  auto watcher = new Watcher ();
  watcher->messaging = messaging;
  g_signal_connect_data (messaging, "added", G_CALLBACK (sms_added), watcher, watcher_free, (GConnectFlags) 0);
  g_signal_connect (messaging, "notify::messages", G_CALLBACK (messages_changed), watcher);
  reconcile (watcher, Trigger::START);
  watcher->started = true;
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
  for (auto &[path, printed] : watched_sms)
    printed_free (printed);
  watched_sms.clear ();
  g_list_free_full (objects, g_object_unref);
  g_clear_object (&manager);
  return EXIT_SUCCESS;
}
