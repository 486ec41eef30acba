/*
 * Declares KXModem3gppUssd, a GObject subclass of the generated USSD proxy with no fields of its
 * own, and its public calls. Each read comes as a pair: get_ returns a string that stays owned by
 * the object, and dup_ returns a new string the caller frees. Initiate, respond and cancel each
 * come in three forms: an async start taking a callback, a _finish called from that callback to
 * take the result, and a blocking _sync. Initiate and respond yield a newly allocated reply text;
 * cancel yields only success or failure.
 */
#pragma once

/* KXModem3gppUssd: the client object of a modem's USSD interface
 * ("org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd"). Reads the session state
 * and the network's last request and notification from the proxy's cache;
 * starts a session, answers a request and cancels, one D-Bus call each. */

#include "kx-enums.h"
#include "kx-gdbus-modem.h"

/* Gives the declarations below C linkage when included from C++. */
G_BEGIN_DECLS

#define KX_TYPE_MODEM_3GPP_USSD (kx_modem_3gpp_ussd_get_type ())
#define KX_MODEM_3GPP_USSD(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_3GPP_USSD, KXModem3gppUssd))
#define KX_MODEM_3GPP_USSD_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_3GPP_USSD, KXModem3gppUssdClass))
#define KX_IS_MODEM_3GPP_USSD(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_3GPP_USSD))
#define KX_IS_MODEM_3GPP_USSD_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_3GPP_USSD))
#define KX_MODEM_3GPP_USSD_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_3GPP_USSD, KXModem3gppUssdClass))

typedef struct _KXModem3gppUssd KXModem3gppUssd;
typedef struct _KXModem3gppUssdClass KXModem3gppUssdClass;

/* The parent is the first member, so a pointer to this struct is also a valid pointer to the
   generated proxy and to GDBusProxy. */
struct _KXModem3gppUssd {
  KxGdbusModem3gppUssdProxy parent;
};

/* Class struct with the parent class first, for the same casting rule. */
struct _KXModem3gppUssdClass {
  KxGdbusModem3gppUssdProxyClass parent;
};

GType kx_modem_3gpp_ussd_get_type (void);

const gchar *kx_modem_3gpp_ussd_get_path (KXModem3gppUssd *self);
/* The dup_ form returns a new string for the caller to free; the get_ form above does not. */
gchar       *kx_modem_3gpp_ussd_dup_path (KXModem3gppUssd *self);

const gchar *kx_modem_3gpp_ussd_get_network_request (KXModem3gppUssd *self);
gchar       *kx_modem_3gpp_ussd_dup_network_request (KXModem3gppUssd *self);
const gchar *kx_modem_3gpp_ussd_get_network_notification (KXModem3gppUssd *self);
gchar       *kx_modem_3gpp_ussd_dup_network_notification (KXModem3gppUssd *self);
KXModem3gppUssdSessionState kx_modem_3gpp_ussd_get_state (KXModem3gppUssd *self);

void   kx_modem_3gpp_ussd_initiate (KXModem3gppUssd *self, const gchar *command,
                                    GCancellable *cancellable, GAsyncReadyCallback callback,
                                    gpointer user_data);
/* Called from the callback given to initiate. Returns a new reply text, or NULL with error set. */
gchar *kx_modem_3gpp_ussd_initiate_finish (KXModem3gppUssd *self, GAsyncResult *res,
                                           GError **error);
/* The blocking form of initiate; its result has the same ownership as initiate_finish. */
gchar *kx_modem_3gpp_ussd_initiate_sync (KXModem3gppUssd *self, const gchar *command,
                                         GCancellable *cancellable, GError **error);

void   kx_modem_3gpp_ussd_respond (KXModem3gppUssd *self, const gchar *response,
                                   GCancellable *cancellable, GAsyncReadyCallback callback,
                                   gpointer user_data);
/* Called from the callback given to respond; ownership as in initiate_finish. */
gchar *kx_modem_3gpp_ussd_respond_finish (KXModem3gppUssd *self, GAsyncResult *res,
                                          GError **error);
gchar *kx_modem_3gpp_ussd_respond_sync (KXModem3gppUssd *self, const gchar *response,
                                        GCancellable *cancellable, GError **error);

void     kx_modem_3gpp_ussd_cancel (KXModem3gppUssd *self, GCancellable *cancellable,
                                    GAsyncReadyCallback callback, gpointer user_data);
/* TRUE once the service accepts the cancel, otherwise FALSE with error set. */
gboolean kx_modem_3gpp_ussd_cancel_finish (KXModem3gppUssd *self, GAsyncResult *res,
                                           GError **error);
gboolean kx_modem_3gpp_ussd_cancel_sync (KXModem3gppUssd *self, GCancellable *cancellable,
                                         GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModem3gppUssd, g_object_unref)
