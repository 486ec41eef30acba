/* The ^SLCC and +CTZU patterns and parsers on truncated, mutated, foreign
 * and oversized copies of recorded messages: a result or a clear error,
 * never a crash, an over-read or an unbounded loop. */

#include "kx-cinterion-recorded-private.h"
#include "kx-cinterion-urc.h"
#include "kx-errors.h"
#include "kx-test-robustness.h"

using namespace kx::test::cinterion;

using kx::test::check_outcome;

/* The block parser straight on the text, then on what the pattern finds. */
static void
parse_slcc (const char *text)
{
  GList *calls = NULL;
  g_autoptr (GError) error = NULL;
  gboolean ok = kx_cinterion_parse_slcc_list (text, NULL, &calls, &error);
  check_outcome (ok, &error);
  for (GList *l = calls; l; l = l->next) {
    const auto *call = static_cast<const KX3gppCallInfo *> (l->data);
    g_assert_true (call->direction == KX_CALL_DIRECTION_INCOMING || call->direction == KX_CALL_DIRECTION_OUTGOING);
    g_assert_true (call->state >= KX_CALL_STATE_DIALING && call->state <= KX_CALL_STATE_WAITING);
  }
  kx_cinterion_call_info_list_free (calls);

  g_autoptr (GRegex) regex = kx_cinterion_get_slcc_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!g_regex_match_full (regex, text, -1, 0, (GRegexMatchFlags) 0, &match_info, NULL))
    return;
  g_autofree char *block = g_match_info_fetch (match_info, 0);
  calls = NULL;
  g_clear_error (&error);
  ok = kx_cinterion_parse_slcc_list (block, NULL, &calls, &error);
  check_outcome (ok, &error);
  kx_cinterion_call_info_list_free (calls);
}

static void
parse_ctzu (const char *text)
{
  g_autoptr (GRegex) regex = kx_cinterion_get_ctzu_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!g_regex_match_full (regex, text, -1, 0, (GRegexMatchFlags) 0, &match_info, NULL))
    return;
  g_autofree char *iso8601 = NULL;
  g_autoptr (KXNetworkTimezone) tz = NULL;
  g_autoptr (GError) error = NULL;
  gboolean ok = kx_cinterion_parse_ctzu_urc (match_info, &iso8601, &tz, &error);
  check_outcome (ok, &error);
  g_assert_true (ok == (iso8601 != NULL) && ok == (tz != NULL));
}

static const kx::test::RobustnessCase messages[] = {
  { "slcc", parse_slcc, { slcc_urc_empty, slcc_urc_single, slcc_urc_multiple, slcc_urc_complex } },
  { "ctzu", parse_ctzu,
    { ctzu_urc_simple, ctzu_urc_full,
      "\r\n+CTZU: \"4294967295/4294967295/99,99:99:99\",-2147483648,4294967295\r\n" } },
};

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/cinterion/urc/robustness", messages);
  return g_test_run ();
}
