/* Timing and printing of the benchmarks. */

#include "kx-bench.h"

#include <cstdlib>

namespace kx::bench {

static constexpr int ROUNDS = 5;

static double
total_seconds (void)
{
  const char *env = g_getenv ("KX_BENCH_SECONDS");
  double s = env ? g_ascii_strtod (env, NULL) : 1.0;
  return s > 0 ? s : 1.0;
}

/* Seconds taken by n batches. */
static double
time_batches (const Batch &batch, guint64 n)
{
  const gint64 start = g_get_monotonic_time ();
  for (guint64 i = 0; i < n; i++)
    batch (NULL);
  return (double) (g_get_monotonic_time () - start) / G_USEC_PER_SEC;
}

static void
print_line (const Spec &spec, double best, const GString *out)
{
  g_autofree char *digest = g_compute_checksum_for_string (G_CHECKSUM_SHA256, out->str, (gssize) out->len);
  const double rate = spec.items / best;
  g_autofree char *mb = spec.bytes > 0 ? g_strdup_printf ("%8.1f MB/s", spec.bytes / best / 1e6)
                                       : g_strdup ("");
  g_print ("%-34s %14.0f %s/s %s  [%.12s]\n", spec.name, rate, spec.item_unit, mb, digest);
}

void
run (const Spec &spec, const Batch &batch)
{
  g_autoptr (GString) out = g_string_new (NULL);
  batch (out);

  /* Grow the batch count until one run takes a tenth of a round, so that
   * the clock's resolution does not matter; the warm-up fills the caches. */
  const double round = total_seconds () / ROUNDS;
  guint64 n = 1;
  double t = time_batches (batch, n);
  while (t < round / 10) {
    n *= t > 0 ? MAX (2, MIN (100, (guint64) (round / 10 / t) + 1)) : 100;
    t = time_batches (batch, n);
  }
  const guint64 per_round = MAX (1, (guint64) (n * (round / t)));

  double best = G_MAXDOUBLE;
  for (int r = 0; r < ROUNDS; r++)
    best = MIN (best, time_batches (batch, per_round) / per_round);

  print_line (spec, best, out);
}

void
run_measured (const Spec &spec, const MeasuredBatch &batch)
{
  g_autoptr (GString) out = g_string_new (NULL);
  /* Each run is long already: a few are enough for the best. */
  double best = batch (out);
  for (int r = 1; r < 3; r++) {
    const double seconds = batch (NULL);  /* once: MIN would run it twice */
    best = MIN (best, seconds);
  }
  print_line (spec, best, out);
}

void
print_figure (const char *name, double value, const char *unit)
{
  g_print ("%-34s %14.0f %s  [-]\n", name, value, unit);
}

} // namespace kx::bench
