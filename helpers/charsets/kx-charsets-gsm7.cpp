/* The GSM 7-bit default alphabet and extension table (3GPP TS 23.038), their
 * conversion to and from UTF-8, and septet packing. */

#include "kx-charsets.h"
#include "kx-charsets-gsm7-private.h"

#include "kx-errors.h"
#include "kx-precondition-private.h"

#include <array>
#include <cstring>

namespace kx::charsets {
static constexpr guint    GSM_DEF_ALPHABET_SIZE = 128;
static constexpr guint8   GSM_ESCAPE = 0x1B;
static constexpr guint8   GSM_QUESTION_MARK = 0x3F;
/* The escape's slot: no character maps to it or comes out of it. */
static constexpr gunichar NO_CHAR = 0xFFFFFFFF;
/* Longer GSM input is not a modem text; refusing it bounds the work. */
static constexpr gsize    GSM_MAX_UNPACKED_LEN = 4096;

/* Indexed by GSM code. */
static constexpr gunichar gsm_def_alphabet[GSM_DEF_ALPHABET_SIZE] = {
  0x0040, 0x00A3, 0x0024, 0x00A5, 0x00E8, 0x00E9, 0x00F9, 0x00EC,  /* 0x00 @ £ $ ¥ è é ù ì */
  0x00F2, 0x00C7, 0x000A, 0x00D8, 0x00F8, 0x000D, 0x00C5, 0x00E5,  /* 0x08 ò Ç LF Ø ø CR Å å */
  0x0394, 0x005F, 0x03A6, 0x0393, 0x039B, 0x03A9, 0x03A0, 0x03A8,  /* 0x10 Δ _ Φ Γ Λ Ω Π Ψ */
  0x03A3, 0x0398, 0x039E, NO_CHAR, 0x00C6, 0x00E6, 0x00DF, 0x00C9, /* 0x18 Σ Θ Ξ ESC Æ æ ß É */
  0x0020, 0x0021, 0x0022, 0x0023, 0x00A4, 0x0025, 0x0026, 0x0027,  /* 0x20 SP ! " # ¤ % & ' */
  0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  /* 0x28 ( ) * + , - . / */
  0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  /* 0x30 0-7 */
  0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  /* 0x38 8 9 : ; < = > ? */
  0x00A1, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  /* 0x40 ¡ A-G */
  0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  /* 0x48 H-O */
  0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  /* 0x50 P-W */
  0x0058, 0x0059, 0x005A, 0x00C4, 0x00D6, 0x00D1, 0x00DC, 0x00A7,  /* 0x58 X Y Z Ä Ö Ñ Ü § */
  0x00BF, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  /* 0x60 ¿ a-g */
  0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  /* 0x68 h-o */
  0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  /* 0x70 p-w */
  0x0078, 0x0079, 0x007A, 0x00E4, 0x00F6, 0x00F1, 0x00FC, 0x00E0,  /* 0x78 x y z ä ö ñ ü à */
};

namespace {

struct GsmExtChar {
  guint8   code;  /* the code after the escape */
  gunichar c;
};

/* The UTF-8 bytes of one character; len 0 for none. */
struct Utf8Char {
  guint8 len;
  char   bytes[3];
};

} // namespace

static constexpr GsmExtChar gsm_ext_alphabet[] = {
  { 0x0A, 0x000C },  /* form feed */
  { 0x14, 0x005E },  /* ^ */
  { 0x28, 0x007B },  /* { */
  { 0x29, 0x007D },  /* } */
  { 0x2F, 0x005C },  /* backslash */
  { 0x3C, 0x005B },  /* [ */
  { 0x3D, 0x007E },  /* ~ */
  { 0x3E, 0x005D },  /* ] */
  { 0x40, 0x007C },  /* | */
  { 0x65, 0x20AC },  /* euro sign */
};

/* The conversions run per character over whole messages, so the tables
 * above are turned, at compile time, into direct lookups: UTF-8 bytes by
 * code, and codes by character. */

static constexpr Utf8Char
utf8_of (gunichar c)
{
  if (c == NO_CHAR)
    return { 0, { 0, 0, 0 } };
  if (c < 0x80)
    return { 1, { (char) c, 0, 0 } };
  if (c < 0x800)
    return { 2, { (char) (0xC0 | (c >> 6)), (char) (0x80 | (c & 0x3F)), 0 } };
  return { 3, { (char) (0xE0 | (c >> 12)), (char) (0x80 | ((c >> 6) & 0x3F)),
                (char) (0x80 | (c & 0x3F)) } };
}

/* By default-alphabet code; the escape has none. */
static constexpr std::array<Utf8Char, GSM_DEF_ALPHABET_SIZE> gsm_def_utf8 = [] {
  std::array<Utf8Char, GSM_DEF_ALPHABET_SIZE> t {};
  for (guint i = 0; i < GSM_DEF_ALPHABET_SIZE; i++)
    t[i] = utf8_of (gsm_def_alphabet[i]);
  return t;
}();

/* By the byte after an escape; len 0 where it is no extension code. */
static constexpr std::array<Utf8Char, 256> gsm_ext_utf8 = [] {
  std::array<Utf8Char, 256> t {};
  for (const auto &ext : gsm_ext_alphabet)
    t[ext.code] = utf8_of (ext.c);
  return t;
}();

/* A code takes at most two bytes of UTF-8 (an escaped pair at most three),
 * so 2 n + 1 bytes hold the text of n codes and its NUL. */
static_assert ([] {
  for (const auto &u : gsm_def_utf8)
    if (u.len > 2)
      return false;
  for (const auto &u : gsm_ext_utf8)
    if (u.len > 3)
      return false;
  return true;
}());

/* Every character that has a GSM code lies below this, but the euro sign. */
static constexpr gunichar GSM_LOOKUP_SIZE = 0x400;
static constexpr gunichar EURO_SIGN = 0x20AC;
static constexpr guint16 LOOKUP_DEFAULT = 0x100;
static constexpr guint16 LOOKUP_EXTENSION = 0x200;

/* By character: LOOKUP_DEFAULT or LOOKUP_EXTENSION with the code, 0 for a
 * character without one. An extension character is looked for first. */
static constexpr std::array<guint16, GSM_LOOKUP_SIZE> gsm_lookup_table = [] {
  std::array<guint16, GSM_LOOKUP_SIZE> t {};
  for (guint i = GSM_DEF_ALPHABET_SIZE; i-- > 0;)
    if (gsm_def_alphabet[i] < GSM_LOOKUP_SIZE)
      t[gsm_def_alphabet[i]] = (guint16) (LOOKUP_DEFAULT | i);
  for (const auto &ext : gsm_ext_alphabet)
    if (ext.c < GSM_LOOKUP_SIZE)
      t[ext.c] = (guint16) (LOOKUP_EXTENSION | ext.code);
  return t;
}();

static_assert ([] {
  for (gunichar c : gsm_def_alphabet)
    if (c != NO_CHAR && c >= GSM_LOOKUP_SIZE)
      return false;
  for (const auto &ext : gsm_ext_alphabet)
    if (ext.c >= GSM_LOOKUP_SIZE && ext.c != EURO_SIGN)
      return false;
  return true;
}());

static inline guint16
gsm_lookup (gunichar c)
{
  if (c < GSM_LOOKUP_SIZE)
    return gsm_lookup_table[c];
  return c == EURO_SIGN ? (guint16) (LOOKUP_EXTENSION | 0x65) : 0;
}

static inline char *
put_utf8 (char *out, const Utf8Char &u)
{
  out[0] = u.bytes[0];
  out[1] = u.bytes[1];
  out[2] = u.bytes[2];
  return out + u.len;
}

/* Only for a code outside the default alphabet: reports it and fails. */
static gboolean
gsm_def_char_to_utf8 (guint8 gsm)
{
  KX_RETURN_VAL_IF_FAIL (gsm < GSM_DEF_ALPHABET_SIZE, FALSE);
  return TRUE;
}

gboolean
gsm_can_represent (gunichar c)
{
  return gsm_lookup (c) != 0;
}

guint
gsm_septets (gunichar c)
{
  const guint16 found = gsm_lookup (c);
  return (found & LOOKUP_EXTENSION) ? 2 : found ? 1 : 0;
}

gssize
gsm_codes_from_utf8 (const char  *utf8,
                     gsize        len,
                     gboolean     translit,
                     guint8      *out,
                     GError     **error)
{
  const guchar *p = (const guchar *) utf8;
  const guchar *end = p + len;
  guint8 *o = out;

  while (p < end) {
    const gunichar c = utf8_next_valid (p);
    const guint16 found = gsm_lookup (c);
    if (found & LOOKUP_EXTENSION) {
      o[0] = GSM_ESCAPE;
      o[1] = (guint8) found;
      o += 2;
    } else if (found)
      *o++ = (guint8) found;
    else if (translit)
      *o++ = GSM_QUESTION_MARK;
    else {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                           "Couldn't convert UTF-8 char to GSM");
      return -1;
    }
  }
  return o - out;
}

