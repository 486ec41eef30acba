/* keyfiles-check: the key files shipped with the system parse as GLib key
 * files. They are read relative to the working directory, so the check runs
 * from the folder that holds the vendors' subfolders ("foxconn/", ...). */

#include <glib.h>

#include "kx-test-self-check.h"

/* Only the syntax matters here, not what the file says. */
static void
common_test (const char *path)
{
  g_autoptr (GKeyFile) keyfile = g_key_file_new ();
  g_autoptr (GError) error = NULL;

  const gboolean ret = g_key_file_load_from_file (keyfile, path, G_KEY_FILE_NONE, &error);
  g_assert_no_error (error);
  g_assert (ret);
}

static void
test_keyfiles_dummy (void)
{
}

static void
test_keyfiles_foxconn (void)
{
  common_test ("./foxconn/kx-foxconn-carrier-mapping.conf");
}

static const kx::test::SelfCheckCase cases[] = {
  { "/KX/test-keyfiles/dummy", test_keyfiles_dummy },
  { "/KX/test-keyfiles/foxconn", test_keyfiles_foxconn },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases);
}
