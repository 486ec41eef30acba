#pragma once

/* Row lists of the vocabulary tests are plain text: items "value \"name\""
 * joined by ", ". */

#include <glib.h>

namespace kx::test {

/* One item's value (decimal, negative or 0x hex) and its name, returned
 * new; fails on an item of another form. */
char *parse_row (const char *item, gint64 *value);

} // namespace kx::test
