/* SMS storage and format: +CMTI/+CDS patterns, +CMGF=?, +CMGR, +CMGL and
 * +CPMS. */

#include "kx-3gpp-sms.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

#include <cstring>
#include <initializer_list>

/* A recorded SMS-DELIVER PDU ("How are you?" in GSM 7-bit). */
#define PDU_1 "07911326040000F0040B911346610089F60000208062917314080CC8F71D14969741F977FD07"
// A second recorded PDU, used as the second +CMGL entry with its own length field.
#define PDU_2 "0791448720003023240DD0E474D81C0EBB010000111011315214000BE474D81C0EBB5DE3771B"

static void
test_urc_regexes (void)
{
  g_autoptr (GRegex) cmti = kx_3gpp_cmti_regex_get ();
  g_autoptr (GMatchInfo) match_info = NULL;
  // The +CMTI pattern expects CRLF around the line. Group 1 is the storage and group 2 the index,
  // and the same text without the CRLF does not match.
  g_assert_true (g_regex_match (cmti, "\r\n+CMTI: \"SM\",3\r\n", (GRegexMatchFlags) 0, &match_info));
  g_autofree char *storage = g_match_info_fetch (match_info, 1);
  g_autofree char *index = g_match_info_fetch (match_info, 2);
  g_assert_cmpstr (storage, ==, "SM");
  g_assert_cmpstr (index, ==, "3");
  g_assert_false (g_regex_match (cmti, "+CMTI: \"SM\",3", (GRegexMatchFlags) 0, NULL));

  g_autoptr (GRegex) cds = kx_3gpp_cds_regex_get ();
  g_autoptr (GMatchInfo) cds_info = NULL;
  // For +CDS, the length line and the PDU line are each CRLF-terminated; group 1 is the length as
  // written and group 2 the PDU.
  g_assert_true (g_regex_match (cds, "\r\n+CDS: 24\r\n" PDU_1 "\r\n", (GRegexMatchFlags) 0, &cds_info));
  g_autofree char *length = g_match_info_fetch (cds_info, 1);
  g_autofree char *pdu = g_match_info_fetch (cds_info, 2);
  g_assert_cmpstr (length, ==, "24");
  g_assert_cmpstr (pdu, ==, PDU_1);
}

static void
test_cmgf (void)
{
  // pdu and text say whether modes 0 and 1 are offered. Ranges, comma lists, a single number,
  // spaces inside the parentheses and a missing prefix all parse, so (1-1) offers text only and
  // (0) PDU only.
  static const struct {
    const char *reply;
    gboolean    pdu;
    gboolean    text;
  } cases[] = {
    { "+CMGF: (0-1)", TRUE, TRUE },
    { "+CMGF: (0,1)\r\n", TRUE, TRUE },
    { "+CMGF: (1-1)", FALSE, TRUE },
    { "+CMGF: (0-0)", TRUE, FALSE },
    { "+CMGF: ( 0 - 1 )", TRUE, TRUE },
    { "(0-1)", TRUE, TRUE },
    /* a single number is a range of one */
    { "+CMGF: (0)", TRUE, FALSE },
    { "+CMGF: (1)", FALSE, TRUE },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // 7 fills both outputs so each assert proves the parser wrote TRUE or FALSE.
    gboolean pdu = 7, text = 7;
    g_assert_true (kx_3gpp_parse_cmgf_test_response (c.reply, &pdu, &text, &error));
    g_assert_no_error (error);
    g_assert_cmpint (pdu, ==, c.pdu);
    g_assert_cmpint (text, ==, c.text);
  }

  // An empty list, a non-list and an empty reply must all fail.
  for (const char *reply : { "+CMGF: ()", "+CMGF: x", "" }) {
    g_autoptr (GError) error = NULL;
    gboolean pdu = 7, text = 7;
    g_assert_false (kx_3gpp_parse_cmgf_test_response (reply, &pdu, &text, &error));
    // The message quotes the reply after the seven-character "+CMGF: " prefix, so "+CMGF: ()"
    // reports '()'. The empty reply has no prefix to skip and reports ''.
    g_autofree char *message = g_strdup_printf ("Failed to parse CMGF query result '%s'",
                                                reply + (reply[0] ? strlen ("+CMGF: ") : 0));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, message);
    // pdu keeps its 7, so it is not written when the parse fails.
    g_assert_cmpint (pdu, ==, 7);
  }
}

