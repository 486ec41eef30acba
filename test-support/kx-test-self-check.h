#pragma once

/* The frame of the vendor self-check programs: each is a table of cases
 * under fixed paths and a main that runs them. */

#include <glib.h>

#include <span>

namespace kx::test {

struct SelfCheckCase {
  const char *path;
  GTestFunc   func;
};

/* The whole main of a self-check: sets the locale from the environment for
 * all categories, initialises the runner with the program's arguments,
 * registers the cases in table order with g_test_add_func (GLib lists and
 * runs them its own way) and returns the runner's result. */
int run_self_check (int argc, char **argv, std::span<const SelfCheckCase> cases);

} // namespace kx::test
