#pragma once

/* Cinterion radio bands: the ^SCFG "Radio/Band" test and query responses, and
 * the mask words that select a list of bands. Older modems keep one mask for
 * every band (the single format); newer ones one mask per access technology,
 * under "Radio/Band/2G", "Radio/Band/3G" and "Radio/Band/4G" (the multiple
 * format). */

#include <glib.h>

#include "kx-charsets.h"
#include "kx-enums.h"

G_BEGIN_DECLS

/* Which bit stands for which band, and how masks are written. */
typedef enum KX_ENUM_BASE (gint) {
  KX_CINTERION_MODEM_FAMILY_DEFAULT = 0,
  /* Masks travel in the modem character set; every technology must keep at
   * least one band. */
  KX_CINTERION_MODEM_FAMILY_PLS62 = 1,
} KXCinterionModemFamily;

typedef enum KX_ENUM_BASE (gint) {
  KX_CINTERION_RADIO_BAND_FORMAT_SINGLE = 0,
  KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE = 1,
} KXCinterionRadioBandFormat;

/* The mask words of a band selection, by index. The single format uses word
 * 0 alone, for bands of every technology. */
#define KX_CINTERION_RADIO_BAND_WORD_2G        0
#define KX_CINTERION_RADIO_BAND_WORD_3G        1
#define KX_CINTERION_RADIO_BAND_WORD_4G        2
#define KX_CINTERION_RADIO_BAND_WORD_4G_SECOND 3
#define KX_CINTERION_RADIO_BAND_N_WORDS        4

/* AT^SCFG=?: a new, never empty array of KXModemBand and the format the modem
 * uses; FALSE with a core error. Both output locations are required. */
gboolean kx_cinterion_parse_scfg_test     (const char                  *response,
                                           KXCinterionModemFamily       modem_family,
                                           KXModemCharset               charset,
                                           GArray                     **supported_bands,
                                           KXCinterionRadioBandFormat  *format,
                                           GError                     **error);

/* AT^SCFG? in the given format (SINGLE or MULTIPLE): a new, never empty
 * array of the current bands; FALSE with a core error. */
gboolean kx_cinterion_parse_scfg_response (const char                  *response,
                                           KXCinterionModemFamily       modem_family,
                                           KXModemCharset               charset,
                                           GArray                     **current_bands,
                                           KXCinterionRadioBandFormat   format,
                                           GError                     **error);

/* The four mask words that select `bands` (KXModemBand; "any" alone selects
 * the supported words). `supported_radio_band` is the caller's four words
 * for the modem, or NULL. With `only_2g` a single-format selection must be
 * one of the 2G combinations the modem takes. The four words of
 * `out_radio_band` are written only on success. */
gboolean kx_cinterion_build_band          (GArray                      *bands,
                                           const guint32               *supported_radio_band,
                                           gboolean                     only_2g,
                                           KXCinterionRadioBandFormat   format,
                                           KXCinterionModemFamily       modem_family,
                                           guint32                     *out_radio_band,
                                           GError                     **error);

G_END_DECLS
