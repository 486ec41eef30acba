#pragma once

/* Modems on XMM chipsets: access technologies and bands (+XACT), extended
 * signal quality (+XCESQ) and the location service (+XLCSLSR=?, +XLCSSLP?).
 * Stateless; lists, records and texts returned are new and belong to the
 * caller; outputs are written only on success. */

#include <glib.h>

#include "kx-common-lists.h"
#include "kx-enums.h"
#include "kx-signal.h"

G_BEGIN_DECLS

/* +XACT=?: the supported combinations (GArray of KXModeCombination, narrowed
 * to the technologies of the bands) and bands (GArray of KXModemBand, in
 * response order). Both locations are required. */
gboolean     kx_xmm_parse_xact_test_response      (const char  *response,
                                                   gpointer     log_object,
                                                   GArray     **modes_out,
                                                   GArray     **bands_out,
                                                   GError     **error);
/* +XACT?: the current combination and bands; at least one location. */
gboolean     kx_xmm_parse_xact_query_response     (const char         *response,
                                                   KXModeCombination  *mode_out,
                                                   GArray            **bands_out,
                                                   GError            **error);
/* +XACT=: mode and bands (GArray of KXModemBand) may each be NULL, not both. */
char        *kx_xmm_build_xact_set_command        (const KXModeCombination  *mode,
                                                   const GArray             *bands,
                                                   GError                  **error);
/* The widest allowed set among the combinations without a preferred mode. */
KXModemMode  kx_xmm_get_modem_mode_any            (const GArray *combinations);

/* +XCESQ: the seven levels as the modem gives them; all required. */
gboolean     kx_xmm_parse_xcesq_query_response    (const char  *response,
                                                   guint       *out_rxlev,
                                                   guint       *out_ber,
                                                   guint       *out_rscp,
                                                   guint       *out_ecn0,
                                                   guint       *out_rsrq,
                                                   guint       *out_rsrp,
                                                   gint        *out_rssnr,
                                                   GError     **error);
/* One new record per technology that has a value, NULL for the others; each
 * location may be NULL. */
gboolean     kx_xmm_xcesq_response_to_signal_info (const char  *response,
                                                   gpointer     log_object,
                                                   KXSignal   **out_gsm,
                                                   KXSignal   **out_umts,
                                                   KXSignal   **out_lte,
                                                   GError     **error);

/* +XLCSLSR=?: what the location service accepts; each location may be NULL. */
gboolean     kx_xmm_parse_xlcslsr_test_response   (const char  *response,
                                                   gboolean    *transport_protocol_invalid_supported,
                                                   gboolean    *transport_protocol_supl_supported,
                                                   gboolean    *standalone_position_mode_supported,
                                                   gboolean    *ms_assisted_based_position_mode_supported,
                                                   gboolean    *loc_response_type_nmea_supported,
                                                   gboolean    *gnss_type_gps_glonass_supported,
                                                   GError     **error);
/* +XLCSSLP?: the SUPL server as "address:port"; the location may be NULL. */
gboolean     kx_xmm_parse_xlcsslp_query_response  (const char  *response,
                                                   char       **supl_server,
                                                   GError     **error);

G_END_DECLS
