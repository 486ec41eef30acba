/* KXModem: plain reads of the modem interface, six values kept parsed in
 * property caches, the forwarded methods, and the bearer and SIM children. */

#include "kx-modem.h"

#include "kx-client-runtime-private.h"
#include "kx-errors.h"

#include <cstring>

// The 6 must equal the number of rows in cache_specs and of entries in the index enum below. The
// table's lambda hands this array out as the caches, indexed by those enum values.
struct _KXModemPrivate {
  kx::PropertyCache caches[6];
};

// The type derives from the generated modem proxy, so every KX_GDBUS_MODEM (self) cast in this
// file is valid on a KXModem. The macro also defines kx_modem_get_instance_private, which init
// uses.
G_DEFINE_TYPE_WITH_PRIVATE (KXModem, kx_modem, KX_GDBUS_TYPE_MODEM_PROXY)

/* ---- Property caches --------------------------------------------------- */

enum { PORTS, UNLOCK_RETRIES, SUPPORTED_MODES, SUPPORTED_CAPABILITIES, SUPPORTED_BANDS,
       CURRENT_BANDS };

// Destroy function for the five array rows. It drops the one reference the cache holds on the
// GArray built by the row's converter.
static void
release_array (gpointer array)
{
  g_array_unref (static_cast<GArray *> (array));
}

/* None of the modem's converters reports an error, so no row warns. */
#define ARRAY_ROW(property, convert)                                           \
  { property, [] (GVariant *value, GError **) -> gpointer { return convert (value); }, \
    release_array, NULL, NULL }

// Row order must follow the index enum, because every accessor names its cache by enum value. For
// example, SUPPORTED_BANDS is 4 and selects the "supported-bands" row. Only the unlock-retries row
// holds an object, released with g_object_unref. Supported and current bands share one converter
// but keep separate caches.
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

// Binds the static rows to per-instance storage. The lambda casts its argument with KX_MODEM, so
// the table may only be used with KXModem instances.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM (self)->priv->caches; },
};

