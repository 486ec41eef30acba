#pragma once

/* KXModem: the client object of a modem's main interface
 * ("org.freedesktop.Kolvex1.Modem"), made by the manager for every modem
 * object. */

#include "kx-bearer-properties.h"
#include "kx-bearer.h"
#include "kx-common-lists.h"
#include "kx-enums.h"
#include "kx-gdbus-modem.h"
#include "kx-sim.h"
#include "kx-unlock-retries.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM (kx_modem_get_type ())
#define KX_MODEM(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM, KXModem))
#define KX_MODEM_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM, KXModemClass))
#define KX_IS_MODEM(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM))
#define KX_IS_MODEM_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM))
#define KX_MODEM_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM, KXModemClass))

typedef struct _KXModem KXModem;
typedef struct _KXModemClass KXModemClass;
typedef struct _KXModemPrivate KXModemPrivate;

struct _KXModem {
  KxGdbusModemProxy parent;
  KXModemPrivate *priv;
};

struct _KXModemClass {
  KxGdbusModemProxyClass parent;
};

GType kx_modem_get_type (void);

/* Properties, read from the proxy's cache without a D-Bus call. Texts: get_
 * borrowed, dup_ a copy, the empty text NULL for both. */
const gchar *kx_modem_get_path (KXModem *self);
gchar       *kx_modem_dup_path (KXModem *self);
const gchar *kx_modem_get_sim_path (KXModem *self);
gchar       *kx_modem_dup_sim_path (KXModem *self);
const gchar *const *kx_modem_get_sim_slot_paths (KXModem *self);
/**
 * kx_modem_dup_sim_slot_paths:
 *
 * Returns: (transfer full) (nullable): NULL while the property is not cached
 */
gchar      **kx_modem_dup_sim_slot_paths (KXModem *self);
guint        kx_modem_get_primary_sim_slot (KXModem *self);
const gchar *const *kx_modem_get_bearer_paths (KXModem *self);
/**
 * kx_modem_dup_bearer_paths:
 *
 * Returns: (transfer full) (nullable): NULL while the property is not cached
 */
gchar      **kx_modem_dup_bearer_paths (KXModem *self);
KXModemCapability kx_modem_get_current_capabilities (KXModem *self);
guint        kx_modem_get_max_bearers (KXModem *self);
guint        kx_modem_get_max_active_bearers (KXModem *self);
const gchar *kx_modem_get_manufacturer (KXModem *self);
gchar       *kx_modem_dup_manufacturer (KXModem *self);
const gchar *kx_modem_get_model (KXModem *self);
gchar       *kx_modem_dup_model (KXModem *self);
const gchar *kx_modem_get_revision (KXModem *self);
gchar       *kx_modem_dup_revision (KXModem *self);
const gchar *kx_modem_get_carrier_configuration (KXModem *self);
gchar       *kx_modem_dup_carrier_configuration (KXModem *self);
const gchar *kx_modem_get_carrier_configuration_revision (KXModem *self);
gchar       *kx_modem_dup_carrier_configuration_revision (KXModem *self);
const gchar *kx_modem_get_hardware_revision (KXModem *self);
gchar       *kx_modem_dup_hardware_revision (KXModem *self);
const gchar *kx_modem_get_device_identifier (KXModem *self);
gchar       *kx_modem_dup_device_identifier (KXModem *self);
const gchar *kx_modem_get_device (KXModem *self);
gchar       *kx_modem_dup_device (KXModem *self);
const gchar *const *kx_modem_get_drivers (KXModem *self);
/**
 * kx_modem_dup_drivers:
 *
 * Returns: (transfer full) (nullable): NULL while the property is not cached
 */
gchar      **kx_modem_dup_drivers (KXModem *self);
const gchar *kx_modem_get_plugin (KXModem *self);
gchar       *kx_modem_dup_plugin (KXModem *self);
const gchar *kx_modem_get_primary_port (KXModem *self);
gchar       *kx_modem_dup_primary_port (KXModem *self);
const gchar *kx_modem_get_equipment_identifier (KXModem *self);
gchar       *kx_modem_dup_equipment_identifier (KXModem *self);
KXModemLock  kx_modem_get_unlock_required (KXModem *self);
KXModemState kx_modem_get_state (KXModem *self);
KXModemStateFailedReason kx_modem_get_state_failed_reason (KXModem *self);
KXModemAccessTechnology  kx_modem_get_access_technologies (KXModem *self);
guint        kx_modem_get_signal_quality (KXModem *self, gboolean *recent);
const gchar *const *kx_modem_get_own_numbers (KXModem *self);
/**
 * kx_modem_dup_own_numbers:
 *
 * Returns: (transfer full) (nullable): NULL for no list or an empty one
 */
gchar      **kx_modem_dup_own_numbers (KXModem *self);
KXModemPowerState kx_modem_get_power_state (KXModem *self);
gboolean     kx_modem_get_current_modes (KXModem *self, KXModemMode *allowed, KXModemMode *preferred);
KXBearerIpFamily kx_modem_get_supported_ip_families (KXModem *self);

