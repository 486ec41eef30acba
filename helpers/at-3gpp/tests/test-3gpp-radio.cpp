/* Access technologies and power state: +WS46=?, +CFUN?, +CEMODE and the
 * free-text access-technology reader. */

#include "kx-3gpp-radio.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

#include <cstring>

// Short aliases of the mode flags; the expected lists below combine them with |, so M2G | M3G is
// one entry that allows both modes at once.
static constexpr KXModemMode M2G = KX_MODEM_MODE_2G;
static constexpr KXModemMode M3G = KX_MODEM_MODE_3G;
static constexpr KXModemMode M4G = KX_MODEM_MODE_4G;
static constexpr KXModemMode M5G = KX_MODEM_MODE_5G;

// Runs each +WS46=? reply through kx_3gpp_parse_ws46_test_response and checks either the exact
// list of modes, in the returned order, or a NULL result with the given error text.
static void
test_ws46 (void)
{
  static const struct {
    const char  *reply;
    // The loop at the end counts entries up to the first zero, so a row can list at most eight
    // modes, and {} means an empty list.
    KXModemMode  modes[9];   /* zero-terminated */
    // A non-NULL message makes the modes field unused, because the failure branch continues before
    // the list is read.
    const char  *message;    /* set: fails with it */
  } cases[] = {
    { "+WS46: (12,22,25)", { M2G, M3G, M2G | M3G }, NULL },
    { "+WS46: (12,22,25,28)\r\n", { M2G, M3G, M4G, M2G | M3G | M4G }, NULL },
    { "+WS46: (29,25)", { M2G | M3G }, NULL },
    { "+WS46: (25)", { M2G | M3G }, NULL },
    /* ranges expand; the list comes back sorted */
    { "+WS46: (28-31)", { M4G, M2G | M3G, M2G | M4G, M3G | M4G }, NULL },
    { "(12,22)", { M2G, M3G }, NULL },
    { "+WS46: (\"35-42\")",
      { M2G | M3G | M4G | M5G, M5G, M4G | M5G, M3G | M4G | M5G, M2G | M4G | M5G,
        M3G | M5G, M2G | M3G | M5G, M2G | M5G }, NULL },
    { "+WS46: ()", {}, "Error parsing full list string" },
    { "+WS46: 12,22", {}, "Couldn't match response" },
    { "+WS46: (2-1)", {}, "interval start (2) cannot be bigger than interval stop (1)" },
    { "+WS46: (a)", {}, "couldn't parse integer: 'a'" },
  };

  // Each pass owns its own error and array through g_autoptr, so they are freed before the next
  // row runs.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) modes = kx_3gpp_parse_ws46_test_response (c.reply, &error);
    // A failing row must give no array at all, not an empty one, and must set KX_CORE_ERROR_FAILED
    // with exactly this text.
    if (c.message) {
      g_assert_null (modes);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      continue;
    }
    g_assert_no_error (error);
    guint n = 0;
    // For "+WS46: (12,22,25)" this counts three entries, which the returned length must equal.
    while (c.modes[n])
      n++;
    // The length is checked before any indexing, so a short result fails here instead of being
    // read past its end.
    g_assert_cmpuint (modes->len, ==, n);
    for (guint i = 0; i < n; i++)
      g_assert_cmpuint (g_array_index (modes, KXModemMode, i), ==, c.modes[i]);
  }
}

/* Unknown values go through GLib's warning, not the log sink. */
static void
test_ws46_unknown (void)
{
  g_autoptr (GError) error = NULL;
  // assert_warning runs the call and expects this one GLib warning; code 12 is kept and 13 is
  // dropped, so the list has one entry.
  g_autoptr (GArray) modes = kx::test::assert_warning (
    "Unknown +WS46 mode reported: 13",
    [&] { return kx_3gpp_parse_ws46_test_response ("+WS46: (12,13)", &error); });
  // error is still NULL here, which is why it can be passed again to the second parse below.
  g_assert_no_error (error);
  g_assert_cmpuint (modes->len, ==, 1);
  g_assert_cmpuint (g_array_index (modes, KXModemMode, 0), ==, M2G);

  // The expectations are registered before the call; both codes are unknown, so both warn in order
  // and no mode is left.
  g_test_expect_message (NULL, G_LOG_LEVEL_WARNING, "Unknown +WS46 mode reported: 1");
  g_test_expect_message (NULL, G_LOG_LEVEL_WARNING, "Unknown +WS46 mode reported: 99");
  g_autoptr (GArray) none = kx_3gpp_parse_ws46_test_response ("+WS46: (1,99)", &error);
  // This fails if either expected warning was not emitted.
  g_test_assert_expected_messages ();
  g_assert_null (none);
  // An empty result after dropping unknown codes is an error, not an empty list.
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No valid modes reported");
}

