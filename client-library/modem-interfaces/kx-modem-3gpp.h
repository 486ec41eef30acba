#pragma once

/* KXModem3gpp: the client object of a modem's 3GPP interface
 * ("org.freedesktop.Kolvex1.Modem.Modem3gpp"). Reads the 3GPP identity and
 * registration from the proxy's cache, turns the Pco property into a list of
 * KXPco records, keeps the initial EPS bearer settings parsed, builds the
 * initial EPS bearer's KXBearer, and registers, scans and sets the EPS UE
 * mode and the initial bearer settings. */

#include "kx-bearer.h"
#include "kx-bearer-properties.h"
#include "kx-enums.h"
#include "kx-gdbus-modem.h"
#include "kx-modem-3gpp-network.h"
#include "kx-pco.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_3GPP (kx_modem_3gpp_get_type ())
#define KX_MODEM_3GPP(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_3GPP, KXModem3gpp))
#define KX_MODEM_3GPP_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_3GPP, KXModem3gppClass))
#define KX_IS_MODEM_3GPP(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_3GPP))
#define KX_IS_MODEM_3GPP_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_3GPP))
#define KX_MODEM_3GPP_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_3GPP, KXModem3gppClass))

typedef struct _KXModem3gpp KXModem3gpp;
typedef struct _KXModem3gppClass KXModem3gppClass;
typedef struct _KXModem3gppPrivate KXModem3gppPrivate;

struct _KXModem3gpp {
  KxGdbusModem3gppProxy parent;
  KXModem3gppPrivate *priv;
};

struct _KXModem3gppClass {
  KxGdbusModem3gppProxyClass parent;
};

GType kx_modem_3gpp_get_type (void);

const gchar *kx_modem_3gpp_get_path (KXModem3gpp *self);
gchar       *kx_modem_3gpp_dup_path (KXModem3gpp *self);

const gchar *kx_modem_3gpp_get_imei (KXModem3gpp *self);
gchar       *kx_modem_3gpp_dup_imei (KXModem3gpp *self);
const gchar *kx_modem_3gpp_get_operator_code (KXModem3gpp *self);
gchar       *kx_modem_3gpp_dup_operator_code (KXModem3gpp *self);
const gchar *kx_modem_3gpp_get_operator_name (KXModem3gpp *self);
gchar       *kx_modem_3gpp_dup_operator_name (KXModem3gpp *self);
KXModem3gppRegistrationState  kx_modem_3gpp_get_registration_state (KXModem3gpp *self);
/* Always KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNKNOWN. */
KXModem3gppSubscriptionState  kx_modem_3gpp_get_subscription_state (KXModem3gpp *self);
KXModem3gppFacility           kx_modem_3gpp_get_enabled_facility_locks (KXModem3gpp *self);
KXModem3gppEpsUeModeOperation kx_modem_3gpp_get_eps_ue_mode_operation (KXModem3gpp *self);
const gchar *kx_modem_3gpp_get_initial_eps_bearer_path (KXModem3gpp *self);
gchar       *kx_modem_3gpp_dup_initial_eps_bearer_path (KXModem3gpp *self);

/**
 * kx_modem_3gpp_get_pco:
 *
 * Returns: (transfer full) (nullable) (element-type KXPco): new references in
 *   ascending session order, one per session (free with kx_pco_list_free); NULL
 *   when there is none
 */
GList *kx_modem_3gpp_get_pco (KXModem3gpp *self);

/**
 * kx_modem_3gpp_get_initial_eps_bearer_settings:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXBearerProperties *kx_modem_3gpp_get_initial_eps_bearer_settings (KXModem3gpp *self);
/**
 * kx_modem_3gpp_peek_initial_eps_bearer_settings:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXBearerProperties *kx_modem_3gpp_peek_initial_eps_bearer_settings (KXModem3gpp *self);

void     kx_modem_3gpp_register (KXModem3gpp *self, const gchar *operator_id,
                                 GCancellable *cancellable, GAsyncReadyCallback callback,
                                 gpointer user_data);
gboolean kx_modem_3gpp_register_finish (KXModem3gpp *self, GAsyncResult *res, GError **error);
gboolean kx_modem_3gpp_register_sync (KXModem3gpp *self, const gchar *operator_id,
                                      GCancellable *cancellable, GError **error);

/* A new list of KXModem3gppNetwork, the last network of the reply first;
 * free each with kx_modem_3gpp_network_free, then the list. NULL with no
 * error for a scan that found nothing. The call waits minutes, as scans do. */
void   kx_modem_3gpp_scan (KXModem3gpp *self, GCancellable *cancellable,
                           GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_3gpp_scan_finish:
 *
 * Returns: (transfer full) (nullable) (element-type KXModem3gppNetwork): NULL
 *   for a scan that found nothing
 */
GList *kx_modem_3gpp_scan_finish (KXModem3gpp *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_3gpp_scan_sync:
 *
 * Returns: (transfer full) (nullable) (element-type KXModem3gppNetwork): NULL
 *   for a scan that found nothing
 */
GList *kx_modem_3gpp_scan_sync (KXModem3gpp *self, GCancellable *cancellable, GError **error);

void     kx_modem_3gpp_set_eps_ue_mode_operation (KXModem3gpp *self,
                                                  KXModem3gppEpsUeModeOperation mode,
                                                  GCancellable *cancellable,
                                                  GAsyncReadyCallback callback,
                                                  gpointer user_data);
gboolean kx_modem_3gpp_set_eps_ue_mode_operation_finish (KXModem3gpp *self, GAsyncResult *res,
                                                         GError **error);
gboolean kx_modem_3gpp_set_eps_ue_mode_operation_sync (KXModem3gpp *self,
                                                       KXModem3gppEpsUeModeOperation mode,
                                                       GCancellable *cancellable, GError **error);

void     kx_modem_3gpp_set_initial_eps_bearer_settings (KXModem3gpp *self,
                                                        KXBearerProperties *settings,
                                                        GCancellable *cancellable,
                                                        GAsyncReadyCallback callback,
                                                        gpointer user_data);
gboolean kx_modem_3gpp_set_initial_eps_bearer_settings_finish (KXModem3gpp *self,
                                                               GAsyncResult *res, GError **error);
gboolean kx_modem_3gpp_set_initial_eps_bearer_settings_sync (KXModem3gpp *self,
                                                             KXBearerProperties *settings,
                                                             GCancellable *cancellable,
                                                             GError **error);

/* The KXBearer of the InitialEpsBearer path; KX_CORE_ERROR_NOT_FOUND when
 * there is none. The caller releases it. */
void      kx_modem_3gpp_get_initial_eps_bearer (KXModem3gpp *self, GCancellable *cancellable,
                                                GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_3gpp_get_initial_eps_bearer_finish:
 *
 * Returns: (transfer full):
 */
KXBearer *kx_modem_3gpp_get_initial_eps_bearer_finish (KXModem3gpp *self, GAsyncResult *res,
                                                       GError **error);
/**
 * kx_modem_3gpp_get_initial_eps_bearer_sync:
 *
 * Returns: (transfer full):
 */
KXBearer *kx_modem_3gpp_get_initial_eps_bearer_sync (KXModem3gpp *self,
                                                     GCancellable *cancellable, GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModem3gpp, g_object_unref)
