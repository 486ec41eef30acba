/* What the vendor self-checks share beyond test-support. */

#include "kx-test-helpers-private.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <vector>

#include "kx-test-same-set.h"

// Copies the expected bands into their own array before sorting, so only the caller's bands array
// is reordered and the expected table stays as given.
void
kx_test_helpers_compare_bands (GArray            *bands,
                               const KXModemBand *expected_bands,
                               guint              n_expected_bands)
{
  // A NULL expected table and a count of zero both mean no list, so bands must then be NULL, not
  // merely empty.
  if (expected_bands && n_expected_bands > 0) {
    g_assert (bands);
    kx_common_bands_garray_sort (bands);
    g_autofree char *bands_str =
      kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data, bands->len);

    g_autoptr (GArray) expected_bands_array =
      g_array_sized_new (FALSE, FALSE, sizeof (KXModemBand), n_expected_bands);
    g_array_append_vals (expected_bands_array, expected_bands, n_expected_bands);
    kx_common_bands_garray_sort (expected_bands_array);
    g_autofree char *expected_bands_str =
      kx_common_build_bands_string ((const KXModemBand *) (gpointer) expected_bands_array->data,
                                    expected_bands_array->len);

    /* Texts of sorted lists: equal exactly when the bands and their repeats
     * are. */
    g_assert_cmpstr (bands_str, ==, expected_bands_str);
  } else
    g_assert (!bands);
}

namespace kx::test {

// Returns a new string that the caller frees; the two mask texts are freed on return by
// g_autofree.
char *
describe_modes (KXModemMode allowed, KXModemMode preferred)
{
  g_autofree char *allowed_text = kx_modem_mode_build_string_from_mask (allowed);
  g_autofree char *preferred_text = kx_modem_mode_build_string_from_mask (preferred);
  return g_strdup_printf ("allowed %s; preferred %s", allowed_text, preferred_text);
}

void
compare_mode_combinations (const GArray *combinations, std::span<const KXModeCombination> expected,
                           kx::test::Where where)
{
  // Combinations count as equal only when both masks match; describe_modes gives the text of each
  // one in a failure message.
  assert_same_set (
    array_elements<KXModeCombination> (combinations), expected,
    [] (const KXModeCombination &c) { return describe_modes (c.allowed, c.preferred); },
    [] (const KXModeCombination &a, const KXModeCombination &b) {
      return a.allowed == b.allowed && a.preferred == b.preferred;
    },
    where);
}

// Where an enum value has no name, its number is printed instead, and a call without a number
// shows n/a.
static char *
describe_call (const ExpectedCall &call)
{
  const char *direction = kx_call_direction_get_string (call.direction);
  const char *state = kx_call_state_get_string (call.state);
  g_autofree char *direction_number = g_strdup_printf ("%d", (int) call.direction);
  g_autofree char *state_number = g_strdup_printf ("%d", (int) call.state);
  return g_strdup_printf ("call at index %u: direction %s, state %s, number %s", call.index,
                          direction ? direction : direction_number, state ? state : state_number,
                          call.number ? call.number : "n/a");
}

void
compare_calls (const GList *call_info_list, std::span<const ExpectedCall> expected)
{
  if (expected.empty ()) {
    g_assert (!call_info_list);
    return;
  }
  g_assert (call_info_list);

  // Each KX3gppCallInfo is copied into an ExpectedCall so both sides compare as one type; number
  // is borrowed from the list, so calls must not outlive it.
  std::vector<ExpectedCall> calls;
  for (const GList *l = call_info_list; l; l = l->next) {
    const auto *call = static_cast<const KX3gppCallInfo *> (l->data);
    calls.push_back ({ call->index, call->direction, call->state, call->number });
    g_autofree char *text = describe_call (calls.back ());
    g_debug ("%s", text);
  }
  assert_same_set (calls, expected, describe_call, [] (const ExpectedCall &a, const ExpectedCall &b) {
    // g_strcmp0 makes two missing numbers equal and a missing number unequal to any text.
    return a.index == b.index && a.direction == b.direction && a.state == b.state &&
           g_strcmp0 (a.number, b.number) == 0;
  });
}

void
compare_dns (KXBearerIpConfig *config, const char *dns1, const char *dns2)
{
  const char *const *dns = kx_bearer_ip_config_get_dns (config);
  g_assert_nonnull (dns);
  // dns must be NULL-terminated; with dns2 NULL exactly one server may be listed, not at least
  // one.
  g_assert_cmpuint (g_strv_length ((char **) dns), ==, dns2 ? 2 : 1);
  g_assert_cmpstr (dns[0], ==, dns1);
  if (dns2)
    g_assert_cmpstr (dns[1], ==, dns2);
}

// Every field must match, including the STATIC method and the DNS count that compare_dns checks.
void
compare_static_ipv4 (KXBearerIpConfig *config, const char *address, guint prefix, const char *gateway,
                     const char *dns1, const char *dns2)
{
  g_assert_nonnull (config);
  g_assert_cmpint (kx_bearer_ip_config_get_method (config), ==, KX_BEARER_IP_METHOD_STATIC);
  g_assert_cmpstr (kx_bearer_ip_config_get_address (config), ==, address);
  g_assert_cmpuint (kx_bearer_ip_config_get_prefix (config), ==, prefix);
  g_assert_cmpstr (kx_bearer_ip_config_get_gateway (config), ==, gateway);
  compare_dns (config, dns1, dns2);
}

void
compare_ipv6_address (KXBearerIpConfig *config, const char *address)
{
  g_assert_nonnull (config);
  const char *got = kx_bearer_ip_config_get_address (config);
  g_assert_cmpstr (got, ==, address);
  g_assert_cmpuint (kx_bearer_ip_config_get_prefix (config), ==, 64);
  struct in6_addr bytes;
  // The address must also read as IPv6 text, which yields the bytes for the link-local test, so
  // fe80::1 expects DHCP and 2001:db8::1 expects STATIC.
  g_assert_cmpint (inet_pton (AF_INET6, got, &bytes), ==, 1);
  g_assert_cmpint (kx_bearer_ip_config_get_method (config), ==,
                   IN6_IS_ADDR_LINKLOCAL (&bytes) ? KX_BEARER_IP_METHOD_DHCP : KX_BEARER_IP_METHOD_STATIC);
}

} // namespace kx::test
