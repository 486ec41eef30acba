#pragma once

/* The AT response toolkit: what every parser of a modem's AT replies is built
 * from, in the helper library and in the vendor modules alike. Internal to
 * them; not part of any public header.
 *
 * A parser names each of its patterns once, in static storage, with exactly
 * the compile and match flags the reply needs (recorded replies depend on
 * them). The first use compiles the pattern; every later use, from any
 * thread, gets the same GRegex. The parser then matches the whole reply, or
 * walks every match, and reads the groups:
 *
 *   static kx::AtPattern cfun_query { "\\+CFUN: (\\d+)(?:,(?:\\d+))?(?:\\r\\n)?" };
 *
 *   g_autoptr (GMatchInfo) match_info = NULL;
 *   if (!kx::regex_match_reply (&cfun_query, reply, &match_info, error,
 *                               KX_CORE_ERROR_FAILED, "Couldn't parse +CFUN response: %s",
 *                               reply))
 *     return FALSE;       // the engine's error, or ours for "no match"
 *   guint state = 0;
 *   if (!kx_get_uint_from_match_info (match_info, 1, &state))
 *     ...
 *
 *   static kx::AtPattern cgact_line { "\\+CGACT:\\s*(\\d+),(\\d+)",
 *                                     (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
 *   kx::for_each_match_in (&cgact_line, reply, &inner, [&] (GMatchInfo *mi) {
 *       ...one record per match...
 *       return true;      // false stops the walk
 *     });
 *
 * Also here: whether a group took part in the match, the access technology of
 * an AcT number (vendors report AcT numbers too), tables between protocol texts
 * and values, and turning a string array into a vector. The text of an enum or
 * flags value for a log line comes with it, from kx-enum-text-private.h.
 * Reading numbers and unquoted strings out of a match is in
 * kx-number-parse.h. */

#include <glib.h>

#include <cstddef>
#include <cstring>

#include "kx-enum-text-private.h"
#include "kx-enums.h"

/* A required output location that is missing is a programming error: stop
 * the program, naming the bare function and the condition as written (see
 * kx-precondition-private.h for how it is spelled). */
#define KX_ASSERT_OUTPUT(cond) KX_ASSERT_OUTPUT_TEXT (cond, #cond)

#define KX_ASSERT_OUTPUT_TEXT(cond, text)                                     \
  do {                                                                        \
    if (G_LIKELY (cond)) {                                                    \
    } else                                                                    \
      g_assertion_message_expr (G_LOG_DOMAIN, __FILE__, __LINE__, __func__,   \
                                (text));                                      \
  } while (0)

namespace kx {

/* Patterns *****************************************************************/

/* Compiles one of our own patterns into a new GRegex. A pattern that does not
 * compile is a programming error and aborts. For a pattern used more than
 * once, prefer AtPattern or regex_once(). */
GRegex *regex_new (const char         *pattern,
                   GRegexCompileFlags  compile_flags,
                   GRegexMatchFlags    match_flags);

/* The GRegex in *cache, built by build() (a new GRegex, e.g. from regex_new())
 * on the first call and kept for the program: for patterns that are put
 * together at run time from a fixed set. *cache must be in static storage and
 * start NULL. Thread-safe; the result is borrowed.
 *
 * One GRegex serves every thread: g_regex_new() does all of the compiling (the
 * JIT code of G_REGEX_OPTIMIZE too) and matching only reads the regex. Partial
 * matching (G_REGEX_MATCH_PARTIAL_*) would compile more JIT code into it, so
 * never match a shared regex that way. */
template <typename Build>
GRegex *
regex_once (GRegex **cache, Build &&build)
{
  if (g_once_init_enter (cache))
    g_once_init_leave (cache, build ());
  return *cache;
}

/* One fixed pattern with its compile flags and default match flags. Declare
 * it static (at file scope or in the function): its GRegex is compiled on the
 * first at_pattern_get() and kept for the program, reachable from the static
 * object (so a leak checker does not count it), which is also why it cannot
 * be copied. The constructor is constexpr: a static AtPattern needs no
 * run-time initialization. */
class AtPattern {
public:
  constexpr AtPattern (const char         *pattern_text,
                       GRegexCompileFlags  pattern_compile_flags = (GRegexCompileFlags) 0,
                       GRegexMatchFlags    pattern_match_flags = (GRegexMatchFlags) 0)
    : text (pattern_text),
      compile_flags (pattern_compile_flags),
      match_flags (pattern_match_flags),
      regex (NULL)
  {
  }

