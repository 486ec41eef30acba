/* The u-blox model table and what rests on it: model lookup, support
 * settings, supported bands, +URAT and +UBANDSEL, beyond the recorded
 * replies of the self-check. */

#include "kx-ublox-models.h"

#include <initializer_list>

#include "kx-errors.h"
#include "kx-test-arrays.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::array_of;
using kx::test::assert_array_is;
using kx::test::assert_error;

// Pastes the short name onto the band enum prefix, so B (EGSM) reads KX_MODEM_BAND_EGSM.
#define B(name) KX_MODEM_BAND_##name

// Short names for mode sets so each case fits on a line; M0, no mode, also serves as the "no
// preferred mode" half of a combination.
static constexpr KXModemMode M0 = KX_MODEM_MODE_NONE;
static constexpr KXModemMode M2 = KX_MODEM_MODE_2G;
static constexpr KXModemMode M4 = KX_MODEM_MODE_3G;
static constexpr KXModemMode M6 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G;
static constexpr KXModemMode M12 = KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;
static constexpr KXModemMode M14 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;

/* The first row whose name is a prefix of the model wins. */
static void
test_model_lookup (void)
{
  static const struct {
    const char                        *model;
    std::initializer_list<KXModemBand> bands;
  } cases[] = {
    /* Not row 19 (TOBY-L200): TOBY-L201 is the first prefix. */
    { "TOBY-L2010", { B (UTRAN_5), B (UTRAN_2), B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_13),
                      B (EUTRAN_17) } },
    { "SARA-R410M-02B-00", { B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_8),
                             B (EUTRAN_12), B (EUTRAN_13), B (EUTRAN_19), B (EUTRAN_20), B (EUTRAN_28),
                             B (EUTRAN_39) } },
    /* Only the modes the model has: 2G, then 3G, then 4G. */
    { "LARA-R211", { B (EGSM), B (DCS), B (EUTRAN_3), B (EUTRAN_7), B (EUTRAN_20) } },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = kx_ublox_get_supported_bands (c.model, NULL, &error);
    g_assert_no_error (error);
    assert_array_is (bands, c.bands);
  }

  /* Nothing found: no list and no error, only a log line. */
  for (const char *model : { "XYZ", "SARA-R4", "toby-l201" }) {
    // A new capture for each model, so the line checked is the one this lookup wrote.
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = kx_ublox_get_supported_bands (model, NULL, &error);
    g_assert_null (bands);
    g_assert_no_error (error);
    g_autofree char *line = g_strdup_printf ("unknown model name given when looking for supported bands: %s", model);
    log.assert_has (line);
  }
}

