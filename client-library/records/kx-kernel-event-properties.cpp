/* Kernel-event properties record: four texts. */

#include "kx-kernel-event-properties.h"

#include "kx-record-frame-private.h"

namespace {

// Four independent texts. desc sets no finish check, so this file requires no key to be present.
struct KXKernelEventPropertiesPrivate {
  kx::Text action;
  kx::Text subsystem;
  kx::Text name;
  kx::Text uid;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXKernelEventProperties, kx_kernel_event_properties, KERNEL_EVENT_PROPERTIES)

namespace {

using Priv = KXKernelEventPropertiesPrivate;

}  // namespace

// A single table serves the dictionary reader, the writer and the key=value string reader, so
// adding an entry here adds the key to all three.
static const kx::RecordField fields[] = {
  { .key = "action", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, action) },
  { .key = "subsystem", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, subsystem) },
  { .key = "name", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, name) },
  { .key = "uid", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, uid) },
};

// text_unknown_key_message is set apart from unknown_key_message so that the string reader can
// word its error for text input. No no_input_message is set here.
static const kx::RecordDesc desc = {
  .get_type = kx_kernel_event_properties_get_type,
  .fields = fields,
  .type_message = "Cannot create kernel event properties from dictionary: invalid variant type received",
  .value_type_message = "Invalid properties dictionary, key '%s' has unexpected value type '%s'",
  .unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
  .text_unknown_key_message = "Invalid properties string, unexpected key '%s'",
};

// All four texts start unset.
KXKernelEventProperties *
kx_kernel_event_properties_new (void)
{
  return KX_KERNEL_EVENT_PROPERTIES (g_object_new (KX_TYPE_KERNEL_EVENT_PROPERTIES, NULL));
}

KX_RECORD_TEXT_ACCESSORS (kx_kernel_event_properties_get_action, kx_kernel_event_properties_set_action,
                          KXKernelEventProperties, action)
KX_RECORD_TEXT_ACCESSORS (kx_kernel_event_properties_get_subsystem, kx_kernel_event_properties_set_subsystem,
                          KXKernelEventProperties, subsystem)
KX_RECORD_TEXT_ACCESSORS (kx_kernel_event_properties_get_name, kx_kernel_event_properties_set_name,
                          KXKernelEventProperties, name)
KX_RECORD_TEXT_ACCESSORS (kx_kernel_event_properties_get_uid, kx_kernel_event_properties_set_uid,
                          KXKernelEventProperties, uid)

KX_RECORD_DICTIONARY_FUNCTIONS (kx_kernel_event_properties_get_dictionary, kx_kernel_event_properties_new_from_dictionary,
                                KXKernelEventProperties, desc)
KX_RECORD_STRING_READER (kx_kernel_event_properties_new_from_string, KXKernelEventProperties, desc)
