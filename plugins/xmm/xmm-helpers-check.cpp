/* xmm-helpers-check: the XMM parsers and builder against recorded modem
 * responses and the commands they must give. */

#include "kx-xmm-commands.h"

#include <cmath>

#include "kx-test-helpers-private.h"
#include "kx-test-self-check.h"

// Pastes a band suffix onto KX_MODEM_BAND_, so B (UTRAN_1) is KX_MODEM_BAND_UTRAN_1.
#define B(name) KX_MODEM_BAND_##name

/* +XACT ******************************************************************/

/* The band fields of the recorded responses. */
#define XACT_2G_NUMBERS "900,1800,1900,850"
#define XACT_3G_NUMBERS "1,2,4,5,8"
// Twenty-four numbers, matched one for one by XACT_4G_BANDS.
#define XACT_4G_NUMBERS \
  "101,102,103,104,105,107,108,111,112,113,117,118,119,120,121,126,128,129,130,138,139,140,141,166"

// Same order as the number lists: 900, 1800, 1900 and 850 are EGSM, DCS, PCS and G850; the 3G
// numbers name UTRAN bands directly; a 4G number is 100 plus the EUTRAN band, so 166 is EUTRAN_66.
#define XACT_2G_BANDS B (EGSM), B (DCS), B (PCS), B (G850)
#define XACT_3G_BANDS B (UTRAN_1), B (UTRAN_2), B (UTRAN_4), B (UTRAN_5), B (UTRAN_8)
#define XACT_4G_BANDS                                                                              \
  B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_8), \
  B (EUTRAN_11), B (EUTRAN_12), B (EUTRAN_13), B (EUTRAN_17), B (EUTRAN_18), B (EUTRAN_19),        \
  B (EUTRAN_20), B (EUTRAN_21), B (EUTRAN_26), B (EUTRAN_28), B (EUTRAN_29), B (EUTRAN_30),        \
  B (EUTRAN_38), B (EUTRAN_39), B (EUTRAN_40), B (EUTRAN_41), B (EUTRAN_66)

// Mode masks named by summing: M6 is M2 | M4, M10 is M2 | M8, and M14 is all three.
static constexpr KXModemMode M0 = KX_MODEM_MODE_NONE;
static constexpr KXModemMode M2 = KX_MODEM_MODE_2G;
static constexpr KXModemMode M4 = KX_MODEM_MODE_3G;
static constexpr KXModemMode M6 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G;
static constexpr KXModemMode M8 = KX_MODEM_MODE_4G;
static constexpr KXModemMode M10 = KX_MODEM_MODE_2G | KX_MODEM_MODE_4G;
static constexpr KXModemMode M12 = KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;
static constexpr KXModemMode M14 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;

// Parses a +XACT=? reply and requires success, the given mode combinations and the given bands.
static void
validate_xact_test_response (const char              *response,
                             const KXModeCombination *expected_modes,
                             guint                    n_expected_modes,
                             const KXModemBand       *expected_bands,
                             guint                    n_expected_bands)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) modes = NULL;
  g_autoptr (GArray) bands = NULL;

  gboolean ret = kx_xmm_parse_xact_test_response (response, NULL, &modes, &bands, &error);
  g_assert_no_error (error);
  g_assert (ret);

  // std::span views the C array together with its length, without copying it.
  kx::test::compare_mode_combinations (modes, std::span (expected_modes, n_expected_modes));
  kx_test_helpers_compare_bands (bands, expected_bands, n_expected_bands);
}

static void
test_xact_test_4g_only (void)
{
  // The same (0-6),(0-2) head gives one, five or sixteen combinations in these tests: the modes
  // follow which band families are listed, and the leading 0 adds none.
  static const KXModeCombination expected_modes[] = { { M8, M0 } };
  static const KXModemBand expected_bands[] = { XACT_4G_BANDS };

  validate_xact_test_response ("+XACT: (0-6),(0-2),0," XACT_4G_NUMBERS,
                               expected_modes, G_N_ELEMENTS (expected_modes),
                               expected_bands, G_N_ELEMENTS (expected_bands));
}

