#pragma once

/* CDMA service state (+SPSERVICE?) and the Rm interface protocols (+CRM). */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* Both outputs are required. */
gboolean              kx_cdma_parse_spservice_read_response (const char                    *reply,
                                                             KXModemCdmaRegistrationState  *out_cdma_1x_state,
                                                             KXModemCdmaRegistrationState  *out_evdo_state);

/* The protocols of the +CRM=? range. On an index out of range the failing
 * end is stored as UNKNOWN. */
gboolean              kx_cdma_parse_crm_test_response       (const char              *reply,
                                                             KXModemCdmaRmProtocol   *min,
                                                             KXModemCdmaRmProtocol   *max,
                                                             GError                 **error);

/* +CRM index 0-4 to protocol and back. */
KXModemCdmaRmProtocol kx_cdma_get_rm_protocol_from_index    (guint    index,
                                                             GError **error);
guint                 kx_cdma_get_index_from_rm_protocol    (KXModemCdmaRmProtocol   protocol,
                                                             GError                **error);

G_END_DECLS
