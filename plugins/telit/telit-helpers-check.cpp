/* telit-helpers-check: the Telit parsers and builder against recorded modem
 * responses and the commands they must give. */

#include "kx-telit-commands.h"

#include <initializer_list>

#include "kx-errors.h"
#include "kx-test-helpers-private.h"
#include "kx-test-self-check.h"

#define B(name) KX_MODEM_BAND_##name

/* #BND=? and #BND? *******************************************************/

struct BndResponseTest {
  const char  *response;
  gboolean     modem_is_2g;
  gboolean     modem_is_3g;
  gboolean     modem_is_4g;
  gboolean     modem_alternate_3g_bands;
  // Only the first n_expected_bands entries of expected_bands are compared; the fixed size of 20
  // caps a row at 20 bands and leaves the rest zero.
  guint        n_expected_bands;
  KXModemBand  expected_bands[20];
};

// Mask 168695967 has bits 0 to 4, 7, 11, 12, 17 to 19, 25 and 27 set, bit n-1 for band n. That is
// E-UTRAN bands 1 to 5, 8, 12, 13, 18 to 20, 26 and 28, thirteen bands, so with the four 2G bands
// its rows expect 17.
#define ALL_4G_OF_MASK_168695967                                                                 \
  B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_8), B (EUTRAN_12), \
  B (EUTRAN_13), B (EUTRAN_18), B (EUTRAN_19), B (EUTRAN_20), B (EUTRAN_26), B (EUTRAN_28)

// Replies to #BND=?, where each field lists values and ranges; the expected bands are the union of
// the sets of all values read. For 2G, "(0,2)" gives masks 3 and 10, so EGSM, DCS and G850 but not
// PCS. For 4G, "(1-3)" keeps only the high end 3, bits 0 and 1, so bands 1 and 2. A field whose
// flag is off is not read, as the 4G-only row shows, and 3G value 12 gives band 6 by default but
// bands 1, 3, 5 and 8 with the alternate table.
static const BndResponseTest supported_band_mapping_tests[] = {
  { "#BND: (0-3)", TRUE, FALSE, FALSE, FALSE, 4,
    { B (EGSM), B (DCS), B (PCS), B (G850) } },
  { "#BND: (0-3),(0,2,5,6)", TRUE, TRUE, FALSE, FALSE, 7,
    { B (EGSM), B (DCS), B (PCS), B (G850), B (UTRAN_1), B (UTRAN_5), B (UTRAN_8) } },
  { "#BND: (0,3),(0,2,5,6)", TRUE, TRUE, FALSE, FALSE, 7,
    { B (EGSM), B (DCS), B (PCS), B (G850), B (UTRAN_1), B (UTRAN_5), B (UTRAN_8) } },
  { "#BND: (0,2),(0,2,5,6)", TRUE, TRUE, FALSE, FALSE, 6,
    { B (EGSM), B (DCS), B (G850), B (UTRAN_1), B (UTRAN_5), B (UTRAN_8) } },
  { "#BND: (0,2),(0-4,5,6)", TRUE, TRUE, FALSE, FALSE, 7,
    { B (EGSM), B (DCS), B (G850), B (UTRAN_1), B (UTRAN_2), B (UTRAN_5), B (UTRAN_8) } },
  { "#BND: (0-3),(0,2,5,6),(1-1)", TRUE, TRUE, TRUE, FALSE, 8,
    { B (EGSM), B (DCS), B (PCS), B (G850), B (UTRAN_1), B (UTRAN_5), B (UTRAN_8), B (EUTRAN_1) } },
  { "#BND: (0),(0),(1-3)", TRUE, TRUE, TRUE, FALSE, 5,
    { B (EGSM), B (DCS), B (UTRAN_1), B (EUTRAN_1), B (EUTRAN_2) } },
  { "#BND: (0),(0),(1-3)", FALSE, FALSE, TRUE, FALSE, 2,
    { B (EUTRAN_1), B (EUTRAN_2) } },
  { "#BND: (0),(0,2,5,6,12,25)", FALSE, TRUE, FALSE, FALSE, 5,
    { B (UTRAN_1), B (UTRAN_5), B (UTRAN_8), B (UTRAN_6), B (UTRAN_19) } },
  { "#BND: (0),(0,2,5,6,12,13)", FALSE, TRUE, FALSE, TRUE, 4,
    { B (UTRAN_1), B (UTRAN_3), B (UTRAN_5), B (UTRAN_8) } },
  { "#BND: (0-5),(0),(1-168695967)", TRUE, FALSE, TRUE, FALSE, 17,
    { B (EGSM), B (DCS), B (PCS), B (G850), ALL_4G_OF_MASK_168695967 } },
};

