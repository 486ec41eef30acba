/* KXModemCdma: plain reads from the proxy's cache and two forwarded
 * activations. */

#include "kx-modem-cdma.h"

#include "kx-client-runtime-private.h"

// KXModemCdma is the client class for a modem's CDMA interface and derives from the generated CDMA
// proxy. Every getter first checks that self really is a KXModemCdma and returns a neutral value
// when it is not. Otherwise it reads the proxy's cached property through the generated accessor,
// and passes strings through the kx:: text helpers. Enum getters cast the raw numbers carried on
// the wire to the public enum types. Both activations forward to the generated D-Bus calls. The
// manual activation first turns its properties object into a dictionary variant that is sent as
// the single argument.
G_DEFINE_TYPE (KXModemCdma, kx_modem_cdma, KX_GDBUS_TYPE_MODEM_CDMA_PROXY)

static void
kx_modem_cdma_init (KXModemCdma *)
{
}

static void
kx_modem_cdma_class_init (KXModemCdmaClass *)
{
}

/* The identifiers' neutral value: the unknown SID and NID. */
static const guint unknown_id = 99999;

// On a failed check these return val, or nothing, from the enclosing function, so no D-Bus work or
// callback follows.
#define CHECK_SELF(val) KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_CDMA (self), val)
#define CHECK_SELF_VOID() KX_RETURN_IF_FAIL (KX_IS_MODEM_CDMA (self))
/* The record goes out as its dictionary: no record, nothing to send. */
#define CDMA(self) KX_GDBUS_MODEM_CDMA (self)

const gchar *
kx_modem_cdma_get_path (KXModemCdma *self)
{
  CHECK_SELF (NULL);
  // The object path comes from the proxy itself, not from a cached property, and the returned
  // string is not the caller's to free.
  return kx::proxy_path (self);
}

gchar *
kx_modem_cdma_dup_path (KXModemCdma *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_dup_path (self);
}

const gchar *
kx_modem_cdma_get_meid (KXModemCdma *self)
{
  CHECK_SELF (NULL);
  return kx::text_or_null (kx_gdbus_modem_cdma_get_meid (CDMA (self)));
}

gchar *
kx_modem_cdma_dup_meid (KXModemCdma *self)
{
  CHECK_SELF (NULL);
  // The dup forms hand the caller a string of its own to free with g_free; the get forms above
  // lend the proxy's copy.
  return kx::dup_text_or_null (kx_gdbus_modem_cdma_dup_meid (CDMA (self)));
}

const gchar *
kx_modem_cdma_get_esn (KXModemCdma *self)
{
  CHECK_SELF (NULL);
  return kx::text_or_null (kx_gdbus_modem_cdma_get_esn (CDMA (self)));
}

gchar *
kx_modem_cdma_dup_esn (KXModemCdma *self)
{
  CHECK_SELF (NULL);
  return kx::dup_text_or_null (kx_gdbus_modem_cdma_dup_esn (CDMA (self)));
}

/* An absent identifier reads 0, as the binding gives it; only a wrong
 * argument reads as unknown. */
guint
kx_modem_cdma_get_sid (KXModemCdma *self)
{
  CHECK_SELF (unknown_id);
  return kx_gdbus_modem_cdma_get_sid (CDMA (self));
}

guint
kx_modem_cdma_get_nid (KXModemCdma *self)
{
  CHECK_SELF (unknown_id);
  return kx_gdbus_modem_cdma_get_nid (CDMA (self));
}

KXModemCdmaRegistrationState
kx_modem_cdma_get_cdma1x_registration_state (KXModemCdma *self)
{
  CHECK_SELF (KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN);
  // A plain cast: a wire value that the public enum does not name passes through unchanged rather
  // than being mapped to UNKNOWN.
  return static_cast<KXModemCdmaRegistrationState> (
    kx_gdbus_modem_cdma_get_cdma1x_registration_state (CDMA (self)));
}

KXModemCdmaRegistrationState
kx_modem_cdma_get_evdo_registration_state (KXModemCdma *self)
{
  CHECK_SELF (KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN);
  return static_cast<KXModemCdmaRegistrationState> (
    kx_gdbus_modem_cdma_get_evdo_registration_state (CDMA (self)));
}

KXModemCdmaActivationState
kx_modem_cdma_get_activation_state (KXModemCdma *self)
{
  CHECK_SELF (KX_MODEM_CDMA_ACTIVATION_STATE_UNKNOWN);
  return static_cast<KXModemCdmaActivationState> (
    kx_gdbus_modem_cdma_get_activation_state (CDMA (self)));
}

/* Operations: each form forwards to the generated call on self. */

KX_CLIENT_FORWARD (KXModemCdma, KX_IS_MODEM_CDMA, "KX_IS_MODEM_CDMA (self)", KX_GDBUS_MODEM_CDMA,
                   kx_modem_cdma_activate, (, const gchar *carrier_code), (, carrier_code),
                   kx_gdbus_modem_cdma_call_activate, kx_gdbus_modem_cdma_call_activate)

/* The request is sent as its dictionary, held only while the call starts. */
void
kx_modem_cdma_activate_manual (KXModemCdma *self, KXCdmaManualActivationProperties *properties,
                               GCancellable *cancellable, GAsyncReadyCallback callback,
                               gpointer user_data)
{
  CHECK_SELF_VOID ();
  // On a wrong properties object this returns before any call is made, so the callback is never
  // invoked for this request.
  KX_RETURN_IF_FAIL (KX_IS_CDMA_MANUAL_ACTIVATION_PROPERTIES (properties));
  g_autoptr (GVariant) dictionary = kx_cdma_manual_activation_properties_get_dictionary (properties);
  kx_gdbus_modem_cdma_call_activate_manual (CDMA (self), dictionary, cancellable, callback,
                                            user_data);
}

// Must be given the GAsyncResult that the kx_modem_cdma_activate_manual callback received, and
// called on the same object.
gboolean
kx_modem_cdma_activate_manual_finish (KXModemCdma *self, GAsyncResult *res, GError **error)
{
  CHECK_SELF (FALSE);
  return kx_gdbus_modem_cdma_call_activate_manual_finish (CDMA (self), res, error);
}

gboolean
kx_modem_cdma_activate_manual_sync (KXModemCdma *self, KXCdmaManualActivationProperties *properties,
                                    GCancellable *cancellable, GError **error)
{
  CHECK_SELF (FALSE);
  // The sync form validates the properties the same way, returning FALSE without contacting the
  // service.
  KX_RETURN_VAL_IF_FAIL (KX_IS_CDMA_MANUAL_ACTIVATION_PROPERTIES (properties), FALSE);
  g_autoptr (GVariant) dictionary = kx_cdma_manual_activation_properties_get_dictionary (properties);
  return kx_gdbus_modem_cdma_call_activate_manual_sync (CDMA (self), dictionary, cancellable,
                                                        error);
}
