/* Firmware update settings record: the method travels beside the settings
 * dictionary, which is only read for a method other than none. */

#include "kx-firmware-update-settings.h"

#include "kx-record-frame-private.h"

namespace {

// method defaults to none, and in that case new_from_variant never reads the dictionary.
// device_ids and version are required by finish, and fastboot_at is required only when the
// fastboot bit is set.
struct KXFirmwareUpdateSettingsPrivate {
  // Held as guint32 because method is treated as a set of flags: has_fastboot tests a single bit,
  // so a value combining fastboot with other bits still counts as fastboot.
  guint32  method = KX_MODEM_FIRMWARE_UPDATE_METHOD_NONE;
  kx::Strv device_ids;
  kx::Text version;
  kx::Text fastboot_at;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXFirmwareUpdateSettings, kx_firmware_update_settings, FIRMWARE_UPDATE_SETTINGS)

namespace {

using Priv = KXFirmwareUpdateSettingsPrivate;

}  // namespace

static gboolean
has_fastboot (gpointer record)
{
  return (kx::record_priv_of<KXFirmwareUpdateSettings> (record)->method & KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT) != 0;
}

// Only the first missing setting is reported, in this order: device-ids, then version, then
// fastboot-at. For example, a fastboot dictionary holding only "version" fails with the device-ids
// message, not the fastboot one.
static gboolean
finish (gpointer record, GError **error)
{
  Priv *priv = kx::record_priv_of<KXFirmwareUpdateSettings> (record);
  const char *missing = NULL;
  if (!priv->device_ids)
    missing = "Missing required 'device-ids' setting";
  else if (!priv->version)
    missing = "Missing required 'version' setting";
  else if (has_fastboot (record) && !priv->fastboot_at)
    missing = "Fastboot method requires the 'fastboot-at' setting";
  if (missing) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, missing);
    return FALSE;
  }
  return TRUE;
}

// method is not in the table, because it travels as the tuple's leading "u" beside this
// dictionary. fastboot-at uses has_fastboot as its present callback, so it is tied to the fastboot
// bit.
static const kx::RecordField fields[] = {
  { .key = "device-ids", .kind = kx::FieldKind::Strv, .offset = offsetof (Priv, device_ids) },
  { .key = "version", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, version) },
  { .key = "fastboot-at", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, fastboot_at), .present = has_fastboot },
};

static const kx::RecordDesc desc = {
  .get_type = kx_firmware_update_settings_get_type,
  .fields = fields,
  .type_message = "Invalid input type",
  .value_type_message = "Invalid settings dictionary, key '%s' has unexpected value type '%s'",
  .no_input_message = "No input given",
  .unknown_key_message = "Invalid settings dictionary, unexpected key '%s'",
  .finish = finish,
  .floating = TRUE,
};

// method is stored without any check. It is fixed from here on, because there is no setter, and it
// decides whether the fastboot_at accessors work.
KXFirmwareUpdateSettings *
kx_firmware_update_settings_new (KXModemFirmwareUpdateMethod method)
{
  auto *self = KX_FIRMWARE_UPDATE_SETTINGS (g_object_new (KX_TYPE_FIRMWARE_UPDATE_SETTINGS, NULL));
  self->priv->method = method;
  return self;
}

KX_RECORD_GETTER (kx_firmware_update_settings_get_method, KXFirmwareUpdateSettings, KXModemFirmwareUpdateMethod,
                  method, KX_MODEM_FIRMWARE_UPDATE_METHOD_NONE)
KX_RECORD_TEXT_ACCESSORS (kx_firmware_update_settings_get_version, kx_firmware_update_settings_set_version,
                          KXFirmwareUpdateSettings, version)

void
kx_firmware_update_settings_set_device_ids (KXFirmwareUpdateSettings *self, const char *const *device_ids)
{
  // When KX_RECORD_PRIV yields NULL, the call does nothing.
  if (Priv *priv = KX_RECORD_PRIV (self))
    priv->device_ids.set (device_ids);
}

const char *const *
kx_firmware_update_settings_get_device_ids (KXFirmwareUpdateSettings *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  return priv ? priv->device_ids.get () : NULL;
}

void
kx_firmware_update_settings_set_fastboot_at (KXFirmwareUpdateSettings *self, const char *fastboot_at)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return;
  // The guard uses the method given at construction, so a fastboot time can only be set on a
  // record created with the fastboot bit.
  KX_RETURN_IF_FAIL_TEXT (has_fastboot (self), "self->priv->method & KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT");
  priv->fastboot_at.set (fastboot_at);
}

const char *
kx_firmware_update_settings_get_fastboot_at (KXFirmwareUpdateSettings *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return NULL;
  KX_RETURN_VAL_IF_FAIL_TEXT (has_fastboot (self), "self->priv->method & KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT",
                              NULL);
  return priv->fastboot_at.get ();
}

GVariant *
kx_firmware_update_settings_get_variant (KXFirmwareUpdateSettings *self)
{
  // The temporary record is released by g_autoptr once the recursive call has built the variant,
  // which is a separate full reference and not tied to the temporary.
  if (!self) {
    /* No settings read as no method and an empty dictionary. */
    g_autoptr (KXFirmwareUpdateSettings) none = kx_firmware_update_settings_new (KX_MODEM_FIRMWARE_UPDATE_METHOD_NONE);
    return kx_firmware_update_settings_get_variant (none);
  }
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return NULL;
  // g_variant_ref_sink turns the newly built floating tuple into the full reference the caller
  // owns.
  return g_variant_ref_sink (g_variant_new ("(u@a{sv})", priv->method, kx::record_write_dictionary (desc, self)));
}

KXFirmwareUpdateSettings *
kx_firmware_update_settings_new_from_variant (GVariant *variant, GError **error)
{
  if (!variant) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, desc.no_input_message);
    return NULL;
  }
  // The type is checked before g_variant_get, because g_variant_get needs the variant to match its
  // format string.
  if (!g_variant_is_of_type (variant, G_VARIANT_TYPE ("(ua{sv})"))) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, desc.type_message);
    return NULL;
  }

  guint32 method = 0;
  g_autoptr (GVariant) dictionary = NULL;
  // "@a{sv}" yields a reference to the dictionary child, which g_autoptr releases when the
  // function returns.
  g_variant_get (variant, "(u@a{sv})", &method, &dictionary);

  KXFirmwareUpdateSettings *self = kx_firmware_update_settings_new (static_cast<KXModemFirmwareUpdateMethod> (method));
  // For method none the entries are skipped entirely, so for example (0, {"foo": <1>}) still gives
  // a record. For any other method a read failure drops the half-built record and NULL is
  // returned.
  if (method != KX_MODEM_FIRMWARE_UPDATE_METHOD_NONE && !kx::record_read_entries (desc, self, dictionary, error))
    g_clear_object (&self);
  return self;
}
