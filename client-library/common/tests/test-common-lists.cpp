/* List-shaped properties: variant, growable array and plain array forms,
 * their texts, and the band helpers. */

#include "kx-common.h"

#include "kx-test-errors.h"

namespace {

/* Variant text ("@au []" or NULL for none) -> growable array, compared by its
 * printed variant so that every list kind shares one table. */
struct ConversionCase {
  // Conversion under test, from a variant (possibly NULL) to a growable array.
  GArray   *(*to_garray) (GVariant *);
  // Reverse conversion, used only to print the array for comparison.
  GVariant *(*to_variant) (GArray *);
  const char *input;     /* GVariant text, or NULL for no variant */
  const char *expected;  /* printed round trip, or NULL when no array comes back */
  // Expected array length, checked before the round trip.
  guint       len;
};

} // namespace

// Empty or absent input differs by list kind: bands and capability combinations give one element
// 0; mode combinations give one pair whose all-ones allowed mask prints as 4294967295; SMS
// storages and ports give no array; OMA sessions give an empty array.
static const ConversionCase conversion_cases[] = {
  { kx_common_bands_variant_to_garray, kx_common_bands_garray_to_variant, "@au []", "[uint32 0]", 1 },
  { kx_common_bands_variant_to_garray, kx_common_bands_garray_to_variant, NULL, "[uint32 0]", 1 },
  { kx_common_bands_variant_to_garray, kx_common_bands_garray_to_variant, "[uint32 1, 2]", "[uint32 1, 2]", 2 },
  { kx_common_capability_combinations_variant_to_garray, kx_common_capability_combinations_garray_to_variant,
    "@au []", "[uint32 0]", 1 },
  { kx_common_capability_combinations_variant_to_garray, kx_common_capability_combinations_garray_to_variant,
    "[uint32 12, 2]", "[uint32 12, 2]", 2 },
  { kx_common_sms_storages_variant_to_garray, kx_common_sms_storages_garray_to_variant, "@au []", NULL, 0 },
  { kx_common_sms_storages_variant_to_garray, kx_common_sms_storages_garray_to_variant, NULL, NULL, 0 },
  { kx_common_sms_storages_variant_to_garray, kx_common_sms_storages_garray_to_variant,
    "[uint32 2, 1]", "[uint32 2, 1]", 2 },
  { kx_common_mode_combinations_variant_to_garray, kx_common_mode_combinations_garray_to_variant,
    "@a(uu) []", "[(uint32 4294967295, uint32 0)]", 1 },
  { kx_common_mode_combinations_variant_to_garray, kx_common_mode_combinations_garray_to_variant,
    NULL, "[(uint32 4294967295, uint32 0)]", 1 },
  { kx_common_mode_combinations_variant_to_garray, kx_common_mode_combinations_garray_to_variant,
    "[(uint32 6, uint32 4), (14, 8)]", "[(uint32 6, uint32 4), (14, 8)]", 2 },
  { kx_common_oma_pending_network_initiated_sessions_variant_to_garray,
    kx_common_oma_pending_network_initiated_sessions_garray_to_variant, NULL, "@a(uu) []", 0 },
  { kx_common_oma_pending_network_initiated_sessions_variant_to_garray,
    kx_common_oma_pending_network_initiated_sessions_garray_to_variant, "[(uint32 20, uint32 7)]",
    "[(uint32 20, uint32 7)]", 1 },
  { kx_common_ports_variant_to_garray, kx_common_ports_garray_to_variant, "@a(su) []", NULL, 0 },
  { kx_common_ports_variant_to_garray, kx_common_ports_garray_to_variant,
    "[('ttyUSB0', uint32 3), ('wwan0', 2)]", "[('ttyUSB0', uint32 3), ('wwan0', 2)]", 2 },
};

