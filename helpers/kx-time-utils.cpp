/*
 * Formats a calendar time with printf into a GString and, when have_offset is set, appends the
 * offset as signed hours and minutes; the caller frees the returned text.
 */
#include "kx-time-utils.h"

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
  GString *str = g_string_new (NULL);
  g_string_printf (str, "%04u-%02u-%02uT%02u:%02u:%02u", year, month, day, hour, minute, second);
  if (have_offset) {
    /* 64-bit, so that the smallest offset has an absolute value too. */
    gint64 abs_offset = offset_minutes < 0 ? -(gint64) offset_minutes : offset_minutes;
    // The zero-padded widths are minimums: -90 gives "-01:30", 330 gives "+05:30" and 6000 gives
    // "+100:00".
    g_string_append_printf (str, "%c%02" G_GINT64_FORMAT ":%02" G_GINT64_FORMAT,
                            offset_minutes < 0 ? '-' : '+', abs_offset / 60, abs_offset % 60);
  }
  return g_string_free (str, FALSE);
}
