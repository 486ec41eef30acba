/* The %IPDPADDR parser beyond what icera-helpers-check runs: every failure
 * and what each leaves in the output locations, the netmask and gateway
 * positions, and missing output locations. */

#include "kx-errors.h"
#include "kx-icera.h"
#include "kx-test-errors.h"

using kx::test::assert_error_or_none;

/* Items 1 to 8 of an IPv4 response for context 1, then the rest. */
#define V4 "%IPDPADDR: 1, 10.0.0.2, 10.0.0.1, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0"

// Runs each row through the parser and checks the error text, the result, which output locations
// were written and, when an IPv4 configuration comes back, its prefix, gateway and DNS count.
static void
test_ipdpaddr (void)
{
  static const struct {
    const char *response;
    guint       cid;
    // Expected error text, matched against KX_CORE_ERROR_FAILED; NULL means the call must succeed
    // and set no error.
    const char *message;    /* NULL: success */
    // TRUE also for the IPv6 failures, where the IPv4 configuration read before them is handed out
    // alongside the error.
    gboolean    has_ipv4;   /* after the call, success or not */
    guint       prefix;
    const char *gateway;
    guint       n_dns;
    // TRUE only when the response has twelve items and its IPv6 address is not ::; the eleven-item
    // row shows that the twelfth is needed.
    gboolean    has_ipv6;
  } cases[] = {
    { V4 "\r\n", 1, NULL, TRUE, 32, "10.0.0.1", 2, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 10.0.0.1, 8.8.8.8, 0.0.0.0, 0.0.0.0, 0.0.0.0", 1, NULL, TRUE, 32, "10.0.0.1", 1, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 10.0.0.1, 8.8.8.8, x, 0.0.0.0, 0.0.0.0", 1, NULL, TRUE, 32, "10.0.0.1", 1, FALSE },
    { V4 ", 255.255.0.0, 10.0.0.1", 1, NULL, TRUE, 16, "10.0.0.1", 2, FALSE },
    /* 255.0.0.0 is never a netmask. */
    { V4 ", 255.0.0.0, 10.0.0.1", 1, NULL, TRUE, 32, "10.0.0.1", 2, FALSE },
    { V4 ", 255.0.0.0, 255.255.255.0, 10.0.0.1", 1, NULL, TRUE, 24, "10.0.0.1", 2, FALSE },
    { V4 ", 255.255.x.0, 10.0.0.1", 1, "Couldn't parse netmask '255.255.x.0'", FALSE, 0, NULL, 0, FALSE },
    /* The secondary gateway. */
    { "%IPDPADDR: 1, 10.0.0.2, 0.0.0.0, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0, 0, 10.0.0.9", 1, NULL, TRUE, 32,
      "10.0.0.9", 2, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 0.0.0.0, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0, 0, 255.255.255.0", 1,
      "Couldn't parse secondary gateway address '(unknown)'", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 0.0.0.0, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0, 0, 255.255.255.0, fe80::1", 1,
      "Couldn't parse secondary gateway address '(unknown)'", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 0.0.0.0, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0, 0, 0.0.0.0", 1,
      "Couldn't parse secondary gateway address '0.0.0.0'", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 0.0.0.0, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0, 0, gw", 1,
      "Couldn't parse secondary gateway address 'gw'", FALSE, 0, NULL, 0, FALSE },
    /* Seven items: no gateway is needed. */
    { "%IPDPADDR: 1, 10.0.0.2, 0.0.0.0, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0", 1, NULL, TRUE, 32, NULL, 2, FALSE },
    { "%IPDPADDR: 1, 10.0.0.256, 10.0.0.1, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0", 1,
      "Couldn't parse IPv4 address '10.0.0.256'", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, gw, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0", 1, "Couldn't parse gateway address 'gw'",
      FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 10.0.0.1, 0.0.0.0, 8.8.4.4, 0.0.0.0, 0.0.0.0", 1,
      "Couldn't parse DNS address '0.0.0.0'", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: 1, 10.0.0.2, 10.0.0.1, 8.8.8.8, 8.8.4.4, 0.0.0.0", 1,
      "Malformed IPDPADDR response (not enough items)", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: 2, 10.0.0.2, 10.0.0.1, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0", 5,
      "Unknown CID in IPDPADDR response (got 2, expected 5)", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR: two, 10.0.0.2, 10.0.0.1, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0", 2,
      "Unknown CID in IPDPADDR response (got 0, expected 2)", FALSE, 0, NULL, 0, FALSE },
    { "%IPDPADDR:1, 10.0.0.2, 10.0.0.1, 8.8.8.8, 8.8.4.4, 0.0.0.0, 0.0.0.0", 1, "Missing %IPDPADDR prefix", FALSE, 0,
      NULL, 0, FALSE },
    { NULL, 1, "Missing %IPDPADDR prefix", FALSE, 0, NULL, 0, FALSE },
    /* IPv6: a failure keeps the IPv4 configuration. */
    { V4 ", 0, 0, fe80::1, ::, fd00::1", 1, NULL, TRUE, 32, "10.0.0.1", 2, TRUE },
    { V4 ", 0, 0, 2001:db8::1, ::, ::", 1, NULL, TRUE, 32, "10.0.0.1", 2, TRUE },
    { V4 ", 0, 0, ::, ::, ::", 1, NULL, TRUE, 32, "10.0.0.1", 2, FALSE },
    { V4 ", 0, 0, 2001:db8::x, ::, fd00::1", 1, "Couldn't parse IPv6 address '2001:db8::x'", TRUE, 32, "10.0.0.1",
      2, FALSE },
    { V4 ", 0, 0, ::0, ::, fd00::1", 1, "Couldn't parse IPv6 address '::0'", TRUE, 32, "10.0.0.1", 2, FALSE },
    { V4 ", 0, 0, fe80::1, ::, 0::", 1, "Couldn't parse DNS address '0::'", TRUE, 32, "10.0.0.1", 2, FALSE },
    { V4 ", 0, 0, fe80::1, ::, dns", 1, "Couldn't parse DNS address 'dns'", TRUE, 32, "10.0.0.1", 2, FALSE },
    /* Eleven items: IPv6 is not read. */
    { V4 ", 0, 0, fe80::1, ::", 1, NULL, TRUE, 32, "10.0.0.1", 2, FALSE },
  };

  for (const auto &c : cases) {
    // Each location starts pointing at itself, an address no configuration object can have, so the
    // checks below can tell a location left untouched from one that was written, even with NULL.
    KXBearerIpConfig *ipv4 = (KXBearerIpConfig *) &ipv4;
    KXBearerIpConfig *ipv6 = (KXBearerIpConfig *) &ipv6;
    g_autoptr (GError) error = NULL;

    gboolean ok = kx_icera_parse_ipdpaddr_response (c.response, c.cid, &ipv4, &ipv6, &error);
    assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    // The return value must agree with the error: FALSE exactly when a message is expected.
    g_assert_true (ok == (c.message == NULL));

    /* Without the prefix the locations are not written. */
    if (c.message && g_str_equal (c.message, "Missing %IPDPADDR prefix")) {
      // A missing prefix, including a NULL response, returns before either location is written, so
      // both still hold the sentinels.
      g_assert_true (ipv4 == (KXBearerIpConfig *) &ipv4);
      g_assert_true (ipv6 == (KXBearerIpConfig *) &ipv6);
      // The continue also keeps g_clear_object below away from the sentinels, which are not
      // objects.
      continue;
    }
    // For every other row a location expected to be empty must hold NULL, so a sentinel left there
    // fails the check.
    g_assert_true ((ipv4 != NULL) == c.has_ipv4);
    g_assert_true ((ipv6 != NULL) == c.has_ipv6);
    if (ipv4) {
      g_assert_cmpuint (kx_bearer_ip_config_get_prefix (ipv4), ==, c.prefix);
      g_assert_cmpstr (kx_bearer_ip_config_get_gateway (ipv4), ==, c.gateway);
      // The DNS list is NULL-terminated; the cast only drops const for g_strv_length.
      g_assert_cmpuint (g_strv_length ((char **) kx_bearer_ip_config_get_dns (ipv4)), ==, c.n_dns);
    }
    // Releases what the parser handed out; NULL locations are left alone.
    g_clear_object (&ipv4);
    g_clear_object (&ipv6);
  }
}

