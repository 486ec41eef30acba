#pragma once

/* 3GPP cell location: MCC, MNC, location area code, cell id and tracking
 * area code, carried as the text "MCC,MNC,LAC,CI,TAC" (codes in hex). The
 * setters report whether anything changed. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_LOCATION_3GPP (kx_location_3gpp_get_type ())
G_DECLARE_FINAL_TYPE (KXLocation3gpp, kx_location_3gpp, KX, LOCATION_3GPP, GObject)

KXLocation3gpp *kx_location_3gpp_new                       (void);

guint           kx_location_3gpp_get_mobile_country_code   (KXLocation3gpp *self);
gboolean        kx_location_3gpp_set_mobile_country_code   (KXLocation3gpp *self, guint mobile_country_code);
guint           kx_location_3gpp_get_mobile_network_code   (KXLocation3gpp *self);
/* Also marks the MNC as given: 0 is a valid MNC. */
gboolean        kx_location_3gpp_set_mobile_network_code   (KXLocation3gpp *self, guint mobile_network_code);
guint64         kx_location_3gpp_get_location_area_code    (KXLocation3gpp *self);
gboolean        kx_location_3gpp_set_location_area_code    (KXLocation3gpp *self, guint64 location_area_code);
guint64         kx_location_3gpp_get_cell_id               (KXLocation3gpp *self);
gboolean        kx_location_3gpp_set_cell_id               (KXLocation3gpp *self, guint64 cell_id);
guint64         kx_location_3gpp_get_tracking_area_code    (KXLocation3gpp *self);
gboolean        kx_location_3gpp_set_tracking_area_code    (KXLocation3gpp *self, guint64 tracking_area_code);
/* Back to all zero with no MNC given; TRUE when anything changed. */
gboolean        kx_location_3gpp_reset                     (KXLocation3gpp *self);

/* New full "s" reference, or NULL while the location is incomplete. */
GVariant       *kx_location_3gpp_get_string_variant        (KXLocation3gpp *self);
KXLocation3gpp *kx_location_3gpp_new_from_string_variant   (GVariant *string, GError **error);

G_END_DECLS
