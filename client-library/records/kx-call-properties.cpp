/* Call properties record. */

#include "kx-call-properties.h"

#include "kx-record-frame-private.h"

namespace {

// Only the number is stored; direction, state and reason have no member.
struct KXCallPropertiesPrivate {
  kx::Text number;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXCallProperties, kx_call_properties, CALL_PROPERTIES)

namespace {

using Priv = KXCallPropertiesPrivate;

}  // namespace

// The only key; text such as number=555 and a dictionary with "number" both land here.
static const kx::RecordField fields[] = {
  { .key = "number", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, number) },
};

// Not floating, so get_dictionary gives a full reference; unknown keys in text and in a dictionary
// both fail, with their own messages.
static const kx::RecordDesc desc = {
  .get_type = kx_call_properties_get_type,
  .fields = fields,
  .type_message = "Cannot create call properties from dictionary: invalid variant type received",
  .value_type_message = "Invalid properties dictionary, key '%s' has unexpected value type '%s'",
  .unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
  .text_unknown_key_message = "Invalid properties string, unexpected key '%s'",
};

KXCallProperties *
kx_call_properties_new (void)
{
  return KX_CALL_PROPERTIES (g_object_new (KX_TYPE_CALL_PROPERTIES, NULL));
}

// The only accessors that store anything; the ones below for direction, state and reason keep
// nothing.
KX_RECORD_TEXT_ACCESSORS (kx_call_properties_get_number, kx_call_properties_set_number, KXCallProperties, number)

/* Accessors of values the request does not carry: checked, then nothing. */
#define UNCARRIED_ACCESSORS(getter, setter, ctype, unknown)                \
  void setter (KXCallProperties *self, ctype)                              \
  {                                                                        \
    KX_RECORD_PRIV (self);                                                 \
  }                                                                        \
  ctype getter (KXCallProperties *self)                                    \
  {                                                                        \
    KX_RECORD_PRIV (self);                                                 \
    return unknown;                                                        \
  }

UNCARRIED_ACCESSORS (kx_call_properties_get_direction, kx_call_properties_set_direction, KXCallDirection, KX_CALL_DIRECTION_UNKNOWN)
UNCARRIED_ACCESSORS (kx_call_properties_get_state, kx_call_properties_set_state, KXCallState, KX_CALL_STATE_UNKNOWN)
UNCARRIED_ACCESSORS (kx_call_properties_get_state_reason, kx_call_properties_set_state_reason, KXCallStateReason, KX_CALL_STATE_REASON_UNKNOWN)

KX_RECORD_DICTIONARY_FUNCTIONS (kx_call_properties_get_dictionary, kx_call_properties_new_from_dictionary,
                                KXCallProperties, desc)
KX_RECORD_STRING_READER (kx_call_properties_new_from_string, KXCallProperties, desc)
