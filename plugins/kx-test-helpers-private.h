#pragma once

/* What the vendor self-checks share beyond test-support: comparisons of the
 * bands, mode combinations, calls and IP configurations their parsers give
 * with the expected ones. Built into every check of the vendor table, not
 * installed. */

#include "kx-test-where.h"

#include <glib.h>

#include <span>

#include "kx-3gpp-calls.h"
#include "kx-bearer-ip-config.h"
#include "kx-common-lists.h"
#include "kx-enums.h"

G_BEGIN_DECLS

/* Asserts that bands (a GArray of KXModemBand, sorted in place) holds
 * exactly the expected bands, in any order and with the same repeats; with
 * no band expected, that there is no list at all. */
void kx_test_helpers_compare_bands (GArray            *bands,
                                    const KXModemBand *expected_bands,
                                    guint              n_expected_bands);

G_END_DECLS

namespace kx::test {

/* "allowed 2g, 3g; preferred 3g", new text: what every kind of mode
 * combination holds, for a failure message. */
char *describe_modes (KXModemMode allowed, KXModemMode preferred);

/* Asserts that combinations (a GArray of KXModeCombination) holds the
 * expected combinations, each as often, in any order. */
void compare_mode_combinations (const GArray *combinations, std::span<const KXModeCombination> expected,
                                kx::test::Where where = kx::test::Where::current ());

/* A call, in the field order of KX3gppCallInfo. */
struct ExpectedCall {
  guint            index;
  KXCallDirection  direction;
  KXCallState      state;
  const char      *number;
};

/* Asserts that call_info_list (a list of KX3gppCallInfo) holds the expected
 * calls, each as often, in any order; with none expected, that there is no
 * list. Each call is logged (debug). */
void compare_calls (const GList *call_info_list, std::span<const ExpectedCall> expected);

/* Asserts that the DNS servers of config are exactly dns1 and dns2 (NULL:
 * one server). */
void compare_dns (KXBearerIpConfig *config, const char *dns1, const char *dns2);

/* Asserts that config is a static IPv4 configuration with these values. */
void compare_static_ipv4 (KXBearerIpConfig *config, const char *address, guint prefix, const char *gateway,
                          const char *dns1, const char *dns2);

/* Asserts that config has this IPv6 address with a /64 prefix, got by DHCP
 * for a link-local address and static for any other. */
void compare_ipv6_address (KXBearerIpConfig *config, const char *address);

} // namespace kx::test
