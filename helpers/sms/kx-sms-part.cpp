/*
 * Keeps the fields of one SMS part in a plain struct that is reached only through functions:
 * kx_sms_part_new fills in the defaults, and kx_sms_part_free releases the strings and the data
 * array. Each text field has three accessors: a getter that returns the part's own string, a
 * setter that stores a copy, and a taker that adopts the caller's string. The data array is shared
 * by reference. Setting a concatenation reference also marks the part as one to be concatenated.
 */
#include "kx-sms-part.h"

// The strings and the data array belong to the part and are released by kx_sms_part_free. The
// other fields are plain values, and their setters store them without any range check.
struct _KXSmsPart {
  guint32                  index;
  KXSmsPduType             pdu_type;
  char                    *smsc;
  char                    *timestamp;
  char                    *discharge_timestamp;
  char                    *number;
  char                    *text;
  KXSmsEncoding            encoding;
  GByteArray              *data;
  gint                     klass;
  guint                    validity_relative;
  gboolean                 delivery_report_request;
  guint                    message_reference;
  guint                    delivery_state;
  // Becomes TRUE once a concatenation reference is set; no shown function clears it.
  gboolean                 should_concat;
  guint                    concat_reference;
  guint                    concat_max;
  guint                    concat_sequence;
  KXSmsCdmaTeleserviceId   cdma_teleservice_id;
  KXSmsCdmaServiceCategory cdma_service_category;
};

KXSmsPart *
kx_sms_part_new (guint32 index, KXSmsPduType pdu_type)
{
  // g_new0 zeroes every field, so the strings and data start as NULL and should_concat starts as
  // FALSE.
  KXSmsPart *part = g_new0 (KXSmsPart, 1);

  part->index = index;
  part->pdu_type = pdu_type;
  part->encoding = KX_SMS_ENCODING_UNKNOWN;
  // Fields whose unset value is not zero are written explicitly: class becomes -1, and encoding,
  // delivery state and both CDMA fields get their unknown values.
  part->klass = -1;
  part->delivery_state = KX_SMS_DELIVERY_STATE_UNKNOWN;
  part->cdma_teleservice_id = KX_SMS_CDMA_TELESERVICE_ID_UNKNOWN;
  part->cdma_service_category = KX_SMS_CDMA_SERVICE_CATEGORY_UNKNOWN;
  return part;
}

void
kx_sms_part_free (KXSmsPart *part)
{
  // Freeing NULL does nothing.
  if (!part)
    return;
  g_free (part->smsc);
  g_free (part->timestamp);
  g_free (part->discharge_timestamp);
  g_free (part->number);
  g_free (part->text);
  if (part->data)
    g_byte_array_unref (part->data);
  g_free (part);
}

/* The copy is made before the old text goes, so a caller may pass the text
 * the getter returned; take never frees what it is about to store. */
#define KX_SMS_PART_DEFINE_TEXT(getter, setter, taker, field)           \
  const char *                                                          \
  getter (const KXSmsPart *part)                                        \
  {                                                                     \
    return part->field;                                                 \
  }                                                                     \
  void                                                                  \
  setter (KXSmsPart *part, const char *value)                           \
  {                                                                     \
    char *old = part->field;                                            \
    part->field = g_strdup (value);                                     \
    g_free (old);                                                       \
  }                                                                     \
  void                                                                  \
  taker (KXSmsPart *part, char *value)                                  \
  {                                                                     \
    if (part->field != value)                                           \
      g_free (part->field);                                             \
    part->field = value;                                                \
  }

// Each line defines the three accessors of one string field. A getter's result stays owned by the
// part and lasts until that field is next set or taken, or the part is freed.
KX_SMS_PART_DEFINE_TEXT (kx_sms_part_get_smsc, kx_sms_part_set_smsc, kx_sms_part_take_smsc, smsc)
KX_SMS_PART_DEFINE_TEXT (kx_sms_part_get_number, kx_sms_part_set_number, kx_sms_part_take_number, number)
KX_SMS_PART_DEFINE_TEXT (kx_sms_part_get_timestamp, kx_sms_part_set_timestamp, kx_sms_part_take_timestamp, timestamp)
KX_SMS_PART_DEFINE_TEXT (kx_sms_part_get_discharge_timestamp, kx_sms_part_set_discharge_timestamp, kx_sms_part_take_discharge_timestamp, discharge_timestamp)
KX_SMS_PART_DEFINE_TEXT (kx_sms_part_get_text, kx_sms_part_set_text, kx_sms_part_take_text, text)

GByteArray *
kx_sms_part_get_data (const KXSmsPart *part)
{
  // Returns the part's array without adding a reference; a caller who needs it past a later set,
  // take or free must ref it.
  return part->data;
}

void
kx_sms_part_set_data (KXSmsPart *part, GByteArray *data)
{
  GByteArray *old = part->data;

  // The new reference is taken before the old one is dropped, so passing the array the part
  // already holds keeps it alive. NULL clears the field.
  part->data = data ? g_byte_array_ref (data) : NULL;
  if (old)
    g_byte_array_unref (old);
}

void
kx_sms_part_take_data (KXSmsPart *part, GByteArray *data)
{
  /* Taking the array the part already holds hands over a second reference;
   * dropping the old one keeps exactly one. */
  if (part->data)
    g_byte_array_unref (part->data);
  // The part now owns the caller's reference; passing NULL leaves the field empty.
  part->data = data;
}

#define KX_SMS_PART_DEFINE_VALUE(getter, setter, type, member)          \
  type                                                                  \
  getter (const KXSmsPart *part)                                        \
  {                                                                     \
    return part->member;                                                \
  }                                                                     \
  void                                                                  \
  setter (KXSmsPart *part, type value)                                  \
  {                                                                     \
    part->member = value;                                               \
  }

// Plain reads and stores: each setter accepts any value of its type.
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_index, kx_sms_part_set_index, guint32, index)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_pdu_type, kx_sms_part_set_pdu_type, KXSmsPduType, pdu_type)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_encoding, kx_sms_part_set_encoding, KXSmsEncoding, encoding)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_class, kx_sms_part_set_class, gint, klass)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_validity_relative, kx_sms_part_set_validity_relative, guint, validity_relative)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_delivery_report_request, kx_sms_part_set_delivery_report_request, gboolean, delivery_report_request)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_message_reference, kx_sms_part_set_message_reference, guint, message_reference)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_delivery_state, kx_sms_part_set_delivery_state, guint, delivery_state)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_concat_max, kx_sms_part_set_concat_max, guint, concat_max)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_concat_sequence, kx_sms_part_set_concat_sequence, guint, concat_sequence)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_cdma_teleservice_id, kx_sms_part_set_cdma_teleservice_id, KXSmsCdmaTeleserviceId, cdma_teleservice_id)
KX_SMS_PART_DEFINE_VALUE (kx_sms_part_get_cdma_service_category, kx_sms_part_set_cdma_service_category, KXSmsCdmaServiceCategory, cdma_service_category)

guint
kx_sms_part_get_concat_reference (const KXSmsPart *part)
{
  return part->concat_reference;
}

void
kx_sms_part_set_concat_reference (KXSmsPart *part, guint value)
{
  // Any value, 0 included, marks the part for concatenation.
  part->should_concat = TRUE;
  part->concat_reference = value;
}

gboolean
kx_sms_part_should_concat (const KXSmsPart *part)
{
  // FALSE for a new part until kx_sms_part_set_concat_reference is called.
  return part->should_concat;
}
