#pragma once

/* GPS NMEA location: the latest NMEA sentence of each type (a GSV series is
 * kept whole), carried as one text of sentences separated by "\r\n". */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_LOCATION_GPS_NMEA (kx_location_gps_nmea_get_type ())
G_DECLARE_FINAL_TYPE (KXLocationGpsNmea, kx_location_gps_nmea, KX, LOCATION_GPS_NMEA, GObject)

KXLocationGpsNmea *kx_location_gps_nmea_new        (void);

/* TRUE when the trace was kept (or already held), FALSE when dropped. */
gboolean           kx_location_gps_nmea_add_trace  (KXLocationGpsNmea *self, const char *trace);
/* The stored trace for a sentence key such as "$GPGGA", or NULL. */
const char        *kx_location_gps_nmea_get_trace  (KXLocationGpsNmea *self, const char *trace_type);
/**
 * kx_location_gps_nmea_get_traces:
 *
 * Returns: (transfer full) (nullable): new copies, or NULL when nothing is
 *   stored
 */
char             **kx_location_gps_nmea_get_traces (KXLocationGpsNmea *self);
/* New text of all traces, "" when none. */
char              *kx_location_gps_nmea_build_full (KXLocationGpsNmea *self);

/* New full "s" reference; NULL with a critical for no record. */
GVariant          *kx_location_gps_nmea_get_string_variant      (KXLocationGpsNmea *self);
KXLocationGpsNmea *kx_location_gps_nmea_new_from_string_variant (GVariant *string, GError **error);

G_END_DECLS
