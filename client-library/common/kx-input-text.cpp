#include "kx-input-text-private.h"

#include <cstring>

namespace kx {

gsize
append_input_char (GString *out, const char *text, gsize len)
{
  if (len == 0 || text[0] == '\0')
    return 0;

  /* g_utf8_get_char_validated() never reads past max_len, and refuses a
   * character cut short by it (-2) as well as a bad sequence (-1). */
  const gssize max_len = (gssize) MIN (len, (gsize) 6);
  const gunichar c = g_utf8_get_char_validated (text, max_len);
  if (c != (gunichar) -1 && c != (gunichar) -2 && c != 0) {
    const gsize n = (gsize) (g_utf8_next_char (text) - text);
    g_string_append_len (out, text, (gssize) n);
    return n;
  }
  g_string_append_printf (out, "\\x%02X", (guint) (guchar) text[0]);
  return 1;
}

char *
input_chars_text (const char *text, gsize len, gsize n)
{
  GString *out = g_string_new (NULL);
  gsize done = 0;
  while (done < n) {
    const gsize step = append_input_char (out, text + done, len - done);
    if (step == 0)
      break;
    done += step;
  }
  return g_string_free (out, FALSE);
}

char *
input_text (const char *text, gssize len)
{
  if (!text)
    return NULL;
  const gsize n = len < 0 ? strlen (text) : (gsize) len;
  /* Most texts are valid: copy them at once. */
  if (g_utf8_validate_len (text, n, NULL))
    return g_strndup (text, n);

  GString *out = g_string_sized_new (n + 8);
  gsize done = 0;
  while (done < n) {
    const gsize step = append_input_char (out, text + done, n - done);
    if (step == 0) {
      /* An embedded NUL: keep going past it, as the length says. */
      g_string_append (out, "\\x00");
      done++;
      continue;
    }
    done += step;
  }
  return g_string_free (out, FALSE);
}

void
set_input_error_valist (GError **error, GQuark domain, gint code, const char *format, va_list args)
{
  if (!error)
    return;
  g_autofree char *message = g_strdup_vprintf (format, args);
  g_autofree char *shown = input_text (message);
  g_set_error_literal (error, domain, code, shown);
}

void
set_input_error (GError **error, GQuark domain, gint code, const char *format, ...)
{
  va_list args;
  va_start (args, format);
  set_input_error_valist (error, domain, code, format, args);
  va_end (args);
}

} // namespace kx
