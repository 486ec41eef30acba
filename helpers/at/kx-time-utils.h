#pragma once

/* The +CCLK clock reply. The ISO 8601 time text it gives is made by
 * kx-iso8601-time.h, included here for the callers of both. */

#include "kx-iso8601-time.h"
#include "kx-network-timezone.h"

G_BEGIN_DECLS

/* Date, time and time zone of a +CCLK reply: the ISO 8601 text (always with
 * an offset) and/or a new time-zone record with the offset in minutes. At
 * least one output must be asked for. FALSE with a core Failed error. */
gboolean kx_parse_cclk_response (const char         *response,
                                 char              **iso8601p,
                                 KXNetworkTimezone **tzp,
                                 GError            **error);

G_END_DECLS
