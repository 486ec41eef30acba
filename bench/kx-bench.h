#pragma once

/* The one harness of the benchmarks: a timing loop and the printing of each
 * figure as throughput. A benchmark is a batch function that does a fixed
 * amount of work; when given a GString it also writes what the work
 * produced, so that two builds can show they produce the same output. */

#include <glib.h>

#include <functional>

namespace kx::bench {

/* out is NULL while timing; otherwise the batch appends its output. */
using Batch = std::function<void (GString *out)>;

struct Spec {
  const char *name;        /* "group/what", the key of the comparison */
  double      items;       /* work units per batch */
  const char *item_unit;   /* "PDU", "text", "call", ... */
  double      bytes;       /* input bytes per batch, 0 when not meaningful */
};

/* Runs the batch once for its output digest, then times it: the best of a
 * few rounds (KX_BENCH_SECONDS long in all, default 1). Prints one line:
 * name, items per second, unit, MB/s when bytes are given, digest. */
void run (const Spec &spec, const Batch &batch);

/* For work that needs a set-up each time (a process, a bus): the batch
 * sets up, times its own work and returns the seconds it took. Runs it a
 * few times, the first also for the output digest, and prints the best as
 * run () does. */
using MeasuredBatch = std::function<double (GString *out)>;
void run_measured (const Spec &spec, const MeasuredBatch &batch);

/* A figure the benchmark measured itself, printed in the same columns,
 * with no output digest. In "us" (the longest pause of a main loop) and "%"
 * (a share of another figure of the same group, "group/what") less is
 * better; bench.sh then keeps one turn for the whole group. */
void print_figure (const char *name, double value, const char *unit);

/* Keeps the compiler from dropping work whose result is not used. */
template <typename T>
inline void
keep (const T &value)
{
  asm volatile ("" : : "g" (&value) : "memory");
}

} // namespace kx::bench
