#pragma once

/* u-blox commands beyond the model tables: PIN and PUK counters (+UPINCNT),
 * USB profile (+UUSBCONF), networking mode (+UBMCONF), a context's
 * addresses (+UIPADDR), power state (+CFUN), bands by u-blox band number
 * (+UACT), authentication methods (+UAUTHREQ=?) and data counters
 * (+UGCNTRD). Stateless; lists and texts returned are new and belong to the
 * caller; outputs are written only on success. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

typedef enum KX_ENUM_BASE (gint) {
  KX_UBLOX_USB_PROFILE_UNKNOWN = 0,
  KX_UBLOX_USB_PROFILE_RNDIS   = 1,
  KX_UBLOX_USB_PROFILE_ECM     = 2,
  KX_UBLOX_USB_PROFILE_UNNAMED = 3,
} KXUbloxUsbProfile;

typedef enum KX_ENUM_BASE (gint) {
  KX_UBLOX_NETWORKING_MODE_UNKNOWN = 0,
  KX_UBLOX_NETWORKING_MODE_ID1     = 1,
  KX_UBLOX_NETWORKING_MODE_ID2     = 2,
} KXUbloxNetworkingMode;

/* One bit per +UAUTHREQ authentication value (0 to 3); 0 is none known. */
typedef enum KX_ENUM_BASE (guint) {
  KX_UBLOX_BEARER_ALLOWED_AUTH_NONE = 1,
  KX_UBLOX_BEARER_ALLOWED_AUTH_PAP  = 2,
  KX_UBLOX_BEARER_ALLOWED_AUTH_CHAP = 4,
  KX_UBLOX_BEARER_ALLOWED_AUTH_AUTO = 8,
} KXUbloxBearerAllowedAuth;
KX_DEFINE_FLAG_OPERATORS (KXUbloxBearerAllowedAuth)

/* All four locations are required. */
gboolean                 kx_ublox_parse_upincnt_response         (const char  *response,
                                                                  guint       *out_pin_attempts,
                                                                  guint       *out_pin2_attempts,
                                                                  guint       *out_puk_attempts,
                                                                  guint       *out_puk2_attempts,
                                                                  GError     **error);
gboolean                 kx_ublox_parse_uusbconf_response        (const char         *response,
                                                                  KXUbloxUsbProfile  *out_profile,
                                                                  GError            **error);
gboolean                 kx_ublox_parse_ubmconf_response         (const char             *response,
                                                                  KXUbloxNetworkingMode  *out_mode,
                                                                  GError                **error);
/* Each location may be NULL; a text whose field is empty comes back NULL. */
gboolean                 kx_ublox_parse_uipaddr_response         (const char  *response,
                                                                  guint       *out_cid,
                                                                  char       **out_if_name,
                                                                  char       **out_ipv4_address,
                                                                  char       **out_ipv4_subnet,
                                                                  char       **out_ipv6_global_address,
                                                                  char       **out_ipv6_link_local_address,
                                                                  GError     **error);
gboolean                 kx_ublox_parse_cfun_response            (const char         *response,
                                                                  KXModemPowerState  *out_state,
                                                                  GError            **error);

/* +UACT?: GArray of KXModemBand; a number that is no band gives
 * KX_MODEM_BAND_UNKNOWN at its place. */
GArray                  *kx_ublox_parse_uact_response            (const char  *response,
                                                                  GError     **error);
/* +UACT=?: the 2G, 3G and 4G lists (all three locations required); a
 * technology the modem lists no band of comes back NULL. */
gboolean                 kx_ublox_parse_uact_test                (const char  *response,
                                                                  gpointer     log_object,
                                                                  GArray     **bands2g_out,
                                                                  GArray     **bands3g_out,
                                                                  GArray     **bands4g_out,
                                                                  GError     **error);
/* bands: GArray of KXModemBand. */
char                    *kx_ublox_build_uact_set_command         (GArray      *bands,
                                                                  GError     **error);

/* 0 with an error on failure. */
KXUbloxBearerAllowedAuth kx_ublox_parse_uauthreq_test            (const char  *response,
                                                                  gpointer     log_object,
                                                                  GError     **error);

/* The counters of one context (cid above 0); each location may be NULL. */
gboolean                 kx_ublox_parse_ugcntrd_response_for_cid (const char  *response,
                                                                  guint        cid,
                                                                  guint64     *out_session_tx_bytes,
                                                                  guint64     *out_session_rx_bytes,
                                                                  guint64     *out_total_tx_bytes,
                                                                  guint64     *out_total_rx_bytes,
                                                                  GError     **error);

G_END_DECLS
