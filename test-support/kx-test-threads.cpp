/*
 * Starts n threads on one StartGate; each enters it, counts itself in and waits there until the
 * last arrival broadcasts. All of them then call the function at once, and the joining thread
 * compares every returned value with the first.
 */
#include "kx-test-threads.h"

#include <vector>

namespace kx::test {

namespace {

/* The threads wait here until the last one has started, so that their first
 * calls overlap rather than run one after another. */
struct StartGate {
  GMutex    mutex;
  GCond     cond;
  guint     waiting = 0;
  guint     expected = 0;
  guintptr (*first_call) (void) = nullptr;
};

gpointer
call_after_gate (gpointer data)
{
  auto *gate = static_cast<StartGate *> (data);
  g_mutex_lock (&gate->mutex);
  if (++gate->waiting == gate->expected)
    g_cond_broadcast (&gate->cond);
  // Looping on the count, rather than waiting once, absorbs spurious wakeups.
  while (gate->waiting < gate->expected)
    g_cond_wait (&gate->cond, &gate->mutex);
  g_mutex_unlock (&gate->mutex);
  // Called after the unlock, so the calls can overlap rather than run one at a time under the
  // mutex.
  return GSIZE_TO_POINTER (gate->first_call ());
}

} // namespace

guintptr
assert_first_calls_agree (guintptr (*first_call) (void), guint n_threads)
{
  StartGate gate;
  g_mutex_init (&gate.mutex);
  g_cond_init (&gate.cond);
  gate.expected = n_threads;
  gate.first_call = first_call;

  std::vector<GThread *> threads;
  for (guint i = 0; i < n_threads; i++)
    threads.push_back (g_thread_new ("first-call", call_after_gate, &gate));

  guintptr first = 0;
  for (guint i = 0; i < n_threads; i++) {
    guintptr got = GPOINTER_TO_SIZE (g_thread_join (threads[i]));
    if (i == 0)
      first = got;
    g_assert_cmpuint (got, ==, first);
  }
  g_cond_clear (&gate.cond);
  g_mutex_clear (&gate.mutex);
  return first;
}

} // namespace kx::test
