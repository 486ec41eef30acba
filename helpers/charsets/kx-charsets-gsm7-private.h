#pragma once

/* Internal to the helper library: the GSM 7-bit default alphabet and its
 * extension table as conversions of unpacked GSM codes (one per byte), and
 * septet packing, into buffers the caller provides (the SMS codec keeps them
 * on its stack). */

#include <glib.h>

namespace kx::charsets {

/* TRUE when the character has a GSM code, in the default alphabet or behind
 * the escape. */
gboolean    gsm_can_represent              (gunichar c);

/* New array of GSM codes with a zero behind them that the length does not
 * count; NULL with a core InvalidArgs error. */
GByteArray *charset_gsm_unpacked_from_utf8 (const char  *utf8,
                                            gboolean     translit,
                                            GError     **error);

/* New UTF-8 text; a run of zero codes at the end is dropped. NULL with a core
 * InvalidArgs error (or, for a failed precondition, a critical too). */
char       *charset_gsm_unpacked_to_utf8   (const guint8  *gsm,
                                            gsize          len,
                                            gboolean       translit,
                                            GError       **error);

/* The character at p in VALID UTF-8, and p moved past it: the lead byte
 * gives the length, so there is nothing to check. */
inline gunichar
utf8_next_valid (const guchar *&p)
{
  gunichar c = p[0];
  if (c < 0x80) {
    p += 1;
  } else if (c < 0xE0) {
    c = ((c & 0x1F) << 6) | (p[1] & 0x3F);
    p += 2;
  } else if (c < 0xF0) {
    c = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    p += 3;
  } else {
    c = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    p += 4;
  }
  return c;
}

/* Septets of the character: 1 in the default alphabet, 2 behind the escape,
 * 0 without a GSM code. */
guint       gsm_septets                    (gunichar c);

/* Bytes that gsm_codes_to_utf8 may write for len codes, NUL included. */
constexpr gsize
gsm_utf8_room (gsize len)
{
  return 2 * len + 1;
}

/* Octets that hold n septets packed from bit start_offset on. */
constexpr guint32
gsm_packed_len (guint32 n_septets, guint8 start_offset)
{
  return (guint32) (((guint64) start_offset + (guint64) n_septets * 7 + 7) / 8);
}

/* The codes of len bytes of VALID UTF-8 (at most 2 len of them) into out;
 * their count, or -1 with the InvalidArgs error of a character without a
 * code when translit is off ("?" for it otherwise). */
gssize      gsm_codes_from_utf8            (const char  *utf8,
                                            gsize        len,
                                            gboolean     translit,
                                            guint8      *out,
                                            GError     **error);

/* The same for len bytes of any text (no NUL among them): invalid UTF-8 and
 * a NULL text fail with the InvalidArgs error of a failed validation, as
 * kx_modem_charset_bytearray_from_utf8 does. */
gssize      gsm_codes_from_text            (const char  *utf8,
                                            gsize        len,
                                            gboolean     translit,
                                            guint8      *out,
                                            GError     **error);

/* The zero-terminated UTF-8 text of the codes into out (gsm_utf8_room
 * bytes); its length, or -1 for an escape to an unknown code or a code of
 * 128 or more (the latter with a critical) when translit is off. Zero codes
 * at the end are dropped, or given as "@" each with keep_trailing_at. */
gssize      gsm_codes_to_utf8              (const guint8 *gsm,
                                            gsize         len,
                                            gboolean      translit,
                                            gboolean      keep_trailing_at,
                                            char         *out);

/* num_septets codes, least-significant bit first from bit start_offset, into
 * out; the caller has checked that the octets are there. */
void        gsm_unpack_into                (const guint8 *gsm,
                                            guint32       num_septets,
                                            guint8        start_offset,
                                            guint8       *out);

/* Packs into packed, which is zeroed and plen = gsm_packed_len octets long;
 * start_offset is below 8. */
void        gsm_pack_into                  (const guint8 *src,
                                            guint32       src_len,
                                            guint8        start_offset,
                                            guint32       plen,
                                            guint8       *packed);

} // namespace kx::charsets
