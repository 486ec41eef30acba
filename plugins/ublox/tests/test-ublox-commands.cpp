/* The u-blox commands beyond the recorded replies of the self-check: their
 * errors, and what a reply without the expected line gives. */

#include "kx-ublox-commands.h"

#include <initializer_list>

#include "kx-errors.h"
#include "kx-test-arrays.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::assert_array_is;
using kx::test::assert_error;

// Keeps the expected band lists short: B (EGSM) is KX_MODEM_BAND_EGSM.
#define B(name) KX_MODEM_BAND_##name

/* A reply without the counters is an error, not four zero counts (which
 * would read as every PIN and PUK blocked); the outputs stay as they were. */
static void
test_upincnt_without_counters (void)
{
  // A bare OK, an empty reply, a reply one counter short and another command's line; each must
  // fail with a message that quotes the reply.
  for (const char *response : { "\r\nOK\r\n", "", "+UPINCNT: 3,3,10\r\n", "+CPIN: READY\r\n" }) {
    g_autoptr (GError) error = NULL;
    // Outputs start at 7 so any write by a failed parse shows up in the checks below.
    guint pin = 7, pin2 = 7, puk = 7, puk2 = 7;

    g_assert_false (kx_ublox_parse_upincnt_response (response, &pin, &pin2, &puk, &puk2, &error));
    g_autofree char *message = g_strdup_printf ("Couldn't parse +UPINCNT response: %s", response);
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, message);
    g_assert_cmpuint (pin, ==, 7);
    g_assert_cmpuint (pin2, ==, 7);
    g_assert_cmpuint (puk, ==, 7);
    g_assert_cmpuint (puk2, ==, 7);
  }

  g_autoptr (GError) error = NULL;
  guint pin = 7, pin2 = 7, puk = 7, puk2 = 7;
  // A count too large for a guint is a separate error, UNSUPPORTED rather than FAILED, and it
  // names the PUK field.
  g_assert_false (kx_ublox_parse_upincnt_response ("+UPINCNT: 3,3,99999999999,10", &pin, &pin2, &puk, &puk2,
                                                   &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "Couldn't parse PUK attempts");
}

