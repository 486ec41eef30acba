/* SMS properties record. */

#include "kx-sms-properties.h"

#include "kx-input-text-private.h"
#include "kx-nick-parse.h"
#include "kx-number-parse.h"
#include "kx-record-frame-private.h"

namespace {

// Each field holds its own "unset" value from construction: no text, no data, unknown validity,
// class -1, no delivery report, and unknown CDMA identifiers. The fields table reaches these
// members by offsetof, so renaming or retyping one means changing its table entry too.
struct KXSmsPropertiesPrivate {
  kx::Text         text;
  kx::ByteArrayRef data;
  kx::Text         number;
  kx::Text         smsc;
  // Only kx_sms_properties_set_validity_relative changes this, always to relative. Nothing in this
  // file sets it back to unknown, and write_validity writes nothing while it is not relative.
  guint32          validity_type = KX_SMS_VALIDITY_TYPE_UNKNOWN;
  // Read only while validity_type is relative; otherwise the getter raises a critical and returns
  // 0.
  guint32          validity_relative = 0;
  // Kept within -1..3 by both store_class and kx_sms_properties_set_class, with -1 meaning no
  // class.
  gint32           message_class = -1;
  // Set to TRUE by the setter even for a FALSE request, so an explicit FALSE can be told apart
  // from a request never given. The table's Given entry for delivery-report-request points at this
  // flag.
  gboolean         delivery_report_request_set = FALSE;
  gboolean         delivery_report_request = FALSE;
  guint32          teleservice_id = KX_SMS_CDMA_TELESERVICE_ID_UNKNOWN;
  guint32          service_category = KX_SMS_CDMA_SERVICE_CATEGORY_UNKNOWN;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXSmsProperties, kx_sms_properties, SMS_PROPERTIES)

namespace {

using Priv = KXSmsPropertiesPrivate;

}  // namespace

// Turns the untyped record that the field callbacks receive into this type's private part.
static Priv *
priv_of (gpointer record)
{
  return kx::record_priv_of<KXSmsProperties> (record);
}

// The one range check shared by the setter and by both readers, so they all accept the same
// values. For example, -1 and 3 pass, while 4 or -2 fail.
static gboolean
class_in_range (gint message_class)
{
  return message_class >= -1 && message_class <= 3;
}

// With no relative validity this returns NULL, so a new record writes no validity. A relative
// value of 60 is written as the pair (RELATIVE, <uint32 60>), with the value boxed in a variant to
// match the "(uv)" wire type.
static GVariant *
write_validity (gpointer record)
{
  Priv *priv = priv_of (record);
  if (priv->validity_type != KX_SMS_VALIDITY_TYPE_RELATIVE)
    return NULL;
  return g_variant_new ("(uv)", (guint32) KX_SMS_VALIDITY_TYPE_RELATIVE, g_variant_new_uint32 (priv->validity_relative));
}

/* A (type, boxed value) pair; only the relative validity is understood. */
static gboolean
read_validity (gpointer record, GVariant *value, GError **error)
{
  guint32 type = 0;
  g_autoptr (GVariant) boxed = NULL;

  // Unpacks the type and takes a reference to the boxed value, which g_autoptr releases on every
  // return path.
  g_variant_get (value, "(uv)", &type, &boxed);
  // An unknown type is accepted and leaves the record unchanged.
  if (type == KX_SMS_VALIDITY_TYPE_UNKNOWN)
    return TRUE;
  // Other known or unnamed types only log a warning and return TRUE, so the rest of the dictionary
  // still reads while this value is dropped.
  if (type != KX_SMS_VALIDITY_TYPE_RELATIVE) {
    // A type with no nick is named by its number in the warning instead.
    const char *nick = kx_sms_validity_type_get_string (static_cast<KXSmsValidityType> (type));
    g_autofree char *number = g_strdup_printf ("%u", type);
    g_warning ("SMS validity type '%s' not supported yet", nick ? nick : number);
    return TRUE;
  }
  // The type is relative but the boxed value is not uint32, for example <'60'>. This is refused
  // with the same wording as the record's generic value-type message.
  if (!g_variant_is_of_type (boxed, G_VARIANT_TYPE_UINT32)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid properties dictionary, key '%s' has unexpected value type '%s'", "validity",
                         g_variant_get_type_string (boxed));
    return FALSE;
  }
  // Goes through the setter so the validity type also becomes relative.
  kx_sms_properties_set_validity_relative (KX_SMS_PROPERTIES (record), g_variant_get_uint32 (boxed));
  return TRUE;
}

