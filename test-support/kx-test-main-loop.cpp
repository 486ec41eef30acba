/* Waits on the default main context, each with a guard against hanging. */

#include "kx-test-main-loop.h"

namespace kx::test {

namespace {

struct Guard {
  // A reference to wait_until's own argument: the guard lives on that call's stack, and the
  // timeout source is removed before the call returns.
  const Where &where;
  guint        seconds;
};

} // namespace

static gboolean
on_timeout (gpointer data)
{
  auto guard = static_cast<const Guard *> (data);
  // g_error ends the program, naming the waiting caller's line and the guard's length.
  g_error ("%s:%u: %s: waited %u s on the main context in vain", guard->where.file_name (),
           (guint) guard->where.line (), guard->where.function_name (), guard->seconds);
  return G_SOURCE_REMOVE;
}

void
wait_until (const std::function<bool ()> &ready, guint guard_seconds, Where where)
{
  const Guard guard = { where, guard_seconds };
  // The guard's address stays valid because g_source_remove below runs before `guard` leaves
  // scope.
  guint timeout = g_timeout_add_seconds (guard_seconds, on_timeout, (gpointer) &guard);
  while (!ready ())
    g_main_context_iteration (NULL, TRUE);
  g_source_remove (timeout);
}

void
wait_until (const std::function<bool ()> &ready, Where where)
{
  wait_until (ready, 5, where);
}

void
wait_until (const gboolean *done, Where where)
{
  // Captures the pointer, so each check reads the flag anew.
  wait_until ([done] { return *done != FALSE; }, where);
}

void
dispatch_pending ()
{
  // A non-blocking iteration returns FALSE once nothing was dispatched, which ends the loop.
  while (g_main_context_iteration (NULL, FALSE))
    ;
}

GAsyncResult *
await (const std::function<void (GAsyncReadyCallback, gpointer)> &start, Where where)
{
  struct Outcome {
    GAsyncResult *result;
    gboolean done;
  } outcome = { NULL, FALSE };

  start ([] (GObject *, GAsyncResult *res, gpointer data) {
    auto o = static_cast<Outcome *> (data);
    // Takes a reference that outlives the callback; it becomes the caller's to unref.
    o->result = G_ASYNC_RESULT (g_object_ref (res));
    o->done = TRUE;
  }, &outcome);
  wait_until (&outcome.done, where);
  return outcome.result;
}

} // namespace kx::test
