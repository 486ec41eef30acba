/*
 * Parses three MBM AT responses. *E2IPCFG entries become one bearer IP configuration whose family
 * follows the address text; +CFUN=? level lists become a bit mask; +CFUN? levels are looked up in
 * one table, cfun_levels, that gives both the power state and the allowed modes. Every parser
 * writes its outputs only on success, except the incomplete *E2IPCFG case, which writes NULL.
 */
#include "kx-mbm.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "kx-3gpp-radio.h"
#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

// Logs a warning tagged with the object and the call site; used where +CFUN=? items are skipped.
#define kx_mbm_warn(obj, ...) \
  _kx_log ((obj), "ericsson-mbm", G_STRLOC, __func__, KX_LOG_LEVEL_WARN, __VA_ARGS__)

/* *E2IPCFG ******************************************************************/

/* Whether the C library reads text as an address of the family (the whole
 * in6_addr in `address`). */
static gboolean
validate_address (int family, const char *text, struct in6_addr *address)
{
  // inet_pton returns 1 only when the whole text is an address; an in6_addr has room for either
  // family.
  if (inet_pton (family, text, address) == 1)
    return TRUE;
  g_message ("%s: famil '%s'", "validate_address", text);
  return FALSE;
}

/* DNS servers taken from one response. */
static constexpr guint MAX_DNS = 2;

