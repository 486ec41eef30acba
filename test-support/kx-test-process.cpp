#include "kx-test-process.h"

#include "kx-test-scratch-dir.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>

/* In the child, before exec: a process group of its own, so that whatever
 * it leaves running (a test bus's daemon, the services that daemon started,
 * GTestDBus's watcher) can be ended with it; and its end with ours, as it is
 * out of the group a test harness ends on a timeout. */
static void
child_setup (gpointer)
{
  setpgid (0, 0);
  prctl (PR_SET_PDEATHSIG, SIGKILL);
}

static int
open_output (const std::string &path)
{
  int fd = open (path.c_str (), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  g_assert_cmpint (fd, >=, 0);
  return fd;
}

static std::string
read_output (const std::string &path)
{
  g_autofree char *text = NULL;
  g_file_get_contents (path.c_str (), &text, NULL, NULL);
  return text ? text : "";
}

/* The signals by which a harness ends a test (a timeout, ^C, a lost
 * terminal). The child's group is out of the test's, so the runner passes
 * them on itself. */
static constexpr int ending_signals[] = { SIGTERM, SIGINT, SIGHUP };

/* One run at a time, so that the handler knows whose group to end. */
static std::mutex run_lock;

/* What the handler shares with the waiting thread, which may be another.
 * The pipe that wakes that thread is made once and never closed, so that
 * a handler still running as a run ends never writes to a reused fd. */
static std::atomic<int> caught_signal;
static std::atomic<pid_t> child_group;
static int wake_pipe[2] = { -1, -1 };
static_assert (std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
               "a signal handler may only touch lock-free atomics");

/* Async-signal-safe only: the waiting thread does the rest. */
static void
on_ending_signal (int signo)
{
  const int saved_errno = errno;
  int none = 0;
  caught_signal.compare_exchange_strong (none, signo);
  const pid_t group = child_group.load ();
  if (group > 0)
    kill (-group, SIGKILL);
  const char byte = 0;
  if (write (wake_pipe[1], &byte, 1) < 0) {
    /* Full: a wake-up is there already. */
  }
  errno = saved_errno;
}

namespace {

/* For the length of a run (under run_lock): the ending signals still at
 * their default disposition are caught; one that is ignored (nohup) or
 * has someone's own handler is left alone. */
class SignalWatch {
public:
  SignalWatch ()
  {
    if (wake_pipe[0] < 0 && pipe2 (wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
      g_error ("couldn't make a pipe: %s", g_strerror (errno));
    drain ();
    caught_signal = 0;

    struct sigaction ours = {};
    ours.sa_handler = on_ending_signal;
    ours.sa_flags = SA_RESTART;
    sigemptyset (&ours.sa_mask);
    for (int signo : ending_signals)
      sigaddset (&ours.sa_mask, signo);
    for (gsize i = 0; i < G_N_ELEMENTS (ending_signals); i++) {
      Taken &taken = taken_[i];
      taken.signo = ending_signals[i];
      taken.taken = sigaction (taken.signo, NULL, &taken.previous) == 0
                    && !(taken.previous.sa_flags & SA_SIGINFO) && taken.previous.sa_handler == SIG_DFL
                    && sigaction (taken.signo, &ours, NULL) == 0;
    }
  }

  /* A signal caught after the run's last look still ends the process,
   * once the run's later locals (its scratch folder) are gone. */
  ~SignalWatch ()
  {
    restore ();
    if (const int signo = caught ())
      end_as_asked (signo);
  }

  SignalWatch (const SignalWatch &) = delete;
  SignalWatch &operator= (const SignalWatch &) = delete;

  int wake_fd () const { return wake_pipe[0]; }

  int caught () const { return caught_signal.load (); }

  void drain () const
  {
    char bytes[64];
    while (read (wake_pipe[0], bytes, sizeof bytes) > 0)
      ;
  }

  /* Dies by signo, as the process would have without the watch. */
  [[noreturn]] void end_as_asked (int signo)
  {
    restore ();
    sigset_t set;
    sigemptyset (&set);
    sigaddset (&set, signo);
    pthread_sigmask (SIG_UNBLOCK, &set, NULL);
    raise (signo);
    _exit (128 + signo);
  }

private:
  void restore ()
  {
    for (Taken &taken : taken_)
      if (taken.taken) {
        sigaction (taken.signo, &taken.previous, NULL);
        taken.taken = false;
      }
  }

  struct Taken {
    int              signo;
    bool             taken;
    struct sigaction previous;
  } taken_[G_N_ELEMENTS (ending_signals)];
};

/* For the length of a run (under run_lock): a SIGCHLD disposition by
 * which the kernel reaps children itself (ignored, which survives exec, or
 * SA_NOCLDWAIT) would leave no status to read, so it is set aside: ignored
 * becomes the default action, and a handler of the test's own stays, only
 * without SA_NOCLDWAIT. The program thus starts with SIGCHLD at its
 * default, as from a user's shell. The disposition is given back exactly. */
class ChildStatusKept {
public:
  ChildStatusKept ()
  {
    if (sigaction (SIGCHLD, NULL, &previous_) != 0)
      g_error ("couldn't read the SIGCHLD disposition: %s", g_strerror (errno));
    const bool no_handler = previous_.sa_handler == SIG_IGN || previous_.sa_handler == SIG_DFL;
    taken_ = previous_.sa_handler == SIG_IGN || (previous_.sa_flags & SA_NOCLDWAIT);
    if (!taken_)
      return;

    struct sigaction keeping = {};
    if (no_handler) {
      keeping.sa_handler = SIG_DFL;
      sigemptyset (&keeping.sa_mask);
    } else {
      keeping = previous_;
      keeping.sa_flags &= ~SA_NOCLDWAIT;
    }
    if (sigaction (SIGCHLD, &keeping, NULL) != 0)
      g_error ("couldn't set the SIGCHLD disposition: %s", g_strerror (errno));
  }

  ~ChildStatusKept ()
  {
    if (taken_)
      sigaction (SIGCHLD, &previous_, NULL);
  }

  ChildStatusKept (const ChildStatusKept &) = delete;
  ChildStatusKept &operator= (const ChildStatusKept &) = delete;

private:
  struct sigaction previous_ = {};
  bool             taken_;
};

} // namespace

/* Whether pid still runs: not when it has ended (left unreaped), nor when
 * its status cannot be read (someone else reaped it), which the reaping
 * that follows the wait reports. */
static bool
still_runs (GPid pid)
{
  siginfo_t info = {};
  int done;
  while ((done = waitid (P_PID, (id_t) pid, &info, WEXITED | WNOHANG | WNOWAIT)) < 0 && errno == EINTR)
    ;
  return done == 0 && info.si_pid == 0;
}

/* Until the child ends or an ending signal comes. Without pidfds (an old
 * kernel), a short poll instead. The system call, not the C library's
 * wrapper: this one's header declares it without C linkage. */
static void
wait_for_end (GPid pid, const SignalWatch &watch)
{
  const int pidfd = (int) syscall (SYS_pidfd_open, pid, 0);
  struct pollfd fds[2] = { { watch.wake_fd (), POLLIN, 0 }, { pidfd, POLLIN, 0 } };
  while (!watch.caught () && still_runs (pid)) {
    poll (fds, pidfd >= 0 ? 2 : 1, pidfd >= 0 ? -1 : 50);
    watch.drain ();
  }
  if (pidfd >= 0)
    close (pidfd);
}

/* Fails the case at the caller's line. */
static void
fail_at (const kx::test::Where &where, const char *message)
{
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (), message);
}

kx::test::ProcessResult
kx::test::run_program (const char *program, const char *const *args, const char *workdir,
                       Where where)
{
  /* A relative path is the runner's, not the child's working directory's. */
  g_autofree char *absolute = strchr (program, '/') ? g_canonicalize_filename (program, NULL) : g_strdup (program);

  g_autoptr (GPtrArray) argv = g_ptr_array_new ();
  g_ptr_array_add (argv, absolute);
  for (guint i = 0; args && args[i]; i++)
    g_ptr_array_add (argv, (gpointer) args[i]);
  g_ptr_array_add (argv, NULL);

  const std::lock_guard<std::mutex> one_run (run_lock);
  SignalWatch watch;
  const ChildStatusKept status_kept;

  /* Output goes to files, not pipes: a descendant that inherits a pipe and
   * outlives the child would keep its end of file from ever coming. The
   * child's temporary files go in the same folder, so that they go with it
   * however the child ends. */
  std::optional<ScratchDir> scratch (std::in_place);
  const std::string out_path = scratch->path_of ("stdout");
  const std::string err_path = scratch->path_of ("stderr");
  const std::string tmp_path = scratch->make_dir ("tmp");
  g_auto (GStrv) envp = g_environ_setenv (g_get_environ (), "TMPDIR", tmp_path.c_str (), TRUE);
  const int out_fd = open_output (out_path);
  const int err_fd = open_output (err_path);

  GPid pid = 0;
  g_autoptr (GError) error = NULL;
  const auto flags = (GSpawnFlags) (G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
  const gboolean spawned = g_spawn_async_with_pipes_and_fds (workdir, (const char *const *) argv->pdata,
                                                             (const char *const *) envp, flags, child_setup, NULL,
                                                             -1, out_fd, err_fd, NULL, NULL, 0, &pid, NULL, NULL,
                                                             NULL, &error);
  close (out_fd);
  close (err_fd);
  if (!spawned) {
    g_autofree char *message = g_strdup_printf ("couldn't run %s: %s", program, error->message);
    scratch.reset ();
    fail_at (where, message);
    return { "", "", false, -1 };
  }

  /* The child has exec'd, so its group is made: the handler may end it
   * from now on. */
  child_group = pid;
  wait_for_end (pid, watch);

  /* Once the child has ended, and while its pid is still held (not
   * reaped), what it left in its group goes too. The handler forgets the
   * group before the pid can be reused. (Should someone else have reaped
   * the child, the group's id is still held while any of the group runs.) */
  kill (-pid, SIGKILL);
  child_group = 0;
  int wait_status = 0;
  pid_t reaped;
  while ((reaped = waitpid (pid, &wait_status, 0)) < 0 && errno == EINTR)
    ;
  const int wait_errno = errno;

  if (const int signo = watch.caught ()) {
    scratch.reset ();
    watch.end_as_asked (signo);
  }

  if (reaped != pid) {
    g_autofree char *message = g_strdup_printf ("couldn't read how %s ended: %s (did something else reap it?)",
                                                program, g_strerror (wait_errno));
    scratch.reset ();
    fail_at (where, message);
    return { "", "", false, -1 };
  }

  ProcessResult result;
  result.out = read_output (out_path);
  result.err = read_output (err_path);
  result.exited = WIFEXITED (wait_status);
  result.status = result.exited ? WEXITSTATUS (wait_status) : -1;
  return result;
}

void
kx::test::assert_program_fails (const char *program, const char *const *args, const char *const *expected,
                                const char *unexpected, Where where)
{
  const ProcessResult result = run_program (program, args, NULL, where);
  const std::string report = result.out + result.err;
  g_test_message ("%s", report.c_str ());

  g_autoptr (GString) faults = g_string_new (NULL);
  if (result.exited && result.status == 0)
    g_string_append_printf (faults, " %s succeeded;", program);
  for (const char *const *text = expected; *text; text++)
    if (!strstr (report.c_str (), *text))
      g_string_append_printf (faults, " no \"%s\" in its report;", *text);
  if (unexpected && strstr (report.c_str (), unexpected))
    g_string_append_printf (faults, " \"%s\" in its report;", unexpected);
  if (faults->len > 0)
    fail_at (where, faults->str + 1);
}
