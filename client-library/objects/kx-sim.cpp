/* KXSim: plain reads from the proxy's cache and five forwarded operations. */

#include "kx-sim.h"

#include "kx-client-runtime-private.h"

// Registers KXSim as a subclass of the generated SIM proxy, so each KX_GDBUS_SIM cast below is
// valid. It also defines kx_sim_get_type, which needs kx_sim_init and kx_sim_class_init to exist.
G_DEFINE_TYPE (KXSim, kx_sim, KX_GDBUS_TYPE_SIM_PROXY)

static void
kx_sim_init (KXSim *)
{
}

// Nothing is overridden, so property caching, signals and construction are all the proxy's own.
static void
kx_sim_class_init (KXSimClass *)
{
}

const gchar *
kx_sim_get_path (KXSim *self)
{
  // The type check keeps any object that is not a KXSim away from kx::proxy_path.
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), NULL);
  return kx::proxy_path (self);
}

gchar *
kx_sim_dup_path (KXSim *self)
{
  // The gchar * result belongs to the caller, who frees it with g_free.
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), NULL);
  return kx::proxy_dup_path (self);
}

gboolean
kx_sim_get_active (KXSim *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  // Reads Active from the proxy's cache. When the type check fails it returns FALSE, which looks
  // the same as an inactive SIM.
  return kx_gdbus_sim_get_active (KX_GDBUS_SIM (self));
}

/* The five text properties: get_ borrowed and dup_ copied, empty reads NULL.
 * A row: the public get_ and dup_, then the generated ones they read. */
#define SIM_TEXT(get, dup, gdbus_get, gdbus_dup) \
  KX_CLIENT_TEXT_PROPERTY (KXSim, KX_IS_SIM, KX_GDBUS_SIM, get, dup, gdbus_get, gdbus_dup)

// Each row expands into a get_ and a dup_ function. This first row is the only one whose public
// name (identifier) differs from the generated one (sim_identifier).
SIM_TEXT (kx_sim_get_identifier, kx_sim_dup_identifier,
          kx_gdbus_sim_get_sim_identifier, kx_gdbus_sim_dup_sim_identifier)
SIM_TEXT (kx_sim_get_imsi, kx_sim_dup_imsi, kx_gdbus_sim_get_imsi, kx_gdbus_sim_dup_imsi)
SIM_TEXT (kx_sim_get_eid, kx_sim_dup_eid, kx_gdbus_sim_get_eid, kx_gdbus_sim_dup_eid)
SIM_TEXT (kx_sim_get_operator_identifier, kx_sim_dup_operator_identifier,
          kx_gdbus_sim_get_operator_identifier, kx_gdbus_sim_dup_operator_identifier)
SIM_TEXT (kx_sim_get_operator_name, kx_sim_dup_operator_name,
          kx_gdbus_sim_get_operator_name, kx_gdbus_sim_dup_operator_name)

const gchar *const *
kx_sim_get_emergency_numbers (KXSim *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), NULL);
  // The list is not passed through the text-property macro, so an empty array is not turned into
  // NULL here.
  return kx_gdbus_sim_get_emergency_numbers (KX_GDBUS_SIM (self));
}

gchar **
kx_sim_dup_emergency_numbers (KXSim *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), NULL);
  // The caller owns the whole array and frees it with g_strfreev.
  return kx_gdbus_sim_dup_emergency_numbers (KX_GDBUS_SIM (self));
}

/* Operations: each form forwards to the generated call on self. */

void
kx_sim_send_pin (KXSim *self, const gchar *pin, GCancellable *cancellable,
                 GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_SIM (self));
  // The pin goes to the generated call unchanged. The reply arrives through callback with
  // user_data, and only kx_sim_send_pin_finish on this same object completes it.
  kx_gdbus_sim_call_send_pin (KX_GDBUS_SIM (self), pin, cancellable, callback, user_data);
}

