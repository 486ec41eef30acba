/* Filtering current bands and supported mode combinations. */

#include "kx-band-mode-filter.h"

#include "kx-test-errors.h"

// Copies n bands into a new GArray owned by the caller; n of 0 gives an empty array, not NULL, so
// the empty-list rows still pass real arrays.
static GArray *
band_array (const KXModemBand *bands, guint n)
{
  GArray *array = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  g_array_append_vals (array, bands, n);
  return array;
}

static void
test_filter_current_bands (void)
{
  // Only the first n_* slots count. In the first row G850 is not supported and drops out, and the
  // survivors keep the current list's order, UTRAN_1 before EGSM. The NULL rows cover no overlap,
  // an empty list on either side, a lone supported ANY, and a lone current UNKNOWN or ANY.
  static const struct {
    KXModemBand supported[4];
    guint       n_supported;
    KXModemBand current[4];
    guint       n_current;
    KXModemBand expected[4];
    guint       n_expected;  /* 0: NULL */
  } cases[] = {
    /* The order of the current bands is kept. */
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_UTRAN_1 }, 3,
      { KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_G850, KX_MODEM_BAND_EGSM }, 3,
      { KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_EGSM }, 2 },
    { { KX_MODEM_BAND_EGSM }, 1, { KX_MODEM_BAND_DCS }, 1, {}, 0 },
    { { KX_MODEM_BAND_EGSM }, 1, {}, 0, {}, 0 },
    { {}, 0, { KX_MODEM_BAND_EGSM }, 1, {}, 0 },
    { { KX_MODEM_BAND_ANY }, 1, { KX_MODEM_BAND_EGSM }, 1, {}, 0 },
    { { KX_MODEM_BAND_EGSM }, 1, { KX_MODEM_BAND_UNKNOWN }, 1, {}, 0 },
    { { KX_MODEM_BAND_EGSM }, 1, { KX_MODEM_BAND_ANY }, 1, {}, 0 },
    /* "any" beside other bands is an ordinary value. */
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_ANY }, 2, { KX_MODEM_BAND_ANY, KX_MODEM_BAND_EGSM }, 2,
      { KX_MODEM_BAND_ANY, KX_MODEM_BAND_EGSM }, 2 },
  };

  // g_autoptr frees all three arrays at the end of each pass, the continue included.
  for (const auto &c : cases) {
    g_autoptr (GArray) supported = band_array (c.supported, c.n_supported);
    g_autoptr (GArray) current = band_array (c.current, c.n_current);
    g_autoptr (GArray) filtered = kx_filter_current_bands (supported, current);
    // In every such row an empty outcome comes back as NULL, never as an empty array.
    if (c.n_expected == 0) {
      g_assert_null (filtered);
      continue;
    }
    g_assert_nonnull (filtered);
    g_assert_cmpmem (filtered->data, filtered->len * sizeof (KXModemBand),
                     c.expected, c.n_expected * sizeof (KXModemBand));
  }
  // Both inputs NULL must give NULL without a critical, since g_test_init makes criticals abort
  // the test.
  g_assert_null (kx_filter_current_bands (NULL, NULL));
}

static void
test_filter_supported_modes (void)
{
  constexpr KXModemMode M2G = KX_MODEM_MODE_2G;
  constexpr KXModemMode M3G = KX_MODEM_MODE_3G;
  constexpr KXModemMode M4G = KX_MODEM_MODE_4G;
  constexpr KXModemMode NONE = KX_MODEM_MODE_NONE;

  // In the first row 2G|3G|4G reaches beyond the all-item's 2G|3G and drops, and as no item allows
  // exactly 2G|3G the all-item is appended last. In the second row the kept item differs from the
  // all-item in its second member, yet nothing is appended, so the match goes by the allowed
  // modes.
  static const struct {
    KXModeCombination all;
    KXModeCombination supported[4];
    guint             n_supported;
    KXModeCombination expected[5];
    guint             n_expected;
  } cases[] = {
    /* Combinations beyond the modem's modes go; the all-item is appended. */
    { { M2G | M3G, NONE }, { { M2G, NONE }, { M3G, NONE }, { M2G | M3G | M4G, NONE } }, 3,
      { { M2G, NONE }, { M3G, NONE }, { M2G | M3G, NONE } }, 3 },
    /* One equal to the all-item is kept where it stands, nothing added. */
    { { M2G | M3G, M3G }, { { M2G | M3G, M2G }, { M2G, NONE } }, 2,
      { { M2G | M3G, M2G }, { M2G, NONE } }, 2 },
    /* Everything filtered out: the all-item alone. */
    { { M2G, NONE }, { { M4G, NONE } }, 1, { { M2G, NONE } }, 1 },
    { { M4G, M4G }, {}, 0, { { M4G, M4G } }, 1 },
  };

  // A one-element array, since the filter requires all->len to be 1.
  for (const auto &c : cases) {
    g_autoptr (GArray) all = g_array_new (FALSE, FALSE, sizeof (KXModeCombination));
    g_array_append_val (all, c.all);
    g_autoptr (GArray) supported = g_array_new (FALSE, FALSE, sizeof (KXModeCombination));
    g_array_append_vals (supported, c.supported, c.n_supported);

    g_autoptr (GArray) filtered = kx_filter_supported_modes (all, supported, NULL);
    // Never NULL here: when every supported combination is filtered out, as in the last two rows,
    // the all-item alone remains.
    g_assert_nonnull (filtered);
    g_assert_cmpmem (filtered->data, filtered->len * sizeof (KXModeCombination),
                     c.expected, c.n_expected * sizeof (KXModeCombination));
  }
}

static void
test_filter_supported_modes_preconditions (void)
{
  g_autoptr (GArray) none = g_array_new (FALSE, FALSE, sizeof (KXModeCombination));
  g_autoptr (GArray) one = g_array_new (FALSE, FALSE, sizeof (KXModeCombination));
  KXModeCombination item = { KX_MODEM_MODE_2G, KX_MODEM_MODE_NONE };
  g_array_append_val (one, item);
  g_autoptr (GArray) two = g_array_copy (one);
  g_array_append_val (two, item);
  g_autoptr (GArray) empty_all = g_array_new (FALSE, FALSE, sizeof (KXModeCombination));
  KXModeCombination empty_item = { KX_MODEM_MODE_NONE, KX_MODEM_MODE_NONE };
  g_array_append_val (empty_all, empty_item);

  static const char *texts[] = {
    "kx_filter_supported_modes: assertion 'all != NULL' failed",
    "kx_filter_supported_modes: assertion 'all->len == 1' failed",
    "kx_filter_supported_modes: assertion 'supported_combinations != NULL' failed",
    "kx_filter_supported_modes: assertion 'all_item.allowed != KX_MODEM_MODE_NONE' failed",
  };
  // Index i of alls and supported pairs with texts[i]: a NULL all, an all of two items (one copied
  // plus the same item again), a NULL supported list, and a single all-item allowing no mode.
  const GArray *alls[] = { NULL, two, one, empty_all };
  const GArray *supported[] = { none, none, NULL, none };

  for (guint i = 0; i < G_N_ELEMENTS (texts); i++) {
    // Each call must log the critical at the same index and return NULL.
    kx::test::assert_critical (texts[i],
                               [&] { g_assert_null (kx_filter_supported_modes (alls[i], supported[i], NULL)); });
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/band-mode-filter/current-bands", test_filter_current_bands);
  g_test_add_func ("/band-mode-filter/supported-modes", test_filter_supported_modes);
  g_test_add_func ("/band-mode-filter/supported-modes-preconditions", test_filter_supported_modes_preconditions);

  return g_test_run ();
}
