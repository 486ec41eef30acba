#pragma once

/* The key table of the bearer properties, for the simple-connect properties
 * that wrap one bearer record and take its keys as their own. */

#include "kx-record-frame-private.h"

namespace kx {

extern const RecordDesc bearer_properties_desc;

} // namespace kx
