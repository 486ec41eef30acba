/* The Thuraya +CPMS=? parser on truncated and mutated answers: a clear
 * result or error, never a crash, over-read or spin. */

#include "kx-test-robustness.h"
#include "kx-thuraya-sms.h"

using kx::test::check_outcome;

static const kx::test::RobustnessCase cases[] = {
  { "cpms-test", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      GArray *mem1 = NULL;
      GArray *mem2 = NULL;
      GArray *mem3 = NULL;
      const gboolean ok = kx_thuraya_3gpp_parse_cpms_test_response (text, &mem1, &mem2, &mem3, &error);
      check_outcome (ok, &error);
      if (ok) {
        g_array_unref (mem1);
        g_array_unref (mem2);
        g_array_unref (mem3);
      }
    },
    { "+CPMS: \"MT\",\"SM\",\"BM\",\"ME\",\"SR\", \"MT\",\"SM\",\"BM\",\"ME\",\"SR\", \"MT\",\"SM\",\"BM\",\"ME\",\"SR\" ",
      "+CPMS: \"SM\" \"ME\" \"XX\"" } },
};

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/thuraya/sms/robustness", cases);
  return g_test_run ();
}
