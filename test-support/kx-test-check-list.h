#pragma once

/* A self-check program as its users see it: "-l" lists every documented
 * case, and a run runs each of them once. GLib's runner orders the listing
 * its own way (a suite's own cases before its sub-suites), so the paths are
 * compared as sets. */

#include <glib.h>

#include "kx-test-where.h"

#include <span>

namespace kx::test {

/* Runs program with args (NULL-terminated; none: a run of every case) and
 * returns the case paths it prints, in its order: "-l" prints each path
 * alone on a line, a run prints "ok N /path". Fails unless the program exits
 * with status 0. New array of new texts. */
GPtrArray *collect_check_paths (const char *program, const char *const *args);

/* Runs the program `name`, built beside the test, with "-l" and without
 * arguments, and fails unless each lists and runs exactly the documented
 * paths, each once. */
void assert_check_lists (const char *name, std::span<const char *const> documented_paths,
                         Where where = Where::current ());

} // namespace kx::test
