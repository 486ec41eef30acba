/* The stand-in service's messages: "+CMTI" from the AT port, AT+CMGR to
 * read the PDU, our codec to decode it, one SMS object per message.
 *
 * A single-part message is exported "received". The first part of a
 * concatenated message is exported "receiving" with the text it carries;
 * each later part adds its text, in sequence order, and the last one makes
 * it "received".
 *
 * "Added" goes out at once while the Messages property change waits for
 * the skeleton's batched emission: clients see the signal first, as they
 * may from any service, and must cope.
 *
 * Two deliberate faults, for clients to show that they cope: with
 * announce_phantoms each new message is preceded by an "added" for a path
 * that is never exported; with announce_early a new message's "added" goes
 * out early_added_delay_ms before the message is exported and listed in
 * Messages. */

#include "kx-standin-messaging-private.h"

#include "kx-3gpp-sms-private.h"
#include "kx-3gpp-sms.h"
#include "kx-enums.h"
#include "kx-gdbus-sms.h"
#include "kx-sms-part-3gpp.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

/* One exported message and, while it is concatenated and incomplete, its
 * parts so far (by sequence number, 1-based; NULL where none came yet). */
struct Message {
  KxGdbusSms             *sms;
  std::vector<KXSmsPart *> parts;
};

/* A concatenated message is known by its sender and reference. */
using ConcatKey = std::tuple<std::string, guint>;

/* A message announced early, waiting for its export. */
struct EarlyExport {
  kx::StandinMessaging *self;
  Message              *message;
  std::string           path;
  guint                 source;
};

/* One AT+CMGR in flight. */
struct Read {
  kx::StandinMessaging *self;
  KXSmsStorage          storage;
  gint                  index;
};

} // namespace

namespace kx {

struct StandinMessaging {
  GDBusConnection          *connection;
  KXPortSerialAt           *port;
  KxGdbusModemMessaging    *messaging;
  std::vector<Message *>    messages;  /* in the order of the Messages property */
  std::map<ConcatKey, Message *> incomplete;
  guint                     next_id;
  bool                      announce_phantoms;
  bool                      announce_early;
  std::vector<EarlyExport *> early;    /* announced, their timers running */
  bool                      gone;      /* freed while a read was in flight */
  guint                     reads;
};

} // namespace kx

static const char sms_path_prefix[] = "/org/freedesktop/Kolvex1/SMS/";
static const guint32 read_timeout_seconds = 10;  /* a guard: the scripted port answers at once */
/* Long enough that a client's own look at the path, as it gets "added",
 * finds nothing there. */
static const guint early_added_delay_ms = 300;

static void
message_free (Message *message)
{
  /* An early-announced message may go before its export. */
  if (g_dbus_interface_skeleton_get_object_path (G_DBUS_INTERFACE_SKELETON (message->sms)))
    g_dbus_interface_skeleton_unexport (G_DBUS_INTERFACE_SKELETON (message->sms));
  g_object_unref (message->sms);
  for (KXSmsPart *part : message->parts)
    if (part)
      kx_sms_part_free (part);
  delete message;
}

static void
free_now (kx::StandinMessaging *self)
{
  for (Message *message : self->messages)
    message_free (message);
  g_object_unref (self->messaging);
  g_object_unref (self->port);
  g_object_unref (self->connection);
  delete self;
}

static void
publish_messages (kx::StandinMessaging *self)
{
  g_autoptr (GPtrArray) paths = g_ptr_array_new ();
  for (Message *message : self->messages)
    g_ptr_array_add (paths, (gpointer) g_dbus_interface_skeleton_get_object_path (
                              G_DBUS_INTERFACE_SKELETON (message->sms)));
  g_ptr_array_add (paths, NULL);
  kx_gdbus_modem_messaging_set_messages (self->messaging, (const char *const *) paths->pdata);
}

/* The text of the parts in sequence order, so far. */
static std::string
joined_text (const Message *message)
{
  std::string text;
  for (const KXSmsPart *part : message->parts)
    if (part && kx_sms_part_get_text (part))
      text += kx_sms_part_get_text (part);
  return text;
}

static bool
all_parts_present (const Message *message)
{
  for (const KXSmsPart *part : message->parts)
    if (!part)
      return false;
  return true;
}

