/* client-stub-check lists and runs its two cases, and fails when its stub
 * misbehaves. The programs given are the check on buses whose stub has one
 * fault each, and each fails its SIM case only: a SendPin reply slower than
 * the check waits (the call's own timeout is longer, so the check's wait
 * ends it), and an injected PIN error that never comes (the PIN that should
 * fail works). */

#include "kx-test-check-list.h"
#include "kx-test-process.h"

namespace {

struct FaultyCheck {
  const char *path;
  guint       program;          /* index among the programs given */
  const char *args[2];          /* NULL-terminated */
  const char *expected[4];      /* texts of the report, NULL-terminated */
  const char *unexpected;       /* a text the report must not hold */
};

} // namespace

static const char *const documented_paths[] = {
  "/KX/Stubs/ModemInterface",
  "/KX/Stubs/SimInterface",
};

static const FaultyCheck faulty_checks[] = {
  /* Verbose, so the check's own log lines show through the log sink. */
  { "/client-stub-check/fails/slow-send-pin", 0, { "--verbose", NULL },
    { "ok 1 /KX/Stubs/ModemInterface", "Timeout has elapsed", "code should not be reached", NULL },
    "SendPin DBus method call completed" },
  { "/client-stub-check/fails/no-injected-error", 1, { NULL },
    { "ok 1 /KX/Stubs/ModemInterface", "'error' should not be NULL", NULL },
    "ok 2 " },
};

static char **programs;

static void
test_listing (void)
{
  kx::test::assert_check_lists ("client-stub-check", documented_paths);
}

static void
test_faulty_check (gconstpointer data)
{
  auto row = static_cast<const FaultyCheck *> (data);
  kx::test::assert_program_fails (programs[row->program], row->args, row->expected, row->unexpected);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_assert_cmpint (argc, ==, (int) G_N_ELEMENTS (faulty_checks) + 1);
  programs = argv + 1;
  g_test_add_func ("/client-stub-check/listing", test_listing);
  for (const auto &row : faulty_checks)
    g_test_add_data_func (row.path, &row, test_faulty_check);
  return g_test_run ();
}
