#pragma once

/* The enhanced roaming indicator (ERI) and its standard descriptions. */

#include <glib.h>

G_BEGIN_DECLS

/* TRUE when the indicator in `reply` is a known code: stores whether it
 * means roaming and, when asked, its static description (may be NULL). The
 * number itself is stored in out_ind whenever it reads. */
gboolean kx_cdma_parse_eri (const char   *reply,
                            gboolean     *out_roaming,
                            guint        *out_ind,
                            const char  **out_desc);

G_END_DECLS
