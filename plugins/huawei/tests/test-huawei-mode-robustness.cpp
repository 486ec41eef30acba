/* The Huawei mode-setting parsers on truncated and mutated recorded answers:
 * a clear result or error, never a crash, over-read or spin. */

#include "kx-huawei-mode.h"
#include "kx-test-robustness.h"

using kx::test::check_outcome;

// The first answer also builds the supported table that every prefmode-response input is checked
// against.
static const char *const prefmode_answers[] = { "^PREFMODE:(2,4,8)\r\n", "^PREFMODE:(2)\r\n" };
// Seeds the syscfg-test case and is the table for every syscfg-response input.
static const char *const syscfg_answer = "^SYSCFG:(2,13,14,16),(0-3),((400000,\"WCDMA2100\")),(0-2),(0-4)\r\n";
// Plays the same two roles for ^SYSCFGEX; its test parser takes no middle argument.
static const char *const syscfgex_answer =
  "^SYSCFGEX: (\"00\",\"01\",\"02\",\"0102\",\"0201\"),((3fffffff,\"All Bands\"),"
  "(2000000400180,\"GSM900/GSM1800/WCDMA900/WCDMA2100\")),(0-2),(0-4),,\r\n";

/* Each test parser alone, and each query parser against the combinations of
 * a recorded test answer. */
static const kx::test::RobustnessCase cases[] = {
  { "prefmode-test", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      g_autoptr (GArray) combinations = kx_huawei_parse_prefmode_test (text, NULL, &error);
      // A result must come with a non-empty table; the outcome check gets the success flag
      // together with the error.
      check_outcome (combinations != NULL, &error);
      if (combinations)
        g_assert_cmpuint (combinations->len, >, 0);
    },
    { "^PREFMODE:(2,4,8)\r\n", "^PREFMODE:(2)\r\n", "^PREFMODE:(2,x,5)" } },
  { "prefmode-response", [] (const char *text) {
      // Built from a fixed good answer with no error out, so only the response text varies between
      // inputs.
      g_autoptr (GArray) combinations = kx_huawei_parse_prefmode_test (prefmode_answers[0], NULL, NULL);
      g_autoptr (GError) error = NULL;
      check_outcome (kx_huawei_parse_prefmode_response (text, combinations, &error) != NULL, &error);
    },
    { "^PREFMODE:4\r\n", "^PREFMODE:8" } },
  { "syscfg-test", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      g_autoptr (GArray) combinations = kx_huawei_parse_syscfg_test (text, NULL, &error);
      check_outcome (combinations != NULL, &error);
    },
    { syscfg_answer, "^SYSCFG:(2,13,14,16),(0-3),,,", "^SYSCFG:(2,3),(1-2),(),(),()" } },
  { "syscfg-response", [] (const char *text) {
      g_autoptr (GArray) combinations = kx_huawei_parse_syscfg_test (syscfg_answer, NULL, NULL);
      g_autoptr (GError) error = NULL;
      check_outcome (kx_huawei_parse_syscfg_response (text, combinations, &error) != NULL, &error);
    },
    { "^SYSCFG: 2,1,400000,0,3\r\n", "^SYSCFG: 14,2,400000,0,3\r\n" } },
  { "syscfgex-test", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      g_autoptr (GArray) combinations = kx_huawei_parse_syscfgex_test (text, &error);
      check_outcome (combinations != NULL, &error);
    },
    { syscfgex_answer, "^SYSCFGEX: (\"030201\",\"0302\",\"03\",\"99\"),(),(0-3),(0-4),()" } },
  { "syscfgex-response", [] (const char *text) {
      g_autoptr (GArray) combinations = kx_huawei_parse_syscfgex_test (syscfgex_answer, NULL);
      g_autoptr (GError) error = NULL;
      check_outcome (kx_huawei_parse_syscfgex_response (text, combinations, &error) != NULL, &error);
    },
    { "^SYSCFGEX: \"0201\",3fffffff,1,2,", "^SYSCFGEX: \"00\",3FFFFFFF,1,2,7FFFFFFFFFFFFFFF" } },
};

int
main (int argc, char **argv)
{
  /* Not verbose: the log lines of thousands of broken answers are noise. */
  g_test_init (&argc, &argv, NULL);
  // Every case goes under this one path prefix, each with its own seed answers.
  kx::test::add_robustness_cases ("/huawei/mode/robustness", cases);
  return g_test_run ();
}
