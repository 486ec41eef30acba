/* The stand-in service's messages: "+CMTI" from the AT port, AT+CMGR to
 * read the PDU, our codec to decode it, one SMS object per message.
 *
 * A single-part message is exported "received". The first part of a
 * concatenated message is exported "receiving" with the text it carries;
 * each later part adds its text, in sequence order, and the last one makes
 * it "received".
 *
 * How a new message appears to clients (its export, its "added", the
 * change of Messages, and what else a service may do meanwhile) is its
 * announcement program: the ordinary one or a deliberate fault's, for
 * clients to show that they cope (kx-standin-announcement.cpp).
 */

#include "kx-standin-messaging-private.h"
#include "kx-standin-messages-private.h"

#include "kx-3gpp-sms-private.h"
#include "kx-3gpp-sms.h"
#include "kx-enums.h"
#include "kx-sms-part-3gpp.h"

#include <cstring>

namespace {

/* One AT+CMGR in flight. */
struct Read {
  kx::StandinMessaging *self;
  KXSmsStorage          storage;
  gint                  index;
};

} // namespace

using kx::StandinMessage;

static const guint32 read_timeout_seconds = 10;  /* a guard: the scripted port answers at once */

void
kx::standin_message_free (StandinMessage *message)
{
  /* A message may go before its export. */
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
  for (StandinMessage *message : self->messages)
    kx::standin_message_free (message);
  g_object_unref (self->messaging);
  g_object_unref (self->object);
  g_object_unref (self->port);
  g_object_unref (self->connection);
  delete self;
}

void
kx::standin_publish_messages (StandinMessaging *self, bool now)
{
  g_autoptr (GPtrArray) paths = g_ptr_array_new ();
  for (StandinMessage *message : self->messages)
    g_ptr_array_add (paths, (gpointer) message->path.c_str ());
  g_ptr_array_add (paths, NULL);
  kx_gdbus_modem_messaging_set_messages (self->messaging, (const char *const *) paths->pdata);
  if (now)
    g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (self->messaging));
}

/* The text of the parts in sequence order, so far. */
static std::string
joined_text (const StandinMessage *message)
{
  std::string text;
  for (const KXSmsPart *part : message->parts)
    if (part && kx_sms_part_get_text (part))
      text += kx_sms_part_get_text (part);
  return text;
}

static bool
all_parts_present (const StandinMessage *message)
{
  for (const KXSmsPart *part : message->parts)
    if (!part)
      return false;
  return true;
}

/* A message's properties are all set before it is exported, so that a
 * client building it from its path reads them whole and gets no change
 * notification for them afterwards. */
static StandinMessage *
new_message (const KXSmsPart *part, KXSmsStorage storage, KXSmsState state)
{
  auto message = new StandinMessage ();
  message->sms = kx_gdbus_sms_skeleton_new ();
  kx_gdbus_sms_set_pdu_type (message->sms, kx_sms_part_get_pdu_type (part));
  kx_gdbus_sms_set_number (message->sms, kx_sms_part_get_number (part));
  kx_gdbus_sms_set_smsc (message->sms, kx_sms_part_get_smsc (part));
  kx_gdbus_sms_set_timestamp (message->sms, kx_sms_part_get_timestamp (part));
  kx_gdbus_sms_set_class (message->sms, kx_sms_part_get_class (part));
  kx_gdbus_sms_set_storage (message->sms, storage);
  kx_gdbus_sms_set_text (message->sms, kx_sms_part_get_text (part));
  kx_gdbus_sms_set_state (message->sms, state);
  return message;
}

/* The short-lived copy of a new message that a fault's steps may ask for. */
static StandinMessage *
copy_if_asked (const kx::StandinMessaging *self, const KXSmsPart *part, KXSmsStorage storage, KXSmsState state)
{
  return strchr (self->steps, 'c') ? new_message (part, storage, state) : NULL;
}

/* Takes the part. */
static void
take_part (kx::StandinMessaging *self, KXSmsPart *part, KXSmsStorage storage)
{
  if (!kx_sms_part_should_concat (part)) {
    kx::standin_announce (self, new_message (part, storage, KX_SMS_STATE_RECEIVED),
                          copy_if_asked (self, part, storage, KX_SMS_STATE_RECEIVED));
    kx_sms_part_free (part);
    return;
  }

  const char *number = kx_sms_part_get_number (part);
  std::tuple<std::string, guint> key { number ? number : "", kx_sms_part_get_concat_reference (part) };
  guint max = kx_sms_part_get_concat_max (part);
  guint sequence = kx_sms_part_get_concat_sequence (part);
  auto found = self->incomplete.find (key);
  if (found == self->incomplete.end ()) {
    /* Known as incomplete before its announcement may free it. */
    StandinMessage *message = new_message (part, storage, KX_SMS_STATE_RECEIVING);
    message->parts.assign (max, NULL);
    message->parts[sequence - 1] = part;
    self->incomplete[key] = message;
    kx::standin_announce (self, message, copy_if_asked (self, part, storage, KX_SMS_STATE_RECEIVING));
    return;
  }

  StandinMessage *message = found->second;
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
                       const char *steps, StandinSmsPaths *paths)
{
  auto self = new StandinMessaging ();
  self->steps = steps;
  self->paths = paths;
  self->object = KX_GDBUS_OBJECT_SKELETON (g_object_ref (object));
  self->connection = G_DBUS_CONNECTION (g_object_ref (connection));
  self->port = KX_PORT_SERIAL_AT (g_object_ref (port));
  self->messaging = kx_gdbus_modem_messaging_skeleton_new ();

  static const guint32 storages[] = { KX_SMS_STORAGE_SM, KX_SMS_STORAGE_ME };
  kx_gdbus_modem_messaging_set_supported_storages (
    self->messaging, g_variant_new_fixed_array (G_VARIANT_TYPE_UINT32, storages, G_N_ELEMENTS (storages),
                                                sizeof storages[0]));
  kx_gdbus_modem_messaging_set_default_storage (self->messaging, KX_SMS_STORAGE_SM);
  standin_publish_messages (self, false);
  standin_announcements_init (self);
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
  /* What an announcement under way still owns goes with it. */
  standin_announcements_free (self);
  /* A read in flight still points here: the last one frees. */
  self->gone = true;
  if (self->reads == 0)
    free_now (self);
}

} // namespace kx
