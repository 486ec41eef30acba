#pragma once

/* KXModemTime: the client object of a modem's time interface
 * ("org.freedesktop.Kolvex1.Modem.Time"). Asks the service for the network's
 * time, and keeps the network time zone parsed, refreshed when the property
 * changes. The NetworkTimeChanged signal reaches programs as the proxy's
 * "network-time-changed". */

#include "kx-gdbus-modem.h"
#include "kx-network-timezone.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_TIME (kx_modem_time_get_type ())
#define KX_MODEM_TIME(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_TIME, KXModemTime))
#define KX_MODEM_TIME_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_TIME, KXModemTimeClass))
#define KX_IS_MODEM_TIME(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_TIME))
#define KX_IS_MODEM_TIME_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_TIME))
#define KX_MODEM_TIME_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_TIME, KXModemTimeClass))

typedef struct _KXModemTime KXModemTime;
typedef struct _KXModemTimeClass KXModemTimeClass;
typedef struct _KXModemTimePrivate KXModemTimePrivate;

struct _KXModemTime {
  KxGdbusModemTimeProxy parent;
  KXModemTimePrivate *priv;
};

struct _KXModemTimeClass {
  KxGdbusModemTimeProxyClass parent;
};

GType kx_modem_time_get_type (void);

const gchar *kx_modem_time_get_path (KXModemTime *self);
gchar       *kx_modem_time_dup_path (KXModemTime *self);

/**
 * kx_modem_time_get_network_timezone:
 *
 * Returns: (transfer full) (nullable): NULL when the service publishes no valid
 *   time zone
 */
KXNetworkTimezone *kx_modem_time_get_network_timezone (KXModemTime *self);
/**
 * kx_modem_time_peek_network_timezone:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXNetworkTimezone *kx_modem_time_peek_network_timezone (KXModemTime *self);

/* The time text as the service formats it. */
void   kx_modem_time_get_network_time (KXModemTime *self, GCancellable *cancellable,
                                       GAsyncReadyCallback callback, gpointer user_data);
gchar *kx_modem_time_get_network_time_finish (KXModemTime *self, GAsyncResult *res,
                                              GError **error);
gchar *kx_modem_time_get_network_time_sync (KXModemTime *self, GCancellable *cancellable,
                                            GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemTime, g_object_unref)
