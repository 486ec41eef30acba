/* icera-helpers-check: the %IPDPADDR parser against responses recorded from
 * Icera modems and the configurations they must give. */

#include "kx-icera-recorded-private.h"
#include "kx-icera.h"
#include "kx-test-helpers-private.h"
#include "kx-test-self-check.h"

using namespace kx::test::icera;

static void
test_ipdpaddr (void)
{
  // Each recorded case gives a response, its context id and the expected addresses; a NULL
  // expected address means that family yields no configuration.
  for (const IpdpaddrTest &test : ipdpaddr_tests) {
    g_autoptr (KXBearerIpConfig) ipv4 = NULL;
    g_autoptr (KXBearerIpConfig) ipv6 = NULL;
    g_autoptr (GError) error = NULL;

    gboolean result = kx_icera_parse_ipdpaddr_response (test.response, test.cid, &ipv4, &ipv6, &error);
    // Every recorded response must parse without error.
    g_assert_no_error (error);
    g_assert_true (result);

    if (!test.ipv4_addr)
      g_assert_null (ipv4);
    else
      kx::test::compare_static_ipv4 (ipv4, test.ipv4_addr, test.ipv4_prefix, test.ipv4_gw, test.ipv4_dns1,
                                     test.ipv4_dns2);

    // An IPv6 configuration is expected when the case gives either an address or a DNS server, and
    // none otherwise.
    if (!test.ipv6_addr && !test.ipv6_dns1) {
      g_assert_null (ipv6);
      continue;
    }
    g_assert_nonnull (ipv6);
    kx::test::compare_dns (ipv6, test.ipv6_dns1, NULL);
    // With a DNS server but no address the configuration uses DHCP, as the parser does for a "::"
    // address.
    if (!test.ipv6_addr)
      g_assert_cmpint (kx_bearer_ip_config_get_method (ipv6), ==, KX_BEARER_IP_METHOD_DHCP);
    else
      kx::test::compare_ipv6_address (ipv6, test.ipv6_addr);
  }
}

static const kx::test::SelfCheckCase cases[] = {
  { "/KX/icera/ipdpaddr", test_ipdpaddr },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases);
}
