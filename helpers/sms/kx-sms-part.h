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
const char *kx_sms_part_get_smsc                 (const KXSmsPart *part);
const char *kx_sms_part_get_number               (const KXSmsPart *part);
const char *kx_sms_part_get_timestamp            (const KXSmsPart *part);
const char *kx_sms_part_get_discharge_timestamp  (const KXSmsPart *part);
const char *kx_sms_part_get_text                 (const KXSmsPart *part);
void        kx_sms_part_set_smsc                 (KXSmsPart *part, const char *value);
void        kx_sms_part_set_number               (KXSmsPart *part, const char *value);
void        kx_sms_part_set_timestamp            (KXSmsPart *part, const char *value);
void        kx_sms_part_set_discharge_timestamp  (KXSmsPart *part, const char *value);
void        kx_sms_part_set_text                 (KXSmsPart *part, const char *value);
void        kx_sms_part_take_smsc                (KXSmsPart *part, char *value);
void        kx_sms_part_take_number              (KXSmsPart *part, char *value);
void        kx_sms_part_take_timestamp           (KXSmsPart *part, char *value);
void        kx_sms_part_take_discharge_timestamp (KXSmsPart *part, char *value);
void        kx_sms_part_take_text                (KXSmsPart *part, char *value);

/* Raw user data. set takes a new reference (no copy) and then drops the old
 * one; take adopts the caller's reference. NULL clears. */
GByteArray *kx_sms_part_get_data  (const KXSmsPart *part);
void        kx_sms_part_set_data  (KXSmsPart *part, GByteArray *data);
void        kx_sms_part_take_data (KXSmsPart *part, GByteArray *data);

/* Number fields are stored as given, without range checks. */
guint32                  kx_sms_part_get_index                   (const KXSmsPart *part);
void                     kx_sms_part_set_index                   (KXSmsPart *part, guint32 value);
KXSmsPduType             kx_sms_part_get_pdu_type                (const KXSmsPart *part);
void                     kx_sms_part_set_pdu_type                (KXSmsPart *part, KXSmsPduType value);
KXSmsEncoding            kx_sms_part_get_encoding                (const KXSmsPart *part);
void                     kx_sms_part_set_encoding                (KXSmsPart *part, KXSmsEncoding value);
gint                     kx_sms_part_get_class                   (const KXSmsPart *part);
void                     kx_sms_part_set_class                   (KXSmsPart *part, gint value);
guint                    kx_sms_part_get_validity_relative       (const KXSmsPart *part);
void                     kx_sms_part_set_validity_relative       (KXSmsPart *part, guint value);
gboolean                 kx_sms_part_get_delivery_report_request (const KXSmsPart *part);
void                     kx_sms_part_set_delivery_report_request (KXSmsPart *part, gboolean value);
guint                    kx_sms_part_get_message_reference       (const KXSmsPart *part);
void                     kx_sms_part_set_message_reference       (KXSmsPart *part, guint value);
guint                    kx_sms_part_get_delivery_state          (const KXSmsPart *part);
void                     kx_sms_part_set_delivery_state          (KXSmsPart *part, guint value);
guint                    kx_sms_part_get_concat_max              (const KXSmsPart *part);
void                     kx_sms_part_set_concat_max              (KXSmsPart *part, guint value);
guint                    kx_sms_part_get_concat_sequence         (const KXSmsPart *part);
void                     kx_sms_part_set_concat_sequence         (KXSmsPart *part, guint value);
KXSmsCdmaTeleserviceId   kx_sms_part_get_cdma_teleservice_id     (const KXSmsPart *part);
void                     kx_sms_part_set_cdma_teleservice_id     (KXSmsPart *part, KXSmsCdmaTeleserviceId value);
KXSmsCdmaServiceCategory kx_sms_part_get_cdma_service_category   (const KXSmsPart *part);
void                     kx_sms_part_set_cdma_service_category   (KXSmsPart *part, KXSmsCdmaServiceCategory value);

/* Setting a reference (0 included) marks the part as concatenated for good. */
guint    kx_sms_part_get_concat_reference (const KXSmsPart *part);
void     kx_sms_part_set_concat_reference (KXSmsPart *part, guint value);
gboolean kx_sms_part_should_concat        (const KXSmsPart *part);

G_END_DECLS
