/*
 * Finds and reads two Cinterion unsolicited messages: the ^SLCC call list and the +CTZU network
 * time. Each getter returns a new reference to a compiled pattern kept in a static kx::AtPattern.
 * The caller matches the port text with that pattern. It then passes the matched ^SLCC block text,
 * or the +CTZU GMatchInfo, to the matching parser. ^SLCC parsing hands off to the shared call-list
 * reader with a per-line pattern and a state table; +CTZU parsing builds ISO 8601 text and a
 * time-zone record.
 */
#include "kx-cinterion-urc.h"

#include "kx-3gpp-calls-private.h"
#include "kx-at-toolkit-private.h"
#include "kx-cinterion-log-private.h"
#include "kx-errors.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-time-utils.h"

/* Framed by CR LF among the other text of the port. */
static constexpr GRegexCompileFlags URC_FLAGS = (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE);

/* ^SLCC *********************************************************************/

static kx::AtPattern slcc_urc { "\\r\\n(\\^SLCC: .*\\r\\n)*\\^SLCC: \\r\\n", URC_FLAGS };

GRegex *
kx_cinterion_get_slcc_regex (void)
{
  // The caller owns the returned reference and must unref it.
  return g_regex_ref (kx::at_pattern_get (&slcc_urc));
}

void
kx_cinterion_call_info_list_free (GList *call_info_list)
{
  kx_3gpp_call_info_list_free (call_info_list);
}

/* Indexed by the ^SLCC state field. */
static constexpr KXCallState slcc_states[] = {
  KX_CALL_STATE_ACTIVE,
  KX_CALL_STATE_HELD,
  KX_CALL_STATE_DIALING,
  KX_CALL_STATE_RINGING_OUT,
  KX_CALL_STATE_RINGING_IN,
  KX_CALL_STATE_WAITING,
};

gboolean
kx_cinterion_parse_slcc_list (const char  *str,
                              gpointer     log_object,
                              GList      **out_list,
                              GError     **error)
{
  KX_ASSERT_OUTPUT (out_list);
  KX_RETURN_VAL_IF_FAIL (str != NULL, FALSE);

  /* index, direction, state, mode, multiparty, traffic channel[, number,
   * type[, name]]; "$" stands before each CR LF, so the closing empty line
   * does not match. */
  static kx::AtPattern slcc_line {
    "\\^SLCC:\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"
    "(?:,\\s*([^,]*),\\s*(\\d+)(?:,\\s*([^,]*))?)?$",
    (GRegexCompileFlags) (G_REGEX_MULTILINE | G_REGEX_RAW | G_REGEX_NEWLINE_CRLF),
    G_REGEX_MATCH_NEWLINE_CRLF };

  // The state field picks its entry of slcc_states by index, so a state of 2 gives
  // KX_CALL_STATE_DIALING.
  static const kx::CallListLines slcc_lines { &slcc_line, 7, slcc_states, "^SLCC", KX_CINTERION_LOG_MODULE };
  return kx::parse_call_list (slcc_lines, str, log_object, out_list, error);
}

/* +CTZU *********************************************************************/

static kx::AtPattern ctzu_urc {
  "\\r\\n\\+CTZU:\\s*\"(\\d+)\\/(\\d+)\\/(\\d+),(\\d+):(\\d+):(\\d+)\",([\\-\\+\\d]+)(?:,(\\d+))?(?:\\r\\n)?",
  URC_FLAGS };

GRegex *
kx_cinterion_get_ctzu_regex (void)
{
  return g_regex_ref (kx::at_pattern_get (&ctzu_urc));
}

gboolean
kx_cinterion_parse_ctzu_urc (GMatchInfo          *match_info,
                             char               **iso8601p,
                             KXNetworkTimezone  **tzp,
                             GError             **error)
{
  KX_RETURN_VAL_IF_FAIL (match_info != NULL, FALSE);

  guint ymdhms[6];
  gint quarters = 0;
  gboolean ok = TRUE;
  // Groups 1 to 6 are year to second; the loop stops at the first group that does not read.
  for (guint i = 0; ok && i < G_N_ELEMENTS (ymdhms); i++)
    ok = kx_get_uint_from_match_info (match_info, i + 1, &ymdhms[i]);
  /* The offset in minutes must fit the record's 32 bits. */
  ok = ok && kx_get_int_from_match_info (match_info, 7, &quarters) &&
       (gint64) quarters * 15 <= G_MAXINT32 && (gint64) quarters * 15 >= G_MININT32;
  // On failure neither output location is written.
  if (!ok) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse +CTZU URC");
    return FALSE;
  }
  // Cannot overflow after the range check above; for example, -8 quarters gives an offset of -120
  // minutes.
  const gint offset = quarters * 15;

  guint year = ymdhms[0];
  // Years 0 to 99 are read as 2000 to 2099; larger values are kept as sent.
  if (year <= 99)
    year += 2000;

  if (iso8601p)
    *iso8601p = kx_new_iso8601_time (year, ymdhms[1], ymdhms[2], ymdhms[3], ymdhms[4], ymdhms[5],
                                     TRUE, offset);
  if (tzp) {
    *tzp = kx_network_timezone_new ();
    kx_network_timezone_set_offset (*tzp, offset);
    /* Hours of daylight saving; a value whose minutes do not fit is as
     * unknown as none. */
    guint dst_hours = 0;
    // Group 8 is optional; when it is absent, the record keeps no daylight-saving offset. One hour
    // becomes 60 minutes.
    if (kx_get_uint_from_match_info (match_info, 8, &dst_hours) && dst_hours <= G_MAXINT32 / 60)
      kx_network_timezone_set_dst_offset (*tzp, (gint) dst_hours * 60);
  }
  return TRUE;
}