static void
test_xact_test_3g_4g (void)
{
  // The allowed masks are 3G, 4G and 3G+4G; only the two-mode mask takes a preference, none or
  // either of its modes, giving 2 + 3 = 5.
  static const KXModeCombination expected_modes[] = {
    { M4, M0 }, { M8, M0 }, { M12, M0 }, { M12, M4 }, { M12, M8 },
  };
  static const KXModemBand expected_bands[] = { XACT_3G_BANDS, XACT_4G_BANDS };

  validate_xact_test_response ("+XACT: (0-6),(0-2),0," XACT_3G_NUMBERS "," XACT_4G_NUMBERS,
                               expected_modes, G_N_ELEMENTS (expected_modes),
                               expected_bands, G_N_ELEMENTS (expected_bands));
}

static void
test_xact_test_2g_3g_4g (void)
{
  // Seven allowed masks: three single modes without a preference, three pairs with none or either
  // member, and all three with none or any one, giving 3 + 3 × 3 + 4 = 16.
  static const KXModeCombination expected_modes[] = {
    { M2, M0 },  { M4, M0 },  { M8, M0 },  { M6, M0 },  { M6, M2 },  { M6, M4 },
    { M10, M0 }, { M10, M2 }, { M10, M8 }, { M12, M0 }, { M12, M4 }, { M12, M8 },
    { M14, M0 }, { M14, M2 }, { M14, M4 }, { M14, M8 },
  };
  static const KXModemBand expected_bands[] = { XACT_2G_BANDS, XACT_3G_BANDS, XACT_4G_BANDS };

  validate_xact_test_response ("+XACT: (0-6),(0-2),0," XACT_2G_NUMBERS "," XACT_3G_NUMBERS "," XACT_4G_NUMBERS,
                               expected_modes, G_N_ELEMENTS (expected_modes),
                               expected_bands, G_N_ELEMENTS (expected_bands));
}

// Parses a +XACT? reply and requires success, the exact mode and the given bands.
static void
validate_xact_query_response (const char              *response,
                              const KXModeCombination *expected_mode,
                              const KXModemBand       *expected_bands,
                              guint                    n_expected_bands)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) bands = NULL;
  // Preset to ANY so that an unwritten mode fails the comparison.
  KXModeCombination mode = { KX_MODEM_MODE_ANY, KX_MODEM_MODE_ANY };

  gboolean ret = kx_xmm_parse_xact_query_response (response, &mode, &bands, &error);
  g_assert_no_error (error);
  g_assert (ret);

  g_assert_cmpuint (mode.allowed, ==, expected_mode->allowed);
  g_assert_cmpuint (mode.preferred, ==, expected_mode->preferred);

  kx_test_helpers_compare_bands (bands, expected_bands, n_expected_bands);
}

// Both query replies list the 3G and 4G numbers, so they share one expected band array.
static const KXModemBand xact_query_bands[] = { XACT_3G_BANDS, XACT_4G_BANDS };

static void
test_xact_query_3g_only (void)
{
  static const KXModeCombination expected_mode = { M4, M0 };

  // AcT 1 is 3G alone, so the preferred 1 is dropped and preferred stays NONE.
  validate_xact_query_response ("+XACT: 1,1,," XACT_3G_NUMBERS "," XACT_4G_NUMBERS, &expected_mode,
                                xact_query_bands, G_N_ELEMENTS (xact_query_bands));
}

static void
test_xact_query_3g_4g (void)
{
  static const KXModeCombination expected_mode = { M12, M4 };

  // AcT 4 is 3G plus 4G, and preferred 1 picks 3G; the set table writes the same pairing as
  // "+XACT=4,1,".
  validate_xact_query_response ("+XACT: 4,1,2," XACT_3G_NUMBERS "," XACT_4G_NUMBERS, &expected_mode,
                                xact_query_bands, G_N_ELEMENTS (xact_query_bands));
}

