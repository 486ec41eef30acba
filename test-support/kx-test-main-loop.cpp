/* Waits on the default main context, each with a guard against hanging. */

#include "kx-test-main-loop.h"

namespace kx::test {

static gboolean
on_timeout (gpointer data)
{
  auto where = static_cast<const Where *> (data);
  g_error ("%s:%u: %s: waited 5 s on the main context in vain", where->file_name (),
           (guint) where->line (), where->function_name ());
  return G_SOURCE_REMOVE;
}

void
wait_until (const std::function<bool ()> &ready, Where where)
{
  guint timeout = g_timeout_add_seconds (5, on_timeout, &where);
  while (!ready ())
    g_main_context_iteration (NULL, TRUE);
  g_source_remove (timeout);
}

void
wait_until (const gboolean *done, Where where)
{
  wait_until ([done] { return *done != FALSE; }, where);
}

void
dispatch_pending ()
{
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
    o->result = G_ASYNC_RESULT (g_object_ref (res));
    o->done = TRUE;
  }, &outcome);
  wait_until (&outcome.done, where);
  return outcome.result;
}

} // namespace kx::test
