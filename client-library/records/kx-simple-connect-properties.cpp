/* Simple-connect properties record: its own two keys, and the wrapped
 * bearer record's keys looked up through the bearer's table. */

#include "kx-simple-connect-properties.h"

#include "kx-bearer-properties-desc-private.h"
#include "kx-record-frame-private.h"

namespace {

// The wrapped bearer record is made together with each instance, so bearer_properties is set from
// the start; the ObjectRef drops that reference when the private part is destroyed.
struct KXSimpleConnectPropertiesPrivate {
  kx::Text                          pin;
  kx::Text                          operator_id;
  kx::ObjectRef<KXBearerProperties> bearer_properties { kx_bearer_properties_new () };
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXSimpleConnectProperties, kx_simple_connect_properties, SIMPLE_CONNECT_PROPERTIES)

namespace {

using Priv = KXSimpleConnectPropertiesPrivate;

}  // namespace

// Only this record's own two keys are listed; any other key is looked up through the inner
// descriptor on the wrapped record.
static const kx::RecordField fields[] = {
  { .key = "pin", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, pin) },
  { .key = "operator-id", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, operator_id) },
};

// Unknown keys in the string form are reported with the unsupported code, while unknown dictionary
// keys use unknown_key_message. inner and inner_record let the frame apply the bearer's table to
// the wrapped record, so the dictionary stays one flat "a{sv}".
static const kx::RecordDesc desc = {
  .get_type = kx_simple_connect_properties_get_type,
  .fields = fields,
  .type_message = "Cannot create Simple Connect properties from dictionary: invalid variant type received",
  .value_type_message = "Invalid properties dictionary, key '%s' has unexpected value type '%s'",
  .unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
  .text_unknown_key_message = "Invalid properties string, unsupported key '%s'",
  .text_unknown_key_code = KX_CORE_ERROR_UNSUPPORTED,
  .inner = &kx::bearer_properties_desc,
  .inner_record = [] (gpointer record) -> gpointer {
    // The lambda returns a borrowed pointer and adds no reference; it stays valid while the outer
    // record holds the bearer.
    return kx::record_priv_of<KXSimpleConnectProperties> (record)->bearer_properties.get ();
  },
};

// Gives NULL when priv is NULL, which callers treat as a failed record check. The forwarding
// accessors then fall back to their neutral value instead of calling into the bearer.
static KXBearerProperties *
bearer_of (Priv *priv)
{
  return priv ? priv->bearer_properties.get () : NULL;
}

/* The wrapped record of a checked record argument. */
#define BEARER(self) bearer_of (KX_RECORD_PRIV (self))

KXSimpleConnectProperties *
kx_simple_connect_properties_new (void)
{
  return KX_SIMPLE_CONNECT_PROPERTIES (g_object_new (KX_TYPE_SIMPLE_CONNECT_PROPERTIES, NULL));
}

// The pin and the operator id are stored here, not in the bearer, and are written under their own
// keys "pin" and "operator-id".
KX_RECORD_TEXT_ACCESSORS (kx_simple_connect_properties_get_pin, kx_simple_connect_properties_set_pin,
                          KXSimpleConnectProperties, pin)
KX_RECORD_TEXT_ACCESSORS (kx_simple_connect_properties_get_operator_id, kx_simple_connect_properties_set_operator_id,
                          KXSimpleConnectProperties, operator_id)

/* Each forwarding accessor checks this record, then the bearer function
 * checks the inner one. */
#define FORWARD(getter, setter, bearer_getter, bearer_setter, ctype, neutral) \
  void setter (KXSimpleConnectProperties *self, ctype value)                  \
  {                                                                           \
    if (KXBearerProperties *bearer = BEARER (self))                           \
      bearer_setter (bearer, value);                                          \
  }                                                                           \
  ctype getter (KXSimpleConnectProperties *self)                              \
  {                                                                           \
    KXBearerProperties *bearer = BEARER (self);                               \
    return bearer ? bearer_getter (bearer) : (neutral);                       \
  }

FORWARD (kx_simple_connect_properties_get_apn, kx_simple_connect_properties_set_apn,
         kx_bearer_properties_get_apn, kx_bearer_properties_set_apn, const char *, NULL)
FORWARD (kx_simple_connect_properties_get_allowed_auth, kx_simple_connect_properties_set_allowed_auth,
         kx_bearer_properties_get_allowed_auth, kx_bearer_properties_set_allowed_auth, KXBearerAllowedAuth, KX_BEARER_ALLOWED_AUTH_UNKNOWN)
FORWARD (kx_simple_connect_properties_get_user, kx_simple_connect_properties_set_user,
         kx_bearer_properties_get_user, kx_bearer_properties_set_user, const char *, NULL)
FORWARD (kx_simple_connect_properties_get_password, kx_simple_connect_properties_set_password,
         kx_bearer_properties_get_password, kx_bearer_properties_set_password, const char *, NULL)
FORWARD (kx_simple_connect_properties_get_ip_type, kx_simple_connect_properties_set_ip_type,
         kx_bearer_properties_get_ip_type, kx_bearer_properties_set_ip_type, KXBearerIpFamily, KX_BEARER_IP_FAMILY_NONE)
FORWARD (kx_simple_connect_properties_get_allow_roaming, kx_simple_connect_properties_set_allow_roaming,
         kx_bearer_properties_get_allow_roaming, kx_bearer_properties_set_allow_roaming, gboolean, FALSE)
FORWARD (kx_simple_connect_properties_get_rm_protocol, kx_simple_connect_properties_set_rm_protocol,
         kx_bearer_properties_get_rm_protocol, kx_bearer_properties_set_rm_protocol, KXModemCdmaRmProtocol, KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN)

void
kx_simple_connect_properties_set_number (KXSimpleConnectProperties *self, const char *)
{
  // KX_RECORD_PRIV is called only for its argument check. Its result and the number are both
  // dropped.
  KX_RECORD_PRIV (self);
}

const char *
kx_simple_connect_properties_get_number (KXSimpleConnectProperties *self)
{
  // Same check as the setter; no number is ever stored, so there is nothing else to return.
  KX_RECORD_PRIV (self);
  return NULL;
}

// The new reference belongs to the caller. The object is the one stored here, so setters called on
// it change what this record's dictionary writes.
KXBearerProperties *
kx_simple_connect_properties_get_bearer_properties (KXSimpleConnectProperties *self)
{
  KXBearerProperties *bearer = BEARER (self);
  return bearer ? KX_BEARER_PROPERTIES (g_object_ref (bearer)) : NULL;
}

// The dictionary functions and the string reader share desc, so the string form accepts the same
// keys, the bearer's included.
KX_RECORD_DICTIONARY_FUNCTIONS (kx_simple_connect_properties_get_dictionary, kx_simple_connect_properties_new_from_dictionary,
                                KXSimpleConnectProperties, desc)
KX_RECORD_STRING_READER (kx_simple_connect_properties_new_from_string, KXSimpleConnectProperties, desc)
