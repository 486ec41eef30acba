/* How the stand-in announces a new message to clients: the steps of its
 * announcement program (kx-standin-messaging-private.h lists them), run in
 * order, some of them waiting: for a pause, for a client's look at the
 * path, for the service's name to come back. */

#include "kx-standin-messages-private.h"

#include "kx-standin-service-private.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace kx {

/* A new message on its way out and where its program is. The message is
 * the announcement's while Messages does not list it (at the end, the
 * service's if exported); a short-lived copy is the announcement's to the
 * end. */
struct StandinAnnouncement {
  StandinMessaging *self;
  StandinMessage   *message;
  StandinMessage   *copy;
  bool              on_copy;  /* the steps are about the copy */
  const char       *step;     /* the next one */
  enum { RUNNING, PAUSED, AWAITING_LOOK, AWAITING_NAME } state;
};

} // namespace kx

namespace kx {

/* The looks of clients at the paths of announcements that wait for them.
 * The connection's filter sees the calls and their answers on its own
 * thread, under the lock; it owns this, and frees it once it is removed. */
struct StandinLooks {
  std::mutex             lock;
  bool                   closed = false;  /* the messaging is going */
  StandinMessaging      *self;
  std::set<std::string>  watched;         /* paths whose looks count */
  /* The calls to them not answered yet, by caller and serial. */
  std::map<std::pair<std::string, guint32>, std::string> calls;
  std::vector<guint>     sources;         /* the idles that bring looks to the main thread */
  /* On the main thread: looks that no step has waited for yet. */
  std::map<std::string, guint> seen;
  guint                  filter;
};

} // namespace kx

namespace {

/* A client looked at a path. */
struct Looked {
  kx::StandinLooks *looks;
  std::string       path;
  guint             source;
};

} // namespace

using kx::StandinAnnouncement;
using kx::StandinLooks;
using kx::StandinMessage;
using kx::StandinMessaging;

static const char sms_path_prefix[] = "/org/freedesktop/Kolvex1/SMS/";
static const char sms_interface[] = "org.freedesktop.Kolvex1.Sms";
/* Long enough that a client's own look at the path, as it gets the step
 * before, finds nothing there. */
static const guint pause_ms = 300;
/* More than a client keeps of the paths announced to it before their
 * messages answer. */
static const guint flood_size = 300;

static void run (StandinAnnouncement *announcement);

static StandinMessage *
subject (StandinAnnouncement *announcement)
{
  return announcement->on_copy ? announcement->copy : announcement->message;
}

static std::string
new_path (guint *next_id)
{
  g_autofree char *path = g_strdup_printf ("%s%u", sms_path_prefix, (*next_id)++);
  return path;
}

/* Looks at path count from now on. */
static void
watch_looks_at (StandinMessaging *self, const std::string &path)
{
  if (!self->looks)
    return;
  std::lock_guard<std::mutex> hold (self->looks->lock);
  self->looks->watched.insert (path);
}

/* The path of what the steps are about, given when a step first needs it:
 * a look may come as soon as a step has named it. */
static const char *
subject_path (StandinAnnouncement *announcement)
{
  StandinMessage *message = subject (announcement);
  if (message->path.empty ()) {
    message->path = new_path (&announcement->self->paths->next_id);
    watch_looks_at (announcement->self, message->path);
  }
  return message->path.c_str ();
}

static bool
is_exported (const StandinMessage *message)
{
  return g_dbus_interface_skeleton_get_object_path (G_DBUS_INTERFACE_SKELETON (message->sms)) != NULL;
}

static bool
is_listed (const StandinMessaging *self, const StandinMessage *message)
{
  return std::ranges::find (self->messages, message) != self->messages.end ();
}

static void
export_subject (StandinAnnouncement *announcement)
{
  StandinMessage *message = subject (announcement);
  g_autoptr (GError) error = NULL;

  if (!g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (message->sms), announcement->self->connection,
                                         subject_path (announcement), &error))
    g_warning ("Cannot export SMS '%s': %s", message->path.c_str (), error->message);
}

