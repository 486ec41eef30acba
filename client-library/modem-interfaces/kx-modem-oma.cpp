/* KXModemOma: plain reads, the pending sessions in a property cache, and
 * four forwarded operations. */

#include "kx-modem-oma.h"

#include "kx-client-runtime-private.h"

// Holds a single slot for the one pending-sessions spec. The array length and the spec count must
// stay equal.
struct _KXModemOmaPrivate {
  kx::PropertyCache caches[1];
};

// The parent type is the generated OMA proxy. The features, session type and session state are
// read from its properties without any caching.
G_DEFINE_TYPE_WITH_PRIVATE (KXModemOma, kx_modem_oma, KX_GDBUS_TYPE_MODEM_OMA_PROXY)

enum { PENDING_SESSIONS };

/* Every present value converts, an empty list to an empty array: only an
 * absent property leaves the cache without one, and nothing is warned. */
static const kx::CacheSpec cache_specs[] = {
  { "pending-network-initiated-sessions",
    [] (GVariant *value, GError **) -> gpointer {
      // The GArray built here is the value that the get accessor copies from and the peek accessor
      // exposes. The error out-parameter is never set.
      return kx_common_oma_pending_network_initiated_sessions_variant_to_garray (value);
    },
    (GDestroyNotify) g_array_unref, NULL, NULL },
};

// The lambda maps an untyped instance pointer to its caches array. The count comes from
// G_N_ELEMENTS, so it follows cache_specs automatically.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_OMA (self)->priv->caches; },
};

static void
kx_modem_oma_init (KXModemOma *self)
{
  // priv must be assigned before caches_init runs, because the table's lambda reads self->priv.
  self->priv = static_cast<KXModemOmaPrivate *> (kx_modem_oma_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_oma_class_init (KXModemOmaClass *klass)
{
  // The cache_table installed here is the same one init uses, so the per-instance slots and the
  // class's release handlers agree.
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_modem_oma_get_path (KXModemOma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), NULL);
  // The const return belongs to the proxy and must not be freed; dup_path returns a copy that the
  // caller frees.
  return kx::proxy_path (self);
}

gchar *
kx_modem_oma_dup_path (KXModemOma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), NULL);
  return kx::proxy_dup_path (self);
}

KXOmaFeature
kx_modem_oma_get_features (KXModemOma *self)
{
  // A non-OMA object yields KX_OMA_FEATURE_NONE, which looks the same as a modem that reports no
  // features.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), KX_OMA_FEATURE_NONE);
  return static_cast<KXOmaFeature> (kx_gdbus_modem_oma_get_features (KX_GDBUS_MODEM_OMA (self)));
}

KXOmaSessionType
kx_modem_oma_get_session_type (KXModemOma *self)
{
  // The failed type check returns KX_OMA_SESSION_TYPE_UNKNOWN, so UNKNOWN can mean either a bad
  // object or an unknown session type.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), KX_OMA_SESSION_TYPE_UNKNOWN);
  return static_cast<KXOmaSessionType> (
    kx_gdbus_modem_oma_get_session_type (KX_GDBUS_MODEM_OMA (self)));
}

KXOmaSessionState
kx_modem_oma_get_session_state (KXModemOma *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), KX_OMA_SESSION_STATE_UNKNOWN);
  // The state is read from the proxy on every call, so two calls can return different states.
  return static_cast<KXOmaSessionState> (
    kx_gdbus_modem_oma_get_session_state (KX_GDBUS_MODEM_OMA (self)));
}

/* The two pending-session accessors are named without the interface word,
 * but check for the OMA object all the same. */

gboolean
kx_modem_get_pending_network_initiated_sessions (KXModemOma *self, KXOmaPendingSession **sessions,
                                                 guint *n_sessions)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (sessions != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_sessions != NULL, FALSE);
  // The typed sessions pointer goes in as a gpointer *. Its elements must be the
  // KXOmaPendingSession entries that the converter above built.
  return kx::cache_get_array (&cache_table, self, PENDING_SESSIONS,
                              reinterpret_cast<gpointer *> (sessions), n_sessions);
}

gboolean
kx_modem_peek_pending_network_initiated_sessions (KXModemOma *self,
                                                  const KXOmaPendingSession **sessions,
                                                  guint *n_sessions)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (sessions != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_sessions != NULL, FALSE);
  // const is cast away only to fit the helper's gpointer * parameter. The entries are still the
  // cached ones and must be neither modified nor freed.
  return kx::cache_peek_array (&cache_table, self, PENDING_SESSIONS,
                               reinterpret_cast<gpointer *> (const_cast<KXOmaPendingSession **> (sessions)),
                               n_sessions);
}

