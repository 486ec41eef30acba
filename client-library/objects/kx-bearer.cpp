/* KXBearer: plain reads, four parsed records in property caches, and the
 * two forwarded operations. */

#include "kx-bearer.h"

#include "kx-client-runtime-private.h"

// One cache per row of cache_specs, in the same order; the array length must stay equal to the row
// count, since the table's accessor hands the array out without a size.
struct _KXBearerPrivate {
  kx::PropertyCache caches[4];
};

// Derives from the generated bearer proxy, so the KX_GDBUS_BEARER (self) casts below are valid on
// every KXBearer.
G_DEFINE_TYPE_WITH_PRIVATE (KXBearer, kx_bearer, KX_GDBUS_TYPE_BEARER_PROXY)

enum { IPV4_CONFIG, IPV6_CONFIG, PROPERTIES, STATS };

// Both the IPv4 and the IPv6 row parse their dictionary with this one constructor into a
// KXBearerIpConfig.
static gpointer
ip_config_new (GVariant *value, GError **error)
{
  return kx_bearer_ip_config_new_from_dictionary (value, error);
}

// Row order fixes the indexes the accessors pass: IPV4_CONFIG is 0 and reads row 0 ("ip4-config"),
// while kx_bearer_get_stats passes STATS, 3, which reads the "stats" row and caches[3]. The first
// message is for the initial load, the second for a value brought by a change notification.
static const kx::CacheSpec cache_specs[] = {
  { "ip4-config", ip_config_new, g_object_unref, "Invalid initial IPv4 configuration: %s",
    "Invalid IPv4 configuration update received: %s" },
  { "ip6-config", ip_config_new, g_object_unref, "Invalid initial IPv6 configuration: %s",
    "Invalid IPv6 configuration update received: %s" },
  { "properties",
    [] (GVariant *value, GError **error) -> gpointer {
      // A lambda without captures converts to the plain function pointer that CacheSpec::convert
      // expects.
      return kx_bearer_properties_new_from_dictionary (value, error);
    },
    g_object_unref, "Invalid initial bearer properties: %s", "Invalid bearer properties received: %s" },
  { "stats",
    [] (GVariant *value, GError **error) -> gpointer {
      // Like the other converters, it may set error and still return a record; the row's warning
      // then carries the error's message.
      return kx_bearer_stats_new_from_dictionary (value, error);
    },
    g_object_unref, "Invalid initial bearer stats: %s", "Invalid bearer stats update received: %s" },
};

// The change handler is connected without user data, so it reaches this instance's caches only
// through this accessor and finds the row by the notified property's name.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_BEARER (self)->priv->caches; },
};

static void
kx_bearer_init (KXBearer *self)
{
  // priv must be set before caches_init, because the table's accessor reads self->priv->caches.
  self->priv = static_cast<KXBearerPrivate *> (kx_bearer_get_instance_private (self));
  // Only the mutexes are set up here; a record is first loaded, and its change handler connected,
  // when an accessor asks for it.
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the records. */
static void
kx_bearer_class_init (KXBearerClass *klass)
{
  // Gives the class the table's dispose and finalize, which chain to the generated proxy's.
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_bearer_get_path (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), NULL);
  // NULL also when the proxy's path is empty.
  return kx::proxy_path (self);
}

gchar *
kx_bearer_dup_path (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), NULL);
  return kx::proxy_dup_path (self);
}

const gchar *
kx_bearer_get_interface (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), NULL);
  return kx::text_or_null (kx_gdbus_bearer_get_interface (KX_GDBUS_BEARER (self)));
}

gchar *
kx_bearer_dup_interface (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), NULL);
  // An empty generated copy is freed and NULL returned, so the caller frees only a non-NULL
  // result.
  return kx::dup_text_or_null (kx_gdbus_bearer_dup_interface (KX_GDBUS_BEARER (self)));
}

gboolean
kx_bearer_get_connected (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), FALSE);
  return kx_gdbus_bearer_get_connected (KX_GDBUS_BEARER (self));
}

gboolean
kx_bearer_get_suspended (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), FALSE);
  return kx_gdbus_bearer_get_suspended (KX_GDBUS_BEARER (self));
}

guint
kx_bearer_get_ip_timeout (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), 0);
  // 0 also for a wrong object, so a 0 result alone does not tell the two apart.
  return kx_gdbus_bearer_get_ip_timeout (KX_GDBUS_BEARER (self));
}

KXBearerType
kx_bearer_get_bearer_type (KXBearer *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), KX_BEARER_TYPE_UNKNOWN);
  // The bus's number is cast unchanged; a wrong object gives KX_BEARER_TYPE_UNKNOWN.
  return static_cast<KXBearerType> (kx_gdbus_bearer_get_bearer_type (KX_GDBUS_BEARER (self)));
}

/* The record accessors: get_ a new reference, peek_ the cached record. */
#define BEARER_RECORD(get, peek, Type, index)                                  \
  Type *get (KXBearer *self)                                                   \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), NULL);                         \
    return static_cast<Type *> (kx::cache_get_ref (&cache_table, self, index)); \
  }                                                                            \
  Type *peek (KXBearer *self)                                                  \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), NULL);                         \
    return static_cast<Type *> (kx::cache_load (&cache_table, self, index));   \
  }

// Each expansion defines a get_/peek_ pair on one cache index: get_ results are released by the
// caller, peek_ results stay owned by the cache and are replaced when the property changes.
BEARER_RECORD (kx_bearer_get_ipv4_config, kx_bearer_peek_ipv4_config, KXBearerIpConfig, IPV4_CONFIG)
BEARER_RECORD (kx_bearer_get_ipv6_config, kx_bearer_peek_ipv6_config, KXBearerIpConfig, IPV6_CONFIG)
BEARER_RECORD (kx_bearer_get_properties, kx_bearer_peek_properties, KXBearerProperties, PROPERTIES)
BEARER_RECORD (kx_bearer_get_stats, kx_bearer_peek_stats, KXBearerStats, STATS)

/* Operations: each form forwards to the generated call on self. */

void
kx_bearer_connect (KXBearer *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                   gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_BEARER (self));
  // The callback sees this client object as its source; complete with kx_bearer_connect_finish on
  // the result it gets.
  kx_gdbus_bearer_call_connect (KX_GDBUS_BEARER (self), cancellable, callback, user_data);
}

gboolean
kx_bearer_connect_finish (KXBearer *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), FALSE);
  return kx_gdbus_bearer_call_connect_finish (KX_GDBUS_BEARER (self), res, error);
}

gboolean
kx_bearer_connect_sync (KXBearer *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), FALSE);
  // Blocks the calling thread until the reply; a bus error comes back as given, with no retry.
  return kx_gdbus_bearer_call_connect_sync (KX_GDBUS_BEARER (self), cancellable, error);
}

void
kx_bearer_disconnect (KXBearer *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                      gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_BEARER (self));
  // Pair with kx_bearer_disconnect_finish in the callback, as for connect.
  kx_gdbus_bearer_call_disconnect (KX_GDBUS_BEARER (self), cancellable, callback, user_data);
}

gboolean
kx_bearer_disconnect_finish (KXBearer *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), FALSE);
  return kx_gdbus_bearer_call_disconnect_finish (KX_GDBUS_BEARER (self), res, error);
}

gboolean
kx_bearer_disconnect_sync (KXBearer *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER (self), FALSE);
  return kx_gdbus_bearer_call_disconnect_sync (KX_GDBUS_BEARER (self), cancellable, error);
}
