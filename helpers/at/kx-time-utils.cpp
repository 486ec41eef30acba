/*
 * Parses a +CCLK clock reply into an ISO 8601 time text, a network time-zone record, or both. A
 * pattern compiled once captures six date-time numbers and an optional signed offset in quarter
 * hours. The offset is turned into minutes and the year widened to four digits before either
 * output is built.
 */
#include "kx-time-utils.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-network-timezone.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

gboolean
kx_parse_cclk_response (const char         *response,
                        char              **iso8601p,
                        KXNetworkTimezone **tzp,
                        GError            **error)
{
  // Checked with g_assert, so a call asking for neither output aborts instead of returning an
  // error.
  g_assert (iso8601p || tzp);
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  // The quotes are optional. The groups are year, month, day, hour, minute and second, and then
  // the offset.
  static kx::AtPattern cclk_reply {
    "\\+CCLK:\\s*\"?(\\d+)/(\\d+)/(\\d+),(\\d+):(\\d+):(\\d+)([-+]\\d+)?\"?" };

  g_autoptr (GMatchInfo) match_info = NULL;
  GError *match_error = NULL;
  if (!g_regex_match_full (kx::at_pattern_get (&cclk_reply), response, -1, 0, (GRegexMatchFlags) 0,
                           &match_info, &match_error)) {
    if (match_error)
      g_propagate_prefixed_error (error, match_error, "Could not parse +CCLK results: ");
    else
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Couldn't match +CCLK reply: %s", response);
    return FALSE;
  }

  guint ymdhms[6];
  for (guint i = 0; i < G_N_ELEMENTS (ymdhms); i++) {
    // Group i + 1 holds field i. The fields are read as unsigned numbers with no range check, so a
    // month of 13 passes.
    if (!kx_get_uint_from_match_info (match_info, i + 1, &ymdhms[i])) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Failed to parse +CCLK reply: %s", response);
      return FALSE;
    }
  }

  /* Quarter hours; the offset in minutes must fit the record's 32 bits. */
  gint quarters = 0;
  // Without the group the offset is 0. An offset of "-08" is -8 quarters, which makes -120
  // minutes.
  if (kx::group_present (match_info, 7) &&
      (!kx_get_int_from_match_info (match_info, 7, &quarters) ||
       (gint64) quarters * 15 > G_MAXINT32 || (gint64) quarters * 15 < G_MININT32)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to parse timezone in +CCLK reply: %s", response);
    return FALSE;
  }
  // The range check above guarantees that this product fits a gint.
  gint offset = quarters * 15;

  /* Two-digit years: 70-99 are the last century. */
  guint year = ymdhms[0];
  // 5 becomes 2005 and 99 becomes 1999; a year of 100 or more is used as it stands.
  if (year < 70)
    year += 2000;
  else if (year < 100)
    year += 1900;

  if (tzp) {
    *tzp = kx_network_timezone_new ();
    kx_network_timezone_set_offset (*tzp, offset);
  }
  if (iso8601p)
    *iso8601p = kx_new_iso8601_time (year, ymdhms[1], ymdhms[2], ymdhms[3], ymdhms[4], ymdhms[5],
                                     TRUE, offset);
  return TRUE;
}
