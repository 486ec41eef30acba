/* The Cinterion parsers beyond what cinterion-helpers-check runs: the
 * band-mask builder, the authentication command, the failure messages and
 * the log lines. */

#include <cstring>
#include <initializer_list>

#include "kx-cinterion-bands.h"
#include "kx-cinterion-commands.h"
#include "kx-cinterion-recorded-private.h"
#include "kx-cinterion-urc.h"
#include "kx-common-lists.h"
#include "kx-errors.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::assert_error;
using kx::test::assert_error_or_none;

// Copies the initializer list into a new GArray of KXModemBand, because kx_cinterion_build_band
// takes a GArray. An empty list gives an array of length zero, which the 'none' rows rely on. The
// caller owns the result; test_build_band holds it in a g_autoptr.
static GArray *
band_array (std::initializer_list<KXModemBand> bands)
{
  GArray *array = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  // The element count is cast to guint because g_array_append_vals takes a guint length; the
  // tables here hold at most four bands.
  g_array_append_vals (array, bands.begin (), (guint) bands.size ());
  return array;
}

// Renders a band array as the comma-separated text kx_common_build_bands_string makes, so a whole
// result compares with one string check. The text keeps the array's order, so each expected string
// lists bands in the order the parser emits them, for example "pcs, g850" on a PLS62. The caller
// frees the text.
static char *
bands_text (GArray *bands)
{
  // GArray data is a gchar pointer, so it goes through gpointer before being read as an array of
  // KXModemBand.
  return kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data, bands->len);
}

namespace {

/* ^SCFG: bands *************************************************************/

struct ScfgCase {
  // The text given to the parser; NULL exercises the "Missing response" path.
  const char                 *response;
  // Selects the per-family reading: PLS62 rows use 0x-prefixed hexadecimal ranges, and the 4G line
  // on a PLS62 needs no second range.
  KXCinterionModemFamily      modem_family;
  // With UCS-2 the quoted numbers are converted before they are read, and an odd-length value
  // fails in that conversion.
  KXModemCharset              charset;
  gint                        code;       /* of the error, when message is set */
  const char                 *message;    /* NULL: success */
  const char                 *bands;      /* in table order */
  // For the test parser this is the format it must report; for the response parser it is the
  // format passed in.
  KXCinterionRadioBandFormat  format;
};

} // namespace

