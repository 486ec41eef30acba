/* Character sets: names, GSM tables and packing, conversions and their
 * errors, and the agreement of can_convert_to with the real conversions. */

#include "kx-charsets.h"
#include "kx-errors.h"

#include "kx-test-errors.h"

#include <cstring>

// Copies len bytes into a new GByteArray that the caller owns and frees, here always through
// g_autoptr.
static GByteArray *
byte_array_of (const guint8 *data, gsize len)
{
  GByteArray *array = g_byte_array_new ();
  g_byte_array_append (array, data, (guint) len);
  return array;
}

/* ---- names ---- */

static void
test_from_string (void)
{
  // The rows cover case-insensitive matching (ascii, AsCiI), aliases that share one set (CP850 and
  // PCDN, UTF-16 and utf16), a quoted name, and names with no match, which must give
  // KX_MODEM_CHARSET_UNKNOWN.
  static const struct {
    const char     *text;
    KXModemCharset  expected;
  } cases[] = {
    { "UCS2", KX_MODEM_CHARSET_UCS2 },
    { "ascii", KX_MODEM_CHARSET_IRA },
    { "AsCiI", KX_MODEM_CHARSET_IRA },
    { "UTF-16", KX_MODEM_CHARSET_UTF16 },
    { "utf16", KX_MODEM_CHARSET_UTF16 },
    { "UTF-8", KX_MODEM_CHARSET_UTF8 },
    { "CP850", KX_MODEM_CHARSET_PCDN },
    { "PCDN", KX_MODEM_CHARSET_PCDN },
    { "cp437", KX_MODEM_CHARSET_PCCP437 },
    { "\"GSM\"", KX_MODEM_CHARSET_GSM },
    { "8859-1", KX_MODEM_CHARSET_8859_1 },
    /* Several names: the earliest row of the table wins. */
    { "(\"IRA\",\"GSM\",\"UCS2\")", KX_MODEM_CHARSET_UCS2 },
    { "\"GSM\",\"IRA\"", KX_MODEM_CHARSET_IRA },
    { "", KX_MODEM_CHARSET_UNKNOWN },
    { "EUC-KR", KX_MODEM_CHARSET_UNKNOWN },
  };

  for (const auto &c : cases)
    g_assert_cmpuint (kx_modem_charset_from_string (c.text), ==, c.expected);

  // A NULL string must raise exactly this critical and still return KX_MODEM_CHARSET_UNKNOWN
  // rather than crash.
  kx::test::assert_critical ("kx_modem_charset_from_string: assertion 'string != NULL' failed", [&] {
    g_assert_cmpuint (kx_modem_charset_from_string (NULL), ==, KX_MODEM_CHARSET_UNKNOWN);
  });
}

static void
test_to_string (void)
{
  // Each set is paired with its canonical name, and the loop also feeds that name back through
  // from_string, so the two functions must stay inverse for every listed set.
  static const struct {
    KXModemCharset  charset;
    const char     *name;
  } cases[] = {
    { KX_MODEM_CHARSET_GSM, "GSM" },         { KX_MODEM_CHARSET_IRA, "IRA" },
    { KX_MODEM_CHARSET_8859_1, "8859-1" },   { KX_MODEM_CHARSET_UTF8, "UTF-8" },
    { KX_MODEM_CHARSET_UCS2, "UCS2" },       { KX_MODEM_CHARSET_PCCP437, "PCCP437" },
    { KX_MODEM_CHARSET_PCDN, "PCDN" },       { KX_MODEM_CHARSET_UTF16, "UTF-16" },
  };

  for (const auto &c : cases) {
    g_assert_cmpstr (kx_modem_charset_to_string (c.charset), ==, c.name);
    /* The name reads back as the same set. */
    g_assert_cmpuint (kx_modem_charset_from_string (c.name), ==, c.charset);
  }

  // UNKNOWN has no name: the lookup asserts and the result is NULL.
  kx::test::assert_critical ("lookup_charset_settings: assertion 'charset != KX_MODEM_CHARSET_UNKNOWN' failed",
                             [&] { g_assert_null (kx_modem_charset_to_string (KX_MODEM_CHARSET_UNKNOWN)); });

  // (KXModemCharset) 3 is none of the listed sets; the trailing "*" lets any warning text from
  // lookup_charset_settings match, and the name must still be NULL.
  kx::test::assert_warning ("lookup_charset_settings: *",
                            [&] { g_assert_null (kx_modem_charset_to_string ((KXModemCharset) 3)); });
}