static void
test_conversions (void)
{
  for (const ConversionCase &c : conversion_cases) {
    g_test_message ("input %s", c.input ? c.input : "(none)");
    // With no type given, the text's own annotations ("@au", "uint32") fix the variant type. A
    // parse error leaves NULL, and the next assertion fails on it.
    g_autoptr (GVariant) input = c.input ? g_variant_parse (NULL, c.input, NULL, NULL, NULL) : NULL;
    g_assert_true (!c.input || input);
    // A NULL input is passed as it is, so each converter's no-variant path is tested too.
    g_autoptr (GArray) array = c.to_garray (input);
    // A NULL expectation means the converter must return no array at all, not an empty one.
    if (!c.expected) {
      g_assert_null (array);
      continue;
    }
    g_assert_nonnull (array);
    g_assert_cmpuint (array->len, ==, c.len);
    // The builders return a floating reference (checked in test_empty_to_variant), so it is sunk
    // here for g_autoptr's unref to free it.
    g_autoptr (GVariant) back = g_variant_ref_sink (c.to_variant (array));
    // Printing with type annotations is why the expected texts carry "uint32" and "@a(su)".
    g_autofree char *printed = g_variant_print (back, TRUE);
    g_assert_cmpstr (printed, ==, c.expected);
  }
}

/* An absent growable array or a count of 0 writes the list's default. */
static void
test_empty_to_variant (void)
{
  // Each case builds a variant with no arguments; lambdas wrap the conversions that take a pointer
  // and count.
  const struct { GVariant *(*build) (void); const char *expected; } cases[] = {
    { [] { return kx_common_bands_array_to_variant (NULL, 0); }, "[uint32 0]" },
    { [] { return kx_common_bands_garray_to_variant (NULL); }, "[uint32 0]" },
    { kx_common_build_bands_unknown, "[uint32 0]" },
    { kx_common_build_bands_any, "[uint32 256]" },
    { [] { return kx_common_capability_combinations_array_to_variant (NULL, 0); }, "[uint32 0]" },
    { kx_common_build_capability_combinations_none, "[uint32 0]" },
    { [] {
        // A non-NULL pointer with a count of 0 still yields the default pair: the count alone
        // decides.
        const KXModeCombination m = { KX_MODEM_MODE_2G, KX_MODEM_MODE_NONE };
        return kx_common_mode_combinations_array_to_variant (&m, 0);
      }, "[(uint32 4294967295, uint32 0)]" },
    { kx_common_build_mode_combinations_default, "[(uint32 4294967295, uint32 0)]" },
    { [] { return kx_common_sms_storages_array_to_variant (NULL, 0); }, "@au []" },
    { [] { return kx_common_ports_garray_to_variant (NULL); }, "@a(su) []" },
    { kx_common_build_oma_pending_network_initiated_sessions_default, "@a(uu) []" },
    { [] {
        // A non-empty plain array is written as it is, with no default added.
        const KXOmaPendingSession s[] = { { 10, 1 }, { 11, 2 } };
        return kx_common_oma_pending_network_initiated_sessions_array_to_variant (s, 2);
      }, "[(uint32 10, uint32 1), (11, 2)]" },
  };
  for (const auto &c : cases) {
    g_autoptr (GVariant) v = c.build ();
    // Every builder must hand out a floating reference, so its result can go straight into a
    // container constructor that takes ownership.
    g_assert_true (g_variant_is_floating (v));
    // Sinking turns the floating reference into the one g_autoptr unrefs.
    g_variant_ref_sink (v);
    g_autofree char *printed = g_variant_print (v, TRUE);
    g_assert_cmpstr (printed, ==, c.expected);
  }
}

