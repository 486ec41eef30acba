/* charsets-check: the character-set conversions against fixed vectors. */

#include "kx-charsets.h"
#include "kx-log.h"

#include <clocale>
#include <cstring>

/* Packs the text's GSM codes, unpacks every septet the octets hold and
 * converts back; a padding septet comes back as a trailing 0x00, which the
 * conversion to UTF-8 drops. */
static void
common_test_gsm7 (const char *in_utf8)
{
  // The same error serves both conversions, so the second g_assert_no_error also shows the first
  // left it unset.
  g_autoptr (GError) error = NULL;

  // The codes are one per byte, with an extension character stored as the escape followed by its
  // code, so the length counts septets.
  g_autoptr (GByteArray) unpacked_gsm =
    kx_modem_charset_bytearray_from_utf8 (in_utf8, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_nonnull (unpacked_gsm);
  g_assert_no_error (error);

  guint32 packed_gsm_len = 0;
  // Packing n septets from offset 0 takes (7 n + 7) / 8 octets, which is never more than n.
  g_autofree guint8 *packed_gsm =
    kx_charset_gsm_pack (unpacked_gsm->data, unpacked_gsm->len, 0, &packed_gsm_len);
  g_assert_nonnull (packed_gsm);
  g_assert_cmpuint (packed_gsm_len, <=, unpacked_gsm->len);

  guint32 unpacked_gsm_2_len = 0;
  // The number of whole septets the octets hold, e.g. 7 codes pack into (49 + 7) / 8 = 7 octets,
  // and 56 / 7 gives 8 septets, one more than were packed.
  g_autofree guint8 *unpacked_gsm_2 =
    kx_charset_gsm_unpack (packed_gsm, packed_gsm_len * 8 / 7, 0, &unpacked_gsm_2_len);
  g_assert_nonnull (unpacked_gsm_2);

  // The codes are copied into an array because the conversion back to UTF-8 takes a GByteArray.
  g_autoptr (GByteArray) unpacked_gsm_2_array = g_byte_array_new ();
  g_byte_array_append (unpacked_gsm_2_array, unpacked_gsm_2, unpacked_gsm_2_len);
  g_autofree char *built_utf8 =
    kx_modem_charset_bytearray_to_utf8 (unpacked_gsm_2_array, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_nonnull (built_utf8);
  g_assert_no_error (error);
  g_assert_cmpstr (built_utf8, ==, in_utf8);
}

static void
test_gsm7_default_chars (void)
{
  /* The whole default alphabet in code order, without the escape 0x1B. */
  static const char *s =
    "@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?"
    "¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà";

  common_test_gsm7 (s);
}

static void
test_gsm7_extended_chars (void)
{
  // Each of these ten characters takes two codes, the escape and its extension code, so the text
  // becomes 20 codes.
  static const char *s = "\f^{}\\[~]|€";

  common_test_gsm7 (s);
}

static void
test_gsm7_mixed_chars (void)
{
  // Default and extension characters interleave, so escape pairs fall at odd as well as even
  // positions of the packed bits.
  static const char *s =
    "@£$¥èéùìø\fΩΠΨΣΘ{ΞÆæß(})789\\:;<=>[?¡QRS]TUÖ|ÑÜ§¿abpqrstuvöñüà€";

  common_test_gsm7 (s);
}

/* Unpacks the septets and compares them with the expected codes. */
template <gsize N>
static void
check_unpack (const guint8 *gsm, guint32 num_septets, const guint8 (&expected)[N])
{
  // N comes from the expected array, so the unpacked length must equal its size exactly.
  guint32 unpacked_len = 0;
  g_autofree guint8 *unpacked = kx_charset_gsm_unpack (gsm, num_septets, 0, &unpacked_len);
  g_assert (unpacked);
  g_assert_cmpuint (unpacked_len, ==, sizeof (expected));
  g_assert_cmpint (memcmp (unpacked, expected, unpacked_len), ==, 0);
}

/* Packs the codes and compares the octets with the expected ones. */
template <gsize N>
static void
check_pack (const guint8 *unpacked, guint32 n, guint8 offset, const guint8 (&expected)[N])
{
  // offset is the bit at which the first septet starts; the expected octets include those the
  // offset leaves partly empty.
  guint32 packed_len = 0;
  g_autofree guint8 *packed = kx_charset_gsm_pack (unpacked, n, offset, &packed_len);
  g_assert (packed);
  g_assert_cmpuint (packed_len, ==, sizeof (expected));
  g_assert_cmpint (memcmp (packed, expected, packed_len), ==, 0);
}

/* Packs the codes and checks only how many octets they take. */
static void
check_pack_len (const guint8 *unpacked, guint32 n, guint32 expected_len)
{
  guint32 packed_len = 0;
  g_autofree guint8 *packed = kx_charset_gsm_pack (unpacked, n, 0, &packed_len);
  g_assert (packed);
  g_assert_cmpuint (packed_len, ==, expected_len);
}

// Twelve septets are 84 bits, which pack into (84 + 7) / 8 = 11 octets.
static const guint8 how_are_you[] = { 'H', 'o', 'w', ' ', 'a', 'r', 'e', ' ', 'y', 'o', 'u', '?' };
static const guint8 how_are_you_packed[] = { 0xC8, 0xF7, 0x1D, 0x14, 0x96, 0x97, 0x41, 0xF9, 0x77, 0xFD, 0x07 };
// Seven septets are 49 bits, which fill 7 octets; the last octet holds a single bit of the final
// septet.
static const guint8 qwertyu[] = { 'q', 'w', 'e', 'r', 't', 'y', 'u' };
static const guint8 qwertyu_packed[] = { 0xF1, 0x7B, 0x59, 0x4E, 0xCF, 0xD7, 0x01 };

static void
test_gsm7_unpack_basic (void)
{
  check_unpack (how_are_you_packed, 12, how_are_you);
}

static void
test_gsm7_unpack_7_chars (void)
{
  check_unpack (qwertyu_packed, 7, qwertyu);
}

/* Every default-alphabet code 0-127 followed by every escape pair, packed. */
static const guint8 all_chars_packed[] = {
  0x80, 0x80, 0x60, 0x40, 0x28, 0x18, 0x0e, 0x88, 0x84, 0x62,
  0xc1, 0x68, 0x38, 0x1e, 0x90, 0x88, 0x64, 0x42, 0xa9, 0x58,
  0x2e, 0x98, 0x8c, 0x66, 0xc3, 0xe9, 0x78, 0x3e, 0xa0, 0x90,
  0x68, 0x44, 0x2a, 0x99, 0x4e, 0xa8, 0x94, 0x6a, 0xc5, 0x6a,
  0xb9, 0x5e, 0xb0, 0x98, 0x6c, 0x46, 0xab, 0xd9, 0x6e, 0xb8,
  0x9c, 0x6e, 0xc7, 0xeb, 0xf9, 0x7e, 0xc0, 0xa0, 0x70, 0x48,
  0x2c, 0x1a, 0x8f, 0xc8, 0xa4, 0x72, 0xc9, 0x6c, 0x3a, 0x9f,
  0xd0, 0xa8, 0x74, 0x4a, 0xad, 0x5a, 0xaf, 0xd8, 0xac, 0x76,
  0xcb, 0xed, 0x7a, 0xbf, 0xe0, 0xb0, 0x78, 0x4c, 0x2e, 0x9b,
  0xcf, 0xe8, 0xb4, 0x7a, 0xcd, 0x6e, 0xbb, 0xdf, 0xf0, 0xb8,
  0x7c, 0x4e, 0xaf, 0xdb, 0xef, 0xf8, 0xbc, 0x7e, 0xcf, 0xef,
  0xfb, 0xff, 0x1b, 0xc5, 0x86, 0xb2, 0x41, 0x6d, 0x52, 0x9b,
  0xd7, 0x86, 0xb7, 0xe9, 0x6d, 0x7c, 0x1b, 0xe0, 0xa6, 0x0c,
};

// The ten escape pairs of the extension table; after the 128 default codes they make 148 codes in
// all.
static const guint8 ext[] = {
  0x1b, 0x0a, 0x1b, 0x14, 0x1b, 0x28, 0x1b, 0x29, 0x1b, 0x2f,
  0x1b, 0x3c, 0x1b, 0x3d, 0x1b, 0x3e, 0x1b, 0x40, 0x1b, 0x65,
};

static void
test_gsm7_unpack_all_chars (void)
{
  guint32 unpacked_len = 0;
  // 148 septets are 1036 bits, which fill the 130 octets of the table.
  g_autofree guint8 *unpacked = kx_charset_gsm_unpack (all_chars_packed, 148, 0, &unpacked_len);
  g_assert (unpacked);
  g_assert_cmpuint (unpacked_len, ==, 148);

  // Each default code comes back as its own index.
  for (guint i = 0; i < 128; i++)
    g_assert_cmpuint (unpacked[i], ==, i);
  g_assert_cmpint (memcmp ((guint8 *) (unpacked + 128), &ext[0], sizeof (ext)), ==, 0);
}

static void
test_gsm7_pack_basic (void)
{
  check_pack (how_are_you, sizeof (how_are_you), 0, how_are_you_packed);
}

static void
test_gsm7_pack_7_chars (void)
{
  check_pack (qwertyu, sizeof (qwertyu), 0, qwertyu_packed);
}

static void
test_gsm7_pack_all_chars (void)
{
  // These are the same 148 codes the unpack test expects, so packing must reproduce the table
  // exactly.
  guint8 unpacked[148];
  for (guint i = 0; i < 128; i++)
    unpacked[i] = (guint8) i;
  memcpy (&unpacked[128], ext, sizeof (ext));

  check_pack (unpacked, sizeof (unpacked), 0, all_chars_packed);
}

static void
test_gsm7_pack_24_chars (void)
{
  // 24 septets are 168 bits, exactly 21 octets, with no padding.
  guint8 unpacked[24];
  for (guint i = 0; i < sizeof (unpacked); i++)
    unpacked[i] = (guint8) i;

  check_pack_len (unpacked, sizeof (unpacked), 21);
}

static void
test_gsm7_pack_last_septet_alone (void)
{
  // 25 septets: 24 fill 21 octets and the 25th sits alone in a 22nd octet.
  static const guint8 unpacked[] = {
    'T', 'h', 'i', 's', ' ', 'i', 's', ' ', 'r', 'e', 'a', 'l', 'l', 'y', ' ',
    'c', 'o', 'o', 'l', ' ', 0x10, 0x10, 0x10, 0x10, 0x10,
  };

  check_pack_len (unpacked, sizeof (unpacked), 22);
}

static void
test_gsm7_pack_7_chars_offset (void)
{
  // Starting at bit 5, 7 septets need (5 + 49 + 7) / 8 = 7 octets.
  static const guint8 unpacked[] = { 'h', 'e', 'l', 'l', 'o', 0x10, 0x2F };
  static const guint8 expected[] = { 0x00, 0x5D, 0x66, 0xB3, 0xDF, 0x90, 0x17 };

  check_pack (unpacked, sizeof (unpacked), 5, expected);
}

static void
test_str_ucs2_to_from_utf8 (void)
{
  // UCS-2 as hex text, four digits per character: 32 digits make the 8 characters of the expected
  // text.
  static const char *src = "0054002D004D006F00620069006C0065";
  g_autoptr (GError) error = NULL;

  g_autofree char *utf8 = kx_modem_charset_str_to_utf8 (src, -1, KX_MODEM_CHARSET_UCS2, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (utf8, ==, "T-Mobile");

  // Converting back must give the same hex, upper case included.
  g_autofree char *dst = kx_modem_charset_str_from_utf8 (utf8, KX_MODEM_CHARSET_UCS2, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (dst, ==, src);
}

static void
test_str_gsm_to_from_utf8 (void)
{
  static const char *src = "T-Mobile";
  g_autoptr (GError) error = NULL;

  // Letters and the hyphen have the same values in GSM as in ASCII, so the text is unchanged both
  // ways.
  g_autofree char *utf8 = kx_modem_charset_str_to_utf8 (src, -1, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (utf8, ==, src);

  g_autofree char *dst = kx_modem_charset_str_from_utf8 (utf8, KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (dst, ==, src);
}

static void
test_str_gsm_to_from_utf8_with_at (void)
{
  /* The eleventh octet is the terminating zero of the text it came from. */
  static const guint8 src[] = { 'T', '-', 'M', 0x00, 'o', 'b', 'i', 0x00, 'l', 'e', 0x00 };
  // Each inner 0x00 code becomes "@", while the final 0x00 is a trailing zero, which the
  // conversion drops.
  static const char *utf8_expected = "T-M@obi@le";
  static const char *src_translit = "T-M?obi?le";
  g_autoptr (GError) error = NULL;

  g_autofree char *utf8 = kx_modem_charset_str_to_utf8 ((const char *) src, sizeof (src),
                                                        KX_MODEM_CHARSET_GSM, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (utf8, ==, utf8_expected);

  /* The at sign is code 0x00, which a text cannot hold. */
  char *dst = kx_modem_charset_str_from_utf8 (utf8, KX_MODEM_CHARSET_GSM, FALSE, &error);
  // Without transliteration the conversion fails with an error and returns NULL.
  g_assert_nonnull (error);
  g_assert_null (dst);
  g_clear_error (&error);

  // With transliteration each "@" is expected to become "?".
  dst = kx_modem_charset_str_from_utf8 (utf8, KX_MODEM_CHARSET_GSM, TRUE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (dst, ==, src_translit);
  // dst is a plain pointer, reassigned after the failed call, so it is freed by hand.
  g_free (dst);
}

namespace {

// One row per text, holding the expected result of kx_charset_can_convert_to for each of the seven
// character sets.
struct CharsetCanConvertToTest {
  const char *utf8;
  gboolean    to_gsm;
  gboolean    to_ira;
  gboolean    to_8859_1;
  gboolean    to_ucs2;
  gboolean    to_utf16;
  gboolean    to_pccp437;
  gboolean    to_pcdn;
};

} // namespace

// The empty text converts to every set; the other rows separate the sets by which characters they
// can hold.
static const CharsetCanConvertToTest charset_can_convert_to_test[] = {
  { "",                                     TRUE,  TRUE,  TRUE,  TRUE, TRUE, TRUE,  TRUE  },
  { " ",                                    TRUE,  TRUE,  TRUE,  TRUE, TRUE, TRUE,  TRUE  },
  { "some basic ascii",                     TRUE,  TRUE,  TRUE,  TRUE, TRUE, TRUE,  TRUE  },
  { "ホモ・サピエンス 喂人类 katakana, chinese, english: UCS2 takes it all",
                                            FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE },
  { "Some from the GSM7 basic set: a % Ψ Ω ñ ö è æ",
                                            TRUE,  FALSE, FALSE, TRUE, TRUE, FALSE, FALSE },
  { "More from the GSM7 extended set: {} [] ~ € |",
                                            TRUE,  FALSE, FALSE, TRUE, TRUE, FALSE, FALSE },
  { "patín cannot be encoded in GSM7 or IRA, but is valid UCS2, ISO-8859-1, CP437 and CP850",
                                            FALSE, FALSE, TRUE,  TRUE, TRUE, TRUE,  TRUE  },
  { "ècole can be encoded in multiple ways, but not in IRA",
                                            TRUE,  FALSE, TRUE,  TRUE, TRUE, TRUE,  TRUE  },
};

static void
test_charset_can_covert_to (void)
{
  // Each text is logged before its seven checks, so a failing row can be identified.
  for (guint i = 0; i < G_N_ELEMENTS (charset_can_convert_to_test); i++) {
    kx_dbg ("testing charset conversion: '%s'", charset_can_convert_to_test[i].utf8);
    g_assert (kx_charset_can_convert_to (charset_can_convert_to_test[i].utf8, KX_MODEM_CHARSET_GSM) == charset_can_convert_to_test[i].to_gsm);
    g_assert (kx_charset_can_convert_to (charset_can_convert_to_test[i].utf8, KX_MODEM_CHARSET_IRA) == charset_can_convert_to_test[i].to_ira);
    g_assert (kx_charset_can_convert_to (charset_can_convert_to_test[i].utf8, KX_MODEM_CHARSET_8859_1) == charset_can_convert_to_test[i].to_8859_1);
    g_assert (kx_charset_can_convert_to (charset_can_convert_to_test[i].utf8, KX_MODEM_CHARSET_UCS2) == charset_can_convert_to_test[i].to_ucs2);
    g_assert (kx_charset_can_convert_to (charset_can_convert_to_test[i].utf8, KX_MODEM_CHARSET_UTF16) == charset_can_convert_to_test[i].to_utf16);
    g_assert (kx_charset_can_convert_to (charset_can_convert_to_test[i].utf8, KX_MODEM_CHARSET_PCCP437) == charset_can_convert_to_test[i].to_pccp437);
    g_assert (kx_charset_can_convert_to (charset_can_convert_to_test[i].utf8, KX_MODEM_CHARSET_PCDN) == charset_can_convert_to_test[i].to_pcdn);
  }
}

namespace {

// A test path and the function that runs it, for registration in table order.
struct CheckCase {
  const char *path;
  GTestFunc   func;
};

} // namespace

/* In the order they are registered. GLib's runner lists and runs a suite's
 * own cases before its sub-suites. */
static const CheckCase check_cases[] = {
  { "/KX/charsets/gsm7/default-chars",          test_gsm7_default_chars },
  { "/KX/charsets/gsm7/extended-chars",         test_gsm7_extended_chars },
  { "/KX/charsets/gsm7/mixed-chars",            test_gsm7_mixed_chars },
  { "/KX/charsets/gsm7/unpack/basic",           test_gsm7_unpack_basic },
  { "/KX/charsets/gsm7/unpack/7-chars",         test_gsm7_unpack_7_chars },
  { "/KX/charsets/gsm7/unpack/all-chars",       test_gsm7_unpack_all_chars },
  { "/KX/charsets/gsm7/pack/basic",             test_gsm7_pack_basic },
  { "/KX/charsets/gsm7/pack/7-chars",           test_gsm7_pack_7_chars },
  { "/KX/charsets/gsm7/pack/all-chars",         test_gsm7_pack_all_chars },
  { "/KX/charsets/gsm7/pack/24-chars",          test_gsm7_pack_24_chars },
  { "/KX/charsets/gsm7/pack/last-septet-alone", test_gsm7_pack_last_septet_alone },
  { "/KX/charsets/gsm7/pack/7-chars-offset",    test_gsm7_pack_7_chars_offset },
  { "/KX/charsets/str-from-to/ucs2",            test_str_ucs2_to_from_utf8 },
  { "/KX/charsets/str-from-to/gsm",             test_str_gsm_to_from_utf8 },
  { "/KX/charsets/str-from-to/gsm-with-at",     test_str_gsm_to_from_utf8_with_at },
  { "/KX/charsets/can-convert-to",              test_charset_can_covert_to },
};

int
main (int argc, char **argv)
{
  setlocale (LC_ALL, "");

  g_test_init (&argc, &argv, NULL);

  // Every entry in the table is registered before g_test_run starts.
  for (const CheckCase &check : check_cases)
    g_test_add_func (check.path, check.func);

  return g_test_run ();
}
