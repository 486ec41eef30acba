/* telit-helpers-check lists and runs each of its documented cases once. */

#include "kx-test-check-list.h"

// These six paths are those registered in check_cases of telit-helpers-check, in the same order.
static const char *const documented_paths[] = {
  "/KX/telit/bands/supported/parse_bands_response",
  "/KX/telit/bands/current/parse_bands_response",
  "/KX/telit/bands/current/set_bands/2g",
  "/KX/telit/bands/current/set_bands/3g",
  "/KX/telit/bands/current/set_bands/4g",
  "/KX/telit/qss/parse",
};

static void
test_lists (void)
{
  kx::test::assert_check_lists ("telit-helpers-check", documented_paths);
}

int
main (int argc, char **argv)
{
  // g_test_init has to run before g_test_add_func registers the case.
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/telit/check/lists", test_lists);
  return g_test_run ();
}
