#pragma once

/* Simple-connect properties: the request of the simple interface's connect
 * call, a SIM PIN and an operator plus the settings of one wrapped bearer
 * properties record, sent as one flat "a{sv}". */

#include <glib-object.h>

#include "kx-bearer-properties.h"

G_BEGIN_DECLS

#define KX_TYPE_SIMPLE_CONNECT_PROPERTIES (kx_simple_connect_properties_get_type ())
G_DECLARE_FINAL_TYPE (KXSimpleConnectProperties, kx_simple_connect_properties, KX, SIMPLE_CONNECT_PROPERTIES, GObject)

KXSimpleConnectProperties *kx_simple_connect_properties_new                 (void);

void                  kx_simple_connect_properties_set_pin           (KXSimpleConnectProperties *self, const char *pin);
const char           *kx_simple_connect_properties_get_pin           (KXSimpleConnectProperties *self);
void                  kx_simple_connect_properties_set_operator_id   (KXSimpleConnectProperties *self, const char *operator_id);
const char           *kx_simple_connect_properties_get_operator_id   (KXSimpleConnectProperties *self);

/* Forwarded to the wrapped bearer properties. */
void                  kx_simple_connect_properties_set_apn           (KXSimpleConnectProperties *self, const char *apn);
const char           *kx_simple_connect_properties_get_apn           (KXSimpleConnectProperties *self);
void                  kx_simple_connect_properties_set_allowed_auth  (KXSimpleConnectProperties *self, KXBearerAllowedAuth allowed_auth);
KXBearerAllowedAuth   kx_simple_connect_properties_get_allowed_auth  (KXSimpleConnectProperties *self);
void                  kx_simple_connect_properties_set_user          (KXSimpleConnectProperties *self, const char *user);
const char           *kx_simple_connect_properties_get_user          (KXSimpleConnectProperties *self);
void                  kx_simple_connect_properties_set_password      (KXSimpleConnectProperties *self, const char *password);
const char           *kx_simple_connect_properties_get_password      (KXSimpleConnectProperties *self);
void                  kx_simple_connect_properties_set_ip_type       (KXSimpleConnectProperties *self, KXBearerIpFamily ip_type);
KXBearerIpFamily      kx_simple_connect_properties_get_ip_type       (KXSimpleConnectProperties *self);
void                  kx_simple_connect_properties_set_allow_roaming (KXSimpleConnectProperties *self, gboolean allow_roaming);
gboolean              kx_simple_connect_properties_get_allow_roaming (KXSimpleConnectProperties *self);
void                  kx_simple_connect_properties_set_rm_protocol   (KXSimpleConnectProperties *self, KXModemCdmaRmProtocol protocol);
KXModemCdmaRmProtocol kx_simple_connect_properties_get_rm_protocol   (KXSimpleConnectProperties *self);
/* Kept for old callers: nothing is stored, NULL is returned. */
void                  kx_simple_connect_properties_set_number        (KXSimpleConnectProperties *self, const char *number);
const char           *kx_simple_connect_properties_get_number        (KXSimpleConnectProperties *self);

/**
 * kx_simple_connect_properties_get_bearer_properties:
 *
 * Returns: (transfer full) (nullable): the wrapped record itself, so changes
 *   through it show here
 */
KXBearerProperties   *kx_simple_connect_properties_get_bearer_properties (KXSimpleConnectProperties *self);

/* New full reference, or NULL for no record. */
GVariant                  *kx_simple_connect_properties_get_dictionary      (KXSimpleConnectProperties *self);
KXSimpleConnectProperties *kx_simple_connect_properties_new_from_dictionary (GVariant *dictionary, GError **error);
KXSimpleConnectProperties *kx_simple_connect_properties_new_from_string     (const char *str, GError **error);

G_END_DECLS
