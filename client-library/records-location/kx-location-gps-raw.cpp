/* GPS raw location record: a fix from GGA sentences. */

#include "kx-location-gps-raw.h"

#include <cstring>

#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-record-frame-private.h"

namespace {

// gga_pattern is compiled on first use. gngga_seen latches once a $GNGGA arrives and nothing here
// clears it. The fix fields start unknown and utc_time starts unset.
struct KXLocationGpsRawPrivate {
  kx::RegexRef gga_pattern;
  gboolean     gngga_seen = FALSE;
  kx::Text     utc_time;
  gdouble      latitude = KX_LOCATION_LATITUDE_UNKNOWN;
  gdouble      longitude = KX_LOCATION_LONGITUDE_UNKNOWN;
  gdouble      altitude = KX_LOCATION_ALTITUDE_UNKNOWN;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXLocationGpsRaw, kx_location_gps_raw, LOCATION_GPS_RAW)

namespace {

using Priv = KXLocationGpsRawPrivate;

}  // namespace

// Matches fourteen comma-separated GGA fields and then the text after '*'. Group 1 is the time,
// groups 2 and 3 are latitude and its hemisphere, groups 4 and 5 are longitude and its hemisphere,
// and group 9 is the altitude.
static constexpr const char *gga_pattern =
    "\\$G(?:P|N)GGA,(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*)\\*(.*).*";

static Priv *
priv_of (gpointer record)
{
  return kx::record_priv_of<KXLocationGpsRaw> (record);
}

// Altitude is optional: only the time and both coordinates are needed. This is also the desc
// writable test.
static gboolean
complete (gpointer record)
{
  Priv *priv = priv_of (record);
  return priv->utc_time && priv->longitude != KX_LOCATION_LONGITUDE_UNKNOWN &&
         priv->latitude != KX_LOCATION_LATITUDE_UNKNOWN;
}

static gboolean
finish (gpointer record, GError **error)
{
  if (complete (record))
    return TRUE;
  Priv *priv = priv_of (record);
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                       "Cannot create GPS RAW location from dictionary: mandatory parameters missing "
                       "(utc-time: %s, longitude: %s, latitude: %s)",
                       kx::record_yes_or_missing (priv->utc_time.get () != NULL),
                       kx::record_yes_or_missing (priv->longitude != KX_LOCATION_LONGITUDE_UNKNOWN),
                       kx::record_yes_or_missing (priv->latitude != KX_LOCATION_LATITUDE_UNKNOWN));
  return FALSE;
}

/* GGA writes degrees and minutes: ddmm.mmmm or dddmm.mmmm. */
static gboolean
read_coordinate (const char *text, gdouble *coordinate)
{
  // At least three characters must come before the dot: one degree digit and two minute digits.
  const char *dot = strchr (text, '.');
  if (!dot || dot - text < 3)
    return FALSE;

  // The minutes are the two digits before the dot plus the fraction. "4807.038" splits into
  // degrees "48" and minutes "07.038", giving 48 + 7.038 / 60 = 48.1173. "01131.000" gives 11 + 31
  // / 60 = 11.5167.
  const char *minutes_text = dot - 2;
  g_autofree char *degrees_text = g_strndup (text, (gsize) (minutes_text - text));
  gdouble degrees, minutes;
  if (!kx_get_double_from_str (minutes_text, &minutes) || !kx_get_double_from_str (degrees_text, &degrees))
    return FALSE;
  *coordinate = degrees + minutes / 60.0;
  return TRUE;
}

/* A coordinate group and its hemisphere group; the negative hemisphere
 * flips the sign. Unknown (the same value for both coordinates) when the
 * group does not read. */
static gdouble
match_coordinate (GMatchInfo *match_info, gint group, char negative_hemisphere)
{
  g_autofree char *text = g_match_info_fetch (match_info, group);
  g_autofree char *hemisphere = g_match_info_fetch (match_info, group + 1);
  gdouble coordinate;
  // An empty field has no dot, so it reads as unknown.
  if (!text || !read_coordinate (text, &coordinate))
    return KX_LOCATION_LATITUDE_UNKNOWN;
  // "4807.038" with "S" gives -48.1173. Any other hemisphere text, empty included, keeps the value
  // positive.
  return hemisphere && hemisphere[0] == negative_hemisphere ? -coordinate : coordinate;
}

