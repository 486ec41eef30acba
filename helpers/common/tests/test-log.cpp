/* The log sink: silent unless the self-check runner is verbose, and then the
 * formatted message alone on its own line. */

#include "kx-log.h"

static const char *self_path;

static void
emit (void)
{
  int object = 0;
  _kx_log (&object, "u-blox", G_STRLOC, G_STRFUNC, KX_LOG_LEVEL_WARN, "unexpected rxlev: %u", 200u);
  _kx_log (NULL, NULL, NULL, NULL, KX_LOG_LEVEL_DEBUG, "no placeholders here");
  kx_warn ("%s and %d", "warn", -1);
  kx_dbg ("100%% done");
}

/* Runs only as the child of the cases below. */
static void
test_child (void)
{
  if (g_test_subprocess ())
    emit ();
}

static void
test_quiet (void)
{
  /* The runner's child is started with -q: not verbose. */
  g_test_trap_subprocess ("/log/child", 0, G_TEST_SUBPROCESS_DEFAULT);
  g_test_trap_assert_passed ();
  g_test_trap_assert_stdout ("");
}

static void
test_verbose (void)
{
  const char *argv[] = { self_path, "-p", "/log/child", "--GTestSubprocess", "--verbose", NULL };
  g_autofree char *out = NULL;
  g_autoptr (GError) error = NULL;
  gint status = 0;
  g_assert_true (g_spawn_sync (NULL, (char **) argv, NULL, G_SPAWN_DEFAULT, NULL, NULL, &out, NULL,
                               &status, &error));
  g_assert_no_error (error);
  g_assert_true (g_spawn_check_wait_status (status, NULL));

  /* The runner's own lines of a subprocess begin "GTest: "; ours are the
   * rest, each exactly the message. */
  g_auto (GStrv) lines = g_strsplit (out, "\n", -1);
  g_autoptr (GPtrArray) ours = g_ptr_array_new ();
  for (char **line = lines; *line; line++)
    if (**line && !g_str_has_prefix (*line, "GTest: "))
      g_ptr_array_add (ours, *line);
  g_ptr_array_add (ours, NULL);
  const char *expected[] = { "unexpected rxlev: 200", "no placeholders here", "warn and -1", "100% done", NULL };
  g_assert_cmpstrv ((char **) ours->pdata, expected);
}

int
main (int argc, char **argv)
{
  self_path = argv[0];
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/log/child", test_child);
  g_test_add_func ("/log/quiet", test_quiet);
  g_test_add_func ("/log/verbose", test_verbose);
  return g_test_run ();
}
