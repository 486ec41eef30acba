#pragma once

/* Quectel time-zone updates: the +CTZU=? answer, the update modes offered. */

#include <glib.h>

G_BEGIN_DECLS

/* Whether the modem offers mode 0 (no updates), 1 (updates) and 3 (updates
 * that also set the real-time clock); all three outputs are required, and
 * log_object goes to the log sink (may be NULL). FALSE with a core Failed
 * error when the answer is not one list of numbers. */
gboolean kx_quectel_parse_ctzu_test_response (const char  *response,
                                              gpointer     log_object,
                                              gboolean    *supports_disable,
                                              gboolean    *supports_enable,
                                              gboolean    *supports_enable_update_rtc,
                                              GError     **error);

G_END_DECLS
