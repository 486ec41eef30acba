#pragma once

/* KXModemSignal: the client object of a modem's extended signal interface
 * ("org.freedesktop.Kolvex1.Modem.Signal"). The measurements of each of six
 * radio technologies are kept parsed, each refreshed when its property
 * changes; Setup sets the refresh rate. */

#include "kx-gdbus-modem.h"
#include "kx-signal.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_SIGNAL (kx_modem_signal_get_type ())
#define KX_MODEM_SIGNAL(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_SIGNAL, KXModemSignal))
#define KX_MODEM_SIGNAL_CLASS(k) \
  (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_SIGNAL, KXModemSignalClass))
#define KX_IS_MODEM_SIGNAL(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_SIGNAL))
#define KX_IS_MODEM_SIGNAL_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_SIGNAL))
#define KX_MODEM_SIGNAL_GET_CLASS(o) \
  (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_SIGNAL, KXModemSignalClass))

typedef struct _KXModemSignal KXModemSignal;
typedef struct _KXModemSignalClass KXModemSignalClass;
typedef struct _KXModemSignalPrivate KXModemSignalPrivate;

struct _KXModemSignal {
  KxGdbusModemSignalProxy parent;
  KXModemSignalPrivate *priv;
};

struct _KXModemSignalClass {
  KxGdbusModemSignalProxyClass parent;
};

GType kx_modem_signal_get_type (void);

const gchar *kx_modem_signal_get_path (KXModemSignal *self);
gchar       *kx_modem_signal_dup_path (KXModemSignal *self);
guint        kx_modem_signal_get_rate (KXModemSignal *self);

/**
 * kx_modem_signal_get_cdma:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXSignal *kx_modem_signal_get_cdma (KXModemSignal *self);
/**
 * kx_modem_signal_peek_cdma:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXSignal *kx_modem_signal_peek_cdma (KXModemSignal *self);
/**
 * kx_modem_signal_get_evdo:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXSignal *kx_modem_signal_get_evdo (KXModemSignal *self);
/**
 * kx_modem_signal_peek_evdo:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXSignal *kx_modem_signal_peek_evdo (KXModemSignal *self);
/**
 * kx_modem_signal_get_gsm:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXSignal *kx_modem_signal_get_gsm (KXModemSignal *self);
/**
 * kx_modem_signal_peek_gsm:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXSignal *kx_modem_signal_peek_gsm (KXModemSignal *self);
/**
 * kx_modem_signal_get_umts:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXSignal *kx_modem_signal_get_umts (KXModemSignal *self);
/**
 * kx_modem_signal_peek_umts:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXSignal *kx_modem_signal_peek_umts (KXModemSignal *self);
/**
 * kx_modem_signal_get_lte:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXSignal *kx_modem_signal_get_lte (KXModemSignal *self);
/**
 * kx_modem_signal_peek_lte:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXSignal *kx_modem_signal_peek_lte (KXModemSignal *self);
/**
 * kx_modem_signal_get_nr5g:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXSignal *kx_modem_signal_get_nr5g (KXModemSignal *self);
/**
 * kx_modem_signal_peek_nr5g:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXSignal *kx_modem_signal_peek_nr5g (KXModemSignal *self);

void     kx_modem_signal_setup (KXModemSignal *self, guint rate, GCancellable *cancellable,
                                GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_signal_setup_finish (KXModemSignal *self, GAsyncResult *res, GError **error);
gboolean kx_modem_signal_setup_sync (KXModemSignal *self, guint rate, GCancellable *cancellable,
                                     GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemSignal, g_object_unref)
