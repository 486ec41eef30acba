/* Voice calls: unsolicited-message patterns, +CLCC and the +CCWA query. */

#include "kx-3gpp-calls.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

#include <cstring>

// Each pattern must match its framed message with exactly the listed groups. The same text without
// its framing line ends must not match at all.
static void
test_urc_regexes (void)
{
  static const struct {
    GRegex     *(*get) (void);
    const char *message;
    // Five slots hold at most four groups, because the terminator takes one.
    const char *groups[5];   /* group 1 onwards; NULL-terminated */
  } cases[] = {
    { kx_voice_ring_regex_get, "\r\nRING\r\n", {} },
    { kx_voice_cring_regex_get, "\r\n+CRING: VOICE\r\n", { "VOICE" } },
    { kx_voice_clip_regex_get, "\r\n+CLIP: \"+15551234567\",145,,,,0\r\n",
      { "\"+15551234567\"", "145", ",,,0" } },
    { kx_voice_ccwa_regex_get, "\r\n+CCWA: \"+15551234567\",145,1,\"Alice\"\r\n",
      { "\"+15551234567\"", "145", "1", "\"Alice\"" } },
    { kx_3gpp_cusd_regex_get, "\r\n+CUSD: 0,\"Balance: 5 EUR\",15\r\n", { "0,\"Balance: 5 EUR\",15" } },
  };

  for (const auto &c : cases) {
    // Each getter returns a new pattern, which g_autoptr releases at the end of the iteration.
    g_autoptr (GRegex) r = c.get ();
    g_autoptr (GMatchInfo) match_info = NULL;
    g_assert_true (g_regex_match (r, c.message, (GRegexMatchFlags) 0, &match_info));
    guint n = 0;
    // This counts the expected groups. RING lists none, so n is 0 for it.
    while (c.groups[n])
      n++;
    // The match count includes group 0, the whole match. +CLIP, with three groups, must report 4.
    g_assert_cmpint (g_match_info_get_match_count (match_info), ==, (gint) n + 1);
    for (guint i = 0; i < n; i++) {
      g_autofree char *group = g_match_info_fetch (match_info, (gint) i + 1);
      g_assert_cmpstr (group, ==, c.groups[i]);
    }
    /* only whole framed lines */
    g_autofree char *bare = g_strndup (c.message + 2, strlen (c.message) - 4);
    g_assert_false (g_regex_match (r, bare, (GRegexMatchFlags) 0, NULL));
  }
}

namespace {

// This is one expected call. The number is NULL when the +CLCC line has none.
struct Call {
  guint            index;
  KXCallDirection  direction;
  KXCallState      state;
  const char      *number;
};

} // namespace

static void
test_clcc (void)
{
  static const struct {
    const char *reply;
    Call        calls[3];   /* ends at index 0 */
    // This is the text expected in the log when the parser skips a line it cannot read. NULL means
    // nothing is checked.
    const char *log_line;
  } cases[] = {
    { "+CLCC: 1,0,0,0,0,\"+15551234567\",145\r\n+CLCC: 2,1,5,0,0,\"5557654321\",129\r\n",
      { { 1, KX_CALL_DIRECTION_OUTGOING, KX_CALL_STATE_ACTIVE, "+15551234567" },
        { 2, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_WAITING, "5557654321" } }, NULL },
    { "+CLCC: 1,0,0,0,0,\"+15551234567\",145\r\n+CLCC: 3,2,0,0,0\r\n+CLCC: 2,1,5,0,0,\"5557654321\",129",
      { { 1, KX_CALL_DIRECTION_OUTGOING, KX_CALL_STATE_ACTIVE, "+15551234567" },
        { 2, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_WAITING, "5557654321" } },
      "couldn't parse call direction from +CLCC line" },
    { "+CLCC: 1,1,7,0,0", {}, "couldn't parse call state from +CLCC line" },
    { "+CLCC: 99999999999,1,4,0,0", {}, "couldn't parse call index from +CLCC line" },
    { "+CLCC: 1,1,4,0,0", { { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_RINGING_IN, NULL } }, NULL },
    { "+CLCC: 4,0,2,0,0,\"123\",129,\"Alice\",,0\r\n+CLCC: 5,0,3,0,1,\"456\",129,,1,1",
      { { 4, KX_CALL_DIRECTION_OUTGOING, KX_CALL_STATE_DIALING, "123" },
        { 5, KX_CALL_DIRECTION_OUTGOING, KX_CALL_STATE_RINGING_OUT, "456" } }, NULL },
    { "+CLCC: 1,1,1,0,0,,128\r\n+CLCC: 2,1,6,0,0",
      { { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_HELD, NULL },
        { 2, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_TERMINATED, NULL } }, NULL },
    { "", {}, NULL },
    { "OK", {}, NULL },
  };

  // The capture collects what the parser logs during this case only, so a log line from one case
  // cannot satisfy the next.
  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    // The list starts as the non-NULL value 0x1. For replies with no calls, such as "" or "OK",
    // the parser must overwrite it with NULL, or the null check below fails.
    GList *list = (GList *) 0x1;
    // The parser succeeds on every reply here and drops bad lines one by one. In the second case
    // "+CLCC: 3,2,0,0,0" has direction 2, so it is skipped and calls 1 and 2 remain in reply
    // order.
    g_assert_true (kx_3gpp_parse_clcc_response (c.reply, NULL, &list, &error));
    g_assert_no_error (error);
    GList *l = list;
    for (const Call &e : c.calls) {
      if (!e.index)
        break;
      g_assert_nonnull (l);
      const auto *call = static_cast<const KX3gppCallInfo *> (l->data);
      g_assert_cmpuint (call->index, ==, e.index);
      g_assert_cmpint (call->direction, ==, e.direction);
      g_assert_cmpint (call->state, ==, e.state);
      g_assert_cmpstr (call->number, ==, e.number);
      l = l->next;
    }
    // The list must end exactly where the expected calls end: no extra entries and none missing.
    g_assert_null (l);
    if (c.log_line)
      log.assert_has (c.log_line);
    kx_3gpp_call_info_list_free (list);
  }
}

