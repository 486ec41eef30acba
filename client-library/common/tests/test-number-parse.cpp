/* Number parsing of whole texts and regular-expression groups, hex byte
 * strings, single-bit masks and the extended delivery-state text. */

#include "kx-common.h"

#include "kx-test-errors.h"

#include <cmath>

// Stored before each parse and expected back after every failing one, cast to the row's type, so a
// failure that wrote anything is caught.
static constexpr guint64 UNTOUCHED = 0xDEADBEEF;

namespace {

/* One row per input; ok FALSE means the parser must fail and leave the
 * out-parameter alone. */
struct IntCase    { const char *text; gboolean ok; gint    value; };
struct UintCase   { const char *text; gboolean ok; guint   value; };
struct U64Case    { const char *text; gboolean ok; guint64 value; };
struct DoubleCase { const char *text; gboolean ok; gdouble value; };

} // namespace

static void
test_int (void)
{
  // Leading spaces and a trailing CR/LF are accepted, but a trailing space, a leading tab or a CR
  // followed by more text fails. The exact gint limits parse and one past either limit fails, and
  // "12-3" still yields 12.
  const IntCase cases[] = {
    { "  -12\r\n", TRUE, -12 },
    { "12 ", FALSE, 0 },
    { "\r\n", FALSE, 0 },
    { "12\r3", FALSE, 0 },
    { "2147483648", FALSE, 0 },
    { "-2147483649", FALSE, 0 },
    { "2147483647", TRUE, G_MAXINT },
    { "-2147483648", TRUE, G_MININT },
    { "+7", TRUE, 7 },
    { "12-3", TRUE, 12 },
    { "\t5", FALSE, 0 },
    { "a1", FALSE, 0 },
    /* No digit at all is no number. */
    { "-", FALSE, 0 },
    { "+", FALSE, 0 },
    { "", FALSE, 0 },
    { "  ", FALSE, 0 },
    { "-\r\n", FALSE, 0 },
    { NULL, FALSE, 0 },
  };
  for (const IntCase &c : cases) {
    gint value = (gint) UNTOUCHED;
    g_test_message ("int '%s'", c.text ? c.text : "(null)");
    // A NULL text is one of the rows: the parser returns FALSE for it.
    g_assert_cmpint (kx_get_int_from_str (c.text, &value), ==, c.ok);
    g_assert_cmpint (value, ==, c.ok ? c.value : (gint) UNTOUCHED);
  }
}

static void
test_uint (void)
{
  // Unlike the signed parser, this one rejects a leading '+'; 4294967295 is the largest value it
  // accepts.
  const UintCase cases[] = {
    { "-1", FALSE, 0 },
    { "4294967295", TRUE, G_MAXUINT32 },
    { "4294967296", FALSE, 0 },
    { "\t5", FALSE, 0 },
    { " 5\n", TRUE, 5 },
    { "+5", FALSE, 0 },
    { "", FALSE, 0 },
    { NULL, FALSE, 0 },
  };
  for (const UintCase &c : cases) {
    guint value = (guint) UNTOUCHED;
    g_test_message ("uint '%s'", c.text ? c.text : "(null)");
    g_assert_cmpint (kx_get_uint_from_str (c.text, &value), ==, c.ok);
    g_assert_cmpuint (value, ==, c.ok ? c.value : (guint) UNTOUCHED);
  }

  // Hex text may carry a lowercase "0x" prefix, but not "0X" and not twice, and needs a digit
  // after it; "1FFFFFFFF" needs more than 32 bits and fails, while "FFFFFFFF" is the largest
  // accepted value.
  const UintCase hex_cases[] = {
    { "0x1F", TRUE, 31 },
    { "0X1F", FALSE, 0 },
    { "1f\r\n", TRUE, 31 },
    { " 0xff", TRUE, 255 },
    { "0x", FALSE, 0 },
    { "0x0x1", FALSE, 0 },
    { "1FFFFFFFF", FALSE, 0 },
    { "FFFFFFFF", TRUE, G_MAXUINT32 },
    { "1g", FALSE, 0 },
  };
  for (const UintCase &c : hex_cases) {
    guint value = (guint) UNTOUCHED;
    g_test_message ("hex '%s'", c.text);
    g_assert_cmpint (kx_get_uint_from_hex_str (c.text, &value), ==, c.ok);
    g_assert_cmpuint (value, ==, c.ok ? c.value : (guint) UNTOUCHED);
  }
}

