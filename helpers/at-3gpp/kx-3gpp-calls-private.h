#pragma once

/* The +CLCC list reader, shared with vendor messages that list calls in the
 * same fields under their own tag (such as ^SLCC). */

#include <glib.h>

#include <span>

#include "kx-3gpp-calls.h"
#include "kx-at-toolkit-private.h"

namespace kx {

/* How the lines of one kind of call list read. */
struct CallListLines {
  AtPattern                    *line;          /* one match a call: groups 1 to 3 are index,
                                                * direction and state */
  guint                         number_group;  /* the number, when the line has it */
  std::span<const KXCallState>  states;        /* the state of each state number */
  const char                   *tag;           /* "+CLCC", "^SLCC": named in the warnings */
  const char                   *log_module;    /* NULL: the helper library's own */
};

/* New list of KX3gppCallInfo, one per line in line order (NULL when none
 * reads). A line whose index, direction (0 or 1) or state does not read is
 * logged as a warning ("couldn't parse call index from <tag> line", and the
 * same of the direction and the state) and left out. FALSE with the error
 * only when the matching itself fails. */
gboolean parse_call_list (const CallListLines  &lines,
                          const char           *text,
                          gpointer              log_object,
                          GList               **out_list,
                          GError              **error);

} // namespace kx
