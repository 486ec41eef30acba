/* The child-process runner: a program that ends while something it started
 * still runs, holding its output, must not keep the test waiting, and what
 * it started must end with it. Nor may it outlast a test process that a
 * harness ends by a signal, and whatever way the program or the test ends,
 * no file or folder of the run is left. How the program ended is read
 * whatever the test made of SIGCHLD. */

#include "kx-test-process.h"
#include "kx-test-scratch-dir.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

/* The state letter and process group of pid, from "/proc/<pid>/stat";
 * false when it is gone. */
static bool
read_stat (const char *pid, char *state, long *pgrp)
{
  g_autofree char *path = g_build_filename ("/proc", pid, "stat", NULL);
  g_autofree char *stat = NULL;
  if (!g_file_get_contents (path, &stat, NULL, NULL))
    return false;
  /* "pid (name) state ppid pgrp ...": the name may hold blanks and
   * parentheses. */
  const char *end_of_name = strrchr (stat, ')');
  return end_of_name && sscanf (end_of_name + 1, " %c %*d %ld", state, pgrp) == 2;
}

/* Whether pid has ended (gone, or a zombie not reaped yet). */
static bool
has_ended (long pid)
{
  g_autofree char *name = g_strdup_printf ("%ld", pid);
  char state = 0;
  long pgrp = 0;
  return !read_stat (name, &state, &pgrp) || state == 'Z';
}

/* A guard of 5 s, not a measure: the signal or the write takes effect when
 * its target next runs. */
template <typename Condition>
static bool
within_guard (Condition &&done)
{
  for (int i = 0; i < 500 && !done (); i++)
    g_usleep (10000);
  return done ();
}

/* Whether two dispositions, as sigaction reads them back, are the same.
 * Of the flags, those a caller sets: the C library adds one of its own to
 * a disposition it sets, which an inherited one lacks. */
static bool
same_action (const struct sigaction &a, const struct sigaction &b)
{
  constexpr int caller_flags = SA_NOCLDSTOP | SA_NOCLDWAIT | SA_SIGINFO | SA_ONSTACK | SA_RESTART | SA_NODEFER
                               | SA_RESETHAND;
  if (a.sa_handler != b.sa_handler || (a.sa_flags & caller_flags) != (b.sa_flags & caller_flags))
    return false;
  for (int signo = 1; signo < NSIG; signo++)
    if (sigismember (&a.sa_mask, signo) != sigismember (&b.sa_mask, signo))
      return false;
  return true;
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
    g_assert_true (within_guard ([&] { return has_ended (leftover); }));
  }
}

/* Whether a process of group pgid still runs. */
static bool
group_runs (long pgid)
{
  g_autoptr (GDir) proc = g_dir_open ("/proc", 0, NULL);
  g_assert_nonnull (proc);
  const char *name;
  while ((name = g_dir_read_name (proc)) != NULL) {
    char state = 0;
    long pgrp = 0;
    if (g_ascii_isdigit (name[0]) && read_stat (name, &state, &pgrp) && pgrp == pgid && state != 'Z')
      return true;
  }
  return false;
}

static bool
is_empty_dir (const char *path)
{
  g_autoptr (GDir) dir = g_dir_open (path, 0, NULL);
  g_assert_nonnull (dir);
  return g_dir_read_name (dir) == NULL;
}

/* The roles this program plays for the cases below, as a test process
 * that a harness ends or that starts with SIGCHLD ignored. None returns. */

/* Runs a shell that leaves a process running, writes its own pid to file
 * once it has, and waits for it. */
static void
run_and_wait (const char *file)
{
  g_autofree char *script = g_strdup_printf ("sleep 1000 & echo $$ > '%s.tmp' && mv '%s.tmp' '%s'; wait",
                                             file, file, file);
  const char *args[] = { "-c", script, NULL };
  kx::test::run_program ("sh", args);
  exit (3);
}

static void
run_missing (const char *)
{
  kx::test::run_program ("/nonexistent/kx-test/no-such-program", NULL);
  exit (0);
}

