#pragma once

/* Row lists of the tests are plain text: items "value \"name\"" joined by
 * ", ". */

#include <glib.h>

#include <cstring>

/* One item's value (decimal, negative or 0x hex) and its name, returned new. */
static inline char *
kx_test_parse_row (const char *item, gint64 *value)
{
  char *end = NULL;
  *value = g_ascii_strtoll (item, &end, 0);
  g_assert_true (g_str_has_prefix (end, " \"") && g_str_has_suffix (end, "\""));
  return g_strndup (end + 2, strlen (end) - 3);
}
