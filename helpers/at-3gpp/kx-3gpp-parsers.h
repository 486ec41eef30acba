#pragma once

/* The standard 3GPP and CDMA command parsers and builders in one include. */

#include <glib.h>

G_BEGIN_DECLS

#include "kx-3gpp-registration.h"
#include "kx-3gpp-radio.h"
#include "kx-3gpp-operator.h"
#include "kx-3gpp-signal.h"
#include "kx-3gpp-signal-info.h"
#include "kx-3gpp-pdp.h"
#include "kx-3gpp-cid-select.h"
#include "kx-3gpp-cgev.h"
#include "kx-3gpp-sms.h"
#include "kx-3gpp-sim.h"
#include "kx-3gpp-calls.h"
#include "kx-3gpp-indicators.h"
#include "kx-cdma-service.h"
#include "kx-cdma-eri.h"
#include "kx-cdma-band.h"

G_END_DECLS
