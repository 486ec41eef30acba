/* The %IPDPADDR parser on truncated, mutated, foreign and oversized copies
 * of the recorded responses: a result or a clear error, never a crash, an
 * over-read or an unbounded loop. */

#include "kx-icera-recorded-private.h"
#include "kx-icera.h"
#include "kx-test-robustness.h"

#include <algorithm>
#include <iterator>
#include <vector>

using namespace kx::test::icera;

/* Once with each context the recorded responses name: the right one reads
 * the whole text, the others stop at its id. */
static void
parse_ipdpaddr (const char *text)
{
  for (const IpdpaddrTest &test : ipdpaddr_tests) {
    if (&test != std::find_if (std::begin (ipdpaddr_tests), &test,
                               [&test] (const IpdpaddrTest &earlier) { return earlier.cid == test.cid; }))
      continue;
    KXBearerIpConfig *ipv4 = NULL;
    KXBearerIpConfig *ipv6 = NULL;
    g_autoptr (GError) error = NULL;
    gboolean ok = kx_icera_parse_ipdpaddr_response (text, test.cid, &ipv4, &ipv6, &error);
    kx::test::check_outcome (ok, &error);
    /* A failure hands out at most the IPv4 configuration. */
    if (!ok)
      g_assert_null (ipv6);
    g_clear_object (&ipv4);
    g_clear_object (&ipv6);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  std::vector<kx::test::RobustnessCase> rows;
  for (guint i = 0; i < G_N_ELEMENTS (ipdpaddr_tests); i++)
    rows.push_back (kx::test::robustness_row ("ipdpaddr", i, parse_ipdpaddr, ipdpaddr_tests[i].response));
  kx::test::add_robustness_cases ("/icera/robustness", rows);
  return g_test_run ();
}
