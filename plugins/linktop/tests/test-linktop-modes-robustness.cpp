/* The Linktop +CFUN? reader on truncated and mutated answers: a clear
 * result or error, never a crash, over-read or spin. */

#include "kx-linktop-modes.h"
#include "kx-test-robustness.h"

using kx::test::check_outcome;

static const kx::test::RobustnessCase cases[] = {
  { "cfun-query", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      KXModemMode allowed;
      check_outcome (kx_linktop_parse_cfun_query_current_modes (text, &allowed, &error), &error);
    },
    { "+CFUN: 1", "+CFUN: 6,0\r\n" } },
};

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/linktop/modes/robustness", cases);
  return g_test_run ();
}
