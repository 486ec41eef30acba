#pragma once

/* The +CGACT? reader, shared with vendor commands that answer in the same
 * "<tag>: <cid>,<state>" lines under their own tag (such as !SCACT?). */

#include <glib.h>

#include "kx-at-toolkit-private.h"

/* The pattern of one such line; `tag` is a pattern literal ("\\+CGACT",
 * "!SCACT"). Group 1 is the CID, group 2 the state. */
#define KX_PDP_ACTIVE_LINE_PATTERN(tag) tag ":\\s*(\\d+),(\\d+)"

namespace kx {

/* The compile flags of those line patterns. */
inline constexpr GRegexCompileFlags PDP_ACTIVE_LINE_FLAGS =
  (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY);

/* New list of KX3gppPdpContextActive from every match of `line` (a
 * KX_PDP_ACTIVE_LINE_PATTERN with PDP_ACTIVE_LINE_FLAGS), sorted by CID;
 * NULL for a NULL or empty reply, for a reply without such lines, or with an
 * error when a line does not read (a state other than 0 or 1 included). */
GList *parse_pdp_active_list (const char  *reply,
                              AtPattern   *line,
                              GError     **error);

} // namespace kx
