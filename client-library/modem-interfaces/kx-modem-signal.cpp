/* KXModemSignal: six technologies' measurements in property caches, one
 * row each, and Setup forwarded. */

#include "kx-modem-signal.h"

#include "kx-client-runtime-private.h"

/* The technologies, in the order of their caches. */
enum { CDMA, EVDO, GSM, UMTS, LTE, NR5G, N_TECHNOLOGIES };

// Holds one slot per technology, indexed by the enum above. Using N_TECHNOLOGIES keeps this array
// and cache_specs the same length.
struct _KXModemSignalPrivate {
  kx::PropertyCache caches[N_TECHNOLOGIES];
};

// The parent type is the generated signal proxy. The rate is read from it directly, while the six
// measurements go through the caches.
G_DEFINE_TYPE_WITH_PRIVATE (KXModemSignal, kx_modem_signal, KX_GDBUS_TYPE_MODEM_SIGNAL_PROXY)

static gpointer
signal_new (GVariant *value, GError **error)
{
  // This converter passes error on, and each TECHNOLOGY spec carries two message formats with a
  // %s. The list specs in the other files carry NULL there instead.
  return kx_signal_new_from_dictionary (value, error);
}

/* An empty dictionary gives no record and no warning: the builder returns
 * nothing without an error for it. */
#define TECHNOLOGY(property) \
  { property, signal_new, g_object_unref, "Invalid signal info: %s", \
    "Invalid signal info update received: %s" }

// Entry order must follow the enum. For example, index 4 is LTE and reads "lte"; swapping two
// entries would return one technology's record from another technology's accessors.
static const kx::CacheSpec cache_specs[N_TECHNOLOGIES] = {
  TECHNOLOGY ("cdma"), TECHNOLOGY ("evdo"), TECHNOLOGY ("gsm"),
  TECHNOLOGY ("umts"), TECHNOLOGY ("lte"),  TECHNOLOGY ("nr5g"),
};

// The count equals N_TECHNOLOGIES because the spec array is declared with that size.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_SIGNAL (self)->priv->caches; },
};

static void
kx_modem_signal_init (KXModemSignal *self)
{
  // priv must be assigned before caches_init, because the lambda reaches the caches through
  // self->priv.
  self->priv = static_cast<KXModemSignalPrivate *> (kx_modem_signal_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_signal_class_init (KXModemSignalClass *klass)
{
  // The cache_table installed here is the same one passed in init, so the class handlers release
  // exactly the slots that init set up.
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_modem_signal_get_path (KXModemSignal *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), NULL);
  // The const path is not the caller's to free; dup_path returns a copy that is.
  return kx::proxy_path (self);
}

gchar *
kx_modem_signal_dup_path (KXModemSignal *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), NULL);
  return kx::proxy_dup_path (self);
}

guint
kx_modem_signal_get_rate (KXModemSignal *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), 0);
  // A non-signal object also returns 0, so a failed check cannot be told apart from a rate of 0.
  return kx_gdbus_modem_signal_get_rate (KX_GDBUS_MODEM_SIGNAL (self));
}

/* get_ a new reference to the technology's record, peek_ the record itself;
 * each loads only its own technology. */
#define TECHNOLOGY_ACCESSORS(get, peek, index)                                             \
  KXSignal *get (KXModemSignal *self)                                                      \
  {                                                                                        \
    KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), NULL);                               \
    return static_cast<KXSignal *> (kx::cache_get_ref (&cache_table, self, index));        \
  }                                                                                        \
  KXSignal *peek (KXModemSignal *self)                                                     \
  {                                                                                        \
    KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), NULL);                               \
    return static_cast<KXSignal *> (kx::cache_load (&cache_table, self, index));           \
  }

// Each line defines two functions on one slot. For example, the LTE line makes
// kx_modem_signal_get_lte call cache_get_ref, and kx_modem_signal_peek_lte call cache_load, both
// at index LTE.
TECHNOLOGY_ACCESSORS (kx_modem_signal_get_cdma, kx_modem_signal_peek_cdma, CDMA)
TECHNOLOGY_ACCESSORS (kx_modem_signal_get_evdo, kx_modem_signal_peek_evdo, EVDO)
TECHNOLOGY_ACCESSORS (kx_modem_signal_get_gsm, kx_modem_signal_peek_gsm, GSM)
TECHNOLOGY_ACCESSORS (kx_modem_signal_get_umts, kx_modem_signal_peek_umts, UMTS)
TECHNOLOGY_ACCESSORS (kx_modem_signal_get_lte, kx_modem_signal_peek_lte, LTE)
TECHNOLOGY_ACCESSORS (kx_modem_signal_get_nr5g, kx_modem_signal_peek_nr5g, NR5G)

void
kx_modem_signal_setup (KXModemSignal *self, guint rate, GCancellable *cancellable,
                       GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_SIGNAL (self));
  // rate goes to the service as given. The async result comes from the generated proxy, so
  // setup_finish must receive it with this same object.
  kx_gdbus_modem_signal_call_setup (KX_GDBUS_MODEM_SIGNAL (self), rate, cancellable, callback,
                                    user_data);
}

gboolean
kx_modem_signal_setup_finish (KXModemSignal *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), FALSE);
  // Returns the generated finish's result for the Setup call.
  return kx_gdbus_modem_signal_call_setup_finish (KX_GDBUS_MODEM_SIGNAL (self), res, error);
}

gboolean
kx_modem_signal_setup_sync (KXModemSignal *self, guint rate, GCancellable *cancellable,
                            GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), FALSE);
  // Blocks until the reply arrives or the cancellable fires.
  return kx_gdbus_modem_signal_call_setup_sync (KX_GDBUS_MODEM_SIGNAL (self), rate, cancellable,
                                                error);
}