/* Runs a program that exits with 3 under the SIGCHLD disposition this
 * process was started with (ignored), then exits with the program's
 * status, once the disposition is found as it was. */
static void
run_exit_3 (const char *)
{
  struct sigaction before = {}, after = {};
  g_assert_cmpint (sigaction (SIGCHLD, NULL, &before), ==, 0);
  g_assert_true (before.sa_handler == SIG_IGN);
  const char *args[] = { "-c", "exit 3", NULL };
  const kx::test::ProcessResult run = kx::test::run_program ("sh", args);
  g_assert_cmpint (sigaction (SIGCHLD, NULL, &after), ==, 0);
  g_assert_true (same_action (before, after));
  exit (run.exited ? run.status : 100);
}

static const struct {
  const char *name;
  void (*play) (const char *file);
} roles[] = {
  { "--role=run-and-wait", run_and_wait },
  { "--role=run-missing", run_missing },
  { "--role=run-exit-3", run_exit_3 },
};

/* sigchld_ignored: whether the helper starts with SIGCHLD ignored, as it
 * would when its parent ignored it. */
static void
helper_setup (gpointer sigchld_ignored)
{
  setpgid (0, 0);
  /* Should the case fail, the helper goes the way it would under a
   * harness, and takes its program along. */
  prctl (PR_SET_PDEATHSIG, SIGTERM);
  if (sigchld_ignored)
    signal (SIGCHLD, SIG_IGN);
}

namespace {

/* This program in a role, in a process group of its own with a TMPDIR of
 * its own, both of which a case looks into after it has ended. */
class Helper {
public:
  explicit Helper (const char *role, bool sigchld_ignored = false)
    : tmpdir_ (scratch_.make_dir ("tmp")), file_ (scratch_.path_of ("pid"))
  {
    const char *argv[] = { "/proc/self/exe", role, file_.c_str (), NULL };
    g_auto (GStrv) envp = g_environ_setenv (g_get_environ (), "TMPDIR", tmpdir_.c_str (), TRUE);
    g_autoptr (GError) error = NULL;
    /* Its standard output to our standard error: its assertion's "Bail
     * out!" is not this test's. */
    g_spawn_async_with_pipes_and_fds (NULL, argv, (const char *const *) envp, G_SPAWN_DO_NOT_REAP_CHILD,
                                      helper_setup, GINT_TO_POINTER (sigchld_ignored), -1, STDERR_FILENO, -1, NULL,
                                      NULL, 0, &pid_, NULL, NULL, NULL, &error);
    g_assert_no_error (error);
  }
  ~Helper ()
  {
    if (pid_ > 0) {
      kill (-pid_, SIGKILL);
      waitpid (pid_, NULL, 0);
    }
  }
  Helper (const Helper &) = delete;
  Helper &operator= (const Helper &) = delete;

  /* The pid of the program it runs, once that has left a process
   * running. */
  long read_pid () const
  {
    g_assert_true (within_guard ([&] { return g_file_test (file_.c_str (), G_FILE_TEST_EXISTS); }));
    g_autofree char *text = NULL;
    g_assert_true (g_file_get_contents (file_.c_str (), &text, NULL, NULL));
    const long pid = atol (text);
    g_assert_cmpint (pid, >, 0);
    return pid;
  }

  void signal_group (int signo) const { g_assert_cmpint (kill (-pid_, signo), ==, 0); }

  int wait_status ()
  {
    int status = 0;
    g_assert_cmpint (waitpid (pid_, &status, 0), ==, pid_);
    pid_ = 0;
    return status;
  }

  const char *tmpdir () const { return tmpdir_.c_str (); }

private:
  kx::test::ScratchDir scratch_;
  std::string tmpdir_;
  std::string file_;
  GPid pid_ = 0;
};

} // namespace

/* The harness's timeout, ^C and a lost terminal: each reaches the test
 * process's group only, yet the program's group ends too and the run's
 * scratch folder goes before the test process dies by that signal. */
