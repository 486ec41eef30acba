#pragma once

/* Sierra packet data contexts: the !SCACT? answer, the activation state of
 * each context, in the lines of a +CGACT? answer under another tag. */

#include <glib.h>

#include "kx-3gpp-pdp.h"

G_BEGIN_DECLS

/* New list of KX3gppPdpContextActive sorted by CID (free with
 * kx_3gpp_pdp_context_active_list_free); NULL for an empty reply or one
 * without such lines, and NULL with a core Failed error when a line does not
 * read. */
GList *kx_sierra_parse_scact_read_response (const char  *reply,
                                            GError     **error);

G_END_DECLS