static void
test_support_config (void)
{
  // Starts unloaded, so the check after the two failures shows that neither of them marked the
  // config as loaded.
  KXUbloxSupportConfig config = { FALSE, KX_UBLOX_SUPPORT_UNKNOWN, KX_UBLOX_SUPPORT_UNKNOWN,
                                  KX_UBLOX_SUPPORT_UNKNOWN };
  g_autoptr (GError) error = NULL;

  // A NULL model gets its own message, distinct from that for a name with no row.
  g_assert_false (kx_ublox_get_support_config (NULL, &config, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Support configuration unknown for unknown model");
  g_clear_error (&error);
  g_assert_false (kx_ublox_get_support_config ("SARA-R4", &config, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No support configuration found for modem: SARA-R4");
  g_clear_error (&error);
  g_assert_false (config.loaded);

  g_assert_true (kx_ublox_get_support_config ("TOBY-L4906", &config, &error));
  g_assert_no_error (error);
  g_assert_true (config.loaded);
  g_assert_cmpint (config.networking, ==, KX_UBLOX_SUPPORT_SUPPORTED);
  g_assert_cmpint (config.uact, ==, KX_UBLOX_SUPPORT_SUPPORTED);
  g_assert_cmpint (config.ubandsel, ==, KX_UBLOX_SUPPORT_UNSUPPORTED);

  // The config is reused from the previous lookup, so each of the three fields checked here must
  // be overwritten, not left over.
  g_assert_true (kx_ublox_get_support_config ("SARA-G350", &config, &error));
  g_assert_cmpint (config.networking, ==, KX_UBLOX_SUPPORT_UNSUPPORTED);
  g_assert_cmpint (config.uact, ==, KX_UBLOX_SUPPORT_UNSUPPORTED);
  g_assert_cmpint (config.ubandsel, ==, KX_UBLOX_SUPPORT_SUPPORTED);
}

/* +URAT=?: the order of the combinations, the errors and the log lines. */
static void
test_urat_test (void)
{
  // In the third case 9 is dropped with a log line, and preferred 1 (2G+3G) is refused as not a
  // single technology, so only allowed 1 with no preference or with 2G is left.
  static const struct {
    const char                              *response;
    std::initializer_list<KXModeCombination> combinations;
    const char                              *error;
    std::initializer_list<const char *>      log_lines;
  } cases[] = {
    { "+URAT: (0,1,2),(0,2)", { { M2, M0 }, { M6, M0 }, { M6, M2 }, { M6, M4 }, { M4, M0 } }, NULL, {} },
    { "+URAT: (0),(0)", { { M2, M0 } }, NULL, {} },
    { "+URAT: (1,9),(0,1,7)", { { M6, M0 }, { M6, M2 } }, NULL,
      { "unexpected AcT value: 9", "AcT preferred value should be a single AcT: 1",
        "unexpected AcT preferred value: 7" } },
    { "+URAT: 7", {}, "No combinations built from +URAT=? response", { "unexpected AcT value: 7" } },
    { "+URAT: (0),(0),(0)", {}, "Unexpected number of groups in +URAT=? response: 3", {} },
    { "+URAT: ", {}, "No selected RAT values given in +URAT=? response", {} },
  };
  // Trace of the first case: allowed 0, 1 and 2 are 2G, 2G+3G and 3G, and preferred 0 and 2 are 2G
  // and 3G. A single-mode set takes only no preference, while 2G+3G takes none, 2G or 3G, giving
  // five combinations in the order of the allowed values.
  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) combinations = kx_ublox_parse_urat_test_response (c.response, NULL, &error);
    if (c.error) {
      g_assert_null (combinations);
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
    } else {
      g_assert_no_error (error);
      assert_array_is (combinations, c.combinations);
    }
    for (const char *line : c.log_lines)
      log.assert_has (line);
  }

  /* A range error of the number list is passed on. */
  g_autoptr (GError) error = NULL;
  // The "(2-1)" group fails in the interval parser, and its message comes out unchanged instead of
  // a "No combinations" error.
  g_assert_null (kx_ublox_parse_urat_test_response ("+URAT: (2-1)", NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "interval start (2) cannot be bigger than interval stop (1)");
}

/* A model of all three technologies, or none known, leaves the list as it
 * is: the very same list. */
static void
test_filter_untouched (void)
{
  // TOBY-L200 has all three technologies, XYZ has no row and NULL is no model; all three must
  // leave the list alone.
  for (const char *model : { "TOBY-L200", "XYZ", (const char *) NULL }) {
    g_autoptr (GError) error = NULL;
    GArray *combinations = kx_ublox_parse_urat_test_response ("+URAT: (0-6),(0,2,3)", NULL, &error);
    g_assert_no_error (error);
    g_autoptr (GArray) filtered = kx_ublox_filter_supported_modes (model, combinations, NULL, &error);
    g_assert_no_error (error);
    // Pointer equality: the filter returns the array it was given, not a copy.
    g_assert_true (filtered == combinations);
    // Sixteen from "(0-6),(0,2,3)": three single-mode sets with no preference, three two-mode sets
    // with none or either mode, and the three-mode set with none or any of three, so 3 + 9 + 4.
    g_assert_cmpuint (filtered->len, ==, 16);
    g_assert_cmpuint (kx_ublox_get_modem_mode_any (filtered), ==, M14);
  }
}

static void
test_modem_mode_any (void)
{
  // In the first two cases, two combinations have no preferred mode and their sets have the same
  // number of modes; the earlier one is expected, M2 in the first and M6 in the second.
  static const struct {
    std::initializer_list<KXModeCombination> combinations;
    KXModemMode                              any;
  } cases[] = {
    { { { M2, M0 }, { M6, M2 }, { M4, M0 } }, M2 },
    { { { M12, M4 }, { M6, M0 }, { M12, M0 } }, M6 },
    /* Built by hand without a combination lacking a preferred mode. */
    { { { M6, M2 } }, M0 },
    { {}, M0 },
  };
  for (const auto &c : cases) {
    g_autoptr (GArray) combinations = array_of (c.combinations);
    g_assert_cmpuint (kx_ublox_get_modem_mode_any (combinations), ==, c.any);
  }
}

/* +URAT?: outputs are written only on success. */
static void
test_urat_read (void)
{
  // "+URAT: 2,3" fails because 2 is 3G and 3 is 4G, so the preferred mode lies outside the allowed
  // set. "+URAT: 1,1" fails because 1 is 2G+3G, not one technology. "+URAT: 0,0" is accepted with
  // 2G both allowed and preferred, unlike the +URAT=? parser, which pairs a single mode only with
  // no preference.
  static const struct {
    const char  *response;
    KXModemMode  allowed;
    KXModemMode  preferred;
    const char  *error;
  } cases[] = {
    { "+URAT: 0,0", M2, M2, NULL },
    { "+URAT: 2,3", M0, M0, "AcT preferred value (4g) not a subset of the allowed value (3g)" },
    { "+URAT: 1,1", M0, M0, "AcT preferred value should be a single AcT: 2g, 3g" },
    { "+URAT: 7", M0, M0, "Unexpected AcT selected value: 7" },
    { "+URAT: 1,7", M0, M0, "Unexpected AcT preferred value: 7" },
    { "+URAT: 99999999999", M0, M0, "Couldn't read AcT selected value" },
    { "\r\nOK\r\n", M0, M0, "Couldn't parse +URAT response: \r\nOK\r\n" },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // Outputs are preset to ANY, a value no case expects, so the failure branch can show that they
    // were left untouched.
    KXModemMode allowed = KX_MODEM_MODE_ANY;
    KXModemMode preferred = KX_MODEM_MODE_ANY;
    // The over-long number fails while the selected value is read, so it gets "Couldn't read" and
    // not the "Unexpected" range message of "+URAT: 7".
    const gboolean ok = kx_ublox_parse_urat_read_response (c.response, NULL, &allowed, &preferred, &error);
    if (c.error) {
      g_assert_false (ok);
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
      g_assert_cmpuint (allowed, ==, KX_MODEM_MODE_ANY);
      g_assert_cmpuint (preferred, ==, KX_MODEM_MODE_ANY);
    } else {
      g_assert_true (ok);
      g_assert_cmpuint (allowed, ==, c.allowed);
      g_assert_cmpuint (preferred, ==, c.preferred);
    }
  }
}

static void
test_urat_build_errors (void)
{
  // Each pair either asks for 5G, which no AcT value covers, or asks for no mode at all; all give
  // the same error.
  static const KXModeCombination cases[] = {
    { KX_MODEM_MODE_5G, M0 }, { M0, M0 }, { M14, KX_MODEM_MODE_5G }, { M6 | KX_MODEM_MODE_5G, M2 },
  };
  for (const KXModeCombination &c : cases) {
    g_autoptr (GError) error = NULL;
    g_assert_null (kx_ublox_build_urat_set_command (c.allowed, c.preferred, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No AcT value matches requested mode");
  }
}

static void
test_ubandsel_parse (void)
{
  // One error slot serves every call below; it is cleared after each call that sets it, and calls
  // that return NULL without an error leave it empty.
  g_autoptr (GError) error = NULL;

  /* In the order of the frequencies, 2G before 3G before 4G for each. */
  g_autoptr (GArray) bands = kx_ublox_parse_ubandsel_response ("+UBANDSEL: 700,1700\r\n", "LARA-R204", NULL, &error);
  g_assert_no_error (error);
  assert_array_is (bands, { B (EUTRAN_13), B (EUTRAN_4) });

  // A single space before the prefix is enough for the whole reply to be refused, and the reply is
  // quoted back in the message.
  g_assert_null (kx_ublox_parse_ubandsel_response (" +UBANDSEL: 850", "TOBY-R200", NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse +UBANDSEL response: ' +UBANDSEL: 850'");
  g_clear_error (&error);

  /* No frequency at all is no list, without an error. */
  g_assert_null (kx_ublox_parse_ubandsel_response ("+UBANDSEL: \r\n", "TOBY-R200", NULL, &error));
  g_assert_no_error (error);

  // For an unknown model the lookup logs a line and the parse fails with an error, instead of the
  // quiet NULL that an empty frequency list gives.
  kx::test::LogCapture log;
  g_assert_null (kx_ublox_parse_ubandsel_response ("+UBANDSEL: 850", "XYZ", NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                "No known band selection values matched in +UBANDSEL response: '+UBANDSEL: 850'");
  log.assert_has ("unknown model name given when looking for bands: XYZ");
}

static void
test_ubandsel_build (void)
{
  // code and error are 0 and NULL in the rows where a command is expected.
  static const struct {
    std::initializer_list<KXModemBand> bands;
    const char                        *model;
    const char                        *command;
    gint                               code;
    const char                        *error;
  } cases[] = {
    /* ANY alone whatever the model; beside other bands it is just unlisted. */
    { { B (ANY) }, "XYZ", "+UBANDSEL=0", 0, NULL },
    { { B (ANY) }, NULL, "+UBANDSEL=0", 0, NULL },
    { { B (ANY), B (EGSM) }, "SARA-G310", "+UBANDSEL=900", 0, NULL },
    /* Equal frequencies are all written. */
    { { B (UTRAN_5), B (G850) }, "SARA-U201", "+UBANDSEL=850,850", 0, NULL },
    /* A band of the model without a frequency is left out. */
    { { B (EUTRAN_9), B (EUTRAN_1) }, "TOBY-L4206", "+UBANDSEL=2100", 0, NULL },
    { { B (EUTRAN_9) }, "TOBY-L4206", NULL, KX_CORE_ERROR_UNSUPPORTED, "Given band combination is unsupported" },
    { { B (EUTRAN_1) }, "SARA-G310", NULL, KX_CORE_ERROR_UNSUPPORTED, "Given band combination is unsupported" },
    { { B (EGSM) }, "XYZ", NULL, KX_CORE_ERROR_FAILED, "Unknown modem model XYZ" },
  };
  // For TOBY-L4206, EUTRAN_9 has no frequency and is dropped: with EUTRAN_1 the command is 2100,
  // and alone it leaves nothing to send, which is UNSUPPORTED rather than FAILED.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = array_of (c.bands);
    g_autofree char *command = kx_ublox_build_ubandsel_set_command (bands, c.model, &error);
    // Compares the command text where one is expected, and otherwise the error domain, code and
    // message.
    kx::test::assert_text_or_error (command, c.command, error, KX_CORE_ERROR, c.code, c.error);
  }
}

int
main (int argc, char **argv)
{
  // Verbose here, unlike the robustness program.
  kx::test::init_verbose (&argc, &argv);

  // Every path shares the /ublox/models/ prefix, so the suite runs as one group.
  g_test_add_func ("/ublox/models/model-lookup", test_model_lookup);
  g_test_add_func ("/ublox/models/support-config", test_support_config);
  g_test_add_func ("/ublox/models/urat-test", test_urat_test);
  g_test_add_func ("/ublox/models/filter-untouched", test_filter_untouched);
  g_test_add_func ("/ublox/models/modem-mode-any", test_modem_mode_any);
  g_test_add_func ("/ublox/models/urat-read", test_urat_read);
  g_test_add_func ("/ublox/models/urat-build-errors", test_urat_build_errors);
  g_test_add_func ("/ublox/models/ubandsel-parse", test_ubandsel_parse);
  g_test_add_func ("/ublox/models/ubandsel-build", test_ubandsel_build);
  return g_test_run ();
}
