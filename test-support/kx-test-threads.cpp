#include "kx-test-threads.h"

#include <vector>

namespace kx::test {

guintptr
assert_first_calls_agree (guintptr (*first_call) (void), guint n_threads)
{
  std::vector<GThread *> threads;
  for (guint i = 0; i < n_threads; i++)
    threads.push_back (g_thread_new ("first-call", [] (gpointer call) -> gpointer {
      return GSIZE_TO_POINTER (reinterpret_cast<guintptr (*) (void)> (call) ());
    }, reinterpret_cast<gpointer> (first_call)));

  guintptr first = 0;
  for (guint i = 0; i < n_threads; i++) {
    guintptr got = GPOINTER_TO_SIZE (g_thread_join (threads[i]));
    if (i == 0)
      first = got;
    g_assert_cmpuint (got, ==, first);
  }
  return first;
}

} // namespace kx::test