static void
kx_modem_init (KXModem *self)
{
  // priv must be set before caches_init, because the table's lambda reaches the caches through
  // self->priv.
  self->priv = static_cast<KXModemPrivate *> (kx_modem_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_class_init (KXModemClass *klass)
{
  // class_init runs once per class, so every instance shares this one static table.
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

/* ---- Plain properties -------------------------------------------------- */

const gchar *
kx_modem_get_path (KXModem *self)
{
  // A non-modem self yields NULL here rather than being passed on to the proxy helpers.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_dup_path (KXModem *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  return kx::proxy_dup_path (self);
}

/* Texts: get_ borrowed, dup_ copied; the empty text reads NULL. A row: the
 * public get_ and dup_, then the generated ones they read. */
#define MODEM_TEXT(get, dup, gdbus_get, gdbus_dup) \
  KX_CLIENT_TEXT_PROPERTY (KXModem, KX_IS_MODEM, KX_GDBUS_MODEM, get, dup, gdbus_get, gdbus_dup)

// The public sim_path reads the generated "sim" property. sim_path_or_error below relies on this
// row turning the empty text into NULL.
MODEM_TEXT (kx_modem_get_sim_path, kx_modem_dup_sim_path, kx_gdbus_modem_get_sim,
            kx_gdbus_modem_dup_sim)
MODEM_TEXT (kx_modem_get_manufacturer, kx_modem_dup_manufacturer, kx_gdbus_modem_get_manufacturer,
            kx_gdbus_modem_dup_manufacturer)
MODEM_TEXT (kx_modem_get_model, kx_modem_dup_model, kx_gdbus_modem_get_model,
            kx_gdbus_modem_dup_model)
MODEM_TEXT (kx_modem_get_revision, kx_modem_dup_revision, kx_gdbus_modem_get_revision,
            kx_gdbus_modem_dup_revision)
MODEM_TEXT (kx_modem_get_carrier_configuration, kx_modem_dup_carrier_configuration,
            kx_gdbus_modem_get_carrier_configuration, kx_gdbus_modem_dup_carrier_configuration)
MODEM_TEXT (kx_modem_get_carrier_configuration_revision,
            kx_modem_dup_carrier_configuration_revision,
            kx_gdbus_modem_get_carrier_configuration_revision,
            kx_gdbus_modem_dup_carrier_configuration_revision)
MODEM_TEXT (kx_modem_get_hardware_revision, kx_modem_dup_hardware_revision,
            kx_gdbus_modem_get_hardware_revision, kx_gdbus_modem_dup_hardware_revision)
MODEM_TEXT (kx_modem_get_device_identifier, kx_modem_dup_device_identifier,
            kx_gdbus_modem_get_device_identifier, kx_gdbus_modem_dup_device_identifier)
MODEM_TEXT (kx_modem_get_device, kx_modem_dup_device, kx_gdbus_modem_get_device,
            kx_gdbus_modem_dup_device)
MODEM_TEXT (kx_modem_get_plugin, kx_modem_dup_plugin, kx_gdbus_modem_get_plugin,
            kx_gdbus_modem_dup_plugin)
MODEM_TEXT (kx_modem_get_primary_port, kx_modem_dup_primary_port, kx_gdbus_modem_get_primary_port,
            kx_gdbus_modem_dup_primary_port)
MODEM_TEXT (kx_modem_get_equipment_identifier, kx_modem_dup_equipment_identifier,
            kx_gdbus_modem_get_equipment_identifier, kx_gdbus_modem_dup_equipment_identifier)

/* Lists as the proxy holds them (get_) or copied (dup_). */
#define MODEM_LIST(get, dup, gdbus_get, gdbus_dup)                             \
  const gchar *const *get (KXModem *self)                                      \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);                          \
    return gdbus_get (KX_GDBUS_MODEM (self));                                  \
  }                                                                            \
  gchar **dup (KXModem *self)                                                  \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);                          \
    return gdbus_dup (KX_GDBUS_MODEM (self));                                  \
  }

MODEM_LIST (kx_modem_get_sim_slot_paths, kx_modem_dup_sim_slot_paths, kx_gdbus_modem_get_sim_slots,
            kx_gdbus_modem_dup_sim_slots)
MODEM_LIST (kx_modem_get_bearer_paths, kx_modem_dup_bearer_paths, kx_gdbus_modem_get_bearers,
            kx_gdbus_modem_dup_bearers)
MODEM_LIST (kx_modem_get_drivers, kx_modem_dup_drivers, kx_gdbus_modem_get_drivers,
            kx_gdbus_modem_dup_drivers)

/* Own numbers: a list with no entries reads as none. */
const gchar *const *
kx_modem_get_own_numbers (KXModem *self)
{
  // The generated getter returns the proxy's own vector, so the result is borrowed like the other
  // get_ lists.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  const gchar *const *numbers = kx_gdbus_modem_get_own_numbers (KX_GDBUS_MODEM (self));
  // Both an unset property and a list with no entries give NULL. For example, [] gives NULL, while
  // ["123"] gives the proxy's vector itself.
  return numbers != NULL && numbers[0] != NULL ? numbers : NULL;
}

gchar **
kx_modem_dup_own_numbers (KXModem *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // The copy belongs to the caller, who frees it with g_strfreev.
  gchar **numbers = kx_gdbus_modem_dup_own_numbers (KX_GDBUS_MODEM (self));
  // An empty copy is freed here, and g_clear_pointer sets numbers to NULL. The caller then never
  // receives an empty vector it would have to free.
  if (numbers != NULL && numbers[0] == NULL)
    g_clear_pointer (&numbers, g_strfreev);
  return numbers;
}

/* Numbers, 0 when not cached; the neutral value of a wrong self is 0 too,
 * except where the row names another. A row: the type, the public get_, the
 * generated one it reads and that neutral value. */
