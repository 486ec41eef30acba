/* The Huawei mode-setting parsers beyond the recorded answers of the
 * self-check: ranges, skipped values and their log lines, the group
 * splitter's failures, and every documented error. */

#include "kx-errors.h"
#include "kx-huawei-mode.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

#include <cstring>

using kx::test::assert_error;

// All range rows use mode 2, and each of their combinations must allow exactly 2G and 3G.
static constexpr KXModemMode MODES_2G_3G = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G;

static void
test_prefmode_skips (void)
{
  // The capture starts before the parse so the log lines about skipped values land in it.
  kx::test::LogCapture log;
  g_autoptr (GError) error = NULL;
  // x cannot be read and 5 has no translation, so only 4 survives; both skips are logged, and
  // neither fails the answer.
  g_autoptr (GArray) combinations = kx_huawei_parse_prefmode_test ("^PREFMODE:(x,5,4)\r\n", NULL, &error);
  g_assert_no_error (error);

  /* A lone setting prefers nothing, even 3G alone. */
  g_assert_cmpuint (combinations->len, ==, 1);
  // The one combination is read in place from the array; its prefmode is the raw 4 from the
  // answer.
  const auto &only = g_array_index (combinations, KXHuaweiPrefmodeCombination, 0);
  g_assert_cmpuint (only.prefmode, ==, 4);
  g_assert_cmpuint (only.allowed, ==, KX_MODEM_MODE_3G);
  g_assert_cmpuint (only.preferred, ==, KX_MODEM_MODE_NONE);
  log.assert_has ("error parsing ^PREFMODE value 'x'");
  log.assert_has ("unhandled ^PREFMODE value: No translation from huawei prefmode '5' to mode");
}

/* A range, and the acquisition orders of mode 2 it gives. */
static void
test_syscfg_ranges (void)
{
  // Each row gives an answer, the acquisition orders expected in array order, and their count; a
  // count of 0 means the answer must fail with an error instead.
  static const struct {
    const char *answer;
    guint       orders[3];
    guint       n_orders;
  } rows[] = {
    { "^SYSCFG:(2),(0-3),,,", { 0, 1, 2 }, 3 },
    { "^SYSCFG:(2),(0),,,", { 0 }, 1 },
    { "^SYSCFG:(2),(1-2),,,", { 1, 2 }, 2 },
    { "^SYSCFG:(2),(2-1),,,", { 0 }, 1 },   /* upside down: as (0) */
    { "^SYSCFG:(2),(1),,,", { 0 }, 1 },     /* a single number other than 0: as (0) */
    { "^SYSCFG:(2),(-1-1),,,", { 1 }, 1 },
    { "^SYSCFG:(\"2\"),( 2- 2),,,", { 2 }, 1 },
    { "^SYSCFG:(2),(2 -2),,,", { 0 }, 1 },  /* read as scanf's "%d-%d" does: 2, then no "-" */
    { "^SYSCFG:(2),(),,,", { 0 }, 1 },
    { "^SYSCFG:(2),(99999999999-99999999999),,,", { 0 }, 0 },
  };
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) combinations = kx_huawei_parse_syscfg_test (row.answer, NULL, &error);
    // Only the last row has count 0: its bounds exceed the int range, and that must give NULL with
    // an error.
    if (row.n_orders == 0) {
      g_assert_null (combinations);
      g_assert_nonnull (error);
      continue;
    }
    g_assert_no_error (error);
    g_assert_cmpuint (combinations->len, ==, row.n_orders);
    // e.g. (1-2) must give exactly two combinations, orders 1 then 2, each with mode 2.
    for (guint i = 0; i < row.n_orders; i++) {
      const auto &combination = g_array_index (combinations, KXHuaweiSyscfgCombination, i);
      g_assert_cmpuint (combination.mode, ==, 2);
      g_assert_cmpuint (combination.acqorder, ==, row.orders[i]);
      g_assert_cmpuint (combination.allowed, ==, MODES_2G_3G);
    }
  }
}

