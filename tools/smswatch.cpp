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

/* A printed message, watched for changes of its state until a change of
 * Messages drops it. */
struct Shown {
  KXSms *sms;
  gulong handler;
  gint64 last_state;  /* the state last printed */
  bool   listed;      /* some value of Messages has listed it */
};

/* What smswatch knows of one messaging object's messages, so that each is
 * printed once. */
struct Messages {
  KXModemMessaging                      *messaging;  /* borrowed: the messaging object owns this */
  std::map<std::string, Shown *>         shown;
  std::deque<std::string>                pending;    /* announced but not answering yet, oldest first */
  bool                                   started = false;  /* past the start-up listing */
};

/* What made smswatch look at the messages again. */
enum class Trigger {
  START,             /* the start-up listing */
  ADDED,             /* an "added" signal */
  MESSAGES_CHANGED,  /* a change of the Messages property */
};

} // namespace

/* A service that announces paths it never exports would grow the pending
 * ones without end; the oldest is the least likely to come still. */
static const size_t max_pending = 256;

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
  auto shown = static_cast<Shown *> (data);
  g_autoptr (GVariant) state = g_dbus_proxy_get_cached_property (G_DBUS_PROXY (sms), "State");

  if (!state || !g_variant_is_of_type (state, G_VARIANT_TYPE_UINT32) ||
      (gint64) g_variant_get_uint32 (state) == shown->last_state)
    return;
  shown->last_state = g_variant_get_uint32 (state);
  print_sms ("[%s] sms updated: %s\n", sms, (KXSmsState) shown->last_state);
}

static void
shown_free (Shown *shown)
{
  g_signal_handler_disconnect (shown->sms, shown->handler);
  g_object_unref (shown->sms);
  delete shown;
}

static void
messages_free (gpointer data, GClosure *)
{
  auto messages = static_cast<Messages *> (data);
  for (auto &[path, shown] : messages->shown)
    shown_free (shown);
  delete messages;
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

static void
remember_pending (Messages *messages, const std::string &path)
{
  if (std::ranges::find (messages->pending, path) != messages->pending.end ())
    return;
  messages->pending.push_back (path);
  if (messages->pending.size () > max_pending)
    messages->pending.pop_front ();
}

/* Prints the message at path once it answers, and from then on its state
 * changes; a path that does not answer waits when an "added" named it. */
static void
try_path (Messages *messages, const std::string &path, bool listed, Trigger trigger)
{
  g_autoptr (KXSms) sms = sms_from_path (messages->messaging, path.c_str ());
  if (!sms) {
    if (trigger == Trigger::ADDED)
      remember_pending (messages, path);
    return;
  }
  std::erase (messages->pending, path);

  auto shown = new Shown { KX_SMS (g_object_ref (sms)), 0, kx_sms_get_state (sms), listed };
  shown->handler = g_signal_connect (sms, "notify::state", G_CALLBACK (sms_state_updated), shown);
  messages->shown[path] = shown;
  print_sms (messages->started ? "[%s] new sms: %s\n" : "[%s] sms found: %s\n", sms,
             (KXSmsState) shown->last_state);
}

/* The one reconciliation that every trigger runs. It reads Messages as the
 * messaging proxy holds it and builds a proxy only for each path that may
 * be a message not printed yet: at start every listed one (in the order of
 * a listing, the last listed first), on "added" the added path and any
 * listed one not printed, on a change of Messages the listed ones not
 * printed and the pending ones. A printed path that a change of Messages no
 * longer lists, after one listed it, is forgotten: a message that comes
 * later at that path is a new one. A change that leaves no value (the
 * property invalidated) is no such change. */
static void
reconcile (Messages *messages, Trigger trigger, const char *added_path = NULL)
{
  const char *const *value = kx_gdbus_modem_messaging_get_messages (KX_GDBUS_MODEM_MESSAGING (messages->messaging));
  /* Messages invalidated (or the service gone): that says nothing of which
   * messages are there. */
  if (!value && trigger == Trigger::MESSAGES_CHANGED)
    return;
  const std::vector<std::string> listed (value ? value : NULL,
                                         value ? value + g_strv_length ((char **) value) : NULL);
  const std::set<std::string> listed_set (listed.begin (), listed.end ());
  const auto is_listed = [&] (const std::string &path) { return listed_set.contains (path); };

  for (auto it = messages->shown.begin (); it != messages->shown.end ();) {
    Shown *shown = it->second;
    if (is_listed (it->first)) {
      shown->listed = true;
    } else if (trigger == Trigger::MESSAGES_CHANGED && shown->listed) {
      shown_free (shown);
      it = messages->shown.erase (it);
      continue;
    }
    ++it;
  }

  std::vector<std::string> candidates;
  const auto add = [&] (const std::string &path) {
    if (!messages->shown.contains (path) && std::ranges::find (candidates, path) == candidates.end ())
      candidates.push_back (path);
  };
  if (added_path)
    add (added_path);
  if (trigger == Trigger::START)
    std::for_each (listed.rbegin (), listed.rend (), add);
  else
    std::ranges::for_each (listed, add);
  if (trigger == Trigger::MESSAGES_CHANGED)
    std::ranges::for_each (messages->pending, add);

  for (const std::string &path : candidates)
    try_path (messages, path, is_listed (path), trigger);
}

static void
sms_added (KXModemMessaging *, const char *path, gboolean, gpointer data)
{
  reconcile (static_cast<Messages *> (data), Trigger::ADDED, path);
}

static void
messages_changed (KXModemMessaging *, GParamSpec *, gpointer data)
{
  reconcile (static_cast<Messages *> (data), Trigger::MESSAGES_CHANGED);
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

  /* The messages' record lives as long as the handlers, with the messaging
   * object. */
  auto messages = new Messages ();
  messages->messaging = messaging;
  g_signal_connect_data (messaging, "added", G_CALLBACK (sms_added), messages, messages_free, (GConnectFlags) 0);
  g_signal_connect (messaging, "notify::messages", G_CALLBACK (messages_changed), messages);
  reconcile (messages, Trigger::START);
  messages->started = true;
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
  return EXIT_SUCCESS;
}
