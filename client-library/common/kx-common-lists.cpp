/*
 * Converts the modem's list properties between D-Bus variants, GArrays and plain arrays with a
 * count. Every variant_to_garray reader first checks the type through KX_USABLE_VARIANT,
 * variant_to_array steals that GArray's storage, and garray_to_variant passes the GArray's data
 * and length to array_to_variant, so each property has one reading path and one writing path. The
 * WhenEmpty choice decides whether an empty or absent list reads as NULL, as an empty array or as
 * a one-element default, and whether writing one produces an empty array or that default.
 */
#include "kx-common-lists.h"

#include <cstring>
#include <type_traits>

/* The list-shaped properties come in three shapes of element: a plain 32-bit
 * value ("au"), a pair of them ("a(uu)") and a port entry ("a(su)"). Each
 * shape has one reader and one writer here; the public functions only name
 * the shape and what an empty list stands for. */

/* A payload of another type is a caller's mistake: say so and read it as no
 * payload, never feed it to the accessors of the right type. */
static GVariant *
usable_variant (GVariant *variant, const char *type, const char *func, const char *condition)
{
  // A NULL variant passes through unchecked and is read as an empty list further on.
  if (variant && !g_variant_is_of_type (variant, G_VARIANT_TYPE (type))) {
    // Emits the same critical warning a failed g_return_val_if_fail would, naming the caller
    // through func and the check through condition.
    g_return_if_fail_warning (G_LOG_DOMAIN, func, condition);
    return NULL;
  }
  return variant;
}

// The type must be a string literal, because it is pasted into the condition text; for "au" the
// warning reads g_variant_is_of_type (variant, G_VARIANT_TYPE ("au")).
#define KX_USABLE_VARIANT(variant, type) \
  usable_variant ((variant), type, __func__, "g_variant_is_of_type (variant, G_VARIANT_TYPE (\"" type "\"))")

namespace {

/* What an empty or absent list reads as. */
enum class WhenEmpty { NOTHING, EMPTY_ARRAY, DEFAULT_ELEMENT };

} // namespace

/* Values of an "au" list; for an empty or absent one, NULL or [fallback]. */
static GArray *
u32_list_to_garray (GVariant *variant, WhenEmpty when_empty, guint32 fallback)
{
  // n stays 0 for a NULL variant, so absent and empty lists take the same branch.
  gsize n = 0;
  const guint32 *values = NULL;
  // The pointer refers to the variant's own data; g_array_append_vals copies it below, so the
  // result outlives the variant.
  if (variant)
    values = (const guint32 *) g_variant_get_fixed_array (variant, &n, sizeof (guint32));
  if (n == 0) {
    if (when_empty == WhenEmpty::NOTHING)
      return NULL;
    // Any choice other than NOTHING yields a one-element array; for example bands read from "[]"
    // as [KX_MODEM_BAND_UNKNOWN].
    GArray *array = g_array_sized_new (FALSE, FALSE, sizeof (guint32), 1);
    g_array_append_val (array, fallback);
    return array;
  }
  GArray *array = g_array_sized_new (FALSE, FALSE, sizeof (guint32), (guint) n);
  g_array_append_vals (array, values, (guint) n);
  return array;
}

static GVariant *
u32_list_to_variant (const guint32 *values, guint n, WhenEmpty when_empty, guint32 fallback)
{
  // A NULL pointer with a nonzero count counts as empty too, so values is never read when it is
  // NULL.
  if (!values || n == 0) {
    if (when_empty == WhenEmpty::DEFAULT_ELEMENT)
      return g_variant_new_fixed_array (G_VARIANT_TYPE_UINT32, &fallback, 1, sizeof (guint32));
    // Resetting n makes the call below build a typed empty "au" even when values is NULL.
    n = 0;
  }
  return g_variant_new_fixed_array (G_VARIANT_TYPE_UINT32, values, n, sizeof (guint32));
}

namespace {

/* The pair records are two 32-bit members in D-Bus order. */
template <typename T>
concept U32Pair = std::is_standard_layout_v<T> && sizeof (T) == 2 * sizeof (guint32);

} // namespace