#define MODEM_NUMBER(Type, get, gdbus_get, neutral)                            \
  Type get (KXModem *self)                                                     \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), neutral);                       \
    return static_cast<Type> (gdbus_get (KX_GDBUS_MODEM (self)));              \
  }

// The static_cast only retypes the generated guint. A value the service sends that matches no
// enumerator passes through unchanged. On a wrong self, the neutral value is what comes back; for
// example, kx_modem_get_state returns KX_MODEM_STATE_UNKNOWN.
MODEM_NUMBER (guint, kx_modem_get_primary_sim_slot, kx_gdbus_modem_get_primary_sim_slot, 0)
MODEM_NUMBER (KXModemCapability, kx_modem_get_current_capabilities,
              kx_gdbus_modem_get_current_capabilities, KX_MODEM_CAPABILITY_NONE)
MODEM_NUMBER (guint, kx_modem_get_max_bearers, kx_gdbus_modem_get_max_bearers, 0)
MODEM_NUMBER (guint, kx_modem_get_max_active_bearers, kx_gdbus_modem_get_max_active_bearers, 0)
MODEM_NUMBER (KXModemLock, kx_modem_get_unlock_required, kx_gdbus_modem_get_unlock_required,
              KX_MODEM_LOCK_UNKNOWN)
MODEM_NUMBER (KXModemState, kx_modem_get_state, kx_gdbus_modem_get_state, KX_MODEM_STATE_UNKNOWN)
MODEM_NUMBER (KXModemStateFailedReason, kx_modem_get_state_failed_reason,
              kx_gdbus_modem_get_state_failed_reason, KX_MODEM_STATE_FAILED_REASON_UNKNOWN)
MODEM_NUMBER (KXModemAccessTechnology, kx_modem_get_access_technologies,
              kx_gdbus_modem_get_access_technologies, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN)
MODEM_NUMBER (KXModemPowerState, kx_modem_get_power_state, kx_gdbus_modem_get_power_state,
              KX_MODEM_POWER_STATE_UNKNOWN)
MODEM_NUMBER (KXBearerIpFamily, kx_modem_get_supported_ip_families,
              kx_gdbus_modem_get_supported_ip_families, KX_BEARER_IP_FAMILY_NONE)

guint
kx_modem_get_signal_quality (KXModem *self, gboolean *recent)
{
  // These defaults are what the caller sees when the property is not cached: quality 0 and recent
  // FALSE.
  guint quality = 0;
  gboolean is_recent = FALSE;

  // On a wrong self this returns before *recent is written, so the caller's flag keeps whatever it
  // held.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), 0);
  // The duplicated tuple is unreferenced by g_autoptr when the function returns, so nothing here
  // keeps it.
  g_autoptr (GVariant) value = kx_gdbus_modem_dup_signal_quality (KX_GDBUS_MODEM (self));
  if (value != NULL)
    g_variant_get (value, "(ub)", &quality, &is_recent);
  // recent is optional; passing NULL simply skips this write.
  if (recent != NULL)
    *recent = is_recent;
  return quality;
}

gboolean
kx_modem_get_current_modes (KXModem *self, KXModemMode *allowed, KXModemMode *preferred)
{
  // Unlike recent in the signal quality getter, both out-locations here are required.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (allowed != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (preferred != NULL, FALSE);
  g_autoptr (GVariant) value = kx_gdbus_modem_dup_current_modes (KX_GDBUS_MODEM (self));
  // With no cached value the outputs are left untouched and FALSE tells the caller so.
  if (value == NULL)
    return FALSE;
  // The tuple is read into guints first, then cast. For example, (3, 2) gives allowed 3 and
  // preferred 2, each as a KXModemMode.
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
  // Copy function for the ports row, used only by kx_modem_get_ports. The other array get_ calls
  // pass none.
  auto *to = static_cast<KXPortEntry *> (dst);
  auto *from = static_cast<const KXPortEntry *> (src);

  for (guint i = 0; i < n; i++) {
    // Each name is duplicated, so the caller's entries do not point into the cache's strings. The
    // caller must free every name as well as the array.
    to[i].name = g_strdup (from[i].name);
    to[i].type = from[i].type;
  }
}