static void
test_cmgr (void)
{
  // status is the first +CMGR field and pdu the text on the next line; a non-NULL message marks a
  // failure. The rows show the PDU bare, in quotes or followed by CRLF, an alpha field holding a
  // name, a missing PDU line, a status too large to read, and a bare prefix.
  static const struct {
    const char *reply;
    gint        status;
    const char *pdu;
    const char *message;
  } cases[] = {
    { "+CMGR: 0,,24\r\n" PDU_1, 0, PDU_1, NULL },
    { "+CMGR: 1,\"Alice\",24\r\n\"" PDU_1 "\"", 1, PDU_1, NULL },
    { "+CMGR: 3,,24\r\n" PDU_1 "\r\n", 3, PDU_1, NULL },
    { "+CMGR: 0,,24\r\n", 0, NULL, "Failed to extract CMGR pdu field '+CMGR: 0,,24\r\n'" },
    { "+CMGR: 99999999999,,24\r\nAB", 0, NULL,
      "Failed to extract CMGR status field '+CMGR: 99999999999,,24\r\nAB'" },
    { "+CMGR: ", 0, NULL, "Failed to parse CMGR read result: response didn't match '+CMGR: '" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // A +CMGR reply carries no index of its own, so the caller's index, 5 here, is what the info
    // reports.
    KX3gppPduInfo *info = kx_3gpp_parse_cmgr_read_response (c.reply, 5, &error);
    if (c.message) {
      g_assert_null (info);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      continue;
    }
    g_assert_no_error (error);
    g_assert_cmpint (info->index, ==, 5);
    g_assert_cmpint (info->status, ==, c.status);
    g_assert_cmpstr (info->pdu, ==, c.pdu);
    // The info belongs to the caller; free also accepts NULL, as below.
    kx_3gpp_pdu_info_free (info);
  }
  kx_3gpp_pdu_info_free (NULL);
}

static void
test_cmgl (void)
{
  g_autoptr (GError) error = NULL;
  // Each +CMGL entry is a header line with index, status, alpha and length, followed by the PDU
  // line. The second entry names a sender and has its own length.
  GList *list = kx_3gpp_parse_pdu_cmgl_response ("+CMGL: 1,1,,24\r\n" PDU_1 "\r\n"
                                                 "+CMGL: 4,0,\"Bob\",22\r\n" PDU_2, &error);
  g_assert_no_error (error);
  g_assert_cmpuint (g_list_length (list), ==, 2);
  const auto *first = static_cast<const KX3gppPduInfo *> (list->data);
  const auto *second = static_cast<const KX3gppPduInfo *> (list->next->data);
  g_assert_cmpint (first->index, ==, 1);
  g_assert_cmpint (first->status, ==, 1);
  g_assert_cmpstr (first->pdu, ==, PDU_1);
  g_assert_cmpint (second->index, ==, 4);
  g_assert_cmpint (second->status, ==, 0);
  g_assert_cmpstr (second->pdu, ==, PDU_2);
  // One call is used for both the list and its entries; the test frees nothing else.
  kx_3gpp_pdu_info_list_free (list);

  // An empty reply yields an empty list, which is NULL, with no error. A caller must look at the
  // error, not the NULL, to tell it from a failure.
  g_assert_null (kx_3gpp_parse_pdu_cmgl_response ("", &error));
  g_assert_no_error (error);

  // A header left without its PDU fails the whole reply even though the first entry is complete,
  // and an index too large to read fails too.
  static const char *const failures[] = {
    "+CMGL: 1,1,,24\r\n" PDU_1 "\r\n+CMGL: 2,1,,24\r\n",
    "+CMGL: 99999999999,1,,24\r\n" PDU_1,
  };
  for (const char *reply : failures) {
    // error is reused across rows, so it is cleared first; GLib warns when an error is set over
    // one already set.
    g_clear_error (&error);
    g_assert_null (kx_3gpp_parse_pdu_cmgl_response (reply, &error));
    // The message quotes the entire reply.
    g_autofree char *message = g_strdup_printf ("Error parsing +CMGL response: '%s'", reply);
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, message);
  }
}

