#include "kx-sms-part.h"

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
  KXSmsPart *part = g_new0 (KXSmsPart, 1);

  part->index = index;
  part->pdu_type = pdu_type;
  part->encoding = KX_SMS_ENCODING_UNKNOWN;
  part->klass = -1;
  part->delivery_state = KX_SMS_DELIVERY_STATE_UNKNOWN;
  part->cdma_teleservice_id = KX_SMS_CDMA_TELESERVICE_ID_UNKNOWN;
  part->cdma_service_category = KX_SMS_CDMA_SERVICE_CATEGORY_UNKNOWN;
  return part;
}

void
kx_sms_part_free (KXSmsPart *part)
{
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
#define KX_SMS_PART_DEFINE_TEXT(field)                                  \
  const char *                                                          \
  kx_sms_part_get_##field (const KXSmsPart *part)                       \
  {                                                                     \
    return part->field;                                                 \
  }                                                                     \
  void                                                                  \
  kx_sms_part_set_##field (KXSmsPart *part, const char *value)          \
  {                                                                     \
    char *old = part->field;                                            \
    part->field = g_strdup (value);                                     \
    g_free (old);                                                       \
  }                                                                     \
  void                                                                  \
  kx_sms_part_take_##field (KXSmsPart *part, char *value)               \
  {                                                                     \
    if (part->field != value)                                           \
      g_free (part->field);                                             \
    part->field = value;                                                \
  }

KX_SMS_PART_DEFINE_TEXT (smsc)
KX_SMS_PART_DEFINE_TEXT (number)
KX_SMS_PART_DEFINE_TEXT (timestamp)
KX_SMS_PART_DEFINE_TEXT (discharge_timestamp)
KX_SMS_PART_DEFINE_TEXT (text)

GByteArray *
kx_sms_part_get_data (const KXSmsPart *part)
{
  return part->data;
}

void
kx_sms_part_set_data (KXSmsPart *part, GByteArray *data)
{
  GByteArray *old = part->data;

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
  part->data = data;
}

#define KX_SMS_PART_DEFINE_VALUE(type, field, member)                   \
  type                                                                  \
  kx_sms_part_get_##field (const KXSmsPart *part)                       \
  {                                                                     \
    return part->member;                                                \
  }                                                                     \
  void                                                                  \
  kx_sms_part_set_##field (KXSmsPart *part, type value)                 \
  {                                                                     \
    part->member = value;                                               \
  }

KX_SMS_PART_DEFINE_VALUE (guint32, index, index)
KX_SMS_PART_DEFINE_VALUE (KXSmsPduType, pdu_type, pdu_type)
KX_SMS_PART_DEFINE_VALUE (KXSmsEncoding, encoding, encoding)
KX_SMS_PART_DEFINE_VALUE (gint, class, klass)
KX_SMS_PART_DEFINE_VALUE (guint, validity_relative, validity_relative)
KX_SMS_PART_DEFINE_VALUE (gboolean, delivery_report_request, delivery_report_request)
KX_SMS_PART_DEFINE_VALUE (guint, message_reference, message_reference)
KX_SMS_PART_DEFINE_VALUE (guint, delivery_state, delivery_state)
KX_SMS_PART_DEFINE_VALUE (guint, concat_max, concat_max)
KX_SMS_PART_DEFINE_VALUE (guint, concat_sequence, concat_sequence)
KX_SMS_PART_DEFINE_VALUE (KXSmsCdmaTeleserviceId, cdma_teleservice_id, cdma_teleservice_id)
KX_SMS_PART_DEFINE_VALUE (KXSmsCdmaServiceCategory, cdma_service_category, cdma_service_category)

guint
kx_sms_part_get_concat_reference (const KXSmsPart *part)
{
  return part->concat_reference;
}

void
kx_sms_part_set_concat_reference (KXSmsPart *part, guint value)
{
  part->should_concat = TRUE;
  part->concat_reference = value;
}

gboolean
kx_sms_part_should_concat (const KXSmsPart *part)
{
  return part->should_concat;
}
