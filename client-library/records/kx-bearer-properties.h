/*
 * Declares the bearer properties record, which holds the fields of one data-connection request,
 * each with a setter and getter. A record is built field by field, from an "a{sv}" dictionary or
 * from key=value text, or pair by pair through the consume functions, and is written back as a
 * dictionary. Two records are compared with kx_bearer_properties_cmp, whose flags loosen or skip
 * fields.
 */
#pragma once

/* Bearer properties: the request of a data connection (APN, authentication,
 * IP family, roaming, CDMA Rm protocol). Carried as "a{sv}"; also read from
 * key=value text such as apn=internet,ip-type=ipv4v6,allow-roaming=no. */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_BEARER_PROPERTIES (kx_bearer_properties_get_type ())
G_DECLARE_FINAL_TYPE (KXBearerProperties, kx_bearer_properties, KX, BEARER_PROPERTIES, GObject)

typedef enum KX_ENUM_BASE (guint) {
  /* STRICT compares every field exactly; the other bits combine, e.g. LENIENT | SKIP_PASSWORD is
     3. */
  KX_BEARER_PROPERTIES_COMPARE_STRICT             = 0,
  KX_BEARER_PROPERTIES_COMPARE_LENIENT            = 1 << 0,
  KX_BEARER_PROPERTIES_COMPARE_SKIP_PASSWORD      = 1 << 1,
  KX_BEARER_PROPERTIES_COMPARE_SKIP_ALLOW_ROAMING = 1 << 2,
  KX_BEARER_PROPERTIES_COMPARE_SKIP_RM_PROTOCOL   = 1 << 3,
} KXBearerPropertiesCompareFlags;
KX_DEFINE_FLAG_OPERATORS (KXBearerPropertiesCompareFlags)

KXBearerProperties   *kx_bearer_properties_new                 (void);

void                  kx_bearer_properties_set_apn             (KXBearerProperties *self, const char *apn);
const char           *kx_bearer_properties_get_apn             (KXBearerProperties *self);
void                  kx_bearer_properties_set_allowed_auth    (KXBearerProperties *self, KXBearerAllowedAuth allowed_auth);
KXBearerAllowedAuth   kx_bearer_properties_get_allowed_auth    (KXBearerProperties *self);
void                  kx_bearer_properties_set_user            (KXBearerProperties *self, const char *user);
const char           *kx_bearer_properties_get_user            (KXBearerProperties *self);
void                  kx_bearer_properties_set_password        (KXBearerProperties *self, const char *password);
const char           *kx_bearer_properties_get_password        (KXBearerProperties *self);
void                  kx_bearer_properties_set_ip_type         (KXBearerProperties *self, KXBearerIpFamily ip_type);
KXBearerIpFamily      kx_bearer_properties_get_ip_type         (KXBearerProperties *self);
/* Stores the value and marks it as given; TRUE in a new record. */
void                  kx_bearer_properties_set_allow_roaming   (KXBearerProperties *self, gboolean allow_roaming);
gboolean              kx_bearer_properties_get_allow_roaming   (KXBearerProperties *self);
void                  kx_bearer_properties_set_rm_protocol     (KXBearerProperties *self, KXModemCdmaRmProtocol protocol);
KXModemCdmaRmProtocol kx_bearer_properties_get_rm_protocol     (KXBearerProperties *self);
/* Kept for callers that still pass a number: nothing is stored. */
void                  kx_bearer_properties_set_number          (KXBearerProperties *self, const char *number);
/* Always NULL. */
const char           *kx_bearer_properties_get_number          (KXBearerProperties *self);

/* New full reference, or NULL for no record. */
GVariant             *kx_bearer_properties_get_dictionary      (KXBearerProperties *self);
KXBearerProperties   *kx_bearer_properties_new_from_dictionary (GVariant *dictionary, GError **error);
/* The keys are the dictionary keys; an unknown key fails with KX_CORE_ERROR_UNSUPPORTED, and
   allow-roaming takes a boolean word such as no. */
KXBearerProperties   *kx_bearer_properties_new_from_string     (const char *str, GError **error);

/* Apply one pair; TRUE when the key was taken, FALSE with the error. */
gboolean              kx_bearer_properties_consume_string      (KXBearerProperties *self,
                                                                const char *key,
                                                                const char *value,
                                                                GError **error);
/* Same as consume_string but for one dictionary entry, whose value must match the key's type. */
gboolean              kx_bearer_properties_consume_variant     (KXBearerProperties *properties,
                                                                const char *key,
                                                                GVariant *value,
                                                                GError **error);

/* TRUE when equal under FLAGS; LENIENT makes NULL and empty text match and makes 0 and 1 match for
   ip_type and allowed_auth. */
gboolean              kx_bearer_properties_cmp                 (KXBearerProperties *a,
                                                                KXBearerProperties *b,
                                                                KXBearerPropertiesCompareFlags flags);

G_END_DECLS
