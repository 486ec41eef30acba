/* Indicators: +CIEV, +CMER, +CIND=? and +CIND?. */

#include "kx-3gpp-indicators.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

static void
test_ciev_regex (void)
{
  static const struct {
    const char *message;
    const char *indicator;
    const char *value;
  } cases[] = {
    { "\r\n+CIEV: signal,3\r\n", "signal", "3" },
    { "\r\n+CIEV: rssi,99\r\n", "rssi", "99" },
    { "\r\n+CIEV: 2,10\r\n", "2", "10" },
  };

  // One compiled pattern serves all cases, since matching does not change it.
  g_autoptr (GRegex) r = kx_3gpp_ciev_regex_get ();
  for (const auto &c : cases) {
    g_autoptr (GMatchInfo) match_info = NULL;
    g_assert_true (g_regex_match (r, c.message, (GRegexMatchFlags) 0, &match_info));
    g_autofree char *indicator = g_match_info_fetch (match_info, 1);
    g_autofree char *value = g_match_info_fetch (match_info, 2);
    // Group 1 is the indicator, either a name or a number such as "2", and group 2 is its value.
    g_assert_cmpstr (indicator, ==, c.indicator);
    g_assert_cmpstr (value, ==, c.value);
  }
  // Text without the "\r\n" framing must not match.
  g_assert_false (g_regex_match (r, "+CIEV: signal,3", (GRegexMatchFlags) 0, NULL));
}

static void
test_cmer_build (void)
{
  // These short names keep the table of cases readable.
  constexpr KX3gppCmerMode DISCARD = KX_3GPP_CMER_MODE_DISCARD_URCS;
  constexpr KX3gppCmerMode DISCARD_IF = KX_3GPP_CMER_MODE_DISCARD_URCS_IF_LINK_RESERVED;
  constexpr KX3gppCmerMode BUFFER = KX_3GPP_CMER_MODE_BUFFER_URCS_IF_LINK_RESERVED;
  constexpr KX3gppCmerMode FORWARD = KX_3GPP_CMER_MODE_FORWARD_URCS;
  constexpr KX3gppCmerInd DISABLE = KX_3GPP_CMER_IND_DISABLE;
  constexpr KX3gppCmerInd NOT_CIND = KX_3GPP_CMER_IND_ENABLE_NOT_CAUSED_BY_CIND;
  constexpr KX3gppCmerInd ALL = KX_3GPP_CMER_IND_ENABLE_ALL;

  // Mode DISCARD yields "+CMER=0" whatever the indicator setting, even NONE. With any other mode,
  // NONE or an unknown bit such as indicator 8 or mode 16 yields no command.
  static const struct {
    KX3gppCmerMode  mode;
    KX3gppCmerInd   ind;
    const char     *command;
  } cases[] = {
    { FORWARD, ALL, "+CMER=3,0,0,2" },
    { DISCARD, ALL, "+CMER=0" },
    { DISCARD, KX_3GPP_CMER_IND_NONE, "+CMER=0" },
    { DISCARD_IF, DISABLE, "+CMER=1,0,0,0" },
    { BUFFER, NOT_CIND, "+CMER=2,0,0,1" },
    /* the lowest bit of a combination */
    { DISCARD_IF | BUFFER, NOT_CIND, "+CMER=1,0,0,1" },
    { DISCARD_IF, DISABLE | NOT_CIND, "+CMER=1,0,0,0" },
    { FORWARD, NOT_CIND | ALL, NULL },
    { KX_3GPP_CMER_MODE_NONE, ALL, NULL },
    { FORWARD, KX_3GPP_CMER_IND_NONE, NULL },
    { FORWARD, (KX3gppCmerInd) 8, NULL },
    { (KX3gppCmerMode) 16, ALL, NULL },
  };

  for (const auto &c : cases) {
    // The command is a new string, or NULL when the pair cannot be expressed, and it is compared
    // as such.
    g_autofree char *command = kx_3gpp_build_cmer_set_request (c.mode, c.ind);
    g_assert_cmpstr (command, ==, c.command);
  }
}

