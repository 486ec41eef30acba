#include "kx-hex.h"
#include "kx-hex-private.h"

#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-precondition-private.h"

#include <array>
#include <cstring>

/* Digit values by byte, -1 for what is not a hex digit: one load per digit
 * instead of two calls. */
static constexpr std::array<gint8, 256> hex_values = [] {
  std::array<gint8, 256> t {};
  for (int c = 0; c < 256; c++)
    t[c] = c >= '0' && c <= '9' ? (gint8) (c - '0')
         : c >= 'a' && c <= 'f' ? (gint8) (c - 'a' + 10)
         : c >= 'A' && c <= 'F' ? (gint8) (c - 'A' + 10)
         : (gint8) -1;
  return t;
}();

static void
set_empty_error (GError **error)
{
  g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                       "Hex conversion failed: empty string");
}

static void
set_length_error (GError **error)
{
  g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                       "Hex conversion failed: invalid input length");
}

/* The pair at hex failed, with left bytes of the text from there. Its
 * characters are quoted whole where they are UTF-8 (a given length may run
 * past the text: the quoting stops at its NUL). */
static void
set_byte_error (const char *hex, gsize left, GError **error)
{
  g_autofree char *pair = kx::input_chars_text (hex, left, 2);
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
               "Hex byte conversion from '%s' failed", pair);
}

gboolean
kx::hex_decode (const char *hex, gsize n, guint8 *out, GError **error)
{
  if (n == 0) {
    set_empty_error (error);
    return FALSE;
  }
  if (n % 2 != 0) {
    set_length_error (error);
    return FALSE;
  }
  const guchar *p = (const guchar *) hex;
  for (gsize i = 0; i < n / 2; i++, p += 2) {
    const gint high = hex_values[p[0]];
    if (G_UNLIKELY (high < 0)) {
      set_byte_error ((const char *) p, n - 2 * i, error);
      return FALSE;
    }
    const gint low = hex_values[p[1]];
    if (G_UNLIKELY (low < 0)) {
      set_byte_error ((const char *) p, n - 2 * i, error);
      return FALSE;
    }
    out[i] = (guint8) ((high << 4) | low);
  }
  return TRUE;
}

gint
kx_utils_hex2byte (const char *hex)
{
  /* The second digit is read only when the first is one, so a text that
   * ends after one character is never read past its end. */
  if (!g_ascii_isxdigit (hex[0]) || !g_ascii_isxdigit (hex[1]))
    return -1;
  return (g_ascii_xdigit_value (hex[0]) << 4) | g_ascii_xdigit_value (hex[1]);
}

guint8 *
kx_utils_hexstr2bin (const char *hex,
                     gssize      len,
                     gsize      *out_len,
                     GError    **error)
{
  KX_RETURN_VAL_IF_FAIL (hex != NULL, NULL);
  KX_RETURN_VAL_IF_FAIL (out_len != NULL, NULL);

  gsize n = len < 0 ? strlen (hex) : (gsize) len;
  /* Every byte is written before it is handed out: no need to zero it. */
  g_autofree guint8 *bin = n >= 2 ? (guint8 *) g_malloc (n / 2) : NULL;
  if (!kx::hex_decode (hex, n, bin, error))
    return NULL;
  *out_len = n / 2;
  return (guint8 *) g_steal_pointer (&bin);
}

gboolean
kx_utils_ishexstr (const char *hex)
{
  if (!hex || !*hex)
    return FALSE;
  gsize n = 0;
  for (; hex[n]; n++)
    if (!g_ascii_isxdigit (hex[n]))
      return FALSE;
  return n % 2 == 0;
}

char *
kx_utils_bin2hexstr (const guint8 *bin,
                     gsize         len)
{
  KX_RETURN_VAL_IF_FAIL (bin != NULL, NULL);

  static const char digits[] = "0123456789ABCDEF";
  char *hex = (char *) g_malloc_n (len + 1, 2);
  for (gsize i = 0; i < len; i++) {
    hex[2 * i] = digits[bin[i] >> 4];
    hex[2 * i + 1] = digits[bin[i] & 0x0F];
  }
  hex[2 * len] = '\0';
  return hex;
}

gboolean
kx_utils_check_for_single_value (guint32 value)
{
  return (value & (value - 1)) == 0;
}
