/* The Ericsson MBM parsers on truncated, mutated, foreign and oversized
 * copies of the recorded responses: a result or a clear error, never a
 * crash, an over-read or an unbounded loop. */

#include "kx-mbm-recorded-private.h"
#include "kx-mbm.h"
#include "kx-test-robustness.h"

#include <vector>

using namespace kx::test::mbm;

using kx::test::check_outcome;

static void
parse_e2ipcfg (const char *text)
{
  KXBearerIpConfig *ipv4 = NULL;
  KXBearerIpConfig *ipv6 = NULL;
  g_autoptr (GError) error = NULL;
  gboolean ok = kx_mbm_parse_e2ipcfg_response (text, &ipv4, &ipv6, &error);
  check_outcome (ok, &error);
  /* One family at most, and a configuration only on success. */
  g_assert_true (ok ? (!ipv4 != !ipv6) : (!ipv4 && !ipv6));
  g_clear_object (&ipv4);
  g_clear_object (&ipv6);
}

static void
parse_cfun (const char *text)
{
  guint32 mask = 0;
  g_autoptr (GError) error = NULL;
  if (kx_mbm_parse_cfun_test (text, NULL, &mask, &error)) {
    g_assert_no_error (error);
    g_assert_cmpuint (mask, !=, 0);
  }
  g_clear_error (&error);

  KXModemPowerState state;
  gboolean ok = kx_mbm_parse_cfun_query_power_state (text, &state, &error);
  check_outcome (ok, &error);
  g_clear_error (&error);
  KXModemMode allowed;
  gint mbm_mode;
  ok = kx_mbm_parse_cfun_query_current_modes (text, &allowed, &mbm_mode, &error);
  check_outcome (ok, &error);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  /* Address entries the C library refuses are logged through GLib:
   * thousands of them here. */
  g_log_set_handler (NULL, G_LOG_LEVEL_MESSAGE, [] (const char *, GLogLevelFlags, const char *, gpointer) {}, NULL);

  std::vector<kx::test::RobustnessCase> rows;
  for (guint i = 0; i < G_N_ELEMENTS (tests); i++)
    rows.push_back (kx::test::robustness_row ("e2ipcfg", i, parse_e2ipcfg, tests[i].str));
  for (guint i = 0; i < G_N_ELEMENTS (cfun_tests); i++)
    rows.push_back (kx::test::robustness_row ("cfun-test", i, parse_cfun, cfun_tests[i].str));
  for (guint i = 0; i < G_N_ELEMENTS (cfun_query_power_state_tests); i++)
    rows.push_back (kx::test::robustness_row ("cfun-query", i, parse_cfun, cfun_query_power_state_tests[i].str));
  rows.push_back ({ "cfun-limits", parse_cfun,
                    { "+CFUN: (0-4294967295,4294967295,99999999999,-,--,1-),(0-4294967295)\r\n" } });
  kx::test::add_robustness_cases ("/mbm/robustness", rows);
  return g_test_run ();
}
