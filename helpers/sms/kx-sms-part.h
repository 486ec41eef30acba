#pragma once

/* One SMS part: a single PDU as it comes from or goes to a modem. A long
 * message travels as several parts sharing a concatenation reference. The
 * record is plain (not reference-counted): one owner creates and frees it.
 * Accessors do not check their arguments; a NULL part is a programming error. */

#include <glib.h>

#include "kx-enums.h"
#include "kx-helper-enums.h"

G_BEGIN_DECLS

/* Index value of a part that is not stored in the modem. */
#define KX_SMS_PART_INVALID_INDEX G_MAXUINT32

typedef struct _KXSmsPart KXSmsPart;

KXSmsPart *kx_sms_part_new  (guint32 index, KXSmsPduType pdu_type);
void       kx_sms_part_free (KXSmsPart *part);

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXSmsPart, kx_sms_part_free)

/* Texts: getters return the part's own text; setters store a copy (the old
 * text is freed afterwards, so passing the getter's result is safe); take
 * functions store the given text itself. NULL clears. */
#define KX_SMS_PART_DECLARE_TEXT(field)                                       \
  const char *kx_sms_part_get_##field  (const KXSmsPart *part);               \
  void        kx_sms_part_set_##field  (KXSmsPart *part, const char *value);  \
  void        kx_sms_part_take_##field (KXSmsPart *part, char *value);

KX_SMS_PART_DECLARE_TEXT (smsc)
KX_SMS_PART_DECLARE_TEXT (number)
KX_SMS_PART_DECLARE_TEXT (timestamp)
KX_SMS_PART_DECLARE_TEXT (discharge_timestamp)
KX_SMS_PART_DECLARE_TEXT (text)

/* Raw user data. set takes a new reference (no copy) and then drops the old
 * one; take adopts the caller's reference. NULL clears. */
GByteArray *kx_sms_part_get_data  (const KXSmsPart *part);
void        kx_sms_part_set_data  (KXSmsPart *part, GByteArray *data);
void        kx_sms_part_take_data (KXSmsPart *part, GByteArray *data);

/* Number fields are stored as given, without range checks. */
#define KX_SMS_PART_DECLARE_VALUE(type, field)                           \
  type kx_sms_part_get_##field (const KXSmsPart *part);                  \
  void kx_sms_part_set_##field (KXSmsPart *part, type value);

KX_SMS_PART_DECLARE_VALUE (guint32, index)
KX_SMS_PART_DECLARE_VALUE (KXSmsPduType, pdu_type)
KX_SMS_PART_DECLARE_VALUE (KXSmsEncoding, encoding)
KX_SMS_PART_DECLARE_VALUE (gint, class)
KX_SMS_PART_DECLARE_VALUE (guint, validity_relative)
KX_SMS_PART_DECLARE_VALUE (gboolean, delivery_report_request)
KX_SMS_PART_DECLARE_VALUE (guint, message_reference)
KX_SMS_PART_DECLARE_VALUE (guint, delivery_state)
KX_SMS_PART_DECLARE_VALUE (guint, concat_max)
KX_SMS_PART_DECLARE_VALUE (guint, concat_sequence)
KX_SMS_PART_DECLARE_VALUE (KXSmsCdmaTeleserviceId, cdma_teleservice_id)
KX_SMS_PART_DECLARE_VALUE (KXSmsCdmaServiceCategory, cdma_service_category)

/* Setting a reference (0 included) marks the part as concatenated for good. */
guint    kx_sms_part_get_concat_reference (const KXSmsPart *part);
void     kx_sms_part_set_concat_reference (KXSmsPart *part, guint value);
gboolean kx_sms_part_should_concat        (const KXSmsPart *part);

#undef KX_SMS_PART_DECLARE_TEXT
#undef KX_SMS_PART_DECLARE_VALUE

G_END_DECLS
