/* ublox-helpers-check lists and runs each of its documented cases once. */

#include "kx-test-check-list.h"

static const char *const documented_paths[] = {
  "/KX/ublox/upincnt/response",
  "/KX/ublox/uusbconf/response",
  "/KX/ublox/ubmconf/response",
  "/KX/ublox/uipaddr/response",
  "/KX/ublox/cfun/response",
  "/KX/ublox/urat/test/response/2g",
  "/KX/ublox/urat/test/response/2g3g",
  "/KX/ublox/urat/test/response/2g3g4g",
  "/KX/ublox/urat/test/response/toby-l201",
  "/KX/ublox/urat/test/response/lisa-u200",
  "/KX/ublox/urat/test/response/sara-u280",
  "/KX/ublox/urat/read/response",
  "/KX/ublox/urat/write/command",
  "/KX/ublox/ubandsel/response/one",
  "/KX/ublox/ubandsel/response/two",
  "/KX/ublox/ubandsel/response/three",
  "/KX/ublox/ubandsel/response/four",
  "/KX/ublox/ubandsel/request/any",
  "/KX/ublox/ubandsel/request/2g",
  "/KX/ublox/ubandsel/request/1800",
  "/KX/ublox/uact/response/empty-list",
  "/KX/ublox/uact/response/2g",
  "/KX/ublox/uact/response/2g3g",
  "/KX/ublox/uact/response/2g3g4g",
  "/KX/ublox/uact/test/2g",
  "/KX/ublox/uact/test/2g3g",
  "/KX/ublox/uact/test/2g3g4g",
  "/KX/ublox/uact/test/4-groups",
  "/KX/ublox/uact/request/any",
  "/KX/ublox/uact/request/2g",
  "/KX/ublox/uact/request/3g",
  "/KX/ublox/uact/request/4g",
  "/KX/ublox/uauthreq/test/simple",
  "/KX/ublox/uauthreq/test/all-types",
  "/KX/ublox/uauthreq/test/no-trailing",
  "/KX/ublox/ugcntrd/response",
};

static void
test_lists (void)
{
  // Hands the program name and the expected paths to the shared helper, which compares the
  // program's listing with documented_paths and runs each case; a case added to or dropped from
  // ublox-helpers-check needs the same change in the list above.
  kx::test::assert_check_lists ("ublox-helpers-check", documented_paths);
}

int
main (int argc, char **argv)
{
  // No verbose helper here: the only check is the list comparison, so plain GLib setup is enough.
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/ublox/check/lists", test_lists);
  // g_test_run's return value becomes the exit status, so a mismatch in the one registered check
  // fails the program.
  return g_test_run ();
}
