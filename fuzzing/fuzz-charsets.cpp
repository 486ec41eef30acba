/* Character-set conversions of outside text: the first byte picks the
 * character set (bits 0-2) and transliteration (bit 3); the rest is modem
 * text to convert to UTF-8, and, when it is UTF-8, text to convert to the
 * set, test for it and, for GSM, pack and unpack. */

#include "kx-fuzz-private.h"

#include "kx-charsets-modem-text-private.h"
#include "kx-test-robustness.h"

#include <cstring>

static const KXModemCharset charsets[] = {
  KX_MODEM_CHARSET_GSM, KX_MODEM_CHARSET_IRA, KX_MODEM_CHARSET_8859_1, KX_MODEM_CHARSET_UTF8,
  KX_MODEM_CHARSET_UCS2, KX_MODEM_CHARSET_PCCP437, KX_MODEM_CHARSET_PCDN, KX_MODEM_CHARSET_UTF16,
};

static void
from_modem (const char *text, gssize len, KXModemCharset charset, gboolean translit)
{
  GError *error = NULL;
  g_autofree char *utf8 = kx::charsets::modem_str_to_utf8 (text, len, charset, translit, &error);
  kx::test::check_outcome (utf8 != NULL, &error);
  g_clear_error (&error);
  if (utf8 && !g_utf8_validate (utf8, -1, NULL))
    g_error ("conversion from %s gave no UTF-8", kx_modem_charset_to_string (charset));
}

static void
to_modem (const char *utf8, KXModemCharset charset, gboolean translit)
{
  GError *error = NULL;
  g_autofree char *text = kx_modem_charset_str_from_utf8 (utf8, charset, translit, &error);
  kx::test::check_outcome (text != NULL, &error);
  g_clear_error (&error);
  g_autoptr (GByteArray) bytes = kx_modem_charset_bytearray_from_utf8 (utf8, charset, translit, &error);
  kx::test::check_outcome (bytes != NULL, &error);
  g_clear_error (&error);
  kx_charset_can_convert_to (utf8, charset);

  /* GSM codes packed into septets and back give the same codes. */
  if (charset == KX_MODEM_CHARSET_GSM && bytes && bytes->len > 0) {
    guint32 packed_len = 0;
    g_autofree guint8 *packed = kx_charset_gsm_pack (bytes->data, bytes->len, 0, &packed_len);
    guint32 unpacked_len = 0;
    g_autofree guint8 *unpacked = kx_charset_gsm_unpack (packed, bytes->len, 0, &unpacked_len);
    if (unpacked_len != bytes->len || memcmp (unpacked, bytes->data, bytes->len) != 0)
      g_error ("GSM codes changed through packing");
  }
}

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  if (size == 0)
    return 0;
  const KXModemCharset charset = charsets[data[0] & 7];
  const gboolean translit = (data[0] & 8) != 0;
  g_autofree char *text = kx::fuzz::text (data + 1, size - 1);

  from_modem (text, (gssize) (size - 1), charset, translit);
  from_modem (text, -1, charset, translit);
  if (g_utf8_validate (text, -1, NULL))
    to_modem (text, charset, translit);
  return 0;
}
