/* Outside input quoted in messages: valid UTF-8 as it is, other bytes as
 * \xHH, never reading past the given length. */

#include <glib.h>

#include <cstring>

#include "kx-errors.h"
#include "kx-input-text-private.h"

namespace {

// One whole-text case: a len of -1 makes input_text read up to the NUL, and any other value is the
// number of bytes to read, so the embedded NUL in "a\0\xff" is only reached with len 3.
struct TextCase {
  const char *text;
  gssize      len;
  const char *expected;
};

// n is how many characters to take, and an invalid byte counts as one character: "\xa9" "0" with n
// 2 gives the escaped byte followed by '0'.
struct CharsCase {
  const char *text;
  gsize       len;
  gsize       n;
  const char *expected;
};

} // namespace

static void
test_input_text (void)
{
  static const TextCase cases[] = {
    { "Vodafone", -1, "Vodafone" },
    { "T\xc3\xa9l\xc3\xa9" "2", -1, "T\xc3\xa9l\xc3\xa9" "2" },
    { "T\xe9l\xe9" "2", -1, "T\\xE9l\\xE92" },
    { "a\\b", -1, "a\\b" },
    { "\xc3", -1, "\\xC3" },
    { "\xc3\xa9", 1, "\\xC3" },
    { "\xed\xa0\x80", -1, "\\xED\\xA0\\x80" },           /* a surrogate */
    { "\xc0\xaf", -1, "\\xC0\\xAF" },                    /* overlong */
    { "\xf0\x9f\x98\x80!", -1, "\xf0\x9f\x98\x80!" },
    { "a\0\xff", 3, "a\\x00\\xFF" },
    { "", -1, "" },
  };
  // Besides the exact text, every result must be valid UTF-8 with the escapes included; a
  // backslash already in the input passes through unescaped.
  for (const TextCase &c : cases) {
    g_autofree char *shown = kx::input_text (c.text, c.len);
    g_assert_cmpstr (shown, ==, c.expected);
    g_assert_true (g_utf8_validate (shown, -1, NULL));
  }
  // NULL input gives NULL, not an empty string.
  g_assert_null (kx::input_text (NULL));
}

static void
test_input_chars_text (void)
{
  static const CharsCase cases[] = {
    { "x=1", 3, 1, "x" },
    { "\xc3\xa9=1", 4, 1, "\xc3\xa9" },
    { "\xe9=1", 3, 1, "\\xE9" },
    { "\xe2\x82\xac", 3, 1, "\xe2\x82\xac" },
    { "\xe2\x82\xac", 2, 1, "\\xE2" },                   /* cut short by the length */
    { "0\xc3\xa9" "0", 4, 2, "0\xc3\xa9" },
    { "\xa9" "0", 2, 2, "\\xA90" },
    { "0", 5, 2, "0" },                                  /* stops at the NUL */
    { "", 0, 1, "" },
  };
  // Output stops at a NUL even when len is larger, and a character that len cuts short is escaped
  // byte by byte.
  for (const CharsCase &c : cases) {
    g_autofree char *shown = kx::input_chars_text (c.text, c.len, c.n);
    g_assert_cmpstr (shown, ==, c.expected);
  }
}

static void
test_set_input_error (void)
{
  g_autoptr (GError) error = NULL;
  // The %s argument's invalid byte is escaped, while its valid UTF-8 and the %d value appear
  // unchanged.
  kx::set_input_error (&error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "reply '%s' (%d)", "+X: \xff\xc3\xa9", 7);
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
  g_assert_cmpstr (error->message, ==, "reply '+X: \\xFF\xc3\xa9' (7)");

  /* No error location: nothing is built. */
  kx::set_input_error (NULL, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "reply '%s'", "x");
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/input-text/whole-text", test_input_text);
  g_test_add_func ("/input-text/characters", test_input_chars_text);
  g_test_add_func ("/input-text/error", test_set_input_error);
  return g_test_run ();
}
