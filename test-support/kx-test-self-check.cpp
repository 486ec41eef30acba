/* The frame of the self-check programs. */

#include "kx-test-self-check.h"

#include <clocale>

namespace kx::test {

int
run_self_check (int argc, char **argv, std::span<const SelfCheckCase> cases, SelfCheckLocale locale)
{
  // An empty locale name takes LC_ALL, the LC_* variables or LANG from the environment.
  if (locale == SelfCheckLocale::FROM_ENVIRONMENT)
    setlocale (LC_ALL, "");
  // Strips GLib's own test options from argc and argv.
  g_test_init (&argc, &argv, NULL);
  for (const SelfCheckCase &c : cases)
    g_test_add_func (c.path, c.func);
  return g_test_run ();
}

} // namespace kx::test
