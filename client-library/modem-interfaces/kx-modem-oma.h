#pragma once

/* KXModemOma: the client object of a modem's OMA interface
 * ("org.freedesktop.Kolvex1.Modem.Oma"). Reads the features and the session
 * state, keeps the pending network-initiated sessions as an array refreshed
 * when the property changes, and sends the four session operations. The
 * "session-state-changed" signal comes from the interface. */

#include "kx-common-lists.h"
#include "kx-enums.h"
#include "kx-gdbus-modem.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_OMA (kx_modem_oma_get_type ())
#define KX_MODEM_OMA(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_OMA, KXModemOma))
#define KX_MODEM_OMA_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_OMA, KXModemOmaClass))
#define KX_IS_MODEM_OMA(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_OMA))
#define KX_IS_MODEM_OMA_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_OMA))
#define KX_MODEM_OMA_GET_CLASS(o) \
  (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_OMA, KXModemOmaClass))

typedef struct _KXModemOma KXModemOma;
typedef struct _KXModemOmaClass KXModemOmaClass;
typedef struct _KXModemOmaPrivate KXModemOmaPrivate;

struct _KXModemOma {
  KxGdbusModemOmaProxy parent;
  KXModemOmaPrivate *priv;
};

struct _KXModemOmaClass {
  KxGdbusModemOmaProxyClass parent;
};

GType kx_modem_oma_get_type (void);

const gchar      *kx_modem_oma_get_path (KXModemOma *self);
gchar            *kx_modem_oma_dup_path (KXModemOma *self);
KXOmaFeature      kx_modem_oma_get_features (KXModemOma *self);
KXOmaSessionType  kx_modem_oma_get_session_type (KXModemOma *self);
KXOmaSessionState kx_modem_oma_get_session_state (KXModemOma *self);

/* The pending network-initiated sessions: FALSE while the service publishes
 * none; else TRUE with the count and a new copy of the entries (NULL when
 * there are none; the caller frees it) or, peeking, the cached entries
 * (valid until the property changes). */
/**
 * kx_modem_get_pending_network_initiated_sessions:
 * @sessions: (out) (transfer full) (array length=n_sessions):
 * @n_sessions: (out):
 */
gboolean kx_modem_get_pending_network_initiated_sessions (KXModemOma *self,
                                                          KXOmaPendingSession **sessions,
                                                          guint *n_sessions);
/**
 * kx_modem_peek_pending_network_initiated_sessions:
 * @sessions: (out) (transfer none) (array length=n_sessions):
 * @n_sessions: (out):
 */
gboolean kx_modem_peek_pending_network_initiated_sessions (KXModemOma *self,
                                                           const KXOmaPendingSession **sessions,
                                                           guint *n_sessions);

void     kx_modem_oma_setup (KXModemOma *self, KXOmaFeature features, GCancellable *cancellable,
                             GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_oma_setup_finish (KXModemOma *self, GAsyncResult *res, GError **error);
gboolean kx_modem_oma_setup_sync (KXModemOma *self, KXOmaFeature features,
                                  GCancellable *cancellable, GError **error);

void     kx_modem_oma_start_client_initiated_session (KXModemOma *self,
                                                      KXOmaSessionType session_type,
                                                      GCancellable *cancellable,
                                                      GAsyncReadyCallback callback,
                                                      gpointer user_data);
gboolean kx_modem_oma_start_client_initiated_session_finish (KXModemOma *self, GAsyncResult *res,
                                                             GError **error);
gboolean kx_modem_oma_start_client_initiated_session_sync (KXModemOma *self,
                                                           KXOmaSessionType session_type,
                                                           GCancellable *cancellable,
                                                           GError **error);

void     kx_modem_oma_accept_network_initiated_session (KXModemOma *self, guint session_id,
                                                        gboolean accept,
                                                        GCancellable *cancellable,
                                                        GAsyncReadyCallback callback,
                                                        gpointer user_data);
gboolean kx_modem_oma_accept_network_initiated_session_finish (KXModemOma *self,
                                                               GAsyncResult *res, GError **error);
gboolean kx_modem_oma_accept_network_initiated_session_sync (KXModemOma *self, guint session_id,
                                                             gboolean accept,
                                                             GCancellable *cancellable,
                                                             GError **error);

void     kx_modem_oma_cancel_session (KXModemOma *self, GCancellable *cancellable,
                                      GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_oma_cancel_session_finish (KXModemOma *self, GAsyncResult *res, GError **error);
gboolean kx_modem_oma_cancel_session_sync (KXModemOma *self, GCancellable *cancellable,
                                           GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemOma, g_object_unref)
