#pragma once

/* The twenty value records of the shared vocabulary in one include, with
 * the error domain their readers report in. */

#include <glib.h>

G_BEGIN_DECLS

#include "kx-errors.h"

#include "kx-bearer-properties.h"
#include "kx-bearer-ip-config.h"
#include "kx-bearer-stats.h"
#include "kx-unlock-retries.h"
#include "kx-simple-status.h"
#include "kx-simple-connect-properties.h"
#include "kx-sms-properties.h"
#include "kx-call-properties.h"
#include "kx-call-audio-format.h"
#include "kx-location-3gpp.h"
#include "kx-location-cdma-bs.h"
#include "kx-location-gps-raw.h"
#include "kx-location-gps-nmea.h"
#include "kx-network-timezone.h"
#include "kx-signal.h"
#include "kx-firmware-properties.h"
#include "kx-firmware-update-settings.h"
#include "kx-cdma-manual-activation-properties.h"
#include "kx-kernel-event-properties.h"
#include "kx-pco.h"

G_END_DECLS