/* ---- GSM tables ---- */

/* One code (or escape pair) followed by "A", so a code 0x00 is not the
 * trailing run that the conversion drops. */
static void
check_gsm_code_round_trip (const guint8 *codes, guint n_codes, const char *expected_utf8)
{
  // The same error is passed to both conversions; the first must leave it NULL, since a GError
  // must be NULL when handed to the next call.
  g_autoptr (GError) error = NULL;
  // Room for at most two codes plus the 'A', so n_codes must be 1 or 2.
  guint8 input[3];
  memcpy (input, codes, n_codes);
  input[n_codes] = 0x41;

  g_autoptr (GByteArray) gsm = byte_array_of (input, n_codes + 1);
  g_autofree char *utf8 = kx_modem_charset_bytearray_to_utf8 (gsm, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_no_error (error);
  // With a NULL expectation only the character count and the round trip are checked, which lets
  // the caller sweep every code without a table of results.
  if (expected_utf8) {
    g_autofree char *with_a = g_strconcat (expected_utf8, "A", NULL);
    g_assert_cmpstr (utf8, ==, with_a);
  }
  /* Exactly one character came out. */
  g_assert_cmpint (g_utf8_strlen (utf8, -1), ==, 2);

  // Converting back must give the very same bytes, including the 'A', so each code decodes to a
  // character that encodes to that code again, and extension characters come back as escape pairs.
  g_autoptr (GByteArray) back = kx_modem_charset_bytearray_from_utf8 (utf8, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpmem (back->data, back->len, input, n_codes + 1);
  g_assert_true (kx_charset_can_convert_to (utf8, KX_MODEM_CHARSET_GSM));
}

static void
test_gsm_every_code_round_trip (void)
{
  // Every single code except 0x1B, which opens an escape pair and maps to no character on its own.
  for (guint code = 0; code < 128; code++) {
    if (code == 0x1B)
      continue;
    const guint8 c = (guint8) code;
    check_gsm_code_round_trip (&c, 1, NULL);
  }

  // Parallel arrays: index i pairs the second byte of an escape pair with the character it must
  // decode to; their ten entries are the 10 in the count checked later.
  static const guint8 ext_codes[] = { 0x0A, 0x14, 0x28, 0x29, 0x2F, 0x3C, 0x3D, 0x3E, 0x40, 0x65 };
  static const char *ext_chars[] = { "\f", "^", "{", "}", "\\", "[", "~", "]", "|", "€" };
  for (guint i = 0; i < G_N_ELEMENTS (ext_codes); i++) {
    const guint8 pair[2] = { 0x1B, ext_codes[i] };
    check_gsm_code_round_trip (pair, 2, ext_chars[i]);
  }

  /* Spot checks of the table against the standard's assignments. */
  static const struct {
    guint8      code;
    const char *utf8;
  } spots[] = {
    { 0x00, "@" }, { 0x01, "£" }, { 0x09, "Ç" }, { 0x0A, "\n" }, { 0x0D, "\r" },
    { 0x10, "Δ" }, { 0x11, "_" }, { 0x1F, "É" }, { 0x24, "¤" }, { 0x40, "¡" },
    { 0x5B, "Ä" }, { 0x5F, "§" }, { 0x60, "¿" }, { 0x7F, "à" },
  };
  for (const auto &s : spots)
    check_gsm_code_round_trip (&s.code, 1, s.utf8);
}

/* ---- GSM to UTF-8 ---- */

static void
test_gsm_to_utf8 (void)
{
  // bytes holds up to four codes, but only the first len are copied. The rows show that trailing
  // zeros are dropped while an inner zero decodes as '@', and that an escape followed by a
  // non-extension byte, or by nothing, becomes '?' with transliteration and fails without it. The
  // byte after a bad escape is then read afresh, as in "?€" and "?@A".
  static const struct {
    guint8      bytes[4];
    guint       len;
    gboolean    translit;
    const char *expected;  /* NULL: fails */
  } cases[] = {
    { { 0x41, 0x42, 0x00, 0x00 }, 4, FALSE, "AB" },
    { { 0x41, 0x00, 0x42 }, 3, FALSE, "A@B" },
    { { 0x00 }, 1, FALSE, "" },
    { { 0x1B, 0x41 }, 2, TRUE, "?A" },
    { { 0x1B, 0x41 }, 2, FALSE, NULL },
    /* An escape as the last byte has nothing behind it to read. */
    { { 0x41, 0x1B }, 2, TRUE, "A?" },
    { { 0x41, 0x1B }, 2, FALSE, NULL },
    { { 0x1B }, 1, TRUE, "?" },
    { { 0x1B, 0x1B, 0x65 }, 3, TRUE, "?€" },
    { { 0x1B, 0x00, 0x41 }, 3, TRUE, "?@A" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GByteArray) gsm = byte_array_of (c.bytes, c.len);
    g_autofree char *utf8 = kx_modem_charset_bytearray_to_utf8 (gsm, KX_MODEM_CHARSET_GSM, c.translit, &error);
    if (c.expected) {
      g_assert_no_error (error);
      g_assert_cmpstr (utf8, ==, c.expected);
    } else {
      // A failed conversion returns NULL and wraps the GSM decoder's message inside an
      // INVALID_ARGS error.
      g_assert_null (utf8);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                              "Invalid conversion from GSM to UTF-8: Invalid conversion from GSM7");
    }
  }
}

static void
test_gsm_to_utf8_bad_input (void)
{
  g_autoptr (GError) error = NULL;

  /* Empty input is the empty text, whatever the set. */
  g_autoptr (GByteArray) empty = g_byte_array_new ();
  g_autofree char *empty_utf8 = kx_modem_charset_bytearray_to_utf8 (empty, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (empty_utf8, ==, "");

  /* A code above 127 is a programming error of the caller, still reported. */
  static const guint8 high[] = { 0x41, 0x80 };
  g_autoptr (GByteArray) high_array = byte_array_of (high, sizeof (high));
  // With transliteration, a code of 0x80 raises the critical yet decoding goes on: the bad code
  // becomes '?' and no error is set.
  g_autofree char *translit = kx::test::assert_critical (
    "gsm_def_char_to_utf8: assertion 'gsm < GSM_DEF_ALPHABET_SIZE' failed",
    [&] { return kx_modem_charset_bytearray_to_utf8 (high_array, KX_MODEM_CHARSET_GSM, TRUE, &error); });
  g_assert_no_error (error);
  g_assert_cmpstr (translit, ==, "A?");

  // Without transliteration, the same input fails and, besides the critical, sets an INVALID_ARGS
  // error.
  kx::test::assert_critical ("gsm_def_char_to_utf8: assertion 'gsm < GSM_DEF_ALPHABET_SIZE' failed", [&] {
    g_assert_null (kx_modem_charset_bytearray_to_utf8 (high_array, KX_MODEM_CHARSET_GSM, FALSE, &error));
  });
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
  // Cleared because the next call takes the same error and needs it NULL.
  g_clear_error (&error);

  /* Too long: refused with an error, never a failure without one. */
  g_autoptr (GByteArray) huge = g_byte_array_new ();
  // 4096 codes hit the len < 4096 limit, and the call returns NULL with an error even when
  // transliteration is on.
  g_byte_array_set_size (huge, 4096);
  memset (huge->data, 0x41, huge->len);
  kx::test::assert_critical ("charset_gsm_unpacked_to_utf8: assertion 'len < 4096' failed", [&] {
    g_assert_null (kx_modem_charset_bytearray_to_utf8 (huge, KX_MODEM_CHARSET_GSM, TRUE, &error));
  });
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
  g_clear_error (&error);

  // Shrinking keeps the 0x41 bytes; 4095 is the longest accepted input, and each 'A' code becomes
  // one UTF-8 byte, hence 4095.
  g_byte_array_set_size (huge, 4095);
  g_autofree char *longest = kx_modem_charset_bytearray_to_utf8 (huge, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpuint (strlen (longest), ==, 4095);
}

/* ---- UTF-8 to GSM ---- */

static void
test_utf8_to_gsm (void)
{
  // expected_len is needed because the expected codes may hold 0x00 (the code of '@'), so strlen
  // cannot measure them.
  static const struct {
    const char *utf8;
    gboolean    translit;
    const char *expected;      /* the codes; NULL: fails with the message */
    guint       expected_len;
    const char *message;
  } cases[] = {
    { "", FALSE, "", 0, NULL },
    { "@A", FALSE, "\x00\x41", 2, NULL },
    { "a€b", FALSE, "\x61\x1b\x65\x62", 4, NULL },
    { "Ç¤", FALSE, "\x09\x24", 2, NULL },
    { "日本", TRUE, "\x3f\x3f", 2, NULL },
    /* A character beyond three UTF-8 bytes has no entry. */
    { "😀", TRUE, "\x3f", 1, NULL },
    { "x日", FALSE, NULL, 0, "Couldn't convert UTF-8 char to GSM" },
    { "\xff", TRUE, NULL, 0, "Couldn't convert UTF-8 to GSM: input UTF-8 validation failed" },
    { NULL, TRUE, NULL, 0, "Couldn't convert UTF-8 to GSM: input UTF-8 validation failed" },
    /* The escape's own slot maps no character. */
    { "\x1b", FALSE, NULL, 0, "Couldn't convert UTF-8 char to GSM" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GByteArray) gsm = kx_modem_charset_bytearray_from_utf8 (c.utf8, KX_MODEM_CHARSET_GSM, c.translit, &error);
    if (c.expected) {
      g_assert_no_error (error);
      g_assert_cmpmem (gsm->data, gsm->len, c.expected, c.expected_len);
      /* A zero stands behind the codes. */
      g_assert_nonnull (gsm->data);
      g_assert_cmpuint (gsm->data[gsm->len], ==, 0);
    } else {
      g_assert_null (gsm);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, c.message);
    }
  }
}

/* ---- text forms in every set ---- */

static void
test_str_conversions (void)
{
  // For UCS2 and UTF16, the modem form is hex text with four digits per 16-bit unit, high byte
  // first: 'A' gives "0041". U+1F600 fits only UTF16, as the surrogate pair D83D DE00.
  static const struct {
    KXModemCharset  charset;
    const char     *utf8;
    const char     *modem;     /* the text form; hex for UCS2/UTF16 */
  } cases[] = {
    { KX_MODEM_CHARSET_UCS2, "ABC", "004100420043" },
    { KX_MODEM_CHARSET_UTF16, "ABC", "004100420043" },
    { KX_MODEM_CHARSET_UCS2, "Ωñ€", "03A900F120AC" },
    { KX_MODEM_CHARSET_UTF16, "a😀", "0061D83DDE00" },
    { KX_MODEM_CHARSET_8859_1, "patín", "pat\xedn" },
    { KX_MODEM_CHARSET_PCCP437, "patín", "pat\xa1n" },
    { KX_MODEM_CHARSET_PCDN, "Ø©", "\x9d\xb8" },
    { KX_MODEM_CHARSET_IRA, "plain", "plain" },
    { KX_MODEM_CHARSET_UTF8, "ホモ", "ホモ" },
    { KX_MODEM_CHARSET_GSM, "T-Mobile", "T-Mobile" },
    { KX_MODEM_CHARSET_GSM, "€", "\x1b\x65" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autofree char *modem = kx_modem_charset_str_from_utf8 (c.utf8, c.charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (modem, ==, c.modem);

    // A length of -1 reads the modem text up to its NUL.
    g_autofree char *utf8 = kx_modem_charset_str_to_utf8 (c.modem, -1, c.charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (utf8, ==, c.utf8);
  }
}

static void
test_empty_input (void)
{
  // All eight sets that have a name; UNKNOWN is left out because it converts nothing.
  static const KXModemCharset all[] = {
    KX_MODEM_CHARSET_GSM, KX_MODEM_CHARSET_IRA, KX_MODEM_CHARSET_8859_1, KX_MODEM_CHARSET_UTF8,
    KX_MODEM_CHARSET_UCS2, KX_MODEM_CHARSET_PCCP437, KX_MODEM_CHARSET_PCDN, KX_MODEM_CHARSET_UTF16,
  };

  for (KXModemCharset charset : all) {
    g_autoptr (GError) error = NULL;
    g_autofree char *from = kx_modem_charset_str_from_utf8 ("", charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (from, ==, "");

    g_autofree char *to = kx_modem_charset_str_to_utf8 ("", -1, charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (to, ==, "");

    // A length of 0 must read nothing, though the string itself is not empty, so 0 is not treated
    // like -1.
    g_autofree char *to_len0 = kx_modem_charset_str_to_utf8 ("4142", 0, charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (to_len0, ==, "");

    g_autoptr (GByteArray) empty = g_byte_array_new ();
    g_autofree char *from_array = kx_modem_charset_bytearray_to_utf8 (empty, charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (from_array, ==, "");

    g_autoptr (GByteArray) array = kx_modem_charset_bytearray_from_utf8 ("", charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpuint (array->len, ==, 0);
  }
}

static void
test_conversion_errors (void)
{
  // to_utf8 picks the direction, and len is used only when it is TRUE. A message ending in "*" is
  // compared only up to the star, because the rest of the text is not fixed by this test.
  static const struct {
    const char     *input;
    gssize          len;
    KXModemCharset  charset;
    gboolean        to_utf8;
    gboolean        translit;
    const char     *result;    /* NULL: fails */
    const char     *message;   /* exact, or a prefix when it ends with "*" */
  } cases[] = {
    { "ñ", -1, KX_MODEM_CHARSET_IRA, FALSE, FALSE, NULL, "Couldn't convert from UTF-8 to IRA: *" },
    { "ñ", -1, KX_MODEM_CHARSET_IRA, FALSE, TRUE, "?", NULL },
    { "a😀", -1, KX_MODEM_CHARSET_UCS2, FALSE, FALSE, NULL, "Couldn't convert from UTF-8 to UCS2: *" },
    { "a😀", -1, KX_MODEM_CHARSET_UCS2, FALSE, TRUE, "0061003F", NULL },
    { "\xff", -1, KX_MODEM_CHARSET_UTF8, FALSE, TRUE, NULL, "Couldn't convert from UTF-8 to UTF-8 with translit: *" },
    { "T-M@obi@le", -1, KX_MODEM_CHARSET_GSM, FALSE, FALSE, NULL,
      "Cannot convert to GSM-7 string: transliteration required for embedded '@'" },
    { "T-M@obi@le", -1, KX_MODEM_CHARSET_GSM, FALSE, TRUE, "T-M?obi?le", NULL },
    { "x", -1, KX_MODEM_CHARSET_UNKNOWN, FALSE, TRUE, NULL, "Cannot convert from UTF-8: unknown target charset" },
    { "ABC", -1, KX_MODEM_CHARSET_UCS2, TRUE, FALSE, NULL, "Hex conversion failed: invalid input length" },
    { "00G1", -1, KX_MODEM_CHARSET_UCS2, TRUE, FALSE, NULL, "Hex byte conversion from 'G1' failed" },
    /* A lone high surrogate is no UTF-16 text, transliterated or not. */
    { "D800", -1, KX_MODEM_CHARSET_UTF16, TRUE, FALSE, NULL,
      "Invalid conversion from UTF-16 to UTF-8: Couldn't convert from UTF-16 to UTF-8: *" },
    { "D800", -1, KX_MODEM_CHARSET_UTF16, TRUE, TRUE, NULL,
      "Invalid conversion from UTF-16 to UTF-8: Couldn't convert from UTF-16 to UTF-8 with translit: *" },
    { "\x80", -1, KX_MODEM_CHARSET_IRA, TRUE, FALSE, NULL,
      "Invalid conversion from IRA to UTF-8: Couldn't convert from IRA to UTF-8: *" },
    { "\xff\xfe", -1, KX_MODEM_CHARSET_UTF8, TRUE, FALSE, NULL,
      "Invalid conversion from UTF-8 to UTF-8: Couldn't convert from UTF-8 to UTF-8: *" },
    { "x", -1, KX_MODEM_CHARSET_UNKNOWN, TRUE, FALSE, NULL, "Cannot convert to UTF-8: unknown source charset" },
    /* Only the given length is read. */
    { "004100", 4, KX_MODEM_CHARSET_UCS2, TRUE, FALSE, "A", NULL },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autofree char *result = c.to_utf8
      ? kx_modem_charset_str_to_utf8 (c.input, c.len, c.charset, c.translit, &error)
      : kx_modem_charset_str_from_utf8 (c.input, c.charset, c.translit, &error);
    if (c.result) {
      g_assert_no_error (error);
      g_assert_cmpstr (result, ==, c.result);
      continue;
    }
    g_assert_null (result);
    g_assert_nonnull (error);
    // Either domain is accepted for a failure.
    g_assert_true (error->domain == KX_CORE_ERROR || error->domain == G_CONVERT_ERROR);
    // Every failing row has a non-empty message, so n - 1 is a valid index.
    gsize n = strlen (c.message);
    if (c.message[n - 1] == '*')
      g_assert_cmpint (strncmp (error->message, c.message, n - 1), ==, 0);
    else
      g_assert_cmpstr (error->message, ==, c.message);
  }

  /* The byte-array form reports an unknown target as a programming error too. */
  g_autoptr (GError) error = NULL;
  kx::test::assert_critical ("lookup_charset_settings: assertion 'charset != KX_MODEM_CHARSET_UNKNOWN' failed", [&] {
    g_assert_null (kx_modem_charset_bytearray_from_utf8 ("x", KX_MODEM_CHARSET_UNKNOWN, FALSE, &error));
  });
  // Besides the critical, the byte-array form also sets an INVALID_ARGS error, so a caller gets
  // both.
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
}

/* ---- representability agrees with the conversions ---- */

static const KXModemCharset checked_sets[] = {
  KX_MODEM_CHARSET_GSM, KX_MODEM_CHARSET_IRA, KX_MODEM_CHARSET_8859_1, KX_MODEM_CHARSET_UCS2,
  KX_MODEM_CHARSET_UTF16, KX_MODEM_CHARSET_PCCP437, KX_MODEM_CHARSET_PCDN, KX_MODEM_CHARSET_UTF8,
};

/* Every character the check accepts converts, without transliteration, and
 * comes back unchanged; the sample of the astral planes covers UTF16. */
static void
test_can_convert_agrees_with_conversion (void)
{
  // Each set gathers every character that the check accepts into one string, which then has to
  // pass a full round trip.
  for (KXModemCharset charset : checked_sets) {
    g_autoptr (GString) accepted = g_string_new (NULL);
    guint n_accepted = 0;
    // The loop starts at 1, because U+0000 would end the string. It walks the whole BMP one step
    // at a time and then samples the higher planes every 97 code points: 0xFFFF, 0x10000, 0x10061,
    // and so on below 0x30000.
    for (gunichar c = 1; c < 0x30000; c += (c < 0x10000 ? 1 : 97)) {
      // Surrogate code points are not characters and have no valid UTF-8 form.
      if (c >= 0xD800 && c <= 0xDFFF)
        continue;
      // g_unichar_to_utf8 writes up to six bytes and no terminator, so the zeroed seventh byte
      // ends the string.
      char buf[7] = { 0 };
      g_unichar_to_utf8 (c, buf);
      if (!kx_charset_can_convert_to (buf, charset))
        continue;
      g_string_append (accepted, buf);
      n_accepted++;
    }
    // What passes one character at a time must also pass as a whole string.
    g_assert_true (kx_charset_can_convert_to (accepted->str, charset));

    g_autoptr (GError) error = NULL;
    g_autoptr (GByteArray) converted = kx_modem_charset_bytearray_from_utf8 (accepted->str, charset, FALSE, &error);
    g_assert_no_error (error);
    g_assert_nonnull (converted);

    g_autofree char *back = kx_modem_charset_bytearray_to_utf8 (converted, charset, FALSE, &error);
    g_assert_no_error (error);
    // The conversion without transliteration loses nothing: every accepted character comes back
    // unchanged.
    g_assert_cmpstr (back, ==, accepted->str);
    // For GSM: 127 single codes (128 without the escape) plus the 10 extension characters.
    if (charset == KX_MODEM_CHARSET_GSM)
      g_assert_cmpuint (n_accepted, ==, 127 + 10);
  }
}

/* The upper halves of the PC code pages as the converter reads them are
 * exactly the characters the check accepts beyond ASCII. */
static void
test_can_convert_pc_code_pages (void)
{
  // The converter names are the ones g_convert is given to decode each code page.
  static const struct {
    KXModemCharset  charset;
    const char     *converter;
  } pages[] = {
    { KX_MODEM_CHARSET_PCCP437, "CP437" },
    { KX_MODEM_CHARSET_PCDN, "CP850" },
  };

  for (const auto &page : pages) {
    // Bytes 0x80 to 0xFF, the upper half of the page.
    guint8 high[128];
    for (guint i = 0; i < 128; i++)
      high[i] = (guint8) (0x80 + i);
    g_autoptr (GError) error = NULL;
    g_autofree char *utf8 = g_convert ((const char *) high, sizeof (high), "UTF-8", page.converter,
                                       NULL, NULL, &error);
    g_assert_no_error (error);
    // 128 characters means that each upper byte decoded to exactly one character.
    g_assert_cmpint (g_utf8_strlen (utf8, -1), ==, 128);
    g_assert_true (kx_charset_can_convert_to (utf8, page.charset));

    guint n_accepted = 0;
    // Across the non-ASCII BMP, the check must accept exactly 128 characters, the same count as
    // the decoded upper half, so it accepts no character outside that half.
    for (gunichar c = 0x80; c < 0x10000; c++) {
      if (c >= 0xD800 && c <= 0xDFFF)
        continue;
      char buf[7] = { 0 };
      g_unichar_to_utf8 (c, buf);
      n_accepted += kx_charset_can_convert_to (buf, page.charset) ? 1 : 0;
    }
    g_assert_cmpuint (n_accepted, ==, 128);
  }
}

static void
test_can_convert_edges (void)
{
  // Each pair of rows straddles the edge of a set: U+007F and U+0080 for IRA, U+00FF and U+0100
  // for 8859-1, U+FFFF and U+1F600 for UCS2, with U+1F600 accepted by UTF16.
  static const struct {
    const char     *utf8;
    KXModemCharset  charset;
    gboolean        expected;
  } cases[] = {
    { "\x7f", KX_MODEM_CHARSET_IRA, TRUE },
    { "\xc2\x80", KX_MODEM_CHARSET_IRA, FALSE },
    { "ÿ", KX_MODEM_CHARSET_8859_1, TRUE },
    { "Ā", KX_MODEM_CHARSET_8859_1, FALSE },
    { "\xef\xbf\xbf", KX_MODEM_CHARSET_UCS2, TRUE },
    { "😀", KX_MODEM_CHARSET_UCS2, FALSE },
    { "😀", KX_MODEM_CHARSET_UTF16, TRUE },
    { "\xff", KX_MODEM_CHARSET_UTF8, TRUE },  /* not even looked at */
    { "ç", KX_MODEM_CHARSET_GSM, FALSE },     /* only the capital is in the alphabet */
    { "Ç", KX_MODEM_CHARSET_GSM, TRUE },
    { "\x1b", KX_MODEM_CHARSET_GSM, FALSE },
  };

  for (const auto &c : cases)
    g_assert_cmpint (kx_charset_can_convert_to (c.utf8, c.charset), ==, c.expected);

  // Each bad call must raise its named critical and return FALSE. A stray 0xFF and a three-byte
  // sequence cut short after valid text both reach the same decode assertion.
  static const struct {
    const char     *utf8;
    KXModemCharset  charset;
    const char     *critical;
  } bad[] = {
    { NULL, KX_MODEM_CHARSET_GSM, "kx_charset_can_convert_to: assertion 'utf8 != NULL' failed" },
    { "a", KX_MODEM_CHARSET_UNKNOWN,
      "kx_charset_can_convert_to: assertion 'charset != KX_MODEM_CHARSET_UNKNOWN' failed" },
    { "a", (KXModemCharset) 3,
      "kx_charset_can_convert_to: assertion 'i < G_N_ELEMENTS (subset_table)' failed" },
    { "ab\xff", KX_MODEM_CHARSET_UCS2, "kx_charset_can_convert_to: assertion 'c != (gunichar) -1' failed" },
    { "ab\xe2\x82", KX_MODEM_CHARSET_UTF16, "kx_charset_can_convert_to: assertion 'c != (gunichar) -1' failed" },
  };
  for (const auto &b : bad) {
    kx::test::assert_critical (b.critical, [&] { g_assert_false (kx_charset_can_convert_to (b.utf8, b.charset)); });
  }
}

/* ---- septet packing ---- */

static void
test_pack_unpack_round_trip (void)
{
  // (i * 37 + 11) & 0x7F gives varied seven-bit codes: i = 0 gives 11, i = 1 gives 48, i = 4 gives
  // 159 & 127 = 31.
  guint8 codes[40];
  for (guint i = 0; i < sizeof (codes); i++)
    codes[i] = (guint8) ((i * 37 + 11) & 0x7F);

  // Every start offset from 0 to 7, each with every length from 0 to 40 codes.
  for (guint8 offset = 0; offset < 8; offset++) {
    for (guint32 n = 0; n <= sizeof (codes); n++) {
      // 12345 is set first, so the check proves that pack writes the length even for zero codes.
      guint32 packed_len = 12345;
      g_autofree guint8 *packed = kx_charset_gsm_pack (codes, n, offset, &packed_len);
      // The offset bits plus seven bits per code, rounded up to whole bytes: offset 3 with n = 5
      // gives (3 + 35 + 7) / 8 = 5 bytes. Offset 0 with n = 0 gives 0 bytes and a NULL buffer, but
      // offset 1 with n = 0 still gives one byte.
      g_assert_cmpuint (packed_len, ==, (offset + 7 * n + 7) / 8);
      if (packed_len == 0) {
        g_assert_null (packed);
        continue;
      }
      g_assert_nonnull (packed);
      /* Bits below the offset stay clear. */
      g_assert_cmpuint (packed[0] & ((1u << offset) - 1), ==, 0);

      guint32 unpacked_len = 0;
      // unpack is told the number of codes, n, not the packed length, and must give back exactly n
      // codes.
      g_autofree guint8 *unpacked = kx_charset_gsm_unpack (packed, n, offset, &unpacked_len);
      g_assert_cmpuint (unpacked_len, ==, n);
      g_assert_cmpmem (unpacked, n, codes, n);
    }
  }

  /* Only the low seven bits of a code are packed. */
  static const guint8 high[] = { 0xC1, 0xC2 };
  static const guint8 low[] = { 0x41, 0x42 };
  // A NULL out-length is allowed. The high bit is dropped, so 0xC1 packs like 0x41.
  g_autofree guint8 *a = kx_charset_gsm_pack (high, 2, 0, NULL);
  g_autofree guint8 *b = kx_charset_gsm_pack (low, 2, 0, NULL);
  g_assert_cmpmem (a, 2, b, 2);

  guint32 len = 99;
  kx::test::assert_critical ("kx_charset_gsm_pack: assertion 'start_offset < 8' failed",
                             [&] { g_assert_null (kx_charset_gsm_pack (low, 2, 8, &len)); });
  // A refused offset leaves the caller's length untouched.
  g_assert_cmpuint (len, ==, 99);
}

int
main (int argc, char **argv)
{
  // Must come before the tests are added; it also parses the standard GLib test options.
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/charsets/names/from-string", test_from_string);
  g_test_add_func ("/charsets/names/to-string", test_to_string);
  g_test_add_func ("/charsets/gsm/every-code-round-trip", test_gsm_every_code_round_trip);
  g_test_add_func ("/charsets/gsm/to-utf8", test_gsm_to_utf8);
  g_test_add_func ("/charsets/gsm/to-utf8-bad-input", test_gsm_to_utf8_bad_input);
  g_test_add_func ("/charsets/gsm/from-utf8", test_utf8_to_gsm);
  g_test_add_func ("/charsets/str/conversions", test_str_conversions);
  g_test_add_func ("/charsets/str/empty-input", test_empty_input);
  g_test_add_func ("/charsets/str/errors", test_conversion_errors);
  g_test_add_func ("/charsets/can-convert/agrees-with-conversion", test_can_convert_agrees_with_conversion);
  g_test_add_func ("/charsets/can-convert/pc-code-pages", test_can_convert_pc_code_pages);
  g_test_add_func ("/charsets/can-convert/edges", test_can_convert_edges);
  g_test_add_func ("/charsets/gsm7/pack-unpack-round-trip", test_pack_unpack_round_trip);

  // Its result is the exit status of the process.
  return g_test_run ();
}