static void
export_now (kx::StandinMessaging *self, Message *message, const char *path)
{
  g_autoptr (GError) error = NULL;
  if (!g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (message->sms), self->connection, path,
                                         &error))
    g_warning ("Cannot export SMS '%s': %s", path, error->message);
  self->messages.push_back (message);
  publish_messages (self);
}

static gboolean
export_early (gpointer data)
{
  auto early = static_cast<EarlyExport *> (data);
  kx::StandinMessaging *self = early->self;

  std::erase (self->early, early);
  export_now (self, early->message, early->path.c_str ());
  delete early;
  return G_SOURCE_REMOVE;
}

/* A new message's properties are all set before it is exported, so that a
 * client building it from its path reads them whole and gets no change
 * notification for them afterwards. */
static void
export_message (kx::StandinMessaging *self, const KXSmsPart *part, KXSmsStorage storage, Message *message,
                KXSmsState state)
{
  message->sms = kx_gdbus_sms_skeleton_new ();
  kx_gdbus_sms_set_pdu_type (message->sms, kx_sms_part_get_pdu_type (part));
  kx_gdbus_sms_set_number (message->sms, kx_sms_part_get_number (part));
  kx_gdbus_sms_set_smsc (message->sms, kx_sms_part_get_smsc (part));
  kx_gdbus_sms_set_timestamp (message->sms, kx_sms_part_get_timestamp (part));
  kx_gdbus_sms_set_class (message->sms, kx_sms_part_get_class (part));
  kx_gdbus_sms_set_storage (message->sms, storage);
  kx_gdbus_sms_set_text (message->sms, kx_sms_part_get_text (part));
  kx_gdbus_sms_set_state (message->sms, state);

  if (self->announce_phantoms) {
    g_autofree char *phantom = g_strdup_printf ("%s%u", sms_path_prefix, self->next_id++);
    kx_gdbus_modem_messaging_emit_added (self->messaging, phantom, TRUE);
  }
  g_autofree char *path = g_strdup_printf ("%s%u", sms_path_prefix, self->next_id++);
  if (self->announce_early) {
    kx_gdbus_modem_messaging_emit_added (self->messaging, path, TRUE);
    auto early = new EarlyExport { self, message, path, 0 };
    early->source = g_timeout_add (early_added_delay_ms, export_early, early);
    self->early.push_back (early);
    return;
  }
  export_now (self, message, path);
  kx_gdbus_modem_messaging_emit_added (self->messaging, path, TRUE);
}

/* Takes the part. */
static void
take_part (kx::StandinMessaging *self, KXSmsPart *part, KXSmsStorage storage)
{
  if (!kx_sms_part_should_concat (part)) {
    export_message (self, part, storage, new Message (), KX_SMS_STATE_RECEIVED);
    kx_sms_part_free (part);
    return;
  }

  const char *number = kx_sms_part_get_number (part);
  ConcatKey key { number ? number : "", kx_sms_part_get_concat_reference (part) };
  guint max = kx_sms_part_get_concat_max (part);
  guint sequence = kx_sms_part_get_concat_sequence (part);
  auto found = self->incomplete.find (key);
  if (found == self->incomplete.end ()) {
    Message *message = new Message ();
    message->parts.assign (max, NULL);
    message->parts[sequence - 1] = part;
    export_message (self, part, storage, message, KX_SMS_STATE_RECEIVING);
    self->incomplete[key] = message;
    return;
  }

  Message *message = found->second;
  if (message->parts.size () != max || message->parts[sequence - 1]) {
    g_warning ("SMS part %u of %u does not fit its message: dropped", sequence, max);
    kx_sms_part_free (part);
    return;
  }
  message->parts[sequence - 1] = part;
  /* Text and state change in one emission. */
  kx_gdbus_sms_set_text (message->sms, joined_text (message).c_str ());
  if (all_parts_present (message)) {
    kx_gdbus_sms_set_state (message->sms, KX_SMS_STATE_RECEIVED);
    self->incomplete.erase (key);
  }
}

