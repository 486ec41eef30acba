#pragma once

/* ISO 8601 time text and the +CCLK clock reply. */

#include "kx-network-timezone.h"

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

/* Date, time and time zone of a +CCLK reply: the ISO 8601 text (always with
 * an offset) and/or a new time-zone record with the offset in minutes. At
 * least one output must be asked for. FALSE with a core Failed error. */
gboolean kx_parse_cclk_response (const char         *response,
                                 char              **iso8601p,
                                 KXNetworkTimezone **tzp,
                                 GError            **error);

G_END_DECLS
