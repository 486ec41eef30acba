/* The listing and run of a self-check program. */

#include "kx-test-check-list.h"

#include <cstring>

#include "kx-test-process.h"
#include "kx-test-same-set.h"

namespace kx::test {

GPtrArray *
collect_check_paths (const char *program, const char *const *args)
{
  // The program must exit normally with status 0, or the lists below would mean nothing.
  const ProcessResult run = run_program (program, args);
  g_assert_true (run.exited);
  g_assert_cmpint (run.status, ==, 0);

  GPtrArray *paths = g_ptr_array_new_with_free_func (g_free);
  g_auto (GStrv) lines = g_strsplit (run.out.c_str (), "\n", -1);
  for (guint i = 0; lines[i]; i++) {
    const char *path = strchr (lines[i], '/');
    // Keeps listed paths, which start with "/", and TAP result lines starting with "ok "; for
    // example "ok 3 /a/b" gives "/a/b".
    if (path && (path == lines[i] || g_str_has_prefix (lines[i], "ok ")))
      g_ptr_array_add (paths, g_strdup (path));
  }
  return paths;
}

void
assert_check_lists (const char *name, std::span<const char *const> documented_paths, Where where)
{
  g_autofree char *program = g_test_build_filename (G_TEST_BUILT, name, NULL);
  // Two passes: "-l" lists the checks, and no argument runs them.
  for (const char *arg : { "-l", (const char *) NULL }) {
    const char *args[] = { arg, NULL };
    g_autoptr (GPtrArray) paths = collect_check_paths (program, args);
    g_autofree char *what = g_strdup_printf ("%s %s", name, arg ? "listing" : "run");
    // Order does not matter; unmatched paths on either side are reported through the string maker.
    assert_same_set_of_indices (
      paths->len, documented_paths.size (),
      [&] (gsize i, gsize j) {
        return strcmp ((const char *) g_ptr_array_index (paths, i), documented_paths[j]) == 0;
      },
      [&] (bool from_got, gsize i) {
        return g_strdup (from_got ? (const char *) g_ptr_array_index (paths, i) : documented_paths[i]);
      },
      where, what);
  }
}

} // namespace kx::test
