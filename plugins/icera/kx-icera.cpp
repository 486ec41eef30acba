#include "kx-icera.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "kx-bit-utils.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

namespace {

/* Items of the response, counted from 0 after the tag. */
enum Item : guint {
  ITEM_CID = 0,
  ITEM_IPV4_ADDRESS = 1,
  ITEM_IPV4_GATEWAY = 2,
  ITEM_IPV4_DNS1 = 3,
  ITEM_IPV4_DNS2 = 4,
  ITEM_NETMASK_OLD = 7,     /* also an older firmware's secondary gateway */
  ITEM_NETMASK_NEW = 8,
  ITEM_IPV6_ADDRESS = 9,    /* also an older firmware's secondary gateway */
  ITEM_IPV6_DNS = 11,
};

} // namespace

/* Least items of any firmware, of one with a netmask and of one with IPv6. */
static constexpr guint MIN_ITEMS = 7;
static constexpr guint MIN_ITEMS_NETMASK = 9;
static constexpr guint MIN_ITEMS_IPV6 = 12;

/* A core Failed error about one item of the response, quoted as valid
 * UTF-8 (a modem may send any byte). */
static void
set_item_error (GError **error, const char *format, const char *item)
{
  g_autofree char *shown = kx::input_text (item);
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, format, shown);
}

/* FALSE when text is no IPv4 address; *zero for 0.0.0.0. */
static gboolean
read_ipv4 (const char *text, gboolean *zero)
{
  struct in_addr address;
  if (inet_pton (AF_INET, text, &address) != 1)
    return FALSE;
  *zero = address.s_addr == 0;
  return TRUE;
}

/* FALSE when text is no IPv6 address; *zero for "::". */
static gboolean
read_ipv6 (const char *text, gboolean *zero, gboolean *link_local)
{
  struct in6_addr address;
  if (inet_pton (AF_INET6, text, &address) != 1)
    return FALSE;
  *zero = IN6_IS_ADDR_UNSPECIFIED (&address);
  *link_local = IN6_IS_ADDR_LINKLOCAL (&address);
  return TRUE;
}

/* "255.255.255.0" is a netmask; "255.0.0.0" stands in these responses
 * where no netmask is meant. */
static gboolean
looks_like_netmask (const char *item)
{
  return strstr (item, "255.") && !strstr (item, "255.0.0.0");
}

/* The IPv4 configuration, or NULL without an error when item 1 is 0.0.0.0. */
static gboolean
build_ipv4 (char **items, guint n_items, KXBearerIpConfig **out_config, GError **error)
{
  gboolean zero = FALSE;
  if (!read_ipv4 (items[ITEM_IPV4_ADDRESS], &zero)) {
    set_item_error (error, "Couldn't parse IPv4 address '%s'", items[ITEM_IPV4_ADDRESS]);
    return FALSE;
  }
  if (zero) {
    *out_config = NULL;
    return TRUE;
  }

  g_autoptr (KXBearerIpConfig) config = kx_bearer_ip_config_new ();
  kx_bearer_ip_config_set_method (config, KX_BEARER_IP_METHOD_STATIC);
  kx_bearer_ip_config_set_address (config, items[ITEM_IPV4_ADDRESS]);
  kx_bearer_ip_config_set_prefix (config, 32);

  if (!read_ipv4 (items[ITEM_IPV4_GATEWAY], &zero)) {
    set_item_error (error, "Couldn't parse gateway address '%s'", items[ITEM_IPV4_GATEWAY]);
    return FALSE;
  }
  const gboolean have_gateway = !zero;
  if (have_gateway)
    kx_bearer_ip_config_set_gateway (config, items[ITEM_IPV4_GATEWAY]);

  if (!read_ipv4 (items[ITEM_IPV4_DNS1], &zero) || zero) {
    set_item_error (error, "Couldn't parse DNS address '%s'", items[ITEM_IPV4_DNS1]);
    return FALSE;
  }
  const char *dns[] = { items[ITEM_IPV4_DNS1], NULL, NULL };
  if (read_ipv4 (items[ITEM_IPV4_DNS2], &zero) && !zero)
    dns[1] = items[ITEM_IPV4_DNS2];
  kx_bearer_ip_config_set_dns (config, dns);

  if (n_items >= MIN_ITEMS_NETMASK) {
    const char *netmask = NULL;
    if (looks_like_netmask (items[ITEM_NETMASK_NEW]))
      netmask = items[ITEM_NETMASK_NEW];
    else if (looks_like_netmask (items[ITEM_NETMASK_OLD]))
      netmask = items[ITEM_NETMASK_OLD];
    if (netmask) {
      if (!read_ipv4 (netmask, &zero)) {
        set_item_error (error, "Couldn't parse netmask '%s'", netmask);
        return FALSE;
      }
      kx_bearer_ip_config_set_prefix (config, kx_netmask_to_cidr (netmask));
    }

    /* Without a gateway in item 2, the first item after the netmask that is
     * neither a netmask nor an IPv6 address. */
    if (!have_gateway) {
      const char *gateway = NULL;
      if (!strstr (items[ITEM_NETMASK_NEW], "255."))
        gateway = items[ITEM_NETMASK_NEW];
      else if (n_items > ITEM_IPV6_ADDRESS && !strstr (items[ITEM_IPV6_ADDRESS], "255.") &&
               !strstr (items[ITEM_IPV6_ADDRESS], "::"))
        gateway = items[ITEM_IPV6_ADDRESS];
      if (!gateway || !read_ipv4 (gateway, &zero) || zero) {
        set_item_error (error, "Couldn't parse secondary gateway address '%s'", gateway ? gateway : "(unknown)");
        return FALSE;
      }
      kx_bearer_ip_config_set_gateway (config, gateway);
    }
  }

  *out_config = (KXBearerIpConfig *) g_steal_pointer (&config);
  return TRUE;
}

