/* The Telit commands beyond the recorded replies of the self-check: the 4G
 * mask as a 64-bit mask, the build errors and the unhandled values. */

#include "kx-telit-commands.h"

#include <initializer_list>

#include "kx-errors.h"
#include "kx-test-arrays.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::array_of;
using kx::test::assert_array_is;
using kx::test::assert_error;

#define B(name) KX_MODEM_BAND_##name

/* E-UTRAN bands 15 and 16 have no band value: their mask bits (14 and 15)
 * give no band, never a number outside the band type. Bits past band 44
 * give none either, and the mask is read whole, as 64 bits. */
static void
test_4g_mask (void)
{
  // For 65535, bits 0 to 15 are set, but bits 14 and 15 give nothing, so bands 1 to 14. 49152 is
  // bits 14 and 15 alone, an empty list without error. 114688 is bits 14 to 16, so band 17 only.
  // 8796093022208 is 2^43, band 44, and 17592186044416 is 2^44, past band 44. In "(1-2-3)" the
  // split yields three pieces and the second, 2, is taken as the mask: bit 1, band 2.
  static const struct {
    const char                        *response;
    std::initializer_list<KXModemBand> bands;
  } cases[] = {
    { "#BND: 0,0,65535",
      { B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_6), B (EUTRAN_7),
        B (EUTRAN_8), B (EUTRAN_9), B (EUTRAN_10), B (EUTRAN_11), B (EUTRAN_12), B (EUTRAN_13), B (EUTRAN_14) } },
    { "#BND: 0,0,49152", {} },
    { "#BND: 0,0,114688", { B (EUTRAN_17) } },
    { "#BND: 0,0,8796093022208", { B (EUTRAN_44) } },
    { "#BND: 0,0,17592186044416", {} },
    { "#BND: (0),(0),(1-26388279066624)", { B (EUTRAN_44) } },
    { "#BND: (0),(0),(1-2-3)", { B (EUTRAN_2) } },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // Index 6 is the character after "#BND: ", so a parenthesis picks the #BND=? parser and a
    // digit the #BND? parser.
    g_autoptr (GArray) bands = c.response[6] == '('
      ? kx_telit_parse_bnd_test_response (c.response, FALSE, FALSE, TRUE, FALSE, NULL, &error)
      : kx_telit_parse_bnd_query_response (c.response, FALSE, FALSE, TRUE, FALSE, NULL, &error);
    g_assert_no_error (error);
    assert_array_is (bands, c.bands);
  }

  /* All 64 bits: bands 1 to 14 and 17 to 44, each a band of the type. */
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) bands = kx_telit_parse_bnd_query_response ("#BND: 0,0,18446744073709551615", FALSE, FALSE,
                                                                TRUE, FALSE, NULL, &error);
  g_assert_no_error (error);
  // Forty-four bits name a band; less bits 14 and 15, that leaves 42 entries.
  g_assert_cmpuint (bands->len, ==, 42);
  for (guint i = 0; i < bands->len; i++)
    g_assert_nonnull (kx_modem_band_get_string (g_array_index (bands, KXModemBand, i)));
  /* Kept zero-terminated. */
  g_assert_cmpint (g_array_index (bands, KXModemBand, bands->len), ==, 0);
}

static void
test_parse_errors (void)
{
  // flags are the 2G, 3G, 4G and alternate arguments in that order, and test_response picks the
  // parser. Every row expects KX_CORE_ERROR_FAILED with exactly this message.
  static const struct {
    const char *response;
    gboolean    test_response;
    gboolean    flags[4];
    const char *error;
  } cases[] = {
    { "#BND: 0,5", FALSE, { TRUE, TRUE, TRUE, FALSE }, "Could not find 4G band flags from response" },
    { "#BND: (0),(0),()", TRUE, { FALSE, FALSE, TRUE, FALSE }, "Could not find 4G band flags from response" },
    { "#BND: (0),(0),(,)", TRUE, { FALSE, FALSE, TRUE, FALSE }, "Could not parse 4G band mask from string: ','" },
    { "#BND: (0),(0),(1-18446744073709551616)", TRUE, { FALSE, FALSE, TRUE, FALSE },
      "Could not parse 4G band mask from string: '1-18446744073709551616'" },
    { "#BND: (),(0)", TRUE, { TRUE, FALSE, FALSE, FALSE }, "Could not find 2G band values from response" },
    { "#BND: 0", FALSE, { FALSE, TRUE, FALSE, FALSE }, "Could not find 3G band values from response" },
    { "OK", FALSE, { TRUE, FALSE, FALSE, FALSE }, "Could not parse response 'OK'" },
    { "(0)", TRUE, { TRUE, FALSE, FALSE, FALSE }, "Could not parse response '(0)'" },
  };
  // In "#BND: 0,5" the query pattern matches without a 4G group, so the 2G and 3G fields are read
  // before the 4G lookup fails and the partial array is dropped. "(,)" has no '-', so the whole
  // text "," is parsed as the mask and fails. In the last 4G row the high end is 2^64, one past
  // the largest 64-bit value, and the message quotes the whole field. "OK" and "(0)" match neither
  // pattern.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = c.test_response
      ? kx_telit_parse_bnd_test_response (c.response, c.flags[0], c.flags[1], c.flags[2], c.flags[3], NULL, &error)
      : kx_telit_parse_bnd_query_response (c.response, c.flags[0], c.flags[1], c.flags[2], c.flags[3], NULL, &error);
    g_assert_null (bands);
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
  }

  /* Without the 4G flag the missing field does not matter. */
  g_autoptr (GError) error = NULL;
  // Only 2G and 3G are read: value 0 gives EGSM and DCS, and value 5 gives UTRAN_8, three bands.
  g_autoptr (GArray) bands = kx_telit_parse_bnd_query_response ("#BND: 0,5", TRUE, TRUE, FALSE, FALSE, NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpuint (bands->len, ==, 3);
}