static void
list_subject (StandinAnnouncement *announcement, bool now)
{
  StandinMessaging *self = announcement->self;
  StandinMessage *message = subject (announcement);

  subject_path (announcement);
  if (!is_listed (self, message))
    self->messages.push_back (message);
  kx::standin_publish_messages (self, now);
}

/* Unexported and dropped from Messages (a listing still waiting goes out
 * first, so that clients see the message listed and then gone). */
static void
delete_message (StandinMessaging *self, StandinMessage *message)
{
  g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (self->messaging));
  if (is_exported (message))
    g_dbus_interface_skeleton_unexport (G_DBUS_INTERFACE_SKELETON (message->sms));
  std::erase (self->messages, message);
  std::erase_if (self->incomplete, [message] (const auto &entry) { return entry.second == message; });
  kx::standin_publish_messages (self, true);
  kx_gdbus_modem_messaging_emit_deleted (self->messaging, message->path.c_str ());
}

/* The newest message that no announcement is about goes, and this one
 * takes its path. */
static void
replace_newest (StandinAnnouncement *announcement)
{
  StandinMessaging *self = announcement->self;
  const auto announced = [self] (const StandinMessage *message) {
    return std::ranges::any_of (self->announcements, [message] (const StandinAnnouncement *a) {
      return a->message == message || a->copy == message;
    });
  };
  auto newest = std::find_if (self->messages.rbegin (), self->messages.rend (),
                              [&] (const StandinMessage *message) { return !announced (message); });
  if (newest == self->messages.rend ())
    return;
  StandinMessage *deleted = *newest;
  delete_message (self, deleted);
  announcement->message->path = deleted->path;
  watch_looks_at (self, deleted->path);
  kx::standin_message_free (deleted);
}

/* The path that a deletion freed, on whichever modem, goes to this one. */
static void
take_freed_path (StandinAnnouncement *announcement)
{
  kx::StandinSmsPaths *paths = announcement->self->paths;

  if (paths->freed.empty ())
    return;
  subject (announcement)->path = std::exchange (paths->freed, std::string ());
  watch_looks_at (announcement->self, subject (announcement)->path);
}

/* Clients see the interface removed and a new one added (so that one that
 * followed the old one follows nothing now), after the listing they were
 * owed. */
static void
readd_messaging (StandinMessaging *self)
{
  g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (self->messaging));
  kx_gdbus_object_skeleton_set_modem_messaging (self->object, NULL);
  kx_gdbus_object_skeleton_set_modem_messaging (self->object, self->messaging);
}

static void
resend_states (StandinMessaging *self)
{
  for (StandinMessage *message : self->messages) {
    if (!is_exported (message))
      continue;
    GVariantBuilder changed;
    g_variant_builder_init (&changed, G_VARIANT_TYPE ("a{sv}"));
    g_variant_builder_add (&changed, "{sv}", "State", g_variant_new_uint32 (kx_gdbus_sms_get_state (message->sms)));
    g_dbus_connection_emit_signal (self->connection, NULL, message->path.c_str (),
                                   "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                   g_variant_new ("(sa{sv}as)", sms_interface, &changed, NULL), NULL);
  }
}

/* Messages invalidated: clients know it no longer, until its next value. */
static void
invalidate_messages (StandinMessaging *self)
{
  const char *const invalidated[] = { "Messages", NULL };
  GVariantBuilder changed;

  g_variant_builder_init (&changed, G_VARIANT_TYPE ("a{sv}"));
  g_dbus_connection_emit_signal (self->connection, NULL,
                                 g_dbus_interface_skeleton_get_object_path (G_DBUS_INTERFACE_SKELETON (self->messaging)),
                                 "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                 g_variant_new ("(sa{sv}^as)", "org.freedesktop.Kolvex1.Modem.Messaging", &changed,
                                                invalidated),
                                 NULL);
}