static void
test_u64 (void)
{
  // At the upper edge 2^64-1 parses and one more fails, while 4294967296 shows that values past 32
  // bits are kept.
  const U64Case cases[] = {
    { "18446744073709551615", TRUE, G_MAXUINT64 },
    { "18446744073709551616", FALSE, 0 },
    { "4294967296\r\n", TRUE, G_GUINT64_CONSTANT (4294967296) },
    { "-", FALSE, 0 },
  };
  for (const U64Case &c : cases) {
    guint64 value = UNTOUCHED;
    g_test_message ("u64 '%s'", c.text);
    g_assert_cmpint (kx_get_u64_from_str (c.text, &value), ==, c.ok);
    g_assert_cmpuint (value, ==, c.ok ? c.value : UNTOUCHED);
  }

  // The 64-bit hex parser takes the same "0x" prefix, and seventeen digits with a leading 1 exceed
  // 64 bits.
  const U64Case hex_cases[] = {
    { "1FFFFFFFF", TRUE, G_GUINT64_CONSTANT (8589934591) },
    { "0xffffffffffffffff", TRUE, G_MAXUINT64 },
    { "10000000000000000", FALSE, 0 },
  };
  for (const U64Case &c : hex_cases) {
    guint64 value = UNTOUCHED;
    g_test_message ("hex64 '%s'", c.text);
    g_assert_cmpint (kx_get_u64_from_hex_str (c.text, &value), ==, c.ok);
    g_assert_cmpuint (value, ==, c.ok ? c.value : UNTOUCHED);
  }
}

static void
test_double (void)
{
  // Stricter than the integer parsers: no leading space, no '+', no exponent and no comma, and a
  // sign or point with no digit fails.
  const DoubleCase cases[] = {
    { "-12.5", TRUE, -12.5 },
    { "0.25\r\n", TRUE, 0.25 },
    { " 1", FALSE, 0 },
    { "1e3", FALSE, 0 },
    { "+1", FALSE, 0 },
    { "1,5", FALSE, 0 },
    { "-", FALSE, 0 },
    { ".", FALSE, 0 },
    { "-.", FALSE, 0 },
    { "", FALSE, 0 },
    { NULL, FALSE, 0 },
  };
  for (const DoubleCase &c : cases) {
    gdouble value = 42.0;
    g_test_message ("double '%s'", c.text ? c.text : "(null)");
    g_assert_cmpint (kx_get_double_from_str (c.text, &value), ==, c.ok);
    g_assert_cmpfloat (value, ==, c.ok ? c.value : 42.0);
  }

  /* A number too large for a double is a range error. */
  g_autofree char *huge = g_strnfill (400, '9');
  gdouble value = 42.0;
  g_assert_false (kx_get_double_from_str (huge, &value));
  g_assert_cmpfloat (value, ==, 42.0);
}

namespace {

/* Each subject is matched whole as group 1 of "^(.*)$". */
struct MatchCase {
  const char *subject;
  const char *unquoted;  /* NULL: no text */
  gboolean    int_ok;
  gint        int_value;
};

} // namespace