// Only the location of the detected family is ever written; the other keeps whatever the caller
// put there.
gboolean
kx_mbm_parse_e2ipcfg_response (const char         *response,
                               KXBearerIpConfig  **out_ip4_config,
                               KXBearerIpConfig  **out_ip6_config,
                               GError            **error)
{
  KX_RETURN_VAL_IF_FAIL (out_ip4_config != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (out_ip6_config != NULL, FALSE);

  // A NULL response fails the same way as a missing prefix, before any output is touched.
  if (!response || !g_str_has_prefix (response, "*E2IPCFG")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing *E2IPCFG prefix");
    return FALSE;
  }

  /* The family is that of the addresses: a colon anywhere means IPv6. */
  const char *text = kx_strip_tag (response, "*E2IPCFG: ");
  gboolean ipv6;
  if (strchr (text, ':'))
    ipv6 = TRUE;
  else if (strchr (text, '.'))
    ipv6 = FALSE;
  else {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to detect *E2IPCFG address family");
    return FALSE;
  }

  /* (type,"address") entries: 1 address, 2 gateway, 3 DNS server. */
  static kx::AtPattern e2ipcfg_entry { "\\((\\d),\"([0-9a-fA-F.:]+)\"\\)" };
  g_autoptr (GMatchInfo) match_info = NULL;
  GError *inner = NULL;
  // A response in which no entry matches at all is an error; inner is set only when matching
  // itself fails.
  if (!g_regex_match_full (kx::at_pattern_get (&e2ipcfg_entry), text, -1, 0, (GRegexMatchFlags) 0, &match_info,
                           &inner)) {
    if (inner)
      g_propagate_prefixed_error (error, inner, "Could not parse *E2IPCFG results: ");
    else
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match *E2IPCFG reply");
    return FALSE;
  }

  const int family = ipv6 ? AF_INET6 : AF_INET;
  // Fixed prefixes, not read from the response: /28 for IPv4, /64 for IPv6.
  const guint prefix = ipv6 ? 64 : 28;
  g_autoptr (KXBearerIpConfig) config = kx_bearer_ip_config_new ();
  g_autofree char *address = NULL;
  g_autofree char *gateway = NULL;
  // One slot more than MAX_DNS, so the list passed on is always NULL-terminated.
  const char *dns[MAX_DNS + 1] = { NULL, NULL, NULL };
  // Owns the kept DNS texts, which are freed with the array; dns only borrows them.
  g_autoptr (GPtrArray) dns_texts = g_ptr_array_new_with_free_func (g_free);
  // Bytes of the kept address, needed after the loop for the link-local test.
  struct in6_addr address_bytes = {};

  kx::for_each_match (match_info, &inner, [&] (GMatchInfo *mi) {
      guint type = 0;
      if (!kx_get_uint_from_match_info (mi, 1, &type))
        return true;
      // entry is owned here: each branch below either stores it or frees it.
      char *entry = g_match_info_fetch (mi, 2);

      /* The gateway is always an IPv4 address. */
      struct in6_addr bytes;
      // Entries that fail to read as addresses are dropped without an error.
      if (!validate_address (type == 2 ? AF_INET : family, entry, &bytes)) {
        g_free (entry);
        return true;
      }
      // In IPv6 an unspecified :: address or DNS server is dropped as if it were absent.
      if (ipv6 && (type == 1 || type == 3) && IN6_IS_ADDR_UNSPECIFIED (&bytes)) {
        g_free (entry);
        return true;
      }

      // A later address entry replaces an earlier one, whose text is freed.
      if (type == 1) {
        g_free (address);
        address = entry;
        address_bytes = bytes;
      } else if (type == 2 && !ipv6) {
        g_free (gateway);
        gateway = entry;
      } else if (type == 3 && dns_texts->len < MAX_DNS) {
        g_ptr_array_add (dns_texts, entry);
      } else {
        g_free (entry);
      }
      return true;
    });
  if (inner) {
    g_propagate_prefixed_error (error, inner, "Could not parse *E2IPCFG results: ");
    return FALSE;
  }

  // IPv4 needs both address and gateway, IPv6 only the address; an IPv4 reply without a (2,...)
  // entry, for example, fails here.
  if (!address || (!ipv6 && !gateway)) {
    *(ipv6 ? out_ip6_config : out_ip4_config) = NULL;
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Got incomplete IP configuration from *E2IPCFG");
    return FALSE;
  }

  kx_bearer_ip_config_set_address (config, address);
  kx_bearer_ip_config_set_prefix (config, prefix);
  if (gateway)
    kx_bearer_ip_config_set_gateway (config, gateway);
  // DNS is set only when at least one server was kept.
  if (dns_texts->len > 0) {
    for (guint i = 0; i < dns_texts->len; i++)
      dns[i] = (const char *) g_ptr_array_index (dns_texts, i);
    kx_bearer_ip_config_set_dns (config, dns);
  }
  /* A link-local IPv6 address leaves the rest to the network's own
   * configuration. */
  if (!ipv6)
    kx_bearer_ip_config_set_method (config, KX_BEARER_IP_METHOD_STATIC);
  else if (IN6_IS_ADDR_LINKLOCAL (&address_bytes))
    kx_bearer_ip_config_set_method (config, KX_BEARER_IP_METHOD_DHCP);
  else
    kx_bearer_ip_config_set_method (config, KX_BEARER_IP_METHOD_STATIC);

  *(ipv6 ? out_ip6_config : out_ip4_config) = (KXBearerIpConfig *) g_steal_pointer (&config);
  return TRUE;
}

/* +CFUN=? *******************************************************************/

static constexpr guint MAX_CFUN_LEVEL = 31;

/* FALSE for a level above 31, which no mask bit holds. */
static gboolean
add_supported_mode (guint level, gpointer log_object, guint32 *mask)
{
  // 31 is the highest level a 32-bit mask can hold; shifting by 32 or more would be undefined.
  if (level > MAX_CFUN_LEVEL) {
    kx_mbm_warn (log_object, "ignored unexpected mode in +CFUN match: %d", (gint) level);
    return FALSE;
  }
  *mask |= 1u << level;
  return TRUE;
}

// Adds every level from start to stop of an item such as 4-6, where dash points at the '-': levels
// 4, 5 and 6 set the mask values 16, 32 and 64.
static void
add_range (const char *item, const char *dash, gpointer log_object, guint32 *mask)
{
  g_autofree char *start_text = g_strndup (item, (gsize) (dash - item));
  const char *stop_text = dash + 1;
  guint start = 0;
  guint stop = 0;

  if (!kx_get_uint_from_str (start_text, &start)) {
    kx_mbm_warn (log_object, "couldn't match range start: '%s'", start_text);
    return;
  }
  if (!kx_get_uint_from_str (stop_text, &stop)) {
    kx_mbm_warn (log_object, "couldn't match range stop: '%s'", stop_text);
    return;
  }
  // Ranges must climb: 1-0 and 4-4 are both refused with a warning and add nothing.
  if (start >= stop) {
    kx_mbm_warn (log_object, "couldn't match range: wrong first '%s' and last '%s' items", start_text, stop_text);
    return;
  }
  /* Levels above 31 end the range: a range to 4294967295 costs no more than
   * one to 32. */
  for (guint64 level = start; level <= stop; level++)
    if (!add_supported_mode ((guint) level, log_object, mask))
      break;
}

gboolean
kx_mbm_parse_cfun_test (const char  *response,
                        gpointer     log_object,
                        guint32     *supported_functions,
                        GError     **error)
{
  KX_ASSERT_OUTPUT (supported_functions);

  if (!response || !g_str_has_prefix (response, "+CFUN:")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing +CFUN: prefix");
    return FALSE;
  }

  g_auto (GStrv) groups = kx_split_string_groups (response + strlen ("+CFUN:"));
  // Without a first group the call returns FALSE without setting error.
  if (!groups || !groups[0])
    return FALSE;

  /* Only the first list: the levels. */
  guint32 mask = 0;
  // Splitting on both comma and space leaves empty items, which are skipped below.
  g_auto (GStrv) items = g_strsplit_set (groups[0], ", ", -1);
  for (guint i = 0; items[i]; i++) {
    const char *item = items[i];
    if (!*item)
      continue;
    const char *dash = strchr (item, '-');
    if (dash) {
      add_range (item, dash, log_object, &mask);
      continue;
    }
    guint level = 0;
    // Items that are not numbers are warned about and skipped; the other items still count.
    if (!kx_get_uint_from_str (item, &level)) {
      kx_mbm_warn (log_object, "couldn't match mode: '%s'", item);
      continue;
    }
    add_supported_mode (level, log_object, &mask);
  }

  // With no level read the result is FALSE, again without an error, and *supported_functions is
  // left as it was.
  if (mask == 0)
    return FALSE;
  *supported_functions = mask;
  return TRUE;
}

/* +CFUN? ********************************************************************/

namespace {

/* What each +CFUN level means on these modems. */
struct CfunLevel {
  guint             level;
  KXModemPowerState power_state;
  KXModemMode       allowed;
  // TRUE for levels 5 and 6, which are also reported through mbm_mode.
  gboolean          is_mbm_mode;
};

} // namespace

// Only levels 0, 1, 4, 5 and 6; any other level is an unknown-level error.
static constexpr CfunLevel cfun_levels[] = {
  { 0, KX_MODEM_POWER_STATE_OFF, KX_MODEM_MODE_NONE, FALSE },
  { 1, KX_MODEM_POWER_STATE_ON, KX_MODEM_MODE_2G | KX_MODEM_MODE_3G, FALSE },
  { 4, KX_MODEM_POWER_STATE_LOW, KX_MODEM_MODE_NONE, FALSE },
  { 5, KX_MODEM_POWER_STATE_ON, KX_MODEM_MODE_2G, TRUE },
  { 6, KX_MODEM_POWER_STATE_ON, KX_MODEM_MODE_3G, TRUE },
};

/* The row of the level of a +CFUN? response; NULL with an error. */
static const CfunLevel *
read_cfun_level (const char *response, const char *unknown_format, GError **error)
{
  guint level = 0;
  if (!kx_3gpp_parse_cfun_query_response (response, &level, error))
    return NULL;
  for (const CfunLevel &row : cfun_levels)
    if (row.level == level)
      return &row;
  // unknown_format must take the level as its one %u; errors from the 3GPP reader pass through
  // unchanged.
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, unknown_format, level);
  return NULL;
}

gboolean
kx_mbm_parse_cfun_query_power_state (const char         *response,
                                     KXModemPowerState  *out_state,
                                     GError            **error)
{
  KX_ASSERT_OUTPUT (out_state);

  /* "pòwer", as peers match it. */
  const CfunLevel *row = read_cfun_level (response, "Unknown +CFUN p\xc3\xb2wer state: '%u'", error);
  if (!row)
    return FALSE;
  *out_state = row->power_state;
  return TRUE;
}

gboolean
kx_mbm_parse_cfun_query_current_modes (const char   *response,
                                       KXModemMode  *allowed,
                                       gint         *mbm_mode,
                                       GError      **error)
{
  KX_ASSERT_OUTPUT (allowed);
  // Both outputs are required, but mbm_mode is written only for levels 5 and 6; for 0, 1 and 4 it
  // keeps the caller's value.
  KX_ASSERT_OUTPUT (mbm_mode);

  const CfunLevel *row = read_cfun_level (response, "Unknown +CFUN current mode: '%u'", error);
  if (!row)
    return FALSE;
  *allowed = row->allowed;
  if (row->is_mbm_mode)
    *mbm_mode = (gint) row->level;
  return TRUE;
}
