/* The Altair LTE parsers beyond what altair-helpers-check runs: band
 * numbers as strtoul reads them, the failure messages, and a PCO payload too
 * long for its length bytes. */

#include <cstring>
#include <string>

#include "kx-altair.h"
#include "kx-errors.h"
#include "kx-test-errors.h"

using kx::test::assert_error;

// Reads band lists through a table of cases, then checks that no text at all gives no array.
static void
test_bands (void)
{
  // One case: the text, how many bands it must give, and those bands in order. Only the first
  // n_bands entries of bands are compared; the rest stay zero.
  static const struct {
    const char *response;
    guint       n_bands;
    KXModemBand bands[4];
  } cases[] = {
    { "  7, +8,-1,x,9x, 3 4", 4, { KX_MODEM_BAND_EUTRAN_7, KX_MODEM_BAND_EUTRAN_8, KX_MODEM_BAND_EUTRAN_9,
                                   KX_MODEM_BAND_EUTRAN_3 } },
    { "44,45,18446744073709551617,4294967340", 1, { KX_MODEM_BAND_EUTRAN_44 } },
    { ",,,", 0, {} },
  };
  // In the first case, the leading blanks and the plus of '+8' are accepted. '9x' gives 9 and ' 3
  // 4' gives 3, because reading stops at the first non-digit, and '-1' and 'x' give nothing. In
  // the second case, 45 is past band 44 and 18446744073709551617 overflows 64 bits. 4294967340 is
  // 2^32 + 44, so cutting it to 32 bits would turn it into band 44; it must be skipped instead.
  for (const auto &c : cases) {
    g_autoptr (GArray) bands = kx_altair_parse_bands_response (c.response);
    g_assert_cmpuint (bands->len, ==, c.n_bands);
    for (guint i = 0; i < c.n_bands; i++)
      g_assert_cmpuint (g_array_index (bands, KXModemBand, i), ==, c.bands[i]);
  }
  // NULL text gives NULL, while ',,,' above gives an empty array, so callers must tell the two
  // apart.
  g_assert_null (kx_altair_parse_bands_response (NULL));
}

static void
test_ceer (void)
{
  g_autoptr (GError) error = NULL;
  // Text with no +CEER line fails with FAILED and this exact message.
  g_assert_null (kx_altair_parse_ceer_response ("WRONG RESPONSE", &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Could not parse +CEER response");

  // A +CEER line holding only a quoted word still succeeds, with an empty cause rather than NULL,
  // and a NULL error pointer is allowed.
  g_autofree char *cause = kx_altair_parse_ceer_response ("\r\n+CEER: \"NO_SERVICE\"\r\n", NULL);
  g_assert_cmpstr (cause, ==, "");
}

static void
test_cid (void)
{
  g_autoptr (GError) error = NULL;
  g_assert_cmpuint (kx_altair_parse_cid ("%CGINFO: 3\r\n", &error), ==, 3);
  g_assert_no_error (error);
  // Text after the colon that is no number is not an error: the result is (guint) -1 and error
  // stays unset.
  g_assert_cmpuint (kx_altair_parse_cid ("%CGINFO:blah", &error), ==, (guint) -1);
  g_assert_no_error (error);
  // A number beyond guint does fail, with an error naming the command, and the result is still
  // (guint) -1.
  g_assert_cmpuint (kx_altair_parse_cid ("%CGINFO: 99999999999", &error), ==, (guint) -1);
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse %CGINFO=\"cid\",1 response");
}

static void
test_pco_failures (void)
{
  // A NULL message marks text that holds no operator PCO: the parser returns NULL and sets no
  // error, and code is then unused.
  static const struct {
    const char *pco_info;
    gint        code;
    const char *message;   /* NULL: none */
  } cases[] = {
    { "", KX_CORE_ERROR_INVALID_ARGS, "No PCO info given" },
    { NULL, KX_CORE_ERROR_INVALID_ARGS, "No PCO info given" },
    { "%PCOINFO: blah,blah,FF00,13018401", 0, NULL },
    { "%PCOINFO: 1,2,FF00,13018401", 0, NULL },
    { "%PCOINFO: 1,3,F000,13018401", 0, NULL },
    /* Without the leading number, no blank may stand before the context. */
    { "%PCOINFO: 1", 0, NULL },
    { "%PCOINFO:1", KX_CORE_ERROR_FAILED, "Failed to parse substrings, number of matches: 2" },
    { "%PCOINFO: 1,2,FF00,00\r\n%PCOINFO: 1,3", KX_CORE_ERROR_FAILED,
      "Couldn't parse PCO ID from PCO info: '%PCOINFO: 1,2,FF00,00\r\n%PCOINFO: 1,3'" },
    { "%PCOINFO: 1,3,FF00,", KX_CORE_ERROR_FAILED, "Couldn't parse PCO payload from PCO info: '%PCOINFO: 1,3,FF00,'" },
    { "%PCOINFO: 1,99999999999,FF00,00", KX_CORE_ERROR_FAILED,
      "Couldn't parse CID from PCO info: '%PCOINFO: 1,99999999999,FF00,00'" },
  };
  // The cases with no message have a context that is no number, context 2 (only 1 and 3 count), or
  // identifier F000 instead of FF00. The two-line case fails even though its first line is
  // complete, because that line is context 2 and the context 3 line ends before its identifier.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (KXPco) pco = kx_altair_parse_vendor_pco_info (c.pco_info, &error);
    g_assert_null (pco);
    if (c.message)
      assert_error (error, KX_CORE_ERROR, c.code, c.message);
    else
      g_assert_no_error (error);
  }

  /* An odd number of digits: the conversion's error, after our prefix. */
  g_autoptr (GError) error = NULL;
  g_autoptr (KXPco) pco = kx_altair_parse_vendor_pco_info ("%PCOINFO: 1,1,FF00,130184011", &error);
  g_assert_null (pco);
  g_assert_nonnull (error);
  g_assert_true (g_str_has_prefix (error->message, "Invalid PCO payload from PCO info '%PCOINFO: 1,1,FF00,130184011': "));
}

