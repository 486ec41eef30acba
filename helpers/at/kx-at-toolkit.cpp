/*
 * Backs the AT reply parsers with shared patterns compiled on first use, and with whole-reply
 * matching that tells engine failures apart from plain mismatches. It also offers small lookups
 * for group presence, AcT numbers and string vectors. at_pattern_get compiles each pattern once
 * through regex_once, and regex_match_reply builds on it.
 */
#include "kx-at-toolkit-private.h"

#include <cstdarg>
#include <cstring>

#include "kx-errors.h"
#include "kx-input-text-private.h"

namespace kx {

/* Patterns *****************************************************************/

GRegex *
regex_new (const char         *pattern,
           GRegexCompileFlags  compile_flags,
           GRegexMatchFlags    match_flags)
{
  g_autoptr (GError) error = NULL;
  GRegex *regex = g_regex_new (pattern, compile_flags, match_flags, &error);
  // A pattern of our own that does not compile is a programming error. g_error logs it and aborts,
  // so callers never get NULL.
  if (!regex)
    g_error ("pattern '%s' does not compile: %s", pattern, error->message);
  return regex;
}

GRegex *
at_pattern_get (AtPattern *pattern)
{
  // The lambda runs only on the first call for this pattern. Later calls, from any thread, get the
  // cached GRegex.
  return regex_once (&pattern->regex, [pattern] {
    return regex_new (pattern->text, pattern->compile_flags, pattern->match_flags);
  });
}

/* Matching *****************************************************************/

gboolean
regex_match_reply (AtPattern    *pattern,
                   const char   *reply,
                   GMatchInfo  **out_match_info,
                   GError      **error,
                   gint          code,
                   const char   *no_match_format,
                   ...)
{
  GError *inner = NULL;

  if (g_regex_match_full (at_pattern_get (pattern), reply, -1, 0, (GRegexMatchFlags) 0,
                          out_match_info, &inner))
    return TRUE;
  // g_regex_match_full returns FALSE both for no match and for an engine failure, and only a
  // failure sets inner.
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }

  /* The message quotes the reply: a modem may send any byte. */
  va_list args;
  va_start (args, no_match_format);
  set_input_error_valist (error, KX_CORE_ERROR, code, no_match_format, args);
  va_end (args);
  return FALSE;
}

gboolean
group_present (GMatchInfo *match_info, guint group)
{
  gint start = -1;
  gint end = -1;

  // FALSE for a group number the pattern lacks. An optional group that did not take part reports
  // -1, and an empty one has start equal to end, so both count as absent.
  if (!g_match_info_fetch_pos (match_info, (gint) group, &start, &end))
    return FALSE;
  return start >= 0 && end > start;
}

/* Values *******************************************************************/

/* The AcT parameter of +CREG and +COPS; 8 is EC-GSM-IoT, 9 and 10 are the
 * E-UTRAN flavours, 11 and 12 NR, 13 E-UTRA-NR dual connectivity. */
static constexpr KXModemAccessTechnology act_table[] = {
  KX_MODEM_ACCESS_TECHNOLOGY_GSM,
  KX_MODEM_ACCESS_TECHNOLOGY_GSM_COMPACT,
  KX_MODEM_ACCESS_TECHNOLOGY_UMTS,
  KX_MODEM_ACCESS_TECHNOLOGY_EDGE,
  KX_MODEM_ACCESS_TECHNOLOGY_HSDPA,
  KX_MODEM_ACCESS_TECHNOLOGY_HSUPA,
  KX_MODEM_ACCESS_TECHNOLOGY_HSPA,
  KX_MODEM_ACCESS_TECHNOLOGY_LTE,
  KX_MODEM_ACCESS_TECHNOLOGY_GSM,
  KX_MODEM_ACCESS_TECHNOLOGY_LTE,
  KX_MODEM_ACCESS_TECHNOLOGY_LTE,
  KX_MODEM_ACCESS_TECHNOLOGY_5GNR,
  KX_MODEM_ACCESS_TECHNOLOGY_5GNR,
  KX_MODEM_ACCESS_TECHNOLOGY_LTE | KX_MODEM_ACCESS_TECHNOLOGY_5GNR,
};

KXModemAccessTechnology
access_tech_from_act (gint act)
{
  // E.g. 13 gives LTE and 5GNR together, while 14 or -1 gives UNKNOWN.
  if (act < 0 || act >= (gint) G_N_ELEMENTS (act_table))
    return KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
  return act_table[act];
}

char **
steal_strv (GPtrArray *strings)
{
  if (strings->len == 0) {
    g_ptr_array_unref (strings);
    return NULL;
  }
  // Clearing the free func makes g_ptr_array_free hand back the strings instead of freeing them.
  // The added NULL terminates the vector.
  g_ptr_array_set_free_func (strings, NULL);
  g_ptr_array_add (strings, NULL);
  return (char **) g_ptr_array_free (strings, FALSE);
}

} // namespace kx
