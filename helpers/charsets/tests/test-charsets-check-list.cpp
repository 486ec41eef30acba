/* charsets-check (path given as the first argument) registers its cases by
 * path, and GLib's runner lists and runs them its own way: a suite's own cases
 * before its sub-suites, so "/KX/charsets/can-convert-to" comes first. */

#include "kx-test-check-list.h"

#include <cstring>
#include <initializer_list>

static const char *charsets_check_path;

static const char *const expected_paths[] = {
  "/KX/charsets/can-convert-to",
  "/KX/charsets/gsm7/default-chars",
  "/KX/charsets/gsm7/extended-chars",
  "/KX/charsets/gsm7/mixed-chars",
  "/KX/charsets/gsm7/unpack/basic",
  "/KX/charsets/gsm7/unpack/7-chars",
  "/KX/charsets/gsm7/unpack/all-chars",
  "/KX/charsets/gsm7/pack/basic",
  "/KX/charsets/gsm7/pack/7-chars",
  "/KX/charsets/gsm7/pack/all-chars",
  "/KX/charsets/gsm7/pack/24-chars",
  "/KX/charsets/gsm7/pack/last-septet-alone",
  "/KX/charsets/gsm7/pack/7-chars-offset",
  "/KX/charsets/str-from-to/ucs2",
  "/KX/charsets/str-from-to/gsm",
  "/KX/charsets/str-from-to/gsm-with-at",
};

static void
assert_paths (GPtrArray *paths, const char *const *expected, guint n_expected)
{
  g_assert_cmpuint (paths->len, ==, n_expected);
  for (guint i = 0; i < n_expected; i++)
    g_assert_cmpstr ((const char *) g_ptr_array_index (paths, i), ==, expected[i]);
}

static void
test_list_order (void)
{
  const char *args[] = { "-l", NULL };
  g_autoptr (GPtrArray) paths = kx::test::collect_check_paths (charsets_check_path, args);
  assert_paths (paths, expected_paths, G_N_ELEMENTS (expected_paths));
}

static void
test_run_order (void)
{
  const char *args[] = { NULL };
  g_autoptr (GPtrArray) paths = kx::test::collect_check_paths (charsets_check_path, args);
  assert_paths (paths, expected_paths, G_N_ELEMENTS (expected_paths));
}

/* Selecting one case runs that case alone. */
static void
test_select_path (void)
{
  for (const char *path : { expected_paths[0], expected_paths[4] }) {
    const char *args[] = { "-p", path, NULL };
    g_autoptr (GPtrArray) paths = kx::test::collect_check_paths (charsets_check_path, args);
    assert_paths (paths, &path, 1);
  }
}

/* Selecting a suite runs each of its own cases once, in the runner's order:
 * two suites of one name (a hand-built tree) would lose some. The runner of
 * GLib 2.74 enters sub-suites only along the selected path, so a suite's own
 * cases are what "-p" of it runs. */
static void
test_select_suite (void)
{
  for (const char *suite : { "/KX/charsets", "/KX/charsets/gsm7", "/KX/charsets/gsm7/unpack",
                             "/KX/charsets/gsm7/pack", "/KX/charsets/str-from-to" }) {
    g_autoptr (GPtrArray) own = g_ptr_array_new ();
    for (const char *path : expected_paths) {
      const char *last = strrchr (path, '/');
      if ((gsize) (last - path) == strlen (suite) && g_str_has_prefix (path, suite))
        g_ptr_array_add (own, (gpointer) path);
    }
    const char *args[] = { "-p", suite, NULL };
    g_autoptr (GPtrArray) paths = kx::test::collect_check_paths (charsets_check_path, args);
    assert_paths (paths, (const char *const *) own->pdata, own->len);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  if (argc < 2) {
    g_printerr ("usage: %s CHARSETS-CHECK\n", argv[0]);
    return 1;
  }
  charsets_check_path = argv[1];

  g_test_add_func ("/charsets-check/list-order", test_list_order);
  g_test_add_func ("/charsets-check/run-order", test_run_order);
  g_test_add_func ("/charsets-check/select-path", test_select_path);
  g_test_add_func ("/charsets-check/select-suite", test_select_suite);

  return g_test_run ();
}
