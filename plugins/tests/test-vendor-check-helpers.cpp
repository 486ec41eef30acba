/* The comparisons the vendor self-checks share: a comparison that passes a
 * wrong result would let a check pass with it. */

#include <initializer_list>

#include "kx-test-arrays.h"
#include "kx-test-errors.h"
#include "kx-test-helpers-private.h"

using Bands = std::initializer_list<KXModemBand>;

static void
test_bands_in_any_order (void)
{
  g_autoptr (GArray) bands = kx::test::array_of<KXModemBand> ({ KX_MODEM_BAND_G850, KX_MODEM_BAND_EGSM,
                                                                KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS });
  static const KXModemBand expected[] = { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS,
                                          KX_MODEM_BAND_G850 };
  kx_test_helpers_compare_bands (bands, expected, G_N_ELEMENTS (expected));

  /* No band expected: no list. */
  kx_test_helpers_compare_bands (NULL, NULL, 0);
  kx_test_helpers_compare_bands (NULL, expected, 0);
}

namespace {

/* A comparison that must fail, and how. */
struct Mismatch {
  const char *name;
  gboolean    have_list;
  Bands       bands;
  Bands       expected;
  const char *failure;
};

} // namespace

static const Mismatch mismatches[] = {
  /* The repeats count. */
  { "repeat", TRUE, { KX_MODEM_BAND_EGSM }, { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_EGSM },
    "*assertion failed (bands_str == expected_bands_str)*" },
  { "other-band", TRUE, { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS }, { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_PCS },
    "*assertion failed (bands_str == expected_bands_str)*" },
  /* An empty list is not the absent one. */
  { "empty-list", TRUE, {}, {}, "*assertion failed: (!bands)*" },
  { "no-list", FALSE, {}, { KX_MODEM_BAND_EGSM }, "*assertion failed: (bands)*" },
};

static void
test_bands_mismatch (gconstpointer data)
{
  const auto *m = static_cast<const Mismatch *> (data);
  kx::test::assert_aborts (m->failure, [m] {
      g_autoptr (GArray) bands = m->have_list ? kx::test::array_of (m->bands) : NULL;
      kx_test_helpers_compare_bands (bands, m->expected.begin (), (guint) m->expected.size ());
    });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/vendor-check-helpers/bands/any-order", test_bands_in_any_order);
  for (const Mismatch &m : mismatches) {
    g_autofree char *path = g_strdup_printf ("/vendor-check-helpers/bands/mismatch/%s", m.name);
    g_test_add_data_func (path, &m, test_bands_mismatch);
  }
  return g_test_run ();
}
