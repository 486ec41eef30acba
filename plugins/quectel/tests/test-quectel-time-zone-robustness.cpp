/* The Quectel +CTZU=? parser on truncated and mutated answers: a clear
 * result or error, never a crash, over-read or spin. */

#include "kx-quectel-time-zone.h"
#include "kx-test-robustness.h"

using kx::test::check_outcome;

static const kx::test::RobustnessCase cases[] = {
  { "ctzu-test", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      gboolean disable, enable, enable_update_rtc;
      check_outcome (kx_quectel_parse_ctzu_test_response (text, NULL, &disable, &enable, &enable_update_rtc, &error),
                     &error);
    },
    { "+CTZU: (0,1,3)", "+CTZU: (0-3)\r\n" } },
};

int
main (int argc, char **argv)
{
  /* Not verbose: the log lines of thousands of broken answers are noise. */
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/quectel/time-zone/robustness", cases);
  return g_test_run ();
}
