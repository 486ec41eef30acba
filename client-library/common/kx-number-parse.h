#pragma once

/* Strict number parsing of short texts from modem responses and records: a
 * number may be followed by "\r" and "\n" only, and a regular-expression group
 * may be wrapped in one pair of double quotes. Every parser returns TRUE and
 * stores the value, or returns FALSE and leaves the out-parameter alone. */

#include <glib.h>

G_BEGIN_DECLS

gboolean kx_get_int_from_str      (const char *str, gint    *out);
gboolean kx_get_uint_from_str     (const char *str, guint   *out);
gboolean kx_get_u64_from_str      (const char *str, guint64 *out);
gboolean kx_get_uint_from_hex_str (const char *str, guint   *out);
gboolean kx_get_u64_from_hex_str  (const char *str, guint64 *out);
gboolean kx_get_double_from_str   (const char *str, gdouble *out);

gboolean kx_get_int_from_match_info      (GMatchInfo *match_info, guint32 match_index, gint    *out);
gboolean kx_get_uint_from_match_info     (GMatchInfo *match_info, guint32 match_index, guint   *out);
gboolean kx_get_u64_from_match_info      (GMatchInfo *match_info, guint32 match_index, guint64 *out);
gboolean kx_get_uint_from_hex_match_info (GMatchInfo *match_info, guint32 match_index, guint   *out);
gboolean kx_get_u64_from_hex_match_info  (GMatchInfo *match_info, guint32 match_index, guint64 *out);
gboolean kx_get_double_from_match_info   (GMatchInfo *match_info, guint32 match_index, gdouble *out);
/* New text (caller frees), unquoted; NULL for a missing or empty group. */
char    *kx_get_string_unquoted_from_match_info (GMatchInfo *match_info, guint32 match_index);

G_END_DECLS
