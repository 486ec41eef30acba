/* Bearer IP configuration record. */

#include "kx-bearer-ip-config.h"

#include "kx-record-frame-private.h"

/* Only the first three DNS servers travel, as "dns1" to "dns3". */
static constexpr guint n_dns_keys = 3;

namespace {

// method starts unknown and dns holds the full server list, though only three servers travel.
// dns_read and method_read are filled while reading a dictionary and are used by finish.
struct KXBearerIpConfigPrivate {
  guint32  method = KX_BEARER_IP_METHOD_UNKNOWN;
  kx::Text address;
  guint32  prefix = 0;
  kx::Strv dns;
  kx::Text gateway;
  guint32  mtu = 0;
  /* Reading scratch: the "dns1" to "dns3" entries and whether "method" came. */
  kx::Text dns_read[n_dns_keys];
  gboolean method_read = FALSE;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXBearerIpConfig, kx_bearer_ip_config, BEARER_IP_CONFIG)

namespace {

using Priv = KXBearerIpConfigPrivate;

}  // namespace

static Priv *
priv_of (gpointer record)
{
  return kx::record_priv_of<KXBearerIpConfig> (record);
}

// A custom reader sets method_read, so finish can tell that "method" was sent even when its value
// equals the default.
static gboolean
read_method (gpointer record, GVariant *value, GError **)
{
  priv_of (record)->method = g_variant_get_uint32 (value);
  priv_of (record)->method_read = TRUE;
  return TRUE;
}

/* "dnsN" carries the N-th server. */
template <guint N>
static GVariant *
write_dns (gpointer record)
{
  // With dns {"a", "b"}, write_dns<0> and write_dns<1> give strings and write_dns<2> returns NULL.
  // Servers after the third are never written.
  const kx::Strv &dns = priv_of (record)->dns;
  return dns.length () > N ? kx::record_string_variant (dns.get ()[N]) : NULL;
}

template <guint N>
static gboolean
read_dns (gpointer record, GVariant *value, GError **)
{
  // The server goes only into scratch; finish turns the scratch entries into the list.
  priv_of (record)->dns_read[N].set (g_variant_get_string (value, NULL));
  return TRUE;
}

/* The list is the servers from "dns1" up to the first one missing. */
static gboolean
finish (gpointer record, GError **error)
{
  Priv *priv = priv_of (record);
  // If "dns1" and "dns3" arrive without "dns2", the list holds only the first. With no "dns1", the
  // existing list is left as it was.
  if (priv->dns_read[0]) {
    const char *list[n_dns_keys + 1] = {};
    for (guint i = 0; i < n_dns_keys && priv->dns_read[i]; i++)
      list[i] = priv->dns_read[i].get ();
    priv->dns.set (list);
  }
  // The scratch is cleared before the method check, so it is empty whether or not the read
  // succeeds.
  for (kx::Text &slot : priv->dns_read)
    slot.reset ();

  // Without "method" the read fails even when every other key was valid.
  if (!priv->method_read) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Couldn't create IP config from dictionary: 'method not given'");
    return FALSE;
  }
  return TRUE;
}

// The dns keys are Custom with wire type "s" and go through the write_dns and read_dns templates.
// method uses read_method to set the flag.
static const kx::RecordField fields[] = {
  { .key = "method", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, method), .when = kx::FieldWhen::Always,
    .read = read_method },
  { .key = "address", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, address) },
  { .key = "prefix", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, prefix) },
  { .key = "dns1", .kind = kx::FieldKind::Custom, .wire_type = "s", .write = write_dns<0>, .read = read_dns<0> },
  { .key = "dns2", .kind = kx::FieldKind::Custom, .wire_type = "s", .write = write_dns<1>, .read = read_dns<1> },
  { .key = "dns3", .kind = kx::FieldKind::Custom, .wire_type = "s", .write = write_dns<2>, .read = read_dns<2> },
  { .key = "gateway", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, gateway) },
  { .key = "mtu", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, mtu) },
};

static const kx::RecordDesc desc = {
  .get_type = kx_bearer_ip_config_get_type,
  .fields = fields,
  .type_message = "Cannot create IP config from dictionary: invalid variant type received",
  .value_type_message = "Cannot create IP config from dictionary: key '%s' has unexpected value type '%s'",
  .finish = finish,
  .floating = TRUE,
};

KXBearerIpConfig *
kx_bearer_ip_config_new (void)
{
  return KX_BEARER_IP_CONFIG (g_object_new (KX_TYPE_BEARER_IP_CONFIG, NULL));
}

KX_RECORD_GETTER (kx_bearer_ip_config_get_method, KXBearerIpConfig, KXBearerIpMethod, method, KX_BEARER_IP_METHOD_UNKNOWN)
KX_RECORD_SETTER (kx_bearer_ip_config_set_method, KXBearerIpConfig, KXBearerIpMethod, method)
KX_RECORD_TEXT_ACCESSORS (kx_bearer_ip_config_get_address, kx_bearer_ip_config_set_address, KXBearerIpConfig, address)
KX_RECORD_GETTER (kx_bearer_ip_config_get_prefix, KXBearerIpConfig, guint, prefix, 0)
KX_RECORD_SETTER (kx_bearer_ip_config_set_prefix, KXBearerIpConfig, guint, prefix)
KX_RECORD_TEXT_ACCESSORS (kx_bearer_ip_config_get_gateway, kx_bearer_ip_config_set_gateway, KXBearerIpConfig, gateway)
KX_RECORD_GETTER (kx_bearer_ip_config_get_mtu, KXBearerIpConfig, guint, mtu, 0)
KX_RECORD_SETTER (kx_bearer_ip_config_set_mtu, KXBearerIpConfig, guint, mtu)

void
kx_bearer_ip_config_set_dns (KXBearerIpConfig *self, const char *const *dns)
{
  if (Priv *priv = KX_RECORD_PRIV (self))
    priv->dns.set (dns);
}

const char *const *
kx_bearer_ip_config_get_dns (KXBearerIpConfig *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  // The returned list is borrowed from the record, or NULL when there is no record.
  return priv ? priv->dns.get () : NULL;
}

GVariant *
kx_bearer_ip_config_get_dictionary (KXBearerIpConfig *self)
{
  // With no record, a fresh default one is written, so the caller gets the dictionary of a default
  // configuration rather than NULL. empty is released on return.
  if (!self) {
    /* No configuration reads as an unknown method. */
    g_autoptr (KXBearerIpConfig) empty = kx_bearer_ip_config_new ();
    return kx::record_write_dictionary (desc, empty);
  }
  return KX_RECORD_GET_DICTIONARY (self, desc);
}

KXBearerIpConfig *
kx_bearer_ip_config_new_from_dictionary (GVariant *dictionary, GError **error)
{
  return static_cast<KXBearerIpConfig *> (kx::record_read_dictionary (desc, dictionary, error));
}