static void
test_unhandled_values (void)
{
  static const struct {
    const char *response;
    gboolean    alternate;
    const char *log_line;
  } cases[] = {
    { "#BND: (6),(27)", FALSE, "unhandled telit 3G band value configuration: 27" },
    { "#BND: (6),(20)", TRUE, "unhandled telit 3G band value configuration: 20" },
    { "#BND: (6),(20)", TRUE, "unhandled telit 2G band value configuration: 6" },
  };
  // The 2G table has values 0 to 5, the default 3G table 0 to 26 and the alternate 0 to 19. So 6,
  // 27 and 20 are skipped with a debug line instead of an error, leaving an empty list. The last
  // two rows share a reply to check each of its two lines.
  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = kx_telit_parse_bnd_test_response (c.response, TRUE, TRUE, FALSE, c.alternate, NULL,
                                                                 &error);
    g_assert_no_error (error);
    g_assert_cmpuint (bands->len, ==, 0);
    log.assert_has (c.log_line);
  }
}

static void
test_build (void)
{
  // command is the expected text, or NULL when the call must fail with code and the message in
  // error; flags are the 2G, 3G, 4G and alternate arguments.
  static const struct {
    std::initializer_list<KXModemBand> bands;
    gboolean                           flags[4];
    const char                        *command;
    gint                               code;
    const char                        *error;
  } cases[] = {
    { { B (EGSM), B (G850) }, { TRUE, FALSE, FALSE, FALSE }, NULL, KX_CORE_ERROR_FAILED,
      "Couldn't find matching 2G bands Telit value for band combination: 'egsm, g850'" },
    { { B (UTRAN_1), B (EUTRAN_1) }, { TRUE, TRUE, TRUE, FALSE }, NULL, KX_CORE_ERROR_NOT_FOUND,
      "None or invalid 2G bands combination in the provided list" },
    { { B (UTRAN_9) }, { FALSE, TRUE, FALSE, FALSE }, NULL, KX_CORE_ERROR_FAILED,
      "Couldn't find matching 3G bands Telit value for band combination: 'utran-9'" },
    { { B (UTRAN_19) }, { FALSE, TRUE, FALSE, FALSE }, "#BND=0,25", 0, NULL },
    { { B (UTRAN_19) }, { FALSE, TRUE, FALSE, TRUE }, NULL, KX_CORE_ERROR_FAILED,
      "Couldn't find matching 3G bands Telit value for band combination: 'utran-19'" },
    /* A band listed twice counts once. */
    { { B (UTRAN_2), B (UTRAN_5), B (UTRAN_2) }, { FALSE, TRUE, FALSE, FALSE }, "#BND=0,4", 0, NULL },
    { { B (EGSM), B (EGSM), B (DCS) }, { TRUE, FALSE, FALSE, FALSE }, "#BND=0", 0, NULL },
    /* The 4G mask in full, past 32 bits. */
    { { B (EGSM), B (DCS), B (PCS), B (G850), B (UTRAN_1), B (EUTRAN_44), B (EUTRAN_1) },
      { TRUE, TRUE, TRUE, FALSE }, "#BND=5,0,8796093022209", 0, NULL },
    { { B (DCS), B (G850), B (EUTRAN_3) }, { TRUE, FALSE, TRUE, FALSE }, "#BND=2,0,4", 0, NULL },
    { { B (UTRAN_8), B (EUTRAN_45), B (EUTRAN_20) }, { FALSE, TRUE, TRUE, FALSE }, "#BND=0,5,524288", 0, NULL },
    { { B (PCS), B (G850), B (UTRAN_8) }, { TRUE, TRUE, FALSE, FALSE }, "#BND=3,5", 0, NULL },
    { { B (EUTRAN_45) }, { FALSE, FALSE, TRUE, FALSE }, NULL, KX_CORE_ERROR_NOT_FOUND,
      "None or invalid 4G bands combination in the provided list" },
    /* Values that are no band set no bit (45 and 46 lie where bands 15 and
     * 16 would). */
    { { (KXModemBand) 45, (KXModemBand) 46 }, { FALSE, FALSE, TRUE, FALSE }, NULL, KX_CORE_ERROR_NOT_FOUND,
      "None or invalid 4G bands combination in the provided list" },
    { { B (EUTRAN_1), (KXModemBand) 46 }, { FALSE, FALSE, TRUE, FALSE }, "#BND=0,0,1", 0, NULL },
    { {}, { FALSE, TRUE, FALSE, FALSE }, NULL, KX_CORE_ERROR_NOT_FOUND,
      "None or invalid 3G bands combination in the provided list" },
    { { B (EGSM), B (DCS) }, { FALSE, FALSE, FALSE, FALSE }, NULL, KX_CORE_ERROR_INVALID_ARGS,
      "No 2G, 3G or 4G technology to set bands for" },
  };
  // In "#BND=5,0,8796093022209", 2G mask 15 is value 5, UTRAN_1 is value 0, and the 4G field is
  // 2^43 + 1 for bands 44 and 1. In "#BND=0,5,524288" EUTRAN_45 sets no bit and EUTRAN_20 is bit
  // 19. With all three flags, UTRAN_1 and EUTRAN_1 pass 3G and 4G but leave 2G at mask 0, so the
  // error names 2G. UTRAN_19 alone is default value 25 but no alternate value.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) bands = array_of (c.bands);
    g_autofree char *command = kx_telit_build_bnd_request (bands, c.flags[0], c.flags[1], c.flags[2], c.flags[3],
                                                           &error);
    kx::test::assert_text_or_error (command, c.command, error, KX_CORE_ERROR, c.code, c.error);
  }
}

