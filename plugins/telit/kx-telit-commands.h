#pragma once

/* Telit modems: the radio bands (#BND), the SIM status (#QSS?) and the mode
 * combinations a Telit modem can be set to. Stateless; lists and texts
 * returned are new and belong to the caller. */

#include <glib.h>

#include "kx-common-lists.h"
#include "kx-enums.h"

G_BEGIN_DECLS

/* The SIM status the modem reports, 0 to 3, or -1 when the response is not
 * usable. */
typedef gint KXTelitQssStatus;

/* The flags say which technologies the modem has and whether it numbers its
 * 3G band sets by the alternate table; at least one technology. bands: GArray
 * of KXModemBand. */
char             *kx_telit_build_bnd_request        (GArray      *bands,
                                                     gboolean     modem_is_2g,
                                                     gboolean     modem_is_3g,
                                                     gboolean     modem_is_4g,
                                                     gboolean     modem_alternate_3g_bands,
                                                     GError     **error);
/* #BND=? (the supported bands) and #BND? (the current ones): GArray of
 * KXModemBand, each band once. */
GArray           *kx_telit_parse_bnd_test_response  (const char  *response,
                                                     gboolean     modem_is_2g,
                                                     gboolean     modem_is_3g,
                                                     gboolean     modem_is_4g,
                                                     gboolean     modem_alternate_3g_bands,
                                                     gpointer     log_object,
                                                     GError     **error);
GArray           *kx_telit_parse_bnd_query_response (const char  *response,
                                                     gboolean     modem_is_2g,
                                                     gboolean     modem_is_3g,
                                                     gboolean     modem_is_4g,
                                                     gboolean     modem_alternate_3g_bands,
                                                     gpointer     log_object,
                                                     GError     **error);

KXTelitQssStatus  kx_telit_parse_qss_query          (const char  *response,
                                                     GError     **error);

/* GArray of the seven KXModeCombination of 2G, 3G and 4G, none preferred. */
GArray           *kx_telit_build_modes_list         (void);

G_END_DECLS
