/* Hostile variants of recorded responses. */

#include "kx-test-robustness.h"

#include <cstring>

namespace kx::test {

void
parse_exact (const char *text, gsize len, const TextParser &parse)
{
  g_autofree char *copy = (char *) g_malloc (len + 1);
  memcpy (copy, text, len);
  copy[len] = '\0';
  parse (copy);
}

void
parse_truncations (const char *text, const TextParser &parse)
{
  const gsize len = strlen (text);
  for (gsize n = 0; n <= len; n++)
    parse_exact (text, n, parse);
}

/* Whether the line around text[i] holds focus. */
static gboolean
line_has (const char *text, gsize len, gsize i, const char *focus)
{
  gsize start = i;
  while (start > 0 && text[start - 1] != '\n')
    start--;
  gsize end = i;
  while (end < len && text[end] != '\n')
    end++;
  return g_strstr_len (text + start, (gssize) (end - start), focus) != NULL;
}

void
parse_mutations (const char *text, const TextParser &parse, const char *focus)
{
  static const char replacements[] = { '"', ',', '-', '(', ')', '9', 'x', ' ', '\r', '\n', '\xff' };
  const gsize len = strlen (text);
  g_autofree char *buffer = (char *) g_malloc (len + 2);

  for (gsize i = 0; i < len; i++) {
    if (focus && !line_has (text, len, i, focus))
      continue;
    for (char byte : replacements) {
      if (text[i] == byte)
        continue;
      memcpy (buffer, text, len);
      buffer[i] = byte;
      parse_exact (buffer, len, parse);
    }
    /* Deleted, then doubled. */
    memcpy (buffer, text, i);
    memcpy (buffer + i, text + i + 1, len - i - 1);
    parse_exact (buffer, len - 1, parse);
    memcpy (buffer, text, i + 1);
    memcpy (buffer + i + 1, text + i, len - i);
    parse_exact (buffer, len + 1, parse);
  }
}

void
parse_oversized (const char *text, const TextParser &parse)
{
  g_autoptr (GString) repeated = g_string_new (NULL);
  do {
    g_string_append (repeated, text);
    g_string_append (repeated, "\r\n");
  } while (repeated->len < 64 * 1024);
  parse_exact (repeated->str, repeated->len, parse);

  g_autoptr (GString) long_field = g_string_new_len (text, MIN (strlen (text), 16));
  for (guint i = 0; i < 32 * 1024; i++)
    g_string_append (long_field, "9,");
  parse_exact (long_field->str, long_field->len, parse);
}

void
parse_hostile (const char *text, const TextParser &parse, const char *focus)
{
  parse_truncations (text, parse);
  parse_mutations (text, parse, focus);
  parse_oversized (text, parse);
}

void
assert_outcome (gboolean ok, const GError *error, std::source_location where)
{
  const char *problem = NULL;
  if (ok && error)
    problem = "succeeded with an error set";
  else if (!ok && !error)
    problem = "failed without an error";
  else if (!ok && !g_utf8_validate (error->message, -1, NULL))
    problem = "failed with an error message that is not UTF-8";
  if (!problem)
    return;

  g_autofree char *message = g_strdup_printf ("parser %s%s%s", problem, error ? ": " : "",
                                              error ? error->message : "");
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                       message);
}

} // namespace kx::test
