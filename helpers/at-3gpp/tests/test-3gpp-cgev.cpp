/* +CGEV packet-domain events: the message pattern, the event kind and the
 * details of each kind. */

#include "kx-3gpp-cgev.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

static void
test_cgev_regex (void)
{
  // The pattern needs the surrounding "\r\n". Group 1 holds everything after "+CGEV: ", up to the
  // closing line end.
  g_autoptr (GRegex) r = kx_3gpp_cgev_regex_get ();
  g_autoptr (GMatchInfo) match_info = NULL;
  g_assert_true (g_regex_match (r, "\r\n+CGEV: NW DEACT \"IP\",\"10.0.0.1\",1\r\n",
                                (GRegexMatchFlags) 0, &match_info));
  g_autofree char *event = g_match_info_fetch (match_info, 1);
  g_assert_cmpstr (event, ==, "NW DEACT \"IP\",\"10.0.0.1\",1");
  // Without framing the same kind of text does not match, so partial lines are not taken as
  // events.
  g_assert_false (g_regex_match (r, "+CGEV: NW DETACH", (GRegexMatchFlags) 0, NULL));
}

static void
test_cgev_action (void)
{
  // The kind comes from the leading words only. The "+CGEV:" prefix and extra spaces are optional,
  // but the case must match, so "nw detach" is unknown. DEACT followed by three numbers is
  // secondary; otherwise it is PDP, even with nothing after it.
  static const struct {
    const char *text;
    KX3gppCgev  kind;
  } cases[] = {
    { "NW DETACH", KX_3GPP_CGEV_NW_DETACH },
    { "+CGEV: ME DETACH", KX_3GPP_CGEV_ME_DETACH },
    { "NW CLASS \"B\"", KX_3GPP_CGEV_NW_CLASS },
    { "ME CLASS B", KX_3GPP_CGEV_ME_CLASS },
    { "NW PDN ACT 1", KX_3GPP_CGEV_NW_ACT_PRIMARY },
    { "+CGEV:   ME PDN ACT 1,0", KX_3GPP_CGEV_ME_ACT_PRIMARY },
    { "NW ACT 1,2,1", KX_3GPP_CGEV_NW_ACT_SECONDARY },
    { "ME ACT 1,2,0", KX_3GPP_CGEV_ME_ACT_SECONDARY },
    { "NW DEACT \"IP\",\"10.0.0.1\",1", KX_3GPP_CGEV_NW_DEACT_PDP },
    { "NW DEACT 1,2,0", KX_3GPP_CGEV_NW_DEACT_SECONDARY },
    { "ME DEACT  3,4,1", KX_3GPP_CGEV_ME_DEACT_SECONDARY },
    { "ME DEACT \"IPV6\",\"fe80::1\"", KX_3GPP_CGEV_ME_DEACT_PDP },
    { "ME DEACT", KX_3GPP_CGEV_ME_DEACT_PDP },
    { "NW PDN DEACT 1", KX_3GPP_CGEV_NW_DEACT_PRIMARY },
    { "ME PDN DEACT 2", KX_3GPP_CGEV_ME_DEACT_PRIMARY },
    { "NW MODIFY 1,0,0", KX_3GPP_CGEV_NW_MODIFY },
    { "ME MODIFY 1,0,0", KX_3GPP_CGEV_ME_MODIFY },
    { "NW REACT \"IP\",\"1.2.3.4\",1", KX_3GPP_CGEV_NW_REACT },
    { "REJECT \"IP\",\"1.2.3.4\"", KX_3GPP_CGEV_REJECT },
    { "nw detach", KX_3GPP_CGEV_UNKNOWN },
    { "NW", KX_3GPP_CGEV_UNKNOWN },
    { "", KX_3GPP_CGEV_UNKNOWN },
  };

  // The kind is read from the text alone, with no error output, and unknown input maps to
  // KX_3GPP_CGEV_UNKNOWN.
  for (const auto &c : cases)
    g_assert_cmpint (kx_3gpp_parse_cgev_indication_action (c.text), ==, c.kind);
}

