#pragma once

/* Runs a program as a child process, the way a user would, and collects
 * what it printed and how it ended. */

#include <glib.h>

#include "kx-test-where.h"

#include <string>

namespace kx::test {

struct ProcessResult {
  std::string out;     /* standard output */
  std::string err;     /* standard error */
  bool        exited;  /* ended by exit(), not by a signal */
  int         status;  /* the exit status when exited, else -1 */
};

/* Runs program (a path, relative to the runner's working directory, or a
 * name looked up in PATH) with args (NULL-terminated; may be NULL) in
 * workdir (NULL: the runner's own) and waits for it. It runs in a process
 * group of its own, which is ended with it: what it started in that group
 * does not outlive it, but a descendant that left the group (by setsid or
 * setpgid, as a daemon does) is not ended. Its TMPDIR is a folder of its
 * own in the runner's scratch folder, which goes, with what it left there,
 * when it ends or cannot be started (which fails the case). While it runs,
 * a SIGTERM, SIGINT or SIGHUP that would end the test process at its
 * default disposition ends the program's group first and removes the
 * scratch folder, then ends the test process by that signal. How it ended
 * is read whatever the test's SIGCHLD disposition: one by which children
 * are reaped unwaited (ignored, set or inherited, or SA_NOCLDWAIT) is set
 * aside while it runs, and the program starts with SIGCHLD at its default;
 * a handler of the test's that reaps it first fails the case. The
 * dispositions are restored on return. One run at a time: calls from
 * several threads wait their turn. */
ProcessResult run_program (const char *program, const char *const *args, const char *workdir = NULL,
                           Where where = Where::current ());

/* Runs program with args as run_program does and fails unless the program
 * fails too (a non-zero status or a signal) and its report (standard
 * output, then standard error, written to the test's log) holds every text
 * of expected (NULL-terminated) and not unexpected (NULL: nothing barred).
 * For the tests that show a check failing against a faulty service. */
void assert_program_fails (const char *program, const char *const *args, const char *const *expected,
                           const char *unexpected,
                           Where where = Where::current ());

} // namespace kx::test
