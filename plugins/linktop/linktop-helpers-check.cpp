/* linktop-helpers-check: the Linktop +CFUN? answers read as modes. */

#include "kx-linktop-modes.h"
#include "kx-test-self-check.h"

namespace {

// An answer and the modes it must give.
struct CfunQueryCurrentModeTest {
  const char  *str;
  KXModemMode  allowed;
};

} // namespace

// States 0, 1, 4, 5 and 6, one row each; the failing states are in test-linktop-modes.
static const CfunQueryCurrentModeTest cfun_query_current_mode_tests[] = {
  { "+CFUN: 0", KX_MODEM_MODE_NONE },
  { "+CFUN: 1", KX_MODEM_MODE_2G | KX_MODEM_MODE_3G },
  { "+CFUN: 4", KX_MODEM_MODE_NONE },
  { "+CFUN: 5", KX_MODEM_MODE_2G },
  { "+CFUN: 6", KX_MODEM_MODE_3G },
};

// Every row must succeed without an error and give exactly its mask; the error is never set here,
// so nothing needs freeing.
static void
test_cfun_query_current_modes (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (cfun_query_current_mode_tests); i++) {
    GError *error = NULL;
    KXModemMode allowed = KX_MODEM_MODE_NONE;

    const gboolean success = kx_linktop_parse_cfun_query_current_modes (cfun_query_current_mode_tests[i].str,
                                                                         &allowed, &error);
    g_assert_no_error (error);
    g_assert_true (success);
    g_assert_cmpuint (cfun_query_current_mode_tests[i].allowed, ==, allowed);
  }
}

// Run by run_self_check, which also sets the locale from the environment before GLib's runner
// starts.
static const kx::test::SelfCheckCase cases[] = {
  { "/KX/linktop/cfun/query/current-modes", test_cfun_query_current_modes },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases);
}
