#pragma once

/* Firmware properties: one firmware image installed on the modem. Images of
 * the gobi type carry five further texts. */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_FIRMWARE_PROPERTIES (kx_firmware_properties_get_type ())
G_DECLARE_FINAL_TYPE (KXFirmwareProperties, kx_firmware_properties, KX, FIRMWARE_PROPERTIES, GObject)

/* NULL (after a critical) for the unknown type or no id. */
KXFirmwareProperties *kx_firmware_properties_new                      (KXFirmwareImageType image_type,
                                                                       const char *unique_id);

const char           *kx_firmware_properties_get_unique_id            (KXFirmwareProperties *self);
KXFirmwareImageType   kx_firmware_properties_get_image_type           (KXFirmwareProperties *self);

/* Gobi images only: on another image type a critical and nothing done. */
void                  kx_firmware_properties_set_gobi_pri_version     (KXFirmwareProperties *self, const char *version);
const char           *kx_firmware_properties_get_gobi_pri_version     (KXFirmwareProperties *self);
void                  kx_firmware_properties_set_gobi_pri_info        (KXFirmwareProperties *self, const char *info);
const char           *kx_firmware_properties_get_gobi_pri_info        (KXFirmwareProperties *self);
void                  kx_firmware_properties_set_gobi_boot_version    (KXFirmwareProperties *self, const char *version);
const char           *kx_firmware_properties_get_gobi_boot_version    (KXFirmwareProperties *self);
void                  kx_firmware_properties_set_gobi_pri_unique_id   (KXFirmwareProperties *self, const char *id);
const char           *kx_firmware_properties_get_gobi_pri_unique_id   (KXFirmwareProperties *self);
void                  kx_firmware_properties_set_gobi_modem_unique_id (KXFirmwareProperties *self, const char *id);
const char           *kx_firmware_properties_get_gobi_modem_unique_id (KXFirmwareProperties *self);

/* New full reference, or NULL for no record. */
GVariant             *kx_firmware_properties_get_dictionary      (KXFirmwareProperties *self);
KXFirmwareProperties *kx_firmware_properties_new_from_dictionary (GVariant *dictionary, GError **error);

G_END_DECLS
