/* icera-helpers-check: the %IPDPADDR parser against responses recorded from
 * Icera modems and the configurations they must give. */

#include <arpa/inet.h>
#include <netinet/in.h>

#include "kx-icera-recorded-private.h"
#include "kx-icera.h"
#include "kx-test-self-check.h"

using namespace kx::test::icera;

static void
test_ipdpaddr (void)
{
  for (const IpdpaddrTest &test : ipdpaddr_tests) {
    g_autoptr (KXBearerIpConfig) ipv4 = NULL;
    g_autoptr (KXBearerIpConfig) ipv6 = NULL;
    g_autoptr (GError) error = NULL;

    gboolean result = kx_icera_parse_ipdpaddr_response (test.response, test.cid, &ipv4, &ipv6, &error);
    g_assert_no_error (error);
    g_assert_true (result);

    if (!test.ipv4_addr) {
      g_assert_null (ipv4);
    } else {
      g_assert_nonnull (ipv4);
      g_assert_cmpint (kx_bearer_ip_config_get_method (ipv4), ==, KX_BEARER_IP_METHOD_STATIC);
      g_assert_cmpstr (kx_bearer_ip_config_get_address (ipv4), ==, test.ipv4_addr);
      g_assert_cmpuint (kx_bearer_ip_config_get_prefix (ipv4), ==, test.ipv4_prefix);
      g_assert_cmpstr (kx_bearer_ip_config_get_gateway (ipv4), ==, test.ipv4_gw);
      const char *const *dns = kx_bearer_ip_config_get_dns (ipv4);
      g_assert_nonnull (dns);
      g_assert_cmpuint (g_strv_length ((char **) dns), ==, test.ipv4_dns2 ? 2 : 1);
      g_assert_cmpstr (dns[0], ==, test.ipv4_dns1);
      if (test.ipv4_dns2)
        g_assert_cmpstr (dns[1], ==, test.ipv4_dns2);
    }

    if (!test.ipv6_addr && !test.ipv6_dns1) {
      g_assert_null (ipv6);
      continue;
    }
    g_assert_nonnull (ipv6);
    const char *const *dns = kx_bearer_ip_config_get_dns (ipv6);
    g_assert_nonnull (dns);
    g_assert_cmpuint (g_strv_length ((char **) dns), ==, 1);
    g_assert_cmpstr (dns[0], ==, test.ipv6_dns1);
    if (!test.ipv6_addr) {
      g_assert_cmpint (kx_bearer_ip_config_get_method (ipv6), ==, KX_BEARER_IP_METHOD_DHCP);
      continue;
    }
    const char *address = kx_bearer_ip_config_get_address (ipv6);
    g_assert_cmpstr (address, ==, test.ipv6_addr);
    g_assert_cmpuint (kx_bearer_ip_config_get_prefix (ipv6), ==, 64);
    struct in6_addr bytes;
    g_assert_cmpint (inet_pton (AF_INET6, address, &bytes), ==, 1);
    g_assert_cmpint (kx_bearer_ip_config_get_method (ipv6), ==,
                     IN6_IS_ADDR_LINKLOCAL (&bytes) ? KX_BEARER_IP_METHOD_DHCP : KX_BEARER_IP_METHOD_STATIC);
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
