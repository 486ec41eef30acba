#pragma once

/* The character sets and the general response utilities in one include. */

#include "kx-charsets.h"
#include "kx-response-text.h"
#include "kx-bit-utils.h"
#include "kx-device-identifier.h"
#include "kx-band-mode-filter.h"
#include "kx-time-utils.h"
#include "kx-standard-responses.h"
