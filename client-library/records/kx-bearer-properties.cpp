/* Bearer properties record. */

#include "kx-bearer-properties.h"

#include "kx-bearer-properties-desc-private.h"
#include "kx-nick-parse.h"
#include "kx-record-frame-private.h"

namespace {

// Private state of one record; allow_roaming starts TRUE with allow_roaming_set FALSE, so a new
// record reads TRUE but is not marked as given.
struct KXBearerPropertiesPrivate {
  kx::Text apn;
  guint32  ip_type = KX_BEARER_IP_FAMILY_NONE;
  guint32  allowed_auth = KX_BEARER_ALLOWED_AUTH_UNKNOWN;
  kx::Text user;
  kx::Text password;
  gboolean allow_roaming_set = FALSE;
  gboolean allow_roaming = TRUE;
  guint32  rm_protocol = KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXBearerProperties, kx_bearer_properties, BEARER_PROPERTIES)

namespace {

using Priv = KXBearerPropertiesPrivate;

}  // namespace

// Each entry maps a key to a member by offset and kind; entries with a parse hook turn a text
// value into the enum or boolean and then call the public setter, so allow-roaming read from text
// also sets allow_roaming_set. The allow-roaming entry names allow_roaming_set through .given,
// which ties writing that key to the flag.
static const kx::RecordField fields[] = {
  { .key = "apn", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, apn) },
  { .key = "allowed-auth", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, allowed_auth),
    .parse = kx::record_parse_with<kx_common_get_allowed_auth_from_string, kx_bearer_properties_set_allowed_auth> },
  { .key = "user", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, user) },
  { .key = "password", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, password) },
  { .key = "ip-type", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, ip_type),
    .parse = kx::record_parse_with<kx_common_get_ip_type_from_string, kx_bearer_properties_set_ip_type> },
  { .key = "allow-roaming", .kind = kx::FieldKind::Boolean, .offset = offsetof (Priv, allow_roaming),
    .when = kx::FieldWhen::Given, .given = offsetof (Priv, allow_roaming_set),
    .parse = kx::record_parse_with<kx_common_get_boolean_from_string, kx_bearer_properties_set_allow_roaming> },
  { .key = "rm-protocol", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, rm_protocol),
    .parse = kx::record_parse_with<kx_common_get_rm_protocol_from_string, kx_bearer_properties_set_rm_protocol> },
  /* Old callers still send a number; it is accepted and dropped. */
  { .key = "number", .kind = kx::FieldKind::Custom, .when = kx::FieldWhen::Never },
};

// With LENIENT, NULL counts as "", so NULL against "" is equal; without it g_strcmp0 treats NULL
// as equal only to NULL, so the same pair differs.
static gboolean
text_equal (const char *a, const char *b, gboolean lenient)
{
  if (lenient) {
    a = a ? a : "";
    b = b ? b : "";
  }
  return g_strcmp0 (a, b) == 0;
}

/* With LENIENT the unset value 0 and the plain value 1 (ipv4, no auth) match. */
static gboolean
number_equal (guint32 a, guint32 b, gboolean lenient)
{
  // Examples: 0 against 1 with LENIENT is equal, 0 against 2 is not, and 0 against 1 without
  // LENIENT is not.
  return a == b || (lenient && ((a == 0 && b == 1) || (a == 1 && b == 0)));
}

// Shared key table, also used by the simple-connect properties through the private header; only
// the text form sets its own error code for an unknown key, and each message is given the key, and
// for a bad value also the type, through its '%s' slots.
const kx::RecordDesc kx::bearer_properties_desc = {
  .get_type = kx_bearer_properties_get_type,
  .fields = fields,
  .type_message = "Cannot create Bearer properties from dictionary: invalid variant type received",
  .value_type_message = "Invalid properties dictionary, key '%s' has unexpected value type '%s'",
  .unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
  .text_unknown_key_message = "Invalid properties string, unsupported key '%s'",
  .text_unknown_key_code = KX_CORE_ERROR_UNSUPPORTED,
};

KXBearerProperties *
kx_bearer_properties_new (void)
{
  return KX_BEARER_PROPERTIES (g_object_new (KX_TYPE_BEARER_PROPERTIES, NULL));
}

// Text members use the common text accessors; the enum members are stored as guint32 and read back
// through the typed getters.
KX_RECORD_TEXT_ACCESSORS (kx_bearer_properties_get_apn, kx_bearer_properties_set_apn, KXBearerProperties, apn)
KX_RECORD_TEXT_ACCESSORS (kx_bearer_properties_get_user, kx_bearer_properties_set_user, KXBearerProperties, user)
KX_RECORD_TEXT_ACCESSORS (kx_bearer_properties_get_password, kx_bearer_properties_set_password, KXBearerProperties, password)
KX_RECORD_GETTER (kx_bearer_properties_get_allowed_auth, KXBearerProperties, KXBearerAllowedAuth, allowed_auth,
                  KX_BEARER_ALLOWED_AUTH_UNKNOWN)
