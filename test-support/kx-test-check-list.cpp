/* The listing and run of a self-check program. */

#include "kx-test-check-list.h"

#include <cstring>

#include "kx-test-process.h"

namespace kx::test {

static gint
compare_strings (gconstpointer a, gconstpointer b)
{
  return strcmp (*(const char *const *) a, *(const char *const *) b);
}

GPtrArray *
collect_check_paths (const char *program, const char *const *args)
{
  const ProcessResult run = run_program (program, args);
  g_assert_true (run.exited);
  g_assert_cmpint (run.status, ==, 0);

  GPtrArray *paths = g_ptr_array_new_with_free_func (g_free);
  g_auto (GStrv) lines = g_strsplit (run.out.c_str (), "\n", -1);
  for (guint i = 0; lines[i]; i++) {
    const char *path = strchr (lines[i], '/');
    if (path && (path == lines[i] || g_str_has_prefix (lines[i], "ok ")))
      g_ptr_array_add (paths, g_strdup (path));
  }
  return paths;
}

void
assert_check_lists (const char *name, std::span<const char *const> documented_paths, Where where)
{
  g_autofree char *program = g_test_build_filename (G_TEST_BUILT, name, NULL);
  g_autoptr (GPtrArray) documented = g_ptr_array_new ();
  for (const char *path : documented_paths)
    g_ptr_array_add (documented, (gpointer) path);
  g_ptr_array_sort (documented, compare_strings);

  for (const char *arg : { "-l", (const char *) NULL }) {
    const char *args[] = { arg, NULL };
    g_autoptr (GPtrArray) paths = collect_check_paths (program, args);
    g_ptr_array_sort (paths, compare_strings);
    g_autoptr (GString) difference = g_string_new (NULL);
    guint i = 0, j = 0;
    while (i < paths->len || j < documented->len) {
      const char *seen = i < paths->len ? (const char *) g_ptr_array_index (paths, i) : NULL;
      const char *wanted = j < documented->len ? (const char *) g_ptr_array_index (documented, j) : NULL;
      const int order = !seen ? 1 : !wanted ? -1 : strcmp (seen, wanted);
      if (order < 0)
        g_string_append_printf (difference, " unexpected %s;", seen);
      else if (order > 0)
        g_string_append_printf (difference, " missing %s;", wanted);
      i += order <= 0;
      j += order >= 0;
    }
    if (difference->len > 0) {
      g_autofree char *message = g_strdup_printf ("%s %s:%s", name, arg ? "listing" : "run", difference->str);
      g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (), message);
    }
  }
}

} // namespace kx::test
