/*
 * Recognises and reads SIMTech call messages. Five raw-mode patterns are held in statics and
 * handed out by getters as new GRegex references; the caller matches text and passes the
 * GMatchInfo to the parser for that pattern, which reads capture groups by number, so each pattern
 * and its parser must keep the same group layout. The call-list parser hands the whole match to
 * the standard +CLCC reader, and the ring and tone patterns have no parser.
 */
#include "kx-simtech-calls.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

/* The unsolicited messages, in raw mode: modems send whatever bytes they
 * like around them. */
static constexpr GRegexCompileFlags URC_FLAGS = (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE);

// The match starts at the line break before the first +CLCC line and takes every +CLCC line that
// follows, so lines before or after it are left out.
static kx::AtPattern clcc_urc { "\\r\\n(\\+CLCC: .*\\r\\n)+", URC_FLAGS };
// Group 1 is the upper-case action word, group 2 the optional digits after a second colon.
static kx::AtPattern voice_call_urc { "\\r\\nVOICE CALL:\\s*([A-Z]+)(?::\\s*(\\d+))?\\r\\n", URC_FLAGS };
static kx::AtPattern missed_call_urc { "\\r\\nMISSED_CALL:\\s*(.+)\\r\\n", URC_FLAGS };
/* One or more carriage returns before each line feed. */
static kx::AtPattern cring_urc { "(?:\\r)+\\n\\+CRING:\\s*(\\S+)(?:\\r)+\\n", URC_FLAGS };
static kx::AtPattern rxdtmf_urc { "(?:\\r)+\\n\\+RXDTMF:\\s*([0-9A-D\\*\\#])(?:\\r)+\\n", URC_FLAGS };

/* +CLCC ********************************************************************/

gboolean
kx_simtech_parse_clcc_test (const char  *response,
                            gboolean    *clcc_urc_supported,
                            GError     **error)
{
  KX_ASSERT_OUTPUT (response);
  KX_ASSERT_OUTPUT (clcc_urc_supported);

  /* "+CLCC: (0-1)" offers the unsolicited list; a bare "+CLCC:" does not. */
  const char *rest = kx_strip_tag (response, "+CLCC:");
  // The tests expect "", "+CLCC:" and "+CLCC:  \r\n" to leave nothing here.
  if (!rest[0]) {
    *clcc_urc_supported = FALSE;
    return TRUE;
  }
  // Only the first five characters are compared, so "(0-1)\r\n" passes while "(0)" and "(0-1" fall
  // to the error.
  if (strncmp (rest, "(0-1)", 5) == 0) {
    *clcc_urc_supported = TRUE;
    return TRUE;
  }

  g_autofree char *shown = kx::input_text (rest);
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "unexpected +CLCC test response: '%s'", shown);
  return FALSE;
}

GRegex *
kx_simtech_get_clcc_urc_regex (void)
{
  return g_regex_ref (kx::at_pattern_get (&clcc_urc));
}

gboolean
kx_simtech_parse_clcc_list (const char  *str,
                            gpointer     log_object,
                            GList      **out_list,
                            GError     **error)
{
  /* The lines are those of a +CLCC answer once the leading line break is
   * gone. */
  return kx_3gpp_parse_clcc_response (kx_strip_tag (str, "\r\n"), log_object, out_list, error);
}

void
kx_simtech_call_info_list_free (GList *call_info_list)
{
  kx_3gpp_call_info_list_free (call_info_list);
}

/* VOICE CALL ***************************************************************/

GRegex *
kx_simtech_get_voice_call_urc_regex (void)
{
  return g_regex_ref (kx::at_pattern_get (&voice_call_urc));
}

gboolean
kx_simtech_parse_voice_call_urc (GMatchInfo  *match_info,
                                 gboolean    *start_or_stop,
                                 guint       *duration,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (match_info != NULL, FALSE);
  KX_ASSERT_OUTPUT (start_or_stop);
  KX_ASSERT_OUTPUT (duration);

  // NULL when group 1 is missing or empty, such as for a match of another pattern.
  g_autofree char *action = kx_get_string_unquoted_from_match_info (match_info, 1);
  if (!action) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read voice call URC action");
    return FALSE;
  }

  // Group 2 is not read for BEGIN, so "BEGIN: 12" still gives duration 0.
  if (strcmp (action, "BEGIN") == 0) {
    *start_or_stop = TRUE;
    *duration = 0;
    return TRUE;
  }
  if (strcmp (action, "END") == 0) {
    /* The seconds the call lasted, when the modem says. */
    guint seconds = 0;
    // A missing group or digits that do not fit, such as 99999999999, give 0 rather than an error;
    // "000041" gives 41.
    if (!kx_get_uint_from_match_info (match_info, 2, &seconds))
      seconds = 0;
    *start_or_stop = FALSE;
    *duration = seconds;
    return TRUE;
  }

  // Any other word, such as HOLD, fails without writing the outputs.
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown voice call URC action: %s", action);
  return FALSE;
}

/* MISSED_CALL **************************************************************/

GRegex *
kx_simtech_get_missed_call_urc_regex (void)
{
  return g_regex_ref (kx::at_pattern_get (&missed_call_urc));
}

gboolean
kx_simtech_parse_missed_call_urc (GMatchInfo  *match_info,
                                  char       **details,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (match_info != NULL, FALSE);
  KX_ASSERT_OUTPUT (details);

  // An empty or quoted-empty text gives NULL and the error below; on success the caller owns the
  // string.
  char *text = kx_get_string_unquoted_from_match_info (match_info, 1);
  if (!text) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read missed call URC details");
    return FALSE;
  }
  *details = text;
  return TRUE;
}

/* +CRING and +RXDTMF *******************************************************/

GRegex *
kx_simtech_get_cring_urc_regex (void)
{
  return g_regex_ref (kx::at_pattern_get (&cring_urc));
}

GRegex *
kx_simtech_get_rxdtmf_urc_regex (void)
{
  return g_regex_ref (kx::at_pattern_get (&rxdtmf_urc));
}
