/* The XMM commands beyond the recorded replies of the self-check: their
 * errors, skipped values and log lines. */

#include "kx-xmm-commands.h"

#include <initializer_list>

#include "kx-errors.h"
#include "kx-test-arrays.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::assert_error;

// Pastes a band suffix onto the enum prefix, so B (EGSM) is KX_MODEM_BAND_EGSM.
#define B(name) KX_MODEM_BAND_##name

// Short mode masks; each name's number is the sum of the names it ORs, so M12 is M4 | M8 and M14
// is M2 | M4 | M8.
static constexpr KXModemMode M0 = KX_MODEM_MODE_NONE;
static constexpr KXModemMode M2 = KX_MODEM_MODE_2G;
static constexpr KXModemMode M4 = KX_MODEM_MODE_3G;
static constexpr KXModemMode M8 = KX_MODEM_MODE_4G;
static constexpr KXModemMode M12 = KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;
static constexpr KXModemMode M14 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;

static void
test_xact_test (void)
{
  // One row per reply: a non-NULL error is the expected failure message, log_lines are the
  // warnings the parse must log either way, and bands is the expected band list, read only on
  // success.
  static const struct {
    const char                          *response;
    const char                          *error;
    std::initializer_list<const char *>  log_lines;
    std::initializer_list<KXModemBand>   bands;
  } cases[] = {
    { "+XACT: (0-6),(0-2)", "Missing fields", {}, {} },
    { "+XACT: (),(0),101", "Missing modes", {}, {} },
    { "+XACT: (7),(0),101", "No modes list built from +XACT=? response", { "unexpected AcT supported value: 7" }, {} },
    /* 0 is skipped silently; 100 and 300 are no band numbers. */
    { "+XACT: (0-6),(0-2),0,100,300,abc", "No bands list built from +XACT=? response",
      { "unsupported band value: 100", "unsupported band value: 300", "unexpected band value: abc" }, {} },
    /* Bands in reply order; the 2G band alone leaves only 2G. */
    { "+XACT: (0-6),(0-2,9),166,0,900", NULL, { "unexpected AcT preferred value: 9" },
      { B (EUTRAN_66), B (EGSM) } },
  };
  // Each row gets its own log capture and out slots, so warnings and arrays from one row cannot
  // leak into the next.
  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) modes = NULL;
    g_autoptr (GArray) bands = NULL;
    const gboolean ok = kx_xmm_parse_xact_test_response (c.response, NULL, &modes, &bands, &error);
    // On failure the parser must hand back neither array, even when some values were read before
    // the error.
    if (c.error) {
      g_assert_false (ok);
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
      g_assert_null (modes);
      g_assert_null (bands);
    } else {
      g_assert_true (ok);
      // Only bands are compared on success, and modes are not checked here; in the fifth row 166
      // becomes EUTRAN_66 and 900 becomes EGSM, while the 0 and the preferred 9 add nothing.
      kx::test::assert_array_is (bands, c.bands);
    }
    // Checked after the parse, while this row's capture is still alive.
    for (const char *line : c.log_lines)
      log.assert_has (line);
  }
}

