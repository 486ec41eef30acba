/* The listing of a self-check program. */

#include "kx-test-check-listing.h"

namespace kx::test {

// Returns a new text the caller frees. G_TEST_BUILT resolves `name` against the directory of the
// built test files, so a program built beside the test is found wherever the suite is run from.
char *
built_program (const char *name)
{
  return g_test_build_filename (G_TEST_BUILT, name, NULL);
}

GPtrArray *
list_check_cases (const char *program)
{
  const char *argv[] = { program, "-l", NULL };
  g_autofree char *out = NULL;
  g_autoptr (GError) error = NULL;
  int wait_status = 0;
  // Standard error goes to /dev/null and only standard output is captured; a spawn error or a
  // nonzero exit fails the case before any line is read.
  g_spawn_sync (NULL, (char **) argv, NULL, G_SPAWN_STDERR_TO_DEV_NULL, NULL, NULL, &out, NULL,
                &wait_status, &error);
  g_assert_no_error (error);
  g_assert_true (g_spawn_check_wait_status (wait_status, NULL));

  /* The runner prints each case path alone on a line, among "#" comments. */
  GPtrArray *paths = g_ptr_array_new_with_free_func (g_free);
  g_auto (GStrv) lines = g_strsplit (out, "\n", -1);
  // Text that ends in "\n" splits into a last empty string, which the '/' test skips like the "#"
  // lines.
  for (guint i = 0; lines[i]; i++)
    if (lines[i][0] == '/')
      g_ptr_array_add (paths, g_strdup (lines[i]));
  return paths;
}

void
assert_check_lists (const char *program, const char *const *paths, gsize n_paths,
                    std::source_location where)
{
  g_autoptr (GPtrArray) listed = list_check_cases (program);
  g_autoptr (GString) problems = g_string_new (NULL);

  // The table borrows the texts in `listed` without copying them; it is declared after `listed`,
  // so it is freed first.
  g_autoptr (GHashTable) seen = g_hash_table_new (g_str_hash, g_str_equal);
  for (guint i = 0; i < listed->len; i++) {
    const char *path = (const char *) g_ptr_array_index (listed, i);
    // g_hash_table_add returns FALSE when the key is already present, which is how a path printed
    // twice is caught.
    if (!g_hash_table_add (seen, (gpointer) path))
      g_string_append_printf (problems, " listed twice: %s;", path);
  }
  // Each documented path removes its match, so what stays afterwards was listed but not
  // documented: listed {/a, /b} against documented {/a, /c} reports "not listed: /c" and "not
  // documented: /b".
  for (gsize i = 0; i < n_paths; i++)
    if (!g_hash_table_remove (seen, paths[i]))
      g_string_append_printf (problems, " not listed: %s;", paths[i]);
  GHashTableIter iter;
  gpointer path;
  g_hash_table_iter_init (&iter, seen);
  while (g_hash_table_iter_next (&iter, &path, NULL))
    g_string_append_printf (problems, " not documented: %s;", (const char *) path);

  if (problems->len == 0)
    return;
  g_autofree char *message = g_strdup_printf ("%s -l:%s", program, problems->str);
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                       message);
}

} // namespace kx::test