/* The IPv6 method: DHCP without an address or with a link-local one. */
static void
test_ipv6_method (void)
{
  static const struct {
    const char       *address;
    KXBearerIpMethod  method;
  } cases[] = {
    { "::", KX_BEARER_IP_METHOD_DHCP },
    { "fe80::1", KX_BEARER_IP_METHOD_DHCP },
    { "febf::1", KX_BEARER_IP_METHOD_DHCP },
    { "fec0::1", KX_BEARER_IP_METHOD_STATIC },
    { "2001:db8::1", KX_BEARER_IP_METHOD_STATIC },
  };
  for (const auto &c : cases) {
    g_autofree char *response = g_strdup_printf ("%%IPDPADDR: 1, 0.0.0.0, 0, 0, 0, 0, 0, 0, 0, %s, ::, fd00::1",
                                                  c.address);
    // Freed at the end of each pass by g_autoptr.
    g_autoptr (KXBearerIpConfig) ipv4 = NULL;
    g_autoptr (KXBearerIpConfig) ipv6 = NULL;
    g_autoptr (GError) error = NULL;
    g_assert_true (kx_icera_parse_ipdpaddr_response (response, 1, &ipv4, &ipv6, &error));
    g_assert_no_error (error);
    g_assert_null (ipv4);
    // febf::1 still lies in fe80::/10, which spans fe80 to febf, so it gets DHCP, while fec0::1,
    // just past that range, gets STATIC.
    g_assert_cmpint (kx_bearer_ip_config_get_method (ipv6), ==, c.method);
    // :: keeps the DHCP method but leaves no address; every other address comes back as written.
    g_assert_cmpstr (kx_bearer_ip_config_get_address (ipv6), ==, g_str_equal (c.address, "::") ? NULL : c.address);
  }
}

/* A missing output location is logged as a critical and fails. */
static void
test_outputs (void)
{
  // Stays NULL through both calls: the call failing on the missing IPv4 location does not write
  // the IPv6 one, and the other way round.
  KXBearerIpConfig *config = NULL;
  const char *response = V4;
  // Each call must log a critical naming the missing location and return FALSE; the error location
  // is NULL, so no GError is set.
  g_assert_false (kx::test::assert_critical ("*out_ip4_config*", [&] {
    return kx_icera_parse_ipdpaddr_response (response, 1, NULL, &config, NULL);
  }));
  g_assert_false (kx::test::assert_critical ("*out_ip6_config*", [&] {
    return kx_icera_parse_ipdpaddr_response (response, 1, &config, NULL, NULL);
  }));
  g_assert_null (config);
}

// Registers the three cases; g_test_init first consumes GLib's own options from argv.
int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/icera/ipdpaddr", test_ipdpaddr);
  g_test_add_func ("/icera/ipdpaddr/ipv6-method", test_ipv6_method);
  g_test_add_func ("/icera/ipdpaddr/outputs", test_outputs);
  return g_test_run ();
}