static const KXModemBand xact_set_bands_2g[] = { B (EGSM), B (DCS) };
static const KXModemBand xact_set_bands_3g[] = { B (UTRAN_1), B (UTRAN_2) };
static const KXModemBand xact_set_bands_4g[] = { B (EUTRAN_1), B (EUTRAN_2) };
static const KXModemBand xact_set_bands_all[] = {
  B (EGSM), B (DCS), B (UTRAN_1), B (UTRAN_2), B (EUTRAN_1), B (EUTRAN_2),
};
// ANY is written as the single band number 0.
static const KXModemBand xact_set_bands_any[] = { B (ANY) };

// A FALSE has_mode passes NULL for the mode and leaves the first two fields empty; NULL bands give
// no band list. The rows trace AcT codes 0 to 6 for 2G, 3G, 4G, 2G+3G, 3G+4G, 2G+4G and all three,
// and preferred 0, 1 or 2 for 2G, 3G or 4G, left empty for NONE; for example {M14, M8} with all
// bands gives "+XACT=6,2,,900,1800,1,2,101,102". The third field is empty in every row.
static const struct {
  gboolean           has_mode;
  KXModeCombination  mode;
  // Points at one of the arrays above, or is NULL for no band list; n_bands is its length.
  const KXModemBand *bands;
  guint              n_bands;
  const char        *expected_command;
} xact_set_tests[] = {
  { TRUE,  { M2, M0 },   NULL, 0, "+XACT=0,," },
  { TRUE,  { M4, M0 },   NULL, 0, "+XACT=1,," },
  { TRUE,  { M8, M0 },   NULL, 0, "+XACT=2,," },
  { TRUE,  { M6, M0 },   NULL, 0, "+XACT=3,," },
  { TRUE,  { M6, M2 },   NULL, 0, "+XACT=3,0," },
  { TRUE,  { M6, M4 },   NULL, 0, "+XACT=3,1," },
  { TRUE,  { M12, M0 },  NULL, 0, "+XACT=4,," },
  { TRUE,  { M12, M4 },  NULL, 0, "+XACT=4,1," },
  { TRUE,  { M12, M8 },  NULL, 0, "+XACT=4,2," },
  { TRUE,  { M10, M0 },  NULL, 0, "+XACT=5,," },
  { TRUE,  { M10, M2 },  NULL, 0, "+XACT=5,0," },
  { TRUE,  { M10, M8 },  NULL, 0, "+XACT=5,2," },
  { TRUE,  { M14, M0 },  NULL, 0, "+XACT=6,," },
  { TRUE,  { M14, M2 },  NULL, 0, "+XACT=6,0," },
  { TRUE,  { M14, M4 },  NULL, 0, "+XACT=6,1," },
  { TRUE,  { M14, M8 },  NULL, 0, "+XACT=6,2," },
  { FALSE, { M0, M0 },   xact_set_bands_2g, G_N_ELEMENTS (xact_set_bands_2g), "+XACT=,,,900,1800" },
  { FALSE, { M0, M0 },   xact_set_bands_3g, G_N_ELEMENTS (xact_set_bands_3g), "+XACT=,,,1,2" },
  { FALSE, { M0, M0 },   xact_set_bands_4g, G_N_ELEMENTS (xact_set_bands_4g), "+XACT=,,,101,102" },
  { FALSE, { M0, M0 },   xact_set_bands_all, G_N_ELEMENTS (xact_set_bands_all), "+XACT=,,,900,1800,1,2,101,102" },
  { FALSE, { M0, M0 },   xact_set_bands_any, G_N_ELEMENTS (xact_set_bands_any), "+XACT=,,,0" },
  { TRUE,  { M14, M8 },  xact_set_bands_all, G_N_ELEMENTS (xact_set_bands_all), "+XACT=6,2,,900,1800,1,2,101,102" },
};

