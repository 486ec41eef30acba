/* PDP contexts: types, +CGDCONT=?, +CGDCONT?, +CGACT?, +CGCONTRDP, APN
 * comparison and the choice of a CID. */

#include "kx-3gpp-cid-select.h"
#include "kx-3gpp-pdp.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

#include <initializer_list>

// Short names for the IP family values the tables use.
static constexpr KXBearerIpFamily IPV4 = KX_BEARER_IP_FAMILY_IPV4;
static constexpr KXBearerIpFamily IPV6 = KX_BEARER_IP_FAMILY_IPV6;
static constexpr KXBearerIpFamily IPV4V6 = KX_BEARER_IP_FAMILY_IPV4V6;
static constexpr KXBearerIpFamily NONE = KX_BEARER_IP_FAMILY_NONE;

static void
test_pdp_types (void)
{
  // PDP type text maps to a family by exact, case-sensitive match, so "ip", "PPP", "" and NULL all
  // give NONE.
  static const struct {
    const char       *text;
    KXBearerIpFamily  family;
  } to_family[] = {
    { "IP", IPV4 }, { "IPV4", IPV4 }, { "IPV6", IPV6 }, { "IPV4V6", IPV4V6 },
    { "ip", NONE }, { "PPP", NONE }, { "", NONE }, { NULL, NONE },
  };
  for (const auto &c : to_family)
    g_assert_cmpuint (kx_3gpp_get_ip_family_from_pdp_type (c.text), ==, c.family);

  // Only the three single types have text. IPV4 | IPV6 as flags, which is not IPV4V6, gives NULL,
  // and so does ANY.
  static const struct {
    KXBearerIpFamily  family;
    const char       *text;
  } to_text[] = {
    { IPV4, "IP" }, { IPV6, "IPV6" }, { IPV4V6, "IPV4V6" },
    { NONE, NULL }, { IPV4 | IPV6, NULL }, { KX_BEARER_IP_FAMILY_ANY, NULL },
  };
  for (const auto &c : to_text)
    g_assert_cmpstr (kx_3gpp_get_pdp_type_from_ip_family (c.family), ==, c.text);
}

namespace {

// One expected +CGDCONT=? entry: the CID range and the PDP type it applies to.
struct Format {
  guint            min_cid;
  guint            max_cid;
  KXBearerIpFamily pdp_type;
};

} // namespace