template <U32Pair T>
static void
pair_get (const T &item, guint32 *first, guint32 *second)
{
  // Copying through a guint32 pair instead of casting the record reads the members in declaration
  // order without breaking aliasing rules; for KXModeCombination first is allowed and second is
  // preferred.
  guint32 raw[2];
  memcpy (raw, &item, sizeof raw);
  *first = raw[0];
  *second = raw[1];
}

template <U32Pair T>
static T
pair_make (guint32 first, guint32 second)
{
  const guint32 raw[2] = { first, second };
  T item;
  memcpy (&item, raw, sizeof item);
  return item;
}

template <U32Pair T>
static GArray *
pair_list_to_garray (GVariant *variant, WhenEmpty when_empty, const T &fallback)
{
  gsize n = variant ? g_variant_n_children (variant) : 0;
  // Room for one element is reserved because the fallback may be appended; this reader never
  // returns NULL, only an empty or filled array.
  GArray *array = g_array_sized_new (FALSE, FALSE, sizeof (T), (guint) MAX (n, 1));
  for (gsize i = 0; i < n; i++) {
    guint32 first, second;
    g_variant_get_child (variant, i, "(uu)", &first, &second);
    T item = pair_make<T> (first, second);
    g_array_append_val (array, item);
  }
  // With EMPTY_ARRAY the empty array is returned as it is.
  if (n == 0 && when_empty == WhenEmpty::DEFAULT_ELEMENT)
    g_array_append_val (array, fallback);
  return array;
}

template <U32Pair T>
static GVariant *
pair_list_to_variant (const T *items, guint n, WhenEmpty when_empty, const T &fallback)
{
  if (!items || n == 0) {
    // Pointing items at the fallback lets one loop serve both cases: n becomes 1 to write it, 0 to
    // write nothing.
    items = &fallback;
    n = when_empty == WhenEmpty::DEFAULT_ELEMENT ? 1 : 0;
  }
  GVariantBuilder builder;
  // Giving the builder the full array type lets it end with no children as a typed empty "a(uu)".
  g_variant_builder_init (&builder, G_VARIANT_TYPE ("a(uu)"));
  for (guint i = 0; i < n; i++) {
    guint32 first, second;
    pair_get (items[i], &first, &second);
    g_variant_builder_add (&builder, "(uu)", first, second);
  }
  return g_variant_builder_end (&builder);
}

/* The element storage leaves with the caller; a GArray's clear function does
 * not run when only the wrapper is freed. */
template <typename T>
static T *
steal_elements (GArray *array, guint *n)
{
  guint len = array ? array->len : 0;
  if (n)
    *n = len;
  // FALSE keeps the element storage and frees only the wrapper, so the caller frees the returned
  // pointer; a NULL array reports length 0 and returns NULL.
  return array ? (T *) g_array_free (array, FALSE) : NULL;
}

/* Elements and length of a growable array that may be absent. */
template <typename T>
static const T *
garray_data (GArray *array)
{
  return array ? (const T *) array->data : NULL;
}

static guint
garray_len (GArray *array)
{
  return array ? array->len : 0;
}

// Read and written in place of an empty mode list: any mode allowed, none preferred.
static const KXModeCombination default_mode_combination = { KX_MODEM_MODE_ANY, KX_MODEM_MODE_NONE };
// Never appended or written, since both OMA paths pass EMPTY_ARRAY; only the fallback parameter
// needs it.
static const KXOmaPendingSession no_session = { 0, 0 };

static void
port_entry_clear (gpointer data)
{
  // Runs per element when a GArray of entries is freed with its elements, leaving each name NULL
  // afterwards.
  KXPortEntry *entry = (KXPortEntry *) data;
  g_clear_pointer (&entry->name, g_free);
}

/* SMS storages "au": an empty list is no list. */

GArray *
kx_common_sms_storages_variant_to_garray (GVariant *variant)
{
  return u32_list_to_garray (KX_USABLE_VARIANT (variant, "au"), WhenEmpty::NOTHING, 0);
}

KXSmsStorage *
kx_common_sms_storages_variant_to_array (GVariant *variant, guint *n_storages)
{
  return steal_elements<KXSmsStorage> (kx_common_sms_storages_variant_to_garray (variant), n_storages);
}

