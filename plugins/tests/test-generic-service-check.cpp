/* generic-service-check fails when the modem does not answer as the service
 * needs: the program given (the check built against a command file without
 * the enabling command) must end in the failed Enable, with the AT command
 * that failed in its report. */

#include "kx-test-process.h"

static const char *check_program;

static void
test_unscripted_enable_fails (void)
{
  kx::test::ProcessResult result = kx::test::run_program (check_program, NULL);
  std::string report = result.out + result.err;

  g_assert_false (result.exited && result.status == 0);
  /* The modem was found: the failure is the Enable, not the probing. */
  g_assert_nonnull (strstr (report.c_str (), "Found modem at '/org/freedesktop/Kolvex1/Modem/0'"));
  g_assert_nonnull (strstr (report.c_str (), "AT+CFUN=1: ERROR"));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_assert_cmpint (argc, ==, 2);
  check_program = argv[1];
  g_test_add_func ("/generic-service-check/unscripted-enable-fails", test_unscripted_enable_fails);
  return g_test_run ();
}