/* The IPv6 configuration, or NULL without an error when the response has
 * neither an address nor a DNS server. */
static gboolean
build_ipv6 (char **items, KXBearerIpConfig **out_config, GError **error)
{
  const char *address = items[ITEM_IPV6_ADDRESS];
  const char *dns = items[ITEM_IPV6_DNS];
  if (g_str_equal (address, "::") && g_str_equal (dns, "::")) {
    *out_config = NULL;
    return TRUE;
  }

  g_autoptr (KXBearerIpConfig) config = kx_bearer_ip_config_new ();
  gboolean zero = FALSE;
  gboolean link_local = FALSE;
  if (g_str_equal (address, "::")) {
    /* No address: the network's own configuration gives it. */
    kx_bearer_ip_config_set_method (config, KX_BEARER_IP_METHOD_DHCP);
  } else {
    if (!read_ipv6 (address, &zero, &link_local) || zero) {
      set_item_error (error, "Couldn't parse IPv6 address '%s'", address);
      return FALSE;
    }
    kx_bearer_ip_config_set_method (config, link_local ? KX_BEARER_IP_METHOD_DHCP : KX_BEARER_IP_METHOD_STATIC);
    kx_bearer_ip_config_set_address (config, address);
    kx_bearer_ip_config_set_prefix (config, 64);
  }

  if (!g_str_equal (dns, "::")) {
    if (!read_ipv6 (dns, &zero, &link_local) || zero) {
      set_item_error (error, "Couldn't parse DNS address '%s'", dns);
      return FALSE;
    }
    const char *servers[] = { dns, NULL };
    kx_bearer_ip_config_set_dns (config, servers);
  }

  *out_config = (KXBearerIpConfig *) g_steal_pointer (&config);
  return TRUE;
}

gboolean
kx_icera_parse_ipdpaddr_response (const char         *response,
                                  guint               cid,
                                  KXBearerIpConfig  **out_ip4_config,
                                  KXBearerIpConfig  **out_ip6_config,
                                  GError            **error)
{
  KX_RETURN_VAL_IF_FAIL (out_ip4_config != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (out_ip6_config != NULL, FALSE);

  if (!response || !g_str_has_prefix (response, "%IPDPADDR: ")) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing %%IPDPADDR prefix");
    return FALSE;
  }

  /* Blanks around each item, and the line end after the last, go. */
  g_auto (GStrv) items = g_strsplit_set (kx_strip_tag (response, "%IPDPADDR: "), ",", -1);
  const guint n_items = g_strv_length (items);
  for (guint i = 0; i < n_items; i++)
    g_strstrip (items[i]);

  *out_ip4_config = NULL;
  *out_ip6_config = NULL;

  if (n_items < MIN_ITEMS) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Malformed IPDPADDR response (not enough items)");
    return FALSE;
  }

  /* An id that does not read is reported as 0. */
  guint read_cid = 0;
  if (!kx_get_uint_from_str (items[ITEM_CID], &read_cid) || read_cid != cid) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown CID in IPDPADDR response (got %d, expected %d)",
                 (gint) read_cid, (gint) cid);
    return FALSE;
  }

  KXBearerIpConfig *ipv4 = NULL;
  if (!build_ipv4 (items, n_items, &ipv4, error))
    return FALSE;

  KXBearerIpConfig *ipv6 = NULL;
  if (n_items >= MIN_ITEMS_IPV6 && !build_ipv6 (items, &ipv6, error)) {
    /* The IPv4 configuration stands. */
    *out_ip4_config = ipv4;
    return FALSE;
  }

  *out_ip4_config = ipv4;
  *out_ip6_config = ipv6;
  return TRUE;
}
