/* Runs the built keyfiles-check (path given as the first argument) from
 * scratch folders holding a missing, empty or broken carrier-mapping file,
 * and checks that it fails or passes for the right reason. */

#include <glib.h>

#include <cstring>
#include <string>

#include "kx-test-check-list.h"
#include "kx-test-process.h"
#include "kx-test-scratch-dir.h"

static const char *check_path;

#define MAPPING_FILE "foxconn/kx-foxconn-carrier-mapping.conf"

namespace {

struct CheckCase {
  const char *name;
  const char *contents; /* of the mapping file; NULL: no such file */
  const char *failure;  /* what the failure reports; NULL: the check passes */
};

} // namespace

static const CheckCase check_cases[] = {
  { "missing-file", NULL, "(g-file-error-quark, 4)" },
  { "empty-file", "", NULL },
  { "groups-and-comments", "# a comment\n\n[105b:e0ab]\ndefault=generic\n310260=tmobile\n", NULL },
  { "line-outside-any-form", "[105b:e0ab]\ndefault=generic\nthis line is no key\n", "(g-key-file-error-quark, 1)" },
  { "key-before-group", "default=generic\n", "(g-key-file-error-quark, 4)" },
};

static void
test_check (gconstpointer data)
{
  const CheckCase *c = (const CheckCase *) data;
  kx::test::ScratchDir scratch;
  if (c->contents)
    scratch.write (MAPPING_FILE, c->contents);
  else
    scratch.make_dir ("foxconn");

  auto run = kx::test::run_program (check_path, NULL, scratch.path ());
  const std::string output = run.out + run.err;
  if (!c->failure) {
    g_assert_true (run.exited);
    g_assert_cmpint (run.status, ==, 0);
    g_assert_nonnull (strstr (output.c_str (), "ok 2 /KX/test-keyfiles/foxconn"));
    return;
  }
  g_assert_false (run.exited && run.status == 0);
  g_assert_nonnull (strstr (output.c_str (), "assertion failed (error == NULL)"));
  g_assert_nonnull (strstr (output.c_str (), c->failure));
}

/* The two cases, in their order, under their paths; the dummy one passes
 * wherever the check runs. */
static void
test_cases_listed (void)
{
  const char *list_args[] = { "-l", NULL };
  g_autoptr (GPtrArray) listed = kx::test::collect_check_paths (check_path, list_args);
  g_ptr_array_add (listed, NULL);
  g_autofree char *paths = g_strjoinv (" ", (char **) listed->pdata);
  g_assert_cmpstr (paths, ==, "/KX/test-keyfiles/dummy /KX/test-keyfiles/foxconn");

  kx::test::ScratchDir scratch;
  const char *dummy_args[] = { "-p", "/KX/test-keyfiles/dummy", NULL };
  auto dummy = kx::test::run_program (check_path, dummy_args, scratch.path ());
  g_assert_true (dummy.exited);
  g_assert_cmpint (dummy.status, ==, 0);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  if (argc < 2) {
    g_printerr ("usage: %s KEYFILES-CHECK\n", argv[0]);
    return 1;
  }
  check_path = argv[1];

  for (const CheckCase &c : check_cases) {
    g_autofree char *path = g_strdup_printf ("/keyfiles-check/%s", c.name);
    g_test_add_data_func (path, &c, test_check);
  }
  g_test_add_func ("/keyfiles-check/cases-listed", test_cases_listed);
  return g_test_run ();
}
