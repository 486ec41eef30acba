/* simtech-helpers-check: the SIMTech call messages against recorded ones. */

#include "kx-simtech-calls.h"
#include "kx-test-helpers-private.h"
#include "kx-test-self-check.h"

#include <span>

using kx::test::ExpectedCall;

/* Matches the whole message with a pattern of the module. */
static GMatchInfo *
match_message (GRegex *regex, const char *str)
{
  GMatchInfo *match_info = NULL;
  // Only the first match is kept; the assertion fails the test when the pattern finds none, so
  // callers always get a match.
  const gboolean result = g_regex_match (regex, str, (GRegexMatchFlags) 0, &match_info);
  g_assert_true (result);
  return match_info;
}

// Matches the call-list pattern, parses its whole match and compares the resulting calls with
// expected through compare_calls; the list is freed at the end.
static void
common_test_clcc_urc (const char *urc, std::span<const ExpectedCall> expected)
{
  g_autoptr (GRegex) regex = kx_simtech_get_clcc_urc_regex ();
  // g_autoptr frees the pattern reference and the match info when the function returns.
  g_autoptr (GMatchInfo) match_info = match_message (regex, urc);
  g_autoptr (GError) error = NULL;
  // Group 0 still starts with the line break, which the list parser strips before the standard
  // reader sees the lines.
  g_autofree char *str = g_match_info_fetch (match_info, 0);
  g_assert (str);

  GList *call_info_list = NULL;
  const gboolean result = kx_simtech_parse_clcc_list (str, NULL, &call_info_list, &error);
  g_assert_no_error (error);
  g_assert_true (result);

  g_debug ("found %u calls", g_list_length (call_info_list));
  kx::test::compare_calls (call_info_list, expected);
  kx_simtech_call_info_list_free (call_info_list);
}

static void
test_clcc_urc_single (void)
{
  static const ExpectedCall expected[] = {
    { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "123456789" },
  };
  // After the tag come index 1, direction 1 (incoming), state 0 (active), mode, multiparty flag,
  // number and number type.
  common_test_clcc_urc ("\r\n+CLCC: 1,1,0,0,0,\"123456789\",161\r\n", expected);
}

static void
test_clcc_urc_multiple (void)
{
  static const ExpectedCall expected[] = {
    { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, NULL },
    { 2, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "123456789" },
    { 3, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "987654321" },
  };
  // The first call has no number field and expects a NULL number; the third has a name after the
  // type, which does not change its number.
  common_test_clcc_urc ("\r\n+CLCC: 1,1,0,0,0\r\n"                                   /* number unknown */
                        "+CLCC: 2,1,0,0,0,\"123456789\",161\r\n"
                        "+CLCC: 3,1,0,0,0,\"987654321\",161,\"Alice\"\r\n",
                        expected);
}

static void
test_clcc_urc_complex (void)
{
  static const ExpectedCall expected[] = {
    { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "123456789" },
    { 2, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_WAITING, "987654321" },
  };
  // Group 0 begins at the line break after the first ^CIEV and ends before the second, so only the
  // two +CLCC lines are parsed; state 5 is read as waiting.
  common_test_clcc_urc ("\r\n^CIEV: 1,0\r\n"                                         /* some other URC */
                        "+CLCC: 1,1,0,0,0,\"123456789\",161\r\n"
                        "+CLCC: 2,1,5,0,0,\"987654321\",161\r\n"
                        "^CIEV: 1,0\r\n",                                          /* some other URC */
                        expected);
}

