/* The row-text parser of the vocabulary tests. */

#include "kx-test-rows.h"

#include <cstring>

namespace kx::test {

char *
parse_row (const char *item, gint64 *value)
{
  char *end = NULL;
  *value = g_ascii_strtoll (item, &end, 0);
  gsize len = strlen (end);
  /* At least the blank and both quotes, so that the quotes are two. */
  g_assert_true (len >= 3 && g_str_has_prefix (end, " \"") && g_str_has_suffix (end, "\""));
  return g_strndup (end + 2, len - 3);
}

} // namespace kx::test