static void
test_plain_arrays (void)
{
  g_autoptr (GVariant) ports = g_variant_ref_sink (g_variant_new_parsed ("[('ttyUSB0', uint32 3), ('wwan0', 2)]"));
  // n starts at 99 so the assertions prove the converter writes the count.
  guint n = 99;
  KXPortEntry *entries = kx_common_ports_variant_to_array (ports, &n);
  g_assert_cmpuint (n, ==, 2);
  g_assert_cmpstr (entries[0].name, ==, "ttyUSB0");
  // The variant's port type 3 must map to KX_MODEM_PORT_TYPE_AT, and 2 prints as "net" in the text
  // below.
  g_assert_cmpint (entries[0].type, ==, KX_MODEM_PORT_TYPE_AT);
  g_assert_cmpstr (entries[1].name, ==, "wwan0");
  g_autofree char *text = kx_common_build_ports_string (entries, n);
  g_assert_cmpstr (text, ==, "ttyUSB0 (at), wwan0 (net)");
  /* The names came with the storage and are the caller's. */
  for (guint i = 0; i < n; i++)
    g_free (entries[i].name);
  g_free (entries);

  g_autoptr (GVariant) empty = g_variant_ref_sink (g_variant_new_parsed ("@au []"));
  n = 99;
  // An empty SMS storage list yields no array and a count of 0, while the bands below yield the
  // one-element default.
  g_assert_null (kx_common_sms_storages_variant_to_array (empty, &n));
  g_assert_cmpuint (n, ==, 0);
  n = 99;
  g_autofree KXModemBand *bands = kx_common_bands_variant_to_array (empty, &n);
  g_assert_cmpuint (n, ==, 1);
  g_assert_cmpint (bands[0], ==, KX_MODEM_BAND_UNKNOWN);
  // A NULL variant and a NULL count pointer are both accepted, and the default combination still
  // comes back.
  g_autofree KXModeCombination *modes = kx_common_mode_combinations_variant_to_array (NULL, NULL);
  g_assert_cmpuint (modes[0].allowed, ==, KX_MODEM_MODE_ANY);
  g_assert_cmpuint (modes[0].preferred, ==, KX_MODEM_MODE_NONE);
  n = 99;
  // Only the count is checked; g_autofree frees whatever was returned, NULL included.
  [[maybe_unused]] g_autofree KXOmaPendingSession *sessions =
    kx_common_oma_pending_network_initiated_sessions_variant_to_array (NULL, &n);
  g_assert_cmpuint (n, ==, 0);

  /* Freeing a growable port array frees the names it holds. */
  g_autoptr (GArray) port_array = kx_common_ports_variant_to_garray (ports);
  // Removing entry 0 must free its name, so the element left at index 0 is "wwan0" and g_autoptr
  // frees the rest.
  g_array_remove_index (port_array, 0);
  g_assert_cmpstr (g_array_index (port_array, KXPortEntry, 0).name, ==, "wwan0");
}

/* A payload of the wrong type is refused with a critical, never read. */
static void
test_wrong_variant_type (void)
{
  // An array of strings, the wrong type for every converter tried below.
  g_autoptr (GVariant) strings = g_variant_ref_sink (g_variant_new_parsed ("['a', 'b']"));
  // assert_critical runs the lambda, expects that exact critical message and returns the lambda's
  // result. Bands still come back as the one-element default.
  g_autoptr (GArray) bands = kx::test::assert_critical (
    "kx_common_bands_variant_to_garray: assertion "
    "'g_variant_is_of_type (variant, G_VARIANT_TYPE (\"au\"))' failed",
    [&] { return kx_common_bands_variant_to_garray (strings); });
  g_assert_cmpuint (bands->len, ==, 1);
  g_assert_cmpuint (g_array_index (bands, guint32, 0), ==, 0);

  // Ports give NULL on the wrong type, while OMA sessions give an empty array.
  kx::test::assert_critical ("kx_common_ports_variant_to_garray: assertion*",
                             [&] { g_assert_null (kx_common_ports_variant_to_garray (strings)); });
  g_autoptr (GArray) sessions = kx::test::assert_critical (
    "kx_common_oma_pending_network_initiated_sessions_variant_to_garray: assertion*",
    [&] { return kx_common_oma_pending_network_initiated_sessions_variant_to_garray (strings); });
  g_assert_cmpuint (sessions->len, ==, 0);
}

