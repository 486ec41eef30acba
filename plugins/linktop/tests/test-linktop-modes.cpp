/* The Linktop +CFUN? reader beyond the recorded answers of the self-check:
 * the states without modes, and the errors passed on. */

#include "kx-errors.h"
#include "kx-linktop-modes.h"
#include "kx-test-errors.h"

using kx::test::assert_error;

static void
test_errors (void)
{
  static const struct {
    const char *response;
    const char *message;
  } rows[] = {
    { "+CFUN: 2", "Unknown linktop +CFUN current mode: 2" },
    { "+CFUN: 3", "Unknown linktop +CFUN current mode: 3" },
    { "+CFUN: 7,0", "Unknown linktop +CFUN current mode: 7" },
    /* The +CFUN? reader's own failure, unchanged. */
    { "+CFUN: x", "Couldn't parse +CFUN response: +CFUN: x" },
  };
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    KXModemMode allowed = KX_MODEM_MODE_ANY;
    g_assert_false (kx_linktop_parse_cfun_query_current_modes (row.response, &allowed, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    g_assert_cmpuint (allowed, ==, KX_MODEM_MODE_ANY);
  }
}

static void
test_missing_output (void)
{
  kx::test::assert_aborts ("*kx_linktop_parse_cfun_query_current_modes*allowed*", [] {
    kx_linktop_parse_cfun_query_current_modes ("+CFUN: 1", NULL, NULL);
  });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/linktop/modes/errors", test_errors);
  g_test_add_func ("/linktop/modes/missing-output", test_missing_output);
  return g_test_run ();
}
