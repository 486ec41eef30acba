#pragma once

/* The scan reply as a list of KXModem3gppNetwork records, and the scan's wait. */

#include "kx-modem-3gpp-network.h"

namespace kx {

/* One new record per dictionary of results ("aa{sv}"), at the head of the
 * list, so the list comes in the reverse order of the reply; NULL for an
 * empty array. Takes the reply over. */
GList *create_networks_list (GVariant *results);

/* The wait (ms) of a Scan call on the 3GPP proxy: several minutes, or the
 * proxy's own default when that is longer. */
gint scan_timeout_ms (gpointer proxy);

} // namespace kx
