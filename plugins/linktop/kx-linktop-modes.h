#pragma once

/* Linktop radio modes: the +CFUN? answer read as the modes currently
 * allowed. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* *allowed (required): NONE for the power states 0 and 4, 2G and 3G for 1,
 * 2G for 5, 3G for 6. FALSE with a core Failed error for any other state or
 * an answer that does not read. */
gboolean kx_linktop_parse_cfun_query_current_modes (const char   *response,
                                                    KXModemMode  *allowed,
                                                    GError      **error);

G_END_DECLS
