#pragma once

/* ISO 8601 time text, for the clock replies of the AT parsers and the time
 * stamps of SMS PDUs alike. */

#include <glib.h>

G_BEGIN_DECLS

/* New "YYYY-MM-DDThh:mm:ss" text, with "+hh:mm" or "-hh:mm" behind it when
 * an offset (in minutes) is given. */
char *kx_new_iso8601_time (guint    year,
                           guint    month,
                           guint    day,
                           guint    hour,
                           guint    minute,
                           guint    second,
                           gboolean have_offset,
                           gint     offset_minutes);

G_END_DECLS
