#pragma once

/* Thuraya SMS storage: the +CPMS=? answer, which this modem writes without
 * parentheses, its three storage lists separated by blanks. */

#include <glib.h>

G_BEGIN_DECLS

/* New arrays of guint KXSmsStorage values (g_array_unref), one per list in
 * the order of the answer; all three outputs are required. FALSE with a core
 * Failed error unless the answer has exactly three lists. */
gboolean kx_thuraya_3gpp_parse_cpms_test_response (const char  *reply,
                                                   GArray     **mem1,
                                                   GArray     **mem2,
                                                   GArray     **mem3,
                                                   GError     **error);

G_END_DECLS
