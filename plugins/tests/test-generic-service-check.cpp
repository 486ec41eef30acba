/* generic-service-check fails when the scripted modem does not answer as
 * the service needs. The programs given are the check built against command
 * files that each lack one command: the enabling one (the modem is found,
 * the Enable fails with the service's error in its own domain) and a
 * probing one (the profile fails, no modem). Each run must fail, and say
 * which AT command did. */

#include "kx-test-process.h"

namespace {

struct BrokenCheck {
  const char *path;
  guint       program;          /* index among the programs given */
  const char *expected[4];      /* texts of the report, NULL-terminated */
  const char *unexpected;       /* a text the report must not hold */
};

} // namespace

static const BrokenCheck broken_checks[] = {
  { "/generic-service-check/fails/unscripted-enable", 0,
    { "Found modem at '/org/freedesktop/Kolvex1/Modem/0'", "AT+CFUN=1: ERROR",
      /* through KXModem, in our own domain: the manager registered it */
      "(kx_core_error_quark, 0)", NULL }, NULL },
  { "/generic-service-check/fails/unscripted-probe", 1,
    { "Error setting test profile: ", "AT+CGSN: ERROR", NULL }, "Found modem" },
};

static char **programs;

static void
test_broken_check (gconstpointer data)
{
  auto row = static_cast<const BrokenCheck *> (data);
  kx::test::assert_program_fails (programs[row->program], NULL, row->expected, row->unexpected);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_assert_cmpint (argc, ==, (int) G_N_ELEMENTS (broken_checks) + 1);
  programs = argv + 1;
  for (const auto &row : broken_checks)
    g_test_add_data_func (row.path, &row, test_broken_check);
  return g_test_run ();
}