static void
test_match_info (void)
{
  // Quotes are removed only when both ends hold one, then spaces inside are trimmed; a lone or
  // one-sided quote is kept, and "\"\"" yields NULL rather than an empty string. The int parser
  // reads the unquoted text, so "\"42\"" gives 42, and " -7" accepts its leading space.
  const MatchCase cases[] = {
    { "\"42\"", "42", TRUE, 42 },
    { "\" 42 \"", "42", TRUE, 42 },
    { "\"42", "\"42", FALSE, 0 },
    { "42\"", "42\"", FALSE, 0 },
    { "\"\"", NULL, FALSE, 0 },
    { "\"abc\"", "abc", FALSE, 0 },
    { "abc", "abc", FALSE, 0 },
    { " -7", " -7", TRUE, -7 },
    { "\"", "\"", FALSE, 0 },
  };
  // G_REGEX_RAW matches bytes without requiring the subject to be UTF-8.
  g_autoptr (GRegex) regex = g_regex_new ("^(.*)$", G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
  for (const MatchCase &c : cases) {
    g_autoptr (GMatchInfo) mi = NULL;
    g_test_message ("match '%s'", c.subject);
    g_assert_true (g_regex_match (regex, c.subject, (GRegexMatchFlags) 0, &mi));
    g_autofree char *text = kx_get_string_unquoted_from_match_info (mi, 1);
    g_assert_cmpstr (text, ==, c.unquoted);
    gint value = (gint) UNTOUCHED;
    g_assert_cmpint (kx_get_int_from_match_info (mi, 1, &value), ==, c.int_ok);
    g_assert_cmpint (value, ==, c.int_ok ? c.int_value : (gint) UNTOUCHED);
    /* A group that does not exist reads as no text. */
    g_assert_null (kx_get_string_unquoted_from_match_info (mi, 5));
    g_assert_false (kx_get_int_from_match_info (mi, 5, &value));
  }

  /* The other match-info parsers on one subject each. */
  g_autoptr (GRegex) pairs = g_regex_new ("(\\S*),(\\S*),(\\S*),(\\S*),(\\S*)(x)?",
                                          G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
  // One subject with five comma-separated groups plus an optional group 6 that never matches, each
  // group chosen to sit at the limit of the parser tried on it.
  g_autoptr (GMatchInfo) mi = NULL;
  g_assert_true (g_regex_match (pairs, "\"4294967296\",\"1F\",\"1FFFFFFFF\",\"-0.5\",4294967295",
                                (GRegexMatchFlags) 0, &mi));
  guint u = 0;
  guint64 u64 = 0;
  gdouble d = 0;
  // Group 1 holds a quoted 4294967296, which is too large for the 32-bit parser but accepted by
  // the 64-bit one once the quotes are removed.
  g_assert_false (kx_get_uint_from_match_info (mi, 1, &u));
  g_assert_true (kx_get_u64_from_match_info (mi, 1, &u64));
  g_assert_cmpuint (u64, ==, G_GUINT64_CONSTANT (4294967296));
  g_assert_true (kx_get_uint_from_hex_match_info (mi, 2, &u));
  g_assert_cmpuint (u, ==, 31);
  // "1FFFFFFFF" needs 33 bits, so only the 64-bit hex parser accepts it.
  g_assert_false (kx_get_uint_from_hex_match_info (mi, 3, &u));
  g_assert_true (kx_get_u64_from_hex_match_info (mi, 3, &u64));
  g_assert_cmpuint (u64, ==, G_GUINT64_CONSTANT (8589934591));
  g_assert_true (kx_get_double_from_match_info (mi, 4, &d));
  g_assert_cmpfloat (d, ==, -0.5);
  // Group 5 is unquoted and exactly G_MAXUINT32.
  g_assert_true (kx_get_uint_from_match_info (mi, 5, &u));
  g_assert_cmpuint (u, ==, G_MAXUINT32);
  /* Group 6 took no part in the match: an empty text. */
  g_assert_null (kx_get_string_unquoted_from_match_info (mi, 6));
  g_assert_false (kx_get_uint_from_match_info (mi, 6, &u));
}

namespace {

struct HexCase {
  const char *text;
  gssize      len;
  const char *bytes;    /* expected bytes, or NULL for an error */
  gsize       n_bytes;
  const char *message;  /* expected error message */
};

} // namespace

static void
test_hexstr2bin (void)
{
  // A non-negative len caps the bytes read, so "0a1Bff" with 4 converts only "0a1B". Pairs are
  // converted in order and the first bad pair is quoted in the message, as "00zz" reports 'zz'. An
  // odd length and an empty text each have their own message, and a len of 0 counts as empty.
  const HexCase cases[] = {
    { "0a1B", -1, "\x0a\x1b", 2, NULL },
    { "0a1Bff", 4, "\x0a\x1b", 2, NULL },
    { "0g", -1, NULL, 0, "Hex byte conversion from '0g' failed" },
    { "00zz", -1, NULL, 0, "Hex byte conversion from 'zz' failed" },
    /* The pair is quoted as whole characters where it is UTF-8, and as
     * \xHH bytes where it is not: the message stays valid UTF-8. */
    { "0\xc3\xa9" "0", -1, NULL, 0, "Hex byte conversion from '0\xc3\xa9' failed" },
    { "\xc3\xa9", -1, NULL, 0, "Hex byte conversion from '\xc3\xa9' failed" },
    { "00\xe2\x82\xac" "0", -1, NULL, 0, "Hex byte conversion from '\xe2\x82\xac' failed" },
    { "0\xff", -1, NULL, 0, "Hex byte conversion from '0\\xFF' failed" },
    { "\xa9" "0", -1, NULL, 0, "Hex byte conversion from '\\xA90' failed" },
    { "0\xc3", -1, NULL, 0, "Hex byte conversion from '0\\xC3' failed" },
    { "0\xc3\xa9" "0", 2, NULL, 0, "Hex byte conversion from '0\\xC3' failed" },
    { "abc", -1, NULL, 0, "Hex conversion failed: invalid input length" },
    { "", -1, NULL, 0, "Hex conversion failed: empty string" },
    { "ab", 0, NULL, 0, "Hex conversion failed: empty string" },
    /* A length past the text's end stops at its NUL. */
    { "ab", 6, NULL, 0, NULL },
  };
  for (const HexCase &c : cases) {
    g_autoptr (GError) error = NULL;
    // out_len starts at 99 so the error branch can show it was not written.
    gsize out_len = 99;
    g_test_message ("hex '%s' len %" G_GSSIZE_FORMAT, c.text, c.len);
    g_autofree guint8 *bin = kx_utils_hexstr2bin (c.text, c.len, &out_len, &error);
    if (c.bytes) {
      g_assert_no_error (error);
      g_assert_cmpmem (bin, out_len, c.bytes, c.n_bytes);
    } else {
      g_assert_null (bin);
      g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
      // The message is compared only when len lies within the text; for a length past the NUL the
      // row checks only the error domain and code.
      if (c.len <= (gssize) strlen (c.text))
        g_assert_cmpstr (error->message, ==, c.message);
      g_assert_cmpuint (out_len, ==, 99);
    }
  }
}

static void
test_hex_helpers (void)
{
  const guint8 bytes[] = { 0x00, 0xAB, 0xFF, 0x10 };
  // Output uses uppercase hex digits and covers exactly the given byte count, and zero bytes give
  // an empty string, not NULL.
  g_autofree char *hex = kx_utils_bin2hexstr (bytes, 2);
  g_assert_cmpstr (hex, ==, "00AB");
  g_autofree char *all = kx_utils_bin2hexstr (bytes, sizeof bytes);
  g_assert_cmpstr (all, ==, "00ABFF10");
  g_autofree char *none = kx_utils_bin2hexstr (bytes, 0);
  g_assert_cmpstr (none, ==, "");

  // hex2byte reads two characters and returns -1 when either is not a hex digit or the text is
  // shorter than two.
  g_assert_cmpint (kx_utils_hex2byte ("fF"), ==, 255);
  g_assert_cmpint (kx_utils_hex2byte ("0a"), ==, 10);
  g_assert_cmpint (kx_utils_hex2byte ("g0"), ==, -1);
  g_assert_cmpint (kx_utils_hex2byte ("0"), ==, -1);
  g_assert_cmpint (kx_utils_hex2byte (""), ==, -1);

  // ishexstr wants a non-empty text of hex digits with an even length, and NULL counts as false.
  const struct { const char *text; gboolean ok; } ishex[] = {
    { "00aAfF", TRUE }, { "", FALSE }, { "abc", FALSE }, { "0g", FALSE }, { NULL, FALSE },
  };
  for (const auto &c : ishex)
    g_assert_cmpint (kx_utils_ishexstr (c.text), ==, c.ok);

  // Zero counts as a single value, while a mask with two or more set bits, such as 12 or all ones,
  // does not.
  const struct { guint32 mask; gboolean single; } singles[] = {
    { 0, TRUE }, { 8, TRUE }, { 0x80000000, TRUE }, { 12, FALSE }, { 0xFFFFFFFF, FALSE },
  };
  for (const auto &c : singles)
    g_assert_cmpint (kx_utils_check_for_single_value (c.mask), ==, c.single);
}

static void
test_bin2hexstr_precondition (void)
{
  // A NULL buffer with a non-zero length logs the critical and returns NULL.
  kx::test::assert_critical ("kx_utils_bin2hexstr: assertion 'bin != NULL' failed",
                             [&] { g_assert_null (kx_utils_bin2hexstr (NULL, 4)); });
}

static void
test_delivery_state_extended (void)
{
  // Rows sit on both edges of each range that maps to one text, such as 15 and 16 or 127 and 128,
  // and every value from 256 up gives "unknown".
  const struct { guint value; const char *text; } cases[] = {
    { 0, "completed-received" },
    { 2, "completed-replaced-by-sc" },
    { 3, "completed-reason-reserved" },
    { 15, "completed-reason-reserved" },
    { 16, "completed-sc-specific-reason" },
    { 20, "completed-sc-specific-reason" },
    { 31, "completed-sc-specific-reason" },
    { 32, "temporary-error-congestion" },
    { 38, "temporary-error-reason-reserved" },
    { 48, "temporary-error-sc-specific-reason" },
    { 63, "temporary-error-sc-specific-reason" },
    { 64, "error-remote-procedure" },
    { 73, "error-message-does-not-exist" },
    { 74, "error-reason-reserved" },
    { 80, "error-sc-specific-reason" },
    { 101, "temporary-fatal-error-in-sme" },
    { 102, "temporary-fatal-error-reason-reserved" },
    { 112, "temporary-fatal-error-sc-specific-reason" },
    { 127, "temporary-fatal-error-sc-specific-reason" },
    { 128, "unknown-reason-reserved" },
    { 255, "unknown-reason-reserved" },
    { 256, "unknown" },
    { 520, "unknown" },
    { 875, "unknown" },
    { G_MAXUINT, "unknown" },
  };
  for (const auto &c : cases)
    g_assert_cmpstr (kx_sms_delivery_state_get_string_extended (c.value), ==, c.text);
  /* Every value below 256 has a text. */
  for (guint v = 0; v < 256; v++)
    g_assert_nonnull (kx_sms_delivery_state_get_string_extended (v));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/number-parse/int", test_int);
  g_test_add_func ("/number-parse/uint", test_uint);
  g_test_add_func ("/number-parse/u64", test_u64);
  g_test_add_func ("/number-parse/double", test_double);
  g_test_add_func ("/number-parse/match-info", test_match_info);
  g_test_add_func ("/hex/hexstr2bin", test_hexstr2bin);
  g_test_add_func ("/hex/helpers", test_hex_helpers);
  g_test_add_func ("/hex/bin2hexstr-precondition", test_bin2hexstr_precondition);
  g_test_add_func ("/delivery-state/extended", test_delivery_state_extended);
  return g_test_run ();
}