/* A whole unsigned number; the largest 32-bit value stays refused. */
static gboolean
parse_validity (gpointer record, const char *value, GError **error)
{
  guint validity = 0;
  // Text that does not parse, such as "abc", is refused. So is "4294967295" even though it parses,
  // because of the explicit G_MAXUINT32 test.
  if (!kx_get_uint_from_str (value, &validity) || validity == G_MAXUINT32) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid properties string, cannot parse '%s' as uint", value);
    return FALSE;
  }
  kx_sms_properties_set_validity_relative (KX_SMS_PROPERTIES (record), validity);
  return TRUE;
}

/* A class from outside (a dictionary or a string) is refused with an
 * error; only direct misuse of the setter gets the critical. */
static gboolean
store_class (gpointer record, gint message_class, const char *form, GError **error)
{
  // The form word fills the message. For example, class 5 from text gives "Invalid properties
  // string, unexpected class '5'".
  if (!class_in_range (message_class)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "Invalid properties %s, unexpected class '%d'",
                         form, message_class);
    return FALSE;
  }
  // Stores directly instead of through kx_sms_properties_set_class, so refused input from outside
  // reaches the caller as a GError and never as a critical.
  priv_of (record)->message_class = message_class;
  return TRUE;
}

static gboolean
read_class (gpointer record, GVariant *value, GError **error)
{
  // Reads the value as int32 and lets store_class do the range check.
  return store_class (record, g_variant_get_int32 (value), "dictionary", error);
}

static gboolean
parse_class (gpointer record, const char *value, GError **error)
{
  gint message_class = 0;
  // Non-numeric text such as "x" fails here with the int message. Numeric text outside the range,
  // such as "7", passes this step and is refused by store_class instead.
  if (!kx_get_int_from_str (value, &message_class)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid properties string, cannot parse '%s' as int", value);
    return FALSE;
  }
  return store_class (record, message_class, "string", error);
}

/* The boolean words of the common helpers, with this record's message. */
static gboolean
parse_delivery_report_request (gpointer record, const char *value, GError **error)
{
  // The helper's own error only signals failure. It is dropped and replaced by this record's
  // message, which quotes the input text.
  g_autoptr (GError) inner = NULL;
  gboolean request = kx_common_get_boolean_from_string (value, &inner);
  if (inner) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid properties string, cannot parse '%s' as boolean", value);
    return FALSE;
  }
  // Using the setter also marks the request as given, so a parsed "no" is still written out.
  kx_sms_properties_set_delivery_report_request (KX_SMS_PROPERTIES (record), request);
  return TRUE;
}

// One entry per key; each key names both a dictionary key and a key=value text key. Plain kinds
// are stored at their offset. Validity has no offset and goes through its three callbacks. Data is
// flagged refused_in_text. Class is unset at -1 and brings its own read and parse functions so the
// range is checked. The two CDMA entries parse text through a common helper and then the named
// setter.
static const kx::RecordField fields[] = {
  { .key = "text", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, text) },
  { .key = "data", .kind = kx::FieldKind::Bytes, .offset = offsetof (Priv, data), .refused_in_text = TRUE },
  { .key = "number", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, number) },
  { .key = "smsc", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, smsc) },
  { .key = "validity", .kind = kx::FieldKind::Custom, .wire_type = "(uv)", .write = write_validity,
    .read = read_validity, .parse = parse_validity },
  { .key = "class", .kind = kx::FieldKind::Int32, .offset = offsetof (Priv, message_class), .unset = -1,
    .read = read_class, .parse = parse_class },
  { .key = "delivery-report-request", .kind = kx::FieldKind::Boolean, .offset = offsetof (Priv, delivery_report_request),
    .when = kx::FieldWhen::Given, .given = offsetof (Priv, delivery_report_request_set),
    .parse = parse_delivery_report_request },
  { .key = "teleservice-id", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, teleservice_id),
    .parse = kx::record_parse_with<kx_common_get_sms_cdma_teleservice_id_from_string,
                                  kx_sms_properties_set_teleservice_id> },
  { .key = "service-category", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, service_category),
    .parse = kx::record_parse_with<kx_common_get_sms_cdma_service_category_from_string,
                                  kx_sms_properties_set_service_category> },
};

// The frame's error texts for a dictionary of the wrong type, a value of the wrong type, and
// unknown keys in either form. The value-type text matches the one read_validity builds itself.
static const kx::RecordDesc desc = {
  .get_type = kx_sms_properties_get_type,
  .fields = fields,
  .type_message = "Cannot create SMS properties from dictionary: invalid variant type received",
  .value_type_message = "Invalid properties dictionary, key '%s' has unexpected value type '%s'",
  .unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
  .text_unknown_key_message = "Invalid properties string, unexpected key '%s'",
};

