/* The Telit parsers on truncated, mutated, foreign and oversized replies. */

#include "kx-telit-commands.h"

#include "kx-test-robustness.h"

using kx::test::check_outcome;

namespace {

/* Whatever the mask, only values of the band type. */
void
assert_known_bands (const GArray *bands)
{
  for (guint i = 0; bands && i < bands->len; i++)
    g_assert_nonnull (kx_modem_band_get_string (g_array_index (bands, KXModemBand, i)));
}

/* Every combination of the four flags. */
void
parse_bnd_all_flags (const char *reply)
{
  for (guint flags = 0; flags < 16; flags++) {
    const gboolean is_2g = flags & 1, is_3g = flags & 2, is_4g = flags & 4, alternate = flags & 8;
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) supported = kx_telit_parse_bnd_test_response (reply, is_2g, is_3g, is_4g, alternate,
                                                                     NULL, &error);
    check_outcome (supported != NULL, &error);
    assert_known_bands (supported);
    g_clear_error (&error);
    g_autoptr (GArray) current = kx_telit_parse_bnd_query_response (reply, is_2g, is_3g, is_4g, alternate,
                                                                    NULL, &error);
    check_outcome (current != NULL, &error);
    assert_known_bands (current);
  }
}

const kx::test::RobustnessCase parsers[] = {
  { "bnd", parse_bnd_all_flags,
    { "#BND: (0-5),(0,2,5,6,12,25),(1-168695967)", "#BND: 5,0,168695967", "#BND: 3,26,18446744073709551615" } },
  { "qss", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      const KXTelitQssStatus status = kx_telit_parse_qss_query (reply, &error);
      check_outcome (status != -1, &error);
      g_assert_cmpint (status, >=, -1);
      g_assert_cmpint (status, <=, 3);
    },
    { "#QSS: 0,3", "#QSS: 0, 1" } },
};

} // namespace

int
main (int argc, char **argv)
{
  /* Not verbose: log lines of thousands of malformed replies are noise. */
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/telit/robustness", parsers);
  return g_test_run ();
}
