/* The generator against descriptions it must refuse: each run fails with a
 * message naming the fault and writes nothing; a valid file goes through.
 * Arguments: the generator, then the folder of the sample descriptions. */

#include <glib.h>
#include <glib/gstdio.h>

#include <string>

static const char *generator;
static const char *samples;

namespace {

struct Case {
  const char *file;
  const char *expect;           /* the size the run is told the schema has */
  const char *message;          /* part of the error, or NULL for success */
};

} // namespace

static const Case cases[] = {
  { "kx-gdbus-unknown-annotation.xml", "1,1,0,0", "unknown annotation 'org.example.Unknown'" },
  { "kx-gdbus-bad-signature.xml", "1,0,0,1", "'a{s' is not a single complete D-Bus type" },
  { "kx-gdbus-unmapped-signature.xml", "1,0,0,1", "signature 'y' has no mapping; mark it raw" },
  { "kx-gdbus-collision.xml", "1,2,0,0", "generated name 'handle_set_level' collides" },
  { "kx-gdbus-valid.xml", "18,69,10,120", "the schema has 1 interfaces, 1 methods" },
  { "kx-gdbus-valid.xml", "1,1,0,0", NULL },
};

static void
test_case (gconstpointer data)
{
  auto c = static_cast<const Case *> (data);
  g_autoptr (GError) error = NULL;
  g_autofree gchar *dir = g_dir_make_tmp ("kx-gdbus-gen-XXXXXX", &error);
  g_assert_no_error (error);
  g_autofree gchar *input = g_build_filename (samples, c->file, NULL);
  const gchar *argv[] = { generator, "--output-dir", dir, "--expect", c->expect, input, NULL };
  g_autofree gchar *err = NULL;
  gint status = 0;

  g_assert_true (g_spawn_sync (NULL, const_cast<gchar **> (argv), NULL, G_SPAWN_STDOUT_TO_DEV_NULL,
                               NULL, NULL, NULL, &err, &status, &error));
  g_assert_no_error (error);
  g_autofree gchar *header = g_build_filename (dir, "kx-gdbus-valid.h", NULL);
  g_autofree gchar *source = g_build_filename (dir, "kx-gdbus-valid.cpp", NULL);
  if (c->message == NULL) {
    g_assert_true (g_spawn_check_wait_status (status, NULL));
    g_assert_true (g_file_test (header, G_FILE_TEST_EXISTS));
    g_assert_true (g_file_test (source, G_FILE_TEST_EXISTS));
    g_remove (header);
    g_remove (source);
  } else {
    g_assert_false (g_spawn_check_wait_status (status, NULL));
    g_assert_nonnull (strstr (err, c->message));
    g_autoptr (GDir) listing = g_dir_open (dir, 0, NULL);
    g_assert_null (g_dir_read_name (listing));
  }
  g_rmdir (dir);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_assert_cmpint (argc, ==, 3);
  generator = argv[1];
  samples = argv[2];
  for (const Case &c : cases) {
    g_autofree gchar *path = g_strdup_printf ("/bindings/generator/%s/%s", c.file, c.expect);
    g_test_add_data_func (path, &c, test_case);
  }
  return g_test_run ();
}
