/* quectel-helpers-check: the Quectel +CTZU=? answers. */

#include "kx-quectel-time-zone.h"
#include "kx-test-self-check.h"

namespace {

// One recorded answer and the three flags it must give.
struct CtzuTest {
  const char *response;
  gboolean    expect_supports_disable;
  gboolean    expect_supports_enable;
  gboolean    expect_supports_enable_update_rtc;
};

} // namespace

// Neither recorded answer lists a mode other than 0, 1 or 3, so these rows never reach the
// unknown-mode log line.
static const CtzuTest ctzu_tests[] = {
  { "+CTZU: (0,1)", TRUE, TRUE, FALSE },
  { "+CTZU: (0,1,3)", TRUE, TRUE, TRUE },
};

static void
common_test_ctzu (void)
{
  // Each output starts FALSE, so a flag expected FALSE also passes if the parser never writes it;
  // the separate time-zone test starts from TRUE to cover that case.
  for (guint i = 0; i < G_N_ELEMENTS (ctzu_tests); i++) {
    GError *error = NULL;
    gboolean supports_disable = FALSE;
    gboolean supports_enable = FALSE;
    gboolean supports_enable_update_rtc = FALSE;

    const gboolean res = kx_quectel_parse_ctzu_test_response (ctzu_tests[i].response, NULL, &supports_disable,
                                                              &supports_enable, &supports_enable_update_rtc,
                                                              &error);
    g_assert_no_error (error);
    g_assert_true (res);

    const gboolean expect_supports_disable = ctzu_tests[i].expect_supports_disable;
    const gboolean expect_supports_enable = ctzu_tests[i].expect_supports_enable;
    const gboolean expect_supports_enable_update_rtc = ctzu_tests[i].expect_supports_enable_update_rtc;
    // The expected value is given first and the parsed value second, so a failure report shows
    // them in that order.
    g_assert_cmpuint (expect_supports_disable, ==, supports_disable);
    g_assert_cmpuint (expect_supports_enable, ==, supports_enable);
    g_assert_cmpuint (expect_supports_enable_update_rtc, ==, supports_enable_update_rtc);
  }
}

static const kx::test::SelfCheckCase cases[] = {
  { "/KX/quectel/ctzu", common_test_ctzu },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases);
}
