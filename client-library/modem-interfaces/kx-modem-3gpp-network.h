#pragma once

/* KXModem3gppNetwork: one network found by a 3GPP scan (a boxed value),
 * made by the 3GPP object from the scan's reply. */

#include "kx-enums.h"

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_MODEM_3GPP_NETWORK (kx_modem_3gpp_network_get_type ())

typedef struct _KXModem3gppNetwork KXModem3gppNetwork;

GType kx_modem_3gpp_network_get_type (void);
/* Frees the record and its texts; nothing for NULL. */
void  kx_modem_3gpp_network_free (KXModem3gppNetwork *network);

KXModem3gppNetworkAvailability kx_modem_3gpp_network_get_availability (KXModem3gppNetwork *network);
/* The record's own texts; NULL when the scan gave none. */
const gchar *kx_modem_3gpp_network_get_operator_long (KXModem3gppNetwork *network);
const gchar *kx_modem_3gpp_network_get_operator_short (KXModem3gppNetwork *network);
const gchar *kx_modem_3gpp_network_get_operator_code (KXModem3gppNetwork *network);
KXModemAccessTechnology kx_modem_3gpp_network_get_access_technology (KXModem3gppNetwork *network);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModem3gppNetwork, kx_modem_3gpp_network_free)
