/* Each self-check of the vendor table lists and runs exactly its documented
 * cases, each once. The build passes one pair of arguments per check: the
 * program's name (it sits beside this test) and the file of its documented
 * case paths, one a line ("#" starts a comment line). */

#include <vector>

#include "kx-test-check-list.h"

namespace {

struct VendorCheck {
  const char *name;
  const char *paths_file;
};

} // namespace

static void
test_lists (gconstpointer data)
{
  const auto *check = static_cast<const VendorCheck *> (data);
  g_autofree char *contents = NULL;
  g_autoptr (GError) error = NULL;
  g_file_get_contents (check->paths_file, &contents, NULL, &error);
  g_assert_no_error (error);

  g_auto (GStrv) lines = g_strsplit (contents, "\n", -1);
  std::vector<const char *> documented;
  for (char **line = lines; *line; line++) {
    g_strstrip (*line);
    if (**line && **line != '#')
      documented.push_back (*line);
  }
  g_assert_false (documented.empty ());
  kx::test::assert_check_lists (check->name, documented);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_assert_true (argc > 1 && argc % 2 == 1);

  std::vector<VendorCheck> checks;
  for (int i = 1; i + 1 < argc; i += 2)
    checks.push_back ({ argv[i], argv[i + 1] });
  for (const VendorCheck &check : checks) {
    g_autofree char *path = g_strdup_printf ("/vendor-checks/%s/lists", check.name);
    g_test_add_data_func (path, &check, test_lists);
  }
  return g_test_run ();
}
