#pragma once

/* Text building blocks of AT response parsers: quotes, command tags, lists
 * and parenthesised groups, number lists. */

#include <glib.h>

G_BEGIN_DECLS

/* Blanks out one pair of enclosing double quotes, then strips whitespace in
 * place (moving the text to the front). Returns str; NULL stays NULL. */
char        *kx_strip_quotes         (char *str);
/* Points past the tag (when the reply begins with it) and any whitespace
 * after it; no copy. NULL for a NULL reply. */
const char  *kx_strip_tag            (const char *str,
                                      const char *cmd);
/* Items separated by ",", a "(...)" group being one item; NULL for NULL.
 * Free with g_strfreev(). */
char       **kx_split_string_groups  (const char *str);
/* Sorted guint32 values of a list such as "1,3-5,7" (duplicates kept); NULL
 * without error for a NULL or empty text, NULL with a core Failed error on
 * bad input or a list of more than 65536 values. */
GArray      *kx_parse_uint_list      (const char  *str,
                                      GError     **error);

G_END_DECLS
