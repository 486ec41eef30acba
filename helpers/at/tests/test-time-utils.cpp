/* ISO 8601 time text and the +CCLK reply. */

#include "kx-time-utils.h"

#include <initializer_list>

#include "kx-errors.h"
#include "kx-network-timezone.h"

#include "kx-test-errors.h"

static void
test_iso8601_time (void)
{
  static const struct {
    guint       ymdhms[6];
    gboolean    have_offset;
    // Offset in minutes east of UTC; it is ignored when have_offset is FALSE, as the 985 case
    // shows with offset 60 and no suffix.
    gint        offset;
    const char *text;
  } cases[] = {
    { { 2024, 1, 2, 3, 4, 5 }, TRUE, -90, "2024-01-02T03:04:05-01:30" },
    { { 2024, 1, 2, 3, 4, 5 }, TRUE, 0, "2024-01-02T03:04:05+00:00" },
    { { 2019, 12, 31, 23, 59, 59 }, TRUE, 120, "2019-12-31T23:59:59+02:00" },
    { { 2019, 12, 31, 23, 59, 59 }, TRUE, 345, "2019-12-31T23:59:59+05:45" },
    { { 985, 1, 1, 0, 0, 0 }, FALSE, 60, "0985-01-01T00:00:00" },
    { { 1, 2, 3, 4, 5, 6 }, TRUE, G_MININT, "0001-02-03T04:05:06-35791394:08" },
  };

  for (const auto &c : cases) {
    // Each case builds a fresh string that g_autofree releases at the end of that pass, and the
    // whole text must match, e.g. offset -90 gives "-01:30" (90 / 60 = 1, 90 % 60 = 30) and
    // G_MININT gives "-35791394:08" (2147483648 = 35791394 * 60 + 8).
    g_autofree char *text = kx_new_iso8601_time (c.ymdhms[0], c.ymdhms[1], c.ymdhms[2], c.ymdhms[3],
                                                 c.ymdhms[4], c.ymdhms[5], c.have_offset, c.offset);
    g_assert_cmpstr (text, ==, c.text);
  }
}

/* The text is the one the printf formats give, for values of any width: SMS
 * time stamps hold unchecked digits, and callers pass whatever they read. */
static void
test_iso8601_matches_printf (void)
{
  // The values run from zero through widths past every pad width up to G_MAXUINT, so any field
  // that outgrows its padding must still come out whole, as printf prints it.
  static const guint values[] = { 0, 1, 9, 10, 59, 99, 100, 165, 999, 2000, 2165, 9999, 10000,
                                  123456, G_MAXUINT };
  // The offsets sit around the hour boundary (59, 60, 61), reach three-digit hours (-6000 gives
  // "-100:00") and include G_MININT, whose negation does not fit a gint.
  static const gint offsets[] = { 0, 1, -1, 59, 60, -60, 61, 345, -345, 599, 5999, -6000,
                                  G_MAXINT, G_MININT };

  for (guint v : values) {
    for (gint offset : offsets) {
      for (gboolean have_offset : { 0, 1 }) {
        // Each field is derived from v so the fields differ, e.g. v = 165 gives month 65, hour 55
        // and second 4 (165 % 7).
        g_autofree char *text = kx_new_iso8601_time (v, v % 100, v, v / 3, v, v % 7, have_offset,
                                                     offset);
        g_autoptr (GString) expected = g_string_new (NULL);
        g_string_printf (expected, "%04u-%02u-%02uT%02u:%02u:%02u", v, v % 100, v, v / 3, v, v % 7);
        if (have_offset) {
          // The sign is removed in 64 bits because -G_MININT overflows gint; G_MININT becomes
          // 2147483648 here.
          gint64 abs_offset = offset < 0 ? -(gint64) offset : offset;
          g_string_append_printf (expected, "%c%02" G_GINT64_FORMAT ":%02" G_GINT64_FORMAT,
                                  offset < 0 ? '-' : '+', abs_offset / 60, abs_offset % 60);
        }
        g_assert_cmpstr (text, ==, expected->str);
      }
    }
  }
}

