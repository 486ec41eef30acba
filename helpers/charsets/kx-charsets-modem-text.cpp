/*
 * Rejects text marked GSM that the GSM conversion cannot take, then hands every text to
 * kx_modem_charset_str_to_utf8; other sets and NULL text pass through unchanged.
 */
#include "kx-charsets-modem-text-private.h"

#include <cstring>

#include "kx-errors.h"

namespace kx::charsets {

/* Unpacked GSM text holds one code of 0-127 per byte, and the conversion
 * takes fewer than this many bytes. */
static constexpr gsize GSM_MAX_UNPACKED_LEN = 4096;

static gboolean
is_unpacked_gsm (const char *str, gsize len)
{
  // A length of exactly 4096 already fails, since the conversion takes fewer bytes than that.
  if (len >= GSM_MAX_UNPACKED_LEN)
    return FALSE;
  for (gsize i = 0; i < len; i++)
    if ((guchar) str[i] >= 0x80)
      return FALSE;
  return TRUE;
}

char *
modem_str_to_utf8 (const char      *str,
                   gssize           len,
                   KXModemCharset   charset,
                   gboolean         translit,
                   GError         **error)
{
  if (charset == KX_MODEM_CHARSET_GSM && str) {
    // A negative len means up to the terminating zero, as in the public call.
    const gsize n = len < 0 ? strlen (str) : (gsize) len;
    if (!is_unpacked_gsm (str, n)) {
      // The message matches the one the core gives for text that does not convert.
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                           "Invalid conversion from GSM to UTF-8: Invalid conversion from GSM7");
      return NULL;
    }
  }
  // A NULL str is passed on and meets the core's own precondition.
  return kx_modem_charset_str_to_utf8 (str, len, charset, translit, error);
}

} // namespace kx::charsets
