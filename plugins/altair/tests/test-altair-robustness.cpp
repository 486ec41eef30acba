/* The Altair LTE parsers on truncated, mutated, foreign and oversized
 * copies of the recorded responses: a result or a clear error, never a
 * crash, an over-read or an unbounded loop. */

#include "kx-altair-recorded-private.h"
#include "kx-altair.h"
#include "kx-test-robustness.h"

#include <vector>

using namespace kx::test::altair;

/* Every parser on every text: each must cope with any of them. */
static void
parse_all (const char *text)
{
  g_autoptr (GArray) bands = kx_altair_parse_bands_response (text);
  g_assert_nonnull (bands);
  for (guint i = 0; i < bands->len; i++) {
    const KXModemBand band = g_array_index (bands, KXModemBand, i);
    g_assert_true (band >= KX_MODEM_BAND_EUTRAN_1 && band <= KX_MODEM_BAND_EUTRAN_44);
  }

  g_autoptr (GError) error = NULL;
  g_autofree char *cause = kx_altair_parse_ceer_response (text, &error);
  kx::test::check_outcome (cause != NULL, &error);
  g_clear_error (&error);

  kx_altair_parse_cid (text, &error);
  g_clear_error (&error);

  g_autoptr (KXPco) pco = kx_altair_parse_vendor_pco_info (text, &error);
  if (pco) {
    g_assert_no_error (error);
    gsize size = 0;
    const guint8 *data = kx_pco_get_data (pco, &size);
    g_assert_cmpuint (size, >=, 6);
    g_assert_cmpuint (data[1], ==, size - 2);
    g_assert_cmpuint (data[5], ==, size - 6);
  } else if (error) {
    g_assert_true (g_utf8_validate (error->message, -1, NULL));
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  std::vector<kx::test::RobustnessCase> rows = {
    { "bands", parse_all, { bands_response } },
    { "cginfo", parse_all, { cginfo_response } },
  };
  for (guint i = 0; i < G_N_ELEMENTS (ceer_tests); i++)
    rows.push_back (kx::test::robustness_row ("ceer", i, parse_all, ceer_tests[i].response));
  for (guint i = 0; i < G_N_ELEMENTS (good_pco_infos); i++)
    rows.push_back (kx::test::robustness_row ("pco", i, parse_all, good_pco_infos[i].pco_info));
  for (guint i = 0; i < G_N_ELEMENTS (bad_pco_infos); i++)
    rows.push_back (kx::test::robustness_row ("bad-pco", i, parse_all, bad_pco_infos[i]));
  kx::test::add_robustness_cases ("/altair/robustness", rows);
  return g_test_run ();
}
