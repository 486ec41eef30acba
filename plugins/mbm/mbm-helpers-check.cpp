/* mbm-helpers-check: the Ericsson MBM parsers against responses recorded
 * from MBM modems and the values those responses must give. */

#include <arpa/inet.h>
#include <netinet/in.h>


#include "kx-mbm-recorded-private.h"
#include "kx-mbm.h"
#include "kx-test-self-check.h"

using namespace kx::test::mbm;

/* The DNS list of a configuration must be exactly these servers. */
static void
compare_dns (KXBearerIpConfig *config, const char *dns1, const char *dns2)
{
  const char *const *dns = kx_bearer_ip_config_get_dns (config);
  g_assert_nonnull (dns);
  g_assert_cmpuint (g_strv_length ((char **) dns), ==, dns2 ? 2 : 1);
  g_assert_cmpstr (dns[0], ==, dns1);
  if (dns2)
    g_assert_cmpstr (dns[1], ==, dns2);
}

static void
test_e2ipcfg (void)
{
  for (const E2ipcfgTest &test : tests) {
    g_autoptr (KXBearerIpConfig) ipv4 = NULL;
    g_autoptr (KXBearerIpConfig) ipv6 = NULL;
    g_autoptr (GError) error = NULL;

    gboolean result = kx_mbm_parse_e2ipcfg_response (test.str, &ipv4, &ipv6, &error);
    g_assert_no_error (error);
    g_assert_true (result);

    if (test.ipv4_addr) {
      g_assert_nonnull (ipv4);
      g_assert_cmpint (kx_bearer_ip_config_get_method (ipv4), ==, KX_BEARER_IP_METHOD_STATIC);
      g_assert_cmpstr (kx_bearer_ip_config_get_address (ipv4), ==, test.ipv4_addr);
      g_assert_cmpuint (kx_bearer_ip_config_get_prefix (ipv4), ==, 28);
      g_assert_cmpstr (kx_bearer_ip_config_get_gateway (ipv4), ==, test.ipv4_gw);
      compare_dns (ipv4, test.ipv4_dns1, test.ipv4_dns2);
      g_assert_null (ipv6);
    } else {
      g_assert_null (ipv4);
      g_assert_nonnull (ipv6);

      const char *address = kx_bearer_ip_config_get_address (ipv6);
      g_assert_cmpstr (address, ==, test.ipv6_addr);
      g_assert_cmpuint (kx_bearer_ip_config_get_prefix (ipv6), ==, 64);
      struct in6_addr bytes;
      g_assert_cmpint (inet_pton (AF_INET6, address, &bytes), ==, 1);
      g_assert_cmpint (kx_bearer_ip_config_get_method (ipv6), ==,
                       IN6_IS_ADDR_LINKLOCAL (&bytes) ? KX_BEARER_IP_METHOD_DHCP : KX_BEARER_IP_METHOD_STATIC);
      compare_dns (ipv6, test.ipv6_dns1, test.ipv6_dns2);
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
    g_assert_cmpuint (mask, ==, test.expected_mask);
  }
}

static void
test_cfun_query_power_state (void)
{
  for (const CfunQueryPowerStateTest &test : cfun_query_power_state_tests) {
    g_autoptr (GError) error = NULL;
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
