#pragma once

/* The character sets and the general response utilities in one include. */

#include <glib.h>

G_BEGIN_DECLS

#include "kx-charsets.h"
#include "kx-response-text.h"
#include "kx-bit-utils.h"
#include "kx-device-identifier.h"
#include "kx-band-mode-filter.h"
#include "kx-time-utils.h"
#include "kx-standard-responses.h"

G_END_DECLS