static void
validate_xact_set_command (void)
{
  // Every row must build without error and match its expected command exactly.
  for (guint i = 0; i < G_N_ELEMENTS (xact_set_tests); i++) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = NULL;

    // Builds a fresh GArray copy of the row's bands; rows without bands pass NULL, and their
    // commands end after the second comma.
    if (xact_set_tests[i].bands) {
      bands = g_array_sized_new (FALSE, FALSE, sizeof (KXModemBand), xact_set_tests[i].n_bands);
      g_array_append_vals (bands, xact_set_tests[i].bands, xact_set_tests[i].n_bands);
    }
    g_autofree char *command =
      kx_xmm_build_xact_set_command (xact_set_tests[i].has_mode ? &xact_set_tests[i].mode : NULL, bands, &error);
    const char *expected_command = xact_set_tests[i].expected_command;
    g_assert_no_error (error);
    g_assert (command);
    g_assert_cmpstr (command, ==, expected_command);
  }
}

/* +XCESQ *****************************************************************/

static const struct {
  // One reply per row, with its raw levels and, for each technology, whether a record is expected
  // and its values. Traced pairs: rxlev 10 gives RSSI -101, RSCP 41 gives -80, Ec/N0 29 gives -10,
  // RSRQ 19 gives -10.5 and 16 gives -12, RSRP 46 gives -95 and 47 gives -94, RSSNR 32 gives 16,
  // -32 gives -16 and 28 gives 14; 99 and 255 mark a missing value, and a technology whose fields
  // are all missing gets no record.
  const char *response;
  // rxlev is the reply's second field; the leading 0 is not among the outputs.
  guint       rxlev;
  guint       ber;
  guint       rscp_level;
  guint       ecn0_level;
  guint       rsrq_level;
  guint       rsrp_level;
  // Signed, unlike the other levels, for negative RSSNR as in the second row.
  gint        rssnr_level;
  gboolean    gsm_info;
  gdouble     rssi;
  gboolean    umts_info;
  gdouble     rscp;
  gdouble     ecio;
  gboolean    lte_info;
  gdouble     rsrq;
  gdouble     rsrp;
  gdouble     rssnr;
} xcesq_response_tests[] = {
  { "+XCESQ: 0,99,99,255,255,19,46,32",   99, 99, 255, 255, 19, 46, 32,
    FALSE, 0, FALSE, 0, 0, TRUE, -10.5, -95, 16 },
  { "+XCESQ: 0,99,99,255,255,19,46,-32",  99, 99, 255, 255, 19, 46, -32,
    FALSE, 0, FALSE, 0, 0, TRUE, -10.5, -95, -16 },
  { "+XCESQ: 0,99,99,255,255,16,47,28",   99, 99, 255, 255, 16, 47, 28,
    FALSE, 0, FALSE, 0, 0, TRUE, -12, -94, 14 },
  { "+XCESQ: 0,99,99,41,29,255,255,255",  99, 99, 41, 29, 255, 255, 255,
    FALSE, 0, TRUE, -80, -10, FALSE, 0, 0, 0 },
  { "+XCESQ: 0,10,6,255,255,255,255,255", 10, 6, 255, 255, 255, 255, 255,
    TRUE, -101, FALSE, 0, 0, FALSE, 0, 0, 0 },
};

static void
test_xcesq_response (void)
{
  // Every row must parse, and each raw level must come back unchanged from the reply.
  for (guint i = 0; i < G_N_ELEMENTS (xcesq_response_tests); i++) {
    g_autoptr (GError) error = NULL;
    // Presets that no row expects, so an output the parser skipped fails its comparison.
    guint rxlev = G_MAXUINT;
    guint ber = G_MAXUINT;
    guint rscp = G_MAXUINT;
    guint ecn0 = G_MAXUINT;
    guint rsrq = G_MAXUINT;
    guint rsrp = G_MAXUINT;
    gint rssnr = -1;

    gboolean success = kx_xmm_parse_xcesq_query_response (xcesq_response_tests[i].response, &rxlev, &ber,
                                                          &rscp, &ecn0, &rsrq, &rsrp, &rssnr, &error);
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (xcesq_response_tests[i].rxlev, ==, rxlev);
    g_assert_cmpuint (xcesq_response_tests[i].ber, ==, ber);
    g_assert_cmpuint (xcesq_response_tests[i].rscp_level, ==, rscp);
    g_assert_cmpuint (xcesq_response_tests[i].ecn0_level, ==, ecn0);
    g_assert_cmpuint (xcesq_response_tests[i].rsrq_level, ==, rsrq);
    g_assert_cmpuint (xcesq_response_tests[i].rsrp_level, ==, rsrp);
    g_assert_cmpint (xcesq_response_tests[i].rssnr_level, ==, rssnr);
  }
}