gssize
gsm_codes_to_utf8 (const guint8 *gsm,
                   gsize         len,
                   gboolean      translit,
                   gboolean      keep_trailing_at,
                   char         *out)
{
  /* A run of zero codes at the end is padding: dropped, or "@" each. */
  gsize tail = len;
  while (tail > 0 && gsm[tail - 1] == 0x00)
    tail--;

  char *o = out;
  gsize i = 0;
  while (i < tail) {
    const guint8 code = gsm[i];
    if (G_LIKELY (code < GSM_DEF_ALPHABET_SIZE && code != GSM_ESCAPE)) {
      o = put_utf8 (o, gsm_def_utf8[code]);
      i++;
      continue;
    }
    if (code == GSM_ESCAPE) {
      /* An escape at the very end has no code behind it: it is taken as an
       * escape to an unknown code, without reading past the input. */
      if (i + 1 < len && gsm_ext_utf8[gsm[i + 1]].len) {
        o = put_utf8 (o, gsm_ext_utf8[gsm[i + 1]]);
        i += 2;
        continue;
      }
    } else
      gsm_def_char_to_utf8 (code);

    /* Unknown: "?" for it alone, and on with the next code. */
    if (!translit)
      return -1;
    *o++ = '?';
    i++;
  }
  if (keep_trailing_at) {
    memset (o, '@', len - tail);
    o += len - tail;
  }
  *o = '\0';
  return o - out;
}

