/* The Ericsson MBM parsers beyond what mbm-helpers-check runs: incomplete and
 * odd *E2IPCFG responses, +CFUN lists the mask cannot hold, unknown levels,
 * and missing output locations. */

#include "kx-errors.h"
#include "kx-mbm.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::assert_error;
using kx::test::assert_error_or_none;

namespace {

// One *E2IPCFG row. A NULL message means the parse must succeed, and the remaining fields then
// describe the single configuration expected; the defaults let error rows give only the response
// and the message.
struct E2ipcfgCase {
  const char       *response;
  const char       *message;   /* NULL: success */
  // TRUE when the configuration is expected in the IPv6 location; this also sets the expected
  // prefix to 64 instead of 28.
  gboolean          ipv6 = FALSE;
  const char       *address = NULL;
  const char       *gateway = NULL;
  // Expected DNS servers in order; a NULL first entry means no DNS list at all, and at most the
  // first two are compared.
  const char       *dns[3] = { NULL, NULL, NULL };
  KXBearerIpMethod  method = KX_BEARER_IP_METHOD_UNKNOWN;
};

} // namespace

static void
test_e2ipcfg (void)
{
  // An IPv4 address without a gateway, no address, or "::" as the address all count as incomplete,
  // while an IPv6 address alone is enough. A link-local IPv6 address expects DHCP and a global one
  // STATIC, and an entry tagged 7 changes nothing. The last three rows are the framing errors, a
  // NULL response included.
  static const E2ipcfgCase cases[] = {
    { "*E2IPCFG: (1,\"10.0.0.2\")(3,\"8.8.8.8\")\r\n", "Got incomplete IP configuration from *E2IPCFG" },
    { "*E2IPCFG: (3,\"fd00::9\")\r\n", "Got incomplete IP configuration from *E2IPCFG" },
    { "*E2IPCFG: (1,\"::\")(3,\"fd00::9\")\r\n", "Got incomplete IP configuration from *E2IPCFG" },
    { "*E2IPCFG: (1,\"2001:db8::1\")\r\n", NULL, TRUE, "2001:db8::1", NULL, {}, KX_BEARER_IP_METHOD_STATIC },
    /* Only the first two DNS servers count, and "::" is none. */
    { "*E2IPCFG: (1,\"fe80::1\")(3,\"::\")(3,\"fd00::1\")(3,\"fd00::2\")(3,\"fd00::3\")(2,\"10.0.0.1\")\r\n", NULL,
      TRUE, "fe80::1", NULL, { "fd00::1", "fd00::2" }, KX_BEARER_IP_METHOD_DHCP },
    { "*E2IPCFG: (1,\"10.0.0.2\")(2,\"10.0.0.1\")(3,\"1.1.1.1\")(3,\"2.2.2.2\")(3,\"3.3.3.3\")(7,\"4.4.4.4\")\r\n",
      NULL, FALSE, "10.0.0.2", "10.0.0.1", { "1.1.1.1", "2.2.2.2" }, KX_BEARER_IP_METHOD_STATIC },
    /* An address that does not read is left out. */
    { "*E2IPCFG: (1,\"10.0.0.256\")(1,\"10.0.0.2\")(2,\"10.0.0.1\")(3,\"1.2.3\")\r\n", NULL, FALSE, "10.0.0.2",
      "10.0.0.1", {}, KX_BEARER_IP_METHOD_STATIC },
    { "*E2IPCFG: (1,\"10.0.0.2\")(2,\"10.0.0.1\")\r\n", NULL, FALSE, "10.0.0.2", "10.0.0.1", {},
      KX_BEARER_IP_METHOD_STATIC },
    { "*E2IPCFG: \r\n", "Failed to detect *E2IPCFG address family" },
    { "*E2IPCFG: (1,\"10.0.0.2\"", "Couldn't match *E2IPCFG reply" },
    { "E2IPCFG: (1,\"10.0.0.2\")", "Missing *E2IPCFG prefix" },
    { NULL, "Missing *E2IPCFG prefix" },
  };

  /* Addresses that do not read are logged through GLib (see below). */
  const guint quiet = g_log_set_handler (NULL, G_LOG_LEVEL_MESSAGE, [] (const char *, GLogLevelFlags, const char *,
                                                                       gpointer) {}, NULL);
  for (const E2ipcfgCase &c : cases) {
    KXBearerIpConfig *ipv4 = NULL;
    KXBearerIpConfig *ipv6 = NULL;
    g_autoptr (GError) error = NULL;

    gboolean ok = kx_mbm_parse_e2ipcfg_response (c.response, &ipv4, &ipv6, &error);
    // With a NULL message this checks that there is no error, otherwise that the core Failed error
    // has that text; the next line ties the return value to the same choice.
    assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    g_assert_true (ok == (c.message == NULL));
    // On failure neither location may be written, so a caller never has a half-built result to
    // free.
    if (!ok) {
      g_assert_null (ipv4);
      g_assert_null (ipv6);
      continue;
    }
    // The other family's location must stay NULL, because only the detected family is written.
    KXBearerIpConfig *config = c.ipv6 ? ipv6 : ipv4;
    g_assert_nonnull (config);
    g_assert_null (c.ipv6 ? ipv4 : ipv6);
    g_assert_cmpstr (kx_bearer_ip_config_get_address (config), ==, c.address);
    // The prefix depends only on the family, not on the response: 64 for IPv6 and 28 for IPv4.
    g_assert_cmpuint (kx_bearer_ip_config_get_prefix (config), ==, c.ipv6 ? 64 : 28);
    g_assert_cmpstr (kx_bearer_ip_config_get_gateway (config), ==, c.gateway);
    g_assert_cmpint (kx_bearer_ip_config_get_method (config), ==, c.method);
    const char *const *dns = kx_bearer_ip_config_get_dns (config);
    if (!c.dns[0]) {
      g_assert_null (dns);
    } else {
      g_assert_cmpuint (g_strv_length ((char **) dns), ==, c.dns[1] ? 2 : 1);
      for (guint i = 0; dns[i]; i++)
        g_assert_cmpstr (dns[i], ==, c.dns[i]);
    }
    // The outputs are raw pointers here, so each pass clears both before the next call writes them
    // again.
    g_clear_object (&ipv4);
    g_clear_object (&ipv6);
  }
  // Removing the handler lets the later tests, which expect these messages, see them again.
  g_log_remove_handler (NULL, quiet);
}

