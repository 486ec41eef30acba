#pragma once

/* Internal to the character-set code: the GSM 7-bit default alphabet and its
 * extension table as conversions of unpacked GSM codes (one per byte). */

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

} // namespace kx::charsets