static void
read_done (GObject *source, GAsyncResult *res, gpointer data)
{
  auto read = static_cast<Read *> (data);
  kx::StandinMessaging *self = read->self;
  g_autoptr (GError) error = NULL;

  self->reads--;
  const char *reply = kx_port_serial_at_command_finish (KX_PORT_SERIAL_AT (source), res, &error);
  if (self->gone) {
    if (self->reads == 0)
      free_now (self);
  } else if (!reply) {
    g_warning ("AT+CMGR=%d: %s", read->index, error->message);
  } else {
    KX3gppPduInfo *info = kx_3gpp_parse_cmgr_read_response (reply, read->index, &error);
    KXSmsPart *part = info ? kx_sms_part_3gpp_new_from_pdu ((guint32) read->index, info->pdu, NULL, &error)
                           : NULL;
    if (info)
      kx_3gpp_pdu_info_free (info);
    if (!part)
      g_warning ("SMS %d: %s", read->index, error->message);
    else if (kx_sms_part_should_concat (part) &&
             (kx_sms_part_get_concat_sequence (part) == 0 ||
              kx_sms_part_get_concat_sequence (part) > kx_sms_part_get_concat_max (part))) {
      g_warning ("SMS %d: part %u of %u", read->index, kx_sms_part_get_concat_sequence (part),
                 kx_sms_part_get_concat_max (part));
      kx_sms_part_free (part);
    } else
      take_part (self, part, read->storage);
  }
  g_free (read);
}

static void
on_cmti (KXPortSerialAt *port, GMatchInfo *match_info, gpointer data)
{
  auto self = static_cast<kx::StandinMessaging *> (data);
  g_autofree char *storage = g_match_info_fetch (match_info, 1);
  g_autofree char *index_text = g_match_info_fetch (match_info, 2);
  guint64 index = 0;

  if (!g_ascii_string_to_unsigned (index_text, 10, 0, G_MAXINT, &index, NULL))
    return;
  Read *read = g_new0 (Read, 1);
  read->self = self;
  read->storage = kx::sms_storage_from_text (storage);
  read->index = (gint) index;
  self->reads++;
  g_autofree char *command = g_strdup_printf ("+CMGR=%d", read->index);
  kx_port_serial_at_command (port, command, read_timeout_seconds, FALSE, FALSE, NULL, read_done, read);
}

namespace kx {

StandinMessaging *
standin_messaging_new (GDBusConnection *connection, KXPortSerialAt *port, KxGdbusObjectSkeleton *object,
                       bool announce_phantoms, bool announce_early)
{
  auto self = new StandinMessaging ();
  self->announce_phantoms = announce_phantoms;
  self->announce_early = announce_early;
  self->connection = G_DBUS_CONNECTION (g_object_ref (connection));
  self->port = KX_PORT_SERIAL_AT (g_object_ref (port));
  self->messaging = kx_gdbus_modem_messaging_skeleton_new ();

  static const guint32 storages[] = { KX_SMS_STORAGE_SM, KX_SMS_STORAGE_ME };
  kx_gdbus_modem_messaging_set_supported_storages (
    self->messaging, g_variant_new_fixed_array (G_VARIANT_TYPE_UINT32, storages, G_N_ELEMENTS (storages),
                                                sizeof storages[0]));
  kx_gdbus_modem_messaging_set_default_storage (self->messaging, KX_SMS_STORAGE_SM);
  publish_messages (self);
  kx_gdbus_object_skeleton_set_modem_messaging (object, self->messaging);

  g_autoptr (GRegex) cmti = kx_3gpp_cmti_regex_get ();
  kx_port_serial_at_add_unsolicited_msg_handler (port, cmti, on_cmti, self, NULL);
  return self;
}

void
standin_messaging_free (StandinMessaging *self)
{
  g_autoptr (GRegex) cmti = kx_3gpp_cmti_regex_get ();
  kx_port_serial_at_add_unsolicited_msg_handler (self->port, cmti, NULL, NULL, NULL);
  /* A message not exported yet goes with its timer, which points here. */
  for (EarlyExport *early : self->early) {
    g_source_remove (early->source);
    message_free (early->message);
    delete early;
  }
  self->early.clear ();
  /* A read in flight still points here: the last one frees. */
  self->gone = true;
  if (self->reads == 0)
    free_now (self);
}

} // namespace kx
