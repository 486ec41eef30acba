#pragma once

/* The common helpers of the shared vocabulary in one include. */

#include <glib.h>

G_BEGIN_DECLS

#include "kx-enums.h"
#include "kx-errors.h"
#include "kx-number-parse.h"
#include "kx-hex.h"
#include "kx-key-value.h"
#include "kx-nick-parse.h"
#include "kx-common-lists.h"

G_END_DECLS