/* An address that does not read is logged through GLib, naming it. */
static void
test_e2ipcfg_message (void)
{
  KXBearerIpConfig *ipv4 = NULL;
  KXBearerIpConfig *ipv6 = NULL;
  g_autoptr (GError) error = NULL;

  g_test_expect_message (NULL, G_LOG_LEVEL_MESSAGE, "validate_address: famil '10.0.0.256'");
  g_assert_true (kx_mbm_parse_e2ipcfg_response ("*E2IPCFG: (1,\"10.0.0.256\")(1,\"10.0.0.2\")(2,\"10.0.0.1\")",
                                                &ipv4, &ipv6, &error));
  g_test_assert_expected_messages ();
  g_assert_no_error (error);
  g_assert_cmpstr (kx_bearer_ip_config_get_address (ipv4), ==, "10.0.0.2");
  g_clear_object (&ipv4);

  /* The gateway reads as IPv4 even in an IPv6 response. */
  g_test_expect_message (NULL, G_LOG_LEVEL_MESSAGE, "validate_address: famil 'fe80::2'");
  g_assert_true (kx_mbm_parse_e2ipcfg_response ("*E2IPCFG: (1,\"fe80::1\")(2,\"fe80::2\")", &ipv4, &ipv6, &error));
  g_test_assert_expected_messages ();
  g_assert_no_error (error);
  g_assert_null (ipv4);
  // The unreadable gateway is dropped, so the IPv6 configuration has none, yet the parse still
  // succeeds.
  g_assert_null (kx_bearer_ip_config_get_gateway (ipv6));
  g_clear_object (&ipv6);
}

/* A missing output location is logged as a critical and fails. */
static void
test_e2ipcfg_outputs (void)
{
  KXBearerIpConfig *config = NULL;
  const char *response = "*E2IPCFG: (1,\"10.0.0.2\")(2,\"10.0.0.1\")";
  // Each call leaves out one required location and passes config for the other; config must still
  // be NULL afterwards, which shows that the call wrote nothing.
  g_assert_false (kx::test::assert_critical ("*out_ip4_config*", [&] {
    return kx_mbm_parse_e2ipcfg_response (response, NULL, &config, NULL);
  }));
  g_assert_false (kx::test::assert_critical ("*out_ip6_config*", [&] {
    return kx_mbm_parse_e2ipcfg_response (response, &config, NULL, NULL);
  }));
  g_assert_null (config);
}