static void
test_cmer_test (void)
{
  // Modes 0 to 3 and indicator settings 0 to 2 each map to one bit, so "(0-3)" gives 0xF and
  // "(0-2)" gives 0x7.
  constexpr guint ALL_MODES = 0xF;
  constexpr guint ALL_INDS = 0x7;

  static const struct {
    const char *reply;
    gboolean    ok;
    guint       modes;
    guint       inds;
    const char *message;   /* set: fails with it; NULL with ok FALSE: no error */
    // This is the text expected in the log when a reported value is unknown and dropped, as with
    // mode 5 in "(0-5)", which still yields 0xF.
    const char *log_line;
  } cases[] = {
    { "+CMER: (0-3),(0),(0),(0-2),(0-1)", TRUE, ALL_MODES, ALL_INDS, NULL, NULL },
    { "+CMER: (0,3),(0),(0),(0,2)\r\n", TRUE,
      KX_3GPP_CMER_MODE_DISCARD_URCS | KX_3GPP_CMER_MODE_FORWARD_URCS,
      KX_3GPP_CMER_IND_DISABLE | KX_3GPP_CMER_IND_ENABLE_ALL, NULL, NULL },
    { "+CMER: (0-5),(0),(0),(0-3)", TRUE, ALL_MODES, ALL_INDS, NULL, "unknown +CMER mode reported: 5" },
    { "+CMER: (1),(0),(0),(0-3)", TRUE, KX_3GPP_CMER_MODE_DISCARD_URCS_IF_LINK_RESERVED, ALL_INDS, NULL,
      "unknown +CMER ind reported: 3" },
    { "+CMER: (0-3),(0),(0)", FALSE, 0, 0, "Missing groups in +CMER test response (3 < 4)", NULL },
    { "", FALSE, 0, 0, "Missing groups in +CMER test response (1 < 4)", NULL },
    { "+CMER: (a),(0),(0),(0)", FALSE, 0, 0, "couldn't parse integer: 'a'", NULL },
    { "+CMER: (0),(0),(0),(2-1)", FALSE, 0, 0,
      "interval start (2) cannot be bigger than interval stop (1)", NULL },
    { "+CMER: (),(0),(0),(0-2)", FALSE, 0, 0, NULL, NULL },
    { "+CMER: (0-3),(0),(0),()", FALSE, 0, 0, NULL, NULL },
  };

  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    // 0x100 lies outside both masks, so it shows whether a failing parse wrote the outputs.
    KX3gppCmerMode modes = (KX3gppCmerMode) 0x100;
    KX3gppCmerInd inds = (KX3gppCmerInd) 0x100;
    g_assert_cmpint (kx_3gpp_parse_cmer_test_response (c.reply, NULL, &modes, &inds, &error), ==, c.ok);
    if (c.ok) {
      g_assert_no_error (error);
      g_assert_cmpuint (modes, ==, c.modes);
      g_assert_cmpuint (inds, ==, c.inds);
    } else {
      g_assert_cmpuint (modes, ==, 0x100);
      // Four groups are needed. "" counts as one group, and an empty group "()" fails without
      // setting an error.
      kx::test::assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    }
    if (c.log_line)
      log.assert_has (c.log_line);
  }
  // Both flag outputs and the error may be NULL when only success is wanted.
  g_assert_true (kx_3gpp_parse_cmer_test_response ("+CMER: (0),(0),(0),(0)", NULL, NULL, NULL, NULL));
}