static const kx::RecordField fields[] = {
  { .key = "utc-time", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, utc_time) },
  { .key = "longitude", .kind = kx::FieldKind::Double, .offset = offsetof (Priv, longitude),
    .unset = KX_LOCATION_LONGITUDE_UNKNOWN },
  { .key = "latitude", .kind = kx::FieldKind::Double, .offset = offsetof (Priv, latitude),
    .unset = KX_LOCATION_LATITUDE_UNKNOWN },
  { .key = "altitude", .kind = kx::FieldKind::Double, .offset = offsetof (Priv, altitude),
    .unset = KX_LOCATION_ALTITUDE_UNKNOWN },
};

static const kx::RecordDesc desc = {
  .get_type = kx_location_gps_raw_get_type,
  .fields = fields,
  .type_message = "Cannot create GPS RAW location from dictionary: invalid variant type received",
  .value_type_message = "Cannot create GPS RAW location from dictionary: key '%s' has unexpected value type '%s'",
  .finish = finish,
  .writable = complete,
};

KXLocationGpsRaw *
kx_location_gps_raw_new (void)
{
  return KX_LOCATION_GPS_RAW (g_object_new (KX_TYPE_LOCATION_GPS_RAW, NULL));
}

KX_RECORD_TEXT_GETTER (kx_location_gps_raw_get_utc_time, KXLocationGpsRaw, utc_time)
KX_RECORD_GETTER (kx_location_gps_raw_get_latitude, KXLocationGpsRaw, gdouble, latitude, KX_LOCATION_LATITUDE_UNKNOWN)
KX_RECORD_GETTER (kx_location_gps_raw_get_longitude, KXLocationGpsRaw, gdouble, longitude,
                  KX_LOCATION_LONGITUDE_UNKNOWN)
KX_RECORD_GETTER (kx_location_gps_raw_get_altitude, KXLocationGpsRaw, gdouble, altitude, KX_LOCATION_ALTITUDE_UNKNOWN)

gboolean
kx_location_gps_raw_add_trace (KXLocationGpsRaw *self, const char *trace)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return FALSE;
  KX_RETURN_VAL_IF_FAIL (trace != NULL, FALSE);

  /* A combined-constellation fix, once seen, wins over GPS-only ones. */
  if (g_str_has_prefix (trace, "$GPGGA")) {
    // A $GPGGA after the latch returns FALSE. Sentences of any other type also return FALSE,
    // further down.
    if (priv->gngga_seen)
      return FALSE;
  } else if (g_str_has_prefix (trace, "$GNGGA")) {
    priv->gngga_seen = TRUE;
  } else {
    return FALSE;
  }

  if (!priv->gga_pattern)
    priv->gga_pattern.reset (g_regex_new (gga_pattern, static_cast<GRegexCompileFlags> (G_REGEX_RAW | G_REGEX_OPTIMIZE),
                                          static_cast<GRegexMatchFlags> (0), NULL));
  g_autoptr (GMatchInfo) match_info = NULL;
  // A GGA sentence that fails the pattern still returns TRUE and leaves the fix fields untouched,
  // though a $GNGGA has already set the latch.
  if (!g_regex_match (priv->gga_pattern.get (), trace, static_cast<GRegexMatchFlags> (0), &match_info))
    return TRUE;

  // Time and both coordinates are overwritten from this sentence alone, so empty coordinate fields
  // make the previous coordinates unknown.
  priv->utc_time.reset (g_match_info_fetch (match_info, 1));
  priv->latitude = match_coordinate (match_info, 2, 'S');
  priv->longitude = match_coordinate (match_info, 4, 'W');
  // Reset before group 9 is read, so an altitude from an earlier sentence is never kept.
  priv->altitude = KX_LOCATION_ALTITUDE_UNKNOWN;
  kx_get_double_from_match_info (match_info, 9, &priv->altitude);
  return TRUE;
}

KX_RECORD_DICTIONARY_FUNCTIONS (kx_location_gps_raw_get_dictionary, kx_location_gps_raw_new_from_dictionary,
                                KXLocationGpsRaw, desc)
