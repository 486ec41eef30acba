/* KXModemOma: plain reads, the pending sessions in a property cache, and
 * four forwarded operations. */

#include "kx-modem-oma.h"

#include "kx-client-runtime-private.h"

// KXModemOma is the client class for a modem's OMA interface and derives from the generated OMA
// proxy. Its private state holds a one-entry property cache, filled from the
// pending-network-initiated-sessions property. The conversion in cache_specs turns that property
// into a GArray of sessions. cache_table ties the spec list to the cache array through the
// instance's priv pointer, so priv must be set before kx::caches_init runs. The simple getters
// cast cached numbers to the public enums. Setup and the three session calls are forwarded through
// OMA_OP.
struct _KXModemOmaPrivate {
  kx::PropertyCache caches[1];
};

// Adds the private struct to each instance; kx_modem_oma_get_instance_private locates it.
G_DEFINE_TYPE_WITH_PRIVATE (KXModemOma, kx_modem_oma, KX_GDBUS_TYPE_MODEM_OMA_PROXY)

enum { PENDING_SESSIONS };

/* Every present value converts, an empty list to an empty array: only an
 * absent property leaves the cache without one, and nothing is warned. */
static const kx::CacheSpec cache_specs[] = {
  { "pending-network-initiated-sessions",
    [] (GVariant *value, GError **) -> gpointer {
      // Builds a GArray from the property's value; the spec's destroy function, g_array_unref,
      // releases it.
      return kx_common_oma_pending_network_initiated_sessions_variant_to_garray (value);
    },
    (GDestroyNotify) g_array_unref, NULL, NULL },
};

// The spec count taken from cache_specs must equal the length of the caches array in the private
// struct, since the accessor below returns that array.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_OMA (self)->priv->caches; },
};

static void
kx_modem_oma_init (KXModemOma *self)
{
  // Must precede kx::caches_init, because the table's accessor reaches the caches through priv.
  self->priv = static_cast<KXModemOmaPrivate *> (kx_modem_oma_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_oma_class_init (KXModemOmaClass *klass)
{
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

#define CHECK_SELF(val) KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_OMA (self), val)
#define IFACE(self) KX_GDBUS_MODEM_OMA (self)

const gchar *
kx_modem_oma_get_path (KXModemOma *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_oma_dup_path (KXModemOma *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_dup_path (self);
}

KXOmaFeature
kx_modem_oma_get_features (KXModemOma *self)
{
  CHECK_SELF (KX_OMA_FEATURE_NONE);
  return static_cast<KXOmaFeature> (kx_gdbus_modem_oma_get_features (IFACE (self)));
}

KXOmaSessionType
kx_modem_oma_get_session_type (KXModemOma *self)
{
  CHECK_SELF (KX_OMA_SESSION_TYPE_UNKNOWN);
  return static_cast<KXOmaSessionType> (kx_gdbus_modem_oma_get_session_type (IFACE (self)));
}

KXOmaSessionState
kx_modem_oma_get_session_state (KXModemOma *self)
{
  CHECK_SELF (KX_OMA_SESSION_STATE_UNKNOWN);
  return static_cast<KXOmaSessionState> (kx_gdbus_modem_oma_get_session_state (IFACE (self)));
}

/* The two pending-session accessors are named without the interface word,
 * but check for the OMA object all the same. */

gboolean
kx_modem_get_pending_network_initiated_sessions (KXModemOma *self, KXOmaPendingSession **sessions,
                                                 guint *n_sessions)
{
  CHECK_SELF (FALSE);
  // Both out pointers are required; a NULL one returns FALSE before the cache is consulted.
  KX_RETURN_VAL_IF_FAIL (sessions != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_sessions != NULL, FALSE);
  // PENDING_SESSIONS is index 0, the sole entry of cache_specs and of the caches array.
  return kx::cache_get_array (&cache_table, self, PENDING_SESSIONS,
                              reinterpret_cast<gpointer *> (sessions), n_sessions);
}

gboolean
kx_modem_peek_pending_network_initiated_sessions (KXModemOma *self,
                                                  const KXOmaPendingSession **sessions,
                                                  guint *n_sessions)
{
  CHECK_SELF (FALSE);
  KX_RETURN_VAL_IF_FAIL (sessions != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_sessions != NULL, FALSE);
  // The cast drops const only to fit the helper's untyped out parameter; the caller still receives
  // a const view.
  return kx::cache_peek_array (&cache_table, self, PENDING_SESSIONS,
                               reinterpret_cast<gpointer *> (const_cast<KXOmaPendingSession **> (sessions)),
                               n_sessions);
}

/* ---- Forwarded operations ---------------------------------------------- */

#define OMA_OP(name, PARAMS, SENT)                                                       \
  KX_CLIENT_FORWARD (KXModemOma, KX_IS_MODEM_OMA, "KX_IS_MODEM_OMA (self)", KX_GDBUS_MODEM_OMA, \
                     kx_modem_oma_##name, PARAMS, SENT, kx_gdbus_modem_oma_call_##name,     \
                     kx_gdbus_modem_oma_call_##name)

// Same expansion as LOCATION_OP. cancel_session passes empty lists, so it sends nothing beyond
// self.
OMA_OP (setup, (, KXOmaFeature features), (, features))
OMA_OP (start_client_initiated_session, (, KXOmaSessionType session_type), (, session_type))
OMA_OP (accept_network_initiated_session, (, guint session_id, gboolean accept),
        (, session_id, accept))
OMA_OP (cancel_session, (), ())
