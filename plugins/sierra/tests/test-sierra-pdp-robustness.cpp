/* The Sierra !SCACT? parser on truncated and mutated answers: a clear
 * result or error, never a crash, over-read or spin. */

#include "kx-sierra-pdp.h"
#include "kx-test-robustness.h"

static const kx::test::RobustnessCase cases[] = {
  { "scact-read", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      GList *list = kx_sierra_parse_scact_read_response (text, &error);
      /* No list means no context or an error; a list never comes with one. */
      if (list)
        g_assert_no_error (error);
      kx_3gpp_pdp_context_active_list_free (list);
    },
    { "!SCACT: 1,0\r\n!SCACT: 4,1\r\n!SCACT: 5,0\r\n", "!SCACT: 1,1\r\n" } },
};

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/sierra/pdp/robustness", cases);
  return g_test_run ();
}
