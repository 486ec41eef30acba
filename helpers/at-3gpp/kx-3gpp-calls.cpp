/*
 * Reads a modem's voice-call replies and provides the patterns of its call-related unsolicited
 * messages. Each pattern is a static AtPattern turned into a GRegex by kx::at_pattern_get, and
 * each getter adds a reference for the caller. +CLCC replies go through kx::parse_call_list, which
 * is shared with vendor lists through the private header. It walks every line match and maps the
 * direction and state numbers through the tables below into a list of KX3gppCallInfo. The +CCWA
 * query walks its lines until one of a voice class gives a status.
 */
#include "kx-3gpp-calls.h"
#include "kx-3gpp-calls-private.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* Unsolicited messages ***************************************************/

/* Framed by CR LF among the other text of the port. */
static constexpr GRegexCompileFlags URC_FLAGS = (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE);

// Each message pattern starts and ends with CR LF, so a message is found only as a whole line of
// the port's text.
static kx::AtPattern ring_urc { "\\r\\nRING\\r\\n", URC_FLAGS };
static kx::AtPattern cring_urc { "\\r\\n\\+CRING:\\s*(\\S+)\\r\\n", URC_FLAGS };
static kx::AtPattern clip_urc {
  "\\r\\n\\+CLIP:\\s*([^,\\s]*)\\s*,\\s*(\\d+)\\s*,?(.*)\\r\\n", URC_FLAGS };
static kx::AtPattern ccwa_urc {
  "\\r\\n\\+CCWA:\\s*([^,\\s]*)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,?(.*)\\r\\n", URC_FLAGS };
static kx::AtPattern cusd_urc { "\\r\\n\\+CUSD:\\s*(.*)\\r\\n", URC_FLAGS };

// g_regex_ref gives the caller its own reference, to be dropped with g_regex_unref().
GRegex *
kx_voice_ring_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&ring_urc));
}

GRegex *
kx_voice_cring_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&cring_urc));
}

GRegex *
kx_voice_clip_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&clip_urc));
}

GRegex *
kx_voice_ccwa_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&ccwa_urc));
}

GRegex *
kx_3gpp_cusd_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&cusd_urc));
}

/* Line-by-line replies: every line is one match. */
static constexpr GRegexCompileFlags LINE_FLAGS =
  (GRegexCompileFlags) (G_REGEX_MULTILINE | G_REGEX_RAW | G_REGEX_NEWLINE_CRLF);
// MULTILINE lets $ match at the end of each line, and the CRLF newline settings make CR LF that
// end. As a result, a pattern ending in $ matches once for each reply line.
static constexpr GRegexMatchFlags LINE_MATCH_FLAGS = G_REGEX_MATCH_NEWLINE_CRLF;

/* +CLCC ******************************************************************/

/* Indexed by the +CLCC state number. */
static constexpr KXCallState clcc_states[] = {
  KX_CALL_STATE_ACTIVE,
  KX_CALL_STATE_HELD,
  KX_CALL_STATE_DIALING,
  KX_CALL_STATE_RINGING_OUT,
  KX_CALL_STATE_RINGING_IN,
  KX_CALL_STATE_WAITING,
  KX_CALL_STATE_TERMINATED,
};

/* Indexed by the direction number, of +CLCC and of the vendor lists alike. */
static constexpr KXCallDirection call_directions[] = {
  KX_CALL_DIRECTION_OUTGOING,
  KX_CALL_DIRECTION_INCOMING,
};

static void
call_info_free (gpointer data)
{
  auto *call_info = static_cast<KX3gppCallInfo *> (data);
  g_free (call_info->number);
  g_free (call_info);
}

void
kx_3gpp_call_info_list_free (GList *call_info_list)
{
  g_list_free_full (call_info_list, call_info_free);
}