static void
test_cind_test (void)
{
  // The index is the 1-based position in the reply. Names are stored lower case without spaces, so
  // "GPRS coverage" becomes "gprscoverage".
  static const struct {
    const char *desc;
    guint       index;
    gint        min;
    gint        max;
  } expected[] = {
    { "battchg", 1, 0, 5 },
    { "signal", 2, 0, 5 },
    { "service", 3, 0, 1 },
    { "call", 4, 0, 1 },
    { "roam", 5, 0, 1 },
    { "smsfull", 6, 0, 1 },
    { "gprscoverage", 7, 0, 1 },
    { "callsetup", 8, 0, 3 },
  };

  g_autoptr (GHashTable) table = kx_3gpp_parse_cind_test_response (
    "+CIND: (\"battchg\",(0-5)),(\"signal\",(0-5)),(\"service\",(0-1)),(\"call\",(0,1)),"
    "(\"roam\",(0-1)),(\"smsfull\",(0-1)),(\"GPRS coverage\",(0-1)),(\"callsetup\",(0-3))", NULL);
  // Every indicator in the reply gets its own entry, eight in all.
  g_assert_cmpuint (g_hash_table_size (table), ==, G_N_ELEMENTS (expected));
  for (const auto &e : expected) {
    auto *r = static_cast<KX3gppCindResponse *> (g_hash_table_lookup (table, e.desc));
    g_assert_nonnull (r);
    g_assert_cmpstr (kx_3gpp_cind_response_get_desc (r), ==, e.desc);
    g_assert_cmpuint (kx_3gpp_cind_response_get_index (r), ==, e.index);
    g_assert_cmpint (kx_3gpp_cind_response_get_min (r), ==, e.min);
    g_assert_cmpint (kx_3gpp_cind_response_get_max (r), ==, e.max);
  }

  /* Ranges beyond one digit keep their whole maximum; a later indicator of
   * the same name replaces the earlier one. */
  g_autoptr (GHashTable) wide = kx_3gpp_parse_cind_test_response (
    "+CIND: (\"Battchg\",(0-100)),(\"level\",(10-20)),(\"BATTCHG\",(1-5))", NULL);
  // "Battchg" and "BATTCHG" fold to the same key, so there are two entries. The later one wins and
  // keeps its own position 3.
  g_assert_cmpuint (g_hash_table_size (wide), ==, 2);
  auto *level = static_cast<KX3gppCindResponse *> (g_hash_table_lookup (wide, "level"));
  g_assert_cmpint (level->min, ==, 10);
  g_assert_cmpint (level->max, ==, 20);
  auto *battchg = static_cast<KX3gppCindResponse *> (g_hash_table_lookup (wide, "battchg"));
  g_assert_cmpuint (battchg->index, ==, 3);
  g_assert_cmpint (battchg->min, ==, 1);
  g_assert_cmpint (battchg->max, ==, 5);
  g_autoptr (GHashTable) one = kx_3gpp_parse_cind_test_response ("+CIND: (\"battchg\",(0-100))", NULL);
  battchg = static_cast<KX3gppCindResponse *> (g_hash_table_lookup (one, "battchg"));
  g_assert_cmpint (battchg->max, ==, 100);

  // A reply with no indicators still gives an empty table, not NULL.
  g_autoptr (GHashTable) empty = kx_3gpp_parse_cind_test_response ("+CIND: ", NULL);
  g_assert_cmpuint (g_hash_table_size (empty), ==, 0);

  // A NULL response logs a critical and returns -1 instead of reading memory.
  kx::test::assert_critical ("kx_3gpp_cind_response_get_max: assertion 'r != NULL' failed",
                             [&] { g_assert_cmpint (kx_3gpp_cind_response_get_max (NULL), ==, -1); });
}

static void
test_cind_read (void)
{
  static const struct {
    const char *reply;
    // Slot 0 stays 0, so the value of indicator i sits at index i. For example, "+CIND: 5,3,1"
    // gives {0, 5, 3, 1}, a length of 4.
    guint8      values[10];
    guint       n_values;
    const char *message;
  } cases[] = {
    { "+CIND: 5,3,1\r\n", { 0, 5, 3, 1 }, 4, NULL },
    /* the last value without a line end after it is kept */
    { "+CIND: 5,3,1", { 0, 5, 3, 1 }, 4, NULL },
    { "+CIND: 5", { 0, 5 }, 2, NULL },
    { "+CIND:0,0,1,0,0,0,0,0,254", { 0, 0, 0, 1, 0, 0, 0, 0, 0, 254 }, 10, NULL },
    { "+CIND: 5,300,1", {}, 0, "Could not parse the +CIND response: invalid index '300'" },
    { "+CIND: 5,99999999999", {}, 0, "Could not parse the +CIND response: invalid index '99999999999'" },
    { "CIND: 1", {}, 0, "Could not parse the +CIND response 'CIND: 1': no CIND tag found" },
    { "+CIND: ", {}, 0, "Could not parse the +CIND response '': didn't match" },
    { "+CIND: ,,", {}, 0, "Could not parse the +CIND response ',,': didn't match" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // The array is NULL on failure. Values above 255, such as 300, are rejected with the message
    // shown.
    g_autoptr (GByteArray) array = kx_3gpp_parse_cind_read_response (c.reply, &error);
    if (c.message) {
      g_assert_null (array);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      continue;
    }
    g_assert_no_error (error);
    // The comparison checks the length and every byte, including the leading 0.
    g_assert_cmpmem (array->data, array->len, c.values, c.n_values);
  }
}

// The tests are registered under /3gpp/indicators.
int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/indicators/ciev-regex", test_ciev_regex);
  g_test_add_func ("/3gpp/indicators/cmer-build", test_cmer_build);
  g_test_add_func ("/3gpp/indicators/cmer-test", test_cmer_test);
  g_test_add_func ("/3gpp/indicators/cind-test", test_cind_test);
  g_test_add_func ("/3gpp/indicators/cind-read", test_cind_read);
  return g_test_run ();
}
