/* CDMA manual-activation properties record: every text and the PRL go
 * through their validating setters, from the dictionary and from text. */

#include "kx-cdma-manual-activation-properties.h"

#include <cstring>

#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-record-frame-private.h"

namespace {

// sid_set separates a given SID of 0 from no SID; prl holds the PRL bytes, copied by set_prl or
// taken by set_prl_bytearray.
struct KXCdmaManualActivationPropertiesPrivate {
  kx::Text         spc;
  guint16          sid = 0;
  gboolean         sid_set = FALSE;
  kx::Text         mdn;
  kx::Text         min;
  kx::Text         mn_ha_key;
  kx::Text         mn_aaa_key;
  kx::ByteArrayRef prl;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXCdmaManualActivationProperties, kx_cdma_manual_activation_properties,
                       CDMA_MANUAL_ACTIVATION_PROPERTIES)

namespace {

using Self = KXCdmaManualActivationProperties;
using Priv = KXCdmaManualActivationPropertiesPrivate;

}  // namespace

// A PRL of 16384 bytes passes and one of 16385 fails.
static constexpr gsize prl_max_length = 16384;

namespace {

/* Length counts bytes of the text. */
struct TextRule {
  // With exact_digits the text must be exactly this many bytes; otherwise at most this many.
  gsize       length;
  gboolean    exact_digits;  /* exactly `length` decimal digits */
  const char *length_message;
  // Only the exact-digit rule needs a second message.
  const char *digits_message = NULL;
};

}  // namespace

// Examples: "123456" passes; "12345" fails on length; "12a456" has 6 bytes and fails on digits,
// since length is checked first.
static const TextRule spc_rule { 6, TRUE, "SPC must be exactly 6-digit long", "SPC must not contain non-digit characters" };
// Byte limit: a 15-byte MDN passes, 16 bytes fail, and a multibyte character counts for each of
// its bytes.
static const TextRule mdn_rule { 15, FALSE, "MDN must be maximum 15 characters long" };
static const TextRule min_rule { 15, FALSE, "MIN must be maximum 15 characters long" };
static const TextRule mn_ha_key_rule { 16, FALSE, "MN-HA key must be maximum 16 characters long" };
static const TextRule mn_aaa_key_rule { 16, FALSE, "MN-AAA key must be maximum 16 characters long" };

/* Stores the text when it passes the rule; none clears the field. */
static gboolean
set_checked_text (Priv *priv, kx::Text Priv::*member, const char *text, const TextRule &rule, GError **error)
{
  // An invalid record gives FALSE without error being set.
  if (!priv)
    return FALSE;
  // NULL skips the checks and clears the field; "" fails the SPC rule (0 is not 6) but is stored
  // for the maximum-length rules.
  if (text) {
    const gsize length = strlen (text);
    if (rule.exact_digits ? length != rule.length : length > rule.length) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, rule.length_message);
      return FALSE;
    }
    // strspn counts the leading digits, so it equals the length only when every byte is a digit.
    if (rule.exact_digits && strspn (text, "0123456789") != length) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, rule.digits_message);
      return FALSE;
    }
  }
  (priv->*member).set (text);
  return TRUE;
}

static gboolean
check_prl_length (gsize length, GError **error)
{
  if (length > prl_max_length) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "PRL must be maximum %" G_GSIZE_FORMAT " bytes long",
                 prl_max_length);
    return FALSE;
  }
  return TRUE;
}

/* Dictionary and text entries through a validating setter. */
template <auto Set>
static gboolean
read_text (gpointer record, GVariant *value, GError **error)
{
  // Dictionary texts go through the same validating setter as direct calls, so a long MDN fails
  // either way.
  return Set (static_cast<Self *> (record), g_variant_get_string (value, NULL), error);
}

template <auto Set>
static gboolean
parse_text (gpointer record, const char *value, GError **error)
{
  return Set (static_cast<Self *> (record), value, error);
}

static gboolean
read_prl (gpointer record, GVariant *value, GError **error)
{
  gsize length = 0;
  // Element size 1 reads the value as a byte array; length receives the count, so an empty array
  // gives length 0.
  auto *data = static_cast<const guint8 *> (g_variant_get_fixed_array (value, &length, 1));
  return kx_cdma_manual_activation_properties_set_prl (static_cast<Self *> (record), data, length, error);
}

/* The SID is 16 bits: a larger number is refused, not cut down. */
static gboolean
parse_sid (gpointer record, const char *value, GError **error)
{
  guint sid = 0;
  // 65535 passes and 65536 fails, so no value is cut to 16 bits.
  if (!kx_get_uint_from_str (value, &sid) || sid > G_MAXUINT16) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "Invalid SID integer value: '%s'", value);
    return FALSE;
  }
  // After the range check, the cast keeps every bit of the value.
  kx_cdma_manual_activation_properties_set_sid (static_cast<Self *> (record), (guint16) sid);
  return TRUE;
}

static gboolean
finish (gpointer record, GError **error)
{
  // Checked once all entries are applied: SPC, SID, MDN and MIN are required and the keys and PRL
  // are optional; the message names the dictionary even for text input.
  Priv *priv = kx::record_priv_of<Self> (record);
  if (!priv->spc || !priv->sid_set || !priv->mdn || !priv->min) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot create CDMA manual activation properties from dictionary: mandatory parameter missing");
    return FALSE;
  }
  return TRUE;
}

// Both the dictionary read and the text parse go through the setter, so both apply the same rule.
#define CHECKED_TEXT(name, member, setter)                                                                 \
  { .key = name, .kind = kx::FieldKind::Text, .offset = offsetof (Priv, member), .read = read_text<setter>, \
    .parse = parse_text<setter> }

