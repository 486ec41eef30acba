/* The Altair LTE parsers on every truncation, single-byte mutations and
 * oversized copies of the recorded responses: a result or a clear error,
 * never a crash, an over-read or an unbounded loop. */

#include "kx-altair-recorded-private.h"
#include "kx-altair.h"
#include "kx-test-robustness.h"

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
  kx::test::assert_outcome (cause != NULL, error);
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

static void
test_all (void)
{
  kx::test::parse_hostile (bands_response, parse_all);
  for (const CeerTest &test : ceer_tests)
    kx::test::parse_hostile (test.response, parse_all);
  kx::test::parse_hostile (cginfo_response, parse_all);
  for (const TestPco &test : good_pco_infos)
    kx::test::parse_hostile (test.pco_info, parse_all);
  for (const char *pco_info : bad_pco_infos)
    kx::test::parse_hostile (pco_info, parse_all);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/altair/robustness/all", test_all);
  return g_test_run ();
}
