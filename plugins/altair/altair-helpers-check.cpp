/* altair-helpers-check: the Altair LTE parsers against responses recorded
 * from Altair modems and the values those responses must give. */

#include <cstring>

#include "kx-altair-recorded-private.h"
#include "kx-altair.h"
#include "kx-test-self-check.h"

using namespace kx::test::altair;

static void
test_parse_bands (void)
{
  // Empty text gives an empty array, not NULL.
  g_autoptr (GArray) empty = kx_altair_parse_bands_response ("");
  g_assert_nonnull (empty);
  g_assert_cmpuint (empty->len, ==, 0);

  g_autoptr (GArray) bands = kx_altair_parse_bands_response (bands_response);
  g_assert_nonnull (bands);
  // From "0, 0, 1, 4,13,44,45", the 0s and 45 fall outside the LTE range and are dropped, leaving
  // four bands.
  g_assert_cmpuint (bands->len, ==, 4);
  g_assert_cmpuint (g_array_index (bands, KXModemBand, 0), ==, KX_MODEM_BAND_EUTRAN_1);
  g_assert_cmpuint (g_array_index (bands, KXModemBand, 1), ==, KX_MODEM_BAND_EUTRAN_4);
  g_assert_cmpuint (g_array_index (bands, KXModemBand, 2), ==, KX_MODEM_BAND_EUTRAN_13);
  g_assert_cmpuint (g_array_index (bands, KXModemBand, 3), ==, KX_MODEM_BAND_EUTRAN_44);
}

static void
test_ceer (void)
{
  // An entry with a result must match it exactly with no error; an entry whose result is NULL must
  // give NULL with an error set.
  for (const CeerTest &test : ceer_tests) {
    g_autoptr (GError) error = NULL;
    g_autofree char *result = kx_altair_parse_ceer_response (test.response, &error);
    if (test.result) {
      g_assert_no_error (error);
      g_assert_cmpstr (result, ==, test.result);
    } else {
      g_assert_null (result);
      g_assert_nonnull (error);
    }
  }
}

static void
test_parse_cid (void)
{
  // The error pointer may be NULL. The bad reply has no digits after the colon and gives (guint)
  // -1.
  g_assert_cmpuint (kx_altair_parse_cid (cginfo_response, NULL), ==, 2);
  g_assert_cmpuint (kx_altair_parse_cid (cginfo_response_bad, NULL), ==, (guint) -1);
}

static void
test_parse_vendor_pco_info (void)
{
  // Every good entry must give a complete PCO with the listed session id and byte-for-byte the
  // listed element.
  for (const TestPco &test : good_pco_infos) {
    g_autoptr (KXPco) pco = kx_altair_parse_vendor_pco_info (test.pco_info, NULL);
    g_assert_nonnull (pco);
    g_assert_cmpuint (kx_pco_get_session_id (pco), ==, test.session_id);
    g_assert_true (kx_pco_is_complete (pco));
    gsize pco_data_size = 0;
    const guint8 *pco_data = kx_pco_get_data (pco, &pco_data_size);
    g_assert_nonnull (pco_data);
    g_assert_cmpuint (pco_data_size, ==, test.pco_data_size);
    g_assert_cmpint (memcmp (pco_data, test.pco_data, pco_data_size), ==, 0);
  }

  // Every bad entry must give no PCO; whether an error is raised is not checked here.
  for (const char *pco_info : bad_pco_infos) {
    g_autoptr (KXPco) pco = kx_altair_parse_vendor_pco_info (pco_info, NULL);
    g_assert_null (pco);
  }
}

/* The cases, in registration order. */
static const kx::test::SelfCheckCase cases[] = {
  { "/KX/altair/parse_bands", test_parse_bands },
  { "/KX/altair/ceer", test_ceer },
  { "/KX/altair/parse_cid", test_parse_cid },
  { "/KX/altair/parse_vendor_pco_info", test_parse_vendor_pco_info },
};

int
main (int argc, char **argv)
{
  // Registers and runs the cases in the order of the table.
  return kx::test::run_self_check (argc, argv, cases);
}
