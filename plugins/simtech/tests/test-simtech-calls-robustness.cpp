/* The SIMTech call messages, truncated and mutated, through their patterns
 * and parsers: a clear result or error, never a crash, over-read or spin. */

#include "kx-simtech-calls.h"
#include "kx-test-robustness.h"

using kx::test::check_outcome;

/* Every match of the pattern in text, handed to read. */
template <typename Read>
static void
each_match (GRegex *regex, const char *text, Read &&read)
{
  // A failed first match still leaves a match info whose matches test is false, so the loop then
  // runs zero times; g_match_info_next moves on to the next match to the right.
  g_autoptr (GMatchInfo) match_info = NULL;
  g_regex_match (regex, text, (GRegexMatchFlags) 0, &match_info);
  while (g_match_info_matches (match_info)) {
    read (match_info);
    g_match_info_next (match_info, NULL);
  }
}

// Each case gives a name, a function run on each text, and seed texts taken from the recorded
// answers.
static const kx::test::RobustnessCase cases[] = {
  { "clcc", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      gboolean supported;
      // The raw text goes to the test-answer parser; supported is not read afterwards, as a
      // failure leaves it unwritten.
      check_outcome (kx_simtech_parse_clcc_test (text, &supported, &error), &error);

      g_autoptr (GRegex) regex = kx_simtech_get_clcc_urc_regex ();
      // Each whole match, not the raw text, goes to the list parser, which expects the line break
      // the pattern begins with.
      each_match (regex, text, [] (GMatchInfo *match_info) {
          g_autofree char *str = g_match_info_fetch (match_info, 0);
          g_autoptr (GError) list_error = NULL;
          GList *list = NULL;
          check_outcome (kx_simtech_parse_clcc_list (str, NULL, &list, &list_error), &list_error);
          kx_simtech_call_info_list_free (list);
        });
    },
    { "\r\n+CLCC: 1,1,0,0,0\r\n+CLCC: 2,1,0,0,0,\"123456789\",161\r\n+CLCC: 3,1,0,0,0,\"987654321\",161,\"Alice\"\r\n",
      "\r\n^CIEV: 1,0\r\n+CLCC: 1,1,0,0,0,\"123456789\",161\r\n+CLCC: 2,1,5,0,0,\"987654321\",161\r\n^CIEV: 1,0\r\n",
      "+CLCC: (0-1)" } },
  { "voice-missed-call", [] (const char *text) {
      g_autoptr (GRegex) voice = kx_simtech_get_voice_call_urc_regex ();
      // Voice and missed-call matches go to their own parsers; a text with neither kind runs no
      // callback.
      each_match (voice, text, [] (GMatchInfo *match_info) {
          g_autoptr (GError) error = NULL;
          gboolean start_or_stop;
          guint duration;
          check_outcome (kx_simtech_parse_voice_call_urc (match_info, &start_or_stop, &duration, &error), &error);
        });
      g_autoptr (GRegex) missed = kx_simtech_get_missed_call_urc_regex ();
      each_match (missed, text, [] (GMatchInfo *match_info) {
          g_autoptr (GError) error = NULL;
          g_autofree char *details = NULL;
          check_outcome (kx_simtech_parse_missed_call_urc (match_info, &details, &error), &error);
        });
    },
    { "\r\nVOICE CALL: END: 000041\r\n", "\r\nVOICE CALL: BEGIN\r\n", "\r\nMISSED_CALL: 11:01AM 07712345678\r\n" } },
  { "cring-rxdtmf", [] (const char *text) {
      g_autoptr (GRegex) cring = kx_simtech_get_cring_urc_regex ();
      g_autoptr (GRegex) rxdtmf = kx_simtech_get_rxdtmf_urc_regex ();
      // Ring and tone have no parser, so the check is that each match yields its capture group.
      for (GRegex *regex : { cring, rxdtmf })
        each_match (regex, text, [] (GMatchInfo *match_info) {
            g_autofree char *group = g_match_info_fetch (match_info, 1);
            // Group 1 is required in both patterns, so any match must give it.
            g_assert_nonnull (group);
          });
    },
    { "\r\r\n+CRING: VOICE\r\r\n", "\r\n+RXDTMF: #\r\n" } },
};

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/simtech/calls/robustness", cases);
  return g_test_run ();
}