/* peek_ of an array cache: its own storage, typed by the caller; the
 * locations are left alone when nothing is cached. */
static gboolean
peek_array (KXModem *self, gsize index, gconstpointer *elements, guint *n_elements)
{
  // A local is needed because the helper fills a gpointer, while the caller's location is a const
  // pointer.
  gpointer cached = NULL;

  // On failure *elements is never written. n_elements goes straight to the helper, which also
  // receives it on failure.
  if (!kx::cache_peek_array (&cache_table, self, index, &cached, n_elements))
    return FALSE;
  *elements = cached;
  return TRUE;
}

/* Each array cache has a get_ (a copy) and a peek_ (borrowed), both with
 * two required locations. */

gboolean
kx_modem_get_ports (KXModem *self, KXPortEntry **ports, guint *n_ports)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (ports != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_ports != NULL, FALSE);
  // The reinterpret_cast lets the untyped helper fill the caller's typed array pointer. copy_ports
  // gives each entry its own name string.
  return kx::cache_get_array (&cache_table, self, PORTS, reinterpret_cast<gpointer *> (ports),
                              n_ports, copy_ports);
}

gboolean
kx_modem_peek_ports (KXModem *self, const KXPortEntry **ports, guint *n_ports)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (ports != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_ports != NULL, FALSE);
  // The entries are the cache's own. Their names must not be freed, unlike those from
  // kx_modem_get_ports.
  return peek_array (self, PORTS, reinterpret_cast<gconstpointer *> (ports), n_ports);
}

gboolean
kx_modem_get_supported_modes (KXModem *self, KXModeCombination **modes, guint *n_modes)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (modes != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_modes != NULL, FALSE);
  // No copy function is passed for mode combinations, unlike the ports row.
  return kx::cache_get_array (&cache_table, self, SUPPORTED_MODES,
                              reinterpret_cast<gpointer *> (modes), n_modes);
}

gboolean
kx_modem_peek_supported_modes (KXModem *self, const KXModeCombination **modes, guint *n_modes)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (modes != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_modes != NULL, FALSE);
  return peek_array (self, SUPPORTED_MODES, reinterpret_cast<gconstpointer *> (modes), n_modes);
}

gboolean
kx_modem_get_supported_capabilities (KXModem *self, KXModemCapability **capabilities,
                                     guint *n_capabilities)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (capabilities != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_capabilities != NULL, FALSE);
  // Capability combinations come from their own row, which is separate from the plain
  // current_capabilities number read above.
  return kx::cache_get_array (&cache_table, self, SUPPORTED_CAPABILITIES,
                              reinterpret_cast<gpointer *> (capabilities), n_capabilities);
}

gboolean
kx_modem_peek_supported_capabilities (KXModem *self, const KXModemCapability **capabilities,
                                      guint *n_capabilities)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (capabilities != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_capabilities != NULL, FALSE);
  return peek_array (self, SUPPORTED_CAPABILITIES, reinterpret_cast<gconstpointer *> (capabilities),
                     n_capabilities);
}

gboolean
kx_modem_get_supported_bands (KXModem *self, KXModemBand **bands, guint *n_bands)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (bands != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_bands != NULL, FALSE);
  // Reads the SUPPORTED_BANDS cache (index 4), which is filled from the "supported-bands"
  // property.
  return kx::cache_get_array (&cache_table, self, SUPPORTED_BANDS,
                              reinterpret_cast<gpointer *> (bands), n_bands);
}

gboolean
kx_modem_peek_supported_bands (KXModem *self, const KXModemBand **bands, guint *n_bands)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (bands != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_bands != NULL, FALSE);
  return peek_array (self, SUPPORTED_BANDS, reinterpret_cast<gconstpointer *> (bands), n_bands);
}