static void
test_qss (void)
{
  // Tabs count as white space, and "-1" scans but lies outside 0 to 3. 99999999999 exceeds gint,
  // so it fails as a parse error, not a status error. White space is skipped only before a number,
  // so "0 ,1" fails at the comma, and a leading space fails the prefix check, with the message
  // keeping it.
  static const struct {
    const char       *response;
    KXTelitQssStatus  status;
    const char       *error;
  } cases[] = {
    { "#QSS:\t1,\t2", 2, NULL },
    { "#QSS: 0,-1", -1, "Unknown QSS status value given: -1" },
    { "#QSS: 0,99999999999", -1, "Could not parse \"#QSS?\" response: #QSS: 0,99999999999" },
    { "#QSS: 0 ,1", -1, "Could not parse \"#QSS?\" response: #QSS: 0 ,1" },
    { " #QSS: 0,1", -1, "Could not parse \"#QSS?\" response:  #QSS: 0,1" },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_assert_cmpint (kx_telit_parse_qss_query (c.response, &error), ==, c.status);
    if (c.error)
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
    else
      g_assert_no_error (error);
  }
}

static void
test_modes_list (void)
{
  static constexpr KXModemMode M2 = KX_MODEM_MODE_2G;
  static constexpr KXModemMode M3 = KX_MODEM_MODE_3G;
  static constexpr KXModemMode M4 = KX_MODEM_MODE_4G;
  // The same seven combinations in the same order, each with KX_MODEM_MODE_NONE as its second
  // member.
  static const std::initializer_list<KXModeCombination> expected = {
    { M2, KX_MODEM_MODE_NONE }, { M3, KX_MODEM_MODE_NONE }, { M2 | M3, KX_MODEM_MODE_NONE },
    { M4, KX_MODEM_MODE_NONE }, { M2 | M4, KX_MODEM_MODE_NONE }, { M3 | M4, KX_MODEM_MODE_NONE },
    { M2 | M3 | M4, KX_MODEM_MODE_NONE },
  };
  g_autoptr (GArray) modes = kx_telit_build_modes_list ();
  assert_array_is (modes, expected);
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);

  g_test_add_func ("/telit/commands/4g-mask", test_4g_mask);
  g_test_add_func ("/telit/commands/parse-errors", test_parse_errors);
  g_test_add_func ("/telit/commands/unhandled-values", test_unhandled_values);
  g_test_add_func ("/telit/commands/build", test_build);
  g_test_add_func ("/telit/commands/qss", test_qss);
  g_test_add_func ("/telit/commands/modes-list", test_modes_list);
  return g_test_run ();
}