// The new record starts with the member defaults of KXSmsPropertiesPrivate.
KXSmsProperties *
kx_sms_properties_new (void)
{
  return KX_SMS_PROPERTIES (g_object_new (KX_TYPE_SMS_PROPERTIES, NULL));
}

KX_RECORD_TEXT_ACCESSORS (kx_sms_properties_get_text, kx_sms_properties_set_text, KXSmsProperties, text)
KX_RECORD_TEXT_ACCESSORS (kx_sms_properties_get_number, kx_sms_properties_set_number, KXSmsProperties, number)
KX_RECORD_TEXT_ACCESSORS (kx_sms_properties_get_smsc, kx_sms_properties_set_smsc, KXSmsProperties, smsc)
KX_RECORD_GETTER (kx_sms_properties_get_validity_type, KXSmsProperties, KXSmsValidityType, validity_type,
                  KX_SMS_VALIDITY_TYPE_UNKNOWN)
KX_RECORD_GETTER (kx_sms_properties_get_class, KXSmsProperties, gint, message_class, -1)
KX_RECORD_GETTER (kx_sms_properties_get_delivery_report_request, KXSmsProperties, gboolean,
                  delivery_report_request, FALSE)
KX_RECORD_GETTER (kx_sms_properties_get_teleservice_id, KXSmsProperties, KXSmsCdmaTeleserviceId, teleservice_id,
                  KX_SMS_CDMA_TELESERVICE_ID_UNKNOWN)
KX_RECORD_SETTER (kx_sms_properties_set_teleservice_id, KXSmsProperties, KXSmsCdmaTeleserviceId, teleservice_id)
KX_RECORD_GETTER (kx_sms_properties_get_service_category, KXSmsProperties, KXSmsCdmaServiceCategory,
                  service_category, KX_SMS_CDMA_SERVICE_CATEGORY_UNKNOWN)
KX_RECORD_SETTER (kx_sms_properties_set_service_category, KXSmsProperties, KXSmsCdmaServiceCategory,
                  service_category)

void
kx_sms_properties_set_data (KXSmsProperties *self, const guint8 *data, gsize data_length)
{
  // When KX_RECORD_PRIV gives no private part (a wrong or missing record), the call does nothing.
  // Otherwise set_copy copies the bytes, as the header states.
  if (Priv *priv = KX_RECORD_PRIV (self))
    priv->data.set_copy (data, data_length);
}

void
kx_sms_properties_set_data_bytearray (KXSmsProperties *self, GByteArray *data)
{
  // Keeps a reference rather than a copy, so later changes the caller makes to that array are seen
  // through this record.
  if (Priv *priv = KX_RECORD_PRIV (self))
    priv->data.set_ref (data);
}

KX_RECORD_BYTES_GETTERS (kx_sms_properties_get_data, kx_sms_properties_peek_data_bytearray,
                         kx_sms_properties_get_data_bytearray, KXSmsProperties, data)

void
kx_sms_properties_set_validity_relative (KXSmsProperties *self, guint validity)
{
  // Type and value change together, so the relative getter's check passes from then on.
  if (Priv *priv = KX_RECORD_PRIV (self)) {
    priv->validity_type = KX_SMS_VALIDITY_TYPE_RELATIVE;
    priv->validity_relative = validity;
  }
}

guint
kx_sms_properties_get_validity_relative (KXSmsProperties *self)
{
  // On a record whose type is not relative, this raises a critical and returns 0, as the tests
  // expect.
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return 0;
  KX_RETURN_VAL_IF_FAIL_TEXT (priv->validity_type == KX_SMS_VALIDITY_TYPE_RELATIVE,
                              "self->priv->validity_type == KX_SMS_VALIDITY_TYPE_RELATIVE", 0);
  return priv->validity_relative;
}

void
kx_sms_properties_set_class (KXSmsProperties *self, gint message_class)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return;
  // An out-of-range class, such as 4, logs a critical and leaves the stored class as it was.
  KX_RETURN_IF_FAIL_TEXT (class_in_range (message_class), "message_class >= -1 && message_class <= 3");
  priv->message_class = message_class;
}

void
kx_sms_properties_set_delivery_report_request (KXSmsProperties *self, gboolean request)
{
  // Both the value and the given flag are stored, so set_delivery_report_request(FALSE) still
  // counts as given.
  if (Priv *priv = KX_RECORD_PRIV (self)) {
    priv->delivery_report_request = request;
    priv->delivery_report_request_set = TRUE;
  }
}

KX_RECORD_DICTIONARY_FUNCTIONS (kx_sms_properties_get_dictionary, kx_sms_properties_new_from_dictionary,
                                KXSmsProperties, desc)
KX_RECORD_STRING_READER (kx_sms_properties_new_from_string, KXSmsProperties, desc)