static void
test_xcesq_response_to_signal (void)
{
  // Runs the same rows through the signal conversion; the raw levels are not rechecked here.
  for (guint i = 0; i < G_N_ELEMENTS (xcesq_response_tests); i++) {
    g_autoptr (GError) error = NULL;
    g_autoptr (KXSignal) gsm = NULL;
    g_autoptr (KXSignal) umts = NULL;
    g_autoptr (KXSignal) lte = NULL;

    gboolean success = kx_xmm_xcesq_response_to_signal_info (xcesq_response_tests[i].response, NULL,
                                                             &gsm, &umts, &lte, &error);
    g_assert_no_error (error);
    g_assert (success);

    if (xcesq_response_tests[i].gsm_info) {
      g_assert (gsm);
      // Values are compared within 0.1, which leaves room for floating-point conversion.
      g_assert (fabs (kx_signal_get_rssi (gsm) - xcesq_response_tests[i].rssi) < 0.1);
    } else
      g_assert (!gsm);

    if (xcesq_response_tests[i].umts_info) {
      g_assert (umts);
      g_assert (fabs (kx_signal_get_rscp (umts) - xcesq_response_tests[i].rscp) < 0.1);
      g_assert (fabs (kx_signal_get_ecio (umts) - xcesq_response_tests[i].ecio) < 0.1);
    } else
      g_assert (!umts);

    // A record must exist exactly when the row expects one; the fourth row's all-255 LTE fields
    // must leave lte NULL, and the fifth row's rxlev 10 must build only gsm.
    if (xcesq_response_tests[i].lte_info) {
      g_assert (lte);
      g_assert (fabs (kx_signal_get_rsrq (lte) - xcesq_response_tests[i].rsrq) < 0.1);
      g_assert (fabs (kx_signal_get_rsrp (lte) - xcesq_response_tests[i].rsrp) < 0.1);
      g_assert (fabs (kx_signal_get_snr (lte) - xcesq_response_tests[i].rssnr) < 0.1);
    } else
      g_assert (!lte);
  }
}

/* +XLCSLSR=? *************************************************************/

static const struct {
  // Each row pairs a +XLCSLSR=? reply with the six capability flags it must give.
  const char *response;
  // The third row also shows that a space inside a range, (0 -7200), is accepted, as are the
  // single-space third and fifth fields of every row.
  gboolean    expected_transport_protocol_invalid_supported;
  gboolean    expected_transport_protocol_supl_supported;
  gboolean    expected_standalone_position_mode_supported;
  gboolean    expected_ms_assisted_based_position_mode_supported;
  // NMEA follows the tenth field and GPS+GLONASS the twelfth: the third row's (0) and (1) give
  // FALSE, where (0-2) and (0-1) give TRUE.
  gboolean    expected_loc_response_type_nmea_supported;
  gboolean    expected_gnss_type_gps_glonass_supported;
} xlcslsr_tests[] = {
  { "+XLCSLSR:(0-2),(0-3), ,(0-1), ,(0-1),(0-7200),(0-255),(0-1),(0-2),(1-256),(0-1)",
    TRUE, TRUE, TRUE, TRUE, TRUE, TRUE },
  { "+XLCSLSR:(0,1,2),(0,1,2,3), ,(0,1), ,(0,1),(0-7200),(0-255),(0,1),(0,1,2),(1-256),(0,1)",
    TRUE, TRUE, TRUE, TRUE, TRUE, TRUE },
  { "+XLCSLSR:(0-1),(0-2), ,(0,1), ,(0,1),(0 -7200),(0-255),(0-1),(0),(1-256),(1)",
    FALSE, TRUE, FALSE, TRUE, FALSE, FALSE },
};

