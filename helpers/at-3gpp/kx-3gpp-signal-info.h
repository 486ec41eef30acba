#pragma once

/* Extended signal records from +CESQ levels. */

#include <glib.h>

#include "kx-signal.h"

G_BEGIN_DECLS

/* New KXSignal records per technology from one +CESQ reply; only the records
 * with a value are stored, and at least one must be. */
gboolean kx_3gpp_cesq_response_to_signal_info (const char  *reply,
                                               gpointer     log_object,
                                               KXSignal   **out_gsm,
                                               KXSignal   **out_umts,
                                               KXSignal   **out_lte,
                                               GError     **error);

G_END_DECLS
