#pragma once

/* Modem character sets (+CSCS) and their conversion to and from UTF-8, the
 * check whether a UTF-8 text fits a set, and GSM 7-bit septet packing.
 *
 * GSM text inside the program is "unpacked": one GSM code (0-127) per byte;
 * packed GSM is the septet stream of SMS user data. The text forms (str) are
 * the ones of AT command parameters and responses, where UCS2 and UTF16 travel
 * as hexadecimal text; the byte-array forms carry the raw encoded bytes. */

#include "kx-enum-table.h"

G_BEGIN_DECLS

/* Single bits, so callers can keep masks of supported sets; not a registered
 * type. */
typedef enum KX_ENUM_BASE (guint) {
  KX_MODEM_CHARSET_UNKNOWN = 0,
  KX_MODEM_CHARSET_GSM     = 1 << 0,
  KX_MODEM_CHARSET_IRA     = 1 << 1,
  KX_MODEM_CHARSET_8859_1  = 1 << 2,
  KX_MODEM_CHARSET_UTF8    = 1 << 3,
  KX_MODEM_CHARSET_UCS2    = 1 << 4,
  KX_MODEM_CHARSET_PCCP437 = 1 << 5,
  KX_MODEM_CHARSET_PCDN    = 1 << 6,
  KX_MODEM_CHARSET_UTF16   = 1 << 7,
} KXModemCharset;
KX_DEFINE_FLAG_OPERATORS (KXModemCharset)

/* The first set of the table whose name occurs in the text (any case), or
 * UNKNOWN. */
KXModemCharset  kx_modem_charset_from_string (const char *string);
/* Static modem name ("GSM", "UCS2", ...), or NULL. */
const char     *kx_modem_charset_to_string   (KXModemCharset charset);

/* TRUE when every character of the UTF-8 text can be represented. */
gboolean        kx_charset_can_convert_to    (const char     *utf8,
                                              KXModemCharset  charset);

/* New buffer of num_septets codes read least-significant bit first from bit
 * start_offset of the octets; the caller supplies enough octets. */
guint8         *kx_charset_gsm_unpack        (const guint8 *gsm,
                                              guint32       num_septets,
                                              guint8        start_offset,
                                              guint32      *out_unpacked_len);
/* New zero-filled buffer of the packed septets, or NULL (no septets, or a
 * start offset of 8 or more). */
guint8         *kx_charset_gsm_pack          (const guint8 *src,
                                              guint32       src_len,
                                              guint8        start_offset,
                                              guint32      *out_packed_len);

/* Raw bytes in the target set, a zero behind them that the length does not
 * count; NULL with a core error. */
GByteArray     *kx_modem_charset_bytearray_from_utf8 (const char      *utf8,
                                                      KXModemCharset   charset,
                                                      gboolean         translit,
                                                      GError         **error);
/* Text in the modem's representation (hex for UCS2/UTF16); NULL with an error. */
char           *kx_modem_charset_str_from_utf8       (const char      *utf8,
                                                      KXModemCharset   charset,
                                                      gboolean         translit,
                                                      GError         **error);
/* New UTF-8 text, or NULL with an error. */
char           *kx_modem_charset_bytearray_to_utf8   (GByteArray      *bytearray,
                                                      KXModemCharset   charset,
                                                      gboolean         translit,
                                                      GError         **error);
/* len < 0: up to the terminating zero. */
char           *kx_modem_charset_str_to_utf8         (const char      *str,
                                                      gssize           len,
                                                      KXModemCharset   charset,
                                                      gboolean         translit,
                                                      GError         **error);

G_END_DECLS