static void
test_ending_signal_ends_group (void)
{
  static const int signals[] = { SIGTERM, SIGINT, SIGHUP };

  for (int signo : signals) {
    g_test_message ("%s", g_strsignal (signo));
    Helper helper ("--role=run-and-wait");
    /* The shell leads its group, which the scan must see running. */
    const long shell = helper.read_pid ();
    g_assert_true (group_runs (shell));

    helper.signal_group (signo);
    const int status = helper.wait_status ();
    g_assert_true (WIFSIGNALED (status));
    g_assert_cmpint (WTERMSIG (status), ==, signo);

    g_assert_true (within_guard ([&] { return !group_runs (shell); }));
    g_assert_true (is_empty_dir (helper.tmpdir ()));
  }
}

/* The assertion that a program cannot be started ends the test process;
 * the scratch folder goes first. */
static void
test_spawn_failure_leaves_nothing (void)
{
  Helper helper ("--role=run-missing");
  const int status = helper.wait_status ();
  g_assert_false (WIFEXITED (status) && WEXITSTATUS (status) == 0);
  g_assert_true (is_empty_dir (helper.tmpdir ()));
}

/* The program's temporary files are in a folder of its own in the run's
 * scratch folder, which goes with them. */
static void
test_own_tmpdir (void)
{
  const char *args[] = { "-c", "echo \"$TMPDIR\"; touch \"$TMPDIR/left\"", NULL };
  const kx::test::ProcessResult run = kx::test::run_program ("sh", args);
  g_assert_true (run.exited);
  g_assert_cmpint (run.status, ==, 0);

  g_autofree char *tmpdir = g_strstrip (g_strdup (run.out.c_str ()));
  g_autofree char *scratch = g_path_get_dirname (tmpdir);
  g_autofree char *outside = g_path_get_dirname (scratch);
  g_autofree char *scratch_name = g_path_get_basename (scratch);
  g_autofree char *tmp = g_canonicalize_filename (g_get_tmp_dir (), NULL);
  g_assert_cmpstr (outside, ==, tmp);
  g_assert_true (g_str_has_prefix (scratch_name, "kx-test-"));
  g_assert_false (g_file_test (scratch, G_FILE_TEST_EXISTS));
}

static volatile sig_atomic_t interrupts;

static void
count_interrupt (int)
{
  interrupts = interrupts + 1;
}

/* A signal that is ignored (nohup) or has a handler of the test's own is
 * left so during a run, and the dispositions the runner took are given
 * back. */
static void
test_signal_dispositions (void)
{
  struct sigaction ignore = {}, count = {}, hup_before, int_before;
  ignore.sa_handler = SIG_IGN;
  count.sa_handler = count_interrupt;
  g_assert_cmpint (sigaction (SIGHUP, &ignore, &hup_before), ==, 0);
  g_assert_cmpint (sigaction (SIGINT, &count, &int_before), ==, 0);
  interrupts = 0;

  /* Were either taken over, the runner would end this process. */
  const char *args[] = { "-c", "kill -HUP $PPID && kill -INT $PPID", NULL };
  const kx::test::ProcessResult run = kx::test::run_program ("sh", args);
  g_assert_true (run.exited);
  g_assert_cmpint (run.status, ==, 0);
  g_assert_true (within_guard ([] { return interrupts == 1; }));

  struct sigaction after;
  g_assert_cmpint (sigaction (SIGHUP, NULL, &after), ==, 0);
  g_assert_true (after.sa_handler == SIG_IGN);
  g_assert_cmpint (sigaction (SIGINT, NULL, &after), ==, 0);
  g_assert_true (after.sa_handler == count_interrupt);
  g_assert_cmpint (sigaction (SIGTERM, NULL, &after), ==, 0);
  g_assert_true (after.sa_handler == SIG_DFL);

  sigaction (SIGHUP, &hup_before, NULL);
  sigaction (SIGINT, &int_before, NULL);
}

static volatile sig_atomic_t child_signals;

static void
count_child (int)
{
  child_signals = child_signals + 1;
}

