/* CDMA base-station location record. */

#include "kx-location-cdma-bs.h"

#include "kx-input-text-private.h"
#include "kx-record-frame-private.h"

namespace {

// Both coordinates start at the unknown value, so a new record fails known() until both are set.
struct KXLocationCdmaBsPrivate {
  gdouble latitude = KX_LOCATION_LATITUDE_UNKNOWN;
  gdouble longitude = KX_LOCATION_LONGITUDE_UNKNOWN;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXLocationCdmaBs, kx_location_cdma_bs, LOCATION_CDMA_BS)

namespace {

using Priv = KXLocationCdmaBsPrivate;

}  // namespace

/* A position needs both coordinates. */
static gboolean
known (gpointer record)
{
  Priv *priv = kx::record_priv_of<KXLocationCdmaBs> (record);
  return priv->longitude != KX_LOCATION_LONGITUDE_UNKNOWN && priv->latitude != KX_LOCATION_LATITUDE_UNKNOWN;
}

// Used as the desc finish hook. It succeeds only when both coordinates are known; otherwise the
// error reports the state of each coordinate.
static gboolean
finish (gpointer record, GError **error)
{
  if (known (record))
    return TRUE;
  Priv *priv = kx::record_priv_of<KXLocationCdmaBs> (record);
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                       "Cannot create CDMA BS location from dictionary: mandatory parameters missing "
                       "(longitude: %s, latitude: %s)",
                       kx::record_yes_or_missing (priv->longitude != KX_LOCATION_LONGITUDE_UNKNOWN),
                       kx::record_yes_or_missing (priv->latitude != KX_LOCATION_LATITUDE_UNKNOWN));
  return FALSE;
}

/* The reader takes the coordinates as sent, without range checks. */
static const kx::RecordField fields[] = {
  { .key = "longitude", .kind = kx::FieldKind::Double, .offset = offsetof (Priv, longitude),
    .unset = KX_LOCATION_LONGITUDE_UNKNOWN },
  { .key = "latitude", .kind = kx::FieldKind::Double, .offset = offsetof (Priv, latitude),
    .unset = KX_LOCATION_LATITUDE_UNKNOWN },
};

// Binds the two-field table to the shared dictionary code. known also serves as the writable test,
// which matches the header's NULL dictionary for an unknown coordinate.
static const kx::RecordDesc desc = {
  .get_type = kx_location_cdma_bs_get_type,
  .fields = fields,
  .type_message = "Cannot create CDMA BS location from dictionary: invalid variant type received",
  .value_type_message = "Cannot create CDMA BS location from dictionary: key '%s' has unexpected value type '%s'",
  .finish = finish,
  .writable = known,
};

KXLocationCdmaBs *
kx_location_cdma_bs_new (void)
{
  return KX_LOCATION_CDMA_BS (g_object_new (KX_TYPE_LOCATION_CDMA_BS, NULL));
}

KX_RECORD_GETTER (kx_location_cdma_bs_get_longitude, KXLocationCdmaBs, gdouble, longitude,
                  KX_LOCATION_LONGITUDE_UNKNOWN)
KX_RECORD_GETTER (kx_location_cdma_bs_get_latitude, KXLocationCdmaBs, gdouble, latitude, KX_LOCATION_LATITUDE_UNKNOWN)

gboolean
kx_location_cdma_bs_set (KXLocationCdmaBs *self, gdouble longitude, gdouble latitude)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return FALSE;
  /* Written so that a NaN fails both tests and is refused. */
  KX_RETURN_VAL_IF_FAIL ((longitude == KX_LOCATION_LONGITUDE_UNKNOWN || (longitude >= -180.0 && longitude <= 180.0)),
                         FALSE);
  KX_RETURN_VAL_IF_FAIL ((latitude == KX_LOCATION_LATITUDE_UNKNOWN || (latitude >= -90.0 && latitude <= 90.0)),
                         FALSE);
  // Compares the new pair with the stored one exactly. set (200.0, 10.0) is refused above and
  // changes nothing. set (KX_LOCATION_LONGITUDE_UNKNOWN, 45.0) passes and makes the record unknown
  // again.
  if (priv->longitude == longitude && priv->latitude == latitude)
    return FALSE;
  priv->longitude = longitude;
  priv->latitude = latitude;
  return TRUE;
}

// Both dictionary functions are built from desc, so they share its keys and messages.
KX_RECORD_DICTIONARY_FUNCTIONS (kx_location_cdma_bs_get_dictionary, kx_location_cdma_bs_new_from_dictionary,
                                KXLocationCdmaBs, desc)