GVariant *
kx_common_sms_storages_array_to_variant (const KXSmsStorage *storages, guint n_storages)
{
  // Storages are written as 32-bit values; an empty or NULL list writes "[]", not a default.
  return u32_list_to_variant ((const guint32 *) storages, n_storages, WhenEmpty::EMPTY_ARRAY, 0);
}

GVariant *
kx_common_sms_storages_garray_to_variant (GArray *array)
{
  return kx_common_sms_storages_array_to_variant (garray_data<KXSmsStorage> (array), garray_len (array));
}

/* Ports "a(su)": an empty list is no list; entries own their names. */

GArray *
kx_common_ports_variant_to_garray (GVariant *variant)
{
  variant = KX_USABLE_VARIANT (variant, "a(su)");
  gsize n = variant ? g_variant_n_children (variant) : 0;
  // Empty and absent both give NULL, as for SMS storages.
  if (n == 0)
    return NULL;

  GArray *array = g_array_sized_new (FALSE, FALSE, sizeof (KXPortEntry), (guint) n);
  // Set before any append, so freeing the array with its elements also frees every name.
  g_array_set_clear_func (array, port_entry_clear);
  for (gsize i = 0; i < n; i++) {
    const char *name;
    guint32 type;
    // "&s" borrows the string from the variant, so it is duplicated to give each entry a name of
    // its own.
    g_variant_get_child (variant, i, "(&su)", &name, &type);
    KXPortEntry entry = { g_strdup (name), (KXModemPortType) type };
    g_array_append_val (array, entry);
  }
  return array;
}

KXPortEntry *
kx_common_ports_variant_to_array (GVariant *variant, guint *n_ports)
{
  // The clear function is skipped when only the wrapper is freed, so the caller must g_free each
  // name before freeing the array.
  return steal_elements<KXPortEntry> (kx_common_ports_variant_to_garray (variant), n_ports);
}

GVariant *
kx_common_ports_array_to_variant (const KXPortEntry *ports, guint n_ports)
{
  GVariantBuilder builder;
  g_variant_builder_init (&builder, G_VARIANT_TYPE ("a(su)"));
  // A NULL ports pointer yields an empty "a(su)" whatever n_ports says, and a NULL name is sent as
  // "".
  for (guint i = 0; ports && i < n_ports; i++)
    g_variant_builder_add (&builder, "(su)", ports[i].name ? ports[i].name : "", (guint32) ports[i].type);
  return g_variant_builder_end (&builder);
}

GVariant *
kx_common_ports_garray_to_variant (GArray *array)
{
  return kx_common_ports_array_to_variant (garray_data<KXPortEntry> (array), garray_len (array));
}

/* Capability combinations "au": an empty list reads as [none]. */

GArray *
kx_common_capability_combinations_variant_to_garray (GVariant *variant)
{
  // Empty or absent reads as [KX_MODEM_CAPABILITY_NONE], so this never returns NULL.
  return u32_list_to_garray (KX_USABLE_VARIANT (variant, "au"), WhenEmpty::DEFAULT_ELEMENT,
                             KX_MODEM_CAPABILITY_NONE);
}

KXModemCapability *
kx_common_capability_combinations_variant_to_array (GVariant *variant, guint *n_capabilities)
{
  return steal_elements<KXModemCapability> (kx_common_capability_combinations_variant_to_garray (variant),
                                            n_capabilities);
}

GVariant *
kx_common_capability_combinations_array_to_variant (const KXModemCapability *capabilities, guint n_capabilities)
{
  // An empty list is written as [KX_MODEM_CAPABILITY_NONE], so reading it back gives that same one
  // element.
  return u32_list_to_variant ((const guint32 *) capabilities, n_capabilities, WhenEmpty::DEFAULT_ELEMENT,
                              KX_MODEM_CAPABILITY_NONE);
}

GVariant *
kx_common_capability_combinations_garray_to_variant (GArray *array)
{
  return kx_common_capability_combinations_array_to_variant (garray_data<KXModemCapability> (array),
                                                              garray_len (array));
}

GVariant *
kx_common_build_capability_combinations_none (void)
{
  return kx_common_capability_combinations_array_to_variant (NULL, 0);
}

/* Bands "au": an empty list reads as [unknown]. */

