#include "kx-hex.h"

#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-precondition-private.h"

#include <cstring>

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
  KX_RETURN_VAL_IF_FAIL (hex != NULL, "hex != NULL", NULL);
  KX_RETURN_VAL_IF_FAIL (out_len != NULL, "out_len != NULL", NULL);

  gsize n = len < 0 ? strlen (hex) : (gsize) len;
  if (n == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Hex conversion failed: empty string");
    return NULL;
  }
  if (n % 2 != 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Hex conversion failed: invalid input length");
    return NULL;
  }

  g_autofree guint8 *bin = g_new0 (guint8, n / 2);
  for (gsize i = 0; i < n; i += 2) {
    gint byte = kx_utils_hex2byte (hex + i);
    if (byte < 0) {
      /* The pair's characters, whole where they are UTF-8 (a given length
       * may run past the text: the quoting stops at its NUL). */
      g_autofree char *pair = kx::input_chars_text (hex + i, n - i, 2);
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                   "Hex byte conversion from '%s' failed", pair);
      return NULL;
    }
    bin[i / 2] = (guint8) byte;
  }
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
  KX_RETURN_VAL_IF_FAIL (bin != NULL, "bin != NULL", NULL);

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