/* A SIGCHLD disposition by which the kernel reaps children unwaited, set
 * by the test or inherited: the program's status is read all the same, a
 * handler of the test's still runs, and the disposition is given back as
 * it was. */
static void
test_sigchld_reaping (void)
{
  static const struct {
    const char *name;
    void (*handler) (int);
    int flags;
  } cases[] = {
    { "ignored", SIG_IGN, 0 },
    { "default, SA_NOCLDWAIT", SIG_DFL, SA_NOCLDWAIT },
    { "a handler, SA_NOCLDWAIT", count_child, SA_NOCLDWAIT | SA_RESTART },
  };

  struct sigaction before;
  g_assert_cmpint (sigaction (SIGCHLD, NULL, &before), ==, 0);
  for (const auto &c : cases) {
    g_test_message ("SIGCHLD %s", c.name);
    struct sigaction set = {}, as_set = {}, after = {};
    set.sa_handler = c.handler;
    set.sa_flags = c.flags;
    /* A mask too, which the restore must keep. */
    sigaddset (&set.sa_mask, SIGUSR1);
    g_assert_cmpint (sigaction (SIGCHLD, &set, NULL), ==, 0);
    g_assert_cmpint (sigaction (SIGCHLD, NULL, &as_set), ==, 0);
    child_signals = 0;

    const char *args[] = { "-c", "exit 3", NULL };
    const kx::test::ProcessResult run = kx::test::run_program ("sh", args);
    g_assert_true (run.exited);
    g_assert_cmpint (run.status, ==, 3);
    if (c.handler == count_child)
      g_assert_true (within_guard ([] { return child_signals > 0; }));
    g_assert_cmpint (sigaction (SIGCHLD, NULL, &after), ==, 0);
    g_assert_true (same_action (after, as_set));
  }
  sigaction (SIGCHLD, &before, NULL);

  g_test_message ("SIGCHLD ignored from the start");
  Helper helper ("--role=run-exit-3", true);
  const int status = helper.wait_status ();
  g_assert_true (WIFEXITED (status));
  g_assert_cmpint (WEXITSTATUS (status), ==, 3);
}

static void
reap_every_child (int)
{
  const int saved_errno = errno;
  while (waitpid (-1, NULL, WNOHANG) > 0)
    ;
  errno = saved_errno;
}

/* A handler of the test's that reaps every child takes the program's
 * status before the runner reads it: the case fails, saying so, rather
 * than waiting for ever or making a status up. */
static void
test_status_taken_fails (void)
{
  if (g_test_subprocess ()) {
    struct sigaction reap = {};
    reap.sa_handler = reap_every_child;
    g_assert_cmpint (sigaction (SIGCHLD, &reap, NULL), ==, 0);
    const char *args[] = { "-c", "exit 3", NULL };
    kx::test::run_program ("sh", args);
    return;
  }
  g_test_trap_subprocess (NULL, 0, G_TEST_SUBPROCESS_DEFAULT);
  g_test_trap_assert_failed ();
  g_test_trap_assert_stderr ("*couldn't read how sh ended*");
}

int
main (int argc, char **argv)
{
  if (argc == 3)
    for (const auto &role : roles)
      if (strcmp (argv[1], role.name) == 0) {
        /* A role that aborts leaves no core in the test's folder. */
        const struct rlimit no_core = { 0, 0 };
        setrlimit (RLIMIT_CORE, &no_core);
        role.play (argv[2]);
      }

  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/test-support/process/leftovers-end", test_leftovers_end);
  g_test_add_func ("/test-support/process/ending-signal-ends-group", test_ending_signal_ends_group);
  g_test_add_func ("/test-support/process/spawn-failure-leaves-nothing", test_spawn_failure_leaves_nothing);
  g_test_add_func ("/test-support/process/own-tmpdir", test_own_tmpdir);
  g_test_add_func ("/test-support/process/signal-dispositions", test_signal_dispositions);
  g_test_add_func ("/test-support/process/sigchld-reaping", test_sigchld_reaping);
  g_test_add_func ("/test-support/process/status-taken-fails", test_status_taken_fails);
  return g_test_run ();
}