static void
test_cfun_test (void)
{
  // Worked masks: (0,1,4-6) gives bits 0, 1, 4, 5 and 6, so 1+2+16+32+64 = 115, and the second
  // list is not read. (0 1, 4) gives 19. (30-4294967295) sets bits 30 and 31, 0xC0000000. (4-4)
  // gives no level, so FALSE. (1-0,2) keeps only 2, giving 4.
  static const struct {
    const char *response;
    gboolean    ok;
    guint32     mask;
    const char *log_line;
  } cases[] = {
    { "+CFUN: (0,1,4-6),(1-0)\r\n", TRUE, 115, NULL },
    { "+CFUN: (0 1, 4)", TRUE, 19, NULL },
    { "+CFUN: (40)", FALSE, 0, "ignored unexpected mode in +CFUN match: 40" },
    { "+CFUN: (1,31,32)", TRUE, 0x80000002u, "ignored unexpected mode in +CFUN match: 32" },
    /* A range to the largest number stops at the first level the mask cannot hold. */
    { "+CFUN: (30-4294967295)", TRUE, 0xC0000000u, "ignored unexpected mode in +CFUN match: 32" },
    { "+CFUN: (4-4)", FALSE, 0, "couldn't match range: wrong first '4' and last '4' items" },
    { "+CFUN: (1-0,2)", TRUE, 4, "couldn't match range: wrong first '1' and last '0' items" },
    { "+CFUN: (x-2,1)", TRUE, 2, "couldn't match range start: 'x'" },
    { "+CFUN: (1-y,1)", TRUE, 2, "couldn't match range stop: 'y'" },
    { "+CFUN: (z,1)", TRUE, 2, "couldn't match mode: 'z'" },
    { "+CFUN: ()", FALSE, 0, NULL },
    { "+CFUN:", FALSE, 0, NULL },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // 0xdead is a sentinel: when a row expects FALSE, the mask must come back unchanged.
    guint32 mask = 0xdead;
    kx::test::LogCapture log;
    gboolean ok = kx_mbm_parse_cfun_test (c.response, NULL, &mask, &error);
    // No row sets an error, including those that return FALSE: an empty level list is told apart
    // from a framing error by the missing GError.
    g_assert_no_error (error);
    g_assert_true (ok == c.ok);
    g_assert_cmphex (mask, ==, c.ok ? c.mask : 0xdead);
    // Rows without a log line do not check the captured log at all.
    if (c.log_line)
      log.assert_has (c.log_line);
  }

  g_autoptr (GError) error = NULL;
  guint32 mask = 0;
  // Without the colon the prefix check fails, and this is the only case in the function that sets
  // an error.
  g_assert_false (kx_mbm_parse_cfun_test ("+CFUN (0,1)", NULL, &mask, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing +CFUN: prefix");
}

static void
test_cfun_query (void)
{
  g_autoptr (GError) error = NULL;
  KXModemPowerState state = KX_MODEM_POWER_STATE_UNKNOWN;
  KXModemMode allowed = KX_MODEM_MODE_ANY;
  gint mbm_mode = -1;

  g_assert_true (kx_mbm_parse_cfun_query_power_state ("+CFUN: 4", &state, &error));
  g_assert_cmpint (state, ==, KX_MODEM_POWER_STATE_LOW);
  // Level 4 allows no mode and is not 5 or 6, so mbm_mode keeps its -1.
  g_assert_true (kx_mbm_parse_cfun_query_current_modes ("+CFUN: 4", &allowed, &mbm_mode, &error));
  g_assert_cmpuint (allowed, ==, KX_MODEM_MODE_NONE);
  g_assert_cmpint (mbm_mode, ==, -1);
  // Level 6 gives 3G, and the level itself becomes the MBM mode.
  g_assert_true (kx_mbm_parse_cfun_query_current_modes ("+CFUN: 6", &allowed, &mbm_mode, &error));
  g_assert_cmpuint (allowed, ==, KX_MODEM_MODE_3G);
  g_assert_cmpint (mbm_mode, ==, 6);
  g_assert_no_error (error);

  g_assert_false (kx_mbm_parse_cfun_query_power_state ("+CFUN: 2", &state, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown +CFUN p\xc3\xb2wer state: '2'");
  g_clear_error (&error);
  g_assert_false (kx_mbm_parse_cfun_query_current_modes ("+CFUN: 2", &allowed, &mbm_mode, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown +CFUN current mode: '2'");
  g_clear_error (&error);
  g_assert_cmpint (state, ==, KX_MODEM_POWER_STATE_LOW);
  g_assert_cmpuint (allowed, ==, KX_MODEM_MODE_3G);
  g_assert_cmpint (mbm_mode, ==, 6);

  /* The errors of the +CFUN? reader come through unchanged. */
  g_assert_false (kx_mbm_parse_cfun_query_power_state ("+CFUN: x", &state, &error));
  // The message has the fixed prefix followed by the full response text.
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse +CFUN response: +CFUN: x");
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/mbm/e2ipcfg", test_e2ipcfg);
  g_test_add_func ("/mbm/e2ipcfg/message", test_e2ipcfg_message);
  g_test_add_func ("/mbm/e2ipcfg/outputs", test_e2ipcfg_outputs);
  g_test_add_func ("/mbm/cfun/test", test_cfun_test);
  g_test_add_func ("/mbm/cfun/query", test_cfun_query);
  return g_test_run ();
}
