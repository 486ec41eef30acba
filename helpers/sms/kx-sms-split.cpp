/* Splitting a long text or long data into pieces that each fit one SMS. */

#include "kx-sms-part-3gpp.h"

#include "kx-charsets-gsm7-private.h"
#include "kx-precondition-private.h"
#include "kx-sms-pdu-tables-private.h"

/* Units of one character: GSM septets (an extension-table character is the
 * escape plus its code), or UTF-16 octets (a surrogate pair above U+FFFF). */
static guint
gsm7_size (gunichar c)
{
  return kx::charsets::gsm_septets (c);
}

static guint
utf16_size (gunichar c)
{
  return c > 0xFFFF ? 4 : 2;
}

/* One piece when the whole text fits a single SMS; otherwise pieces of at
 * most `piece_limit` units, cut between characters only (an escaped GSM
 * character or a surrogate pair is one character here). */
template <guint (*size_of) (gunichar)>
static char **
split_measured (const char *text, guint total, guint single_limit, guint piece_limit)
{
  GPtrArray *pieces = g_ptr_array_new ();
  if (total <= single_limit) {
    g_ptr_array_add (pieces, g_strdup (text));
  } else {
    const guchar *start = (const guchar *) text;
    const guchar *p = start;
    guint piece = 0;
    while (*p) {
      const guchar *here = p;
      const guint size = size_of (kx::charsets::utf8_next_valid (p));
      if (piece + size > piece_limit) {
        g_ptr_array_add (pieces, g_strndup ((const char *) start, here - start));
        start = here;
        piece = 0;
      }
      piece += size;
    }
    g_ptr_array_add (pieces, g_strndup ((const char *) start, p - start));
  }
  g_ptr_array_add (pieces, NULL);
  return (char **) g_ptr_array_free (pieces, FALSE);
}

char **
kx_sms_part_3gpp_util_split_text (const char *text, KXSmsEncoding *out_encoding)
{
  if (!text)
    return NULL;
  KX_RETURN_VAL_IF_FAIL (g_utf8_validate (text, -1, NULL), NULL);

  /* One walk measures the text both ways: GSM 7-bit when every character
   * has a code, UTF-16 otherwise. */
  guint gsm_total = 0, utf16_total = 0;
  bool gsm = true;
  for (const guchar *p = (const guchar *) text; *p;) {
    const gunichar c = kx::charsets::utf8_next_valid (p);
    if (gsm) {
      const guint septets = gsm7_size (c);
      gsm = septets > 0;
      gsm_total += septets;
    }
    utf16_total += utf16_size (c);
  }

  if (gsm) {
    if (out_encoding)
      *out_encoding = KX_SMS_ENCODING_GSM7;
    return split_measured<gsm7_size> (text, gsm_total, kx::sms::MAX_UD_SEPTETS,
                                      kx::sms::CONCAT_UD_SEPTETS);
  }

  if (out_encoding)
    *out_encoding = KX_SMS_ENCODING_UCS2;
  return split_measured<utf16_size> (text, utf16_total, kx::sms::MAX_UD_OCTETS,
                                     kx::sms::CONCAT_UD_OCTETS);
}

GByteArray **
kx_sms_part_3gpp_util_split_data (const guint8 *data, gsize data_len)
{
  KX_RETURN_VAL_IF_FAIL (data != NULL || data_len == 0, NULL);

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