/* Both length bytes of the element must hold their lengths: 251 payload
 * bytes fit, 252 are refused rather than wrapped. */
static void
test_pco_length (void)
{
  // Sizes on both sides of 251, the most payload bytes whose lengths both fit a byte, plus 0,
  // which leaves no payload to parse.
  for (gsize size : { (gsize) 0, (gsize) 1, (gsize) 250, (gsize) 251, (gsize) 252, (gsize) 256, (gsize) 4096 }) {
    std::string text = "%PCOINFO: 1,3,FF00,";
    // Each "A5" is one payload byte, so the text holds size bytes.
    for (gsize i = 0; i < size; i++)
      text += "A5";
    g_autoptr (GError) error = NULL;
    g_autoptr (KXPco) pco = kx_altair_parse_vendor_pco_info (text.c_str (), &error);

    // An empty payload fails with FAILED, like the '%PCOINFO: 1,3,FF00,' failure case.
    if (size == 0) {
      g_assert_null (pco);
      g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
    } else if (size <= 251) {
      g_assert_no_error (error);
      gsize data_size = 0;
      const guint8 *data = kx_pco_get_data (pco, &data_size);
      // Six bytes stand before the payload: data[1] counts everything after the first two bytes,
      // and data[5] counts the payload alone. At 251 bytes data[1] is 255, the largest a byte
      // holds; 252 bytes would need 256.
      g_assert_cmpuint (data_size, ==, size + 6);
      g_assert_cmpuint (data[1], ==, size + 4);
      g_assert_cmpuint (data[5], ==, size);
      g_assert_cmpuint (data[size + 5], ==, 0xA5);
    } else {
      g_assert_null (pco);
      // The message repeats the whole input and the byte count, and its code is INVALID_ARGS
      // rather than FAILED.
      g_autofree char *message = g_strdup_printf ("Invalid PCO payload from PCO info '%s': %" G_GSIZE_FORMAT
                                                  " bytes, more than 251 fit the element", text.c_str (), size);
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, message);
    }
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/altair/bands", test_bands);
  g_test_add_func ("/altair/ceer", test_ceer);
  g_test_add_func ("/altair/cid", test_cid);
  g_test_add_func ("/altair/pco/failures", test_pco_failures);
  g_test_add_func ("/altair/pco/length", test_pco_length);
  return g_test_run ();
}