static void
test_xlcslsr_test (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (xlcslsr_tests); i++) {
    g_autoptr (GError) error = NULL;
    // All flags start FALSE, so only the TRUE expectations prove that the parser wrote a flag.
    gboolean transport_protocol_invalid_supported = FALSE;
    gboolean transport_protocol_supl_supported = FALSE;
    gboolean standalone_position_mode_supported = FALSE;
    gboolean ms_assisted_based_position_mode_supported = FALSE;
    gboolean loc_response_type_nmea_supported = FALSE;
    gboolean gnss_type_gps_glonass_supported = FALSE;

    gboolean ret = kx_xmm_parse_xlcslsr_test_response (xlcslsr_tests[i].response,
                                                       &transport_protocol_invalid_supported,
                                                       &transport_protocol_supl_supported,
                                                       &standalone_position_mode_supported,
                                                       &ms_assisted_based_position_mode_supported,
                                                       &loc_response_type_nmea_supported,
                                                       &gnss_type_gps_glonass_supported,
                                                       &error);
    g_assert_no_error (error);
    g_assert (ret);
    g_assert (transport_protocol_invalid_supported == xlcslsr_tests[i].expected_transport_protocol_invalid_supported);
    g_assert (transport_protocol_supl_supported == xlcslsr_tests[i].expected_transport_protocol_supl_supported);
    g_assert (standalone_position_mode_supported == xlcslsr_tests[i].expected_standalone_position_mode_supported);
    g_assert (ms_assisted_based_position_mode_supported ==
              xlcslsr_tests[i].expected_ms_assisted_based_position_mode_supported);
    g_assert (loc_response_type_nmea_supported == xlcslsr_tests[i].expected_loc_response_type_nmea_supported);
    g_assert (gnss_type_gps_glonass_supported == xlcslsr_tests[i].expected_gnss_type_gps_glonass_supported);
  }
}

/* +XLCSSLP? **************************************************************/

static const struct {
  // The quotes around the address are removed and the port is joined after a colon; address types
  // 0 and 1 are both accepted.
  const char *response;
  const char *expected;
} xlcsslp_queries[] = {
  { "+XLCSSLP:1,\"supl.example.net\",7275", "supl.example.net:7275" },
  { "+XLCSSLP:0,\"123.123.123.123\",7275",  "123.123.123.123:7275" },
};

static void
test_xlcsslp_queries (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (xlcsslp_queries); i++) {
    g_autoptr (GError) error = NULL;
    g_autofree char *supl_server = NULL;

    gboolean ret = kx_xmm_parse_xlcsslp_query_response (xlcsslp_queries[i].response, &supl_server, &error);
    g_assert_no_error (error);
    g_assert (ret);
    g_assert_cmpstr (supl_server, ==, xlcsslp_queries[i].expected);
  }
}

/* The checks, in the order they are registered. GLib's runner lists and runs
 * a suite's own cases before its sub-suites. */
static const kx::test::SelfCheckCase check_cases[] = {
  { "/KX/xmm/xact/test/4g-only",                test_xact_test_4g_only },
  { "/KX/xmm/xact/test/3g-4g",                  test_xact_test_3g_4g },
  { "/KX/xmm/xact/test/2g-3g-4g",               test_xact_test_2g_3g_4g },
  { "/KX/xmm/xact/query/3g-only",               test_xact_query_3g_only },
  { "/KX/xmm/xact/query/3g-4g",                 test_xact_query_3g_4g },
  { "/KX/xmm/xact/set",                         validate_xact_set_command },
  { "/KX/xmm/xcesq/query_response",             test_xcesq_response },
  { "/KX/xmm/xcesq/query_response_to_signal",   test_xcesq_response_to_signal },
  { "/KX/xmm/xlcslsr/test",                     test_xlcslsr_test },
  { "/KX/xmm/xlcsslp/query",                    test_xlcsslp_queries },
};

int
main (int argc, char **argv)
{
  // Runs the cases of check_cases, whose paths must stay in step with the documented list in
  // test-xmm-check-list.cpp.
  return kx::test::run_self_check (argc, argv, check_cases);
}