// Replies to #BND?, one number per field. In "#BND: 1,3" the 2G value 1 is mask 5, EGSM and PCS,
// and the 3G value 3 is UTRAN bands 1, 2 and 5; "0,0,3" gives 4G mask 3, bands 1 and 2.
static const BndResponseTest current_band_mapping_tests[] = {
  { "#BND: 0", TRUE, FALSE, FALSE, FALSE, 2,
    { B (EGSM), B (DCS) } },
  { "#BND: 0,5", TRUE, TRUE, FALSE, FALSE, 3,
    { B (EGSM), B (DCS), B (UTRAN_8) } },
  { "#BND: 1,3", TRUE, TRUE, FALSE, FALSE, 5,
    { B (EGSM), B (PCS), B (UTRAN_1), B (UTRAN_2), B (UTRAN_5) } },
  { "#BND: 2,7", TRUE, TRUE, FALSE, FALSE, 3,
    { B (DCS), B (G850), B (UTRAN_4) } },
  { "#BND: 3,0,1", TRUE, TRUE, TRUE, FALSE, 4,
    { B (PCS), B (G850), B (UTRAN_1), B (EUTRAN_1) } },
  { "#BND: 0,0,3", TRUE, FALSE, TRUE, FALSE, 4,
    { B (EGSM), B (DCS), B (EUTRAN_1), B (EUTRAN_2) } },
  { "#BND: 0,0,3", FALSE, FALSE, TRUE, FALSE, 2,
    { B (EUTRAN_1), B (EUTRAN_2) } },
  { "#BND: 0,12", FALSE, TRUE, FALSE, FALSE, 1,
    { B (UTRAN_6) } },
  { "#BND: 0,12", FALSE, TRUE, FALSE, TRUE, 4,
    { B (UTRAN_1), B (UTRAN_3), B (UTRAN_5), B (UTRAN_8) } },
  { "#BND: 5,0,168695967", TRUE, FALSE, TRUE, FALSE, 17,
    { B (EGSM), B (DCS), B (PCS), B (G850), ALL_4G_OF_MASK_168695967 } },
};

using BndParser = GArray *(*) (const char *, gboolean, gboolean, gboolean, gboolean, gpointer, GError **);

/* Each row through the parser, its bands compared in any order. */
template <gsize N>
static void
check_bnd_rows (const BndResponseTest (&tests)[N], BndParser parse)
{
  for (const BndResponseTest &test : tests) {
    g_autoptr (GError) error = NULL;

    // No row holds an out-of-range value, so no log object is needed. The error and the array are
    // asserted before the bands, so a failed parse shows its own message instead of a band
    // mismatch.
    g_autoptr (GArray) bands = parse (test.response, test.modem_is_2g, test.modem_is_3g, test.modem_is_4g,
                                      test.modem_alternate_3g_bands, NULL, &error);
    g_assert_no_error (error);
    g_assert (bands);
    kx_test_helpers_compare_bands (bands, test.expected_bands, test.n_expected_bands);
  }
}

static void
test_parse_supported_bands_response (void)
{
  // Supported rows go to the #BND=? parser and current rows to the #BND? parser. Swapped, each
  // pattern rejects the other reply, since one wants a parenthesis after "#BND:" and the other a
  // digit.
  check_bnd_rows (supported_band_mapping_tests, kx_telit_parse_bnd_test_response);
}

static void
test_parse_current_bands_response (void)
{
  check_bnd_rows (current_band_mapping_tests, kx_telit_parse_bnd_query_response);
}

/* #BND= ******************************************************************/

static GArray *
band_list (std::initializer_list<KXModemBand> bands)
{
  // Sized for the list and, unlike the parsers' results, not zero-terminated; the builder reads
  // only len entries.
  GArray *array = g_array_sized_new (FALSE, FALSE, sizeof (KXModemBand), (guint) bands.size ());
  for (KXModemBand band : bands)
    g_array_append_val (array, band);
  return array;
}

