#pragma once

/* Network time zone: the UTC offset, daylight-saving offset and leap seconds
 * a network announces. Unknown is a value (the largest 32-bit signed
 * number), and 0 is an ordinary one. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN       G_MAXINT32
#define KX_NETWORK_TIMEZONE_LEAP_SECONDS_UNKNOWN G_MAXINT32

#define KX_TYPE_NETWORK_TIMEZONE (kx_network_timezone_get_type ())
G_DECLARE_FINAL_TYPE (KXNetworkTimezone, kx_network_timezone, KX, NETWORK_TIMEZONE, GObject)

KXNetworkTimezone *kx_network_timezone_new              (void);

/* Minutes from UTC. */
void               kx_network_timezone_set_offset       (KXNetworkTimezone *self, gint offset);
gint               kx_network_timezone_get_offset       (KXNetworkTimezone *self);
/* Minutes of daylight-saving adjustment. */
void               kx_network_timezone_set_dst_offset   (KXNetworkTimezone *self, gint dst_offset);
gint               kx_network_timezone_get_dst_offset   (KXNetworkTimezone *self);
void               kx_network_timezone_set_leap_seconds (KXNetworkTimezone *self, gint leap_seconds);
gint               kx_network_timezone_get_leap_seconds (KXNetworkTimezone *self);

/* New full reference, or NULL for no record. */
GVariant          *kx_network_timezone_get_dictionary      (KXNetworkTimezone *self);
KXNetworkTimezone *kx_network_timezone_new_from_dictionary (GVariant *dictionary, GError **error);

G_END_DECLS