gboolean
kx_modem_get_current_bands (KXModem *self, KXModemBand **bands, guint *n_bands)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (bands != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_bands != NULL, FALSE);
  // Reads CURRENT_BANDS (index 5). The element type is the same as for supported bands, but the
  // cache is distinct.
  return kx::cache_get_array (&cache_table, self, CURRENT_BANDS,
                              reinterpret_cast<gpointer *> (bands), n_bands);
}

gboolean
kx_modem_peek_current_bands (KXModem *self, const KXModemBand **bands, guint *n_bands)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (bands != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_bands != NULL, FALSE);
  return peek_array (self, CURRENT_BANDS, reinterpret_cast<gconstpointer *> (bands), n_bands);
}

KXUnlockRetries *
kx_modem_get_unlock_retries (KXModem *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // get_ returns a new reference through cache_get_ref, which the caller releases. This is the
  // same pattern the signal accessors use for their records.
  return static_cast<KXUnlockRetries *> (kx::cache_get_ref (&cache_table, self, UNLOCK_RETRIES));
}

KXUnlockRetries *
kx_modem_peek_unlock_retries (KXModem *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // peek_ returns the cached object itself through cache_load, with no reference added.
  return static_cast<KXUnlockRetries *> (kx::cache_load (&cache_table, self, UNLOCK_RETRIES));
}

/* ---- Operations -------------------------------------------------------- */

/* The methods without an out-argument: each form forwards to the generated
 * call on self. */

void
kx_modem_enable (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                 gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // Enable is one generated call with a boolean argument. TRUE here selects enabling, and
  // disabling below passes FALSE.
  kx_gdbus_modem_call_enable (KX_GDBUS_MODEM (self), TRUE, cancellable, callback, user_data);
}

// res must be the result delivered to the callback of kx_modem_enable.
gboolean
kx_modem_enable_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_enable_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_enable_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_enable_sync (KX_GDBUS_MODEM (self), TRUE, cancellable, error);
}

/* Disabling is Enable with FALSE, and finishes as Enable. */

void
kx_modem_disable (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                  gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  kx_gdbus_modem_call_enable (KX_GDBUS_MODEM (self), FALSE, cancellable, callback, user_data);
}

gboolean
kx_modem_disable_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_enable_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_disable_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_enable_sync (KX_GDBUS_MODEM (self), FALSE, cancellable, error);
}

// The bearer path is passed to the service as given; nothing here checks it against the bearer
// list.
void
kx_modem_delete_bearer (KXModem *self, const gchar *bearer, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  kx_gdbus_modem_call_delete_bearer (KX_GDBUS_MODEM (self), bearer, cancellable, callback,
                                     user_data);
}

gboolean
kx_modem_delete_bearer_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_delete_bearer_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_delete_bearer_sync (KXModem *self, const gchar *bearer, GCancellable *cancellable,
                             GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_delete_bearer_sync (KX_GDBUS_MODEM (self), bearer, cancellable, error);
}

void
kx_modem_reset (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  kx_gdbus_modem_call_reset (KX_GDBUS_MODEM (self), cancellable, callback, user_data);
}

gboolean
kx_modem_reset_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_reset_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_reset_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_reset_sync (KX_GDBUS_MODEM (self), cancellable, error);
}

// The code is sent unchanged; any check of it happens on the service side.
void
kx_modem_factory_reset (KXModem *self, const gchar *code, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  kx_gdbus_modem_call_factory_reset (KX_GDBUS_MODEM (self), code, cancellable, callback, user_data);
}

gboolean
kx_modem_factory_reset_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_factory_reset_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_factory_reset_sync (KXModem *self, const gchar *code, GCancellable *cancellable,
                             GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_factory_reset_sync (KX_GDBUS_MODEM (self), code, cancellable, error);
}

