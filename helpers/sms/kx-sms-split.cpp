/* Splitting a long text or long data into pieces that each fit one SMS. */

#include "kx-sms-part-3gpp.h"

#include <vector>

#include "kx-charsets.h"
#include "kx-precondition-private.h"
#include "kx-sms-pdu-tables-private.h"

static constexpr guint8 GSM_ESCAPE = 0x1B;

/* Septets per character: an extension-table character is the escape plus
 * its code. Empty when the text cannot be converted. */
static std::vector<guint8>
gsm7_character_sizes (const char *text)
{
  std::vector<guint8> sizes;
  g_autoptr (GByteArray) codes = kx_modem_charset_bytearray_from_utf8 (text, KX_MODEM_CHARSET_GSM,
                                                                       FALSE, NULL);
  if (!codes)
    return sizes;

  gsize i = 0;
  for (const char *p = text; *p; p = g_utf8_next_char (p)) {
    if (i >= codes->len)
      return {};
    const guint8 size = codes->data[i] == GSM_ESCAPE ? 2 : 1;
    sizes.push_back (size);
    i += size;
  }
  if (i != codes->len)
    return {};
  return sizes;
}

/* UTF-16 octets per character: a surrogate pair above U+FFFF. */
static std::vector<guint8>
utf16_character_sizes (const char *text)
{
  std::vector<guint8> sizes;
  for (const char *p = text; *p; p = g_utf8_next_char (p))
    sizes.push_back (g_utf8_get_char (p) > 0xFFFF ? 4 : 2);
  return sizes;
}

/* One piece when the whole text fits a single SMS; otherwise pieces of at
 * most `piece_limit` units, cut between characters only (an escaped GSM
 * character or a surrogate pair is one character here). */
static char **
split_measured (const char *text, const std::vector<guint8> &sizes, guint single_limit, guint piece_limit)
{
  guint total = 0;
  for (guint8 size : sizes)
    total += size;

  GPtrArray *pieces = g_ptr_array_new ();
  if (total <= single_limit) {
    g_ptr_array_add (pieces, g_strdup (text));
  } else {
    const char *start = text;
    const char *p = text;
    guint piece = 0;
    for (guint8 size : sizes) {
      if (piece + size > piece_limit) {
        g_ptr_array_add (pieces, g_strndup (start, p - start));
        start = p;
        piece = 0;
      }
      piece += size;
      p = g_utf8_next_char (p);
    }
    g_ptr_array_add (pieces, g_strndup (start, p - start));
  }
  g_ptr_array_add (pieces, NULL);
  return (char **) g_ptr_array_free (pieces, FALSE);
}

char **
kx_sms_part_3gpp_util_split_text (const char *text, KXSmsEncoding *out_encoding)
{
  if (!text)
    return NULL;
  KX_RETURN_VAL_IF_FAIL (g_utf8_validate (text, -1, NULL), "g_utf8_validate (text, -1, NULL)", NULL);

  if (kx_charset_can_convert_to (text, KX_MODEM_CHARSET_GSM)) {
    const std::vector<guint8> sizes = gsm7_character_sizes (text);
    if (!sizes.empty () || !*text) {
      if (out_encoding)
        *out_encoding = KX_SMS_ENCODING_GSM7;
      return split_measured (text, sizes, kx::sms::MAX_UD_SEPTETS, kx::sms::CONCAT_UD_SEPTETS);
    }
  }

  if (out_encoding)
    *out_encoding = KX_SMS_ENCODING_UCS2;
  return split_measured (text, utf16_character_sizes (text), kx::sms::MAX_UD_OCTETS,
                         kx::sms::CONCAT_UD_OCTETS);
}

GByteArray **
kx_sms_part_3gpp_util_split_data (const guint8 *data, gsize data_len)
{
  KX_RETURN_VAL_IF_FAIL (data != NULL || data_len == 0, "data != NULL || data_len == 0", NULL);

  GPtrArray *pieces = g_ptr_array_new ();
  const gsize piece_len = data_len <= kx::sms::MAX_UD_OCTETS ? MAX (data_len, 1) : kx::sms::CONCAT_UD_OCTETS;
  gsize offset = 0;
  do {
    const gsize len = MIN (piece_len, data_len - offset);
    GByteArray *piece = g_byte_array_sized_new ((guint) len);
    if (len > 0)
      g_byte_array_append (piece, data + offset, (guint) len);
    g_ptr_array_add (pieces, piece);
    offset += len;
  } while (offset < data_len);
  g_ptr_array_add (pieces, NULL);
  return (GByteArray **) g_ptr_array_free (pieces, FALSE);
}