static void
test_texts (void)
{
  // 45 is printed in decimal in the expected text, as a value with no nick is.
  const KXModemBand bands[] = { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, (KXModemBand) 45 };
  // Storage 9 likewise prints as a plain number between the two nicks.
  const KXSmsStorage storages[] = { KX_SMS_STORAGE_SM, (KXSmsStorage) 9, KX_SMS_STORAGE_ME };
  const KXModemCapability caps[] = { KX_MODEM_CAPABILITY_GSM_UMTS | KX_MODEM_CAPABILITY_LTE,
                                     KX_MODEM_CAPABILITY_NONE, (KXModemCapability) 16 };
  const KXModeCombination modes[] = {
    { KX_MODEM_MODE_2G | KX_MODEM_MODE_3G, KX_MODEM_MODE_3G },
    { KX_MODEM_MODE_4G, KX_MODEM_MODE_NONE },
    { (KXModemMode) 32, (KXModemMode) 64 },
  };
  // A NULL port name prints as nothing, which is why the expected text has two blanks before
  // "(10)".
  const KXPortEntry ports[] = { { (char *) "ttyUSB0", KX_MODEM_PORT_TYPE_AT },
                                { (char *) "x", (KXModemPortType) 0 },
                                { NULL, (KXModemPortType) 10 } };

  // Texts are built while the table is initialised, then compared and freed in the loop.
  const struct { char *text; const char *expected; } cases[] = {
    { kx_common_build_bands_string (bands, 2), "egsm, dcs" },
    { kx_common_build_bands_string (bands, 3), "egsm, dcs, 45" },
    { kx_common_build_bands_string (bands, 0), "none" },
    { kx_common_build_bands_string (NULL, 3), "none" },
    { kx_common_build_sms_storages_string (storages, 3), "sm, 9, me" },
    { kx_common_build_sms_storages_string (storages, 0), "none" },
    { kx_common_build_capabilities_string (caps, 3), "gsm-umts, lte\nnone\n16" },
    { kx_common_build_capabilities_string (NULL, 0), "none" },
    { kx_common_build_mode_combinations_string (modes, 1), "allowed: 2g, 3g; preferred: 3g" },
    { kx_common_build_mode_combinations_string (modes, 3),
      "allowed: 2g, 3g; preferred: 3g\nallowed: 4g; preferred: none\nallowed: 32; preferred: 64" },
    { kx_common_build_mode_combinations_string (modes, 0), "none" },
    { kx_common_build_ports_string (ports, 3), "ttyUSB0 (at), x (0),  (10)" },
    { kx_common_build_ports_string (ports, 0), "none" },
  };
  for (const auto &c : cases) {
    g_assert_cmpstr (c.text, ==, c.expected);
    g_free (c.text);
  }
}

static void
test_band_classes (void)
{
  // Each value sits at the end of a range the test expects, or just outside one: GSM 1-4 and
  // 14-20, UTRAN 5-13 and 210-232, E-UTRAN 31-101, CDMA 128-148. 0, 21-30, 102-127, 149-209, 233
  // and 256 are in no class.
  const struct { gint band; gboolean gsm, utran, eutran, cdma; } cases[] = {
    { 0, FALSE, FALSE, FALSE, FALSE },
    { 1, TRUE, FALSE, FALSE, FALSE },
    { 4, TRUE, FALSE, FALSE, FALSE },
    { 5, FALSE, TRUE, FALSE, FALSE },
    { 13, FALSE, TRUE, FALSE, FALSE },
    { 14, TRUE, FALSE, FALSE, FALSE },
    { 20, TRUE, FALSE, FALSE, FALSE },
    { 21, FALSE, FALSE, FALSE, FALSE },
    { 30, FALSE, FALSE, FALSE, FALSE },
    { 31, FALSE, FALSE, TRUE, FALSE },
    { 45, FALSE, FALSE, TRUE, FALSE },
    { 101, FALSE, FALSE, TRUE, FALSE },
    { 102, FALSE, FALSE, FALSE, FALSE },
    { 127, FALSE, FALSE, FALSE, FALSE },
    { 128, FALSE, FALSE, FALSE, TRUE },
    { 148, FALSE, FALSE, FALSE, TRUE },
    { 149, FALSE, FALSE, FALSE, FALSE },
    { 209, FALSE, FALSE, FALSE, FALSE },
    { 210, FALSE, TRUE, FALSE, FALSE },
    { 232, FALSE, TRUE, FALSE, FALSE },
    { 233, FALSE, FALSE, FALSE, FALSE },
    { 256, FALSE, FALSE, FALSE, FALSE },
  };
  for (const auto &c : cases) {
    KXModemBand band = (KXModemBand) c.band;
    g_test_message ("band %d", c.band);
    g_assert_cmpint (kx_common_band_is_gsm (band), ==, c.gsm);
    g_assert_cmpint (kx_common_band_is_utran (band), ==, c.utran);
    g_assert_cmpint (kx_common_band_is_eutran (band), ==, c.eutran);
    g_assert_cmpint (kx_common_band_is_cdma (band), ==, c.cdma);
  }
}

