/* The GSM 7-bit default alphabet and extension table (3GPP TS 23.038), their
 * conversion to and from UTF-8, and septet packing. */

#include "kx-charsets.h"
#include "kx-charsets-gsm7-private.h"

#include "kx-errors.h"
#include "kx-precondition-private.h"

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

static const GsmExtChar *
gsm_ext_by_char (gunichar c)
{
  for (const auto &ext : gsm_ext_alphabet)
    if (ext.c == c)
      return &ext;
  return NULL;
}

static const GsmExtChar *
gsm_ext_by_code (guint8 code)
{
  for (const auto &ext : gsm_ext_alphabet)
    if (ext.code == code)
      return &ext;
  return NULL;
}

/* The default-alphabet code of the character, or -1. */
static gint
gsm_def_code (gunichar c)
{
  for (guint i = 0; i < GSM_DEF_ALPHABET_SIZE; i++)
    if (gsm_def_alphabet[i] == c)
      return (gint) i;
  return -1;
}

static void
append_unichar (GString *str, gunichar c)
{
  char buf[6];
  g_string_append_len (str, buf, g_unichar_to_utf8 (c, buf));
}

static gboolean
gsm_def_char_to_utf8 (guint8 gsm, GString *out)
{
  KX_RETURN_VAL_IF_FAIL (gsm < GSM_DEF_ALPHABET_SIZE, "gsm < GSM_DEF_ALPHABET_SIZE", FALSE);
  append_unichar (out, gsm_def_alphabet[gsm]);
  return TRUE;
}

static gboolean
only_zeros_from (const guint8 *gsm, gsize from, gsize len)
{
  for (gsize i = from; i < len; i++)
    if (gsm[i] != 0x00)
      return FALSE;
  return TRUE;
}

gboolean
gsm_can_represent (gunichar c)
{
  return gsm_ext_by_char (c) != NULL || gsm_def_code (c) >= 0;
}

GByteArray *
charset_gsm_unpacked_from_utf8 (const char  *utf8,
                                gboolean     translit,
                                GError     **error)
{
  if (!utf8 || !g_utf8_validate (utf8, -1, NULL)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Couldn't convert UTF-8 to GSM: input UTF-8 validation failed");
    return NULL;
  }

  g_autoptr (GByteArray) gsm = g_byte_array_sized_new ((guint) strlen (utf8) * 2 + 1);
  for (const char *p = utf8; *p; p = g_utf8_next_char (p)) {
    gunichar c = g_utf8_get_char (p);
    const GsmExtChar *ext = gsm_ext_by_char (c);
    if (ext) {
      const guint8 pair[2] = { GSM_ESCAPE, ext->code };
      g_byte_array_append (gsm, pair, 2);
      continue;
    }
    gint code = gsm_def_code (c);
    guint8 byte;
    if (code >= 0)
      byte = (guint8) code;
    else if (translit)
      byte = GSM_QUESTION_MARK;
    else {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                           "Couldn't convert UTF-8 char to GSM");
      return NULL;
    }
    g_byte_array_append (gsm, &byte, 1);
  }

  /* Callers may read the codes as a zero-terminated text. */
  const guint8 zero = 0;
  g_byte_array_append (gsm, &zero, 1);
  g_byte_array_set_size (gsm, gsm->len - 1);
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

  g_autoptr (GString) utf8 = g_string_sized_new (len * 2);
  for (gsize i = 0; i < len; i++) {
    gboolean known;
    if (gsm[i] == GSM_ESCAPE) {
      /* An escape at the very end has no code behind it: it is taken as an
       * escape to an unknown code, without reading past the input. */
      const GsmExtChar *ext = i + 1 < len ? gsm_ext_by_code (gsm[i + 1]) : NULL;
      if (ext) {
        append_unichar (utf8, ext->c);
        i++;
        continue;
      }
      known = FALSE;
    } else if (gsm[i] == 0x00 && only_zeros_from (gsm, i, len))
      break;
    else
      known = gsm_def_char_to_utf8 (gsm[i], utf8);

    if (!known) {
      if (!translit) {
        g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                             "Invalid conversion from GSM7");
        return NULL;
      }
      g_string_append_c (utf8, '?');
    }
  }
  return g_string_free (static_cast<GString *> (g_steal_pointer (&utf8)), FALSE);
}

} // namespace kx::charsets

guint8 *
kx_charset_gsm_unpack (const guint8 *gsm,
                       guint32       num_septets,
                       guint8        start_offset,
                       guint32      *out_unpacked_len)
{
  /* One byte more than the codes, zeroed, so the result also reads as a
   * zero-terminated text. */
  guint8 *unpacked = (guint8 *) g_malloc0 ((gsize) num_septets + 1);
  guint64 bit = start_offset;

  for (guint32 i = 0; i < num_septets; i++, bit += 7) {
    gsize octet = (gsize) (bit / 8);
    guint shift = (guint) (bit % 8);
    guint8 c = (guint8) ((gsm[octet] >> shift) & 0x7F);
    if (shift >= 2)
      c |= (guint8) ((gsm[octet + 1] << (8 - shift)) & 0x7F);
    unpacked[i] = c;
  }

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
  KX_RETURN_VAL_IF_FAIL (start_offset < 8, "start_offset < 8", NULL);

  guint64 bits = (guint64) start_offset + (guint64) src_len * 7;
  guint32 plen = (guint32) ((bits + 7) / 8);
  if (out_packed_len)
    *out_packed_len = plen;
  if (plen == 0)
    return NULL;

  guint8 *packed = (guint8 *) g_malloc0 (plen);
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
  return packed;
}
