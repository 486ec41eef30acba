/* KXModemTime: the network time zone in a property cache, and the forwarded
 * GetNetworkTime. */

#include "kx-modem-time.h"

#include "kx-client-runtime-private.h"

// One cache slot per spec; a slot's index is its spec's position, so NETWORK_TIMEZONE (0) names
// the only entry.
struct _KXModemTimePrivate {
  kx::PropertyCache caches[1];
};

// The private part holds the cache and is reached through priv, which init sets.
G_DEFINE_TYPE_WITH_PRIVATE (KXModemTime, kx_modem_time, KX_GDBUS_TYPE_MODEM_TIME_PROXY)

enum { NETWORK_TIMEZONE };

/* A time zone the parser refuses leaves the cache empty without a message,
 * at the first load and on updates alike: no error is asked for. */
static const kx::CacheSpec cache_specs[] = {
  { "network-timezone",
    [] (GVariant *value, GError **) -> gpointer {
      // The lambda's own GError parameter goes unused; passing NULL keeps any parse error from
      // reaching the cache code.
      return kx_network_timezone_new_from_dictionary (value, NULL);
    },
    g_object_unref, NULL, NULL },
};

// Pairs the specs with their count and an accessor from an instance to its caches array; the
// accessor reads priv, so priv must be set before any cache call.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_TIME (self)->priv->caches; },
};

static void
kx_modem_time_init (KXModemTime *self)
{
  // Set first: caches_init reaches the caches through the table's accessor, which dereferences
  // priv.
  self->priv = static_cast<KXModemTimePrivate *> (kx_modem_time_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the record. */
static void
kx_modem_time_class_init (KXModemTimeClass *klass)
{
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_modem_time_get_path (KXModemTime *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_TIME (self), NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_time_dup_path (KXModemTime *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_TIME (self), NULL);
  return kx::proxy_dup_path (self);
}

KXNetworkTimezone *
kx_modem_time_get_network_timezone (KXModemTime *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_TIME (self), NULL);
  // Per the header, a new reference the caller releases, or NULL when the slot is empty.
  return static_cast<KXNetworkTimezone *> (kx::cache_get_ref (&cache_table, self, NETWORK_TIMEZONE));
}

KXNetworkTimezone *
kx_modem_time_peek_network_timezone (KXModemTime *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_TIME (self), NULL);
  // The cached pointer itself, with no reference added.
  return static_cast<KXNetworkTimezone *> (kx::cache_load (&cache_table, self, NETWORK_TIMEZONE));
}

void
kx_modem_time_get_network_time (KXModemTime *self, GCancellable *cancellable,
                                GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_TIME (self));
  kx_gdbus_modem_time_call_get_network_time (KX_GDBUS_MODEM_TIME (self), cancellable, callback,
                                             user_data);
}

gchar *
kx_modem_time_get_network_time_finish (KXModemTime *self, GAsyncResult *res, GError **error)
{
  gchar *time = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_TIME (self), NULL);
  // On failure NULL is returned and error says why; on success the string is the caller's to free.
  if (!kx_gdbus_modem_time_call_get_network_time_finish (KX_GDBUS_MODEM_TIME (self), &time, res,
                                                         error))
    return NULL;
  return time;
}

gchar *
kx_modem_time_get_network_time_sync (KXModemTime *self, GCancellable *cancellable, GError **error)
{
  gchar *time = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_TIME (self), NULL);
  // Same shape as the finish form: NULL on failure, otherwise text the caller frees.
  if (!kx_gdbus_modem_time_call_get_network_time_sync (KX_GDBUS_MODEM_TIME (self), &time,
                                                       cancellable, error))
    return NULL;
  return time;
}