static void
test_cgev_pdp (void)
{
  // The outputs are the PDP type, the address and the CID. A non-NULL message marks a case that
  // must fail with exactly that text.
  static const struct {
    const char *text;
    KX3gppCgev  kind;
    const char *pdp_type;
    const char *pdp_addr;
    guint       cid;
    const char *message;
  } cases[] = {
    { "NW DEACT \"IP\",\"10.0.0.1\",1", KX_3GPP_CGEV_NW_DEACT_PDP, "IP", "10.0.0.1", 1, NULL },
    { "+CGEV: REJECT \"IP\",\"10.0.0.1\"", KX_3GPP_CGEV_REJECT, "IP", "10.0.0.1", 0, NULL },
    { "ME DEACT IPV6,fe80::1,3", KX_3GPP_CGEV_ME_DEACT_PDP, "IPV6", "fe80::1", 3, NULL },
    { "NW REACT \"IP\", \"1.2.3.4\", 2", KX_3GPP_CGEV_NW_REACT, "IP", "1.2.3.4", 2, NULL },
    { "NW REACT \"IP\",\"\",1", KX_3GPP_CGEV_NW_REACT, NULL, NULL, 0, "Error parsing PDP addr" },
    { "NW DEACT ,\"1.2.3.4\"", KX_3GPP_CGEV_NW_DEACT_PDP, NULL, NULL, 0, "Error parsing PDP type" },
    { "NW DEACT \"IP\"", KX_3GPP_CGEV_NW_DEACT_PDP, NULL, NULL, 0, "Couldn't match response" },
    { "NW DEACT \"IP\",\"1.2.3.4\",99999999999", KX_3GPP_CGEV_NW_DEACT_PDP, NULL, NULL, 0,
      "Error parsing CID" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    char *pdp_type = NULL, *pdp_addr = NULL;
    // The CID starts at 77. REJECT carries no CID yet must report 0, which shows that a missing
    // CID is written as 0 and not left alone.
    guint cid = 77;
    const gboolean ok = kx_3gpp_parse_cgev_indication_pdp (c.text, c.kind, &pdp_type, &pdp_addr, &cid, &error);
    // On failure, neither string may be set and the CID must keep 77, so no partial result leaks
    // out.
    if (c.message) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      g_assert_null (pdp_type);
      g_assert_null (pdp_addr);
      g_assert_cmpuint (cid, ==, 77);
      continue;
    }
    g_assert_true (ok);
    g_assert_cmpstr (pdp_type, ==, c.pdp_type);
    g_assert_cmpstr (pdp_addr, ==, c.pdp_addr);
    g_assert_cmpuint (cid, ==, c.cid);
    // Both strings belong to the caller.
    g_free (pdp_type);
    g_free (pdp_addr);
  }

  /* Groups whose outputs are not asked for are not read */
  guint cid = 0;
  // An empty type fails with "Error parsing PDP type" when the type is asked for. Here both string
  // outputs are NULL, so only the CID 4 is read and no error output is needed.
  g_assert_true (kx_3gpp_parse_cgev_indication_pdp ("NW DEACT ,,4", KX_3GPP_CGEV_NW_DEACT_PDP,
                                                    NULL, NULL, &cid, NULL));
  g_assert_cmpuint (cid, ==, 4);
}

