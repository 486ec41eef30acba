#pragma once

/* Request text: comma-separated key=value pairs, values optionally quoted. */

#include <glib.h>

G_BEGIN_DECLS

/* Returns TRUE to go on, FALSE to stop the walk. The key and value live in
 * the parser's private copy and are valid during the call only. */
typedef gboolean (*KXParseKeyValueForeachFn) (const char *key,
                                              const char *value,
                                              gpointer    user_data);

/**
 * kx_common_parse_key_value_string:
 * @callback: (scope call): called for each pair, in order
 *
 * Returns: TRUE when the text was read to its end or the callback stopped it;
 *   FALSE with a core Failed error on a syntax error.
 */
gboolean kx_common_parse_key_value_string (const char                *str,
                                           GError                   **error,
                                           KXParseKeyValueForeachFn   callback,
                                           gpointer                   user_data);

G_END_DECLS
