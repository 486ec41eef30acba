/* The SIMTech call messages beyond the recorded ones of the self-check:
 * the +CLCC=? answer, what the patterns leave out, and the errors. */

#include "kx-errors.h"
#include "kx-simtech-calls.h"
#include "kx-test-errors.h"

using kx::test::assert_error;

static void
test_clcc_test (void)
{
  // Rows of answer, expected flag and error message; the last three have text after the tag that
  // does not start with (0-1).
  static const struct {
    const char *response;
    gboolean    supported;
    const char *message;   /* NULL: success */
  } rows[] = {
    { "+CLCC:", FALSE, NULL },
    { "+CLCC:  \r\n", FALSE, NULL },
    { "", FALSE, NULL },
    { "+CLCC: (0-1)", TRUE, NULL },
    { "+CLCC:(0-1)\r\n", TRUE, NULL },
    { "+CLCC: (0)", FALSE, "unexpected +CLCC test response: '(0)'" },
    { "+CLCC: (0-1", FALSE, "unexpected +CLCC test response: '(0-1'" },
    { "+CLCC: \xff", FALSE, "unexpected +CLCC test response: '\\xFF'" },
  };
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    // 7 is neither TRUE nor FALSE, so the check below shows whether the parser wrote the flag.
    gboolean supported = 7;
    const gboolean ok = kx_simtech_parse_clcc_test (row.response, &supported, &error);
    kx::test::assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    g_assert_cmpuint (ok, ==, row.message == NULL);
    // A failing row must keep the 7, a passing one must hold the row's flag.
    g_assert_cmpuint (supported, ==, row.message ? 7 : row.supported);
  }
}

static void
test_clcc_test_without_response (void)
{
  // A NULL response trips the output assertion; the pattern matches a message naming the function
  // and the argument.
  kx::test::assert_aborts ("*kx_simtech_parse_clcc_test*response*", [] {
    gboolean supported;
    kx_simtech_parse_clcc_test (NULL, &supported, NULL);
  });
}