void
kx_modem_set_power_state (KXModem *self, KXModemPowerState state, GCancellable *cancellable,
                          GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The enum is cast to guint because the generated call takes the plain unsigned value.
  kx_gdbus_modem_call_set_power_state (KX_GDBUS_MODEM (self), (guint) state, cancellable, callback,
                                       user_data);
}

gboolean
kx_modem_set_power_state_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_power_state_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_set_power_state_sync (KXModem *self, KXModemPowerState state, GCancellable *cancellable,
                               GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_power_state_sync (KX_GDBUS_MODEM (self), (guint) state,
                                                   cancellable, error);
}

void
kx_modem_set_current_capabilities (KXModem *self, KXModemCapability capabilities,
                                   GCancellable *cancellable, GAsyncReadyCallback callback,
                                   gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The capability flags are sent as one guint, so combined flags travel as their OR.
  kx_gdbus_modem_call_set_current_capabilities (KX_GDBUS_MODEM (self), (guint) capabilities,
                                                cancellable, callback, user_data);
}

gboolean
kx_modem_set_current_capabilities_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_current_capabilities_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_set_current_capabilities_sync (KXModem *self, KXModemCapability capabilities,
                                        GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_current_capabilities_sync (KX_GDBUS_MODEM (self),
                                                            (guint) capabilities, cancellable,
                                                            error);
}

void
kx_modem_set_current_modes (KXModem *self, KXModemMode modes, KXModemMode preferred,
                            GCancellable *cancellable, GAsyncReadyCallback callback,
                            gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The pair is packed into a "(uu)" tuple, the same shape that kx_modem_get_current_modes reads
  // back. g_variant_new returns a floating reference that the call takes over.
  kx_gdbus_modem_call_set_current_modes (KX_GDBUS_MODEM (self),
                                         g_variant_new ("(uu)", (guint) modes, (guint) preferred),
                                         cancellable, callback, user_data);
}

gboolean
kx_modem_set_current_modes_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_current_modes_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_set_current_modes_sync (KXModem *self, KXModemMode modes, KXModemMode preferred,
                                 GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_current_modes_sync (
    KX_GDBUS_MODEM (self), g_variant_new ("(uu)", (guint) modes, (guint) preferred), cancellable,
    error);
}

void
kx_modem_set_current_bands (KXModem *self, const KXModemBand *bands, guint n_bands,
                            GCancellable *cancellable, GAsyncReadyCallback callback,
                            gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The conversion runs in the opposite direction from the converter behind the two band caches.
  kx_gdbus_modem_call_set_current_bands (KX_GDBUS_MODEM (self),
                                         kx_common_bands_array_to_variant (bands, n_bands),
                                         cancellable, callback, user_data);
}

gboolean
kx_modem_set_current_bands_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_current_bands_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_set_current_bands_sync (KXModem *self, const KXModemBand *bands, guint n_bands,
                                 GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_current_bands_sync (
    KX_GDBUS_MODEM (self), kx_common_bands_array_to_variant (bands, n_bands), cancellable, error);
}

void
kx_modem_set_primary_sim_slot (KXModem *self, guint sim_slot, GCancellable *cancellable,
                               GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The slot number is forwarded as given, with no range check here.
  kx_gdbus_modem_call_set_primary_sim_slot (KX_GDBUS_MODEM (self), sim_slot, cancellable, callback,
                                            user_data);
}

gboolean
kx_modem_set_primary_sim_slot_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_primary_sim_slot_finish (KX_GDBUS_MODEM (self), res, error);
}

gboolean
kx_modem_set_primary_sim_slot_sync (KXModem *self, guint sim_slot, GCancellable *cancellable,
                                    GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), FALSE);
  return kx_gdbus_modem_call_set_primary_sim_slot_sync (KX_GDBUS_MODEM (self), sim_slot,
                                                        cancellable, error);
}

