#pragma once

/* SMS properties: the request for creating an SMS message (text or raw
 * data, number, service centre, validity, class, delivery report, CDMA
 * teleservice and service category). Carried as "a{sv}"; also read from
 * key=value text such as text='Hello, world',number=5550100. */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_SMS_PROPERTIES (kx_sms_properties_get_type ())
G_DECLARE_FINAL_TYPE (KXSmsProperties, kx_sms_properties, KX, SMS_PROPERTIES, GObject)

KXSmsProperties         *kx_sms_properties_new                          (void);

void                     kx_sms_properties_set_text                     (KXSmsProperties *self, const char *text);
const char              *kx_sms_properties_get_text                     (KXSmsProperties *self);
void                     kx_sms_properties_set_number                   (KXSmsProperties *self, const char *number);
const char              *kx_sms_properties_get_number                   (KXSmsProperties *self);
void                     kx_sms_properties_set_smsc                     (KXSmsProperties *self, const char *smsc);
const char              *kx_sms_properties_get_smsc                     (KXSmsProperties *self);

/* Copies the bytes; no bytes or a length of 0 clears the data. */
void                     kx_sms_properties_set_data                     (KXSmsProperties *self, const guint8 *data, gsize data_length);
/* Keeps a new reference to the caller's array (no copy); NULL clears. */
void                     kx_sms_properties_set_data_bytearray           (KXSmsProperties *self, GByteArray *data);
/* The record's own bytes, or NULL; the length is 0 without data. */
const guint8            *kx_sms_properties_get_data                     (KXSmsProperties *self, gsize *data_length);
/**
 * kx_sms_properties_peek_data_bytearray:
 *
 * Returns: (transfer none) (nullable): the record's own array
 */
GByteArray              *kx_sms_properties_peek_data_bytearray          (KXSmsProperties *self);
/**
 * kx_sms_properties_get_data_bytearray:
 *
 * Returns: (transfer full) (nullable): a new reference to the record's array
 */
GByteArray              *kx_sms_properties_get_data_bytearray           (KXSmsProperties *self);

/* Sets the validity type to relative and stores the value. */
void                     kx_sms_properties_set_validity_relative        (KXSmsProperties *self, guint validity);
KXSmsValidityType        kx_sms_properties_get_validity_type            (KXSmsProperties *self);
/* Only meaningful when the validity type is relative (critical otherwise). */
guint                    kx_sms_properties_get_validity_relative        (KXSmsProperties *self);

/* A class of -1 (none) to 3; any other value is refused with a critical. */
void                     kx_sms_properties_set_class                    (KXSmsProperties *self, gint message_class);
gint                     kx_sms_properties_get_class                    (KXSmsProperties *self);
void                     kx_sms_properties_set_delivery_report_request  (KXSmsProperties *self, gboolean request);
gboolean                 kx_sms_properties_get_delivery_report_request  (KXSmsProperties *self);
void                     kx_sms_properties_set_teleservice_id           (KXSmsProperties *self, KXSmsCdmaTeleserviceId teleservice_id);
KXSmsCdmaTeleserviceId   kx_sms_properties_get_teleservice_id           (KXSmsProperties *self);
void                     kx_sms_properties_set_service_category         (KXSmsProperties *self, KXSmsCdmaServiceCategory service_category);
KXSmsCdmaServiceCategory kx_sms_properties_get_service_category         (KXSmsProperties *self);

/* New full reference, or NULL for no record. */
GVariant                *kx_sms_properties_get_dictionary               (KXSmsProperties *self);
KXSmsProperties         *kx_sms_properties_new_from_dictionary          (GVariant *dictionary, GError **error);
KXSmsProperties         *kx_sms_properties_new_from_string              (const char *str, GError **error);

G_END_DECLS