/* The whole match of the call-list pattern is the +CLCC lines only. */
static void
test_clcc_urc_match (void)
{
  g_autoptr (GRegex) regex = kx_simtech_get_clcc_urc_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  g_assert_true (g_regex_match (regex, "\r\nRING\r\n+CLCC: 1,0,3,0,0,\"5551234\",129\r\nOK\r\n",
                                (GRegexMatchFlags) 0, &match_info));
  g_autofree char *str = g_match_info_fetch (match_info, 0);
  // The whole match is the line break and the one +CLCC line, which is what the list parser then
  // reads.
  g_assert_cmpstr (str, ==, "\r\n+CLCC: 1,0,3,0,0,\"5551234\",129\r\n");

  GList *list = NULL;
  g_autoptr (GError) error = NULL;
  g_assert_true (kx_simtech_parse_clcc_list (str, NULL, &list, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (g_list_length (list), ==, 1);
  const auto *call = static_cast<const KX3gppCallInfo *> (list->data);
  g_assert_cmpuint (call->index, ==, 1);
  // Direction 0 reads as outgoing and state 3 as ringing at the far end.
  g_assert_cmpint (call->direction, ==, KX_CALL_DIRECTION_OUTGOING);
  g_assert_cmpint (call->state, ==, KX_CALL_STATE_RINGING_OUT);
  g_assert_cmpstr (call->number, ==, "5551234");
  kx_simtech_call_info_list_free (list);

  /* No +CLCC line after the line break: no match. */
  g_clear_pointer (&match_info, g_match_info_free);
  g_assert_false (g_regex_match (regex, "\r\n^CIEV: 1,0\r\n", (GRegexMatchFlags) 0, &match_info));
}

static void
test_voice_call_urc (void)
{
  static const struct {
    const char *urc;
    gboolean    start_or_stop;
    guint       duration;
    const char *message;   /* NULL: success */
  } rows[] = {
    { "\r\nVOICE CALL: END\r\n", FALSE, 0, NULL },
    { "\r\nVOICE CALL:END:7\r\n", FALSE, 7, NULL },
    /* Too long for a number of seconds: as if none were given. */
    { "\r\nVOICE CALL: END: 99999999999\r\n", FALSE, 0, NULL },
    { "\r\nVOICE CALL: BEGIN: 12\r\n", TRUE, 0, NULL },
    { "\r\nVOICE CALL: HOLD\r\n", FALSE, 0, "Unknown voice call URC action: HOLD" },
  };
  // One pattern serves every row; each row has its own match info and error.
  g_autoptr (GRegex) regex = kx_simtech_get_voice_call_urc_regex ();
  for (const auto &row : rows) {
    g_autoptr (GMatchInfo) match_info = NULL;
    // Every row, HOLD included, must match the pattern, so any error comes from the parser.
    g_assert_true (g_regex_match (regex, row.urc, (GRegexMatchFlags) 0, &match_info));
    g_autoptr (GError) error = NULL;
    // 7 marks outputs that a failing parse must leave alone.
    gboolean start_or_stop = 7;
    guint duration = 7;
    const gboolean ok = kx_simtech_parse_voice_call_urc (match_info, &start_or_stop, &duration, &error);
    kx::test::assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    g_assert_cmpuint (ok, ==, row.message == NULL);
    g_assert_cmpuint (start_or_stop, ==, row.message ? 7 : row.start_or_stop);
    g_assert_cmpuint (duration, ==, row.message ? 7 : row.duration);
  }

  /* Action words are upper case. */
  g_assert_false (g_regex_match (regex, "\r\nVOICE CALL: begin\r\n", (GRegexMatchFlags) 0, NULL));

  /* A match without an action word (of another pattern). */
  g_autoptr (GRegex) other = g_regex_new ("()x", (GRegexCompileFlags) 0, (GRegexMatchFlags) 0, NULL);
  // The other pattern's group 1 is empty, so the parser fails on reading the action and writes
  // neither output.
  g_autoptr (GMatchInfo) match_info = NULL;
  g_assert_true (g_regex_match (other, "x", (GRegexMatchFlags) 0, &match_info));
  g_autoptr (GError) error = NULL;
  gboolean start_or_stop;
  guint duration;
  g_assert_false (kx_simtech_parse_voice_call_urc (match_info, &start_or_stop, &duration, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read voice call URC action");
}

static void
test_missed_call_urc (void)
{
  g_autoptr (GRegex) regex = kx_simtech_get_missed_call_urc_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  g_autoptr (GError) error = NULL;
  g_autofree char *details = NULL;

  // Quotes around nothing unquote to an empty text, which is read as no details; details stays
  // NULL.
  g_assert_true (g_regex_match (regex, "\r\nMISSED_CALL: \"\"\r\n", (GRegexMatchFlags) 0, &match_info));
  g_assert_false (kx_simtech_parse_missed_call_urc (match_info, &details, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read missed call URC details");
  g_assert_null (details);

  // Group 1 needs at least one character, so nothing after the colon does not match.
  g_assert_false (g_regex_match (regex, "\r\nMISSED_CALL:\r\n", (GRegexMatchFlags) 0, NULL));
}

static void
test_ring_and_tones (void)
{
  g_autoptr (GRegex) cring = kx_simtech_get_cring_urc_regex ();
  g_autoptr (GRegex) rxdtmf = kx_simtech_get_rxdtmf_urc_regex ();

  /* Any number of carriage returns before each line feed, but not none. */
  g_assert_true (g_regex_match (cring, "\r\r\r\n+CRING: FAX\r\r\r\n", (GRegexMatchFlags) 0, NULL));
  // Bare line feeds with no carriage return do not match.
  g_assert_false (g_regex_match (cring, "\n+CRING: VOICE\n", (GRegexMatchFlags) 0, NULL));
  /* One tone of 0-9, A-D, * and #. */
  g_assert_true (g_regex_match (rxdtmf, "\r\n+RXDTMF: D\r\n", (GRegexMatchFlags) 0, NULL));
  // E is outside A-D, so no match.
  g_assert_false (g_regex_match (rxdtmf, "\r\n+RXDTMF: E\r\n", (GRegexMatchFlags) 0, NULL));
  // Two digits are not one tone: the line break must follow the single character.
  g_assert_false (g_regex_match (rxdtmf, "\r\n+RXDTMF: 12\r\n", (GRegexMatchFlags) 0, NULL));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/simtech/calls/clcc-test", test_clcc_test);
  g_test_add_func ("/simtech/calls/clcc-test-without-response", test_clcc_test_without_response);
  g_test_add_func ("/simtech/calls/clcc-urc-match", test_clcc_urc_match);
  g_test_add_func ("/simtech/calls/voice-call-urc", test_voice_call_urc);
  g_test_add_func ("/simtech/calls/missed-call-urc", test_missed_call_urc);
  g_test_add_func ("/simtech/calls/ring-and-tones", test_ring_and_tones);
  return g_test_run ();
}