gssize
gsm_codes_from_text (const char  *utf8,
                     gsize        len,
                     gboolean     translit,
                     guint8      *out,
                     GError     **error)
{
  if (!utf8 || !g_utf8_validate (utf8, (gssize) len, NULL)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Couldn't convert UTF-8 to GSM: input UTF-8 validation failed");
    return -1;
  }
  return gsm_codes_from_utf8 (utf8, len, translit, out, error);
}

GByteArray *
charset_gsm_unpacked_from_utf8 (const char  *utf8,
                                gboolean     translit,
                                GError     **error)
{
  /* Two codes per byte at most, and callers may read the codes as a
   * zero-terminated text. */
  const gsize len = utf8 ? strlen (utf8) : 0;
  g_autoptr (GByteArray) gsm = g_byte_array_sized_new ((guint) len * 2 + 1);
  g_byte_array_set_size (gsm, (guint) len * 2 + 1);
  const gssize n = gsm_codes_from_text (utf8, len, translit, gsm->data, error);
  if (n < 0)
    return NULL;
  gsm->data[n] = 0;
  g_byte_array_set_size (gsm, (guint) n);
  return (GByteArray *) g_steal_pointer (&gsm);
}

char *
charset_gsm_unpacked_to_utf8 (const guint8  *gsm,
                              gsize          len,
                              gboolean       translit,
                              GError       **error)
{
  if (len == 0)
    return g_strdup ("");
  if (!gsm || len >= GSM_MAX_UNPACKED_LEN) {
    /* A failed precondition still reports an error, so that no caller sees a
     * failure without one. */
    KX_WARN_PRECONDITION (!gsm ? "gsm != NULL" : "len < 4096");
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid conversion from GSM7");
    return NULL;
  }

  char *utf8 = (char *) g_malloc (gsm_utf8_room (len));
  if (gsm_codes_to_utf8 (gsm, len, translit, FALSE, utf8) < 0) {
    g_free (utf8);
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid conversion from GSM7");
    return NULL;
  }
  return utf8;
}

void
gsm_unpack_into (const guint8 *gsm,
                 guint32       num_septets,
                 guint8        start_offset,
                 guint8       *out)
{
  if (num_septets == 0)
    return;

  /* Bits come in at the top of an accumulator, septets leave at the bottom;
   * an octet is read only when the septet being taken reaches into it. */
  const guint8 *next = gsm + start_offset / 8;
  guint32 bits = *next++ >> (start_offset % 8);
  guint have = 8 - start_offset % 8;

  for (guint32 i = 0; i < num_septets; i++) {
    if (have < 7) {
      bits |= (guint32) *next++ << have;
      have += 8;
    }
    out[i] = (guint8) (bits & 0x7F);
    bits >>= 7;
    have -= 7;
  }
}

void
gsm_pack_into (const guint8 *src,
               guint32       src_len,
               guint8        start_offset,
               guint32       plen,
               guint8       *packed)
{
  guint32 octet = 0;
  guint shift = start_offset;

  for (guint32 i = 0; i < src_len; i++) {
    guint8 c = src[i] & 0x7F;
    packed[octet] |= (guint8) (c << shift);
    if (shift >= 2 && octet + 1 < plen)
      packed[octet + 1] = (guint8) (c >> (8 - shift));
    if (shift != 0) {
      octet++;
      shift--;
    } else
      shift = 7;
  }
}

} // namespace kx::charsets

guint8 *
kx_charset_gsm_unpack (const guint8 *gsm,
                       guint32       num_septets,
                       guint8        start_offset,
                       guint32      *out_unpacked_len)
{
  /* One byte more than the codes, zero, so the result also reads as a
   * zero-terminated text. */
  guint8 *unpacked = (guint8 *) g_malloc ((gsize) num_septets + 1);
  kx::charsets::gsm_unpack_into (gsm, num_septets, start_offset, unpacked);
  unpacked[num_septets] = 0;

  if (out_unpacked_len)
    *out_unpacked_len = num_septets;
  return unpacked;
}

guint8 *
kx_charset_gsm_pack (const guint8 *src,
                     guint32       src_len,
                     guint8        start_offset,
                     guint32      *out_packed_len)
{
  KX_RETURN_VAL_IF_FAIL (start_offset < 8, NULL);

  guint32 plen = kx::charsets::gsm_packed_len (src_len, start_offset);
  if (out_packed_len)
    *out_packed_len = plen;
  if (plen == 0)
    return NULL;

  guint8 *packed = (guint8 *) g_malloc0 (plen);
  kx::charsets::gsm_pack_into (src, src_len, start_offset, plen, packed);
  return packed;
}