// Each reply goes through two parsers: the raw one that outputs the +CFUN state number, and the
// generic one that maps it to a KXModemPowerState.
static void
test_cfun (void)
{
  static const struct {
    const char        *reply;
    // Checked only when the raw parser succeeds, e.g. 4 for "+CFUN: 4,0", where the second field
    // is accepted and ignored.
    guint              state;
    KXModemPowerState  power;      /* 0: the generic parser fails */
    // For "+CFUN: 5" the raw read succeeds, so this is the generic parser's error; in the other
    // failing rows both parsers must report this same text.
    const char        *message;    /* of the first failure */
  } cases[] = {
    { "+CFUN: 1", 1, KX_MODEM_POWER_STATE_ON, NULL },
    { "+CFUN: 0\r\n", 0, KX_MODEM_POWER_STATE_OFF, NULL },
    { "+CFUN: 4,0", 4, KX_MODEM_POWER_STATE_LOW, NULL },
    { "+CFUN: 5", 5, KX_MODEM_POWER_STATE_UNKNOWN, "Unknown +CFUN state: 5" },
    { "+CFUN: 99999999999", 0, KX_MODEM_POWER_STATE_UNKNOWN, "Couldn't read power state value" },
    { "+CFUN:1", 0, KX_MODEM_POWER_STATE_UNKNOWN, "Couldn't parse +CFUN response: +CFUN:1" },
    { "", 0, KX_MODEM_POWER_STATE_UNKNOWN, "Couldn't parse +CFUN response: " },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // 77 is not a state in any row, so finding it after a failed read shows that the raw parser
    // left its output unwritten.
    guint state = 77;
    const gboolean read = kx_3gpp_parse_cfun_query_response (c.reply, &state, &error);
    if (read) {
      g_assert_no_error (error);
      g_assert_cmpuint (state, ==, c.state);
    } else {
      g_assert_cmpuint (state, ==, 77);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      // The GError must be NULL again before the generic parser may set it.
      g_clear_error (&error);
    }

    KXModemPowerState power = KX_MODEM_POWER_STATE_UNKNOWN;
    const gboolean mapped = kx_3gpp_parse_cfun_query_generic_response (c.reply, &power, &error);
    // The generic parser must succeed exactly when the row gives a real power state; "+CFUN:
    // 99999999999" fails because the value does not fit.
    g_assert_cmpint (mapped, ==, c.power != KX_MODEM_POWER_STATE_UNKNOWN);
    // On failure power keeps its UNKNOWN start value, so this comparison holds on both paths.
    g_assert_cmpint (power, ==, c.power);
    if (!mapped) {
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    }
  }
}