static void
test_cgdcont_test (void)
{
  // Lines come back in reverse order, so IP then IPV6 gives IPV6 first. A PPP line is skipped with
  // a log line, and so is a line whose min CID does not fit, while the lines after it are still
  // read. Spaces inside the range and a type in parentheses are accepted. A truncated line or a
  // bare prefix gives an empty list with no error.
  static const struct {
    const char *reply;
    Format      formats[4];   /* in list order; ends at type NONE */
    const char *log_line;
  } cases[] = {
    { "+CGDCONT: (1-16),\"IP\",,,(0-2),(0-4),(0-1),(0-1)\r\n"
      "+CGDCONT: (1-16),\"IPV6\",,,(0-2),(0-4),(0-1),(0-1)\r\n"
      "+CGDCONT: (1-16),\"PPP\",,,(0-2),(0-4),(0-1),(0-1)\r\n",
      { { 1, 16, IPV6 }, { 1, 16, IPV4 } },
      "unhandled PDP type in CGDCONT=? reply: 'PPP'" },
    { "+CGDCONT: (1),\"IP\",,,(0,1),(0,1)", { { 1, 1, IPV4 } }, NULL },
    { "+CGDCONT: ( 0 - 10 ),(\"IPV4V6\"),,,(0),(0)", { { 0, 10, IPV4V6 } }, NULL },
    { "+CGDCONT: (99999999999-16),\"IP\",,\r\n+CGDCONT: (1-2),\"IPV6\",,",
      { { 1, 2, IPV6 } }, "invalid min CID in CGDCONT=? reply for PDP type 'IP'" },
    { "+CGDCONT: (1-16),\"IP", {}, NULL },
    { "+CGDCONT:", {}, NULL },
  };

  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    // Every table case must parse without an error, whether or not it yields formats.
    GList *list = kx_3gpp_parse_cgdcont_test_response (c.reply, NULL, &error);
    g_assert_no_error (error);
    GList *l = list;
    // The zero-filled tail of formats[] has type NONE and ends the walk.
    for (const Format &f : c.formats) {
      if (f.pdp_type == NONE)
        break;
      g_assert_nonnull (l);
      const auto *format = static_cast<const KX3gppPdpContextFormat *> (l->data);
      g_assert_cmpuint (format->min_cid, ==, f.min_cid);
      g_assert_cmpuint (format->max_cid, ==, f.max_cid);
      g_assert_cmpuint (format->pdp_type, ==, f.pdp_type);
      l = l->next;
    }
    g_assert_null (l);
    if (c.log_line)
      log.assert_has (c.log_line);
    kx_3gpp_pdp_context_format_list_free (list);
  }

  // The prefix must open the reply, so "OK", a leading space and a NULL reply all fail with this
  // error.
  for (const char *reply : { "OK", " +CGDCONT: (1-16),\"IP\"", (const char *) NULL }) {
    g_autoptr (GError) error = NULL;
    g_assert_null (kx_3gpp_parse_cgdcont_test_response (reply, NULL, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing +CGDCONT prefix");
  }
}

namespace {

// One expected context: CID, PDP type, and the APN, which is NULL when the reply gives an empty
// one.
struct Context {
  guint            cid;
  KXBearerIpFamily pdp_type;
  const char      *apn;
};

} // namespace

static void
test_cgdcont_read (void)
{
  // Contexts come back sorted by CID, so 3, 1, 2 gives 1, 2, 3. The PPP context is dropped, and an
  // empty APN reads as NULL. Unquoted fields are accepted. A line with too few fields is skipped
  // without an error, but one CID that does not fit fails the whole reply, and the message quotes
  // the full reply.
  static const struct {
    const char *reply;
    Context     contexts[4];   /* ends at type NONE */
    const char *message;
  } cases[] = {
    { "+CGDCONT: 3,\"IP\",\"internet\",\"0.0.0.0\",0,0\r\n"
      "+CGDCONT: 1,\"IPV6\",\"ims\",\"\",0,0\r\n"
      "+CGDCONT: 2,\"IPV4V6\",\"\",\"\",0,0\r\n"
      "+CGDCONT: 4,\"PPP\",\"x\",\"\",0,0\r\n",
      { { 1, IPV6, "ims" }, { 2, IPV4V6, NULL }, { 3, IPV4, "internet" } }, NULL },
    { "+CGDCONT: 1,IP,internet.mnc001.mcc001.gprs,0.0.0.0,0,0",
      { { 1, IPV4, "internet.mnc001.mcc001.gprs" } }, NULL },
    { "+CGDCONT: 1,\"IP\",\"internet\"", {}, NULL },   /* too few fields: no line */
    { "", {}, NULL },
    { "+CGDCONT: 1,\"IP\",\"a\",\"\",0,0\r\n+CGDCONT: 99999999999,\"IP\",\"b\",\"\",0,0", {},
      "Couldn't properly parse list of PDP contexts. Couldn't parse CID from reply: "
      "'+CGDCONT: 1,\"IP\",\"a\",\"\",0,0\r\n+CGDCONT: 99999999999,\"IP\",\"b\",\"\",0,0'" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    GList *list = kx_3gpp_parse_cgdcont_read_response (c.reply, &error);
    // A failing reply returns no list, not even the contexts parsed before the bad line.
    if (c.message) {
      g_assert_null (list);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      continue;
    }
    g_assert_no_error (error);
    GList *l = list;
    for (const Context &e : c.contexts) {
      if (e.pdp_type == NONE)
        break;
      g_assert_nonnull (l);
      const auto *pdp = static_cast<const KX3gppPdpContext *> (l->data);
      g_assert_cmpuint (pdp->cid, ==, e.cid);
      g_assert_cmpuint (pdp->pdp_type, ==, e.pdp_type);
      g_assert_cmpstr (pdp->apn, ==, e.apn);
      l = l->next;
    }
    g_assert_null (l);
    kx_3gpp_pdp_context_list_free (list);
  }
  // A NULL reply gives a NULL list.
  g_assert_null (kx_3gpp_parse_cgdcont_read_response (NULL, NULL));
}

static void
test_cgact_read (void)
{
  g_autoptr (GError) error = NULL;
  // The result is sorted by CID, so 4, 1, 2 gives 1, 2, 4, each with its active flag.
  GList *list = kx_3gpp_parse_cgact_read_response ("+CGACT: 4,0\r\n+CGACT: 1,1\r\n+CGACT: 2,0\r\n", &error);
  g_assert_no_error (error);
  static const KX3gppPdpContextActive expected[] = { { 1, TRUE }, { 2, FALSE }, { 4, FALSE } };
  GList *l = list;
  for (const auto &e : expected) {
    const auto *pdp = static_cast<const KX3gppPdpContextActive *> (l->data);
    g_assert_cmpuint (pdp->cid, ==, e.cid);
    g_assert_cmpint (pdp->active, ==, e.active);
    l = l->next;
  }
  g_assert_null (l);
  kx_3gpp_pdp_context_active_list_free (list);

  // An empty reply and a bare "OK" are no contexts rather than a failure: NULL with no error.
  g_assert_null (kx_3gpp_parse_cgact_read_response ("", &error));
  g_assert_no_error (error);
  g_assert_null (kx_3gpp_parse_cgact_read_response ("OK", &error));
  g_assert_no_error (error);

  // A status other than 0 or 1 fails, and so does the CID 4294967296, which is 2^32 and too large
  // for 32 bits.
  static const struct {
    const char *reply;
    const char *message;
  } failures[] = {
    { "+CGACT: 1,2",
      "Couldn't properly parse list of active/inactive PDP contexts. "
      "Couldn't parse context status from reply: '+CGACT: 1,2'" },
    { "+CGACT: 1,1\r\n+CGACT: 4294967296,0",
      "Couldn't properly parse list of active/inactive PDP contexts. "
      "Couldn't parse CID from reply: '+CGACT: 1,1\r\n+CGACT: 4294967296,0'" },
  };
  for (const auto &f : failures) {
    // The error from the checks above is cleared, since each call needs an unset error.
    g_clear_error (&error);
    g_assert_null (kx_3gpp_parse_cgact_read_response (f.reply, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, f.message);
  }

  // The comparison must order a, b and big by ascending CID, and big checks that the order holds
  // at the top of the 32-bit range.
  const KX3gppPdpContextActive a = { 1, FALSE }, b = { 2, TRUE }, big = { G_MAXUINT32, TRUE };
  g_assert_cmpint (kx_3gpp_pdp_context_active_cmp (&a, &b), <, 0);
  g_assert_cmpint (kx_3gpp_pdp_context_active_cmp (&b, &a), >, 0);
  g_assert_cmpint (kx_3gpp_pdp_context_active_cmp (&a, &a), ==, 0);
  g_assert_cmpint (kx_3gpp_pdp_context_active_cmp (&a, &big), <, 0);
}

static void
test_cgcontrdp (void)
{
  static const struct {
    const char *reply;
    guint       cid;
    guint       bearer_id;
    const char *apn;
    const char *local;
    const char *subnet;
    const char *gateway;
    const char *dns1;
    const char *dns2;
  } cases[] = {
    /* the subnet mask after a fourth dot of the address */
    { "+CGCONTRDP: 1,5,\"internet\",\"10.0.0.2.255.255.255.0\",\"10.0.0.1\",\"8.8.8.8\",\"8.8.4.4\"",
      1, 5, "internet", "10.0.0.2", "255.255.255.0", "10.0.0.1", "8.8.8.8", "8.8.4.4" },
    { "+CGCONTRDP: 1,5,\"internet\",\"10.0.0.2\",\"255.255.255.0\",\"10.0.0.1\",\"8.8.8.8\",\"8.8.4.4\"",
      1, 5, "internet", "10.0.0.2", "255.255.255.0", "10.0.0.1", "8.8.8.8", "8.8.4.4" },
    { "+CGCONTRDP: 2,6,ims,10.0.0.2.255.255.255.0,10.0.0.1,8.8.8.8",
      2, 6, "ims", "10.0.0.2", "255.255.255.0", "10.0.0.1", "8.8.8.8", NULL },
    /* the last field, whichever it is, does not take the reply's line end */
    { "+CGCONTRDP: 1,5,\"internet\",\"10.0.0.2.255.255.255.0\",\"10.0.0.1\",\"8.8.8.8\",\"8.8.4.4\"\r\n",
      1, 5, "internet", "10.0.0.2", "255.255.255.0", "10.0.0.1", "8.8.8.8", "8.8.4.4" },
    { "+CGCONTRDP: 1,5,\"internet\",\"10.0.0.2\",\"255.255.255.0\",\"10.0.0.1\"\r\n",
      1, 5, "internet", "10.0.0.2", "255.255.255.0", "10.0.0.1", NULL, NULL },
    { "+CGCONTRDP: 1,5,\"internet\"\r\n", 1, 5, "internet", NULL, NULL, NULL, NULL, NULL },
    { "+CGCONTRDP: 1,5,\"internet\"", 1, 5, "internet", NULL, NULL, NULL, NULL, NULL },
    { "+CGCONTRDP: 1,5,\"\",\"\",\"\"", 1, 5, NULL, NULL, NULL, NULL, NULL, NULL },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    guint cid = 0, bearer_id = 0;
    char *apn = NULL, *local = NULL, *subnet = NULL, *gateway = NULL, *dns1 = NULL, *dns2 = NULL;
    // All outputs are asked for here, so every field of the case is checked.
    g_assert_true (kx_3gpp_parse_cgcontrdp_response (c.reply, &cid, &bearer_id, &apn, &local, &subnet,
                                                     &gateway, &dns1, &dns2, &error));
    g_assert_no_error (error);
    g_assert_cmpuint (cid, ==, c.cid);
    g_assert_cmpuint (bearer_id, ==, c.bearer_id);
    g_assert_cmpstr (apn, ==, c.apn);
    g_assert_cmpstr (local, ==, c.local);
    g_assert_cmpstr (subnet, ==, c.subnet);
    g_assert_cmpstr (gateway, ==, c.gateway);
    g_assert_cmpstr (dns1, ==, c.dns1);
    g_assert_cmpstr (dns2, ==, c.dns2);
    // Every returned string belongs to the caller.
    for (char *text : { apn, local, subnet, gateway, dns1, dns2 })
      g_free (text);

    /* every output may be left out */
    g_assert_true (kx_3gpp_parse_cgcontrdp_response (c.reply, NULL, NULL, NULL, NULL, NULL,
                                                     NULL, NULL, NULL, NULL));
  }

  // Too few fields fail with INVALID_ARGS. A field that is present but bad, such as an address
  // with only two dots or a number too large, fails with FAILED and names the field.
  static const struct {
    const char *reply;
    gint        code;
    const char *message;
  } failures[] = {
    { "+CGCONTRDP: 1", KX_CORE_ERROR_INVALID_ARGS, "Couldn't match +CGCONTRDP response" },
    { "", KX_CORE_ERROR_INVALID_ARGS, "Couldn't match +CGCONTRDP response" },
    { "+CGCONTRDP: 1,5,\"a\",\"10.0.2\"", KX_CORE_ERROR_FAILED, "Error parsing local address and subnet" },
    { "+CGCONTRDP: 99999999999,5,\"a\"", KX_CORE_ERROR_FAILED, "Error parsing cid" },
    { "+CGCONTRDP: 1,99999999999,\"a\"", KX_CORE_ERROR_FAILED, "Error parsing bearer id" },
  };
  for (const auto &f : failures) {
    g_autoptr (GError) error = NULL;
    // cid is passed for both cid and bearer id; it must still be 77 afterward, so a failure writes
    // neither output.
    guint cid = 77;
    char *local = NULL;
    // An address out is asked for as well, and it must stay NULL after the failure.
    g_assert_false (kx_3gpp_parse_cgcontrdp_response (f.reply, &cid, &cid, NULL, &local, NULL,
                                                      NULL, NULL, NULL, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, f.code, f.message);
    g_assert_cmpuint (cid, ==, 77);
    g_assert_null (local);
  }
}

static void
test_cmp_apn_name (void)
{
  // NULL and "" count as the same empty APN, and names compare without regard to case. An existing
  // APN may also carry the full ".mncNNN.mccNNN.gprs" tail, but a partial tail or a wrong
  // separator does not match.
  static const struct {
    const char *requested;
    const char *existing;
    gboolean    match;
  } cases[] = {
    { NULL, NULL, TRUE },
    { "", NULL, TRUE },
    { NULL, "", TRUE },
    { "internet", NULL, FALSE },
    { "internet", "", FALSE },
    { NULL, "internet", FALSE },
    { "", "internet", FALSE },
    { "internet", "internet", TRUE },
    { "internet", "INTERNET", TRUE },
    { "internet", "internet.mnc001.mcc001.gprs", TRUE },
    { "Internet", "internet.MNC001.MCC001.GPRS", TRUE },
    { "internet", "internet.mnc001.mcc001", FALSE },   /* exactly 14 characters follow */
    { "internet", "internet.mnc001xmcc001.gprs", FALSE },
    { "internet", "internet2", FALSE },
    { "internet", "inter", FALSE },
  };

  for (const auto &c : cases)
    g_assert_cmpint (kx_3gpp_cmp_apn_name (c.requested, c.existing), ==, c.match);
}

static void
test_select_best_cid (void)
{
  // Worked traces of the search. Contexts 1 and 3 leave a gap, so CID 2 is used. Contexts 1 and 2
  // below a maximum of 16 give CID 3. With the maximum reached, an empty APN is rewritten, or else
  // the last context. No contexts fall back to CID 1. A matching APN of the same family is reused.
  static const struct {
    const char       *apn;
    KXBearerIpFamily  family;
    Context           contexts[4];   /* sorted by CID; ends at type NONE */
    Format            formats[2];    /* ends at type NONE */
    guint             cid;
    gboolean          reused;
    gboolean          overwritten;
    const char       *log_line;
  } cases[] = {
    { "x", IPV4, { { 1, IPV4, "a" }, { 3, IPV4, "b" } }, { { 1, 16, IPV4 } }, 2, FALSE, FALSE,
      "found unused context at CID 2" },
    { "x", IPV4, { { 1, IPV4, "a" }, { 2, IPV4, "b" } }, { { 1, 16, IPV4 } }, 3, FALSE, FALSE,
      "found unused context at CID 3 (<16)" },
    /* the format maximum of the requested family counts */
    { "x", IPV4, { { 1, IPV4, "a" }, { 2, IPV4, "b" } }, { { 1, 16, IPV6 } }, 2, FALSE, TRUE,
      "rewriting last context detected at CID 2" },
    { "x", IPV4, { { 1, IPV4, "a" }, { 2, IPV4, "" } }, { { 1, 2, IPV4 } }, 2, FALSE, TRUE,
      "rewriting context with empty APN at CID 2" },
    { "x", IPV4, {}, { { 1, 16, IPV4 } }, 1, FALSE, TRUE, "falling back to CID 1" },
    { "internet", IPV4, { { 1, IPV4, "a" }, { 2, IPV4, "Internet" } }, {}, 2, TRUE, FALSE,
      "found exact context at CID 2" },
    { "internet", IPV4, { { 1, IPV4, "internet.mnc001.mcc001.gprs" } }, {}, 1, TRUE, FALSE,
      "found exact context at CID 1" },
    /* the same APN for another family is not a match */
    { "internet", IPV4, { { 1, IPV6, "internet" } }, { { 1, 16, IPV4 } }, 2, FALSE, FALSE,
      "found unused context at CID 2 (<16)" },
    { NULL, IPV4V6, { { 1, IPV4V6, "" } }, {}, 1, TRUE, FALSE, "found exact context at CID 1" },
    /* a matching context with CID 0 ends the walk */
    { "internet", IPV4, { { 0, IPV4, "internet" }, { 5, IPV4, "" } }, {}, 1, FALSE, TRUE,
      "falling back to CID 1" },
    /* nor is an empty context at CID 0 one to overwrite */
    { "x", IPV4, { { 0, IPV4, "" }, { 1, IPV4, "a" } }, { { 1, 1, IPV4 } }, 1, FALSE, TRUE,
      "rewriting last context detected at CID 1" },
    { "x", IPV4, { { 1, IPV4, "a" }, { G_MAXUINT32, IPV4, "b" } }, {}, 2, FALSE, FALSE,
      "found unused context at CID 2" },
  };

  for (const auto &c : cases) {
    // Each context is built on the heap with a copied APN, since kx_3gpp_pdp_context_list_free
    // frees both.
    GList *contexts = NULL;
    for (const Context &e : c.contexts) {
      if (e.pdp_type == NONE)
        break;
      auto *pdp = g_new0 (KX3gppPdpContext, 1);
      *pdp = { e.cid, e.pdp_type, g_strdup (e.apn) };
      contexts = g_list_append (contexts, pdp);
    }
    GList *formats = NULL;
    // The format list is built the same way and released with its own list free function.
    for (const Format &f : c.formats) {
      if (f.pdp_type == NONE)
        break;
      auto *format = g_new0 (KX3gppPdpContextFormat, 1);
      *format = { f.min_cid, f.max_cid, f.pdp_type };
      formats = g_list_append (formats, format);
    }

    kx::test::LogCapture log;
    // Sentinels show that both flags are written in every case.
    gboolean reused = 7, overwritten = 7;
    g_assert_cmpuint (kx_3gpp_select_best_cid (c.apn, c.family, contexts, formats, NULL,
                                               &reused, &overwritten), ==, c.cid);
    g_assert_cmpint (reused, ==, c.reused);
    g_assert_cmpint (overwritten, ==, c.overwritten);
    // Each case must log the line that names its decision.
    log.assert_has (c.log_line);

    kx_3gpp_pdp_context_list_free (contexts);
    kx_3gpp_pdp_context_format_list_free (formats);
  }

  // The search first logs what it looks for, with the family as lower-case text, even with no
  // contexts and no formats.
  kx::test::LogCapture log;
  gboolean reused, overwritten;
  kx_3gpp_select_best_cid ("web", IPV6, NULL, NULL, NULL, &reused, &overwritten);
  log.assert_has ("looking for best CID matching APN 'web' and PDP type 'ipv6'...");
}

int
main (int argc, char **argv)
{
  // Registers each PDP test under its path, then runs them.
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/pdp-types", test_pdp_types);
  g_test_add_func ("/3gpp/cgdcont-test", test_cgdcont_test);
  g_test_add_func ("/3gpp/cgdcont-read", test_cgdcont_read);
  g_test_add_func ("/3gpp/cgact-read", test_cgact_read);
  g_test_add_func ("/3gpp/cgcontrdp", test_cgcontrdp);
  g_test_add_func ("/3gpp/cmp-apn-name", test_cmp_apn_name);
  g_test_add_func ("/3gpp/select-best-cid", test_select_best_cid);
  return g_test_run ();
}