// Records are built with g_list_prepend and reversed at the end so the list keeps line order. A
// line that fails a check is logged and skipped by returning true, which lets the walk go on. Only
// an error from the matching stops it; then the records built so far are freed and *out_list is
// not touched.
gboolean
kx::parse_call_list (const CallListLines  &lines,
                     const char           *text,
                     gpointer              log_object,
                     GList               **out_list,
                     GError              **error)
{
  GError *inner = NULL;
  GList *list = NULL;

  for_each_match_in (lines.line, text, &inner, [&] (GMatchInfo *mi) {
      guint index = 0;
      guint direction = 0;
      guint state = 0;

      if (!kx_get_uint_from_match_info (mi, 1, &index)) {
        _kx_log (log_object, lines.log_module, G_STRLOC, __func__, KX_LOG_LEVEL_WARN,
                 "couldn't parse call index from %s line", lines.tag);
        return true;
      }
      // Direction indexes call_directions, so only 0 and 1 pass; 2 or more is logged and skipped.
      if (!kx_get_uint_from_match_info (mi, 2, &direction) || direction >= G_N_ELEMENTS (call_directions)) {
        _kx_log (log_object, lines.log_module, G_STRLOC, __func__, KX_LOG_LEVEL_WARN,
                 "couldn't parse call direction from %s line", lines.tag);
        return true;
      }
      // The bound comes from the caller's state table: with the seven +CLCC states, 4 gives
      // RINGING_IN and 7 is logged and skipped.
      if (!kx_get_uint_from_match_info (mi, 3, &state) || state >= lines.states.size ()) {
        _kx_log (log_object, lines.log_module, G_STRLOC, __func__, KX_LOG_LEVEL_WARN,
                 "couldn't parse call state from %s line", lines.tag);
        return true;
      }

      auto *call_info = g_new0 (KX3gppCallInfo, 1);
      call_info->index = index;
      call_info->direction = call_directions[direction];
      call_info->state = lines.states[state];
      // The match count includes group 0 and passes the number group only when that group took
      // part. "+CLCC: 1,0,0,0,0" counts 6, so with number group 6 the number stays NULL from
      // g_new0. Appending ,"123",129 makes the count 8, and the number is read.
      if ((guint) g_match_info_get_match_count (mi) > lines.number_group)
        call_info->number = kx_get_string_unquoted_from_match_info (mi, lines.number_group);
      list = g_list_prepend (list, call_info);
      return true;
    });

  if (inner) {
    kx_3gpp_call_info_list_free (list);
    g_propagate_error (error, inner);
    return FALSE;
  }
  *out_list = g_list_reverse (list);
  return TRUE;
}

gboolean
kx_3gpp_parse_clcc_response (const char  *reply,
                             gpointer     log_object,
                             GList      **out_list,
                             GError     **error)
{
  KX_ASSERT_OUTPUT (out_list);
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  /* index, direction, state, mode, multiparty[, number, type[, alpha[,
   * priority[, CLI validity]]]] */
  static kx::AtPattern clcc_line {
    "\\+CLCC:\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"
    "(?:,\\s*([^,]*),\\s*(\\d+)(?:,\\s*([^,]*)(?:,\\s*(\\d*)(?:,\\s*(\\d*))?)?)?)?$",
    LINE_FLAGS, LINE_MATCH_FLAGS };
  static const kx::CallListLines clcc_lines { &clcc_line, 6, clcc_states, "+CLCC", NULL };
  return kx::parse_call_list (clcc_lines, reply, log_object, out_list, error);
}

/* +CCWA query ************************************************************/

/* The classes that carry voice: 1 (voice) and 255 (all). */
static gboolean
ccwa_class_is_voice (guint class_)
{
  return class_ == 1 || class_ == 255;
}

gboolean
kx_3gpp_parse_ccwa_service_query_response (const char  *reply,
                                           gpointer     log_object,
                                           gboolean    *out_status,
                                           GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  GError *inner = NULL;
  // -1 means no voice-class status has been read yet; the pattern accepts only digits, so a status
  // that was read is never negative.
  gint status = -1;

  static kx::AtPattern ccwa_line { "\\+CCWA:\\s*(\\d+),\\s*(\\d+)$", LINE_FLAGS, LINE_MATCH_FLAGS };
  kx::for_each_match_in (&ccwa_line, reply, &inner, [&] (GMatchInfo *mi) {
      guint class_ = 0;
      if (!kx_get_uint_from_match_info (mi, 2, &class_)) {
        kx_obj_warn (log_object, "couldn't parse class from +CCWA line");
        return true;
      }
      // Lines of other classes are passed over. For example, "+CCWA: 0,2" is skipped and a later
      // "+CCWA: 1,1" gives TRUE.
      if (!ccwa_class_is_voice (class_))
        return true;
      // A status that does not read is set back to -1, so a later voice line can still supply one.
      if (!kx_get_int_from_match_info (mi, 1, &status)) {
        kx_obj_warn (log_object, "couldn't parse status from +CCWA line");
        status = -1;
        return true;
      }
      // Returning false ends the walk at the first voice-class status that was read.
      return false;
    });

  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }
  if (status == -1) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                         "call waiting status for voice class missing");
    return FALSE;
  }
  // A status such as 2 reads but is neither off nor on.
  if (status != 0 && status != 1) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                 "call waiting status for voice class invalid: %d", status);
    return FALSE;
  }
  if (out_status)
    *out_status = (status == 1);
  return TRUE;
}
