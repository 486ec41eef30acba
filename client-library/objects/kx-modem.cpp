/* KXModem: plain reads of the modem interface, six values kept parsed in
 * property caches, the forwarded methods, and the bearer and SIM children. */

#include "kx-modem.h"

#include "kx-client-runtime-private.h"
#include "kx-errors.h"

#include <cstring>

struct _KXModemPrivate {
  kx::PropertyCache caches[6];
};

G_DEFINE_TYPE_WITH_PRIVATE (KXModem, kx_modem, KX_GDBUS_TYPE_MODEM_PROXY)

/* ---- Property caches --------------------------------------------------- */

enum { PORTS, UNLOCK_RETRIES, SUPPORTED_MODES, SUPPORTED_CAPABILITIES, SUPPORTED_BANDS,
       CURRENT_BANDS };

static void
release_array (gpointer array)
{
  g_array_unref (static_cast<GArray *> (array));
}

/* None of the modem's converters reports an error, so no row warns. */
#define ARRAY_ROW(property, convert)                                           \
  { property, [] (GVariant *value, GError **) -> gpointer { return convert (value); }, \
    release_array, NULL, NULL }

static const kx::CacheSpec cache_specs[] = {
  ARRAY_ROW ("ports", kx_common_ports_variant_to_garray),
  { "unlock-retries",
    [] (GVariant *value, GError **) -> gpointer { return kx_unlock_retries_new_from_dictionary (value); },
    g_object_unref, NULL, NULL },
  ARRAY_ROW ("supported-modes", kx_common_mode_combinations_variant_to_garray),
  ARRAY_ROW ("supported-capabilities", kx_common_capability_combinations_variant_to_garray),
  ARRAY_ROW ("supported-bands", kx_common_bands_variant_to_garray),
  ARRAY_ROW ("current-bands", kx_common_bands_variant_to_garray),
};

static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM (self)->priv->caches; },
};

