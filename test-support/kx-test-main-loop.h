#pragma once

/* Waiting on the default main context of the test thread, where the tests'
 * buses, ports and asynchronous calls dispatch. A wait that does not end
 * fails after 5 s, naming the caller's line: a guard against a hung case,
 * never a measure of time. */

#include <gio/gio.h>

#include "kx-test-where.h"

#include <functional>

namespace kx::test {

/* Runs the default main context until the flag is set. */
void wait_until (const gboolean *done, Where where = Where::current ());

/* Runs the default main context until ready() holds. */
void wait_until (const std::function<bool ()> &ready,
                 Where where = Where::current ());

/* The same with a guard of its own, for a wait on work that takes long in a
 * sanitizer build on a busy machine. */
void wait_until (const std::function<bool ()> &ready, guint guard_seconds,
                 Where where = Where::current ());

/* Dispatches what has already arrived on the default main context, without
 * waiting: what a blocking call's reply must not overtake (a signal, a
 * property change) is there once the call has returned. */
void dispatch_pending ();

/* Starts an asynchronous operation with the callback and data it is given
 * and runs the default main context until the operation completes; the
 * result is the caller's. */
GAsyncResult *await (const std::function<void (GAsyncReadyCallback, gpointer)> &start,
                     Where where = Where::current ());

} // namespace kx::test
