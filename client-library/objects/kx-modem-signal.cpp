/* KXModemSignal: six technologies' measurements in property caches, one
 * row each, and Setup forwarded. */

#include "kx-modem-signal.h"

#include "kx-client-runtime-private.h"

/* The technologies, in the order of their caches. */
enum { CDMA, EVDO, GSM, UMTS, LTE, NR5G, N_TECHNOLOGIES };

struct _KXModemSignalPrivate {
  kx::PropertyCache caches[N_TECHNOLOGIES];
};

G_DEFINE_TYPE_WITH_PRIVATE (KXModemSignal, kx_modem_signal, KX_GDBUS_TYPE_MODEM_SIGNAL_PROXY)

static gpointer
signal_new (GVariant *value, GError **error)
{
  return kx_signal_new_from_dictionary (value, error);
}

/* An empty dictionary gives no record and no warning: the builder returns
 * nothing without an error for it. */
#define TECHNOLOGY(property) \
  { property, signal_new, g_object_unref, "Invalid signal info: %s", \
    "Invalid signal info update received: %s" }

static const kx::CacheSpec cache_specs[N_TECHNOLOGIES] = {
  TECHNOLOGY ("cdma"), TECHNOLOGY ("evdo"), TECHNOLOGY ("gsm"),
  TECHNOLOGY ("umts"), TECHNOLOGY ("lte"),  TECHNOLOGY ("nr5g"),
};

static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_SIGNAL (self)->priv->caches; },
};

static void
kx_modem_signal_init (KXModemSignal *self)
{
  self->priv = static_cast<KXModemSignalPrivate *> (kx_modem_signal_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_signal_class_init (KXModemSignalClass *klass)
{
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

#define CHECK_SELF(val) \
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIGNAL (self), val)

const gchar *
kx_modem_signal_get_path (KXModemSignal *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_signal_dup_path (KXModemSignal *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_dup_path (self);
}

guint
kx_modem_signal_get_rate (KXModemSignal *self)
{
  CHECK_SELF (0);
  return kx_gdbus_modem_signal_get_rate (KX_GDBUS_MODEM_SIGNAL (self));
}

/* get_ a new reference to the technology's record, peek_ the record itself;
 * each loads only its own technology. */
#define TECHNOLOGY_ACCESSORS(name, index)                                                  \
  KXSignal *kx_modem_signal_get_##name (KXModemSignal *self)                               \
  {                                                                                        \
    CHECK_SELF (NULL);                                                                     \
    return static_cast<KXSignal *> (kx::cache_get_ref (&cache_table, self, index));        \
  }                                                                                        \
  KXSignal *kx_modem_signal_peek_##name (KXModemSignal *self)                              \
  {                                                                                        \
    CHECK_SELF (NULL);                                                                     \
    return static_cast<KXSignal *> (kx::cache_load (&cache_table, self, index));           \
  }

TECHNOLOGY_ACCESSORS (cdma, CDMA)
TECHNOLOGY_ACCESSORS (evdo, EVDO)
TECHNOLOGY_ACCESSORS (gsm, GSM)
TECHNOLOGY_ACCESSORS (umts, UMTS)
TECHNOLOGY_ACCESSORS (lte, LTE)
TECHNOLOGY_ACCESSORS (nr5g, NR5G)

KX_CLIENT_FORWARD (KXModemSignal, KX_IS_MODEM_SIGNAL, "KX_IS_MODEM_SIGNAL (self)",
                   KX_GDBUS_MODEM_SIGNAL, kx_modem_signal_setup, (, guint rate), (, rate),
                   kx_gdbus_modem_signal_call_setup, kx_gdbus_modem_signal_call_setup)
