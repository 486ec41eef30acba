#pragma once

/* Hexadecimal decoding for callers that bring their own buffer (the PDU
 * decoder decodes into its stack). */

#include <glib.h>

namespace kx {

/* Decodes n digits into n / 2 bytes at out (which has room for them); FALSE
 * with the error of kx_utils_hexstr2bin for an empty text, an odd length or
 * a pair that is not hex. A digit pair is read high digit first, and the
 * low digit only when the high one is valid, so a NUL inside the n digits
 * ends the reading there. */
gboolean hex_decode (const char *hex, gsize n, guint8 *out, GError **error);

} // namespace kx
