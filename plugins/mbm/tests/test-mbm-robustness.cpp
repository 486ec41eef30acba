/* The Ericsson MBM parsers on every truncation, single-byte mutations and
 * oversized copies of the recorded responses: a result or a clear error,
 * never a crash, an over-read or an unbounded loop. */

#include "kx-mbm-recorded-private.h"
#include "kx-mbm.h"
#include "kx-test-robustness.h"

using namespace kx::test::mbm;

namespace {

using kx::test::assert_outcome;

} // namespace

static void
parse_e2ipcfg (const char *text)
{
  KXBearerIpConfig *ipv4 = NULL;
  KXBearerIpConfig *ipv6 = NULL;
  g_autoptr (GError) error = NULL;
  gboolean ok = kx_mbm_parse_e2ipcfg_response (text, &ipv4, &ipv6, &error);
  assert_outcome (ok, error);
  /* One family at most, and a configuration only on success. */
  g_assert_true (ok ? (!ipv4 != !ipv6) : (!ipv4 && !ipv6));
  g_clear_object (&ipv4);
  g_clear_object (&ipv6);
}

static void
parse_cfun (const char *text)
{
  guint32 mask = 0;
  g_autoptr (GError) error = NULL;
  if (kx_mbm_parse_cfun_test (text, NULL, &mask, &error)) {
    g_assert_no_error (error);
    g_assert_cmpuint (mask, !=, 0);
  }
  g_clear_error (&error);

  KXModemPowerState state;
  gboolean ok = kx_mbm_parse_cfun_query_power_state (text, &state, &error);
  assert_outcome (ok, error);
  g_clear_error (&error);
  KXModemMode allowed;
  gint mbm_mode;
  ok = kx_mbm_parse_cfun_query_current_modes (text, &allowed, &mbm_mode, &error);
  assert_outcome (ok, error);
}

/* Address entries the C library refuses are logged through GLib: thousands
 * of them here. */
static void
test_e2ipcfg (void)
{
  g_log_set_handler (NULL, G_LOG_LEVEL_MESSAGE, [] (const char *, GLogLevelFlags, const char *, gpointer) {}, NULL);
  for (const E2ipcfgTest &test : tests)
    kx::test::parse_hostile (test.str, parse_e2ipcfg);
}

static void
test_cfun (void)
{
  for (const CfunTest &test : cfun_tests)
    kx::test::parse_hostile (test.str, parse_cfun);
  for (const CfunQueryPowerStateTest &test : cfun_query_power_state_tests)
    kx::test::parse_hostile (test.str, parse_cfun);
  kx::test::parse_hostile ("+CFUN: (0-4294967295,4294967295,99999999999,-,--,1-),(0-4294967295)\r\n", parse_cfun);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/mbm/robustness/e2ipcfg", test_e2ipcfg);
  g_test_add_func ("/mbm/robustness/cfun", test_cfun);
  return g_test_run ();
}
