/* ISO 8601 time text and the +CCLK reply. */

#include "kx-time-utils.h"

// The offset is in minutes, so -90 is written -01:30 and 345 is written +05:45. With have_offset
// FALSE no suffix is written even though the offset is 60. Years are padded to four digits, as in
// 0985. G_MININT is written as 2147483648 minutes: 35791394 hours and 8 minutes.
static void
test_iso8601_time (void)
{
  static const struct {
    guint       ymdhms[6];
    gboolean    have_offset;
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
    g_autofree char *text = kx_new_iso8601_time (c.ymdhms[0], c.ymdhms[1], c.ymdhms[2], c.ymdhms[3],
                                                 c.ymdhms[4], c.ymdhms[5], c.have_offset, c.offset);
    g_assert_cmpstr (text, ==, c.text);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/time-utils/iso8601", test_iso8601_time);

  return g_test_run ();
}