/* Values kept parsed, each refreshed when its property changes. get_ copies
 * (the caller frees the array, and for ports each name first); peek_ hands
 * out the cached storage, valid until the property next changes. FALSE when
 * the service has not published the property (or published no ports). */
/**
 * kx_modem_get_ports:
 * @ports: (out) (transfer full) (array length=n_ports):
 * @n_ports: (out):
 */
gboolean kx_modem_get_ports (KXModem *self, KXPortEntry **ports, guint *n_ports);
/**
 * kx_modem_peek_ports:
 * @ports: (out) (transfer none) (array length=n_ports):
 * @n_ports: (out):
 */
gboolean kx_modem_peek_ports (KXModem *self, const KXPortEntry **ports, guint *n_ports);
/**
 * kx_modem_get_supported_modes:
 * @modes: (out) (transfer full) (array length=n_modes):
 * @n_modes: (out):
 */
gboolean kx_modem_get_supported_modes (KXModem *self, KXModeCombination **modes, guint *n_modes);
/**
 * kx_modem_peek_supported_modes:
 * @modes: (out) (transfer none) (array length=n_modes):
 * @n_modes: (out):
 */
gboolean kx_modem_peek_supported_modes (KXModem *self, const KXModeCombination **modes,
                                        guint *n_modes);
/**
 * kx_modem_get_supported_capabilities:
 * @capabilities: (out) (transfer full) (array length=n_capabilities):
 * @n_capabilities: (out):
 */
gboolean kx_modem_get_supported_capabilities (KXModem *self, KXModemCapability **capabilities,
                                              guint *n_capabilities);
/**
 * kx_modem_peek_supported_capabilities:
 * @capabilities: (out) (transfer none) (array length=n_capabilities):
 * @n_capabilities: (out):
 */
gboolean kx_modem_peek_supported_capabilities (KXModem *self,
                                               const KXModemCapability **capabilities,
                                               guint *n_capabilities);
/**
 * kx_modem_get_supported_bands:
 * @bands: (out) (transfer full) (array length=n_bands):
 * @n_bands: (out):
 */
gboolean kx_modem_get_supported_bands (KXModem *self, KXModemBand **bands, guint *n_bands);
/**
 * kx_modem_peek_supported_bands:
 * @bands: (out) (transfer none) (array length=n_bands):
 * @n_bands: (out):
 */
gboolean kx_modem_peek_supported_bands (KXModem *self, const KXModemBand **bands, guint *n_bands);
/**
 * kx_modem_get_current_bands:
 * @bands: (out) (transfer full) (array length=n_bands):
 * @n_bands: (out):
 */
gboolean kx_modem_get_current_bands (KXModem *self, KXModemBand **bands, guint *n_bands);
/**
 * kx_modem_peek_current_bands:
 * @bands: (out) (transfer none) (array length=n_bands):
 * @n_bands: (out):
 */
gboolean kx_modem_peek_current_bands (KXModem *self, const KXModemBand **bands, guint *n_bands);
/**
 * kx_modem_get_unlock_retries:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXUnlockRetries *kx_modem_get_unlock_retries (KXModem *self);
/**
 * kx_modem_peek_unlock_retries:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXUnlockRetries *kx_modem_peek_unlock_retries (KXModem *self);

/* Operations: the methods of the modem interface, each as an asynchronous
 * call, its _finish and a blocking _sync. */
void     kx_modem_enable (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                          gpointer user_data);
gboolean kx_modem_enable_finish (KXModem *self, GAsyncResult *res, GError **error);
gboolean kx_modem_enable_sync (KXModem *self, GCancellable *cancellable, GError **error);

void     kx_modem_disable (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                           gpointer user_data);
gboolean kx_modem_disable_finish (KXModem *self, GAsyncResult *res, GError **error);
gboolean kx_modem_disable_sync (KXModem *self, GCancellable *cancellable, GError **error);

