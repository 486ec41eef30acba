/* KXModemCdma: plain reads from the proxy's cache and two forwarded
 * activations. */

#include "kx-modem-cdma.h"

#include "kx-client-runtime-private.h"

// The parent is the generated CDMA proxy, so every property read and call below is the proxy's
// own, applied to self after a type check.
G_DEFINE_TYPE (KXModemCdma, kx_modem_cdma, KX_GDBUS_TYPE_MODEM_CDMA_PROXY)

static void
kx_modem_cdma_init (KXModemCdma *)
{
}

// Nothing is installed: no properties, signals or overrides beyond those of the proxy.
static void
kx_modem_cdma_class_init (KXModemCdmaClass *)
{
}

/* The identifiers' neutral value: the unknown SID and NID. */
static const guint unknown_id = 99999;

const gchar *
kx_modem_cdma_get_path (KXModemCdma *self)
{
  // The second argument is what the caller gets when self is no KXModemCdma; the readers below use
  // NULL or an UNKNOWN value for this.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), NULL);
  // The result is borrowed and must not be freed.
  return kx::proxy_path (self);
}

gchar *
kx_modem_cdma_dup_path (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), NULL);
  // The dup form returns a string that the caller frees with g_free.
  return kx::proxy_dup_path (self);
}

const gchar *
kx_modem_cdma_get_meid (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), NULL);
  // The generated getter's string goes through kx::text_or_null before it is returned, borrowed.
  return kx::text_or_null (kx_gdbus_modem_cdma_get_meid (KX_GDBUS_MODEM_CDMA (self)));
}

gchar *
kx_modem_cdma_dup_meid (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), NULL);
  // The generated dup's copy goes through kx::dup_text_or_null, and its result is the caller's to
  // free.
  return kx::dup_text_or_null (kx_gdbus_modem_cdma_dup_meid (KX_GDBUS_MODEM_CDMA (self)));
}

const gchar *
kx_modem_cdma_get_esn (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), NULL);
  return kx::text_or_null (kx_gdbus_modem_cdma_get_esn (KX_GDBUS_MODEM_CDMA (self)));
}

gchar *
kx_modem_cdma_dup_esn (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), NULL);
  return kx::dup_text_or_null (kx_gdbus_modem_cdma_dup_esn (KX_GDBUS_MODEM_CDMA (self)));
}

/* An absent identifier reads 0, as the binding gives it; only a wrong
 * argument reads as unknown. */
guint
kx_modem_cdma_get_sid (KXModemCdma *self)
{
  // The generated getter's guint is returned as is, with no mapping between 0 and unknown_id.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), unknown_id);
  return kx_gdbus_modem_cdma_get_sid (KX_GDBUS_MODEM_CDMA (self));
}

guint
kx_modem_cdma_get_nid (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), unknown_id);
  return kx_gdbus_modem_cdma_get_nid (KX_GDBUS_MODEM_CDMA (self));
}

KXModemCdmaRegistrationState
kx_modem_cdma_get_cdma1x_registration_state (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN);
  // The static_cast does no range check, so a number the enum does not name passes through
  // unchanged.
  return static_cast<KXModemCdmaRegistrationState> (
    kx_gdbus_modem_cdma_get_cdma1x_registration_state (KX_GDBUS_MODEM_CDMA (self)));
}

KXModemCdmaRegistrationState
kx_modem_cdma_get_evdo_registration_state (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN);
  return static_cast<KXModemCdmaRegistrationState> (
    kx_gdbus_modem_cdma_get_evdo_registration_state (KX_GDBUS_MODEM_CDMA (self)));
}

KXModemCdmaActivationState
kx_modem_cdma_get_activation_state (KXModemCdma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), KX_MODEM_CDMA_ACTIVATION_STATE_UNKNOWN);
  // Same cast as the registration readers, with ACTIVATION_STATE_UNKNOWN as the fallback for a
  // wrong argument.
  return static_cast<KXModemCdmaActivationState> (
    kx_gdbus_modem_cdma_get_activation_state (KX_GDBUS_MODEM_CDMA (self)));
}

/* Operations: each form forwards to the generated call on self. */

void
kx_modem_cdma_activate (KXModemCdma *self, const gchar *carrier_code, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_CDMA (self));
  // The callback gets a GAsyncResult that is meant for kx_modem_cdma_activate_finish on this same
  // object.
  kx_gdbus_modem_cdma_call_activate (KX_GDBUS_MODEM_CDMA (self), carrier_code, cancellable,
                                     callback, user_data);
}

gboolean
kx_modem_cdma_activate_finish (KXModemCdma *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), FALSE);
  // res must be the result handed to the callback of kx_modem_cdma_activate.
  return kx_gdbus_modem_cdma_call_activate_finish (KX_GDBUS_MODEM_CDMA (self), res, error);
}

gboolean
kx_modem_cdma_activate_sync (KXModemCdma *self, const gchar *carrier_code,
                             GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), FALSE);
  // Blocks the calling thread until the reply arrives or cancellable fires.
  return kx_gdbus_modem_cdma_call_activate_sync (KX_GDBUS_MODEM_CDMA (self), carrier_code,
                                                 cancellable, error);
}

/* The request is sent as its dictionary, held only while the call starts:
 * without one there is nothing to send. */
void
kx_modem_cdma_activate_manual (KXModemCdma *self, KXCdmaManualActivationProperties *properties,
                               GCancellable *cancellable, GAsyncReadyCallback callback,
                               gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_CDMA (self));
  // This check runs after the check on self; a failure in either returns before any dictionary is
  // built or any call is made.
  KX_RETURN_IF_FAIL (KX_IS_CDMA_MANUAL_ACTIVATION_PROPERTIES (properties));
  g_autoptr (GVariant) dictionary = kx_cdma_manual_activation_properties_get_dictionary (properties);
  kx_gdbus_modem_cdma_call_activate_manual (KX_GDBUS_MODEM_CDMA (self), dictionary, cancellable,
                                            callback, user_data);
}

gboolean
kx_modem_cdma_activate_manual_finish (KXModemCdma *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), FALSE);
  return kx_gdbus_modem_cdma_call_activate_manual_finish (KX_GDBUS_MODEM_CDMA (self), res, error);
}

gboolean
kx_modem_cdma_activate_manual_sync (KXModemCdma *self, KXCdmaManualActivationProperties *properties,
                                    GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (KX_IS_CDMA_MANUAL_ACTIVATION_PROPERTIES (properties), FALSE);
  // In the sync form the dictionary is released only after the reply has been received.
  g_autoptr (GVariant) dictionary = kx_cdma_manual_activation_properties_get_dictionary (properties);
  return kx_gdbus_modem_cdma_call_activate_manual_sync (KX_GDBUS_MODEM_CDMA (self), dictionary,
                                                        cancellable, error);
}
