/* Every parser against every prefix of recorded replies, against mutated
 * copies of them, against bytes it never expects, and against oversized
 * replies: a clear result or error, never a crash, an over-read (each input
 * is an exact-size heap copy, so the address sanitizer sees any read past its
 * end) or an unbounded loop. */

#include "kx-3gpp-robustness-rows-private.h"

/* The +WS46 parser's warnings, thousands of them with mutated replies, are
 * not printed (its row does not make them fatal). */
static void
print_other_warnings (const char *domain, GLogLevelFlags level, const char *message, gpointer)
{
  if (!g_str_has_suffix (g_test_get_path (), "/ws46") || !g_str_has_prefix (message, "Unknown +WS46 mode reported"))
    g_log_default_handler (domain, level, message, NULL);
}

int
main (int argc, char **argv)
{
  /* Not verbose: log lines of thousands of malformed replies are noise. */
  g_test_init (&argc, &argv, NULL);
  g_log_set_handler (NULL, (GLogLevelFlags) (G_LOG_LEVEL_WARNING | G_LOG_FLAG_FATAL), print_other_warnings, NULL);
  kx::test::add_robustness_cases ("/3gpp/robustness", kx::test::at_3gpp_robustness_rows);
  return g_test_run ();
}