/* Command: the reply may come long after the call's default timeout (the
 * bus's, about 25 s, unless the proxy was given another), so the call waits
 * at least for the command's own timeout and a margin. The arguments are
 * sent as given. */
static const guint64 command_margin_s = 5;

// Widening to guint64 before adding the margin keeps large values from wrapping. For example,
// timeout_s 30 gives (30 + 5) * 1000 = 35000 ms, and G_MAXUINT still fits. kx::call_timeout_ms
// receives the 64-bit milliseconds.
static gint
command_call_timeout_ms (KXModem *self, guint timeout_s)
{
  return kx::call_timeout_ms (self, ((guint64) timeout_s + command_margin_s) * 1000);
}

void
kx_modem_command (KXModem *self, const gchar *cmd, guint timeout, GCancellable *cancellable,
                  GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The call goes through g_dbus_proxy_call directly because that call takes an explicit timeout,
  // here the command's own plus the margin.
  g_dbus_proxy_call (G_DBUS_PROXY (self), "Command", g_variant_new ("(su)", cmd, timeout),
                     G_DBUS_CALL_FLAGS_NONE, command_call_timeout_ms (self, timeout), cancellable,
                     callback, user_data);
}

gchar *
kx_modem_command_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  gchar *response = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // The reply is finished with the generated finish; it expects the same "(s)" reply that the
  // direct call returns.
  if (!kx_gdbus_modem_call_command_finish (KX_GDBUS_MODEM (self), &response, res, error))
    return NULL;
  // On success the response is a new string the caller frees; on failure the result is NULL and
  // error is set.
  return response;
}

gchar *
kx_modem_command_sync (KXModem *self, const gchar *cmd, guint timeout, GCancellable *cancellable,
                       GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // call_sync_checked is given "(s)" as the expected reply type, so the unpacking below matches
  // what it returns.
  g_autoptr (GVariant) reply =
    kx::call_sync_checked (self, "Command", g_variant_new ("(su)", cmd, timeout), "(s)",
                           command_call_timeout_ms (self, timeout), cancellable, error);
  if (reply == NULL)
    return NULL;
  gchar *response = NULL;
  // g_variant_get with "s" returns a newly allocated copy, so the string outlives the reply that
  // g_autoptr frees.
  g_variant_get (reply, "(s)", &response);
  return response;
}

/* ---- Bearers and SIMs -------------------------------------------------- */

static const kx::ChildKind sim_kind = { kx_sim_get_type, "org.freedesktop.Kolvex1.Sim" };

void
kx_modem_list_bearers (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                       gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The duplicated path list is not freed here, unlike in the sync form; it is handed to
  // kx::children_new together with the callback.
  kx::children_new (self, kx::bearer_child, kx_gdbus_modem_dup_bearers (KX_GDBUS_MODEM (self)),
                    cancellable, callback, user_data);
}

GList *
kx_modem_list_bearers_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // res must be the task completed by kx::children_new.
  return static_cast<GList *> (g_task_propagate_pointer (G_TASK (res), error));
}

GList *
kx_modem_list_bearers_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  g_auto (GStrv) paths = kx_gdbus_modem_dup_bearers (KX_GDBUS_MODEM (self));
  return kx::children_new_sync (self, kx::bearer_child, paths, cancellable, error);
}

// Adapter that lets the shared reply-child task finish the generated CreateBearer call through a
// gpointer proxy and extract the new bearer's path.
static gboolean
create_bearer_finish (gpointer proxy, gchar **path, GAsyncResult *res, GError **error)
{
  return kx_gdbus_modem_call_create_bearer_finish (KX_GDBUS_MODEM (proxy), path, res, error);
}

