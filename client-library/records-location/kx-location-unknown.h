#pragma once

/* The unknown value of a coordinate or altitude in the location records:
 * minus the largest finite double, compared by exact equality. */

#include <glib.h>

G_BEGIN_DECLS

#define KX_LOCATION_LONGITUDE_UNKNOWN (-G_MAXDOUBLE)
#define KX_LOCATION_LATITUDE_UNKNOWN  (-G_MAXDOUBLE)
#define KX_LOCATION_ALTITUDE_UNKNOWN  (-G_MAXDOUBLE)

G_END_DECLS
