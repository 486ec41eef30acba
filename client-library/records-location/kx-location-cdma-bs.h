#pragma once

/* CDMA base-station location: longitude and latitude in degrees. */

#include <glib-object.h>

#include "kx-location-unknown.h"

G_BEGIN_DECLS

#define KX_TYPE_LOCATION_CDMA_BS (kx_location_cdma_bs_get_type ())
G_DECLARE_FINAL_TYPE (KXLocationCdmaBs, kx_location_cdma_bs, KX, LOCATION_CDMA_BS, GObject)

KXLocationCdmaBs *kx_location_cdma_bs_new           (void);

gdouble           kx_location_cdma_bs_get_longitude (KXLocationCdmaBs *self);
gdouble           kx_location_cdma_bs_get_latitude  (KXLocationCdmaBs *self);
/* Each coordinate unknown or in range (-180..180, -90..90); TRUE when
 * either changed, FALSE when both were equal or a value was refused. */
gboolean          kx_location_cdma_bs_set           (KXLocationCdmaBs *self, gdouble longitude, gdouble latitude);

/* New full reference, or NULL for no record or an unknown coordinate. */
GVariant         *kx_location_cdma_bs_get_dictionary      (KXLocationCdmaBs *self);
KXLocationCdmaBs *kx_location_cdma_bs_new_from_dictionary (GVariant *dictionary, GError **error);

G_END_DECLS