void
kx_modem_create_bearer (KXModem *self, KXBearerProperties *properties, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  KX_RETURN_IF_FAIL (KX_IS_BEARER_PROPERTIES (properties));
  // The task is passed as the generated call's user data, with reply_child_ready as its callback.
  // That is how the reply reaches the task built here.
  GTask *task = kx::reply_child_task_new (self, kx::bearer_child, create_bearer_finish, cancellable,
                                          callback, user_data);
  // g_autoptr drops this function's reference after the call has been started.
  g_autoptr (GVariant) dictionary = kx_bearer_properties_get_dictionary (properties);
  kx_gdbus_modem_call_create_bearer (KX_GDBUS_MODEM (self), dictionary, cancellable,
                                     kx::reply_child_ready, task);
}

KXBearer *
kx_modem_create_bearer_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  return static_cast<KXBearer *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXBearer *
kx_modem_create_bearer_sync (KXModem *self, KXBearerProperties *properties,
                             GCancellable *cancellable, GError **error)
{
  // If the call fails, path stays NULL and error is set. Both are then passed on to
  // reply_child_sync.
  gchar *path = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER_PROPERTIES (properties), NULL);
  g_autoptr (GVariant) dictionary = kx_bearer_properties_get_dictionary (properties);
  // The boolean result of the generated call is not checked here.
  kx_gdbus_modem_call_create_bearer_sync (KX_GDBUS_MODEM (self), dictionary, &path, cancellable,
                                          error);
  return static_cast<KXBearer *> (kx::reply_child_sync (self, kx::bearer_child, path, cancellable,
                                                        error));
}

/* The SIM's path, or NULL (with the not-found error) when the service names
 * none: no path, an empty one or "/". */
static const gchar *
sim_path_or_error (KXModem *self, GError **error)
{
  // The path is borrowed from the proxy and is never freed here or by callers of this helper.
  const gchar *path = kx_modem_get_sim_path (self);

  if (path == NULL || strcmp (path, "/") == 0) {
    // Same domain and code as the no-slots error below, so callers can test for either one in the
    // same way.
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

  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // The helper fills the local error, which is then given to g_task_report_error.
  const gchar *path = sim_path_or_error (self, &error);
  if (path == NULL) {
    // Reporting through a task means the callback still runs and the finish function returns the
    // error. g_task_report_error takes ownership of error.
    g_task_report_error (self, callback, user_data, NULL, error);
    return;
  }
  kx::child_new (self, sim_kind, path, cancellable, callback, user_data);
}

KXSim *
kx_modem_get_sim_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // Works both for the task that carries a reported error and for the one created by
  // kx::child_new.
  return static_cast<KXSim *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXSim *
kx_modem_get_sim_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // Here the helper writes straight into the caller's error.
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
  KX_RETURN_IF_FAIL (KX_IS_MODEM (self));
  // Only a NULL list is an error. A non-NULL list with no entries goes on to kx::child_slots_new.
  gchar **paths = kx_gdbus_modem_dup_sim_slots (KX_GDBUS_MODEM (self));
  if (paths == NULL) {
    GError *error = NULL;
    set_no_slots (&error);
    // As in kx_modem_get_sim, the error reaches the caller through the callback and the finish
    // function.
    g_task_report_error (self, callback, user_data, NULL, error);
    return;
  }
  // The vector is not freed here; it goes to kx::child_slots_new, while the sync form frees its
  // own copy.
  kx::child_slots_new (self, sim_kind, paths, cancellable, callback, user_data);
}

GPtrArray *
kx_modem_list_sim_slots_finish (KXModem *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // res must be either the reported error task or the task completed by kx::child_slots_new.
  return static_cast<GPtrArray *> (g_task_propagate_pointer (G_TASK (res), error));
}

GPtrArray *
kx_modem_list_sim_slots_sync (KXModem *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM (self), NULL);
  // g_auto frees this copy when the function returns, after kx::child_slots_new_sync has used it.
  g_auto (GStrv) paths = kx_gdbus_modem_dup_sim_slots (KX_GDBUS_MODEM (self));
  if (paths == NULL) {
    set_no_slots (error);
    return NULL;
  }
  return kx::child_slots_new_sync (self, sim_kind, paths, cancellable, error);
}
