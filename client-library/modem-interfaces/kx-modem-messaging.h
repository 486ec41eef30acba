#pragma once

/* KXModemMessaging: the client object of a modem's messaging interface
 * ("org.freedesktop.Kolvex1.Modem.Messaging"). Lists the modem's messages as
 * KXSms objects, creates and deletes messages, and reads the storages. */

#include "kx-enums.h"
#include "kx-gdbus-modem.h"
#include "kx-sms-properties.h"
#include "kx-sms.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_MESSAGING (kx_modem_messaging_get_type ())
#define KX_MODEM_MESSAGING(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_MESSAGING, KXModemMessaging))
#define KX_MODEM_MESSAGING_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_MESSAGING, KXModemMessagingClass))
#define KX_IS_MODEM_MESSAGING(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_MESSAGING))
#define KX_IS_MODEM_MESSAGING_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_MESSAGING))
#define KX_MODEM_MESSAGING_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_MESSAGING, KXModemMessagingClass))

typedef struct _KXModemMessaging KXModemMessaging;
typedef struct _KXModemMessagingClass KXModemMessagingClass;
typedef struct _KXModemMessagingPrivate KXModemMessagingPrivate;

struct _KXModemMessaging {
  KxGdbusModemMessagingProxy parent;
  KXModemMessagingPrivate *priv;
};

struct _KXModemMessagingClass {
  KxGdbusModemMessagingProxyClass parent;
};

GType kx_modem_messaging_get_type (void);

const gchar *kx_modem_messaging_get_path (KXModemMessaging *self);
gchar       *kx_modem_messaging_dup_path (KXModemMessaging *self);

/* TRUE with a new array (caller frees) and its length; FALSE when the modem
 * lists no storage (locations untouched). */
/**
 * kx_modem_messaging_get_supported_storages:
 * @storages: (out) (transfer full) (array length=n_storages):
 * @n_storages: (out):
 */
gboolean     kx_modem_messaging_get_supported_storages (KXModemMessaging *self,
                                                        KXSmsStorage **storages,
                                                        guint *n_storages);
/* The same with the cached array itself: valid until the property changes. */
/**
 * kx_modem_messaging_peek_supported_storages:
 * @storages: (out) (transfer none) (array length=n_storages):
 * @n_storages: (out):
 */
gboolean     kx_modem_messaging_peek_supported_storages (KXModemMessaging *self,
                                                         const KXSmsStorage **storages,
                                                         guint *n_storages);
KXSmsStorage kx_modem_messaging_get_default_storage (KXModemMessaging *self);

/* The messages as new KXSms objects, in reverse order of the Messages
 * property; NULL without an error when there is none. The caller owns the
 * list and a reference to each object. */
void   kx_modem_messaging_list (KXModemMessaging *self, GCancellable *cancellable,
                                GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_messaging_list_finish:
 *
 * Returns: (transfer full) (nullable) (element-type KXSms):
 */
GList *kx_modem_messaging_list_finish (KXModemMessaging *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_messaging_list_sync:
 *
 * Returns: (transfer full) (nullable) (element-type KXSms):
 */
GList *kx_modem_messaging_list_sync (KXModemMessaging *self, GCancellable *cancellable,
                                     GError **error);

void   kx_modem_messaging_create (KXModemMessaging *self, KXSmsProperties *properties,
                                  GCancellable *cancellable, GAsyncReadyCallback callback,
                                  gpointer user_data);
/**
 * kx_modem_messaging_create_finish:
 *
 * Returns: (transfer full):
 */
KXSms *kx_modem_messaging_create_finish (KXModemMessaging *self, GAsyncResult *res,
                                         GError **error);
/**
 * kx_modem_messaging_create_sync:
 *
 * Returns: (transfer full):
 */
KXSms *kx_modem_messaging_create_sync (KXModemMessaging *self, KXSmsProperties *properties,
                                       GCancellable *cancellable, GError **error);

void     kx_modem_messaging_delete (KXModemMessaging *self, const gchar *sms_path,
                                    GCancellable *cancellable, GAsyncReadyCallback callback,
                                    gpointer user_data);
gboolean kx_modem_messaging_delete_finish (KXModemMessaging *self, GAsyncResult *res,
                                           GError **error);
gboolean kx_modem_messaging_delete_sync (KXModemMessaging *self, const gchar *sms_path,
                                         GCancellable *cancellable, GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemMessaging, g_object_unref)