// Matches one voice-call message, parses it, and compares the start flag and duration with the
// expected pair.
static void
common_test_voice_call_urc (const char *urc,
                            gboolean    expected_start_or_stop,
                            guint       expected_duration)
{
  g_autoptr (GRegex) regex = kx_simtech_get_voice_call_urc_regex ();
  g_autoptr (GMatchInfo) match_info = match_message (regex, urc);
  g_autoptr (GError) error = NULL;
  gboolean start_or_stop = FALSE;
  guint duration = 0;

  const gboolean result = kx_simtech_parse_voice_call_urc (match_info, &start_or_stop, &duration, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_cmpuint (expected_start_or_stop, ==, start_or_stop);
  g_assert_cmpuint (expected_duration, ==, duration);
}

static void
test_voice_call_begin_urc (void)
{
  common_test_voice_call_urc ("\r\nVOICE CALL: BEGIN\r\n", TRUE, 0);
}

static void
test_voice_call_end_urc (void)
{
  // With no seconds given, the end message reports a duration of 0.
  common_test_voice_call_urc ("\r\nVOICE CALL: END\r\n", FALSE, 0);
}

static void
test_voice_call_end_duration_urc (void)
{
  // The digits are read as a decimal count, so the leading zeros of 000041 give 41.
  common_test_voice_call_urc ("\r\nVOICE CALL: END: 000041\r\n", FALSE, 41);
}

static void
common_test_missed_call_urc (const char *urc,
                             const char *expected_details)
{
  g_autoptr (GRegex) regex = kx_simtech_get_missed_call_urc_regex ();
  g_autoptr (GMatchInfo) match_info = match_message (regex, urc);
  g_autoptr (GError) error = NULL;
  // Freed when the function returns; the parser hands over a new string.
  g_autofree char *details = NULL;

  const gboolean result = kx_simtech_parse_missed_call_urc (match_info, &details, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_cmpstr (expected_details, ==, details);
}

static void
test_missed_call_urc (void)
{
  // The time and the number stay together in group 1, as one text.
  common_test_missed_call_urc ("\r\nMISSED_CALL: 11:01AM 07712345678\r\n", "11:01AM 07712345678");
}

/* Group 1 of the whole message: what the caller of a pattern without a
 * parser reads. */
static char *
fetch_group_1 (GRegex *regex, const char *urc)
{
  g_autoptr (GMatchInfo) match_info = match_message (regex, urc);
  // The caller owns the returned string; the match info is freed on return.
  char *type = g_match_info_fetch (match_info, 1);
  g_assert_true (type);
  return type;
}

static void
common_test_cring_urc (const char *urc,
                       const char *expected_type)
{
  g_autoptr (GRegex) regex = kx_simtech_get_cring_urc_regex ();
  g_autofree char *type = fetch_group_1 (regex, urc);
  g_assert_cmpstr (type, ==, expected_type);
}

static void
test_cring_urc_two_crs (void)
{
  // Both carriage returns stay outside group 1, which takes only the non-space type word.
  common_test_cring_urc ("\r\r\n+CRING: VOICE\r\r\n", "VOICE");
}

static void
test_cring_urc_one_cr (void)
{
  common_test_cring_urc ("\r\n+CRING: VOICE\r\n", "VOICE");
}

static void
common_test_rxdtmf_urc (const char *urc,
                        const char *expected_str)
{
  g_autoptr (GRegex) regex = kx_simtech_get_rxdtmf_urc_regex ();
  g_autofree char *type = fetch_group_1 (regex, urc);
  g_assert_cmpstr (type, ==, expected_str);
}

static void
test_rxdtmf_urc_two_crs (void)
{
  // A digit, *, # and a letter from A to D each come back as the one-character group.
  common_test_rxdtmf_urc ("\r\r\n+RXDTMF: 8\r\r\n", "8");
  common_test_rxdtmf_urc ("\r\r\n+RXDTMF: *\r\r\n", "*");
  common_test_rxdtmf_urc ("\r\r\n+RXDTMF: #\r\r\n", "#");
  common_test_rxdtmf_urc ("\r\r\n+RXDTMF: A\r\r\n", "A");
}

static void
test_rxdtmf_urc_one_cr (void)
{
  // The same tones with a single carriage return before each line feed.
  common_test_rxdtmf_urc ("\r\n+RXDTMF: 8\r\n", "8");
  common_test_rxdtmf_urc ("\r\n+RXDTMF: *\r\n", "*");
  common_test_rxdtmf_urc ("\r\n+RXDTMF: #\r\n", "#");
  common_test_rxdtmf_urc ("\r\n+RXDTMF: A\r\n", "A");
}

// Path and test function pairs, run by run_self_check from main.
static const kx::test::SelfCheckCase cases[] = {
  { "/KX/simtech/clcc/urc/single", test_clcc_urc_single },
  { "/KX/simtech/clcc/urc/multiple", test_clcc_urc_multiple },
  { "/KX/simtech/clcc/urc/complex", test_clcc_urc_complex },
  { "/KX/simtech/voicecall/urc/begin", test_voice_call_begin_urc },
  { "/KX/simtech/voicecall/urc/end", test_voice_call_end_urc },
  { "/KX/simtech/voicecall/urc/end-duration", test_voice_call_end_duration_urc },
  { "/KX/simtech/missedcall/urc", test_missed_call_urc },
  { "/KX/simtech/cring/urc/two-crs", test_cring_urc_two_crs },
  { "/KX/simtech/cring/urc/one-cr", test_cring_urc_one_cr },
  { "/KX/simtech/rxdtmf/urc/two-crs", test_rxdtmf_urc_two_crs },
  { "/KX/simtech/rxdtmf/urc/one-cr", test_rxdtmf_urc_one_cr },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases);
}
