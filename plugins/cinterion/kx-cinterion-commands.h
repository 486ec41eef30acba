#pragma once

/* Cinterion commands around a data connection and the network: supported
 * +CNMI settings, indicator reports (^SIND), the data-call state (^SWWAN),
 * the stored authentication (^SGAUTH) and the command that writes it, the
 * GPRS monitor (^SMONG), the serving-cell monitor (^SMONI) and the operator
 * profile (^SCFG "MEopMode/Prov/Cfg"). */

#include <glib.h>

#include "kx-bearer-properties.h"
#include "kx-charsets.h"
#include "kx-cinterion-bands.h"
#include "kx-enums.h"
#include "kx-signal.h"

G_BEGIN_DECLS

typedef enum KX_ENUM_BASE (gint) {
  KX_BEARER_CONNECTION_STATUS_UNKNOWN = 0,
  KX_BEARER_CONNECTION_STATUS_DISCONNECTED = 1,
  KX_BEARER_CONNECTION_STATUS_CONNECTED = 3,
} KXBearerConnectionStatus;

/* AT+CNMI=?: each requested location gets a new array of guint (or NULL when
 * the response lists nothing there); any location may be NULL. */
gboolean                 kx_cinterion_parse_cnmi_test        (const char  *response,
                                                              GArray     **supported_mode,
                                                              GArray     **supported_mt,
                                                              GArray     **supported_bm,
                                                              GArray     **supported_ds,
                                                              GArray     **supported_bfr,
                                                              GError     **error);

/* ^SIND: description (new text), mode and value; any location may be NULL. */
gboolean                 kx_cinterion_parse_sind_response    (const char  *response,
                                                              char       **description,
                                                              guint       *mode,
                                                              guint       *value,
                                                              GError     **error);

/* The access technology of a ^SIND "psinfo" value. */
KXModemAccessTechnology  kx_cinterion_get_access_technology_from_sind_psinfo (guint    psinfo,
                                                                              gpointer log_object);

/* The state of context `cid` in an AT^SWWAN? response; UNKNOWN with an error
 * when it cannot be told. The empty response means no context is up. */
KXBearerConnectionStatus kx_cinterion_parse_swwan_response   (const char  *response,
                                                              guint        cid,
                                                              gpointer     log_object,
                                                              GError     **error);

/* The authentication of context `cid` in an AT^SGAUTH? response, and its
 * user name (new text, or NULL when none is stored). */
gboolean                 kx_cinterion_parse_sgauth_response  (const char           *response,
                                                              guint                 cid,
                                                              KXBearerAllowedAuth  *out_auth,
                                                              char                **out_username,
                                                              GError              **error);

/* The ^SGAUTH authentication type as a KXBearerAllowedAuth. */
KXBearerAllowedAuth      kx_auth_type_from_cinterion_auth_type (gint cinterion_auth);

/* The "^SGAUTH=..." command (new text) that sets the authentication of the
 * bearer properties on context `cid`, or NULL when none is needed. */
char                    *kx_cinterion_build_auth_string      (gpointer                log_object,
                                                              KXCinterionModemFamily  modem_family,
                                                              KXBearerProperties     *config,
                                                              guint                   cid);

/* The packet-data technology of the serving cell in an AT^SMONG response. */
gboolean                 kx_cinterion_parse_smong_response   (const char               *response,
                                                              KXModemAccessTechnology  *access_tech,
                                                              GError                  **error);

/* AT^SMONI: the technology (2, 3 or 4; 0 while searching) and its
 * measurements as reported, in dBm or dB; the others stay KX_SIGNAL_UNKNOWN.
 * Every location is required. */
gboolean                 kx_cinterion_parse_smoni_query_response (const char  *response,
                                                                  guint       *out_tech,
                                                                  gdouble     *out_rssi,
                                                                  gdouble     *out_ecn0,
                                                                  gdouble     *out_rscp,
                                                                  gdouble     *out_rsrp,
                                                                  gdouble     *out_rsrq,
                                                                  GError     **error);

/* AT^SMONI as new signal records: the one of the reported technology, NULL
 * for the others; any location may be NULL. */
gboolean                 kx_cinterion_smoni_response_to_signal_info (const char  *response,
                                                                     KXSignal   **out_signal_2g,
                                                                     KXSignal   **out_signal_3g,
                                                                     KXSignal   **out_signal_4g,
                                                                     GError     **error);

/* The context the operator profile of ^SCFG "MEopMode/Prov/Cfg" uses for
 * data. */
gboolean                 kx_cinterion_provcfg_response_to_cid (const char              *response,
                                                               KXCinterionModemFamily   modem_family,
                                                               KXModemCharset           charset,
                                                               gpointer                 log_object,
                                                               guint                   *cid,
                                                               GError                 **error);

G_END_DECLS
