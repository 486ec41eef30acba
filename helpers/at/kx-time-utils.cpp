#include "kx-time-utils.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-network-timezone.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* Writes v in decimal with at least `width` digits (zeros in front), as
 * "%0*u" would; returns the end. Every SMS time stamp goes through here, so
 * no printf. */
static char *
put_decimal (char *p, guint64 v, guint width)
{
  /* Most fields: two digits. */
  if (width == 2 && v < 100) {
    p[0] = (char) ('0' + v / 10);
    p[1] = (char) ('0' + v % 10);
    return p + 2;
  }
  char digits[20];
  guint n = 0;
  do {
    digits[n++] = (char) ('0' + v % 10);
    v /= 10;
  } while (v);
  for (; width > n; width--)
    *p++ = '0';
  while (n)
    *p++ = digits[--n];
  return p;
}

char *
kx_new_iso8601_time (guint    year,
                     guint    month,
                     guint    day,
                     guint    hour,
                     guint    minute,
                     guint    second,
                     gboolean have_offset,
                     gint     offset_minutes)
{
  /* "%04u-%02u-%02uT%02u:%02u:%02u" and "%c%02lld:%02lld": at most 6 x 10
   * digits, 5 separators, a sign, 2 x 20 digits, a colon and the NUL. */
  char buf[128];
  char *p = buf;
  p = put_decimal (p, year, 4);
  *p++ = '-';
  p = put_decimal (p, month, 2);
  *p++ = '-';
  p = put_decimal (p, day, 2);
  *p++ = 'T';
  p = put_decimal (p, hour, 2);
  *p++ = ':';
  p = put_decimal (p, minute, 2);
  *p++ = ':';
  p = put_decimal (p, second, 2);
  if (have_offset) {
    /* 64-bit, so that the smallest offset has an absolute value too. */
    gint64 abs_offset = offset_minutes < 0 ? -(gint64) offset_minutes : offset_minutes;
    *p++ = offset_minutes < 0 ? '-' : '+';
    p = put_decimal (p, (guint64) (abs_offset / 60), 2);
    *p++ = ':';
    p = put_decimal (p, (guint64) (abs_offset % 60), 2);
  }
  return g_strndup (buf, (gsize) (p - buf));
}

gboolean
kx_parse_cclk_response (const char         *response,
                        char              **iso8601p,
                        KXNetworkTimezone **tzp,
                        GError            **error)
{
  g_assert (iso8601p || tzp);
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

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
    if (!kx_get_uint_from_match_info (match_info, i + 1, &ymdhms[i])) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Failed to parse +CCLK reply: %s", response);
      return FALSE;
    }
  }

  /* Quarter hours; the offset in minutes must fit the record's 32 bits. */
  gint quarters = 0;
  if (kx::group_present (match_info, 7) &&
      (!kx_get_int_from_match_info (match_info, 7, &quarters) ||
       (gint64) quarters * 15 > G_MAXINT32 || (gint64) quarters * 15 < G_MININT32)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to parse timezone in +CCLK reply: %s", response);
    return FALSE;
  }
  gint offset = quarters * 15;

  /* Two-digit years: 70-99 are the last century. */
  guint year = ymdhms[0];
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