// Expects exactly expected_cmd and no error. The 2G field is always written, so a 3G-only modem
// gets "#BND=0,N" and a 4G-only one "#BND=0,0,MASK", with zeros where it lacks a technology.
static void
test_common_bnd_cmd (const char                         *expected_cmd,
                     gboolean                            modem_is_2g,
                     gboolean                            modem_is_3g,
                     gboolean                            modem_is_4g,
                     gboolean                            modem_alternate_3g_bands,
                     std::initializer_list<KXModemBand>  bands)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) bands_array = band_list (bands);

  g_autofree char *cmd = kx_telit_build_bnd_request (bands_array, modem_is_2g, modem_is_3g, modem_is_4g,
                                                     modem_alternate_3g_bands, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (cmd, ==, expected_cmd);
}

// Always uses the default 3G table; the call must return NULL and set expected_error. FAILED means
// the listed bands of a technology form a set no value has; NOT_FOUND means a technology the modem
// has got none of the listed bands.
static void
test_common_bnd_cmd_error (gboolean                            modem_is_2g,
                           gboolean                            modem_is_3g,
                           gboolean                            modem_is_4g,
                           std::initializer_list<KXModemBand>  bands,
                           KXCoreError                         expected_error)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) bands_array = band_list (bands);

  g_autofree char *cmd = kx_telit_build_bnd_request (bands_array, modem_is_2g, modem_is_3g, modem_is_4g, FALSE,
                                                     &error);
  g_assert_error (error, KX_CORE_ERROR, expected_error);
  g_assert (!cmd);
}

static void
test_telit_get_2g_bnd_flag (void)
{
  // 2G values index the masks 3, 5, 10, 12, 7, 15 with bits EGSM 0, DCS 1, PCS 2, G850 3. G850 and
  // DCS are bits 3 and 1, mask 10, value 2, whatever order they are listed in.
  test_common_bnd_cmd ("#BND=0", TRUE, FALSE, FALSE, FALSE, { B (EGSM), B (DCS) });
  test_common_bnd_cmd ("#BND=1", TRUE, FALSE, FALSE, FALSE, { B (EGSM), B (PCS) });
  test_common_bnd_cmd ("#BND=2", TRUE, FALSE, FALSE, FALSE, { B (G850), B (DCS) });
  test_common_bnd_cmd ("#BND=3", TRUE, FALSE, FALSE, FALSE, { B (G850), B (PCS) });
  // G850 with EGSM is mask 9, which no value has, so FAILED; the next row lists no 2G band at all,
  // mask 0, so NOT_FOUND.
  test_common_bnd_cmd_error (TRUE, FALSE, FALSE, { B (G850), B (EGSM) }, KX_CORE_ERROR_FAILED);
  test_common_bnd_cmd_error (TRUE, FALSE, FALSE, { B (UTRAN_1), B (EUTRAN_1) }, KX_CORE_ERROR_NOT_FOUND);
}

static void
test_telit_get_3g_bnd_flag (void)
{
  static const gboolean both_tables[] = { FALSE, TRUE };
  // 3G values 0 to 11 are the same sets in both tables, so these eight rows give the same command
  // with either.
  for (gboolean alternate : both_tables) {
    test_common_bnd_cmd ("#BND=0,0", FALSE, TRUE, FALSE, alternate, { B (UTRAN_1) });
    test_common_bnd_cmd ("#BND=0,1", FALSE, TRUE, FALSE, alternate, { B (UTRAN_2) });
    test_common_bnd_cmd ("#BND=0,2", FALSE, TRUE, FALSE, alternate, { B (UTRAN_5) });
    test_common_bnd_cmd ("#BND=0,3", FALSE, TRUE, FALSE, alternate, { B (UTRAN_1), B (UTRAN_2), B (UTRAN_5) });
    test_common_bnd_cmd ("#BND=0,4", FALSE, TRUE, FALSE, alternate, { B (UTRAN_2), B (UTRAN_5) });
    test_common_bnd_cmd ("#BND=0,5", FALSE, TRUE, FALSE, alternate, { B (UTRAN_8) });
    test_common_bnd_cmd ("#BND=0,6", FALSE, TRUE, FALSE, alternate, { B (UTRAN_1), B (UTRAN_8) });
    test_common_bnd_cmd ("#BND=0,7", FALSE, TRUE, FALSE, alternate, { B (UTRAN_4) });
  }
  // Value 12 is where the tables part: band 6 alone by default, bands 1, 3, 5 and 8 in the
  // alternate table.
  test_common_bnd_cmd ("#BND=0,12", FALSE, TRUE, FALSE, FALSE, { B (UTRAN_6) });
  test_common_bnd_cmd ("#BND=0,12", FALSE, TRUE, FALSE, TRUE,
                       { B (UTRAN_1), B (UTRAN_3), B (UTRAN_5), B (UTRAN_8) });
  // UTRAN_9 is bit 8 of the 3G mask, and no default value is band 9 alone.
  test_common_bnd_cmd_error (FALSE, TRUE, FALSE, { B (UTRAN_9) }, KX_CORE_ERROR_FAILED);
  test_common_bnd_cmd_error (FALSE, TRUE, FALSE, { B (EGSM), B (EUTRAN_1) }, KX_CORE_ERROR_NOT_FOUND);
}