  AtPattern (const AtPattern &) = delete;
  AtPattern &operator= (const AtPattern &) = delete;

  const char               *const text;
  const GRegexCompileFlags  compile_flags;
  const GRegexMatchFlags    match_flags;

private:
  friend GRegex *at_pattern_get (AtPattern *pattern);
  GRegex *regex;
};

/* The pattern's GRegex, compiled on the first call (see regex_once() on
 * sharing it). Thread-safe; borrowed: g_regex_ref it to hand out a new
 * reference, e.g. from a public "*_regex_get" function. */
GRegex *at_pattern_get (AtPattern *pattern);

/* Matching *****************************************************************/

/* Matches the whole reply. TRUE with the match info when it matched; FALSE
 * with the regex engine's error when matching failed; FALSE with a
 * KX_CORE_ERROR of `code` and the formatted message when there was no match.
 * The match info is stored in every case (the caller frees it). */
gboolean regex_match_reply (AtPattern    *pattern,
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
for_each_match (GMatchInfo *match_info, GError **error, Fn &&fn)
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

/* Matches the regex all over `text` (with its default match flags) and calls
 * fn (match_info) for each match until fn returns false. TRUE when there was
 * at least one match. A matching failure of the engine ends the walk and goes
 * to `error` (NULL ignores it). */
template <typename Fn>
gboolean
for_each_match_in (GRegex *regex, const char *text, GError **error, Fn &&fn)
{
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!g_regex_match_full (regex, text, -1, 0, (GRegexMatchFlags) 0, &match_info, error))
    return FALSE;
  for_each_match (match_info, error, fn);
  return TRUE;
}

template <typename Fn>
gboolean
for_each_match_in (AtPattern *pattern, const char *text, GError **error, Fn &&fn)
{
  return for_each_match_in (at_pattern_get (pattern), text, error, fn);
}

/* TRUE when the group took part in the match with a non-empty text. */
gboolean group_present (GMatchInfo *match_info, guint group);

/* Values *******************************************************************/

/* The access technology of an AcT number of +CREG/+COPS and their vendor
 * variants (0-13); UNKNOWN for anything else. */
KXModemAccessTechnology access_tech_from_act (gint act);

/* Takes an array of new strings (freed with g_free) and gives them as a new
 * NULL-terminated vector, or NULL when the array is empty. */
char **steal_strv (GPtrArray *strings);

/* One row of a table between protocol texts and values ("IP", "SM", "SC"). */
template <typename T>
struct TextRow {
  const char *text;
  T           value;
};

/* Value of the first row whose text is `text` exactly (case matters);
 * `fallback` for no such row or no text. */
template <typename T, std::size_t N>
T
value_from_text (const TextRow<T> (&rows)[N], const char *text, T fallback)
{
  if (text) {
    for (const TextRow<T> &row : rows) {
      if (strcmp (row.text, text) == 0)
        return row.value;
    }
  }
  return fallback;
}

/* Static text of the first row with `value`, or NULL. */
template <typename T, std::size_t N>
const char *
text_from_value (const TextRow<T> (&rows)[N], T value)
{
  for (const TextRow<T> &row : rows) {
    if (row.value == value)
      return row.text;
  }
  return NULL;
}

} // namespace kx
