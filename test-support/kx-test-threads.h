#pragma once

/* Lazy registrations (GTypes, error quarks) must come out the same when their
 * first calls race: this runs such a call in several threads at once. */

#include <glib.h>

namespace kx::test {

/* Calls first_call from n_threads threads, released together once all are
 * running, and returns the value they returned; fails the test unless every
 * thread got the same one. */
guintptr assert_first_calls_agree (guintptr (*first_call) (void), guint n_threads = 8);

} // namespace kx::test