static void
test_telit_get_4g_bnd_flag (void)
{
  // Band n sets bit n-1 of the 4G mask: bands 1 and 2 give 1 | 2 = 3, written as the third field
  // after two zeros.
  test_common_bnd_cmd ("#BND=0,0,1", FALSE, FALSE, TRUE, FALSE, { B (EUTRAN_1) });
  test_common_bnd_cmd ("#BND=0,0,3", FALSE, FALSE, TRUE, FALSE, { B (EUTRAN_1), B (EUTRAN_2) });
  test_common_bnd_cmd_error (FALSE, FALSE, TRUE, { B (EGSM), B (UTRAN_1) }, KX_CORE_ERROR_NOT_FOUND);
}

/* #QSS? ******************************************************************/

static const struct {
  const char       *qss_response;
  KXTelitQssStatus  expected_qss;
  const char       *error_message;
} qss_parse_tests[] = {
  { "#QSS: 0,0", 0, NULL },
  { "#QSS: 1,0", 0, NULL },
  { "#QSS: 0,1", 1, NULL },
  { "#QSS: 0,2", 2, NULL },
  { "#QSS: 0,3", 3, NULL },
  { "#QSS:0,3", 3, NULL },
  { "#QSS: 0, 3", 3, NULL },
  { "#QSS: 0", -1, "Could not parse \"#QSS?\" response: #QSS: 0" },
  { "QSS:0,1", -1, "Could not parse \"#QSS?\" response: QSS:0,1" },
  { "#QSS: 0,5", -1, "Unknown QSS status value given: 5" },
};

static void
test_telit_parse_qss_query (void)
{
  // The first number is read but dropped, so "#QSS: 1,0" gives 0. Rows without error_message check
  // only the returned status.
  for (guint i = 0; i < G_N_ELEMENTS (qss_parse_tests); i++) {
    g_autoptr (GError) error = NULL;

    KXTelitQssStatus actual_qss_status = kx_telit_parse_qss_query (qss_parse_tests[i].qss_response, &error);
    g_assert_cmpint (actual_qss_status, ==, qss_parse_tests[i].expected_qss);
    if (qss_parse_tests[i].error_message) {
      g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
      g_assert_cmpstr (error->message, ==, qss_parse_tests[i].error_message);
    }
  }
}

/* The checks, in the order they are registered. GLib's runner lists and runs
 * a suite's own cases before its sub-suites. */
static const kx::test::SelfCheckCase check_cases[] = {
  { "/KX/telit/bands/supported/parse_bands_response", test_parse_supported_bands_response },
  { "/KX/telit/bands/current/parse_bands_response",   test_parse_current_bands_response },
  { "/KX/telit/bands/current/set_bands/2g",           test_telit_get_2g_bnd_flag },
  { "/KX/telit/bands/current/set_bands/3g",           test_telit_get_3g_bnd_flag },
  { "/KX/telit/bands/current/set_bands/4g",           test_telit_get_4g_bnd_flag },
  { "/KX/telit/qss/parse",                            test_telit_parse_qss_query },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, check_cases);
}