static void
test_syscfg_skips (void)
{
  kx::test::LogCapture log;
  g_autoptr (GError) error = NULL;
  // Of 16, 3, x, 15 and 13 only 13 makes a combination, and the a-b range still lets that one
  // through.
  g_autoptr (GArray) combinations = kx_huawei_parse_syscfg_test ("^SYSCFG:(16,3,x,15,13),(a-b),,,", NULL, &error);
  g_assert_no_error (error);

  g_assert_cmpuint (combinations->len, ==, 1);
  g_assert_cmpuint (g_array_index (combinations, KXHuaweiSyscfgCombination, 0).mode, ==, 13);
  /* 16 is skipped without a word; 3 and 15 are not. */
  log.assert_has ("unhandled ^SYSCFG: No translation from huawei prefmode '3' to mode");
  log.assert_has ("unhandled ^SYSCFG: No translation from huawei prefmode '15' to mode");
  log.assert_has ("error parsing ^SYSCFG mode value: x");
  log.assert_has ("error parsing ^SYSCFG acquisition order range 'a-b'");
  // The count pins the log: any extra line, such as one for 16, fails the test.
  g_assert_cmpuint (log.count (), ==, 4);
}

static void
test_syscfgex_order (void)
{
  g_autoptr (GError) error = NULL;
  // Six entries go in and four come out: "99" and "" are dropped, and "00", listed second, is
  // expected last.
  g_autoptr (GArray) combinations =
    kx_huawei_parse_syscfgex_test ("^SYSCFGEX: (\"99\",\"00\",\"0a03\",\"0303\",\"030a\",\"\"),(),(),(),()", &error);
  g_assert_no_error (error);

  static const struct {
    const char  *mode;
    KXModemMode  allowed;
    KXModemMode  preferred;
  } expected[] = {
    { "0a03", KX_MODEM_MODE_4G, KX_MODEM_MODE_NONE },
    { "0303", KX_MODEM_MODE_4G, KX_MODEM_MODE_NONE },
    { "030a", KX_MODEM_MODE_4G, KX_MODEM_MODE_NONE },
    { "00", KX_MODEM_MODE_4G, KX_MODEM_MODE_NONE },   /* last, whatever its place */
  };
  g_assert_cmpuint (combinations->len, ==, G_N_ELEMENTS (expected));
  for (guint i = 0; i < G_N_ELEMENTS (expected); i++) {
    // Array order is checked entry by entry, so any change to the ordering rule shows here.
    const auto &combination = g_array_index (combinations, KXHuaweiSyscfgexCombination, i);
    g_assert_cmpstr (combination.mode, ==, expected[i].mode);
    g_assert_cmpuint (combination.allowed, ==, expected[i].allowed);
    g_assert_cmpuint (combination.preferred, ==, expected[i].preferred);
  }

  /* Exact text: the other order of the same modes is another setting. */
  g_autoptr (GArray) two = kx_huawei_parse_syscfgex_test ("^SYSCFGEX: (\"0201\"),(),(),(),()", NULL);
  // The error quotes the reply's mode text, as given, in parentheses.
  const KXHuaweiSyscfgexCombination *found = kx_huawei_parse_syscfgex_response ("^SYSCFGEX: \"0102\",1,2,3,4", two,
                                                                                &error);
  g_assert_null (found);
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No SYSCFGEX combination found matching the current one (0102)");
}

using TestParser = GArray *(*) (const char *text, GError **error);

// The middle argument is passed as NULL so this parser fits TestParser;
// kx_huawei_parse_syscfgex_test fits as it is.
static GArray *
prefmode_test (const char *text, GError **error)
{
  return kx_huawei_parse_prefmode_test (text, NULL, error);
}

static GArray *
syscfg_test (const char *text, GError **error)
{
  return kx_huawei_parse_syscfg_test (text, NULL, error);
}

