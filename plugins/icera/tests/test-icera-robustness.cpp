/* The %IPDPADDR parser on every truncation, single-byte mutations and
 * oversized copies of the recorded responses: a result or a clear error,
 * never a crash, an over-read or an unbounded loop. */

#include "kx-icera-recorded-private.h"
#include "kx-icera.h"
#include "kx-test-robustness.h"

using namespace kx::test::icera;

static void
test_ipdpaddr (gconstpointer data)
{
  const IpdpaddrTest &test = *static_cast<const IpdpaddrTest *> (data);
  kx::test::parse_hostile (test.response, [&test] (const char *text) {
    KXBearerIpConfig *ipv4 = NULL;
    KXBearerIpConfig *ipv6 = NULL;
    g_autoptr (GError) error = NULL;
    gboolean ok = kx_icera_parse_ipdpaddr_response (text, test.cid, &ipv4, &ipv6, &error);
    kx::test::assert_outcome (ok, error);
    /* A failure hands out at most the IPv4 configuration. */
    if (!ok)
      g_assert_null (ipv6);
    g_clear_object (&ipv4);
    g_clear_object (&ipv6);
  });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  for (guint i = 0; i < G_N_ELEMENTS (ipdpaddr_tests); i++) {
    g_autofree char *path = g_strdup_printf ("/icera/robustness/ipdpaddr/%u", i);
    g_test_add_data_func (path, &ipdpaddr_tests[i], test_ipdpaddr);
  }
  return g_test_run ();
}