/* ---- Forwarded operations ---------------------------------------------- */

void
kx_modem_oma_setup (KXModemOma *self, KXOmaFeature features, GCancellable *cancellable,
                    GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_OMA (self));
  // features is sent as given. The async result comes from the generated proxy, so setup_finish
  // must receive it together with this same object.
  kx_gdbus_modem_oma_call_setup (KX_GDBUS_MODEM_OMA (self), features, cancellable, callback,
                                 user_data);
}

gboolean
kx_modem_oma_setup_finish (KXModemOma *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // This finish function reads only the result of the generated setup call. It reports FALSE with
  // error set when the call fails.
  return kx_gdbus_modem_oma_call_setup_finish (KX_GDBUS_MODEM_OMA (self), res, error);
}

gboolean
kx_modem_oma_setup_sync (KXModemOma *self, KXOmaFeature features, GCancellable *cancellable,
                         GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // Blocks the calling thread until the reply arrives or the cancellable fires.
  return kx_gdbus_modem_oma_call_setup_sync (KX_GDBUS_MODEM_OMA (self), features, cancellable,
                                             error);
}

void
kx_modem_oma_start_client_initiated_session (KXModemOma *self, KXOmaSessionType session_type,
                                             GCancellable *cancellable,
                                             GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_OMA (self));
  // session_type is passed to the service unchecked. The callback receives the generated proxy's
  // result for the _finish call below.
  kx_gdbus_modem_oma_call_start_client_initiated_session (KX_GDBUS_MODEM_OMA (self), session_type,
                                                          cancellable, callback, user_data);
}

gboolean
kx_modem_oma_start_client_initiated_session_finish (KXModemOma *self, GAsyncResult *res,
                                                    GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // This pairs only with the async start call above, and returns its boolean outcome.
  return kx_gdbus_modem_oma_call_start_client_initiated_session_finish (KX_GDBUS_MODEM_OMA (self),
                                                                        res, error);
}

gboolean
kx_modem_oma_start_client_initiated_session_sync (KXModemOma *self, KXOmaSessionType session_type,
                                                  GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // The blocking form of the start call. It takes the same session_type argument and returns the
  // same outcome.
  return kx_gdbus_modem_oma_call_start_client_initiated_session_sync (KX_GDBUS_MODEM_OMA (self),
                                                                      session_type, cancellable,
                                                                      error);
}

void
kx_modem_oma_accept_network_initiated_session (KXModemOma *self, guint session_id, gboolean accept,
                                               GCancellable *cancellable,
                                               GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_OMA (self));
  // session_id is not checked against the cached pending sessions before sending, and accept is
  // forwarded as the caller's boolean.
  kx_gdbus_modem_oma_call_accept_network_initiated_session (KX_GDBUS_MODEM_OMA (self), session_id,
                                                            accept, cancellable, callback,
                                                            user_data);
}

gboolean
kx_modem_oma_accept_network_initiated_session_finish (KXModemOma *self, GAsyncResult *res,
                                                      GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // Returns the generated finish's result for the accept call started above.
  return kx_gdbus_modem_oma_call_accept_network_initiated_session_finish (KX_GDBUS_MODEM_OMA (self),
                                                                          res, error);
}

gboolean
kx_modem_oma_accept_network_initiated_session_sync (KXModemOma *self, guint session_id,
                                                    gboolean accept, GCancellable *cancellable,
                                                    GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // The blocking form of the accept call, with session_id and accept passed on unchanged.
  return kx_gdbus_modem_oma_call_accept_network_initiated_session_sync (KX_GDBUS_MODEM_OMA (self),
                                                                        session_id, accept,
                                                                        cancellable, error);
}

void
kx_modem_oma_cancel_session (KXModemOma *self, GCancellable *cancellable,
                             GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_OMA (self));
  // This call carries no arguments besides the cancellable, and its result comes back through the
  // generated proxy.
  kx_gdbus_modem_oma_call_cancel_session (KX_GDBUS_MODEM_OMA (self), cancellable, callback,
                                          user_data);
}

gboolean
kx_modem_oma_cancel_session_finish (KXModemOma *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // The generated finish function reads the reply of the cancel call.
  return kx_gdbus_modem_oma_call_cancel_session_finish (KX_GDBUS_MODEM_OMA (self), res, error);
}

gboolean
kx_modem_oma_cancel_session_sync (KXModemOma *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), FALSE);
  // Blocks until the cancel reply arrives and returns whether it succeeded.
  return kx_gdbus_modem_oma_call_cancel_session_sync (KX_GDBUS_MODEM_OMA (self), cancellable,
                                                      error);
}
