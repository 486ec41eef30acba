#pragma once

/* GPS raw location: a position fix built from NMEA GGA sentences (UTC time,
 * latitude north positive, longitude east positive, altitude). */

#include <glib-object.h>

#include "kx-location-unknown.h"

G_BEGIN_DECLS

#define KX_TYPE_LOCATION_GPS_RAW (kx_location_gps_raw_get_type ())
G_DECLARE_FINAL_TYPE (KXLocationGpsRaw, kx_location_gps_raw, KX, LOCATION_GPS_RAW, GObject)

KXLocationGpsRaw *kx_location_gps_raw_new           (void);

const char       *kx_location_gps_raw_get_utc_time  (KXLocationGpsRaw *self);
gdouble           kx_location_gps_raw_get_latitude  (KXLocationGpsRaw *self);
gdouble           kx_location_gps_raw_get_longitude (KXLocationGpsRaw *self);
gdouble           kx_location_gps_raw_get_altitude  (KXLocationGpsRaw *self);
/* TRUE when the trace was taken as a GGA sentence. Once a $GNGGA sentence
 * has been seen, $GPGGA sentences are ignored. */
gboolean          kx_location_gps_raw_add_trace     (KXLocationGpsRaw *self, const char *trace);

/* New full reference, or NULL for no record or an incomplete fix. */
GVariant         *kx_location_gps_raw_get_dictionary      (KXLocationGpsRaw *self);
KXLocationGpsRaw *kx_location_gps_raw_new_from_dictionary (GVariant *dictionary, GError **error);

G_END_DECLS
