#pragma once

/* Narrowing reported bands and mode combinations to what the modem can do. */

#include "kx-common-lists.h"

G_BEGIN_DECLS

/* New GArray of KXModemBand: the current bands, in their order, that are also
 * supported; NULL when either list is empty or only "unknown" or "any", or
 * when nothing is left. */
GArray *kx_filter_current_bands   (const GArray *supported_bands,
                                   const GArray *current_bands);
/* New GArray of KXModeCombination: the supported combinations within the
 * single all-modes item, plus that item itself when none equals it; never
 * empty. NULL with a critical on bad arguments. */
GArray *kx_filter_supported_modes (const GArray *all,
                                   const GArray *supported_combinations,
                                   gpointer      log_object);

G_END_DECLS