static void
kx_modem_init (KXModem *self)
{
  self->priv = static_cast<KXModemPrivate *> (kx_modem_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_class_init (KXModemClass *klass)
{
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

#define CHECK_SELF(val) KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), val)
#define CHECK_SELF_VOID() KX_RETURN_IF_FAIL (KX_IS_MODEM (self))
#define GDBUS(self) KX_GDBUS_MODEM (self)

/* ---- Plain properties -------------------------------------------------- */

const gchar *
kx_modem_get_path (KXModem *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_dup_path (KXModem *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_dup_path (self);
}

/* Texts: get_ borrowed, dup_ copied; the empty text reads NULL. */
#define MODEM_TEXT(name, property)                                             \
  const gchar *kx_modem_get_##name (KXModem *self)                             \
  {                                                                            \
    CHECK_SELF (NULL);                                                         \
    return kx::text_or_null (kx_gdbus_modem_get_##property (GDBUS (self)));    \
  }                                                                            \
  gchar *kx_modem_dup_##name (KXModem *self)                                   \
  {                                                                            \
    CHECK_SELF (NULL);                                                         \
    return kx::dup_text_or_null (kx_gdbus_modem_dup_##property (GDBUS (self))); \
  }

MODEM_TEXT (sim_path, sim)
MODEM_TEXT (manufacturer, manufacturer)
MODEM_TEXT (model, model)
MODEM_TEXT (revision, revision)
MODEM_TEXT (carrier_configuration, carrier_configuration)
MODEM_TEXT (carrier_configuration_revision, carrier_configuration_revision)
MODEM_TEXT (hardware_revision, hardware_revision)
MODEM_TEXT (device_identifier, device_identifier)
MODEM_TEXT (device, device)
MODEM_TEXT (plugin, plugin)
MODEM_TEXT (primary_port, primary_port)
MODEM_TEXT (equipment_identifier, equipment_identifier)

/* Lists as the proxy holds them (get_) or copied (dup_). */
#define MODEM_LIST(name, property)                                             \
  const gchar *const *kx_modem_get_##name (KXModem *self)                      \
  {                                                                            \
    CHECK_SELF (NULL);                                                         \
    return kx_gdbus_modem_get_##property (GDBUS (self));                       \
  }                                                                            \
  gchar **kx_modem_dup_##name (KXModem *self)                                  \
  {                                                                            \
    CHECK_SELF (NULL);                                                         \
    return kx_gdbus_modem_dup_##property (GDBUS (self));                       \
  }

MODEM_LIST (sim_slot_paths, sim_slots)
MODEM_LIST (bearer_paths, bearers)
MODEM_LIST (drivers, drivers)

/* Own numbers: a list with no entries reads as none. */
const gchar *const *
kx_modem_get_own_numbers (KXModem *self)
{
  CHECK_SELF (NULL);
  const gchar *const *numbers = kx_gdbus_modem_get_own_numbers (GDBUS (self));
  return numbers != NULL && numbers[0] != NULL ? numbers : NULL;
}

gchar **
kx_modem_dup_own_numbers (KXModem *self)
{
  CHECK_SELF (NULL);
  gchar **numbers = kx_gdbus_modem_dup_own_numbers (GDBUS (self));
  if (numbers != NULL && numbers[0] == NULL)
    g_clear_pointer (&numbers, g_strfreev);
  return numbers;
}

/* Numbers, 0 when not cached; the neutral value of a wrong self is 0 too,
 * except where the row names another. */
#define MODEM_NUMBER(Type, name, property, neutral)                            \
  Type kx_modem_get_##name (KXModem *self)                                     \
  {                                                                            \
    CHECK_SELF (neutral);                                                      \
    return static_cast<Type> (kx_gdbus_modem_get_##property (GDBUS (self)));   \
  }

MODEM_NUMBER (guint, primary_sim_slot, primary_sim_slot, 0)
MODEM_NUMBER (KXModemCapability, current_capabilities, current_capabilities,
              KX_MODEM_CAPABILITY_NONE)
MODEM_NUMBER (guint, max_bearers, max_bearers, 0)
MODEM_NUMBER (guint, max_active_bearers, max_active_bearers, 0)
MODEM_NUMBER (KXModemLock, unlock_required, unlock_required, KX_MODEM_LOCK_UNKNOWN)
MODEM_NUMBER (KXModemState, state, state, KX_MODEM_STATE_UNKNOWN)
MODEM_NUMBER (KXModemStateFailedReason, state_failed_reason, state_failed_reason,
              KX_MODEM_STATE_FAILED_REASON_UNKNOWN)
MODEM_NUMBER (KXModemAccessTechnology, access_technologies, access_technologies,
              KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN)
MODEM_NUMBER (KXModemPowerState, power_state, power_state, KX_MODEM_POWER_STATE_UNKNOWN)
MODEM_NUMBER (KXBearerIpFamily, supported_ip_families, supported_ip_families,
              KX_BEARER_IP_FAMILY_NONE)

guint
kx_modem_get_signal_quality (KXModem *self, gboolean *recent)
{
  guint quality = 0;
  gboolean is_recent = FALSE;

  CHECK_SELF (0);
  g_autoptr (GVariant) value = kx_gdbus_modem_dup_signal_quality (GDBUS (self));
  if (value != NULL)
    g_variant_get (value, "(ub)", &quality, &is_recent);
  if (recent != NULL)
    *recent = is_recent;
  return quality;
}

gboolean
kx_modem_get_current_modes (KXModem *self, KXModemMode *allowed, KXModemMode *preferred)
{
  CHECK_SELF (FALSE);
  KX_RETURN_VAL_IF_FAIL (allowed != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (preferred != NULL, FALSE);
  g_autoptr (GVariant) value = kx_gdbus_modem_dup_current_modes (GDBUS (self));
  if (value == NULL)
    return FALSE;
  guint a = 0, p = 0;
  g_variant_get (value, "(uu)", &a, &p);
  *allowed = static_cast<KXModemMode> (a);
  *preferred = static_cast<KXModemMode> (p);
  return TRUE;
}

/* ---- Cached values ----------------------------------------------------- */

static void
copy_ports (gpointer dst, gconstpointer src, guint n)
{
  auto *to = static_cast<KXPortEntry *> (dst);
  auto *from = static_cast<const KXPortEntry *> (src);

  for (guint i = 0; i < n; i++) {
    to[i].name = g_strdup (from[i].name);
    to[i].type = from[i].type;
  }
}

/* The get_ (copy) and peek_ (borrowed) pair of one array cache, with its
 * two required locations. */
#define MODEM_ARRAY(name, Element, index, out, n_out, copy)                    \
  gboolean kx_modem_get_##name (KXModem *self, Element **out, guint *n_out)    \
  {                                                                            \
    CHECK_SELF (FALSE);                                                        \
    KX_RETURN_VAL_IF_FAIL_TEXT (out != NULL, #out " != NULL", FALSE);               \
    KX_RETURN_VAL_IF_FAIL_TEXT (n_out != NULL, #n_out " != NULL", FALSE);           \
    return kx::cache_get_array (&cache_table, self, index, reinterpret_cast<gpointer *> (out), \
                                n_out, copy);                                  \
  }                                                                            \
  gboolean kx_modem_peek_##name (KXModem *self, const Element **out, guint *n_out) \
  {                                                                            \
    CHECK_SELF (FALSE);                                                        \
    KX_RETURN_VAL_IF_FAIL_TEXT (out != NULL, #out " != NULL", FALSE);               \
    KX_RETURN_VAL_IF_FAIL_TEXT (n_out != NULL, #n_out " != NULL", FALSE);           \
    gpointer elements = NULL;                                                  \
    if (!kx::cache_peek_array (&cache_table, self, index, &elements, n_out))   \
      return FALSE;                                                            \
    *out = static_cast<const Element *> (elements);                            \
    return TRUE;                                                               \
  }

MODEM_ARRAY (ports, KXPortEntry, PORTS, ports, n_ports, copy_ports)
MODEM_ARRAY (supported_modes, KXModeCombination, SUPPORTED_MODES, modes, n_modes, NULL)
MODEM_ARRAY (supported_capabilities, KXModemCapability, SUPPORTED_CAPABILITIES, capabilities,
             n_capabilities, NULL)
MODEM_ARRAY (supported_bands, KXModemBand, SUPPORTED_BANDS, bands, n_bands, NULL)
MODEM_ARRAY (current_bands, KXModemBand, CURRENT_BANDS, bands, n_bands, NULL)

KXUnlockRetries *
kx_modem_get_unlock_retries (KXModem *self)
{
  CHECK_SELF (NULL);
  return static_cast<KXUnlockRetries *> (kx::cache_get_ref (&cache_table, self, UNLOCK_RETRIES));
}

KXUnlockRetries *
kx_modem_peek_unlock_retries (KXModem *self)
{
  CHECK_SELF (NULL);
  return static_cast<KXUnlockRetries *> (kx::cache_load (&cache_table, self, UNLOCK_RETRIES));
}

/* ---- Operations -------------------------------------------------------- */

/* The methods without an out-argument, forwarded to the generated calls;
 * disabling is Enable with FALSE, and finishes as Enable. */
#define MODEM_OP(name, PARAMS, SENT, method, finish)                           \
  KX_CLIENT_FORWARD (KXModem, KX_IS_MODEM, "KX_IS_MODEM (self)", KX_GDBUS_MODEM, kx_modem_##name, \
                     PARAMS, SENT, kx_gdbus_modem_call_##method, kx_gdbus_modem_call_##finish)

MODEM_OP (enable, (), (, TRUE), enable, enable)
MODEM_OP (disable, (), (, FALSE), enable, enable)
MODEM_OP (delete_bearer, (, const gchar *bearer), (, bearer), delete_bearer, delete_bearer)
MODEM_OP (reset, (), (), reset, reset)
MODEM_OP (factory_reset, (, const gchar *code), (, code), factory_reset, factory_reset)
MODEM_OP (set_power_state, (, KXModemPowerState state), (, (guint) state), set_power_state,
          set_power_state)
MODEM_OP (set_current_capabilities, (, KXModemCapability capabilities), (, (guint) capabilities),
          set_current_capabilities, set_current_capabilities)
MODEM_OP (set_current_modes, (, KXModemMode modes, KXModemMode preferred),
          (, g_variant_new ("(uu)", (guint) modes, (guint) preferred)), set_current_modes,
          set_current_modes)
MODEM_OP (set_current_bands, (, const KXModemBand *bands, guint n_bands),
          (, kx_common_bands_array_to_variant (bands, n_bands)), set_current_bands,
          set_current_bands)
MODEM_OP (set_primary_sim_slot, (, guint sim_slot), (, sim_slot), set_primary_sim_slot,
          set_primary_sim_slot)

/* Command: the reply may come long after the call's default timeout (the
 * bus's, about 25 s, unless the proxy was given another), so the call waits
 * at least for the command's own timeout and a margin. The arguments are
 * sent as given. */
static const guint64 command_margin_s = 5;

static gint
command_call_timeout_ms (KXModem *self, guint timeout_s)
{
  return kx::call_timeout_ms (self, ((guint64) timeout_s + command_margin_s) * 1000);
}

void
kx_modem_command (KXModem *self, const gchar *cmd, guint timeout, GCancellable *cancellable,
                  GAsyncReadyCallback callback, gpointer user_data)
{
  CHECK_SELF_VOID ();
  g_dbus_proxy_call (G_DBUS_PROXY (self), "Command", g_variant_new ("(su)", cmd, timeout),
                     G_DBUS_CALL_FLAGS_NONE, command_call_timeout_ms (self, timeout), cancellable,
                     callback, user_data);
}

gchar *
kx_modem_command_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  gchar *response = NULL;

  CHECK_SELF (NULL);
  if (!kx_gdbus_modem_call_command_finish (GDBUS (self), &response, res, error))
    return NULL;
  return response;
}

gchar *
kx_modem_command_sync (KXModem *self, const gchar *cmd, guint timeout, GCancellable *cancellable,
                       GError **error)
{
  CHECK_SELF (NULL);
  g_autoptr (GVariant) reply =
    kx::call_sync_checked (self, "Command", g_variant_new ("(su)", cmd, timeout), "(s)",
                           command_call_timeout_ms (self, timeout), cancellable, error);
  if (reply == NULL)
    return NULL;
  gchar *response = NULL;
  g_variant_get (reply, "(s)", &response);
  return response;
}

/* ---- Bearers and SIMs -------------------------------------------------- */

static const kx::ChildKind sim_kind = { kx_sim_get_type, "org.freedesktop.Kolvex1.Sim" };

void
kx_modem_list_bearers (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                       gpointer user_data)
{
  CHECK_SELF_VOID ();
  kx::children_new (self, kx::bearer_child, kx_gdbus_modem_dup_bearers (GDBUS (self)), cancellable,
                    callback, user_data);
}

GList *
kx_modem_list_bearers_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  CHECK_SELF (NULL);
  return static_cast<GList *> (g_task_propagate_pointer (G_TASK (res), error));
}

GList *
kx_modem_list_bearers_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  CHECK_SELF (NULL);
  g_auto (GStrv) paths = kx_gdbus_modem_dup_bearers (GDBUS (self));
  return kx::children_new_sync (self, kx::bearer_child, paths, cancellable, error);
}

static gboolean
create_bearer_finish (gpointer proxy, gchar **path, GAsyncResult *res, GError **error)
{
  return kx_gdbus_modem_call_create_bearer_finish (KX_GDBUS_MODEM (proxy), path, res, error);
}

void
kx_modem_create_bearer (KXModem *self, KXBearerProperties *properties, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  CHECK_SELF_VOID ();
  KX_RETURN_IF_FAIL (KX_IS_BEARER_PROPERTIES (properties));
  GTask *task = kx::reply_child_task_new (self, kx::bearer_child, create_bearer_finish, cancellable,
                                          callback, user_data);
  g_autoptr (GVariant) dictionary = kx_bearer_properties_get_dictionary (properties);
  kx_gdbus_modem_call_create_bearer (GDBUS (self), dictionary, cancellable,
                                     kx::reply_child_ready, task);
}

KXBearer *
kx_modem_create_bearer_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  CHECK_SELF (NULL);
  return static_cast<KXBearer *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXBearer *
kx_modem_create_bearer_sync (KXModem *self, KXBearerProperties *properties,
                             GCancellable *cancellable, GError **error)
{
  gchar *path = NULL;

  CHECK_SELF (NULL);
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER_PROPERTIES (properties), NULL);
  g_autoptr (GVariant) dictionary = kx_bearer_properties_get_dictionary (properties);
  kx_gdbus_modem_call_create_bearer_sync (GDBUS (self), dictionary, &path, cancellable, error);
  return static_cast<KXBearer *> (kx::reply_child_sync (self, kx::bearer_child, path, cancellable,
                                                        error));
}

/* The SIM's path, or NULL (with the not-found error) when the service names
 * none: no path, an empty one or "/". */
static const gchar *
sim_path_or_error (KXModem *self, GError **error)
{
  const gchar *path = kx_modem_get_sim_path (self);

  if (path == NULL || strcmp (path, "/") == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND, "No SIM object available");
    return NULL;
  }
  return path;
}

void
kx_modem_get_sim (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                  gpointer user_data)
{
  GError *error = NULL;

  CHECK_SELF_VOID ();
  const gchar *path = sim_path_or_error (self, &error);
  if (path == NULL) {
    g_task_report_error (self, callback, user_data, NULL, error);
    return;
  }
  kx::child_new (self, sim_kind, path, cancellable, callback, user_data);
}

KXSim *
kx_modem_get_sim_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  CHECK_SELF (NULL);
  return static_cast<KXSim *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXSim *
kx_modem_get_sim_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  CHECK_SELF (NULL);
  const gchar *path = sim_path_or_error (self, error);
  if (path == NULL)
    return NULL;
  return static_cast<KXSim *> (kx::child_new_sync (self, sim_kind, path, cancellable, error));
}

static void
set_no_slots (GError **error)
{
  g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND, "No SIM slots available");
}

void
kx_modem_list_sim_slots (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                         gpointer user_data)
{
  CHECK_SELF_VOID ();
  gchar **paths = kx_gdbus_modem_dup_sim_slots (GDBUS (self));
  if (paths == NULL) {
    GError *error = NULL;
    set_no_slots (&error);
    g_task_report_error (self, callback, user_data, NULL, error);
    return;
  }
  kx::child_slots_new (self, sim_kind, paths, cancellable, callback, user_data);
}

GPtrArray *
kx_modem_list_sim_slots_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  CHECK_SELF (NULL);
  return static_cast<GPtrArray *> (g_task_propagate_pointer (G_TASK (res), error));
}

GPtrArray *
kx_modem_list_sim_slots_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  CHECK_SELF (NULL);
  g_auto (GStrv) paths = kx_gdbus_modem_dup_sim_slots (GDBUS (self));
  if (paths == NULL) {
    set_no_slots (error);
    return NULL;
  }
  return kx::child_slots_new_sync (self, sim_kind, paths, cancellable, error);
}
