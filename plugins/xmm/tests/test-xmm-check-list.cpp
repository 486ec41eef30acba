/* xmm-helpers-check lists and runs each of its documented cases once. */

#include "kx-test-check-list.h"

// Every path of the check_cases table in xmm-helpers-check.cpp, in the same order; a case added,
// renamed or moved there must change here too.
static const char *const documented_paths[] = {
  "/KX/xmm/xact/test/4g-only",
  "/KX/xmm/xact/test/3g-4g",
  "/KX/xmm/xact/test/2g-3g-4g",
  "/KX/xmm/xact/query/3g-only",
  "/KX/xmm/xact/query/3g-4g",
  "/KX/xmm/xact/set",
  "/KX/xmm/xcesq/query_response",
  "/KX/xmm/xcesq/query_response_to_signal",
  "/KX/xmm/xlcslsr/test",
  "/KX/xmm/xlcsslp/query",
};

static void
test_lists (void)
{
  // Hands the program name and the expected paths to the shared list check.
  kx::test::assert_check_lists ("xmm-helpers-check", documented_paths);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/xmm/check/lists", test_lists);
  return g_test_run ();
}
