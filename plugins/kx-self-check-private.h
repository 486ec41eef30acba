#pragma once

/* The frame of the vendor self-check programs: the locale from the
 * environment, GLib's runner with the program's arguments, the cases
 * registered in table order (the runner then lists and runs them its own
 * way), and the runner's result as the exit status. */

#include <glib.h>

#include <clocale>
#include <cstddef>

namespace kx::test {

struct SelfCheckCase {
  const char *path;
  GTestFunc   func;
};

template <std::size_t N>
int
run_self_check (int argc, char **argv, const SelfCheckCase (&cases)[N])
{
  setlocale (LC_ALL, "");
  g_test_init (&argc, &argv, NULL);
  for (const SelfCheckCase &c : cases)
    g_test_add_func (c.path, c.func);
  return g_test_run ();
}

} // namespace kx::test
