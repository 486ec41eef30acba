#pragma once

/* Band-class and band texts of CDMA modems ("PCS", "CB", "A" ...). */

#include <glib.h>

G_BEGIN_DECLS

/* 1 for cellular ("1" or "C..."), 2 for PCS ("2" or "P..."), else 0. */
guint kx_cdma_normalize_class (const char *orig_class);

/* Band letter "A" to "F", or "Z" when there is none; a leading class letter
 * ("P"/"C") is stored in out_class (which may be NULL). */
char  kx_cdma_normalize_band  (const char *long_band,
                               guint      *out_class);

G_END_DECLS
