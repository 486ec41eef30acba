/* Text and bit building blocks of the response parsers. */

#include "kx-bit-utils.h"
#include "kx-errors.h"
#include "kx-response-text.h"

#include "kx-test-errors.h"

#include <cstring>

static void
test_strip_quotes (void)
{
  // Quotes come off only when the text is at least two bytes long and its first and last bytes are
  // both quotes. Whitespace, line ends included, is trimmed after that check, so "\"  abc \""
  // becomes "abc" while "  \"abc\"" keeps its quotes.
  static const struct {
    const char *in;
    const char *out;
  } cases[] = {
    { "\"  abc \"", "abc" },
    { "\"", "\"" },            /* shorter than two bytes */
    { "\"\"", "" },
    { "  \"abc\"", "\"abc\"" },  /* the quotes must be the very first and last bytes */
    { "\"abc", "\"abc" },
    { " a b \r\n", "a b" },
    { "", "" },
  };

  for (const auto &c : cases) {
    g_autofree char *buf = g_strdup (c.in);
    /* Stripped in place, the text moved to the front of the buffer. */
    g_assert_true (kx_strip_quotes (buf) == buf);
    g_assert_cmpstr (buf, ==, c.out);
  }
  g_assert_null (kx_strip_quotes (NULL));
}

static void
test_strip_tag (void)
{
  // The tag must match case-sensitively at the very first byte; then it and any whitespace after
  // it, line ends included, are skipped. Otherwise the reply comes back unchanged, as for a reply
  // shorter than the tag. A bare tag leaves an empty string.
  static const struct {
    const char *reply;
    const char *tag;
    const char *out;
  } cases[] = {
    { "+CGSN: 123", "+CGSN:", "123" },
    { "+CGSN:\r\n 123", "+CGSN:", "123" },
    { "123", "+CGSN:", "123" },
    { "+cgsn: 123", "+CGSN:", "+cgsn: 123" },  /* case-sensitive */
    { "  +CGSN: 1", "+CGSN:", "+CGSN: 1" },    /* the tag must come first */
    { "+CGSN:", "+CGSN:", "" },
    { "+CG", "+CGSN:", "+CG" },
  };

  for (const auto &c : cases) {
    const char *out = kx_strip_tag (c.reply, c.tag);
    g_assert_cmpstr (out, ==, c.out);
    /* A pointer into the reply, not a copy. */
    g_assert_true (out >= c.reply && out <= c.reply + strlen (c.reply));
  }
  g_assert_null (kx_strip_tag (NULL, "+CGSN:"));
}

static void
test_split_string_groups (void)
{
  // Top-level commas split the text; a parenthesized group becomes one item without its
  // parentheses, its inner commas kept. Whitespace before an item is skipped but not after it, so
  // "  a ,b" gives "a ". A trailing comma adds an empty item, "" yields one empty item and ",,"
  // yields three.
  static const struct {
    const char *in;
    const char *items[6];
  } cases[] = {
    { "(1,2),(3-5) ,x, y", { "1,2", "3-5", "x", "y" } },
    { "a,", { "a", "" } },
    { "", { "" } },
    { "(0-1),(0,1,2)", { "0-1", "0,1,2" } },
    /* Text between ")" and the next comma is dropped. */
    { "(1)junk,2", { "1", "2" } },
    { "(1)junk", { "1" } },
    /* No closing parenthesis: the rest is the last item. */
    { "1,(2,3", { "1", "2,3" } },
    { "  a ,b", { "a ", "b" } },
    { ",,", { "", "", "" } },
  };

  for (const auto &c : cases) {
    g_auto (GStrv) items = kx_split_string_groups (c.in);
    g_assert_nonnull (items);
    guint n = 0;
    // Unused slots of items[6] are zero-initialised to NULL, so the expected list is
    // NULL-terminated and counted here.
    while (c.items[n])
      n++;
    g_assert_cmpuint (g_strv_length (items), ==, n);
    for (guint i = 0; i < n; i++)
      g_assert_cmpstr (items[i], ==, c.items[i]);
  }
  g_assert_null (kx_split_string_groups (NULL));
}