static GArray *
band_array (const guint32 *values, guint n)
{
  // Growable guint32 array holding a copy of the values; the caller owns it.
  GArray *array = g_array_new (FALSE, FALSE, sizeof (guint32));
  g_array_append_vals (array, values, n);
  return array;
}

namespace {

// Fixed room for four bands, of which the first n are used.
struct BandList {
  guint   n;
  guint32 values[4];
};

} // namespace

static void
test_band_arrays (void)
{
  // The comparison treats the arrays as multisets: order is ignored, but lengths and duplicate
  // counts matter, so {1,1,2} and {1,2,2} differ. Each case is run in both directions to show it
  // is symmetric.
  const struct { BandList a, b; gboolean equal; } cases[] = {
    { { 3, { 1, 2, 2 } }, { 3, { 2, 1, 2 } }, TRUE },
    { { 2, { 1, 2 } }, { 3, { 1, 2, 2 } }, FALSE },
    { { 3, { 1, 1, 2 } }, { 3, { 1, 2, 2 } }, FALSE },
    { { 0, {} }, { 0, {} }, TRUE },
    { { 2, { 256, 1 } }, { 2, { 1, 256 } }, TRUE },
  };
  for (const auto &c : cases) {
    g_autoptr (GArray) a = band_array (c.a.values, c.a.n);
    g_autoptr (GArray) b = band_array (c.b.values, c.b.n);
    g_assert_cmpint (kx_common_bands_garray_cmp (a, b), ==, c.equal);
    g_assert_cmpint (kx_common_bands_garray_cmp (b, a), ==, c.equal);
  }

  /* The comparison leaves its inputs unsorted; sort is in place. */
  const guint32 unsorted[] = { 256, 31, 1, 31 };
  const guint32 reordered[] = { 31, 1, 31, 256 };
  g_autoptr (GArray) bands = band_array (unsorted, 4);
  g_autoptr (GArray) same = band_array (reordered, 4);
  g_assert_true (kx_common_bands_garray_cmp (bands, same));
  // Element 0 is still 256, so the comparison did not reorder the caller's array.
  g_assert_cmpuint (g_array_index (bands, guint32, 0), ==, 256);
  // The lookup works on the unsorted array.
  g_assert_true (kx_common_bands_garray_lookup (bands, KX_MODEM_BAND_EUTRAN_1));
  g_assert_false (kx_common_bands_garray_lookup (bands, KX_MODEM_BAND_DCS));
  // Sorts ascending in place and keeps duplicates, as the expected {1, 31, 31, 256} shows.
  kx_common_bands_garray_sort (bands);
  const guint32 sorted[] = { 1, 31, 31, 256 };
  g_assert_cmpmem (bands->data, bands->len * sizeof (guint32), sorted, sizeof sorted);

  // A NULL array raises a critical that names the parameter and returns FALSE.
  kx::test::assert_critical ("kx_common_bands_garray_cmp: assertion 'a != NULL' failed",
                             [&] { g_assert_false (kx_common_bands_garray_cmp (NULL, bands)); });
  kx::test::assert_critical ("kx_common_bands_garray_lookup: assertion 'bands != NULL' failed",
                             [&] { g_assert_false (kx_common_bands_garray_lookup (NULL, KX_MODEM_BAND_DCS)); });
}

int
main (int argc, char **argv)
{
  // g_test_init must come before the tests are registered; it parses the test options from argv.
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/common-lists/conversions", test_conversions);
  g_test_add_func ("/common-lists/empty-to-variant", test_empty_to_variant);
  g_test_add_func ("/common-lists/plain-arrays", test_plain_arrays);
  g_test_add_func ("/common-lists/wrong-variant-type", test_wrong_variant_type);
  g_test_add_func ("/common-lists/texts", test_texts);
  g_test_add_func ("/bands/classes", test_band_classes);
  g_test_add_func ("/bands/arrays", test_band_arrays);
  return g_test_run ();
}
