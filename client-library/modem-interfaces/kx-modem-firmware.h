#pragma once

/* KXModemFirmware: the client object of a modem's firmware interface
 * ("org.freedesktop.Kolvex1.Modem.Firmware"). Lists the installed images
 * with the selected one, selects an image, and keeps the update settings
 * parsed, refreshed when the property changes. */

#include "kx-firmware-properties.h"
#include "kx-firmware-update-settings.h"
#include "kx-gdbus-modem.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_FIRMWARE (kx_modem_firmware_get_type ())
#define KX_MODEM_FIRMWARE(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_FIRMWARE, KXModemFirmware))
#define KX_MODEM_FIRMWARE_CLASS(k) \
  (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_FIRMWARE, KXModemFirmwareClass))
#define KX_IS_MODEM_FIRMWARE(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_FIRMWARE))
#define KX_IS_MODEM_FIRMWARE_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_FIRMWARE))
#define KX_MODEM_FIRMWARE_GET_CLASS(o) \
  (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_FIRMWARE, KXModemFirmwareClass))

typedef struct _KXModemFirmware KXModemFirmware;
typedef struct _KXModemFirmwareClass KXModemFirmwareClass;
typedef struct _KXModemFirmwarePrivate KXModemFirmwarePrivate;

struct _KXModemFirmware {
  KxGdbusModemFirmwareProxy parent;
  KXModemFirmwarePrivate *priv;
};

struct _KXModemFirmwareClass {
  KxGdbusModemFirmwareProxyClass parent;
};

GType kx_modem_firmware_get_type (void);

const gchar *kx_modem_firmware_get_path (KXModemFirmware *self);
gchar       *kx_modem_firmware_dup_path (KXModemFirmware *self);

/**
 * kx_modem_firmware_get_update_settings:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXFirmwareUpdateSettings *kx_modem_firmware_get_update_settings (KXModemFirmware *self);
/**
 * kx_modem_firmware_peek_update_settings:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXFirmwareUpdateSettings *kx_modem_firmware_peek_update_settings (KXModemFirmware *self);

void     kx_modem_firmware_select (KXModemFirmware *self, const gchar *unique_id,
                                   GCancellable *cancellable, GAsyncReadyCallback callback,
                                   gpointer user_data);
gboolean kx_modem_firmware_select_finish (KXModemFirmware *self, GAsyncResult *res,
                                          GError **error);
gboolean kx_modem_firmware_select_sync (KXModemFirmware *self, const gchar *unique_id,
                                        GCancellable *cancellable, GError **error);

/* selected: the selected image's record or NULL; installed: a GList of the
 * installed images' records in the reply's order. The caller releases both. */
void     kx_modem_firmware_list (KXModemFirmware *self, GCancellable *cancellable,
                                 GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_firmware_list_finish:
 * @selected: (out) (transfer full) (nullable): the selected image's record
 * @installed: (out) (transfer full) (element-type KXFirmwareProperties): the
 *   installed images' records in the reply's order
 */
gboolean kx_modem_firmware_list_finish (KXModemFirmware *self, GAsyncResult *res,
                                        KXFirmwareProperties **selected, GList **installed,
                                        GError **error);
/**
 * kx_modem_firmware_list_sync:
 * @selected: (out) (transfer full) (nullable): the selected image's record
 * @installed: (out) (transfer full) (element-type KXFirmwareProperties): the
 *   installed images' records in the reply's order
 */
gboolean kx_modem_firmware_list_sync (KXModemFirmware *self, KXFirmwareProperties **selected,
                                      GList **installed, GCancellable *cancellable,
                                      GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemFirmware, g_object_unref)