static void
test_xact_query (void)
{
  // A NULL error marks a row that must parse to the given mode and to exactly one band.
  static const struct {
    const char        *response;
    KXModeCombination  mode;
    const char        *error;
  } cases[] = {
    /* A single mode ignores the preferred value, even one past the table. */
    { "+XACT: 1,9,,101", { M4, M0 }, NULL },
    { "+XACT: 4,,,101", { M12, M0 }, NULL },
    { "+XACT: 7,,,101", {}, "Unsupported XACT AcT value: 7" },
    { "+XACT: 4,9,,101", {}, "Unsupported XACT preferred AcT value: 9" },
    { "+XACT: 4,,,999,100", {}, "Missing current band list" },
    { "+XACT: 4,,,", {}, "Invalid XACT? response" },
    { "OK", {}, "Couldn't parse +XACT response: OK" },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = NULL;
    // Preset to ANY so that a failed parse which still wrote allowed shows up below.
    KXModeCombination mode = { KX_MODEM_MODE_ANY, KX_MODEM_MODE_ANY };
    const gboolean ok = kx_xmm_parse_xact_query_response (c.response, &mode, &bands, &error);
    if (c.error) {
      g_assert_false (ok);
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
      g_assert_cmpuint (mode.allowed, ==, KX_MODEM_MODE_ANY);
      g_assert_null (bands);
    } else {
      g_assert_true (ok);
      g_assert_cmpuint (mode.allowed, ==, c.mode.allowed);
      g_assert_cmpuint (mode.preferred, ==, c.mode.preferred);
      // Every success row lists only 101; the row with 999,100 fails because neither number is a
      // band, which leaves no current band list.
      g_assert_cmpuint (bands->len, ==, 1);
    }
  }

  /* What is not asked for is not read. */
  g_autoptr (GError) error = NULL;
  KXModeCombination mode;
  // Mode only: AcT 6 with preferred 2 gives all three modes preferring 4G, and the empty band list
  // is never looked at.
  g_assert_true (kx_xmm_parse_xact_query_response ("+XACT: 6,2,,", &mode, NULL, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (mode.allowed, ==, M14);
  g_assert_cmpuint (mode.preferred, ==, M8);
  g_autoptr (GArray) bands = NULL;
  // Bands only: AcT 9 and preferred 9 would fail a mode read, but only 900 is read here, giving
  // EGSM; error is still NULL from the call above.
  g_assert_true (kx_xmm_parse_xact_query_response ("+XACT: 9,9,,900", NULL, &bands, &error));
  g_assert_no_error (error);
  g_assert_cmpint (g_array_index (bands, KXModemBand, 0), ==, B (EGSM));
}

static void
test_xact_build (void)
{
  // has_mode and has_bands choose between passing a value and passing NULL; success rows have a
  // command and code 0, failing rows a NULL command and the expected error.
  static const struct {
    gboolean                           has_mode;
    KXModeCombination                  mode;
    gboolean                           has_bands;
    std::initializer_list<KXModemBand> bands;
    const char                        *command;
    gint                               code;
    const char                        *error;
  } cases[] = {
    { FALSE, {}, TRUE, {}, "+XACT=,,,", 0, NULL },
    { FALSE, {}, TRUE, { B (EUTRAN_66), B (UTRAN_25) }, "+XACT=,,,166,25", 0, NULL },
    { TRUE, { KX_MODEM_MODE_5G, M0 }, FALSE, {}, NULL, KX_CORE_ERROR_FAILED, "No AcT value matches requested mode" },
    { TRUE, { M0, M0 }, FALSE, {}, NULL, KX_CORE_ERROR_FAILED, "No AcT value matches requested mode" },
    { TRUE, { M14, KX_MODEM_MODE_5G }, FALSE, {}, NULL, KX_CORE_ERROR_FAILED, "No AcT value matches requested mode" },
    { TRUE, { M2, M0 }, TRUE, { B (CDMA_BC0) }, NULL, KX_CORE_ERROR_UNSUPPORTED,
      "Band unsupported by this plugin: cdma-bc0" },
  };
  // The failing mode rows: 5G alone and NONE have no AcT value, and M14 with a 5G preference has
  // none either; the CDMA row has a valid 2G mode but fails on its band, with UNSUPPORTED rather
  // than FAILED.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = NULL;
    // bands stays NULL unless the row has bands; an empty but present array still adds the third
    // comma, as "+XACT=,,," in the first row, while mode-only commands in the self-check end after
    // two.
    if (c.has_bands)
      bands = kx::test::array_of (c.bands);
    g_autofree char *command = kx_xmm_build_xact_set_command (c.has_mode ? &c.mode : NULL, bands, &error);
    // Compares either the command text or the error domain, code and message, whichever the row
    // expects.
    kx::test::assert_text_or_error (command, c.command, error, KX_CORE_ERROR, c.code, c.error);
  }
}

static void
test_xcesq (void)
{
  g_autoptr (GError) error = NULL;
  // gsm, umts and lte are reused across calls, so each is cleared after it is checked.
  g_autoptr (KXSignal) gsm = NULL;
  g_autoptr (KXSignal) umts = NULL;
  g_autoptr (KXSignal) lte = NULL;

  /* UMTS RSSI is RSCP minus Ec/Io. */
  g_assert_true (kx_xmm_xcesq_response_to_signal_info ("+XCESQ: 0,99,99,41,29,255,255,255", NULL, &gsm, &umts, &lte,
                                                       &error));
  g_assert_no_error (error);
  g_assert_null (gsm);
  g_assert_null (lte);
  // RSCP level 41 and Ec/N0 level 29 give -80 and -10, as in the self-check table, so RSSI is -80
  // - (-10) = -70; rxlev 99 and the LTE 255s leave gsm and lte NULL.
  g_assert_cmpfloat_with_epsilon (kx_signal_get_rssi (umts), -70, 0.01);
  g_clear_object (&umts);

  /* RSSNR 101 is logged and gives no SNR; the LTE record stands on RSRQ. */
  {
    kx::test::LogCapture log;
    // Only lte is asked for; RSRQ level 19 gives -10.5, while RSRP 255 and RSSNR 101 give nothing.
    g_assert_true (kx_xmm_xcesq_response_to_signal_info ("+XCESQ: 0,99,99,255,255,19,255,101", NULL, NULL, NULL,
                                                         &lte, &error));
    g_assert_no_error (error);
    g_assert_cmpfloat_with_epsilon (kx_signal_get_rsrq (lte), -10.5, 0.01);
    g_assert_cmpfloat (kx_signal_get_snr (lte), ==, KX_SIGNAL_UNKNOWN);
    log.assert_has ("unexpected RSSNR level: 101");
    g_clear_object (&lte);
  }

  // With every measurement at 255 or 99 there is no record to build, so the call fails.
  g_assert_false (kx_xmm_xcesq_response_to_signal_info ("+XCESQ: 0,99,99,255,255,255,255,255", NULL, &gsm, &umts,
                                                        &lte, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't build detailed signal info");
  // error must be cleared before it is passed again.
  g_clear_error (&error);

  // Six unsigned levels; RSSNR is signed because replies carry negative values such as -32.
  guint v[6];
  gint rssnr = 0;
  // Three fields are too few, and the message quotes the whole reply.
  g_assert_false (kx_xmm_parse_xcesq_query_response ("+XCESQ: 0,99,99", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                                     &rssnr, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse +XCESQ response: +XCESQ: 0,99,99");
  g_clear_error (&error);
  // The fifth field, Ec/N0, does not fit a 32-bit guint, so the read fails at that field and the
  // message names it.
  g_assert_false (kx_xmm_parse_xcesq_query_response ("+XCESQ: 0,99,99,255,99999999999,19,46,3", &v[0], &v[1],
                                                     &v[2], &v[3], &v[4], &v[5], &rssnr, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read Ec/N0");
}

static void
test_xlcslsr (void)
{
  g_autoptr (GError) error = NULL;
  // The first four flags start FALSE, so values written before a failure show up in the later
  // check.
  gboolean invalid = FALSE, supl = FALSE, standalone = FALSE, assisted = FALSE, nmea = TRUE, glonass = TRUE;

  // Only eleven fields: the field count is checked and reported as UNSUPPORTED.
  g_assert_false (kx_xmm_parse_xlcslsr_test_response ("+XLCSLSR:(0-2),(0-3), ,(0-1), ,(0-1),(0-7200),(0-255),(0-1),"
                                                      "(0-2),(1-256)",
                                                      &invalid, &supl, &standalone, &assisted, &nmea, &glonass,
                                                      &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "Unsupported +XLCSLSR format: expected 12 fields");
  g_clear_error (&error);

  /* The answers before the bad field stay set. */
  static const char *bad_tenth = "+XLCSLSR:(0-2),(0-3), ,(0-1), ,(0-1),(0-7200),(0-255),(0-1),(x),(1-256),(0-1)";
  // The tenth field, (x), is the location response type; the four flags read from earlier fields
  // are TRUE afterwards.
  g_assert_false (kx_xmm_parse_xlcslsr_test_response (bad_tenth, &invalid, &supl, &standalone, &assisted, &nmea,
                                                      &glonass, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                "Unsupported +XLCSLSR format: invalid location response type field format");
  g_clear_error (&error);
  g_assert_true (invalid && supl && standalone && assisted);

  /* A bad field nobody asks about does not matter. */
  g_assert_true (kx_xmm_parse_xlcslsr_test_response (bad_tenth, NULL, NULL, NULL, NULL, NULL, &glonass, &error));
  g_assert_no_error (error);
  g_assert_true (glonass);
}

static void
test_xlcsslp (void)
{
  // code and error give the expected failure; a NULL error marks the one row that must succeed.
  static const struct {
    const char *response;
    const char *server;
    gint        code;
    const char *error;
  } cases[] = {
    { "+XLCSSLP: 1,supl.example.net,7275\r\n", "supl.example.net:7275", 0, NULL },
    { "+XLCSSLP:2,\"123.123.123.123\",7275", NULL, KX_CORE_ERROR_UNSUPPORTED,
      "Unsupported SUPL server address type (2) in response: +XLCSSLP:2,\"123.123.123.123\",7275" },
    { "+XLCSSLP:0,\"123.123.123.123\",0", NULL, KX_CORE_ERROR_FAILED,
      "Invalid SUPL address port number in response: +XLCSSLP:0,\"123.123.123.123\",0" },
    { "+XLCSSLP:0,\"\",7275", NULL, KX_CORE_ERROR_FAILED,
      "Missing SUPL server address in response: +XLCSSLP:0,\"\",7275" },
    { "+XLCSSLP:0", NULL, KX_CORE_ERROR_FAILED, "Couldn't parse +XLCSSLP response: +XLCSSLP:0" },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autofree char *server = NULL;
    // The first row shows an unquoted host, a space after the colon and a trailing CRLF all
    // accepted and joined as host:port; the failures are type 2 (UNSUPPORTED), port 0, an empty
    // quoted address and a reply with only the type, and each message quotes the reply.
    const gboolean ok = kx_xmm_parse_xlcsslp_query_response (c.response, &server, &error);
    if (c.error) {
      g_assert_false (ok);
      assert_error (error, KX_CORE_ERROR, c.code, c.error);
      // Failures must not hand back a server string.
      g_assert_null (server);
    } else {
      g_assert_true (ok);
      g_assert_no_error (error);
      g_assert_cmpstr (server, ==, c.server);
    }
  }
}

int
main (int argc, char **argv)
{
  // Verbose init, unlike the robustness binary, which keeps plain g_test_init to avoid log noise.
  kx::test::init_verbose (&argc, &argv);

  g_test_add_func ("/xmm/commands/xact-test", test_xact_test);
  g_test_add_func ("/xmm/commands/xact-query", test_xact_query);
  g_test_add_func ("/xmm/commands/xact-build", test_xact_build);
  g_test_add_func ("/xmm/commands/xcesq", test_xcesq);
  g_test_add_func ("/xmm/commands/xlcslsr", test_xlcslsr);
  g_test_add_func ("/xmm/commands/xlcsslp", test_xlcsslp);
  return g_test_run ();
}
