/*
 * Parses !SCACT? answers with the shared active-context list reader and a !SCACT line pattern kept
 * in a function-local static.
 */
#include "kx-sierra-pdp.h"

#include "kx-3gpp-pdp-private.h"

GList *
kx_sierra_parse_scact_read_response (const char  *reply,
                                     GError     **error)
{
  static kx::AtPattern scact_line { KX_PDP_ACTIVE_LINE_PATTERN ("!SCACT"), kx::PDP_ACTIVE_LINE_FLAGS };
  return kx::parse_pdp_active_list (reply, &scact_line, error);
}