// prl is refused in text; sid is tied to sid_set through .given.
static const kx::RecordField fields[] = {
  CHECKED_TEXT ("spc", spc, kx_cdma_manual_activation_properties_set_spc),
  { .key = "sid", .kind = kx::FieldKind::Uint16, .offset = offsetof (Priv, sid), .when = kx::FieldWhen::Given,
    .given = offsetof (Priv, sid_set), .parse = parse_sid },
  CHECKED_TEXT ("mdn", mdn, kx_cdma_manual_activation_properties_set_mdn),
  CHECKED_TEXT ("min", min, kx_cdma_manual_activation_properties_set_min),
  CHECKED_TEXT ("mn-ha-key", mn_ha_key, kx_cdma_manual_activation_properties_set_mn_ha_key),
  CHECKED_TEXT ("mn-aaa-key", mn_aaa_key, kx_cdma_manual_activation_properties_set_mn_aaa_key),
  { .key = "prl", .kind = kx::FieldKind::Bytes, .offset = offsetof (Priv, prl), .read = read_prl,
    .refused_in_text = TRUE },
};

// Not floating, and an empty dictionary fails with its own message before finish runs.
static const kx::RecordDesc desc = {
  .get_type = kx_cdma_manual_activation_properties_get_type,
  .fields = fields,
  .type_message = "Cannot create CDMA manual activation properties from dictionary: invalid variant type received",
  .value_type_message = "Invalid properties dictionary, key '%s' has unexpected value type '%s'",
  .no_input_message = "Cannot create CDMA manual activation properties from empty dictionary",
  .unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
  .finish = finish,
  /* The text form keeps the dictionary's wording here. */
  .text_unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
};

KXCdmaManualActivationProperties *
kx_cdma_manual_activation_properties_new (void)
{
  return KX_CDMA_MANUAL_ACTIVATION_PROPERTIES (g_object_new (KX_TYPE_CDMA_MANUAL_ACTIVATION_PROPERTIES, NULL));
}

// member##_rule picks the rule by name, so each checked member needs a rule named after it, such
// as spc_rule.
#define CHECKED_TEXT_ACCESSORS(getter, setter, member)                                          \
  gboolean setter (Self *self, const char *text, GError **error)                                \
  {                                                                                             \
    return set_checked_text (KX_RECORD_PRIV (self), &Priv::member, text, member##_rule, error); \
  }                                                                                             \
  KX_RECORD_TEXT_GETTER (getter, Self, member)

CHECKED_TEXT_ACCESSORS (kx_cdma_manual_activation_properties_get_spc,
                        kx_cdma_manual_activation_properties_set_spc, spc)
CHECKED_TEXT_ACCESSORS (kx_cdma_manual_activation_properties_get_mdn,
                        kx_cdma_manual_activation_properties_set_mdn, mdn)
CHECKED_TEXT_ACCESSORS (kx_cdma_manual_activation_properties_get_min,
                        kx_cdma_manual_activation_properties_set_min, min)
CHECKED_TEXT_ACCESSORS (kx_cdma_manual_activation_properties_get_mn_ha_key,
                        kx_cdma_manual_activation_properties_set_mn_ha_key, mn_ha_key)
CHECKED_TEXT_ACCESSORS (kx_cdma_manual_activation_properties_get_mn_aaa_key,
                        kx_cdma_manual_activation_properties_set_mn_aaa_key, mn_aaa_key)

KX_RECORD_GETTER (kx_cdma_manual_activation_properties_get_sid, Self, guint16, sid, 0)

void
kx_cdma_manual_activation_properties_set_sid (Self *self, guint16 sid)
{
  // Marking sid_set lets finish accept a SID of 0 as given.
  if (Priv *priv = KX_RECORD_PRIV (self)) {
    priv->sid = sid;
    priv->sid_set = TRUE;
  }
}

gboolean
kx_cdma_manual_activation_properties_set_prl (Self *self, const guint8 *prl, gsize prl_length, GError **error)
{
  Priv *priv = KX_RECORD_PRIV (self);
  // NULL data counts as length 0 in the check; data past the limit fails and leaves the old PRL in
  // place.
  if (!priv || !check_prl_length (prl ? prl_length : 0, error))
    return FALSE;
  priv->prl.set_copy (prl, prl_length);
  return TRUE;
}

gboolean
kx_cdma_manual_activation_properties_set_prl_bytearray (Self *self, GByteArray *prl, GError **error)
{
  Priv *priv = KX_RECORD_PRIV (self);
  // The same limit as set_prl, but the array is stored through set_ref rather than copied through
  // set_copy.
  if (!priv || !check_prl_length (prl ? prl->len : 0, error))
    return FALSE;
  priv->prl.set_ref (prl);
  return TRUE;
}

KX_RECORD_BYTES_GETTERS (kx_cdma_manual_activation_properties_get_prl,
                         kx_cdma_manual_activation_properties_peek_prl_bytearray,
                         kx_cdma_manual_activation_properties_get_prl_bytearray, Self, prl)

GVariant *
kx_cdma_manual_activation_properties_get_dictionary (Self *self)
{
  /* Unlike most records, no record at all is a misuse here. */
  if (!KX_RECORD_PRIV (self))
    return NULL;
  // Built from the shared key table; the reference is full, since desc is not floating.
  return kx::record_write_dictionary (desc, self);
}

KXCdmaManualActivationProperties *
kx_cdma_manual_activation_properties_new_from_dictionary (GVariant *dictionary, GError **error)
{
  // The shared reader applies each entry through its setter and then finish; the result is cast
  // back from the frame's generic pointer.
  return static_cast<Self *> (kx::record_read_dictionary (desc, dictionary, error));
}

// Text input uses the same setters and finish; a prl key in text is refused.
KX_RECORD_STRING_READER (kx_cdma_manual_activation_properties_new_from_string, Self, desc)