static void
test_cpms_test (void)
{
  constexpr KXSmsStorage SM = KX_SMS_STORAGE_SM;
  constexpr KXSmsStorage ME = KX_SMS_STORAGE_ME;
  constexpr KXSmsStorage MT = KX_SMS_STORAGE_MT;
  constexpr KXSmsStorage UNKNOWN = KX_SMS_STORAGE_UNKNOWN;
  // -1 is no storage value, so it serves as the end marker in the table below.
  constexpr KXSmsStorage END = (KXSmsStorage) -1;

  static const struct {
    const char   *reply;
    KXSmsStorage  mems[3][4];   /* each ends at END */
  } cases[] = {
    { "+CPMS: (\"SM\",\"ME\"),(\"SM\",\"ME\"),(\"SM\")",
      { { SM, ME, END }, { SM, ME, END }, { SM, END } } },
    { "+CPMS: (\"ME\",\"MT\",\"SM\",\"SR\"),(\"ME\",\"MT\",\"SM\"),(\"ME\",\"MT\",\"SM\")\r\n",
      { { ME, MT, SM, KX_SMS_STORAGE_SR }, { ME, MT, SM, END }, { ME, MT, SM, END } } },
    { "+CPMS: (\"XX\",\"BM\"),(\"TA\"),()",
      { { UNKNOWN, KX_SMS_STORAGE_BM, END }, { KX_SMS_STORAGE_TA, END }, { END } } },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    GArray *mems[3] = { NULL, NULL, NULL };
    g_assert_true (kx_3gpp_parse_cpms_test_response (c.reply, &mems[0], &mems[1], &mems[2], &error));
    g_assert_no_error (error);
    // The expected length is the count up to END, or 4 when a row is full, as in the first group
    // of the second case. An unknown name such as XX still takes a slot as UNKNOWN, and () gives
    // an empty array rather than NULL.
    for (guint m = 0; m < 3; m++) {
      guint n = 0;
      while (n < 4 && c.mems[m][n] != END)
        n++;
      g_assert_cmpuint (mems[m]->len, ==, n);
      for (guint i = 0; i < n; i++)
        g_assert_cmpint (g_array_index (mems[m], KXSmsStorage, i), ==, c.mems[m][i]);
      // Each returned array belongs to the caller.
      g_array_unref (mems[m]);
    }
  }

  // There must be exactly three groups, and an empty reply counts as one, so it reports 1 != 3.
  static const struct {
    const char *reply;
    const char *message;
  } failures[] = {
    { "+CPMS: (\"SM\",\"ME\"),(\"SM\",\"ME\")",
      "Cannot parse +CPMS test response: invalid number of groups (2 != 3)" },
    { "+CPMS: (\"SM\"),(\"SM\"),(\"SM\"),(\"SM\")",
      "Cannot parse +CPMS test response: invalid number of groups (4 != 3)" },
    { "", "Cannot parse +CPMS test response: invalid number of groups (1 != 3)" },
  };
  for (const auto &f : failures) {
    g_autoptr (GError) error = NULL;
    GArray *mem1 = NULL, *mem2 = NULL, *mem3 = NULL;
    g_assert_false (kx_3gpp_parse_cpms_test_response (f.reply, &mem1, &mem2, &mem3, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, f.message);
    // On failure mem1 is left NULL, so nothing needs freeing.
    g_assert_null (mem1);
  }
}

static void
test_cpms_query (void)
{
  KXSmsStorage mem1 = KX_SMS_STORAGE_UNKNOWN, mem2 = KX_SMS_STORAGE_UNKNOWN;
  g_autoptr (GError) error = NULL;
  // Only the first two storages, read and write, come back; the third group has no output.
  g_assert_true (kx_3gpp_parse_cpms_query_response ("+CPMS: \"ME\",1,100,\"SM\",2,50,\"SM\",2,50",
                                                    &mem1, &mem2, &error));
  g_assert_no_error (error);
  g_assert_cmpint (mem1, ==, KX_SMS_STORAGE_ME);
  g_assert_cmpint (mem2, ==, KX_SMS_STORAGE_SM);

  static const struct {
    const char *reply;
    const char *message;
  } failures[] = {
    { "+CPMS: \"\",1,100,\"SM\",2,50,\"SM\",2,50", "Could not find 'memr' from CPMS reply" },
    { "+CPMS: \"ME\",1,100,\"\",2,50,\"SM\",2,50", "Could not find 'memw' from CPMS reply" },
    { "+CPMS: \"ME\"", "Could not parse CPMS query response '+CPMS: \"ME\"'" },
  };
  for (const auto &f : failures) {
    g_clear_error (&error);
    // TA fills both outputs so failures are seen to write neither, even when memr read fine and
    // only memw was empty.
    mem1 = mem2 = KX_SMS_STORAGE_TA;
    g_assert_false (kx_3gpp_parse_cpms_query_response (f.reply, &mem1, &mem2, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, f.message);
    g_assert_cmpint (mem1, ==, KX_SMS_STORAGE_TA);
    g_assert_cmpint (mem2, ==, KX_SMS_STORAGE_TA);
  }

  /* A caller's own match */
  g_autoptr (GRegex) r = g_regex_new ("\\+CPMS: \"(?P<mem>[A-Z]*)\"", (GRegexCompileFlags) 0,
                                      (GRegexMatchFlags) 0, NULL);
  g_autoptr (GMatchInfo) match_info = NULL;
  g_assert_true (g_regex_match (r, "+CPMS: \"MT\"", (GRegexMatchFlags) 0, &match_info));
  KXSmsStorage storage = KX_SMS_STORAGE_UNKNOWN;
  g_assert_true (kx_3gpp_get_cpms_storage_match (match_info, "mem", &storage, NULL));
  g_assert_cmpint (storage, ==, KX_SMS_STORAGE_MT);
  g_clear_error (&error);
  // A group name the regex lacks fails with that name in the message.
  g_assert_false (kx_3gpp_get_cpms_storage_match (match_info, "other", &storage, &error));
  g_assert_cmpstr (error->message, ==, "Could not find 'other' from CPMS reply");
}

static void
test_sms_preconditions (void)
{
  GArray *mem1 = NULL, *mem2 = NULL;
  // NULL output pointers and a NULL reply are precondition failures: each logs a critical naming
  // the check and returns without parsing.
  kx::test::assert_critical ("kx_3gpp_parse_cpms_test_response: assertion 'mem3 != NULL' failed", [&] {
    g_assert_false (kx_3gpp_parse_cpms_test_response ("+CPMS: (),(),()", &mem1, &mem2, NULL, NULL));
  });

  kx::test::assert_critical ("kx_3gpp_parse_cmgr_read_response: assertion 'reply != NULL' failed",
                             [&] { g_assert_null (kx_3gpp_parse_cmgr_read_response (NULL, 0, NULL)); });
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  // Each test is registered under its own /3gpp/sms path so it can be run alone.
  g_test_add_func ("/3gpp/sms/urc-regexes", test_urc_regexes);
  g_test_add_func ("/3gpp/sms/cmgf", test_cmgf);
  g_test_add_func ("/3gpp/sms/cmgr", test_cmgr);
  g_test_add_func ("/3gpp/sms/cmgl", test_cmgl);
  g_test_add_func ("/3gpp/sms/cpms-test", test_cpms_test);
  g_test_add_func ("/3gpp/sms/cpms-query", test_cpms_query);
  g_test_add_func ("/3gpp/sms/preconditions", test_sms_preconditions);
  return g_test_run ();
}