gboolean
kx_sim_send_pin_finish (KXSim *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  // On failure it returns FALSE and fills error from the reply.
  return kx_gdbus_sim_call_send_pin_finish (KX_GDBUS_SIM (self), res, error);
}

gboolean
kx_sim_send_pin_sync (KXSim *self, const gchar *pin, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  // Blocks the calling thread until the reply arrives or cancellable fires.
  return kx_gdbus_sim_call_send_pin_sync (KX_GDBUS_SIM (self), pin, cancellable, error);
}

void
kx_sim_send_puk (KXSim *self, const gchar *puk, const gchar *pin, GCancellable *cancellable,
                 GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_SIM (self));
  // The PUK and the new PIN reach the generated call in the order they were given.
  kx_gdbus_sim_call_send_puk (KX_GDBUS_SIM (self), puk, pin, cancellable, callback, user_data);
}

gboolean
kx_sim_send_puk_finish (KXSim *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  return kx_gdbus_sim_call_send_puk_finish (KX_GDBUS_SIM (self), res, error);
}

gboolean
kx_sim_send_puk_sync (KXSim *self, const gchar *puk, const gchar *pin, GCancellable *cancellable,
                      GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  return kx_gdbus_sim_call_send_puk_sync (KX_GDBUS_SIM (self), puk, pin, cancellable, error);
}

/* Enabling and disabling the PIN are both EnablePin, with TRUE and FALSE. */

void
kx_sim_enable_pin (KXSim *self, const gchar *pin, GCancellable *cancellable,
                   GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_SIM (self));
  // TRUE turns the PIN requirement on.
  kx_gdbus_sim_call_enable_pin (KX_GDBUS_SIM (self), pin, TRUE, cancellable, callback, user_data);
}

gboolean
kx_sim_enable_pin_finish (KXSim *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  // This finish and kx_sim_disable_pin_finish make the same generated call, so a result from
  // either start is accepted by either finish.
  return kx_gdbus_sim_call_enable_pin_finish (KX_GDBUS_SIM (self), res, error);
}

gboolean
kx_sim_enable_pin_sync (KXSim *self, const gchar *pin, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  return kx_gdbus_sim_call_enable_pin_sync (KX_GDBUS_SIM (self), pin, TRUE, cancellable, error);
}

void
kx_sim_disable_pin (KXSim *self, const gchar *pin, GCancellable *cancellable,
                    GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_SIM (self));
  // FALSE turns the PIN requirement off, using the same method as kx_sim_enable_pin.
  kx_gdbus_sim_call_enable_pin (KX_GDBUS_SIM (self), pin, FALSE, cancellable, callback, user_data);
}

gboolean
kx_sim_disable_pin_finish (KXSim *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  return kx_gdbus_sim_call_enable_pin_finish (KX_GDBUS_SIM (self), res, error);
}

gboolean
kx_sim_disable_pin_sync (KXSim *self, const gchar *pin, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  return kx_gdbus_sim_call_enable_pin_sync (KX_GDBUS_SIM (self), pin, FALSE, cancellable, error);
}

void
kx_sim_change_pin (KXSim *self, const gchar *old_pin, const gchar *new_pin,
                   GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_SIM (self));
  // The old PIN goes first and the new one second; swapping them would send the change in the
  // wrong direction.
  kx_gdbus_sim_call_change_pin (KX_GDBUS_SIM (self), old_pin, new_pin, cancellable, callback,
                                user_data);
}

gboolean
kx_sim_change_pin_finish (KXSim *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  return kx_gdbus_sim_call_change_pin_finish (KX_GDBUS_SIM (self), res, error);
}

gboolean
kx_sim_change_pin_sync (KXSim *self, const gchar *old_pin, const gchar *new_pin,
                        GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), FALSE);
  // Blocks the calling thread until the reply arrives or cancellable fires.
  return kx_gdbus_sim_call_change_pin_sync (KX_GDBUS_SIM (self), old_pin, new_pin, cancellable,
                                            error);
}
