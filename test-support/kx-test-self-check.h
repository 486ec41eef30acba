#pragma once

/* The frame of the self-check programs: each is a table of cases
 * under fixed paths and a main that runs them. */

#include <glib.h>

#include <span>

namespace kx::test {

struct SelfCheckCase {
  const char *path;
  GTestFunc   func;
};

/* Whether a self-check sets the locale from the environment (for all
 * categories) or runs in the one it starts with. */
enum class SelfCheckLocale {
  FROM_ENVIRONMENT,
  UNCHANGED,
};

/* The whole main of a self-check: sets the locale as asked, initialises the
 * runner with the program's arguments, registers the cases in table order
 * with g_test_add_func (GLib lists and runs them its own way; a path of one
 * part, "/name", is a case of the root suite) and returns the runner's
 * result. */
int run_self_check (int argc, char **argv, std::span<const SelfCheckCase> cases,
                    SelfCheckLocale locale = SelfCheckLocale::FROM_ENVIRONMENT);

} // namespace kx::test