GArray *
kx_common_bands_variant_to_garray (GVariant *variant)
{
  return u32_list_to_garray (KX_USABLE_VARIANT (variant, "au"), WhenEmpty::DEFAULT_ELEMENT,
                             KX_MODEM_BAND_UNKNOWN);
}

KXModemBand *
kx_common_bands_variant_to_array (GVariant *variant, guint *n_bands)
{
  return steal_elements<KXModemBand> (kx_common_bands_variant_to_garray (variant), n_bands);
}

GVariant *
kx_common_bands_array_to_variant (const KXModemBand *bands, guint n_bands)
{
  // Round trip: "[]" reads as [UNKNOWN] and an empty array writes as [UNKNOWN], so an empty band
  // list is never written.
  return u32_list_to_variant ((const guint32 *) bands, n_bands, WhenEmpty::DEFAULT_ELEMENT,
                              KX_MODEM_BAND_UNKNOWN);
}

GVariant *
kx_common_bands_garray_to_variant (GArray *array)
{
  return kx_common_bands_array_to_variant (garray_data<KXModemBand> (array), garray_len (array));
}

GVariant *
kx_common_build_bands_unknown (void)
{
  return kx_common_bands_array_to_variant (NULL, 0);
}

GVariant *
kx_common_build_bands_any (void)
{
  const KXModemBand any = KX_MODEM_BAND_ANY;
  return kx_common_bands_array_to_variant (&any, 1);
}

/* Mode combinations "a(uu)": an empty list reads as [(any, none)]. */

GArray *
kx_common_mode_combinations_variant_to_garray (GVariant *variant)
{
  return pair_list_to_garray (KX_USABLE_VARIANT (variant, "a(uu)"), WhenEmpty::DEFAULT_ELEMENT,
                              default_mode_combination);
}

KXModeCombination *
kx_common_mode_combinations_variant_to_array (GVariant *variant, guint *n_modes)
{
  return steal_elements<KXModeCombination> (kx_common_mode_combinations_variant_to_garray (variant), n_modes);
}

GVariant *
kx_common_mode_combinations_array_to_variant (const KXModeCombination *modes, guint n_modes)
{
  // An empty or NULL list is written as [(KX_MODEM_MODE_ANY, KX_MODEM_MODE_NONE)].
  return pair_list_to_variant (modes, n_modes, WhenEmpty::DEFAULT_ELEMENT, default_mode_combination);
}

GVariant *
kx_common_mode_combinations_garray_to_variant (GArray *array)
{
  return kx_common_mode_combinations_array_to_variant (garray_data<KXModeCombination> (array), garray_len (array));
}

GVariant *
kx_common_build_mode_combinations_default (void)
{
  return kx_common_mode_combinations_array_to_variant (NULL, 0);
}

/* Pending network-initiated OMA sessions "a(uu)": an empty list stays empty. */

GArray *
kx_common_oma_pending_network_initiated_sessions_variant_to_garray (GVariant *variant)
{
  // Unlike the mode list, empty reads as a non-NULL empty array, neither NULL nor a default.
  return pair_list_to_garray (KX_USABLE_VARIANT (variant, "a(uu)"), WhenEmpty::EMPTY_ARRAY, no_session);
}

KXOmaPendingSession *
kx_common_oma_pending_network_initiated_sessions_variant_to_array (GVariant *variant, guint *n_sessions)
{
  return steal_elements<KXOmaPendingSession> (
    kx_common_oma_pending_network_initiated_sessions_variant_to_garray (variant), n_sessions);
}

GVariant *
kx_common_oma_pending_network_initiated_sessions_array_to_variant (const KXOmaPendingSession *sessions,
                                                                   guint                      n_sessions)
{
  return pair_list_to_variant (sessions, n_sessions, WhenEmpty::EMPTY_ARRAY, no_session);
}

GVariant *
kx_common_oma_pending_network_initiated_sessions_garray_to_variant (GArray *array)
{
  return kx_common_oma_pending_network_initiated_sessions_array_to_variant (
    garray_data<KXOmaPendingSession> (array), garray_len (array));
}

GVariant *
kx_common_build_oma_pending_network_initiated_sessions_default (void)
{
  // Gives a typed empty "a(uu)".
  return kx_common_oma_pending_network_initiated_sessions_array_to_variant (NULL, 0);
}