// Parses +CCLK replies whose timezone counts quarter hours, e.g. +08 gives 120 minutes and -20
// gives -300. Two-digit years 69 and below land in 20xx and 70 and above in 19xx, while longer
// years are kept as written. A reply without a timezone gives +00:00.
static void
test_cclk (void)
{
  static const struct {
    const char *reply;
    const char *iso8601;   /* NULL: fails with the message */
    gint        offset;
    const char *message;
  } cases[] = {
    { "+CCLK: \"19/01/02,03:04:05+08\"", "2019-01-02T03:04:05+02:00", 120, NULL },
    { "+CCLK: 85/12/31,23:59:59", "1985-12-31T23:59:59+00:00", 0, NULL },
    { "+CCLK: \"2024/06/01,12:00:00-20\"\r\n", "2024-06-01T12:00:00-05:00", -300, NULL },
    { "+CCLK:\"69/01/01,00:00:00+00\"", "2069-01-01T00:00:00+00:00", 0, NULL },
    { "+CCLK: \"70/01/01,00:00:00+01\"", "1970-01-01T00:00:00+00:15", 15, NULL },
    { "+CCLK: \"100/01/01,00:00:00\"", "0100-01-01T00:00:00+00:00", 0, NULL },
    { "OK\r\n+CCLK: \"23/11/05,08:30:00-03\"", "2023-11-05T08:30:00-00:45", -45, NULL },
    { "+CCLK: garbage", NULL, 0, "Couldn't match +CCLK reply: +CCLK: garbage" },
    { "+CCLK: \"19/01/02 03:04:05\"", NULL, 0, "Couldn't match +CCLK reply: +CCLK: \"19/01/02 03:04:05\"" },
    { "+CCLK: 99999999999/01/01,00:00:00", NULL, 0,
      "Failed to parse +CCLK reply: +CCLK: 99999999999/01/01,00:00:00" },
    { "+CCLK: 19/01/02,03:04:05+99999999999", NULL, 0,
      "Failed to parse timezone in +CCLK reply: +CCLK: 19/01/02,03:04:05+99999999999" },
    /* Quarter hours whose minutes would not fit 32 bits. */
    { "+CCLK: 19/01/02,03:04:05-200000000", NULL, 0,
      "Failed to parse timezone in +CCLK reply: +CCLK: 19/01/02,03:04:05-200000000" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autofree char *iso8601 = NULL;
    g_autoptr (KXNetworkTimezone) tz = NULL;
    // Each pass gets its own error, text and timezone, released by the g_auto cleanups when the
    // pass ends or continues.
    gboolean ok = kx_parse_cclk_response (c.reply, &iso8601, &tz, &error);
    // A failing reply must return FALSE, set a core FAILED error whose message quotes the whole
    // reply, and leave both outputs NULL.
    if (!c.iso8601) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      g_assert_null (iso8601);
      g_assert_null (tz);
      continue;
    }
    g_assert_no_error (error);
    g_assert_true (ok);
    g_assert_cmpstr (iso8601, ==, c.iso8601);
    g_assert_cmpint (kx_network_timezone_get_offset (tz), ==, c.offset);
    // The reply gives no DST offset or leap seconds, so both are expected to hold G_MAXINT32.
    g_assert_cmpint (kx_network_timezone_get_dst_offset (tz), ==, G_MAXINT32);
    g_assert_cmpint (kx_network_timezone_get_leap_seconds (tz), ==, G_MAXINT32);
  }

  /* Either output alone. */
  g_autofree char *iso8601 = NULL;
  // The timezone and error pointers may be NULL when only the time text is wanted.
  g_assert_true (kx_parse_cclk_response ("+CCLK: 19/01/02,03:04:05", &iso8601, NULL, NULL));
  g_assert_cmpstr (iso8601, ==, "2019-01-02T03:04:05+00:00");
  g_autoptr (KXNetworkTimezone) tz = NULL;
  // Only the timezone is asked for here; -04 quarter hours is -60 minutes.
  g_assert_true (kx_parse_cclk_response ("+CCLK: 19/01/02,03:04:05-04", NULL, &tz, NULL));
  g_assert_cmpint (kx_network_timezone_get_offset (tz), ==, -60);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  // The paths are registered with GLib's test runner, which g_test_run then executes.
  g_test_add_func ("/time-utils/iso8601", test_iso8601_time);
  g_test_add_func ("/time-utils/cclk", test_cclk);
  g_test_add_func ("/time-utils/iso8601-matches-printf", test_iso8601_matches_printf);

  return g_test_run ();
}
