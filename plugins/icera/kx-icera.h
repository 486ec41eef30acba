#pragma once

/* Icera commands: the IP configuration of a connected context
 * (%IPDPADDR). */

#include <glib.h>

#include "kx-bearer-ip-config.h"

G_BEGIN_DECLS

/* AT%IPDPADDR for context `cid`: new IPv4 and IPv6 configurations, each NULL
 * when the response has none. Firmware versions differ in how many items
 * they send and where the netmask and gateway stand, so values are picked by
 * position and by the shape of their text. Both locations are required. */
gboolean kx_icera_parse_ipdpaddr_response (const char         *response,
                                           guint               cid,
                                           KXBearerIpConfig  **out_ip4_config,
                                           KXBearerIpConfig  **out_ip6_config,
                                           GError            **error);

G_END_DECLS