static void
test_test_errors (void)
{
  // Each row gives a parser, an answer that may be NULL, and the exact text of the FAILED error it
  // must produce.
  static const struct {
    TestParser  parse;
    const char *answer;
    const char *message;
  } rows[] = {
    { prefmode_test, NULL, "Unexpected ^PREFMODE format output" },
    { prefmode_test, "^PREFMODE:(3,5)", "^PREFMODE response contains no valid values" },
    { prefmode_test, "", "^PREFMODE response contains no valid values" },
    { syscfg_test, NULL, "Missing ^SYSCFG prefix" },
    { syscfg_test, "^SYSCFGEX:(2),(0),,,", "Missing ^SYSCFG prefix" },
    { syscfg_test, "^SYSCFG:(2),(0),,", "Unexpected ^SYSCFG format" },
    { syscfg_test, "^SYSCFG:(2),(0-3),((400000,\"WCDMA2100\"", "Early end of string found, unfinished group" },
    { syscfg_test, "^SYSCFG:(2)(0-3),,,", "Unexpected group separator" },
    { syscfg_test, "^SYSCFG:(2),0-3,,,", "Expected '(' not found" },
    { syscfg_test, "^SYSCFG:(3,15),(0-3),,,", "Cannot parse list of allowed mode combinations: '3,15,0-3'" },
    { syscfg_test, "^SYSCFG:(\xff),(0-3),,,",
      "Cannot parse list of allowed mode combinations: '\\xFF,0-3'" },
    { kx_huawei_parse_syscfgex_test, NULL, "Missing ^SYSCFGEX prefix" },
    { kx_huawei_parse_syscfgex_test, "^SYSCFG: (\"01\"),(),(),(),()", "Missing ^SYSCFGEX prefix" },
    { kx_huawei_parse_syscfgex_test, "^SYSCFGEX: (\"01\"),(),(),()", "Unexpected ^SYSCFGEX format" },
    { kx_huawei_parse_syscfgex_test, "^SYSCFGEX: (\"01\",(),(),(),()", "Early end of string found, unfinished group" },
    { kx_huawei_parse_syscfgex_test, "^SYSCFGEX: (\"99\",\"\",\"0A\"),(),(),(),()",
      "Cannot parse list of allowed mode combinations: '\"99\",\"\",\"0A\"'" },
  };
  // Every row must give NULL; e.g. (3,15),(0-3) has no mode that translates, and the message lists
  // the group contents joined by commas, with the byte 0xFF shown escaped.
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    // All three parsers are called through the same two-argument pointer.
    g_autoptr (GArray) combinations = row.parse (row.answer, &error);
    g_assert_null (combinations);
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
  }
}