static gboolean
pause_over (gpointer data)
{
  auto self = static_cast<StandinMessaging *> (data);

  self->pause_source = 0;
  /* Those paused together go on together, so that what they do back to
   * back goes out together. */
  std::vector<StandinAnnouncement *> paused;
  for (StandinAnnouncement *announcement : self->announcements)
    if (announcement->state == StandinAnnouncement::PAUSED)
      paused.push_back (announcement);
  for (StandinAnnouncement *announcement : paused)
    run (announcement);
  return G_SOURCE_REMOVE;
}

static void
pause (StandinAnnouncement *announcement)
{
  StandinMessaging *self = announcement->self;

  announcement->state = StandinAnnouncement::PAUSED;
  if (self->pause_source)
    g_source_remove (self->pause_source);
  self->pause_source = g_timeout_add (pause_ms, pause_over, self);
}

static StandinAnnouncement *
find_waiting (StandinMessaging *self, decltype (StandinAnnouncement::state) state, const std::string *path)
{
  for (StandinAnnouncement *announcement : self->announcements)
    if (announcement->state == state && (!path || subject (announcement)->path == *path))
      return announcement;
  return NULL;
}

static void
name_back (gpointer data)
{
  auto self = static_cast<StandinMessaging *> (data);
  while (StandinAnnouncement *announcement = find_waiting (self, StandinAnnouncement::AWAITING_NAME, NULL))
    run (announcement);
}

/* Whether the announcement must wait for a look at its path: each "?"
 * takes one look, which may have come already. */
static bool
await_look (StandinAnnouncement *announcement)
{
  StandinMessaging *self = announcement->self;
  auto seen = self->looks->seen.find (subject_path (announcement));

  if (seen != self->looks->seen.end ()) {
    if (--seen->second == 0)
      self->looks->seen.erase (seen);
    return false;
  }
  announcement->state = StandinAnnouncement::AWAITING_LOOK;
  return true;
}

static gboolean
looked (gpointer data)
{
  auto look = static_cast<Looked *> (data);
  StandinLooks *looks = look->looks;
  {
    std::lock_guard<std::mutex> hold (looks->lock);
    std::erase (looks->sources, look->source);
  }
  if (StandinAnnouncement *announcement = find_waiting (looks->self, StandinAnnouncement::AWAITING_LOOK, &look->path))
    run (announcement);
  else
    looks->seen[look->path]++;
  return G_SOURCE_REMOVE;
}

/* On the connection's thread: a call to a watched path is a look; its
 * answer (nothing there, or what is) lets a step that waits for it go on,
 * after the answer is out. */
static GDBusMessage *
watch_looks (GDBusConnection *, GDBusMessage *message, gboolean incoming, gpointer data)
{
  auto looks = static_cast<StandinLooks *> (data);
  const GDBusMessageType type = g_dbus_message_get_message_type (message);
  std::lock_guard<std::mutex> hold (looks->lock);

  if (looks->closed)
    return message;
  if (incoming && type == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
    const char *path = g_dbus_message_get_path (message);
    const char *sender = g_dbus_message_get_sender (message);
    if (path && looks->watched.contains (path))
      looks->calls[{ sender ? sender : "", g_dbus_message_get_serial (message) }] = path;
  } else if (!incoming && (type == G_DBUS_MESSAGE_TYPE_ERROR || type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN)) {
    const char *destination = g_dbus_message_get_destination (message);
    auto found = looks->calls.find ({ destination ? destination : "", g_dbus_message_get_reply_serial (message) });
    if (found != looks->calls.end ()) {
      auto look = new Looked { looks, found->second, 0 };
      looks->calls.erase (found);
      look->source = g_idle_add_full (G_PRIORITY_DEFAULT_IDLE, looked, look,
                                      [] (gpointer data) { delete static_cast<Looked *> (data); });
      looks->sources.push_back (look->source);
    }
  }
  return message;
}

/* Looks at path no longer count. */
static void
unwatch_looks_at (StandinMessaging *self, const std::string &path)
{
  if (!self->looks || path.empty ())
    return;
  self->looks->seen.erase (path);
  std::lock_guard<std::mutex> hold (self->looks->lock);
  self->looks->watched.erase (path);
}

