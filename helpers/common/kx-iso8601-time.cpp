#include "kx-iso8601-time.h"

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
