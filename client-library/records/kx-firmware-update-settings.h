#pragma once

/* Firmware update settings: the update method flags and the settings the
 * method needs, carried as "(ua{sv})". */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_FIRMWARE_UPDATE_SETTINGS (kx_firmware_update_settings_get_type ())
G_DECLARE_FINAL_TYPE (KXFirmwareUpdateSettings, kx_firmware_update_settings, KX, FIRMWARE_UPDATE_SETTINGS, GObject)

KXFirmwareUpdateSettings    *kx_firmware_update_settings_new             (KXModemFirmwareUpdateMethod method);

KXModemFirmwareUpdateMethod  kx_firmware_update_settings_get_method      (KXFirmwareUpdateSettings *self);
/* A list ended by NULL, or NULL; the setter stores a deep copy. */
void                         kx_firmware_update_settings_set_device_ids  (KXFirmwareUpdateSettings *self,
                                                                          const char *const *device_ids);
const char *const           *kx_firmware_update_settings_get_device_ids  (KXFirmwareUpdateSettings *self);
void                         kx_firmware_update_settings_set_version     (KXFirmwareUpdateSettings *self, const char *version);
const char                  *kx_firmware_update_settings_get_version     (KXFirmwareUpdateSettings *self);
/* Fastboot method only: otherwise a critical and nothing done. */
void                         kx_firmware_update_settings_set_fastboot_at (KXFirmwareUpdateSettings *self, const char *fastboot_at);
const char                  *kx_firmware_update_settings_get_fastboot_at (KXFirmwareUpdateSettings *self);

/* New full reference; for no record the tuple (0, {}). */
GVariant                    *kx_firmware_update_settings_get_variant      (KXFirmwareUpdateSettings *self);
KXFirmwareUpdateSettings    *kx_firmware_update_settings_new_from_variant (GVariant *variant, GError **error);

G_END_DECLS
