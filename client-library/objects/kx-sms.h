#pragma once

/* KXSms: the client object of one SMS message ("org.freedesktop.Kolvex1.Sms").
 * Reads come from the proxy's property cache; Send and Store are one D-Bus
 * call each. Made by the messaging interface from the message's path. */

#include "kx-enums.h"
#include "kx-gdbus-sms.h"

G_BEGIN_DECLS

#define KX_TYPE_SMS (kx_sms_get_type ())
#define KX_SMS(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_SMS, KXSms))
#define KX_SMS_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_SMS, KXSmsClass))
#define KX_IS_SMS(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_SMS))
#define KX_IS_SMS_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_SMS))
#define KX_SMS_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_SMS, KXSmsClass))

typedef struct _KXSms KXSms;
typedef struct _KXSmsClass KXSmsClass;

struct _KXSms {
  KxGdbusSmsProxy parent;
};

struct _KXSmsClass {
  KxGdbusSmsProxyClass parent;
};

GType kx_sms_get_type (void);

const gchar *kx_sms_get_path (KXSms *self);
gchar       *kx_sms_dup_path (KXSms *self);

const gchar *kx_sms_get_text (KXSms *self);
gchar       *kx_sms_dup_text (KXSms *self);
const gchar *kx_sms_get_number (KXSms *self);
gchar       *kx_sms_dup_number (KXSms *self);
const gchar *kx_sms_get_smsc (KXSms *self);
gchar       *kx_sms_dup_smsc (KXSms *self);
const gchar *kx_sms_get_timestamp (KXSms *self);
gchar       *kx_sms_dup_timestamp (KXSms *self);
const gchar *kx_sms_get_discharge_timestamp (KXSms *self);
gchar       *kx_sms_dup_discharge_timestamp (KXSms *self);

/* The proxy's own bytes (valid until Data changes) and their count; with no
 * Data at all, NULL and data_len untouched. */
const guint8 *kx_sms_get_data (KXSms *self, gsize *data_len);
/* A copy the caller frees; data_len may be NULL. */
guint8       *kx_sms_dup_data (KXSms *self, gsize *data_len);

KXSmsValidityType         kx_sms_get_validity_type (KXSms *self);
/* The relative validity; 0 for any other validity type. */
guint                     kx_sms_get_validity_relative (KXSms *self);
gint                      kx_sms_get_class (KXSms *self);
guint                     kx_sms_get_message_reference (KXSms *self);
gboolean                  kx_sms_get_delivery_report_request (KXSms *self);
KXSmsDeliveryState        kx_sms_get_delivery_state (KXSms *self);
KXSmsState                kx_sms_get_state (KXSms *self);
KXSmsStorage              kx_sms_get_storage (KXSms *self);
KXSmsPduType              kx_sms_get_pdu_type (KXSms *self);
KXSmsCdmaTeleserviceId    kx_sms_get_teleservice_id (KXSms *self);
KXSmsCdmaServiceCategory  kx_sms_get_service_category (KXSms *self);

void     kx_sms_send (KXSms *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                      gpointer user_data);
gboolean kx_sms_send_finish (KXSms *self, GAsyncResult *res, GError **error);
gboolean kx_sms_send_sync (KXSms *self, GCancellable *cancellable, GError **error);

void     kx_sms_store (KXSms *self, KXSmsStorage storage, GCancellable *cancellable,
                       GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_sms_store_finish (KXSms *self, GAsyncResult *res, GError **error);
gboolean kx_sms_store_sync (KXSms *self, KXSmsStorage storage, GCancellable *cancellable,
                            GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXSms, g_object_unref)
