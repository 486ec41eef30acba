#pragma once

/* One IP configuration of a connected bearer (IPv4 or IPv6), as the service
 * publishes it and as the IP-configuration parsers build it. */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_BEARER_IP_CONFIG (kx_bearer_ip_config_get_type ())
G_DECLARE_FINAL_TYPE (KXBearerIpConfig, kx_bearer_ip_config, KX, BEARER_IP_CONFIG, GObject)

KXBearerIpConfig  *kx_bearer_ip_config_new         (void);

void               kx_bearer_ip_config_set_method  (KXBearerIpConfig *self, KXBearerIpMethod method);
KXBearerIpMethod   kx_bearer_ip_config_get_method  (KXBearerIpConfig *self);
void               kx_bearer_ip_config_set_address (KXBearerIpConfig *self, const char *address);
const char        *kx_bearer_ip_config_get_address (KXBearerIpConfig *self);
void               kx_bearer_ip_config_set_prefix  (KXBearerIpConfig *self, guint prefix);
guint              kx_bearer_ip_config_get_prefix  (KXBearerIpConfig *self);
/* A list ended by NULL, or NULL; the setter stores a deep copy. */
void               kx_bearer_ip_config_set_dns     (KXBearerIpConfig *self, const char *const *dns);
const char *const *kx_bearer_ip_config_get_dns     (KXBearerIpConfig *self);
void               kx_bearer_ip_config_set_gateway (KXBearerIpConfig *self, const char *gateway);
const char        *kx_bearer_ip_config_get_gateway (KXBearerIpConfig *self);
void               kx_bearer_ip_config_set_mtu     (KXBearerIpConfig *self, guint mtu);
guint              kx_bearer_ip_config_get_mtu     (KXBearerIpConfig *self);

/* A FLOATING "a{sv}": put it into another variant, or sink it to keep it.
 * For no record, the dictionary holds only "method" 0. */
GVariant          *kx_bearer_ip_config_get_dictionary      (KXBearerIpConfig *self);
KXBearerIpConfig  *kx_bearer_ip_config_new_from_dictionary (GVariant *dictionary, GError **error);

G_END_DECLS
