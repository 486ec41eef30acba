#pragma once

/* The +CPMS storage words, shared with vendors whose +CPMS=? answer lists
 * the same words in another layout. */

#include <glib.h>

#include "kx-enums.h"

namespace kx {

/* The storage of a word ("SM", "ME", "MT", "SR", "BM", "TA", compared
 * exactly); UNKNOWN for any other word or none. */
KXSmsStorage sms_storage_from_text (const char *text);

/* New array of KXSmsStorage: one per quoted word of a +CPMS=? group, in
 * order; empty when the group quotes none. */
GArray *parse_cpms_storage_group (const char *group);

} // namespace kx
