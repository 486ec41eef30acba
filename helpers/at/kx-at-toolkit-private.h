#pragma once

/* Pieces every response parser of the helper library needs: compiling a
 * fixed pattern, matching a whole reply with the "match error passed on, no
 * match is ours to report" rule, walking all matches, and the assertion for a
 * missing required output. Private to the helper library. */

#include <glib.h>

#include <cstddef>
#include <cstring>

#include "kx-enums.h"

/* A required output location that is missing is a programming error: stop
 * the program, naming the bare function and the condition as written. */
#define KX_ASSERT_OUTPUT(cond, text)                                          \
  do {                                                                        \
    if (G_LIKELY (cond)) {                                                    \
    } else                                                                    \
      g_assertion_message_expr (G_LOG_DOMAIN, __FILE__, __LINE__, __func__,   \
                                (text));                                      \
  } while (0)

/* Compiles one of our own constant patterns; a pattern that does not compile
 * is a programming error and aborts. */
GRegex  *kx_3gpp_regex_new (const char         *pattern,
                            GRegexCompileFlags  compile_flags,
                            GRegexMatchFlags    match_flags);

/* Matches the whole reply. TRUE with the match info when it matched; FALSE
 * with the regex engine's error when matching failed; FALSE with a
 * KX_CORE_ERROR of `code` and the formatted message when there was no match.
 * The match info is stored in every case (the caller frees it). */
gboolean kx_3gpp_regex_match_reply (GRegex       *regex,
                                    const char   *reply,
                                    GMatchInfo  **out_match_info,
                                    GError      **error,
                                    gint          code,
                                    const char   *no_match_format,
                                    ...) G_GNUC_PRINTF (6, 7);

/* Calls fn (match_info) for the current match and each following one until
 * fn returns false or the matches run out. FALSE with the engine's error when
 * moving to the next match failed. */
template <typename Fn>
gboolean
kx_3gpp_regex_for_each_match (GMatchInfo *match_info, GError **error, Fn &&fn)
{
  while (g_match_info_matches (match_info)) {
    if (!fn (match_info))
      return TRUE;
    GError *inner = NULL;
    if (!g_match_info_next (match_info, &inner) && inner) {
      g_propagate_error (error, inner);
      return FALSE;
    }
  }
  return TRUE;
}

/* TRUE when the group took part in the match with a non-empty text. */
gboolean kx_3gpp_group_present (GMatchInfo *match_info, guint group);

/* The access technology of an AcT number of +CREG/+COPS (0-13); UNKNOWN for
 * anything else. */
KXModemAccessTechnology kx_3gpp_access_tech_from_act (gint act);

/* Text of a value for a log line: its nick, or its decimal number when it has
 * none, so that no NULL ever reaches "%s". Returns a new string. */
char *kx_3gpp_enum_text  (const GEnumValue  *values, gint  value);
char *kx_3gpp_flags_text (const GFlagsValue *values, guint mask);

/* Compiles `pattern` (with its default match flags), matches it all over
 * `text` and calls fn (match_info) for each match until fn returns false.
 * TRUE when there was at least one match. A matching failure of the engine
 * ends the walk and goes to `error` (NULL ignores it). */
template <typename Fn>
gboolean
kx_3gpp_regex_for_each_in (const char          *pattern,
                           GRegexCompileFlags   compile_flags,
                           GRegexMatchFlags     match_flags,
                           const char          *text,
                           GError             **error,
                           Fn                 &&fn)
{
  g_autoptr (GRegex) regex = kx_3gpp_regex_new (pattern, compile_flags, match_flags);
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!g_regex_match_full (regex, text, -1, 0, (GRegexMatchFlags) 0, &match_info, error))
    return FALSE;
  kx_3gpp_regex_for_each_match (match_info, error, fn);
  return TRUE;
}

/* Takes an array of new strings (freed with g_free) and gives them as a new
 * NULL-terminated vector, or NULL when the array is empty. */
char **kx_3gpp_steal_strv (GPtrArray *strings);

/* One row of a table between protocol texts and values ("IP", "SM", "SC"). */
template <typename T>
struct KX3gppTextRow {
  const char *text;
  T           value;
};

/* Value of the first row whose text is `text` exactly (case matters);
 * `fallback` for no such row or no text. */
template <typename T, std::size_t N>
T
kx_3gpp_value_from_text (const KX3gppTextRow<T> (&rows)[N], const char *text, T fallback)
{
  if (text) {
    for (const KX3gppTextRow<T> &row : rows) {
      if (strcmp (row.text, text) == 0)
        return row.value;
    }
  }
  return fallback;
}

/* Static text of the first row with `value`, or NULL. */
template <typename T, std::size_t N>
const char *
kx_3gpp_text_from_value (const KX3gppTextRow<T> (&rows)[N], T value)
{
  for (const KX3gppTextRow<T> &row : rows) {
    if (row.value == value)
      return row.text;
  }
  return NULL;
}