// Runs kx_cinterion_parse_scfg_test over each row. On success the band text and the reported
// format must match. On failure the array must stay NULL and the format must keep its starting
// value, which shows the parser writes neither output unless it succeeds.
static void
test_scfg_test (void)
{
  // Worked example for the single format: the second row's upper bound 147 is 128+16+2+1, setting
  // bits 0, 1, 4 and 7. In the order the first row lists (egsm, dcs, g850, pcs, utran-1, utran-2,
  // utran-5, utran-8, utran-6) those bits are egsm, dcs, utran-1 and utran-8. The "1-0" and
  // "1-99999999999" rows fail as unparsable ranges rather than as an empty list.
  static const ScfgCase cases[] = {
    { "^SCFG: \"Radio/Band\",(\"1-511\",\"0-1\")", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN,
      0, NULL, "egsm, dcs, g850, pcs, utran-1, utran-2, utran-5, utran-8, utran-6",
      KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band\",(\"1\"-\"147\")", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN,
      0, NULL, "egsm, dcs, utran-1, utran-8", KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band/2G\",(\"0x00000004\"-\"0x00000074\")", KX_CINTERION_MODEM_FAMILY_PLS62,
      KX_MODEM_CHARSET_GSM, 0, NULL, "egsm, dcs, pcs, g850", KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { "^SCFG: \"Radio/Band/2G\",(\"0030007800300030003000300030003000300034\"-"
      "\"0030007800300030003000300030003000370034\")", KX_CINTERION_MODEM_FAMILY_PLS62,
      KX_MODEM_CHARSET_UCS2, 0, NULL, "egsm, dcs, pcs, g850", KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    /* Bit 31 of the first 4G word stands for no band. */
    { "^SCFG: \"Radio/Band/4G\",(\"00000001-8a0e00d5\"),(\"00000002-000001e2\"),(\"0\",\"1\")",
      KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM, 0, NULL,
      "eutran-1, eutran-3, eutran-5, eutran-7, eutran-8, eutran-18, eutran-19, eutran-20, eutran-26, "
      "eutran-28, eutran-38, eutran-39, eutran-40, eutran-41", KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { "^SCFG: \"Radio/Band/2G\",(\"00000001-0000000f\"),,(\"0\",\"1\")", KX_CINTERION_MODEM_FAMILY_DEFAULT,
      KX_MODEM_CHARSET_GSM, 0, NULL, "egsm, dcs, g850, pcs", KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    /* A 4G line needs its second range, except on a PLS62. */
    { "^SCFG: \"Radio/Band/4G\",(\"0x00000001\"-\"0x080E08DF\")", KX_CINTERION_MODEM_FAMILY_DEFAULT,
      KX_MODEM_CHARSET_GSM, KX_CORE_ERROR_INVALID_ARGS, "Couldn't convert to integer number: no input string",
      NULL, KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { "^SCFG: \"Radio/Band/4G\",(\"0x00000001\"-\"0x00000003\")", KX_CINTERION_MODEM_FAMILY_PLS62,
      KX_MODEM_CHARSET_GSM, 0, NULL, "eutran-1, eutran-2", KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    /* Technologies other than 2G, 3G and 4G are not read. */
    { "^SCFG: \"Radio/Band/5G\",(\"0x00000001\"-\"0x00000003\")\r\n"
      "^SCFG: \"Radio/Band/2G\",(\"0x00000001\"-\"0x00000004\")\r\n", KX_CINTERION_MODEM_FAMILY_PLS62,
      KX_MODEM_CHARSET_GSM, 0, NULL, "egsm", KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { "^SCFG: \"Radio/Band/5G\",(\"0x00000001\"-\"0x00000003\")\r\n", KX_CINTERION_MODEM_FAMILY_PLS62,
      KX_MODEM_CHARSET_GSM, KX_CORE_ERROR_FAILED, "No valid bands found in ^SCFG=? response", NULL,
      KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band\",(\"1-0\",\"0-1\")", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN,
      KX_CORE_ERROR_FAILED, "Couldn't parse ^SCFG=? response", NULL, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band\",(\"1-99999999999\",\"0-1\")", KX_CINTERION_MODEM_FAMILY_DEFAULT,
      KX_MODEM_CHARSET_UNKNOWN, KX_CORE_ERROR_FAILED, "Couldn't parse ^SCFG=? response", NULL,
      KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    /* Bit 11 alone stands for no band. */
    { "^SCFG: \"Radio/Band\",(\"1-2048\")", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN,
      KX_CORE_ERROR_FAILED, "No valid bands found in ^SCFG=? response", NULL,
      KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band/3G\",(\"0x1\"-\"0x1FFFFFFFF\")", KX_CINTERION_MODEM_FAMILY_PLS62,
      KX_MODEM_CHARSET_GSM, KX_CORE_ERROR_FAILED,
      "Couldn't convert to integer number: wrong hex encoding: 0x1FFFFFFFF", NULL,
      KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    /* Odd UCS-2 text. */
    { "^SCFG: \"Radio/Band/3G\",(\"0x1\"-\"003\")", KX_CINTERION_MODEM_FAMILY_PLS62, KX_MODEM_CHARSET_UCS2,
      KX_CORE_ERROR_INVALID_ARGS, NULL, NULL, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "OK", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM, KX_CORE_ERROR_FAILED,
      "No valid bands found in ^SCFG=? response", NULL, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { NULL, KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM, KX_CORE_ERROR_FAILED, "Missing response",
      NULL, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
  };

  for (const ScfgCase &c : cases) {
    g_autoptr (GArray) bands = NULL;
    g_autoptr (GError) error = NULL;
    // 99 is neither SINGLE nor MULTIPLE, so finding it unchanged after a failure proves the parser
    // did not touch the format.
    KXCinterionRadioBandFormat format = (KXCinterionRadioBandFormat) 99;

    gboolean ok = kx_cinterion_parse_scfg_test (c.response, c.modem_family, c.charset, &bands, &format, &error);
    // Worked example for the 4G row: in the first word 0x8a0e00d5, bit n-1 stands for eutran-n.
    // 0xd5 sets bits 0, 2, 4, 6 and 7 (eutran-1, 3, 5, 7, 8). 0x000e0000 sets bits 17 to 19
    // (eutran-18 to 20). 0x0a000000 sets bits 25 and 27 (eutran-26, 28). Bit 31 adds no band.
    if (c.bands) {
      g_assert_no_error (error);
      g_assert_true (ok);
      g_autofree char *text = bands_text (bands);
      g_assert_cmpstr (text, ==, c.bands);
      g_assert_cmpint (format, ==, c.format);
    } else {
      g_assert_false (ok);
      g_assert_null (bands);
      g_assert_cmpint (format, ==, 99);
      // Rows without a message check only the domain and the code. This is the case for the
      // odd-length UCS-2 row, whose text comes from the conversion.
      if (c.message)
        assert_error (error, KX_CORE_ERROR, c.code, c.message);
      else
        g_assert_error (error, KX_CORE_ERROR, c.code);
    }
  }
}

// Runs kx_cinterion_parse_scfg_response, where the format is an input taken from the row. A
// success must give exactly the expected band text, and a failure must leave the array NULL.
// Worked example: "127" is 0x7F, bits 0 to 6, which gives egsm through utran-5. "0" fails because
// no bit is set, and "1F" fails because the single format is read as decimal.
static void
test_scfg_response (void)
{
  // In the PLS62 row, the valid 2G line comes first, yet the bad 3G line still fails the whole
  // response; the parser returns no partial list.
  static const ScfgCase cases[] = {
    { "^SCFG: \"Radio/Band\",127\r\n", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN, 0, NULL,
      "egsm, dcs, g850, pcs, utran-1, utran-2, utran-5", KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band\",\"3\",\"3\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN, 0, NULL,
      "egsm, dcs", KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    /* Decimal, although hexadecimal digits match. */
    { "^SCFG: \"Radio/Band\",\"1F\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN,
      KX_CORE_ERROR_FAILED, "Couldn't parse ^SCFG? response", NULL, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band\",0", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_UNKNOWN,
      KX_CORE_ERROR_FAILED, "Couldn't parse ^SCFG? response", NULL, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE },
    { "^SCFG: \"Radio/Band/4G\",\"8a0e00d5\",\"000000e2\"", KX_CINTERION_MODEM_FAMILY_DEFAULT,
      KX_MODEM_CHARSET_GSM, 0, NULL,
      "eutran-1, eutran-3, eutran-5, eutran-7, eutran-8, eutran-18, eutran-19, eutran-20, eutran-26, "
      "eutran-28, eutran-38, eutran-39, eutran-40", KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { "^SCFG: \"Radio/Band/4G\",\"8a0e00d5\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM,
      KX_CORE_ERROR_INVALID_ARGS, "Couldn't convert to integer number: no input string", NULL,
      KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { "^SCFG: \"Radio/Band/2G\",\"0x00000014\"\r\n^SCFG: \"Radio/Band/3G\",\"0xZZ\"\r\n",
      KX_CINTERION_MODEM_FAMILY_PLS62, KX_MODEM_CHARSET_GSM, KX_CORE_ERROR_FAILED,
      "Couldn't convert to integer number: wrong hex encoding: 0x", NULL, KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { "^SCFG: \"Radio/Band/2G\",\"00000000\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM,
      KX_CORE_ERROR_FAILED, "No valid bands found in ^SCFG response", NULL,
      KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
    { NULL, KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM, KX_CORE_ERROR_FAILED, "Missing response",
      NULL, KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE },
  };

  for (const ScfgCase &c : cases) {
    g_autoptr (GArray) bands = NULL;
    g_autoptr (GError) error = NULL;

    // Unlike the test parser, this one does not report the format back; the row's format drives
    // the reading.
    gboolean ok = kx_cinterion_parse_scfg_response (c.response, c.modem_family, c.charset, &bands, c.format,
                                                    &error);
    assert_error_or_none (error, KX_CORE_ERROR, c.code, c.message);
    // Success is tied to the row having a band list, so every error row must also return FALSE.
    g_assert_true (ok == (c.bands != NULL));
    if (c.bands) {
      g_autofree char *text = bands_text (bands);
      g_assert_cmpstr (text, ==, c.bands);
    } else {
      // A failure must not leave a partly filled array behind.
      g_assert_null (bands);
    }
  }
}

/* A format other than SINGLE or MULTIPLE is a programming error. */
static void
test_scfg_response_bad_format (void)
{
  // The pattern must match the abort message, which names the comparison of the format with
  // SINGLE. The value 7 is neither SINGLE nor MULTIPLE, so the check fires before the empty
  // response is read.
  kx::test::assert_aborts ("*format == KX_CINTERION_RADIO_BAND_FORMAT_SINGLE*", [] {
    GArray *bands = NULL;
    // No error pointer is passed, because the call is expected to abort rather than return.
    kx_cinterion_parse_scfg_response ("", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM, &bands,
                                      (KXCinterionRadioBandFormat) 7, NULL);
  });
}

namespace {

struct BuildBandCase {
  // The requested bands; ANY asks for the whole supported mask, and an empty list prints as 'none'
  // in the error text.
  std::initializer_list<KXModemBand> bands;
  // The supported mask that ANY expands to. NULL or all-zero makes ANY fail, except in the
  // MULTIPLE format on a DEFAULT modem, which succeeds with all words zero.
  const guint32                     *supported;
  // When TRUE, only certain 2G sets pass: egsm+dcs and all four 2G bands do, while dcs+g850 and
  // egsm+utran-1 are rejected. With FALSE, dcs+g850 gives 6.
  gboolean                           only_2g;
  KXCinterionRadioBandFormat         format;
  KXCinterionModemFamily             modem_family;
  const char                        *message;   /* NULL: success */
  // The expected output words: word 0 for 2G, word 1 for 3G, then two 4G words. Error rows leave
  // this empty because their words are compared with the starting value instead.
  guint32                            words[4];
};

} // namespace

// Uses the same four-word layout as the output. Expanding ANY with it on a PLS62 in MULTIPLE
// copies all four words unchanged.
static const guint32 pls62_supported[4] = { 0x74, 0x4019B, 0x080E08DF, 0 };
// 0x1FFF sets bits 0 to 12, so ANY in the single format becomes that whole word.
static const guint32 single_supported[4] = { 0x1FFF, 0, 0, 0 };
static const guint32 zero_supported[4] = { 0, 0, 0, 0 };

// Runs kx_cinterion_build_band over each row and checks the returned flag, the error text and all
// four output words. On any failure every word must still hold its starting value.
static void
test_build_band (void)
{
  constexpr auto SINGLE = KX_CINTERION_RADIO_BAND_FORMAT_SINGLE;
  constexpr auto MULTIPLE = KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE;
  constexpr auto DEFAULT = KX_CINTERION_MODEM_FAMILY_DEFAULT;
  constexpr auto PLS62 = KX_CINTERION_MODEM_FAMILY_PLS62;

  // Worked examples. DCS+G850 gives 6 (bits 1 and 2). UTRAN_1 alone gives 0x10 (bit 4). In
  // MULTIPLE on a DEFAULT modem: egsm is bit 0 of word 0; utran-9 is 0x100, bit 8 of word 1;
  // eutran-28 is 0x08000000, bit 27 of word 2; eutran-41 is bit 8 of word 3 (41-33). A PLS62 moves
  // egsm to 0x4 and, without a 3G band, rejects egsm+eutran-28.
  const BuildBandCase cases[] = {
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS }, NULL, TRUE, SINGLE, DEFAULT, NULL, { 3, 0, 0, 0 } },
    { { KX_MODEM_BAND_DCS, KX_MODEM_BAND_G850 }, NULL, TRUE, SINGLE, DEFAULT,
      "The given band combination is not supported: 'dcs, g850'", {} },
    { { KX_MODEM_BAND_DCS, KX_MODEM_BAND_G850 }, NULL, FALSE, SINGLE, DEFAULT, NULL, { 6, 0, 0, 0 } },
    { { KX_MODEM_BAND_PCS, KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_G850 }, NULL, TRUE, SINGLE,
      DEFAULT, NULL, { 15, 0, 0, 0 } },
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_UTRAN_1 }, NULL, TRUE, SINGLE, DEFAULT,
      "The given band combination is not supported: 'egsm, utran-1'", {} },
    { { KX_MODEM_BAND_UTRAN_1 }, NULL, FALSE, SINGLE, DEFAULT, NULL, { 0x10, 0, 0, 0 } },
    { { KX_MODEM_BAND_EUTRAN_19, KX_MODEM_BAND_UTRAN_3 }, NULL, FALSE, SINGLE, PLS62, NULL,
      { 0x1001000, 0, 0, 0 } },
    { { KX_MODEM_BAND_ANY }, single_supported, FALSE, SINGLE, DEFAULT, NULL, { 0x1FFF, 0, 0, 0 } },
    { { KX_MODEM_BAND_ANY }, NULL, FALSE, SINGLE, DEFAULT,
      "The given band combination is not supported: 'any'", {} },
    { { KX_MODEM_BAND_ANY }, zero_supported, FALSE, SINGLE, DEFAULT,
      "The given band combination is not supported: 'any'", {} },
    { {}, NULL, FALSE, SINGLE, DEFAULT, "The given band combination is not supported: 'none'", {} },
    /* Bands no bit stands for are left out. */
    { { KX_MODEM_BAND_EUTRAN_71 }, NULL, FALSE, SINGLE, DEFAULT,
      "The given band combination is not supported: 'eutran-71'", {} },
    { { KX_MODEM_BAND_ANY }, pls62_supported, FALSE, MULTIPLE, PLS62, NULL, { 0x74, 0x4019B, 0x080E08DF, 0 } },
    { { KX_MODEM_BAND_ANY }, NULL, FALSE, MULTIPLE, PLS62,
      "The given band combination is not supported: 'any'", {} },
    { { KX_MODEM_BAND_ANY }, NULL, FALSE, MULTIPLE, DEFAULT, NULL, { 0, 0, 0, 0 } },
    { {}, NULL, FALSE, MULTIPLE, PLS62, "The given band combination is not supported: 'none'", {} },
    { {}, NULL, FALSE, MULTIPLE, DEFAULT, NULL, { 0, 0, 0, 0 } },
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_UTRAN_9, KX_MODEM_BAND_EUTRAN_28, KX_MODEM_BAND_EUTRAN_41 }, NULL,
      FALSE, MULTIPLE, DEFAULT, NULL, { 0x1, 0x100, 0x08000000, 0x100 } },
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_UTRAN_9, KX_MODEM_BAND_EUTRAN_28 }, NULL, FALSE, MULTIPLE, PLS62,
      NULL, { 0x4, 0x100, 0x08000000, 0 } },
    /* A PLS62 keeps a band of every technology. */
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_EUTRAN_28 }, NULL, FALSE, MULTIPLE, PLS62,
      "The given band combination is not supported: 'egsm, eutran-28'", {} },
  };

  for (const BuildBandCase &c : cases) {
    g_autoptr (GArray) bands = band_array (c.bands);
    g_autoptr (GError) error = NULL;
    // Each word starts at a value no row expects, so a failing row proves the function writes no
    // word before it succeeds.
    guint32 words[4] = { 0xdeadbeef, 0xdeadbeef, 0xdeadbeef, 0xdeadbeef };

    gboolean ok = kx_cinterion_build_band (bands, c.supported, c.only_2g, c.format, c.modem_family, words, &error);
    // Every failing row expects the FAILED code; only the text differs, quoting the requested
    // bands.
    assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    g_assert_true (ok == (c.message == NULL));
    for (guint i = 0; i < 4; i++)
      g_assert_cmphex (words[i], ==, c.message ? 0xdeadbeef : c.words[i]);
  }
}

/* ^SGAUTH ******************************************************************/

/* User names are read whole: a quoted name may hold any character but the
 * quote itself. */
static void
test_sgauth_user_names (void)
{
  // Each row's response carries at least a line for cid, so the parser must pick that line out,
  // read the type and take the name between the quotes whole.
  static const struct {
    const char          *response;
    guint                cid;
    KXBearerAllowedAuth  auth;
    const char          *username;
  } cases[] = {
    { "^SGAUTH: 1,1,\"web@isp\"\r\n", 1, KX_BEARER_ALLOWED_AUTH_PAP, "web@isp" },
    { "^SGAUTH: 1,2,\"user.name+tag@example.net\"\r\n^SGAUTH: 2,0\r\n", 1, KX_BEARER_ALLOWED_AUTH_CHAP,
      "user.name+tag@example.net" },
    { "^SGAUTH: 3,2,\"two words\"\r\n", 3, KX_BEARER_ALLOWED_AUTH_CHAP, "two words" },
    { "^SGAUTH: 1,2,\" padded \"\r\n", 1, KX_BEARER_ALLOWED_AUTH_CHAP, " padded " },
    { "^SGAUTH: 1,2,web@isp\r\n", 1, KX_BEARER_ALLOWED_AUTH_CHAP, "web@isp" },
    { "^SGAUTH: 1,2,\"\"\r\n", 1, KX_BEARER_ALLOWED_AUTH_CHAP, NULL },
    { "^SGAUTH: 1,3,\"x\"", 1, KX_BEARER_ALLOWED_AUTH_UNKNOWN, "x" },
    /* An unreadable type reads as 0. */
    { "^SGAUTH: 1,99999999999,\"x\"", 1, KX_BEARER_ALLOWED_AUTH_NONE, "x" },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autofree char *username = NULL;
    // 0xff is outside the auth flags the rows expect, so a parser that never sets auth fails the
    // comparison.
    KXBearerAllowedAuth auth = (KXBearerAllowedAuth) 0xff;

    // Worked cases: an empty quoted name yields NULL rather than "". An unquoted web@isp is still
    // read up to the line end. In the second row, the "2,0" line for another context is ignored.
    gboolean ok = kx_cinterion_parse_sgauth_response (c.response, c.cid, &auth, &username, &error);
    g_assert_no_error (error);
    g_assert_true (ok);
    g_assert_cmpuint (auth, ==, c.auth);
    g_assert_cmpstr (username, ==, c.username);
  }

  g_autoptr (GError) error = NULL;
  g_autofree char *username = NULL;
  KXBearerAllowedAuth auth;
  // Context 4 has no line in the response, so the parser returns FALSE with NOT_FOUND and names
  // the context in the text.
  g_assert_false (kx_cinterion_parse_sgauth_response ("^SGAUTH: 1,2,\"qj\"\r\n", 4, &auth, &username, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND, "Auth settings for context 4 not found");
}

static void
test_auth_type_mapping (void)
{
  // Only 0, 1 and 2 map to named types. Every other value, including 3, negatives and both gint
  // extremes, maps to UNKNOWN.
  static const struct {
    gint                type;
    KXBearerAllowedAuth auth;
  } cases[] = {
    { 0, KX_BEARER_ALLOWED_AUTH_NONE }, { 1, KX_BEARER_ALLOWED_AUTH_PAP }, { 2, KX_BEARER_ALLOWED_AUTH_CHAP },
    { 3, KX_BEARER_ALLOWED_AUTH_UNKNOWN }, { -1, KX_BEARER_ALLOWED_AUTH_UNKNOWN },
    { G_MININT, KX_BEARER_ALLOWED_AUTH_UNKNOWN }, { G_MAXINT, KX_BEARER_ALLOWED_AUTH_UNKNOWN },
  };
  for (const auto &c : cases)
    g_assert_cmpuint (kx_auth_type_from_cinterion_auth_type (c.type), ==, c.auth);
}

// Checks the command text and the log output of kx_cinterion_build_auth_string per modem family. A
// PLS62 puts the user before the password, while a DEFAULT modem puts the password first. A
// missing value prints as "". MSCHAPV2 becomes type 3, and a quote or backslash is escaped as \22
// or \5C. NONE gives a bare "^SGAUTH=1,0" on DEFAULT but two empty fields on PLS62.
static void
test_build_auth_string (void)
{
  static const struct {
    KXCinterionModemFamily  modem_family;
    KXBearerAllowedAuth     auth;
    const char             *user;
    const char             *password;
    const char             *expected;
    // NULL means the call must log nothing; otherwise that line must appear.
    const char             *log_line;
  } cases[] = {
    { KX_CINTERION_MODEM_FAMILY_PLS62, KX_BEARER_ALLOWED_AUTH_CHAP, "user", "pass",
      "^SGAUTH=1,2,\"user\",\"pass\"", NULL },
    { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_BEARER_ALLOWED_AUTH_CHAP, "user", "pass",
      "^SGAUTH=1,2,\"pass\",\"user\"", NULL },
    { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_BEARER_ALLOWED_AUTH_PAP, "user", NULL,
      "^SGAUTH=1,1,\"\",\"user\"", NULL },
    { KX_CINTERION_MODEM_FAMILY_PLS62, KX_BEARER_ALLOWED_AUTH_MSCHAPV2, "a\"b", "c\\d",
      "^SGAUTH=1,3,\"a\\22b\",\"c\\5Cd\"", NULL },
    { KX_CINTERION_MODEM_FAMILY_PLS62, KX_BEARER_ALLOWED_AUTH_NONE, NULL, NULL, "^SGAUTH=1,0,\"\",\"\"", NULL },
    { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_BEARER_ALLOWED_AUTH_NONE, NULL, NULL, "^SGAUTH=1,0", NULL },
    { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_BEARER_ALLOWED_AUTH_NONE, "user", NULL, "^SGAUTH=1,0",
      "APN user/password given but 'none' authentication requested" },
    { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_BEARER_ALLOWED_AUTH_UNKNOWN, NULL, NULL, NULL, NULL },
    { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_BEARER_ALLOWED_AUTH_UNKNOWN, "", "", NULL, NULL },
    { KX_CINTERION_MODEM_FAMILY_PLS62, KX_BEARER_ALLOWED_AUTH_UNKNOWN, "user", "pass",
      "^SGAUTH=1,2,\"user\",\"pass\"",
      "APN user/password given but no authentication type explicitly requested: defaulting to 'CHAP'" },
    { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_BEARER_ALLOWED_AUTH_PAP | KX_BEARER_ALLOWED_AUTH_CHAP, NULL, "pass",
      "^SGAUTH=1,2,\"pass\",\"\"",
      "APN user/password given but no authentication type explicitly requested: defaulting to 'CHAP'" },
  };

  // UNKNOWN without credentials (NULL or empty) yields no command at all. With credentials it
  // falls back to CHAP and logs why. A PAP|CHAP mask counts as not explicit and takes the same
  // path.
  for (const auto &c : cases) {
    g_autoptr (KXBearerProperties) config = kx_bearer_properties_new ();
    kx_bearer_properties_set_allowed_auth (config, c.auth);
    kx_bearer_properties_set_user (config, c.user);
    kx_bearer_properties_set_password (config, c.password);

    // A new capture for each row, made before the call, so the zero-count check covers this row's
    // call.
    kx::test::LogCapture log;
    // Context 1 here is the "1," right after '=' in every expected command.
    g_autofree char *command = kx_cinterion_build_auth_string (NULL, c.modem_family, config, 1);
    g_assert_cmpstr (command, ==, c.expected);
    if (c.log_line)
      log.assert_has (c.log_line);
    else
      g_assert_cmpuint (log.count (), ==, 0);
  }
}

/* ^SWWAN, ^SIND, +CNMI ********************************************************/

static void
test_swwan_messages (void)
{
  // Covers the ^SWWAN failure paths. A line for another cid, or a state outside the known values,
  // leaves nothing for the requested cid, so the result is UNKNOWN with an error. A line with an
  // unreadable cid or state is logged with the whole response and skipped, so a later valid line
  // still gives the result. An empty response means DISCONNECTED with no error.
  static const struct {
    const char               *response;
    guint                     cid;
    KXBearerConnectionStatus  status;
    const char               *message;
    const char               *log_line;
  } cases[] = {
    { "^SWWAN: 3,1\r\n", 2, KX_BEARER_CONNECTION_STATUS_UNKNOWN, "No state returned for CID 2", NULL },
    { "^GARBAGE", 2, KX_BEARER_CONNECTION_STATUS_UNKNOWN, "Couldn't parse ^SWWAN response: '^GARBAGE'", NULL },
    { "^SWWAN: 2,7\r\n", 2, KX_BEARER_CONNECTION_STATUS_UNKNOWN, "No state returned for CID 2",
      "invalid state read in ^SWWAN response: 7" },
    { "^SWWAN: 99999999999,1\r\n^SWWAN: 2,1\r\n", 2, KX_BEARER_CONNECTION_STATUS_CONNECTED, NULL,
      "couldn't read cid in ^SWWAN response: ^SWWAN: 99999999999,1\r\n^SWWAN: 2,1\r\n" },
    { "^SWWAN: 2,99999999999\r\n^SWWAN: 2,0\r\n", 2, KX_BEARER_CONNECTION_STATUS_DISCONNECTED, NULL,
      "couldn't read state in ^SWWAN response: ^SWWAN: 2,99999999999\r\n^SWWAN: 2,0\r\n" },
    { "", 7, KX_BEARER_CONNECTION_STATUS_DISCONNECTED, NULL, NULL },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    kx::test::LogCapture log;
    // The third argument is NULL; the call never needs it here.
    KXBearerConnectionStatus status = kx_cinterion_parse_swwan_response (c.response, c.cid, NULL, &error);
    g_assert_cmpint (status, ==, c.status);
    assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    if (c.log_line)
      log.assert_has (c.log_line);
  }
}

// Checks kx_cinterion_parse_sind_response. On the valid line, the third field gives value 10 while
// description and mode may be NULL. A missing description, a missing third field, an overflowing
// number and a bare "OK" all give the same FAILED text. A NULL response gives "Missing response".
static void
test_sind (void)
{
  g_autoptr (GError) error = NULL;
  guint value = 0;
  g_assert_true (kx_cinterion_parse_sind_response ("^SIND: \"psinfo\",0,10\r\n", NULL, NULL, &value, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (value, ==, 10);

  for (const char *response : { "^SIND: ,1,5", "^SIND: psinfo,1", "^SIND: psinfo,1,99999999999", "OK" }) {
    g_autofree char *description = NULL;
    guint mode = 0;
    g_assert_false (kx_cinterion_parse_sind_response (response, &description, &mode, &value, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed parsing ^SIND response");
    // The error is cleared so that the next call in the loop can set a new one.
    g_clear_error (&error);
  }
  g_assert_false (kx_cinterion_parse_sind_response (NULL, NULL, NULL, NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing response");
}

static void
test_psinfo (void)
{
  // The table pairs readings: 1–2 GPRS, 3–4 EDGE, 5–6 UMTS, 7–8 HSDPA, 9–10 HSDPA plus HSUPA,
  // 16–17 LTE. 0 is UNKNOWN with no log line. 11, 12, 15, 18 and G_MAXUINT are UNKNOWN and log the
  // value.
  static const struct {
    guint                    psinfo;
    KXModemAccessTechnology  tech;
    gboolean                 logged;
  } cases[] = {
    { 0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, FALSE },
    { 1, KX_MODEM_ACCESS_TECHNOLOGY_GPRS, FALSE },
    { 2, KX_MODEM_ACCESS_TECHNOLOGY_GPRS, FALSE },
    { 3, KX_MODEM_ACCESS_TECHNOLOGY_EDGE, FALSE },
    { 4, KX_MODEM_ACCESS_TECHNOLOGY_EDGE, FALSE },
    { 5, KX_MODEM_ACCESS_TECHNOLOGY_UMTS, FALSE },
    { 6, KX_MODEM_ACCESS_TECHNOLOGY_UMTS, FALSE },
    { 7, KX_MODEM_ACCESS_TECHNOLOGY_HSDPA, FALSE },
    { 8, KX_MODEM_ACCESS_TECHNOLOGY_HSDPA, FALSE },
    { 9, KX_MODEM_ACCESS_TECHNOLOGY_HSDPA | KX_MODEM_ACCESS_TECHNOLOGY_HSUPA, FALSE },
    { 10, KX_MODEM_ACCESS_TECHNOLOGY_HSDPA | KX_MODEM_ACCESS_TECHNOLOGY_HSUPA, FALSE },
    { 11, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, TRUE },
    { 12, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, TRUE },
    { 15, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, TRUE },
    { 16, KX_MODEM_ACCESS_TECHNOLOGY_LTE, FALSE },
    { 17, KX_MODEM_ACCESS_TECHNOLOGY_LTE, FALSE },
    { 18, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, TRUE },
    { G_MAXUINT, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, TRUE },
  };
  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_assert_cmpuint (kx_cinterion_get_access_technology_from_sind_psinfo (c.psinfo, NULL), ==, c.tech);
    if (c.logged) {
      // The expected line is built from the same value with %u, so the extreme row checks the
      // unsigned print rather than a fixed string.
      g_autofree char *line =
        g_strdup_printf ("unable to identify access technology from psinfo reported value: %u", c.psinfo);
      log.assert_has (line);
    } else {
      g_assert_cmpuint (log.count (), ==, 0);
    }
  }
}

static void
test_cnmi (void)
{
  /* No match: nothing to list, and no error. */
  GArray *mode = (GArray *) &mode;
  // Both pointers start aimed at themselves, a non-NULL value, so the NULL checks prove the parser
  // writes NULL into each requested list when the response has no match.
  GArray *bfr = (GArray *) &bfr;
  g_autoptr (GError) error = NULL;
  // The NULL slots are lists not requested; only mode and bfr are asked for.
  g_assert_true (kx_cinterion_parse_cnmi_test ("+CNMI: (0-3)", &mode, NULL, NULL, NULL, &bfr, &error));
  g_assert_no_error (error);
  g_assert_null (mode);
  g_assert_null (bfr);

  /* Only the requested lists are read: the broken bm list is not. */
  g_assert_true (kx_cinterion_parse_cnmi_test ("+CNMI: (0-3),(0,1),(x),(0,2),(1)", &mode, NULL, NULL, NULL, &bfr,
                                               &error));
  g_assert_no_error (error);
  // "(0-3)" is a range and expands to four values, 0 to 3, while "(1)" gives one.
  g_assert_cmpuint (mode->len, ==, 4);
  g_assert_cmpuint (bfr->len, ==, 1);
  // The arrays are new and owned by the caller, so each one is unreffed here.
  g_array_unref (mode);
  g_array_unref (bfr);

  GArray *bm = NULL;
  mode = NULL;
  // Requesting the third list makes its "(x)" group fatal. mode, though readable, comes back NULL,
  // so a failure returns no list at all.
  g_assert_false (kx_cinterion_parse_cnmi_test ("+CNMI: (0-3),(0,1),(x),(0,2),(1)", &mode, NULL, &bm, NULL, NULL,
                                                &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "couldn't parse integer: 'x'");
  g_assert_null (mode);
  g_assert_null (bm);
}

/* ^SMONG, ^SMONI, Prov/Cfg ***************************************************/

static void
test_smong_status (void)
{
  static const struct {
    guint                    status;
    KXModemAccessTechnology  tech;
    const char              *message;
  } cases[] = {
    { 0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, NULL },
    { 2, KX_MODEM_ACCESS_TECHNOLOGY_GPRS, NULL },
    { 3, KX_MODEM_ACCESS_TECHNOLOGY_EDGE, NULL },
    { 4, KX_MODEM_ACCESS_TECHNOLOGY_EDGE, NULL },
    { 5, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
      "Couldn't get network capabilities, unsupported GPRS status value: '5'" },
  };
  // The status value fills the G column of the data line, which the header names; the parser finds
  // the field by that column.
  for (const auto &c : cases) {
    g_autofree char *response = g_strdup_printf (
      "\r\nGPRS Monitor\r\nBCCH  G  PBCCH  PAT MCC  MNC  NOM  TA      RAC  # Cell #\r\n"
      "0073  %u  -      -   262   02  2    00 01\r\n", c.status);
    g_autoptr (GError) error = NULL;
    // 0xbad is not a technology the rows expect, so the error row proves tech is not written on
    // failure.
    KXModemAccessTechnology tech = (KXModemAccessTechnology) 0xbad;
    gboolean ok = kx_cinterion_parse_smong_response (response, &tech, &error);
    // 0 gives UNKNOWN without error, 2 gives GPRS, 3 and 4 give EDGE. Any other value, as 5 shows,
    // is an INVALID_ARGS error that quotes it.
    assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, c.message);
    g_assert_true (ok == (c.message == NULL));
    g_assert_cmpuint (tech, ==, c.message ? (KXModemAccessTechnology) 0xbad : c.tech);
  }

  g_autoptr (GError) error = NULL;
  KXModemAccessTechnology tech;
  // The header names the column K instead of G, so the status column can't be found and the error
  // is FAILED, not INVALID_ARGS.
  g_assert_false (kx_cinterion_parse_smong_response ("\r\nGPRS Monitor\r\nBCCH  K  PBCCH\r\n0073  1\r\n", &tech,
                                                     &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                "Couldn't read 'GPRS status' field from AT^SMONG response");
}

static void
test_smoni_failures (void)
{
  // Only a known technology prefix is read. An unknown one, such as 5G, or empty text fails with
  // the whole response quoted. A known prefix with an unexpected shape succeeds: 2G gives 2, 4G
  // gives 4, and "3G,SEARCH" gives 0.
  static const struct {
    const char *response;
    const char *message;
    guint       tech;
  } cases[] = {
    { "^SMONI: 5G,1,2", "Couldn't parse ^SMONI response: ^SMONI: 5G,1,2", 0 },
    { "", "Couldn't parse ^SMONI response: ", 0 },
    /* A line of another shape gives the technology alone. */
    { "^SMONI: 2G,-,-", NULL, 2 },
    { "^SMONI: 4G,6300,20,10,10,FDD,262,02,BF75,0345103,350,33", NULL, 4 },
    { "^SMONI: 3G,SEARCH", NULL, 0 },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    guint tech = 99;
    // Every value starts at 1, so success must overwrite all five with KX_SIGNAL_UNKNOWN.
    gdouble values[5] = { 1, 1, 1, 1, 1 };
    gboolean ok = kx_cinterion_parse_smoni_query_response (c.response, &tech, &values[0], &values[1], &values[2],
                                                           &values[3], &values[4], &error);
    assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    g_assert_true (ok == (c.message == NULL));
    if (ok) {
      g_assert_cmpuint (tech, ==, c.tech);
      for (gdouble value : values)
        g_assert_cmpfloat (value, ==, KX_SIGNAL_UNKNOWN);
    } else {
      // On failure tech must keep its starting 99.
      g_assert_cmpuint (tech, ==, 99);
    }
  }

  /* The signal records are optional outputs. */
  g_autoptr (GError) error = NULL;
  g_autoptr (KXSignal) lte = NULL;
  // The first two signal outputs are NULL; only the LTE record is requested. rsrp and rsrq come
  // from the -94 and -7 fields after the twelfth, and rssi stays unknown.
  g_assert_true (kx_cinterion_smoni_response_to_signal_info (
    "^SMONI: 4G,6300,20,10,10,FDD,262,02,BF75,0345103,350,33,-94,-7,NOCONN", NULL, NULL, &lte, &error));
  g_assert_no_error (error);
  g_assert_cmpfloat (kx_signal_get_rsrp (lte), ==, -94);
  g_assert_cmpfloat (kx_signal_get_rsrq (lte), ==, -7);
  g_assert_cmpfloat (kx_signal_get_rssi (lte), ==, KX_SIGNAL_UNKNOWN);
  // With every record output NULL, the 2G line must still parse without error.
  g_assert_true (kx_cinterion_smoni_response_to_signal_info (
    "^SMONI: 2G,71,-61,262,02,0143,83BA,33,33,3,6,G,NOCONN", NULL, NULL, NULL, &error));
  g_assert_no_error (error);
}

static void
test_provcfg (void)
{
  // Each row gives the cid and the log line naming the profile. PLS62 converts the UCS-2 text,
  // logs "tmode" and gives cid 2. DEFAULT logs the raw text and gives cid 1. An empty profile logs
  // "none", also cid 1. A value with commas does not match, and cid stays 0.
  static const struct {
    const char             *response;
    KXCinterionModemFamily  modem_family;
    KXModemCharset          charset;
    guint                   cid;
    const char             *log_line;
    const char             *message;
  } cases[] = {
    /* A PLS62 writes the profile in its character set. */
    { "^SCFG: \"MEopMode/Prov/Cfg\",\"0074006D006F00640065\"", KX_CINTERION_MODEM_FAMILY_PLS62,
      KX_MODEM_CHARSET_UCS2, 2, "current mno: tmode", NULL },
    { "^SCFG: \"MEopMode/Prov/Cfg\",\"0074006D006F00640065\"", KX_CINTERION_MODEM_FAMILY_DEFAULT,
      KX_MODEM_CHARSET_UCS2, 1, "current mno: 0074006D006F00640065", NULL },
    { "^SCFG: \"MEopMode/Prov/Cfg\",\"\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_MODEM_CHARSET_GSM, 1,
      "current mno: none", NULL },
    { "^SCFG: \"MEopMode/Prov/Cfg\",\"something,with,commas\"", KX_CINTERION_MODEM_FAMILY_DEFAULT,
      KX_MODEM_CHARSET_GSM, 0, NULL, "Couldn't match Prov/Cfg response" },
  };
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    guint cid = 0;
    kx::test::LogCapture log;
    gboolean ok = kx_cinterion_provcfg_response_to_cid (c.response, c.modem_family, c.charset, NULL, &cid, &error);
    assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    g_assert_true (ok == (c.message == NULL));
    g_assert_cmpuint (cid, ==, c.cid);
    if (c.log_line)
      log.assert_has (c.log_line);
  }

  /* A failed conversion is the conversion's error. */
  g_autoptr (GError) error = NULL;
  guint cid = 0;
  // "007" has an odd length, so the UCS-2 conversion fails. The call returns FALSE with that
  // conversion's error, whose text is not checked, and cid keeps its 0.
  g_assert_false (kx_cinterion_provcfg_response_to_cid ("^SCFG: \"MEopMode/Prov/Cfg\",\"007\"",
                                                        KX_CINTERION_MODEM_FAMILY_PLS62, KX_MODEM_CHARSET_UCS2,
                                                        NULL, &cid, &error));
  g_assert_nonnull (error);
  g_assert_cmpuint (cid, ==, 0);
}

/* ^SLCC, +CTZU ******************************************************************/

static void
test_slcc_bad_lines (void)
{
  static const struct {
    const char *line;
    const char *log_line;
  } cases[] = {
    { "^SLCC: 1,2,0,0,0,0", "couldn't parse call direction from ^SLCC line" },
    { "^SLCC: 1,0,6,0,0,0", "couldn't parse call state from ^SLCC line" },
    { "^SLCC: 99999999999,0,0,0,0,0", "couldn't parse call index from ^SLCC line" },
  };
  for (const auto &c : cases) {
    // Each bad line is followed by a good call and an empty "^SLCC: " line closing the block. The
    // bad line is logged and skipped, so the list holds only the good call. Worked example: in
    // "2,0,3", index 2 has direction 0 (outgoing) and state 3 (ringing-out), and the number "555"
    // is taken unquoted.
    g_autofree char *block = g_strdup_printf ("\r\n%s\r\n^SLCC: 2,0,3,0,0,0,\"555\",129\r\n^SLCC: \r\n", c.line);
    g_autoptr (GError) error = NULL;
    GList *calls = NULL;
    kx::test::LogCapture log;
    g_assert_true (kx_cinterion_parse_slcc_list (block, NULL, &calls, &error));
    g_assert_no_error (error);
    log.assert_has (c.log_line);

    g_assert_cmpuint (g_list_length (calls), ==, 1);
    const auto *call = static_cast<const KX3gppCallInfo *> (calls->data);
    g_assert_cmpuint (call->index, ==, 2);
    g_assert_cmpint (call->direction, ==, KX_CALL_DIRECTION_OUTGOING);
    g_assert_cmpint (call->state, ==, KX_CALL_STATE_RINGING_OUT);
    g_assert_cmpstr (call->number, ==, "555");
    kx_cinterion_call_info_list_free (calls);
  }

  /* Every state value of the table. */
  static const KXCallState states[] = {
    KX_CALL_STATE_ACTIVE, KX_CALL_STATE_HELD, KX_CALL_STATE_DIALING,
    KX_CALL_STATE_RINGING_OUT, KX_CALL_STATE_RINGING_IN, KX_CALL_STATE_WAITING,
  };
  for (guint i = 0; i < G_N_ELEMENTS (states); i++) {
    // State value i must map to states[i], from 0 (active) to 5 (waiting); 6, in the bad-line rows
    // above, is rejected. The error pointer is NULL, which the parser accepts.
    g_autofree char *block = g_strdup_printf ("\r\n^SLCC: 1,0,%u,0,0,0\r\n^SLCC: \r\n", i);
    GList *calls = NULL;
    g_assert_true (kx_cinterion_parse_slcc_list (block, NULL, &calls, NULL));
    g_assert_cmpint (static_cast<const KX3gppCallInfo *> (calls->data)->state, ==, states[i]);
    kx_cinterion_call_info_list_free (calls);
  }
}

static void
test_ctzu (void)
{
  // The zone is read in quarter hours: +08 gives 8×15 = 120 minutes, printed +02:00, and -14 gives
  // -210, printed -03:30. The daylight value is read in hours: 2 gives 120. Without one it stays
  // unknown. A two-digit year gets 2000 added (19 gives 2019, 99 gives 2099), while a four-digit
  // year is kept.
  static const struct {
    const char *urc;
    const char *iso8601;
    gint        offset;
    gint        dst_offset;
  } cases[] = {
    { "\r\n+CTZU: \"2019/07/09,11:15:40\",+08\r\n", "2019-07-09T11:15:40+02:00", 120,
      KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN },
    { "\r\n+CTZU: \"00/01/02,03:04:05\",-14,0\r\n", "2000-01-02T03:04:05-03:30", -210, 0 },
    { "\r\n+CTZU: \"99/12/31,23:59:59\",0,2\r\n", "2099-12-31T23:59:59+00:00", 0, 120 },
    /* A daylight-saving value whose minutes do not fit stays unknown. */
    { "\r\n+CTZU: \"19/07/09,11:15:40\",+08,99999999\r\n", "2019-07-09T11:15:40+02:00", 120,
      KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN },
  };
  // One pattern is obtained and reused by every row and by the failure loop.
  g_autoptr (GRegex) regex = kx_cinterion_get_ctzu_regex ();
  for (const auto &c : cases) {
    g_autoptr (GMatchInfo) match_info = NULL;
    g_assert_true (g_regex_match (regex, c.urc, (GRegexMatchFlags) 0, &match_info));
    g_autoptr (GError) error = NULL;
    g_autofree char *iso8601 = NULL;
    g_autoptr (KXNetworkTimezone) tz = NULL;
    g_assert_true (kx_cinterion_parse_ctzu_urc (match_info, &iso8601, &tz, &error));
    g_assert_no_error (error);
    g_assert_cmpstr (iso8601, ==, c.iso8601);
    g_assert_cmpint (kx_network_timezone_get_offset (tz), ==, c.offset);
    g_assert_cmpint (kx_network_timezone_get_dst_offset (tz), ==, c.dst_offset);

    /* Each output on its own. */
    g_autofree char *alone = NULL;
    // The same match result is parsed again with the zone and error outputs NULL, so the time text
    // must not depend on them.
    g_assert_true (kx_cinterion_parse_ctzu_urc (match_info, &alone, NULL, NULL));
    g_assert_cmpstr (alone, ==, c.iso8601);
  }

  /* A time zone whose minutes do not fit 32 bits, and unreadable numbers. */
  for (const char *urc : { "\r\n+CTZU: \"19/07/09,11:15:40\",+999999999\r\n",
                           "\r\n+CTZU: \"19/07/09,11:15:40\",+-8\r\n",
                           "\r\n+CTZU: \"99999999999/07/09,11:15:40\",+8\r\n" }) {
    // +999999999 quarter hours overflow 32 bits once multiplied by 15. "+-8" and an eleven-digit
    // year are unreadable. Each must fail with both outputs NULL.
    g_autoptr (GMatchInfo) match_info = NULL;
    g_assert_true (g_regex_match (regex, urc, (GRegexMatchFlags) 0, &match_info));
    g_autoptr (GError) error = NULL;
    g_autofree char *iso8601 = NULL;
    g_autoptr (KXNetworkTimezone) tz = NULL;
    g_assert_false (kx_cinterion_parse_ctzu_urc (match_info, &iso8601, &tz, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse +CTZU URC");
    g_assert_null (iso8601);
    g_assert_null (tz);
  }
}

/* The pattern getters hand out new references to one compiled pattern. */
static void
test_urc_regex_references (void)
{
  // Both calls return the same pointer, each as its own reference; both are released below, and
  // the getter's own reference keeps the pattern alive.
  GRegex *first = kx_cinterion_get_slcc_regex ();
  GRegex *second = kx_cinterion_get_slcc_regex ();
  g_assert_true (first == second);
  g_assert_cmpint (g_regex_get_compile_flags (first) & (G_REGEX_RAW | G_REGEX_OPTIMIZE), ==,
                   G_REGEX_RAW | G_REGEX_OPTIMIZE);
  g_regex_unref (first);
  g_regex_unref (second);

  g_autoptr (GRegex) slcc = kx_cinterion_get_slcc_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  // An empty ^SLCC block between CR LF pairs still matches, so a list with no calls reaches the
  // parser.
  g_assert_true (g_regex_match (slcc, "\r\n^SLCC: \r\n", (GRegexMatchFlags) 0, &match_info));
  g_autoptr (GRegex) ctzu = kx_cinterion_get_ctzu_regex ();
  // Without its CR LF framing the +CTZU text does not match, so the pattern only finds a complete
  // URC line.
  g_assert_false (g_regex_match (ctzu, "+CTZU: \"19/07/09,11:15:40\",+08", (GRegexMatchFlags) 0, NULL));
}

/* The recorded responses ********************************************************/

/* The ^SCFG responses are carried whole: every line ends with CR LF, the
 * line counts and first lines are the recorded ones, and only the band lines
 * name "Radio/Band". The UCS-2 variants differ from theirs only in the
 * quoted values. */
static void
test_recorded_responses (void)
{
  namespace rec = kx::test::cinterion;
  static const struct {
    const char *response;
    // The number of CR LF-terminated lines, which is one less than the split's length.
    guint       n_lines;
    const char *first_line;
    guint       n_band_lines;
  } cases[] = {
    { rec::scfg_test_r1, 26, "^SCFG: \"Audio/Loop\",(\"0\",\"1\")", 1 },
    { rec::scfg_test_r2, 50, "^SCFG: \"Audio/Loop\",(\"0\",\"1\")", 1 },
    { rec::scfg_test_r3, 48, "^SCFG: \"MEopMode/Prov/AutoSelect\",(\"off\",\"on\")", 3 },
    { rec::scfg_test_r3_ucs2, 48,
      "^SCFG: \"MEopMode/Prov/AutoSelect\",(\"006F00660066\",\"006F006E\")", 3 },
    { rec::scfg_test_r4, 56, "^SCFG: \"Audio/Loop\",(\"0\",\"1\")", 3 },
    { rec::scfg_response_r5, 50, "^SCFG: \"MEopMode/Prov/AutoSelect\",\"off\"", 3 },
    { rec::scfg_response_r5_ucs2, 50, "^SCFG: \"MEopMode/Prov/AutoSelect\",\"006F00660066\"", 3 },
    { rec::scfg_response_r6, 62, "^SCFG: \"Audio/Loop\",\"0\"", 3 },
  };
  for (const auto &c : cases) {
    // The parsers receive these texts whole, so each must end with the final CR LF it was recorded
    // with.
    g_assert_true (g_str_has_suffix (c.response, "\r\n"));
    g_auto (GStrv) lines = g_strsplit (c.response, "\r\n", -1);
    /* The split leaves one empty text after the last CR LF. */
    g_assert_cmpuint (g_strv_length (lines), ==, c.n_lines + 1);
    g_assert_cmpstr (lines[0], ==, c.first_line);
    guint n_band_lines = 0;
    for (guint i = 0; i < c.n_lines; i++) {
      // A bare LF inside a line would mean the line was split on LF alone somewhere.
      g_assert_null (strchr (lines[i], '\n'));
      g_assert_true (g_str_has_prefix (lines[i], "^SCFG: \""));
      // Only "Radio/Band" lines carry band data for the SCFG parsers, so their count is checked on
      // its own.
      if (strstr (lines[i], "Radio/Band"))
        n_band_lines++;
    }
    g_assert_cmpuint (n_band_lines, ==, c.n_band_lines);
  }

  /* Two lines of the UCS-2 variants as recorded. */
  g_assert_nonnull (strstr (rec::scfg_test_r3_ucs2,
                            "^SCFG: \"Radio/Band/2G\",(\"0030007800300030003000300030003000300034\"-"
                            "\"0030007800300030003000300030003000370034\")\r\n"));
  // The UCS-2 variants are found by exact substrings, so one changed digit in a recorded value
  // fails here first.
  g_assert_nonnull (strstr (rec::scfg_response_r5_ucs2,
                            "^SCFG: \"Radio/Band/4G\",\"0030007800300038003000450030003000300030\"\r\n"));
}

/* The self-check program ******************************************************/

int
main (int argc, char **argv)
{
  // Sets up GLib testing before any test is added.
  kx::test::init_verbose (&argc, &argv);
  // Each test function builds its own inputs, so none depends on another having run.
  g_test_add_func ("/cinterion/scfg/test", test_scfg_test);
  g_test_add_func ("/cinterion/scfg/response", test_scfg_response);
  g_test_add_func ("/cinterion/scfg/response-bad-format", test_scfg_response_bad_format);
  g_test_add_func ("/cinterion/scfg/build-band", test_build_band);
  g_test_add_func ("/cinterion/sgauth/user-names", test_sgauth_user_names);
  g_test_add_func ("/cinterion/sgauth/type-mapping", test_auth_type_mapping);
  g_test_add_func ("/cinterion/sgauth/build", test_build_auth_string);
  g_test_add_func ("/cinterion/swwan/messages", test_swwan_messages);
  g_test_add_func ("/cinterion/sind", test_sind);
  g_test_add_func ("/cinterion/sind/psinfo", test_psinfo);
  g_test_add_func ("/cinterion/cnmi", test_cnmi);
  g_test_add_func ("/cinterion/smong/status", test_smong_status);
  g_test_add_func ("/cinterion/smoni/failures", test_smoni_failures);
  g_test_add_func ("/cinterion/provcfg", test_provcfg);
  g_test_add_func ("/cinterion/slcc/bad-lines", test_slcc_bad_lines);
  g_test_add_func ("/cinterion/ctzu", test_ctzu);
  g_test_add_func ("/cinterion/urc/regex-references", test_urc_regex_references);
  g_test_add_func ("/cinterion/recorded-responses", test_recorded_responses);
  return g_test_run ();
}