KX_RECORD_SETTER (kx_bearer_properties_set_allowed_auth, KXBearerProperties, KXBearerAllowedAuth, allowed_auth)
KX_RECORD_GETTER (kx_bearer_properties_get_ip_type, KXBearerProperties, KXBearerIpFamily, ip_type,
                  KX_BEARER_IP_FAMILY_NONE)
KX_RECORD_SETTER (kx_bearer_properties_set_ip_type, KXBearerProperties, KXBearerIpFamily, ip_type)
KX_RECORD_GETTER (kx_bearer_properties_get_rm_protocol, KXBearerProperties, KXModemCdmaRmProtocol, rm_protocol,
                  KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN)
KX_RECORD_SETTER (kx_bearer_properties_set_rm_protocol, KXBearerProperties, KXModemCdmaRmProtocol, rm_protocol)
KX_RECORD_GETTER (kx_bearer_properties_get_allow_roaming, KXBearerProperties, gboolean, allow_roaming, FALSE)

void
kx_bearer_properties_set_allow_roaming (KXBearerProperties *self, gboolean allow_roaming)
{
  // Marking the flag matters to kx_bearer_properties_cmp, which compares allow_roaming_set too, so
  // an explicit TRUE differs from the default TRUE.
  if (auto *priv = KX_RECORD_PRIV (self)) {
    priv->allow_roaming = allow_roaming;
    priv->allow_roaming_set = TRUE;
  }
}

void
kx_bearer_properties_set_number (KXBearerProperties *self, const char *)
{
  // Only checks self; the number is dropped, like the "number" key in the field table.
  KX_RECORD_PRIV (self);
}

const char *
kx_bearer_properties_get_number (KXBearerProperties *self)
{
  KX_RECORD_PRIV (self);
  // Always NULL, since no number is ever stored.
  return NULL;
}

KX_RECORD_DICTIONARY_FUNCTIONS (kx_bearer_properties_get_dictionary, kx_bearer_properties_new_from_dictionary,
                                KXBearerProperties, kx::bearer_properties_desc)
KX_RECORD_STRING_READER (kx_bearer_properties_new_from_string, KXBearerProperties, kx::bearer_properties_desc)

gboolean
kx_bearer_properties_consume_string (KXBearerProperties *self, const char *key, const char *value, GError **error)
{
  // An invalid self returns FALSE here without error being touched; the pair is then handled by
  // the shared key table.
  if (!KX_RECORD_PRIV (self))
    return FALSE;
  return kx::record_consume_string (kx::bearer_properties_desc, self, key, value, error);
}

gboolean
kx_bearer_properties_consume_variant (KXBearerProperties *properties, const char *key, GVariant *value,
                                      GError **error)
{
  // Checks the instance with the function name and expression text instead of KX_RECORD_PRIV, then
  // hands the pair to the same key table as the text path.
  if (!kx::record_check (properties, KX_TYPE_BEARER_PROPERTIES, __func__, "KX_IS_BEARER_PROPERTIES (properties)"))
    return FALSE;
  return kx::record_consume_variant (kx::bearer_properties_desc, properties, key, value, error);
}

gboolean
kx_bearer_properties_cmp (KXBearerProperties *a, KXBearerProperties *b, KXBearerPropertiesCompareFlags flags)
{
  // Fields are compared in order, and && stops at the first mismatch. LENIENT affects only texts
  // and the ip_type and allowed_auth numbers; roaming compares both value and given flag exactly
  // unless skipped, and rm_protocol compares exactly unless skipped. Example: apn NULL against ""
  // and ip_type 0 against 1 are equal with LENIENT and differ with STRICT.
  const Priv *pa = a->priv;
  const Priv *pb = b->priv;
  const gboolean lenient = (flags & KX_BEARER_PROPERTIES_COMPARE_LENIENT) != 0;

  return text_equal (pa->apn.get (), pb->apn.get (), lenient) &&
         number_equal (pa->ip_type, pb->ip_type, lenient) &&
         number_equal (pa->allowed_auth, pb->allowed_auth, lenient) &&
         text_equal (pa->user.get (), pb->user.get (), lenient) &&
         ((flags & KX_BEARER_PROPERTIES_COMPARE_SKIP_PASSWORD) ||
          text_equal (pa->password.get (), pb->password.get (), lenient)) &&
         ((flags & KX_BEARER_PROPERTIES_COMPARE_SKIP_ALLOW_ROAMING) ||
          (pa->allow_roaming == pb->allow_roaming && pa->allow_roaming_set == pb->allow_roaming_set)) &&
         ((flags & KX_BEARER_PROPERTIES_COMPARE_SKIP_RM_PROTOCOL) || pa->rm_protocol == pb->rm_protocol);
}
