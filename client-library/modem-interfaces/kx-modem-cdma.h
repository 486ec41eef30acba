/*
 * Declares KXModemCdma as a subclass of the generated CDMA proxy with no fields of its own, so an
 * instance can be used wherever that proxy is expected. String readers come in pairs: a get form
 * whose result is borrowed, and a dup form whose result the caller frees. Each activation comes in
 * three forms: a start call that takes a callback, a finish call that is given that callback's
 * result, and a sync call that blocks until the reply arrives.
 */
#pragma once

/* KXModemCdma: the client object of a modem's CDMA interface
 * ("org.freedesktop.Kolvex1.Modem.ModemCdma"). Reads the CDMA identity,
 * system and network identifiers, registration and activation states from
 * the proxy's cache; activates the modem over the air with a carrier code or
 * with manually given data, one D-Bus call each. */

#include "kx-cdma-manual-activation-properties.h"
#include "kx-enums.h"
#include "kx-gdbus-modem.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_CDMA (kx_modem_cdma_get_type ())
#define KX_MODEM_CDMA(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_CDMA, KXModemCdma))
#define KX_MODEM_CDMA_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_CDMA, KXModemCdmaClass))
#define KX_IS_MODEM_CDMA(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_CDMA))
#define KX_IS_MODEM_CDMA_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_CDMA))
#define KX_MODEM_CDMA_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_CDMA, KXModemCdmaClass))

typedef struct _KXModemCdma KXModemCdma;
typedef struct _KXModemCdmaClass KXModemCdmaClass;

/* The instance is only the proxy; there is no private pointer, unlike the 3GPP object. */
struct _KXModemCdma {
  KxGdbusModemCdmaProxy parent;
};

struct _KXModemCdmaClass {
  KxGdbusModemCdmaProxyClass parent;
};

/* The proxy class is the parent type, so the generated property getters and calls work on this
   object directly. */
GType kx_modem_cdma_get_type (void);

const gchar *kx_modem_cdma_get_path (KXModemCdma *self);
gchar       *kx_modem_cdma_dup_path (KXModemCdma *self);

const gchar *kx_modem_cdma_get_meid (KXModemCdma *self);
gchar       *kx_modem_cdma_dup_meid (KXModemCdma *self);
const gchar *kx_modem_cdma_get_esn (KXModemCdma *self);
gchar       *kx_modem_cdma_dup_esn (KXModemCdma *self);
/* 99999, the unknown SID or NID, for a value that is no KXModemCdma. */
guint        kx_modem_cdma_get_sid (KXModemCdma *self);
guint        kx_modem_cdma_get_nid (KXModemCdma *self);
/* The cached value, cast to the enum; KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN when self is no
   KXModemCdma. */
KXModemCdmaRegistrationState kx_modem_cdma_get_cdma1x_registration_state (KXModemCdma *self);
KXModemCdmaRegistrationState kx_modem_cdma_get_evdo_registration_state (KXModemCdma *self);
KXModemCdmaActivationState   kx_modem_cdma_get_activation_state (KXModemCdma *self);

/* carrier_code is forwarded as given, with no check of its own; if self is no KXModemCdma, nothing
   is sent and the callback never runs. */
void     kx_modem_cdma_activate (KXModemCdma *self, const gchar *carrier_code,
                                 GCancellable *cancellable, GAsyncReadyCallback callback,
                                 gpointer user_data);
gboolean kx_modem_cdma_activate_finish (KXModemCdma *self, GAsyncResult *res, GError **error);
gboolean kx_modem_cdma_activate_sync (KXModemCdma *self, const gchar *carrier_code,
                                      GCancellable *cancellable, GError **error);

/* Both self and properties must pass their type checks; if either fails, nothing is sent and the
   callback never runs. */
void     kx_modem_cdma_activate_manual (KXModemCdma *self,
                                        KXCdmaManualActivationProperties *properties,
                                        GCancellable *cancellable, GAsyncReadyCallback callback,
                                        gpointer user_data);
/* Returns FALSE with error set when the call failed, and also FALSE when self is no KXModemCdma. */
gboolean kx_modem_cdma_activate_manual_finish (KXModemCdma *self, GAsyncResult *res,
                                               GError **error);
gboolean kx_modem_cdma_activate_manual_sync (KXModemCdma *self,
                                             KXCdmaManualActivationProperties *properties,
                                             GCancellable *cancellable, GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemCdma, g_object_unref)