// Builds the set command for each mode, parses its number back with and without the "+CEMODE: "
// tag, then checks failures and the precondition on UNKNOWN.
static void
test_cemode (void)
{
  static const struct {
    KXModem3gppEpsUeModeOperation mode;
    const char                   *command;
  } builds[] = {
    { KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_2, "+CEMODE=0" },
    { KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_1, "+CEMODE=1" },
    { KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2, "+CEMODE=2" },
    { KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_1, "+CEMODE=3" },
  };

  // The numbering is not the enum order: PS_2 is 0 and PS_1 is 3.
  for (const auto &b : builds) {
    g_autofree char *command = kx_3gpp_build_cemode_set_request (b.mode);
    g_assert_cmpstr (command, ==, b.command);

    /* and back, with and without the tag */
    KXModem3gppEpsUeModeOperation mode = KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN;
    // The reply is made from the digits after "+CEMODE=" in the expected command, e.g. "+CEMODE=3"
    // gives "+CEMODE: 3\r\n", which must read back as PS_1.
    g_autofree char *reply = g_strdup_printf ("+CEMODE: %s\r\n", b.command + strlen ("+CEMODE="));
    g_assert_true (kx_3gpp_parse_cemode_query_response (reply, &mode, NULL));
    g_assert_cmpint (mode, ==, b.mode);
    g_assert_true (kx_3gpp_parse_cemode_query_response (b.command + strlen ("+CEMODE="), &mode, NULL));
    g_assert_cmpint (mode, ==, b.mode);
  }
  // A NULL output is allowed; the parse still reports success.
  g_assert_true (kx_3gpp_parse_cemode_query_response ("+CEMODE: 2", NULL, NULL));

  static const struct {
    const char *reply;
    const char *message;
  } failures[] = {
    { "+CEMODE: 4", "Couldn't parse UE mode of operation: '4' (value 4)" },
    { "+CEMODE: x", "Couldn't parse UE mode of operation: 'x' (value 0)" },
    { "+CEMODE:", "Couldn't parse UE mode of operation: '' (value 0)" },
  };
  for (const auto &f : failures) {
    g_autoptr (GError) error = NULL;
    // The start value is a valid mode, so any write by a failing parse would be seen below.
    KXModem3gppEpsUeModeOperation mode = KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2;
    g_assert_false (kx_3gpp_parse_cemode_query_response (f.reply, &mode, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, f.message);
    g_assert_cmpint (mode, ==, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2);
  }

  // The builder must raise this GLib critical and return NULL for UNKNOWN.
  kx::test::assert_critical ("kx_3gpp_build_cemode_set_request: assertion "
                             "'mode != KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN' failed", [&] {
    g_assert_null (kx_3gpp_build_cemode_set_request (KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN));
  });
}

// Maps free text to access-technology flags; parts joined by '/' or '-' add their flags together,
// as in "CDMA-EVDO/LTE".
static void
test_string_to_access_tech (void)
{
  using enum_t = KXModemAccessTechnology;
  constexpr enum_t LTE = KX_MODEM_ACCESS_TECHNOLOGY_LTE;
  constexpr enum_t UMTS = KX_MODEM_ACCESS_TECHNOLOGY_UMTS;
  constexpr enum_t HSPA = KX_MODEM_ACCESS_TECHNOLOGY_HSPA;
  constexpr enum_t HSPA_PLUS = KX_MODEM_ACCESS_TECHNOLOGY_HSPA_PLUS;
  constexpr enum_t EVDO0 = KX_MODEM_ACCESS_TECHNOLOGY_EVDO0;
  constexpr enum_t RTT = KX_MODEM_ACCESS_TECHNOLOGY_1XRTT;

  // Per these rows, "EVDO rev A" still gives EVDO0, since only the "RelA" spelling gives EVDOA,
  // and "hspa" and "HSPA+" give different flags.
  static const struct {
    const char *text;
    enum_t      act;
  } cases[] = {
    { "UMTS", UMTS },
    { "WCDMA", UMTS },
    { "3G", UMTS },
    { "LTE", LTE },
    { "4g", LTE },
    { "HSPA+", HSPA_PLUS },
    { "hspa", HSPA },
    { "HSDPA/HSUPA", KX_MODEM_ACCESS_TECHNOLOGY_HSDPA | KX_MODEM_ACCESS_TECHNOLOGY_HSUPA },
    { "GSM/GPRS/EDGE", KX_MODEM_ACCESS_TECHNOLOGY_GSM | KX_MODEM_ACCESS_TECHNOLOGY_GPRS |
                       KX_MODEM_ACCESS_TECHNOLOGY_EDGE },
    { "EvDO RelA", KX_MODEM_ACCESS_TECHNOLOGY_EVDOA },
    { "evdo relb", KX_MODEM_ACCESS_TECHNOLOGY_EVDOB },
    { "EvDO Rel0", EVDO0 },
    { "CDMA2000 1X", RTT },
    { "1xRTT", RTT },
    { "EVDO", EVDO0 },
    { "EVDO rev A", EVDO0 },
    { "EVDOX", {} },           /* not a whole word */
    { "evdo", {} },            /* the leading words are exact in case */
    { "CDMA", RTT },
    { "CDMA-EVDO", EVDO0 | RTT },
    { "CDMA-EVDO/LTE", EVDO0 | RTT | LTE },
    { "No Service", {} },
    { "", {} },
  };

  // Rows written {} expect no flags at all, i.e. 0.
  for (const auto &c : cases)
    g_assert_cmpuint (kx_string_to_access_tech (c.text), ==, c.act);

  // NULL triggers the string != NULL critical and the call returns 0.
  kx::test::assert_critical ("kx_string_to_access_tech: assertion 'string != NULL' failed",
                             [&] { g_assert_cmpuint (kx_string_to_access_tech (NULL), ==, 0); });
}

// Each test is registered under its own path, and g_test_run returns nonzero if any of them fails.
int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/ws46", test_ws46);
  g_test_add_func ("/3gpp/ws46/unknown", test_ws46_unknown);
  g_test_add_func ("/3gpp/cfun", test_cfun);
  g_test_add_func ("/3gpp/cemode", test_cemode);
  g_test_add_func ("/3gpp/string-to-access-tech", test_string_to_access_tech);
  return g_test_run ();
}