void     kx_modem_delete_bearer (KXModem *self, const gchar *bearer, GCancellable *cancellable,
                                 GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_delete_bearer_finish (KXModem *self, GAsyncResult *res, GError **error);
gboolean kx_modem_delete_bearer_sync (KXModem *self, const gchar *bearer,
                                      GCancellable *cancellable, GError **error);

void     kx_modem_reset (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                         gpointer user_data);
gboolean kx_modem_reset_finish (KXModem *self, GAsyncResult *res, GError **error);
gboolean kx_modem_reset_sync (KXModem *self, GCancellable *cancellable, GError **error);

void     kx_modem_factory_reset (KXModem *self, const gchar *code, GCancellable *cancellable,
                                 GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_factory_reset_finish (KXModem *self, GAsyncResult *res, GError **error);
gboolean kx_modem_factory_reset_sync (KXModem *self, const gchar *code,
                                      GCancellable *cancellable, GError **error);

/* The D-Bus call waits at least as long as the command's own timeout (in
 * seconds) and a margin. */
void     kx_modem_command (KXModem *self, const gchar *cmd, guint timeout,
                           GCancellable *cancellable, GAsyncReadyCallback callback,
                           gpointer user_data);
gchar   *kx_modem_command_finish (KXModem *self, GAsyncResult *res, GError **error);
gchar   *kx_modem_command_sync (KXModem *self, const gchar *cmd, guint timeout,
                                GCancellable *cancellable, GError **error);

void     kx_modem_set_power_state (KXModem *self, KXModemPowerState state,
                                   GCancellable *cancellable, GAsyncReadyCallback callback,
                                   gpointer user_data);
gboolean kx_modem_set_power_state_finish (KXModem *self, GAsyncResult *res, GError **error);
gboolean kx_modem_set_power_state_sync (KXModem *self, KXModemPowerState state,
                                        GCancellable *cancellable, GError **error);

void     kx_modem_set_current_capabilities (KXModem *self, KXModemCapability capabilities,
                                            GCancellable *cancellable,
                                            GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_set_current_capabilities_finish (KXModem *self, GAsyncResult *res,
                                                   GError **error);
gboolean kx_modem_set_current_capabilities_sync (KXModem *self, KXModemCapability capabilities,
                                                 GCancellable *cancellable, GError **error);

void     kx_modem_set_current_modes (KXModem *self, KXModemMode modes, KXModemMode preferred,
                                     GCancellable *cancellable, GAsyncReadyCallback callback,
                                     gpointer user_data);
gboolean kx_modem_set_current_modes_finish (KXModem *self, GAsyncResult *res, GError **error);
gboolean kx_modem_set_current_modes_sync (KXModem *self, KXModemMode modes,
                                          KXModemMode preferred, GCancellable *cancellable,
                                          GError **error);

/**
 * kx_modem_set_current_bands:
 * @bands: (array length=n_bands):
 */
void     kx_modem_set_current_bands (KXModem *self, const KXModemBand *bands, guint n_bands,
                                     GCancellable *cancellable, GAsyncReadyCallback callback,
                                     gpointer user_data);
gboolean kx_modem_set_current_bands_finish (KXModem *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_set_current_bands_sync:
 * @bands: (array length=n_bands):
 */
gboolean kx_modem_set_current_bands_sync (KXModem *self, const KXModemBand *bands,
                                          guint n_bands, GCancellable *cancellable,
                                          GError **error);

void     kx_modem_set_primary_sim_slot (KXModem *self, guint sim_slot, GCancellable *cancellable,
                                        GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_set_primary_sim_slot_finish (KXModem *self, GAsyncResult *res,
                                               GError **error);
gboolean kx_modem_set_primary_sim_slot_sync (KXModem *self, guint sim_slot,
                                             GCancellable *cancellable, GError **error);

/* Children: bearers and SIMs as client objects on the modem's connection.
 * Bearer lists come in reverse order of the Bearers paths (NULL without an
 * error when there are none); a SIM-slot array has one entry per SimSlots
 * path, NULL for an empty slot. */
void     kx_modem_list_bearers (KXModem *self, GCancellable *cancellable,
                                GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_list_bearers_finish:
 *
 * Returns: (transfer full) (nullable) (element-type KXBearer):
 */
GList   *kx_modem_list_bearers_finish (KXModem *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_list_bearers_sync:
 *
 * Returns: (transfer full) (nullable) (element-type KXBearer):
 */
GList   *kx_modem_list_bearers_sync (KXModem *self, GCancellable *cancellable, GError **error);

void      kx_modem_create_bearer (KXModem *self, KXBearerProperties *properties,
                                  GCancellable *cancellable, GAsyncReadyCallback callback,
                                  gpointer user_data);
/**
 * kx_modem_create_bearer_finish:
 *
 * Returns: (transfer full):
 */
KXBearer *kx_modem_create_bearer_finish (KXModem *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_create_bearer_sync:
 *
 * Returns: (transfer full):
 */
KXBearer *kx_modem_create_bearer_sync (KXModem *self, KXBearerProperties *properties,
                                       GCancellable *cancellable, GError **error);

void   kx_modem_get_sim (KXModem *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                         gpointer user_data);
/**
 * kx_modem_get_sim_finish:
 *
 * Returns: (transfer full):
 */
KXSim *kx_modem_get_sim_finish (KXModem *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_get_sim_sync:
 *
 * Returns: (transfer full):
 */
KXSim *kx_modem_get_sim_sync (KXModem *self, GCancellable *cancellable, GError **error);

void       kx_modem_list_sim_slots (KXModem *self, GCancellable *cancellable,
                                    GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_list_sim_slots_finish:
 *
 * Returns: (transfer full) (element-type KXSim): NULL entries for empty slots
 */
GPtrArray *kx_modem_list_sim_slots_finish (KXModem *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_list_sim_slots_sync:
 *
 * Returns: (transfer full) (element-type KXSim): NULL entries for empty slots
 */
GPtrArray *kx_modem_list_sim_slots_sync (KXModem *self, GCancellable *cancellable,
                                         GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModem, g_object_unref)
