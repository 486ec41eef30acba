/* The XMM parsers on truncated, mutated, foreign and oversized replies. */

#include "kx-xmm-commands.h"

#include "kx-test-robustness.h"

using kx::test::check_outcome;

namespace {

// Each entry names a parser, wraps it in a callback that takes one reply, and lists well-formed
// seed replies for the shared harness.
const kx::test::RobustnessCase parsers[] = {
  { "xact-test", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // Plain pointers, unreffed only on success, because a failed parse must leave both NULL.
      GArray *modes = NULL, *bands = NULL;
      const gboolean ok = kx_xmm_parse_xact_test_response (reply, NULL, &modes, &bands, &error);
      check_outcome (ok, &error);
      if (ok) {
        // Any reply that parses must give at least one mode, at least one band and a mode mask
        // other than NONE.
        g_assert_cmpuint (modes->len, >, 0);
        g_assert_cmpuint (bands->len, >, 0);
        g_assert_cmpuint (kx_xmm_get_modem_mode_any (modes), !=, KX_MODEM_MODE_NONE);
        g_array_unref (modes);
        g_array_unref (bands);
      }
    },
    { "+XACT: (0-6),(0-2),0,900,1800,1900,850,1,2,4,5,8,101,102,103,104,105,107,108,111,166" } },
  { "xact-query", [] (const char *reply) {
      KXModeCombination mode;
      // Tries mode and bands together, then each one alone; the combination with neither is
      // skipped, so a call that asks for nothing is not exercised.
      for (gboolean want_mode : { 1, 0 }) {
        for (gboolean want_bands : { 1, 0 }) {
          if (!want_mode && !want_bands)
            continue;
          g_autoptr (GError) error = NULL;
          // A fresh error and bands for each combination, since each call may fill them.
          g_autoptr (GArray) bands = NULL;
          check_outcome (kx_xmm_parse_xact_query_response (reply, want_mode ? &mode : NULL,
                                                           want_bands ? &bands : NULL, &error), &error);
        }
      }
    },
    { "+XACT: 4,1,2,1,2,4,5,8,101,102,103,104,105,107,108,111,112,113,117,166", "+XACT: 1,1,,1,2" } },
  { "xcesq", [] (const char *reply) {
      // The seeds cover an LTE reply with a negative RSSNR and a GSM reply ending in CRLF.
      g_autoptr (GError) error = NULL;
      guint v[6];
      gint rssnr;
      check_outcome (kx_xmm_parse_xcesq_query_response (reply, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &rssnr,
                                                        &error), &error);
      // The same error is passed to the second parser, so it is cleared in between.
      g_clear_error (&error);
      g_autoptr (KXSignal) gsm = NULL;
      g_autoptr (KXSignal) umts = NULL;
      g_autoptr (KXSignal) lte = NULL;
      check_outcome (kx_xmm_xcesq_response_to_signal_info (reply, NULL, &gsm, &umts, &lte, &error), &error);
    },
    { "+XCESQ: 0,99,99,255,255,19,46,-32", "+XCESQ: 0,10,6,41,29,255,255,255\r\n" } },
  { "xlcslsr", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // All six flags are asked for, so no field is skipped for being unwanted.
      gboolean a, b, c, d, e, f;
      check_outcome (kx_xmm_parse_xlcslsr_test_response (reply, &a, &b, &c, &d, &e, &f, &error), &error);
    },
    { "+XLCSLSR:(0-2),(0-3), ,(0-1), ,(0-1),(0-7200),(0-255),(0-1),(0-2),(1-256),(0-1)" } },
  { "xlcsslp", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      g_autofree char *server = NULL;
      check_outcome (kx_xmm_parse_xlcsslp_query_response (reply, &server, &error), &error);
    },
    { "+XLCSSLP:0,\"123.123.123.123\",7275", "+XLCSSLP: 1,\"supl.example.net\",7275\r\n" } },
};

} // namespace

int
main (int argc, char **argv)
{
  /* Not verbose: log lines of thousands of malformed replies are noise. */
  g_test_init (&argc, &argv, NULL);
  // Hands the table to the shared harness under the /xmm/robustness prefix.
  kx::test::add_robustness_cases ("/xmm/robustness", parsers);
  return g_test_run ();
}
