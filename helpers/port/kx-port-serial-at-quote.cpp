/* Quoting of AT command parameters. */

#include "kx-port-serial-at.h"

#include <cstring>

char *
kx_port_serial_at_quote_string (const char *text)
{
  if (!text)
    text = "";

  static const char hex_digits[] = "0123456789ABCDEF";
  gsize len = strlen (text);
  /* Each byte takes at most three, plus the two quotes and the end. */
  char *quoted = static_cast<char *> (g_malloc (3 * len + 3));
  char *out = quoted;

  *out++ = '"';
  for (const char *p = text; *p; p++) {
    guchar byte = (guchar) *p;
    if (byte < 0x20 || byte == '"' || byte == '\\') {
      *out++ = '\\';
      *out++ = hex_digits[byte >> 4];
      *out++ = hex_digits[byte & 0x0F];
    } else {
      *out++ = (char) byte;
    }
  }
  *out++ = '"';
  *out = '\0';
  return quoted;
}