static void
test_cgev_primary_secondary (void)
{
  // The primary events carry one CID. A trailing extra field, as in "12,0", is ignored.
  static const struct {
    const char *text;
    KX3gppCgev  kind;
    guint       cid;
    const char *message;
  } primary[] = {
    { "NW PDN ACT 1", KX_3GPP_CGEV_NW_ACT_PRIMARY, 1, NULL },
    { "+CGEV: ME PDN DEACT 7", KX_3GPP_CGEV_ME_DEACT_PRIMARY, 7, NULL },
    { "ME PDN ACT 12,0", KX_3GPP_CGEV_ME_ACT_PRIMARY, 12, NULL },
    { "NW PDN DEACT x", KX_3GPP_CGEV_NW_DEACT_PRIMARY, 0, "Couldn't match response" },
    { "NW PDN ACT 99999999999", KX_3GPP_CGEV_NW_ACT_PRIMARY, 0, "Error parsing CID" },
  };
  for (const auto &c : primary) {
    g_autoptr (GError) error = NULL;
    // 77 is the untouched value that failing cases must keep.
    guint cid = 77;
    const gboolean ok = kx_3gpp_parse_cgev_indication_primary (c.text, c.kind, &cid, &error);
    // Success is expected exactly when no message is given.
    g_assert_cmpint (ok, ==, c.message == NULL);
    g_assert_cmpuint (cid, ==, c.message ? 77 : c.cid);
    if (c.message)
      g_assert_cmpstr (error->message, ==, c.message);
  }

  // The three values are the primary CID, the secondary CID and the event type, in the order their
  // overflow errors name them.
  static const struct {
    const char *text;
    KX3gppCgev  kind;
    guint       values[3];
    const char *message;
  } secondary[] = {
    { "NW ACT 1,2,1", KX_3GPP_CGEV_NW_ACT_SECONDARY, { 1, 2, 1 }, NULL },
    { "+CGEV: ME DEACT 3, 4, 0", KX_3GPP_CGEV_ME_DEACT_SECONDARY, { 3, 4, 0 }, NULL },
    { "NW ACT 1,2", KX_3GPP_CGEV_NW_ACT_SECONDARY, {}, "Couldn't match response" },
    { "NW ACT 99999999999,2,1", KX_3GPP_CGEV_NW_ACT_SECONDARY, {}, "Error parsing primary CID" },
    { "NW ACT 1,99999999999,1", KX_3GPP_CGEV_NW_ACT_SECONDARY, {}, "Error parsing secondary CID" },
    { "NW ACT 1,2,99999999999", KX_3GPP_CGEV_NW_ACT_SECONDARY, {}, "Error parsing event type" },
  };
  for (const auto &c : secondary) {
    g_autoptr (GError) error = NULL;
    // All three start at 77, and a failure must leave every one of them unchanged.
    guint v[3] = { 77, 77, 77 };
    const gboolean ok = kx_3gpp_parse_cgev_indication_secondary (c.text, c.kind, &v[0], &v[1], &v[2], &error);
    g_assert_cmpint (ok, ==, c.message == NULL);
    for (guint i = 0; i < 3; i++)
      g_assert_cmpuint (v[i], ==, c.message ? 77 : c.values[i]);
    if (c.message) {
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    }
  }
}

/* Details asked of the wrong kind are a programming error. */
static void
test_cgev_wrong_kind (void)
{
  // Passing a secondary kind to the primary parser trips its precondition. The abort message must
  // quote both allowed kinds.
  kx::test::assert_aborts ("*kx_3gpp_parse_cgev_indication_primary*"
                           "type == KX_3GPP_CGEV_NW_ACT_PRIMARY || type == KX_3GPP_CGEV_ME_ACT_PRIMARY*", [] {
    kx_3gpp_parse_cgev_indication_primary ("NW ACT 1,2,1", KX_3GPP_CGEV_NW_ACT_SECONDARY, NULL, NULL);
  });
}

// The tests are registered under /3gpp/cgev.
int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/cgev/regex", test_cgev_regex);
  g_test_add_func ("/3gpp/cgev/action", test_cgev_action);
  g_test_add_func ("/3gpp/cgev/pdp", test_cgev_pdp);
  g_test_add_func ("/3gpp/cgev/primary-secondary", test_cgev_primary_secondary);
  g_test_add_func ("/3gpp/cgev/wrong-kind", test_cgev_wrong_kind);
  return g_test_run ();
}
