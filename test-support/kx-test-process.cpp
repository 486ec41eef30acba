#include "kx-test-process.h"

#include "kx-test-scratch-dir.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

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

  /* Output goes to files, not pipes: a descendant that inherits a pipe and
   * outlives the child would keep its end of file from ever coming. */
  ScratchDir scratch;
  const std::string out_path = scratch.path_of ("stdout");
  const std::string err_path = scratch.path_of ("stderr");
  const int out_fd = open_output (out_path);
  const int err_fd = open_output (err_path);

  GPid pid = 0;
  g_autoptr (GError) error = NULL;
  const auto flags = (GSpawnFlags) (G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
  const gboolean spawned = g_spawn_async_with_pipes_and_fds (workdir, (const char *const *) argv->pdata, NULL, flags,
                                                             child_setup, NULL, -1, out_fd, err_fd, NULL, NULL, 0,
                                                             &pid, NULL, NULL, NULL, &error);
  close (out_fd);
  close (err_fd);
  if (!spawned) {
    g_autofree char *message = g_strdup_printf ("couldn't run %s: %s", program, error->message);
    g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                         message);
  }

  /* Once the child has ended, and while its pid is still held (not
   * reaped), what it left in its group goes too. */
  siginfo_t info = {};
  while (waitid (P_PID, (id_t) pid, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR)
    ;
  kill (-pid, SIGKILL);
  int wait_status = 0;
  while (waitpid (pid, &wait_status, 0) < 0 && errno == EINTR)
    ;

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
    g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                         faults->str + 1);
}
