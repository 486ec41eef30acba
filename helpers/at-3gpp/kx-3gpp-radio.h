#pragma once

/* Radio access technologies and power state: +WS46=?, +CFUN?, +CEMODE, and
 * the free-text access-technology reader that vendor parsers use. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* New array of KXModemMode sets, in the order reported; NULL with an error. */
GArray                 *kx_3gpp_parse_ws46_test_response           (const char *reply,
                                                                    GError    **error);

gboolean                kx_3gpp_parse_cfun_query_response          (const char *reply,
                                                                    guint      *out_state,
                                                                    GError    **error);
gboolean                kx_3gpp_parse_cfun_query_generic_response  (const char         *reply,
                                                                    KXModemPowerState  *out_state,
                                                                    GError            **error);

/* New "+CEMODE=<n>" text; NULL for UNKNOWN. */
char                   *kx_3gpp_build_cemode_set_request           (KXModem3gppEpsUeModeOperation mode);
/* out_mode may be NULL. */
gboolean                kx_3gpp_parse_cemode_query_response        (const char                     *reply,
                                                                    KXModem3gppEpsUeModeOperation  *out_mode,
                                                                    GError                        **error);

/* Access technologies named anywhere in a free text ("LTE", "HSPA+", "EvDO
 * RelA", ...), as a mask. */
KXModemAccessTechnology kx_string_to_access_tech                   (const char *string);

G_END_DECLS
