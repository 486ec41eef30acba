#pragma once

/* KXBearer: the client object of one bearer ("org.freedesktop.Kolvex1.Bearer").
 * Plain reads come from the proxy's property cache; the IPv4 and IPv6
 * configurations, the bearer properties and the statistics are kept parsed,
 * each refreshed when its property changes. */

#include "kx-bearer-ip-config.h"
#include "kx-bearer-properties.h"
#include "kx-bearer-stats.h"
#include "kx-enums.h"
#include "kx-gdbus-bearer.h"

G_BEGIN_DECLS

#define KX_TYPE_BEARER (kx_bearer_get_type ())
#define KX_BEARER(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_BEARER, KXBearer))
#define KX_BEARER_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_BEARER, KXBearerClass))
#define KX_IS_BEARER(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_BEARER))
#define KX_IS_BEARER_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_BEARER))
#define KX_BEARER_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_BEARER, KXBearerClass))

typedef struct _KXBearer KXBearer;
typedef struct _KXBearerClass KXBearerClass;
typedef struct _KXBearerPrivate KXBearerPrivate;

struct _KXBearer {
  KxGdbusBearerProxy parent;
  KXBearerPrivate *priv;
};

struct _KXBearerClass {
  KxGdbusBearerProxyClass parent;
};

GType kx_bearer_get_type (void);

const gchar *kx_bearer_get_path (KXBearer *self);
gchar       *kx_bearer_dup_path (KXBearer *self);
const gchar *kx_bearer_get_interface (KXBearer *self);
gchar       *kx_bearer_dup_interface (KXBearer *self);
gboolean     kx_bearer_get_connected (KXBearer *self);
gboolean     kx_bearer_get_suspended (KXBearer *self);
guint        kx_bearer_get_ip_timeout (KXBearer *self);
KXBearerType kx_bearer_get_bearer_type (KXBearer *self);

/**
 * kx_bearer_get_ipv4_config:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXBearerIpConfig   *kx_bearer_get_ipv4_config (KXBearer *self);
/**
 * kx_bearer_peek_ipv4_config:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXBearerIpConfig   *kx_bearer_peek_ipv4_config (KXBearer *self);
/**
 * kx_bearer_get_ipv6_config:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXBearerIpConfig   *kx_bearer_get_ipv6_config (KXBearer *self);
/**
 * kx_bearer_peek_ipv6_config:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXBearerIpConfig   *kx_bearer_peek_ipv6_config (KXBearer *self);
/**
 * kx_bearer_get_properties:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXBearerProperties *kx_bearer_get_properties (KXBearer *self);
/**
 * kx_bearer_peek_properties:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXBearerProperties *kx_bearer_peek_properties (KXBearer *self);
/**
 * kx_bearer_get_stats:
 *
 * Returns: (transfer full) (nullable): NULL while the property is absent or
 *   unreadable
 */
KXBearerStats      *kx_bearer_get_stats (KXBearer *self);
/**
 * kx_bearer_peek_stats:
 *
 * Returns: (transfer none) (nullable): valid until the property next changes
 */
KXBearerStats      *kx_bearer_peek_stats (KXBearer *self);

void     kx_bearer_connect (KXBearer *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                            gpointer user_data);
gboolean kx_bearer_connect_finish (KXBearer *self, GAsyncResult *res, GError **error);
gboolean kx_bearer_connect_sync (KXBearer *self, GCancellable *cancellable, GError **error);

void     kx_bearer_disconnect (KXBearer *self, GCancellable *cancellable,
                               GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_bearer_disconnect_finish (KXBearer *self, GAsyncResult *res, GError **error);
gboolean kx_bearer_disconnect_sync (KXBearer *self, GCancellable *cancellable, GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXBearer, g_object_unref)
