#pragma once

/* What the self-check programs of the u-blox and Telit modules share. Built
 * into each of them, not into a library. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* Asserts that bands (a GArray of KXModemBand, sorted in place) holds
 * exactly the expected bands, in any order and with the same repeats; with
 * no band expected, that there is no list at all. */
void kx_test_helpers_compare_bands (GArray            *bands,
                                    const KXModemBand *expected_bands,
                                    guint              n_expected_bands);

G_END_DECLS
