/* Quoting of AT command parameters. */

#include "kx-port-serial-at.h"

#include <cstring>

static void
test_quote_string (void)
{
  static const struct {
    const char *text;
    const char *quoted;
  } cases[] = {
    { NULL,            "\"\"" },
    { "",              "\"\"" },
    { "internet",      "\"internet\"" },
    { "a\"b\t\\",      "\"a\\22b\\09\\5C\"" },
    { "\x01\x1f ",     "\"\\01\\1F \"" },
    { "web@isp",       "\"web@isp\"" },
    /* Bytes of 0x80 and above, UTF-8 or not, are copied as they are. */
    { "caf\xc3\xa9\xff", "\"caf\xc3\xa9\xff\"" },
    { "\x7f",          "\"\x7f\"" },
  };

  for (const auto &c : cases) {
    g_autofree char *quoted = kx_port_serial_at_quote_string (c.text);
    g_assert_cmpstr (quoted, ==, c.quoted);
  }
}

/* The worst case, every byte escaped, fits the documented bound. */
static void
test_quote_string_all_escaped (void)
{
  char text[65];
  memset (text, '"', 64);
  text[64] = '\0';

  g_autofree char *quoted = kx_port_serial_at_quote_string (text);
  g_assert_cmpuint (strlen (quoted), ==, 3 * 64 + 2);
  g_assert_true (g_str_has_prefix (quoted, "\"\\22\\22"));
  g_assert_true (g_str_has_suffix (quoted, "\\22\""));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/port/at/quote-string", test_quote_string);
  g_test_add_func ("/port/at/quote-string/all-escaped", test_quote_string_all_escaped);

  return g_test_run ();
}