static void
test_clcc_missing_list (void)
{
  // A NULL output list is a programming error. The call must abort with a message that names the
  // function and out_list.
  kx::test::assert_aborts ("*kx_3gpp_parse_clcc_response*out_list*",
                           [] { kx_3gpp_parse_clcc_response ("+CLCC: 1,1,4,0,0", NULL, NULL, NULL); });
}

static void
test_ccwa_query (void)
{
  static const struct {
    const char *reply;
    gboolean    status;
    // -1 marks a success case. A value of 0 or more is the expected error code.
    gint        code;        /* -1: success */
    const char *message;
    const char *log_line;
  } cases[] = {
    { "+CCWA: 0,2\r\n+CCWA: 1,1", TRUE, -1, NULL, NULL },
    { "+CCWA: 0,255", FALSE, -1, NULL, NULL },
    { "+CCWA: 1,1\r\n+CCWA: 0,255", TRUE, -1, NULL, NULL },
    { "+CCWA: 99999999999,1\r\n+CCWA: 1,255", TRUE, -1, NULL, "couldn't parse status from +CCWA line" },
    { "+CCWA: 1,99999999999\r\n+CCWA: 0,1", FALSE, -1, NULL, "couldn't parse class from +CCWA line" },
    { "+CCWA: 1,2", FALSE, KX_CORE_ERROR_NOT_FOUND, "call waiting status for voice class missing", NULL },
    { "", FALSE, KX_CORE_ERROR_NOT_FOUND, "call waiting status for voice class missing", NULL },
    { "+CCWA: 2,1", FALSE, KX_CORE_ERROR_UNSUPPORTED, "call waiting status for voice class invalid: 2", NULL },
  };

  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    // The status starts at 7, which is neither TRUE nor FALSE, so a failing case can prove the
    // output was left untouched.
    gboolean status = 7;
    const gboolean ok = kx_3gpp_parse_ccwa_service_query_response (c.reply, NULL, &status, &error);
    // Per the cases, classes 1 and 255 report voice while class 2 alone gives "missing". A voice
    // status of 2 is rejected as unsupported.
    if (c.code >= 0) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, c.code, c.message);
      g_assert_cmpint (status, ==, 7);
      continue;
    }
    g_assert_true (ok);
    g_assert_no_error (error);
    g_assert_cmpint (status, ==, c.status);
    if (c.log_line)
      log.assert_has (c.log_line);
  }
  // The status and error outputs may both be NULL when the reply is valid.
  g_assert_true (kx_3gpp_parse_ccwa_service_query_response ("+CCWA: 1,1", NULL, NULL, NULL));
}

int
main (int argc, char **argv)
{
  // The tests are registered under /3gpp/calls and run in the order they are added.
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/calls/urc-regexes", test_urc_regexes);
  g_test_add_func ("/3gpp/calls/clcc", test_clcc);
  g_test_add_func ("/3gpp/calls/clcc/missing-list", test_clcc_missing_list);
  g_test_add_func ("/3gpp/calls/ccwa-query", test_ccwa_query);
  return g_test_run ();
}
