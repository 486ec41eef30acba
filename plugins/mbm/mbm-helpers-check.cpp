/* mbm-helpers-check: the Ericsson MBM parsers against responses recorded
 * from MBM modems and the values those responses must give. */

#include "kx-mbm-recorded-private.h"
#include "kx-mbm.h"
#include "kx-test-helpers-private.h"
#include "kx-test-self-check.h"

using namespace kx::test::mbm;

// Each recorded response gives one family: a row with an IPv4 address is checked as an IPv4
// configuration with prefix 28 and no IPv6 one, and any other row the other way round.
static void
test_e2ipcfg (void)
{
  for (const E2ipcfgTest &test : tests) {
    // g_autoptr frees whichever configuration the parser wrote at the end of each pass, so each
    // row starts with empty locations.
    g_autoptr (KXBearerIpConfig) ipv4 = NULL;
    g_autoptr (KXBearerIpConfig) ipv6 = NULL;
    g_autoptr (GError) error = NULL;

    gboolean result = kx_mbm_parse_e2ipcfg_response (test.str, &ipv4, &ipv6, &error);
    g_assert_no_error (error);
    g_assert_true (result);

    if (test.ipv4_addr) {
      kx::test::compare_static_ipv4 (ipv4, test.ipv4_addr, 28, test.ipv4_gw, test.ipv4_dns1, test.ipv4_dns2);
      g_assert_null (ipv6);
    } else {
      g_assert_null (ipv4);
      kx::test::compare_ipv6_address (ipv6, test.ipv6_addr);
      kx::test::compare_dns (ipv6, test.ipv6_dns1, test.ipv6_dns2);
    }
  }
}

static void
test_cfun_test (void)
{
  for (const CfunTest &test : cfun_tests) {
    g_autoptr (GError) error = NULL;
    guint32 mask = 0;
    gboolean result = kx_mbm_parse_cfun_test (test.str, NULL, &mask, &error);
    g_assert_no_error (error);
    g_assert_true (result);
    // The mask has bit n for each listed level n, so a list of 0, 1 and 4 must give 19 (1 + 2 +
    // 16).
    g_assert_cmpuint (mask, ==, test.expected_mask);
  }
}

static void
test_cfun_query_power_state (void)
{
  for (const CfunQueryPowerStateTest &test : cfun_query_power_state_tests) {
    g_autoptr (GError) error = NULL;
    // Starting from UNKNOWN means that a parser which succeeds without writing the state passes
    // only rows that expect UNKNOWN.
    KXModemPowerState state = KX_MODEM_POWER_STATE_UNKNOWN;
    gboolean result = kx_mbm_parse_cfun_query_power_state (test.str, &state, &error);
    g_assert_no_error (error);
    g_assert_true (result);
    g_assert_cmpint (state, ==, test.state);
  }
}

static void
test_cfun_query_current_modes (void)
{
  for (const CfunQueryCurrentModeTest &test : cfun_query_current_mode_tests) {
    g_autoptr (GError) error = NULL;
    KXModemMode allowed = KX_MODEM_MODE_NONE;
    // -1 stays when the level is not 5 or 6, because the MBM mode is written only for those
    // levels; rows for other levels expect -1.
    gint mbm_mode = -1;
    gboolean result = kx_mbm_parse_cfun_query_current_modes (test.str, &allowed, &mbm_mode, &error);
    g_assert_no_error (error);
    g_assert_true (result);
    g_assert_cmpuint (allowed, ==, test.allowed);
    g_assert_cmpint (mbm_mode, ==, test.mbm_mode);
  }
}

/* The cases, in registration order. */
static const kx::test::SelfCheckCase cases[] = {
  { "/KX/mbm/e2ipcfg", test_e2ipcfg },
  { "/KX/mbm/cfun/test", test_cfun_test },
  { "/KX/mbm/cfun/query/power-state", test_cfun_query_power_state },
  { "/KX/mbm/cfun/query/current-modes", test_cfun_query_current_modes },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases);
}
