/* KXSim: plain reads from the proxy's cache and five forwarded operations. */

#include "kx-sim.h"

#include "kx-client-runtime-private.h"

G_DEFINE_TYPE (KXSim, kx_sim, KX_GDBUS_TYPE_SIM_PROXY)

static void
kx_sim_init (KXSim *)
{
}

static void
kx_sim_class_init (KXSimClass *)
{
}

#define CHECK_SELF(val) KX_RETURN_VAL_IF_FAIL (KX_IS_SIM (self), val)

const gchar *
kx_sim_get_path (KXSim *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_path (self);
}

gchar *
kx_sim_dup_path (KXSim *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_dup_path (self);
}

gboolean
kx_sim_get_active (KXSim *self)
{
  CHECK_SELF (FALSE);
  return kx_gdbus_sim_get_active (KX_GDBUS_SIM (self));
}

/* The five text properties: get_ borrowed and dup_ copied, empty reads NULL. */
#define SIM_TEXT(name, property)                                               \
  const gchar *kx_sim_get_##name (KXSim *self)                                 \
  {                                                                            \
    CHECK_SELF (NULL);                                                         \
    return kx::text_or_null (kx_gdbus_sim_get_##property (KX_GDBUS_SIM (self))); \
  }                                                                            \
  gchar *kx_sim_dup_##name (KXSim *self)                                       \
  {                                                                            \
    CHECK_SELF (NULL);                                                         \
    return kx::dup_text_or_null (kx_gdbus_sim_dup_##property (KX_GDBUS_SIM (self))); \
  }

SIM_TEXT (identifier, sim_identifier)
SIM_TEXT (imsi, imsi)
SIM_TEXT (eid, eid)
SIM_TEXT (operator_identifier, operator_identifier)
SIM_TEXT (operator_name, operator_name)

const gchar *const *
kx_sim_get_emergency_numbers (KXSim *self)
{
  CHECK_SELF (NULL);
  return kx_gdbus_sim_get_emergency_numbers (KX_GDBUS_SIM (self));
}

gchar **
kx_sim_dup_emergency_numbers (KXSim *self)
{
  CHECK_SELF (NULL);
  return kx_gdbus_sim_dup_emergency_numbers (KX_GDBUS_SIM (self));
}

/* Operations: each form forwards to the generated call on self; disabling
 * the PIN is EnablePin with FALSE, and finishes as EnablePin. */
#define SIM_OP(name, PARAMS, SENT, call)                                       \
  KX_CLIENT_FORWARD (KXSim, KX_IS_SIM, "KX_IS_SIM (self)", KX_GDBUS_SIM, kx_sim_##name, PARAMS, \
                     SENT, kx_gdbus_sim_call_##call, kx_gdbus_sim_call_##call)

SIM_OP (send_pin, (, const gchar *pin), (, pin), send_pin)
SIM_OP (send_puk, (, const gchar *puk, const gchar *pin), (, puk, pin), send_puk)
SIM_OP (enable_pin, (, const gchar *pin), (, pin, TRUE), enable_pin)
SIM_OP (disable_pin, (, const gchar *pin), (, pin, FALSE), enable_pin)
SIM_OP (change_pin, (, const gchar *old_pin, const gchar *new_pin), (, old_pin, new_pin), change_pin)