static void
test_profile_and_mode_errors (void)
{
  g_autoptr (GError) error = NULL;
  KXUbloxUsbProfile profile = KX_UBLOX_USB_PROFILE_UNKNOWN;
  KXUbloxNetworkingMode mode = KX_UBLOX_NETWORKING_MODE_UNKNOWN;

  // The line parses but ACM is not among the known profiles, hence UNSUPPORTED; a reply with no
  // +UUSBCONF line gives FAILED instead.
  g_assert_false (kx_ublox_parse_uusbconf_response ("+UUSBCONF: 1,\"ACM\",,\"0x1140\"\r\n", &profile, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "Unknown USB profile: 'ACM'");
  g_clear_error (&error);
  g_assert_false (kx_ublox_parse_uusbconf_response ("OK", &profile, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse profile response");
  g_clear_error (&error);
  // Neither failure wrote the profile.
  g_assert_cmpint (profile, ==, KX_UBLOX_USB_PROFILE_UNKNOWN);

  g_assert_false (kx_ublox_parse_ubmconf_response ("+UBMCONF: 3\r\n", &mode, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "Unknown mode id: '3'");
  g_clear_error (&error);
  // An id too large to convert gives the generic parse failure, not the unknown-id message seen
  // for 3.
  g_assert_false (kx_ublox_parse_ubmconf_response ("+UBMCONF: 99999999999\r\n", &mode, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse networking mode response");
  g_clear_error (&error);
  g_assert_cmpint (mode, ==, KX_UBLOX_NETWORKING_MODE_UNKNOWN);
}

static void
test_uipaddr_errors (void)
{
  g_autoptr (GError) error = NULL;
  guint cid = 0;
  g_autofree char *if_name = NULL;
  g_autofree char *ipv4 = NULL;

  // With only CID and name the address fields are missing, so the whole line fails to match.
  g_assert_false (kx_ublox_parse_uipaddr_response ("+UIPADDR: 1,\"ccinet0\"", &cid, &if_name, NULL, NULL, NULL,
                                                   NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "Couldn't match +UIPADDR response");
  g_clear_error (&error);

  /* An empty interface name fails only when it is asked for. */
  static const char *no_name = "+UIPADDR: 1,\"\",\"5.168.120.13\",\"255.255.255.0\",\"\",\"\"";
  g_assert_false (kx_ublox_parse_uipaddr_response (no_name, &cid, &if_name, &ipv4, NULL, NULL, NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing interface name");
  g_clear_error (&error);
  // Failing on the name leaves ipv4 untouched although the address is in the reply.
  g_assert_null (ipv4);
  // With no name requested the same line parses, and CID and IPv4 come through.
  g_assert_true (kx_ublox_parse_uipaddr_response (no_name, &cid, NULL, &ipv4, NULL, NULL, NULL, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (cid, ==, 1);
  g_assert_cmpstr (ipv4, ==, "5.168.120.13");
}

static void
test_cfun_unknown_state (void)
{
  g_autoptr (GError) error = NULL;
  KXModemPowerState state = KX_MODEM_POWER_STATE_UNKNOWN;

  // 2 is a state the parser does not map, so it fails, naming the number, and state stays UNKNOWN.
  g_assert_false (kx_ublox_parse_cfun_response ("+CFUN: 2", &state, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown +CFUN state: 2");
  g_assert_cmpint (state, ==, KX_MODEM_POWER_STATE_UNKNOWN);
}

static void
test_uact (void)
{
  g_autoptr (GError) error = NULL;

  /* Ascending numbers; one that is no band keeps its place. */
  g_autoptr (GArray) bands = kx_ublox_parse_uact_response ("+UACT: ,,,999,900,149\r\n", &error);
  g_assert_no_error (error);
  // Three numbers give three entries: 999 and 149 map to UNKNOWN, 900 to EGSM.
  assert_array_is (bands, { B (UNKNOWN), B (EGSM), B (UNKNOWN) });

  // An empty value list and an empty reply both fail; the message quotes the reply between single
  // quotes.
  for (const char *response : { "+UACT: ,,,\r\n", "" }) {
    g_assert_null (kx_ublox_parse_uact_response (response, &error));
    g_autofree char *message = g_strdup_printf ("No known band selection values matched in +UACT response: '%s'",
                                                response);
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, message);
    g_clear_error (&error);
  }
}

static void
test_uact_test (void)
{
  static const struct {
    const char                        *response;
    // One expected list per out-list, the first being 2G as the logged message shows.
    std::initializer_list<KXModemBand> bands[3];  /* empty: no list */
    const char                        *error;
    const char                        *log_line;
  } cases[] = {
    /* An empty 2G group beside a filled 3G group: no 2G list, no error. */
    { "+UACT: ,,,(),(1,8)\r\n", { {}, { B (UTRAN_1), B (UTRAN_8) }, {} }, NULL, NULL },
    /* A group that does not parse is logged and gives no list. */
    { "+UACT: ,,,(x),(1)\r\n", { {}, { B (UTRAN_1) }, {} }, NULL,
      "couldn't parse list of supported 2G bands: couldn't parse integer: 'x'" },
    { "+UACT: ,,,(),()\r\n", {}, "no supported frequencies reported: +UACT: ,,,(),()\r\n", NULL },
    { "OK", {}, "frequency groups not found: OK", NULL },
    { "+UACT: ,,,\r\n", {}, "frequency groups not found: +UACT: ,,,\r\n", NULL },
  };
  for (const auto &c : cases) {
    // Collects the log lines of this case so the expected line can be checked after the parse.
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    // NULL first, so g_assert_null below proves that a list the parser had nothing for was never
    // set.
    GArray *lists[3] = { NULL, NULL, NULL };
    const gboolean ok = kx_ublox_parse_uact_test (c.response, NULL, &lists[0], &lists[1], &lists[2], &error);
    // On failure only the error is checked; the lists are not looked at.
    if (c.error) {
      g_assert_false (ok);
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
    } else {
      g_assert_true (ok);
      for (guint i = 0; i < 3; i++) {
        // An empty expected list means the parser must give no list at all, never an empty array.
        if (c.bands[i].size () == 0) {
          g_assert_null (lists[i]);
          continue;
        }
        assert_array_is (lists[i], c.bands[i]);
        g_array_unref (lists[i]);
      }
    }
    if (c.log_line)
      log.assert_has (c.log_line);
  }
}

static void
test_uact_build (void)
{
  static const struct {
    std::initializer_list<KXModemBand> bands;
    const char                        *command;
    const char                        *error;
  } cases[] = {
    { {}, "+UACT=,,,", NULL },
    { { B (EUTRAN_48), B (UTRAN_25), B (G810) }, "+UACT=,,,148,25,810", NULL },
    { { B (CDMA_BC0) }, NULL, "Band unsupported by this plugin: cdma-bc0" },
    /* Beyond the u-blox numbering (XMM modems know it). */
    { { B (EUTRAN_49) }, NULL, "Band unsupported by this plugin: eutran-49" },
    /* ANY beside other bands has no number. */
    { { B (ANY), B (EGSM) }, NULL, "Band unsupported by this plugin: any" },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // array_of turns the expected list into a GArray of KXModemBand, freed here by g_autoptr.
    g_autoptr (GArray) bands = kx::test::array_of (c.bands);
    g_autofree char *command = kx_ublox_build_uact_set_command (bands, &error);
    // Each case expects either a command or an error: a NULL command means the UNSUPPORTED error
    // with the case's message.
    kx::test::assert_text_or_error (command, c.command, error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, c.error);
  }
}

static void
test_uauthreq_errors (void)
{
  g_autoptr (GError) error = NULL;

  // One group where two are expected fails on the group count, and 0 is returned.
  g_assert_cmpuint (kx_ublox_parse_uauthreq_test ("+UAUTHREQ: (1-4)", NULL, &error), ==, 0);
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected number of groups in +UAUTHREQ=? response: 1");
  g_clear_error (&error);

  kx::test::LogCapture log;
  // Neither 4 nor 5 is a known method: 4 is logged as unexpected and, with nothing left, the call
  // returns 0 with an error.
  g_assert_cmpuint (kx_ublox_parse_uauthreq_test ("+UAUTHREQ: (1-4),(4-5)", NULL, &error), ==, 0);
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                "No supported authentication methods in +UAUTHREQ=? response");
  log.assert_has ("unexpected +UAUTHREQ value: 4");
  g_clear_error (&error);

  // 9 beside 3 does not fail the call; the result is KX_UBLOX_BEARER_ALLOWED_AUTH_AUTO with no
  // error.
  g_assert_cmpuint (kx_ublox_parse_uauthreq_test ("+UAUTHREQ: (1-4),(3,9)", NULL, &error), ==,
                    KX_UBLOX_BEARER_ALLOWED_AUTH_AUTO);
  g_assert_no_error (error);
}

static void
test_ugcntrd (void)
{
  static const char *two_lines = "+UGCNTRD: 1, 100, 0, 100, 0\r\n+UGCNTRD: 31,2704,1819,2724,1839\r\n";
  g_autoptr (GError) error = NULL;
  guint64 total_rx = 0;

  // CID 3 is on neither line, so the call fails even though only total RX was requested.
  g_assert_false (kx_ublox_parse_ugcntrd_response_for_cid (two_lines, 3, NULL, NULL, NULL, &total_rx, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No statistics found for CID 3");
  g_clear_error (&error);
  // CID 0 is refused as invalid rather than reported as not found.
  g_assert_false (kx_ublox_parse_ugcntrd_response_for_cid (two_lines, 0, NULL, NULL, NULL, &total_rx, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid CID given");
  g_clear_error (&error);

  /* Only the counters asked for are read. */
  static const char *too_big = "+UGCNTRD: 1,18446744073709551616,0,0,77\r\n";
  // The first counter, session TX, is 2^64, one past the guint64 range; with only total RX
  // requested it is never read and the call gives 77.
  g_assert_true (kx_ublox_parse_ugcntrd_response_for_cid (too_big, 1, NULL, NULL, NULL, &total_rx, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (total_rx, ==, 77);
  guint64 session_tx = 0;
  // Requesting session TX as well makes the overflowing field fail the call with a message naming
  // it.
  g_assert_false (kx_ublox_parse_ugcntrd_response_for_cid (too_big, 1, &session_tx, NULL, NULL, &total_rx, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing session TX bytes");
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);

  // Each test is registered under /ublox/commands/ with a name matching its function.
  g_test_add_func ("/ublox/commands/upincnt-without-counters", test_upincnt_without_counters);
  g_test_add_func ("/ublox/commands/profile-and-mode-errors", test_profile_and_mode_errors);
  g_test_add_func ("/ublox/commands/uipaddr-errors", test_uipaddr_errors);
  g_test_add_func ("/ublox/commands/cfun-unknown-state", test_cfun_unknown_state);
  g_test_add_func ("/ublox/commands/uact", test_uact);
  g_test_add_func ("/ublox/commands/uact-test", test_uact_test);
  g_test_add_func ("/ublox/commands/uact-build", test_uact_build);
  g_test_add_func ("/ublox/commands/uauthreq-errors", test_uauthreq_errors);
  g_test_add_func ("/ublox/commands/ugcntrd", test_ugcntrd);
  return g_test_run ();
}