static void
test_parse_uint_list (void)
{
  // Values come back sorted with duplicates kept: "7,1-3,2" gives 1, 2, 2, 3, 7. Ranges are
  // inclusive and may hold one value, as in "0-0". The whole list may hold at most 65536 values:
  // "0-65535,1" fails at 65537, and in "0-70000,\x80" the size error is reported rather than the
  // bad byte. Parentheses are not accepted, so "(0" fails as a start.
  static const struct {
    const char *in;
    guint32     values[8];
    guint       n_values;
    const char *message;  /* set: fails with it */
  } cases[] = {
    { "7,1-3,2", { 1, 2, 2, 3, 7 }, 5, NULL },
    { "5", { 5 }, 1, NULL },
    { "0-0", { 0 }, 1, NULL },
    { "4294967294-4294967295", { 4294967294u, 4294967295u }, 2, NULL },
    { "1,2\r\n", { 1, 2 }, 2, NULL },
    { "3-1", {}, 0, "interval start (3) cannot be bigger than interval stop (1)" },
    { "x-3", {}, 0, "couldn't parse interval start integer: 'x'" },
    { "1-", {}, 0, "couldn't parse interval stop integer: ''" },
    { "1-2-3", {}, 0, "couldn't parse interval stop integer: '2-3'" },
    { "1,,2", {}, 0, "couldn't parse integer: ''" },
    { "1,a", {}, 0, "couldn't parse integer: 'a'" },
    /* Bytes that are not UTF-8 are quoted as \xHH. */
    { "1,\xff", {}, 0, "couldn't parse integer: '\\xFF'" },
    { "\xfe-3", {}, 0, "couldn't parse interval start integer: '\\xFE'" },
    { "0-70000,\x80", {}, 0,
      "couldn't parse list of integers: '0-70000,\\x80' expands to more than 65536 values" },
    { "4294967296", {}, 0, "couldn't parse integer: '4294967296'" },
    /* A full 32-bit range returns at once instead of allocating gigabytes. */
    { "(0-4294967295)", {}, 0, "couldn't parse interval start integer: '(0'" },
    { "0-4294967295", {}, 0, "couldn't parse list of integers: '0-4294967295' expands to more than 65536 values" },
    { "0-65535,1", {}, 0, "couldn't parse list of integers: '0-65535,1' expands to more than 65536 values" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) values = kx_parse_uint_list (c.in, &error);
    if (c.message) {
      g_assert_null (values);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      continue;
    }
    g_assert_no_error (error);
    g_assert_cmpmem (values->data, values->len * sizeof (guint32), c.values, c.n_values * sizeof (guint32));
  }

  /* Exactly the limit is still a list. */
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) full = kx_parse_uint_list ("1-65536", &error);
  g_assert_no_error (error);
  g_assert_cmpuint (full->len, ==, 65536);
  g_assert_cmpuint (g_array_index (full, guint32, 65535), ==, 65536);

  // Empty and NULL texts both give NULL without setting an error, so a NULL result alone does not
  // mean failure.
  g_assert_null (kx_parse_uint_list ("", &error));
  g_assert_no_error (error);
  g_assert_null (kx_parse_uint_list (NULL, &error));
  g_assert_no_error (error);
}

static void
test_bits (void)
{
  // count is the number of set bits and lowest is the index of the lowest set bit. A zero mask
  // gives lowest 0, the same as a mask of 1, so callers must check the count before trusting the
  // index.
  static const struct {
    guint64 mask;
    guint   count;
    guint   lowest;
  } cases[] = {
    { 1, 1, 0 },
    { 0x8, 1, 3 },
    { 0xC, 2, 2 },
    { 0x8000000000000000ull, 1, 63 },
    { G_MAXUINT64, 64, 0 },
    { 0x100000000ull, 1, 32 },
    { 0, 0, 0 },   /* no bit: still an answer */
  };

  for (const auto &c : cases) {
    g_assert_cmpuint (kx_count_bits_set (c.mask), ==, c.count);
    g_assert_cmpuint (kx_find_bit_set (c.mask), ==, c.lowest);
  }
}

static void
test_netmask_to_cidr (void)
{
  static const struct {
    const char *netmask;
    guint       bits;
  } cases[] = {
    { "255.255.255.0", 24 },
    { "255.0.255.0", 16 },   /* non-contiguous bits count all the same */
    { "255.255.255.255", 32 },
    { "0.0.0.0", 0 },
    { "255.255.255.128", 25 },
    { "no address", 0 },
    { "255.255.255", 0 },
    { "", 0 },
    { NULL, 0 },
  };

  for (const auto &c : cases)
    g_assert_cmpuint (kx_netmask_to_cidr (c.netmask), ==, c.bits);
}

static void
test_bcd_to_string (void)
{
  // With low_first the low nibble of each byte comes first, so 0x98 reads "89"; without it, it
  // reads "98". A nibble of 0xF ends the text, as {0x21, 0xF3} gives "123" and {0x21, 0x3F}
  // high-first gives "213". A first nibble of 0xA ends it at once, giving "". Length 0 gives an
  // empty string, not NULL.
  static const struct {
    guint8      bcd[4];
    gsize       len;
    gboolean    low_first;
    const char *text;
  } cases[] = {
    { { 0x98, 0x10, 0x32 }, 3, TRUE, "890123" },
    { { 0x98, 0x10, 0x32 }, 3, FALSE, "981032" },
    /* A filler nibble ends the number. */
    { { 0x21, 0xF3 }, 2, TRUE, "123" },
    { { 0x21, 0x3F }, 2, FALSE, "213" },
    { { 0x1A, 0x22 }, 2, TRUE, "" },
    { {}, 0, TRUE, "" },
  };

  for (const auto &c : cases) {
    g_autofree char *text = kx_bcd_to_string (c.bcd, c.len, c.low_first);
    g_assert_cmpstr (text, ==, c.text);
  }

  // A NULL buffer logs a critical and returns NULL even with a nonzero length.
  kx::test::assert_critical ("kx_bcd_to_string: assertion 'bcd != NULL' failed",
                             [&] { g_assert_null (kx_bcd_to_string (NULL, 2, TRUE)); });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/response-text/strip-quotes", test_strip_quotes);
  g_test_add_func ("/response-text/strip-tag", test_strip_tag);
  g_test_add_func ("/response-text/split-string-groups", test_split_string_groups);
  g_test_add_func ("/response-text/parse-uint-list", test_parse_uint_list);
  g_test_add_func ("/bit-utils/count-and-find", test_bits);
  g_test_add_func ("/bit-utils/netmask-to-cidr", test_netmask_to_cidr);
  g_test_add_func ("/bit-utils/bcd-to-string", test_bcd_to_string);

  return g_test_run ();
}