static void
test_response_errors (void)
{
  // The tables are built from good answers with no error out; only the replies below vary.
  g_autoptr (GArray) prefmodes = kx_huawei_parse_prefmode_test ("^PREFMODE:(2,4)", NULL, NULL);
  g_autoptr (GArray) syscfgs = kx_huawei_parse_syscfg_test ("^SYSCFG:(2,13),(0-1),,,", NULL, NULL);
  g_autoptr (GArray) syscfgexs = kx_huawei_parse_syscfgex_test ("^SYSCFGEX: (\"02\"),(),(),(),()", NULL);
  g_autoptr (GError) error = NULL;

  static const struct {
    const char *response;
    const char *message;
  } prefmode_rows[] = {
    { "^PREFMODE:8", "No PREFMODE combination found matching the current one (8)" },
    { "^PREFMODE: x", "Unexpected PREFMODE response: 'x'" },
    { "^PREFMODE:", "Unexpected PREFMODE response: ''" },
  };
  for (const auto &row : prefmode_rows) {
    // Each reply is checked against the prefmode table from "(2,4)"; 8 is not in it, and x or an
    // empty value is a format error.
    g_assert_null (kx_huawei_parse_prefmode_response (row.response, prefmodes, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    // error is reused across rows, so it is cleared before the next call sets it again.
    g_clear_error (&error);
  }

  static const struct {
    const char *response;
    const char *message;
  } syscfg_rows[] = {
    { NULL, "Missing ^SYSCFG prefix" },
    { "^SYSCFG: 2,2,400000,0,3", "No SYSCFG combination found matching the current one (2,2)" },
    { "^SYSCFG: 14,2,400000,0,3", "No SYSCFG combination found matching the current one (14,0)" },
    { "^SYSCFG: 2,1,400000,0", "Unexpected ^SYSCFG response: '2,1,400000,0'" },
    { "^SYSCFG: x,1,400000,0,3", "Unexpected ^SYSCFG response: 'x,1,400000,0,3'" },
  };
  // For the reply 14,2 the message shows (14,0): the order in it is not the reported one.
  for (const auto &row : syscfg_rows) {
    g_assert_null (kx_huawei_parse_syscfg_response (row.response, syscfgs, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    g_clear_error (&error);
  }
  /* 13 reported with order 1 is the order-0 setting. */
  const KXHuaweiSyscfgCombination *found = kx_huawei_parse_syscfg_response ("^SYSCFG: 13,1,3,0,3", syscfgs, &error);
  g_assert_no_error (error);
  // The result must be the table's own entry, compared by address; index 2 comes right after the
  // two mode-2 entries that (0-1) gives.
  g_assert_true (found == &g_array_index (syscfgs, KXHuaweiSyscfgCombination, 2));

  static const struct {
    const char *response;
    const char *message;
  } syscfgex_rows[] = {
    { NULL, "Missing ^SYSCFGEX prefix" },
    { "^SYSCFGEX: \"02\",1,2,3", "Unexpected ^SYSCFGEX response format" },
    { "^SYSCFGEX: \"03\",1,2,3,4", "No SYSCFGEX combination found matching the current one (03)" },
  };
  // A reply with four fields instead of five is a format error, not a failed lookup, and "03" is
  // simply absent from the table.
  for (const auto &row : syscfgex_rows) {
    g_assert_null (kx_huawei_parse_syscfgex_response (row.response, syscfgexs, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    g_clear_error (&error);
  }
  /* One pair of quotes and the blanks around them go; the array stays. */
  g_assert_true (kx_huawei_parse_syscfgex_response ("^SYSCFGEX: \" 02 \",1,2,3,4", syscfgexs, &error) ==
                 &g_array_index (syscfgexs, KXHuaweiSyscfgexCombination, 0));
  g_assert_cmpstr (g_array_index (syscfgexs, KXHuaweiSyscfgexCombination, 0).mode, ==, "02");
}

static void
test_response_preconditions (void)
{
  // A NULL table must raise exactly this critical message and return NULL.
  kx::test::assert_critical ("kx_huawei_parse_prefmode_response: assertion 'supported != NULL' failed", [] {
    g_assert_null (kx_huawei_parse_prefmode_response ("^PREFMODE:2", NULL, NULL));
  });
  kx::test::assert_critical ("kx_huawei_parse_syscfg_response: assertion 'supported != NULL' failed", [] {
    g_assert_null (kx_huawei_parse_syscfg_response ("^SYSCFG: 2,1,400000,0,3", NULL, NULL));
  });
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/huawei/mode/prefmode-skips", test_prefmode_skips);
  g_test_add_func ("/huawei/mode/syscfg-ranges", test_syscfg_ranges);
  g_test_add_func ("/huawei/mode/syscfg-skips", test_syscfg_skips);
  g_test_add_func ("/huawei/mode/syscfgex-order", test_syscfgex_order);
  g_test_add_func ("/huawei/mode/test-errors", test_test_errors);
  g_test_add_func ("/huawei/mode/response-errors", test_response_errors);
  g_test_add_func ("/huawei/mode/response-preconditions", test_response_preconditions);
  return g_test_run ();
}
