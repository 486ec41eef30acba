/* The child-process runner: a program that ends while something it started
 * still runs, holding its output, must not keep the test waiting, and what
 * it started must end with it. */

#include "kx-test-process.h"

#include <cstdlib>
#include <cstring>

/* Whether pid has ended (gone, or a zombie not reaped yet). */
static bool
has_ended (long pid)
{
  g_autofree char *path = g_strdup_printf ("/proc/%ld/stat", pid);
  g_autofree char *stat = NULL;
  if (!g_file_get_contents (path, &stat, NULL, NULL))
    return true;
  /* "pid (name) state ...": the name may hold blanks and parentheses. */
  const char *end_of_name = strrchr (stat, ')');
  return end_of_name && end_of_name[1] == ' ' && end_of_name[2] == 'Z';
}

static void
test_leftovers_end (void)
{
  static const struct {
    const char *script;  /* prints the pid of a child it leaves running */
    bool        exited;
    int         status;
  } cases[] = {
    { "sleep 1000 & echo $!", true, 0 },
    { "sleep 1000 & echo $!; echo failed >&2; exit 3", true, 3 },
    { "sleep 1000 & echo $!; kill -KILL $$", false, -1 },
  };

  for (const auto &c : cases) {
    g_test_message ("%s", c.script);
    const char *args[] = { "-c", c.script, NULL };
    const kx::test::ProcessResult run = kx::test::run_program ("sh", args);
    g_assert_cmpint (run.exited, ==, c.exited);
    g_assert_cmpint (run.status, ==, c.status);
    const long leftover = atol (run.out.c_str ());
    g_assert_cmpint (leftover, >, 0);
    /* A signal takes effect when its target next runs: a guard of 5 s,
     * not a measure. */
    for (int i = 0; i < 500 && !has_ended (leftover); i++)
      g_usleep (10000);
    g_assert_true (has_ended (leftover));
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/test-support/process/leftovers-end", test_leftovers_end);
  return g_test_run ();
}
