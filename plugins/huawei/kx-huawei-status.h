#pragma once

/* Huawei status answers and unsolicited messages: the data-connection state
 * (^NDISSTAT, ^NDISSTATQRY), the IPv4 settings (^DHCP), the system
 * information (^SYSINFO, ^SYSINFOEX), the network time (^NWTIME, ^TIME), the
 * signal (^HCSQ), the voice setting (^CVOICE) and the port layout
 * (^GETPORTMODE). Each parser returns FALSE (or NULL) with a core error when
 * the answer does not read. */

#include <glib.h>

#include "kx-enums.h"
#include "kx-huawei-enums.h"
#include "kx-network-timezone.h"

G_BEGIN_DECLS

/* Which IP families the answer names, and for each named one whether it is
 * connected (written only with its available flag TRUE). All four outputs
 * are required. */
gboolean kx_huawei_parse_ndisstatqry_response (const char  *response,
                                               gboolean    *ipv4_available,
                                               gboolean    *ipv4_connected,
                                               gboolean    *ipv6_available,
                                               gboolean    *ipv6_connected,
                                               GError     **error);

/* IPv4 values whose least significant byte is the first octet of the dotted
 * address; the prefix is the netmask's length. Everything is required. */
gboolean kx_huawei_parse_dhcp_response (const char  *reply,
                                        guint       *out_address,
                                        guint       *out_prefix,
                                        guint       *out_gateway,
                                        guint       *out_dns1,
                                        guint       *out_dns2,
                                        GError     **error);

/* All outputs are required. The submode outputs are written only when the
 * answer has a submode: set them beforehand. */
gboolean kx_huawei_parse_sysinfo_response (const char  *reply,
                                           guint       *out_srv_status,
                                           guint       *out_srv_domain,
                                           guint       *out_roam_status,
                                           guint       *out_sys_mode,
                                           guint       *out_sim_state,
                                           gboolean    *out_sys_submode_valid,
                                           guint       *out_sys_submode,
                                           GError     **error);

/* All outputs are required. */
gboolean kx_huawei_parse_sysinfoex_response (const char  *reply,
                                             guint       *out_srv_status,
                                             guint       *out_srv_domain,
                                             guint       *out_roam_status,
                                             guint       *out_sim_state,
                                             guint       *out_sys_mode,
                                             guint       *out_sys_submode,
                                             GError     **error);

/* A new ISO 8601 text and/or a new time-zone record (offsets in minutes);
 * at least one of the two is required. ^TIME carries no time zone: asking
 * for one fails with a core Unsupported error. */
gboolean kx_huawei_parse_nwtime_response (const char         *response,
                                          char              **iso8601p,
                                          KXNetworkTimezone **tzp,
                                          GError            **error);
gboolean kx_huawei_parse_time_response   (const char         *response,
                                          char              **iso8601p,
                                          KXNetworkTimezone **tzp,
                                          GError            **error);

/* Every output may be NULL; a value the answer lacks is left as it was. */
gboolean kx_huawei_parse_hcsq_response (const char               *response,
                                        KXModemAccessTechnology  *out_act,
                                        guint                    *out_value1,
                                        guint                    *out_value2,
                                        guint                    *out_value3,
                                        guint                    *out_value4,
                                        guint                    *out_value5,
                                        GError                  **error);

/* The sampling rate and bit count of the voice channel; either output may
 * be NULL. A device without voice fails with a core Unsupported error. */
gboolean kx_huawei_parse_cvoice_response (const char  *response,
                                          guint       *out_sampling_rate,
                                          guint       *out_bits,
                                          GError     **error);

/* New array of guint KXHuaweiPortMode values, one per port in the order of
 * the answer; NULL with an error when none was read. */
GArray  *kx_huawei_parse_getportmode_response (const char  *response,
                                               gpointer     log_object,
                                               GError     **error);

G_END_DECLS
