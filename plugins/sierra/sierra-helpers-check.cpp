/* sierra-helpers-check: the Sierra !SCACT? answers. */

#include "kx-sierra-pdp.h"

#include <span>
#include <vector>

#include "kx-test-same-set.h"
#include "kx-test-self-check.h"

// Parses reply, fails the test on any error, copies the contexts into a vector and hands them with
// the expected array to assert_same_set, with a text for each entry and an equality on CID and
// active flag.
static void
test_scact_read_results (const char                   *desc,
                         const char                   *reply,
                         const KX3gppPdpContextActive *expected_results,
                         guint32                       expected_results_len)
{
  GError *error = NULL;

  g_debug ("\nTesting %s !SCACT response...\n", desc);

  GList *results = kx_sierra_parse_scact_read_response (reply, &error);
  g_assert_no_error (error);

  // Each entry is copied by value, so the vector stays valid after the list is freed below.
  std::vector<KX3gppPdpContextActive> contexts;
  for (GList *l = results; l; l = l->next)
    contexts.push_back (*static_cast<const KX3gppPdpContextActive *> (l->data));
  kx::test::assert_same_set (
    contexts, std::span (expected_results, expected_results_len),
    [] (const KX3gppPdpContextActive &pdp) { return g_strdup_printf ("cid %u active %d", pdp.cid, pdp.active); },
    [] (const KX3gppPdpContextActive &a, const KX3gppPdpContextActive &b) {
      return a.cid == b.cid && a.active == b.active;
    });
  kx_3gpp_pdp_context_active_list_free (results);
}

static void
test_scact_read_response_none (void)
{
  // An empty reply gives a NULL list, hence an empty vector against zero expected entries.
  test_scact_read_results ("none", "", NULL, 0);
}

static void
test_scact_read_response_single_inactive (void)
{
  static const KX3gppPdpContextActive expected[] = {
    { 1, FALSE },
  };
  // A 0 after the CID reads as FALSE here, and a 1 as TRUE in the next case.
  test_scact_read_results ("single inactive", "!SCACT: 1,0\r\n", expected, G_N_ELEMENTS (expected));
}

static void
test_scact_read_response_single_active (void)
{
  static const KX3gppPdpContextActive expected[] = {
    { 1, TRUE },
  };
  test_scact_read_results ("single active", "!SCACT: 1,1\r\n", expected, G_N_ELEMENTS (expected));
}

static void
test_scact_read_response_multiple (void)
{
  static const KX3gppPdpContextActive expected[] = {
    { 1, FALSE },
    { 4, TRUE },
    { 5, FALSE },
  };
  // The CIDs 1, 4 and 5 leave gaps, and the active flag differs from line to line.
  test_scact_read_results ("multiple", "!SCACT: 1,0\r\n!SCACT: 4,1\r\n!SCACT: 5,0\r\n",
                           expected, G_N_ELEMENTS (expected));
}

// Path and test function pairs, run by run_self_check from main.
static const kx::test::SelfCheckCase cases[] = {
  { "/KX/sierra/scact/read/none", test_scact_read_response_none },
  { "/KX/sierra/scact/read/single-inactive", test_scact_read_response_single_inactive },
  { "/KX/sierra/scact/read/single-active", test_scact_read_response_single_active },
  { "/KX/sierra/scact/read/multiple", test_scact_read_response_multiple },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases);
}
