#pragma once

/* Ericsson MBM commands: the IP configuration of a connected bearer
 * (*E2IPCFG) and the modem's own meanings of the +CFUN levels. */

#include <glib.h>

#include "kx-bearer-ip-config.h"
#include "kx-enums.h"

G_BEGIN_DECLS

/* AT*E2IPCFG?: a new IPv4 or IPv6 configuration, as the addresses of the
 * response tell; only the location of that family is written. Both
 * locations are required. */
gboolean kx_mbm_parse_e2ipcfg_response         (const char         *response,
                                                KXBearerIpConfig  **out_ip4_config,
                                                KXBearerIpConfig  **out_ip6_config,
                                                GError            **error);

/* AT+CFUN=?: the levels of the first list as a mask (bit n for level n,
 * levels 0 to 31). FALSE without an error when no level is listed. */
gboolean kx_mbm_parse_cfun_test                (const char  *response,
                                                gpointer     log_object,
                                                guint32     *supported_functions,
                                                GError     **error);

/* AT+CFUN?: the power state of the level. */
gboolean kx_mbm_parse_cfun_query_power_state   (const char         *response,
                                                KXModemPowerState  *out_state,
                                                GError            **error);

/* AT+CFUN?: the modes the level allows and, for the levels 5 (2G only) and
 * 6 (3G only), the level itself as the MBM mode; the MBM mode is not written
 * for other levels. */
gboolean kx_mbm_parse_cfun_query_current_modes (const char   *response,
                                                KXModemMode  *allowed,
                                                gint         *mbm_mode,
                                                GError      **error);

G_END_DECLS
