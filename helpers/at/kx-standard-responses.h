#pragma once

/* Parsers of standard responses that need nothing else: +IFC=? (flow
 * control), +GSN (serial numbers), +CSIM (SIM retries) and the SUPL server
 * address. Errors are in the core domain. */

#include "kx-helper-enums.h"

G_BEGIN_DECLS

/* Methods both the TE and the TA support; 0 with an error on failure. */
KXFlowControl kx_parse_ifc_test_response (const char  *response,
                                          gpointer     log_object,
                                          GError     **error);
/* The value whose nick equals the text (any ASCII case); 0 with an
 * InvalidArgs error when none does. */
KXFlowControl kx_flow_control_from_string (const char  *str,
                                           GError     **error);
/* TRUE when an IMEI, MEID or ESN was found; each given out argument then
 * receives a new text or NULL. */
gboolean      kx_parse_gsn               (const char  *gsn,
                                          char       **out_imei,
                                          char       **out_meid,
                                          char       **out_esn);
/* Remaining PIN attempts (0-15), or -1 with an error. */
gint          kx_parse_csim_response     (const char  *response,
                                          GError     **error);
/* "FQDN:PORT" or "IPv4:PORT": the host name (or NULL) or the address in
 * network byte order (or 0), and the port; every output is optional. */
gboolean      kx_parse_supl_address      (const char  *supl,
                                          char       **out_fqdn,
                                          guint32     *out_ip,
                                          guint16     *out_port,
                                          GError     **error);

G_END_DECLS
