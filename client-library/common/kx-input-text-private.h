#pragma once

/* Outside input quoted in messages. A modem, a PDU or a user may send any
 * byte, and a message that is not UTF-8 cannot cross D-Bus as an error nor be
 * printed as text: valid UTF-8 is quoted as it is, each byte that is not as
 * "\xHH". */

#include <glib.h>

#include <cstdarg>

namespace kx {

/* Appends the character that starts at text (at most len bytes, up to a NUL):
 * the whole character when valid UTF-8 starts there, else the one byte as
 * "\xHH". Returns the number of bytes quoted: 0 at the end of the text. */
gsize  append_input_char (GString *out, const char *text, gsize len);

/* New text of the characters that cover at least the first n bytes of text
 * (at most len bytes, up to a NUL), each quoted as by append_input_char():
 * for a message that names the character or pair of characters found. */
char  *input_chars_text (const char *text, gsize len, gsize n = 1);

/* New copy of text (len bytes, or up to its NUL when negative) with valid
 * UTF-8 kept and every other byte written as "\xHH". NULL gives NULL. */
char  *input_text (const char *text, gssize len = -1);

/* g_set_error() for a message that quotes outside input with "%s": the
 * formatted message is made valid as by input_text(). */
void   set_input_error (GError **error, GQuark domain, gint code, const char *format, ...)
  G_GNUC_PRINTF (4, 5);
void   set_input_error_valist (GError **error, GQuark domain, gint code, const char *format, va_list args)
  G_GNUC_PRINTF (4, 0);

} // namespace kx
