/* Firmware properties record. */

#include "kx-firmware-properties.h"

#include "kx-record-frame-private.h"

namespace {

// Private data reached through the field offsets below. image_type starts as unknown, and finish
// rejects unknown, so a record read from a dictionary is kept only if it carries an image-type
// other than unknown and a unique-id. It is a guint32 rather than the enum so that it matches the
// Uint32 field kind used for "image-type"; the image-type getter hands it back as
// KXFirmwareImageType.
struct KXFirmwarePropertiesPrivate {
  guint32  image_type = KX_FIRMWARE_IMAGE_TYPE_UNKNOWN;
  kx::Text unique_id;
  kx::Text gobi_pri_version;
  kx::Text gobi_pri_info;
  kx::Text gobi_boot_version;
  kx::Text gobi_pri_unique_id;
  kx::Text gobi_modem_unique_id;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXFirmwareProperties, kx_firmware_properties, FIRMWARE_PROPERTIES)

namespace {

using Priv = KXFirmwarePropertiesPrivate;

}  // namespace

// Takes a gpointer so that one function serves both as the present callback of the gobi fields and
// as the guard inside GOBI_ACCESSORS, which passes the typed object. It is an exact comparison, so
// only the gobi image type passes.
static gboolean
is_gobi (gpointer record)
{
  return kx::record_priv_of<KXFirmwareProperties> (record)->image_type == KX_FIRMWARE_IMAGE_TYPE_GOBI;
}

// Checks run on the filled record: a missing unique id or an image type still at unknown gives one
// InvalidArgs error naming no key. For example, a dictionary holding only "image-type" set to gobi
// fails here because unique_id was never set.
static gboolean
finish (gpointer record, GError **error)
{
  Priv *priv = kx::record_priv_of<KXFirmwareProperties> (record);
  if (!priv->unique_id || priv->image_type == KX_FIRMWARE_IMAGE_TYPE_UNKNOWN) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot create Firmware properties from dictionary: mandatory parameter missing");
    return FALSE;
  }
  return TRUE;
}

/* The reader keeps gobi texts whatever the image type; only a gobi image
 * sends them. */
#define GOBI_TEXT(name, member) \
  { .key = name, .kind = kx::FieldKind::Text, .offset = offsetof (Priv, member), .present = is_gobi }

// Each entry ties a dictionary key to a member of Priv by offset, so the shared reader and writer
// can reach members without per-field code. The two mandatory keys come first, followed by the
// five gobi texts, which carry is_gobi as their present callback.
static const kx::RecordField fields[] = {
  { .key = "unique-id", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, unique_id), .when = kx::FieldWhen::Always },
  { .key = "image-type", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, image_type),
    .when = kx::FieldWhen::Always },
  GOBI_TEXT ("gobi-pri-version", gobi_pri_version),
  GOBI_TEXT ("gobi-pri-info", gobi_pri_info),
  GOBI_TEXT ("gobi-boot-version", gobi_boot_version),
  GOBI_TEXT ("gobi-pri-unique-id", gobi_pri_unique_id),
  GOBI_TEXT ("gobi-modem-unique-id", gobi_modem_unique_id),
};

// Binds the type, the field table, the error texts and the finish check into one description,
// which KX_RECORD_DICTIONARY_FUNCTIONS uses for both get_dictionary and new_from_dictionary.
static const kx::RecordDesc desc = {
  .get_type = kx_firmware_properties_get_type,
  .fields = fields,
  .type_message = "Cannot create Firmware properties from dictionary: invalid variant type received",
  .value_type_message = "Invalid properties dictionary, key '%s' has unexpected value type '%s'",
  .no_input_message = "Cannot create Firmware properties from empty dictionary",
  .unknown_key_message = "Invalid properties dictionary, unexpected key '%s'",
  .finish = finish,
};

// The two guards give NULL after a critical. Every record built here therefore already meets both
// checks in finish, with a known image type and a non-NULL id.
KXFirmwareProperties *
kx_firmware_properties_new (KXFirmwareImageType image_type, const char *unique_id)
{
  KX_RETURN_VAL_IF_FAIL (image_type != KX_FIRMWARE_IMAGE_TYPE_UNKNOWN,
                         NULL);
  KX_RETURN_VAL_IF_FAIL (unique_id != NULL, NULL);

  auto *self = KX_FIRMWARE_PROPERTIES (g_object_new (KX_TYPE_FIRMWARE_PROPERTIES, NULL));
  self->priv->image_type = image_type;
  // The id is stored through kx::Text's set, as the gobi setters also do.
  self->priv->unique_id.set (unique_id);
  return self;
}

KX_RECORD_TEXT_GETTER (kx_firmware_properties_get_unique_id, KXFirmwareProperties, unique_id)
KX_RECORD_GETTER (kx_firmware_properties_get_image_type, KXFirmwareProperties, KXFirmwareImageType, image_type,
                  KX_FIRMWARE_IMAGE_TYPE_UNKNOWN)

#define GOBI_ACCESSORS(getter, setter, member)                                                       \
  const char *getter (KXFirmwareProperties *self)                                                    \
  {                                                                                                  \
    Priv *priv = KX_RECORD_PRIV (self);                                                              \
    if (!priv)                                                                                       \
      return NULL;                                                                                   \
    KX_RETURN_VAL_IF_FAIL_TEXT (is_gobi (self), "self->priv->image_type == KX_FIRMWARE_IMAGE_TYPE_GOBI", NULL); \
    return priv->member.get ();                                                                      \
  }                                                                                                  \
  void setter (KXFirmwareProperties *self, const char *text)                                         \
  {                                                                                                  \
    Priv *priv = KX_RECORD_PRIV (self);                                                              \
    if (!priv)                                                                                       \
      return;                                                                                        \
    KX_RETURN_IF_FAIL_TEXT (is_gobi (self), "self->priv->image_type == KX_FIRMWARE_IMAGE_TYPE_GOBI");     \
    priv->member.set (text);                                                                         \
  }

GOBI_ACCESSORS (kx_firmware_properties_get_gobi_pri_version, kx_firmware_properties_set_gobi_pri_version, gobi_pri_version)
GOBI_ACCESSORS (kx_firmware_properties_get_gobi_pri_info, kx_firmware_properties_set_gobi_pri_info, gobi_pri_info)
GOBI_ACCESSORS (kx_firmware_properties_get_gobi_boot_version, kx_firmware_properties_set_gobi_boot_version, gobi_boot_version)
GOBI_ACCESSORS (kx_firmware_properties_get_gobi_pri_unique_id, kx_firmware_properties_set_gobi_pri_unique_id, gobi_pri_unique_id)
GOBI_ACCESSORS (kx_firmware_properties_get_gobi_modem_unique_id, kx_firmware_properties_set_gobi_modem_unique_id, gobi_modem_unique_id)

KX_RECORD_DICTIONARY_FUNCTIONS (kx_firmware_properties_get_dictionary, kx_firmware_properties_new_from_dictionary,
                                KXFirmwareProperties, desc)
