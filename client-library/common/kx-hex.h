#pragma once

/* Hexadecimal byte strings and single-bit masks. */

#include <glib.h>

G_BEGIN_DECLS

/* Byte value of two hex digits (high first, either case), or -1. */
gint      kx_utils_hex2byte              (const char *hex);
/* New buffer of len/2 bytes (caller frees), or NULL with a core InvalidArgs
 * error; a negative len means the whole text. */
guint8   *kx_utils_hexstr2bin            (const char *hex,
                                          gssize      len,
                                          gsize      *out_len,
                                          GError    **error);
gboolean  kx_utils_ishexstr              (const char *hex);
/* New upper-case text of two digits per byte; NULL (with a critical) for no bytes. */
char     *kx_utils_bin2hexstr            (const guint8 *bin,
                                          gsize         len);
/* TRUE when at most one bit of the mask is set. */
gboolean  kx_utils_check_for_single_value (guint32 value);

G_END_DECLS