static void
finish (StandinAnnouncement *announcement)
{
  StandinMessaging *self = announcement->self;

  std::erase (self->announcements, announcement);
  unwatch_looks_at (self, announcement->message->path);
  if (announcement->copy)
    unwatch_looks_at (self, announcement->copy->path);
  if (announcement->copy) {
    if (is_listed (self, announcement->copy)) {
      std::erase (self->messages, announcement->copy);
      kx::standin_publish_messages (self, true);
    }
    kx::standin_message_free (announcement->copy);
  }
  StandinMessage *message = announcement->message;
  if (!is_listed (self, message)) {
    /* Exported and never listed: the service's all the same. */
    if (is_exported (message)) {
      self->messages.push_back (message);
    } else {
      std::erase_if (self->incomplete, [message] (const auto &entry) { return entry.second == message; });
      kx::standin_message_free (message);
    }
  }
  delete announcement;
}

/* Runs the steps up to the end or to one that waits. */
static void
run (StandinAnnouncement *announcement)
{
  StandinMessaging *self = announcement->self;

  announcement->state = StandinAnnouncement::RUNNING;
  while (char step = *announcement->step++) {
    switch (step) {
    case 'E':
      export_subject (announcement);
      break;
    case 'l':
    case 'L':
      list_subject (announcement, step == 'L');
      break;
    case 'A':
      kx_gdbus_modem_messaging_emit_added (self->messaging, subject_path (announcement), TRUE);
      break;
    case 'D':
      delete_message (self, subject (announcement));
      self->paths->freed = subject (announcement)->path;
      break;
    case 'T':
      take_freed_path (announcement);
      break;
    case 'c':
      announcement->on_copy = true;
      break;
    case 'm':
      announcement->on_copy = false;
      break;
    case 'F':
      for (guint i = 0; i < flood_size; i++)
        kx_gdbus_modem_messaging_emit_added (self->messaging, new_path (&self->paths->next_flood_id).c_str (), TRUE);
      break;
    case 'X':
      replace_newest (announcement);
      break;
    case 'S':
      resend_states (self);
      break;
    case 'I':
      invalidate_messages (self);
      break;
    case 'U':
      readd_messaging (self);
      break;
    case 'R':
      announcement->state = StandinAnnouncement::AWAITING_NAME;
      kx::standin_service_restart_name (name_back, self);
      return;
    case '|':
      pause (announcement);
      return;
    case '?':
      if (await_look (announcement))
        return;
      break;
    default:
      g_error ("unknown announcement step '%c'", step);
    }
  }
  finish (announcement);
}

namespace kx {

void
standin_announce (StandinMessaging *self, StandinMessage *message, StandinMessage *copy)
{
  auto announcement = new StandinAnnouncement { self, message, copy, false, self->steps,
                                                StandinAnnouncement::RUNNING };
  self->announcements.push_back (announcement);
  run (announcement);
}

void
standin_announcements_init (StandinMessaging *self)
{
  if (!strchr (self->steps, '?'))
    return;
  self->looks = new StandinLooks ();
  self->looks->self = self;
  self->looks->filter = g_dbus_connection_add_filter (self->connection, watch_looks, self->looks,
                                                      [] (gpointer data) { delete static_cast<StandinLooks *> (data); });
}

void
standin_announcements_free (StandinMessaging *self)
{
  StandinLooks *looks = self->looks;
  self->looks = NULL;
  if (looks) {
    {
      std::lock_guard<std::mutex> hold (looks->lock);
      looks->closed = true;
      for (guint source : looks->sources)
        g_source_remove (source);
      looks->sources.clear ();
    }
    /* The filter may still be running on its thread: it frees the looks
     * once it is done with them. */
    g_dbus_connection_remove_filter (self->connection, looks->filter);
  }
  if (self->pause_source)
    g_source_remove (self->pause_source);
  self->pause_source = 0;
  while (!self->announcements.empty ()) {
    StandinAnnouncement *announcement = self->announcements.back ();
    announcement->step = "";
    finish (announcement);
  }
}

} // namespace kx
