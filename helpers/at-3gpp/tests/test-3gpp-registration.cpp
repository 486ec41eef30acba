/* The +CREG family: which of the 14 patterns a recorded report matches, and
 * what the match-count table reads from it. */

#include "kx-3gpp-registration.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

// Preset into the LAC and CI outputs so that a value the parser never wrote stays distinct from a
// parsed 0.
static constexpr guint64 UNTOUCHED = 0xDEADBEEFull;
// No row expects ANY, so finding it afterwards means the AcT output was not written.
static constexpr KXModemAccessTechnology ACT_UNTOUCHED = KX_MODEM_ACCESS_TECHNOLOGY_ANY;

static constexpr KXModem3gppRegistrationState HOME = KX_MODEM_3GPP_REGISTRATION_STATE_HOME;
static constexpr KXModem3gppRegistrationState ROAMING = KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING;
static constexpr KXModem3gppRegistrationState SEARCHING = KX_MODEM_3GPP_REGISTRATION_STATE_SEARCHING;
static constexpr KXModem3gppRegistrationState DENIED = KX_MODEM_3GPP_REGISTRATION_STATE_DENIED;
static constexpr KXModem3gppRegistrationState STATE_UNKNOWN = KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN;

namespace {

// Names the report in a row; the parser's cgreg, cereg and c5greg flags must be TRUE only for the
// matching command, and all three FALSE for CREG.
enum Command { CREG, CGREG, CEREG, C5GREG };

struct CregCase {
  const char                   *reply;
  // Picks which of the two 14-pattern arrays the reply is tried against.
  gboolean                      solicited;
  // An index into that array; with -1 the remaining fields of the row are never read.
  gint                          pattern;   /* first pattern that matches; -1 none */
  KXModem3gppRegistrationState  state;
  // Quoted hex as decoded, e.g. "00C3D4E5" gives 0xC3D4E5, with the leading zeros dropped.
  guint64                       lac;
  guint64                       ci;
  KXModemAccessTechnology       act;
  Command                       command;
};

} // namespace

// The rows show the parser's readings: "002,001" with leading zeros matches pattern 4 instead of
// 3, the empty field in the +CEREG row selects pattern 11, and AcT 13 gives LTE together with
// 5GNR.
static const CregCase creg_cases[] = {
  /* Command responses */
  { "+CREG: 0,1", TRUE, 1, HOME, 0, 0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, CREG },
  { "+CREG: 2,1,\"1A2B\",\"00C3D4E5\",7", TRUE, 7, HOME, 0x1A2B, 0xC3D4E5,
    KX_MODEM_ACCESS_TECHNOLOGY_LTE, CREG },
  { "+CGREG: 2,5,\"31C5\",\"0083F9E0\",2", TRUE, 7, ROAMING, 0x31C5, 0x83F9E0,
    KX_MODEM_ACCESS_TECHNOLOGY_UMTS, CGREG },
  { "+CREG: 2,1,\"4E2F\",\"3B1D\"", TRUE, 3, HOME, 0x4E2F, 0x3B1D,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, CREG },
  { "+CREG: 002,001,\"4E2F\",\"3B1D\"", TRUE, 4, HOME, 0x4E2F, 0x3B1D,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, CREG },
  { "+CGREG: 2,1,\"00C3\",\"0000C3D4\",2,\"01\"", TRUE, 8, HOME, 0xC3, 0xC3D4,
    KX_MODEM_ACCESS_TECHNOLOGY_UMTS, CGREG },
  { "+CEREG: 2,1,\"1A2B\",,\"0C3D4E5\",7", TRUE, 11, HOME, 0x1A2B, 0xC3D4E5,
    KX_MODEM_ACCESS_TECHNOLOGY_LTE, CEREG },
  { "+CEREG: 1,3", TRUE, 1, DENIED, 0, 0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, CEREG },
  { "+C5GREG: 2,1,\"00A1B2\",\"000000001\",11,0,\"\"", TRUE, 13, HOME, 0xA1B2, 1,
    KX_MODEM_ACCESS_TECHNOLOGY_5GNR, C5GREG },
  /* AcT 9 (E-UTRAN) is LTE */
  { "+CREG: 2,5,\"1A2B\",\"00C3D4E5\",9", TRUE, 7, ROAMING, 0x1A2B, 0xC3D4E5,
    KX_MODEM_ACCESS_TECHNOLOGY_LTE, CREG },
  /* An AcT beyond the table reads as unknown */
  { "+C5GREG: 2,1,\"00A1B2\",\"000000001\",14,0,\"\"", TRUE, 13, HOME, 0xA1B2, 1,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, C5GREG },
  /* A LAC that is not hexadecimal stays 0 */
  { "+CREG: 2,1,\"XYZ\",\"10\",0", TRUE, 7, HOME, 0, 0x10, KX_MODEM_ACCESS_TECHNOLOGY_GSM, CREG },
  /* Solicited patterns reach the end of the text */
  { "+CREG: 2,1,\"1A2B\",\"00C3D4E5\",7 junk", TRUE, -1, HOME, 0, 0, {}, CREG },

  /* Unsolicited messages, framed by CR LF */
  { "\r\n+CREG: 1\r\n", FALSE, 0, HOME, 0, 0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, CREG },
  { "\r\n+CGREG: 2\r\n", FALSE, 0, SEARCHING, 0, 0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, CGREG },
  { "\r\n+CREG: 1,31CA,1F5D\r\n", FALSE, 2, HOME, 0x31CA, 0x1F5D,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, CREG },
  { "\r\n+CGREG: 5,\"31C5\",\"0083F9E0\",6\r\n", FALSE, 5, ROAMING, 0x31C5, 0x83F9E0,
    KX_MODEM_ACCESS_TECHNOLOGY_HSPA, CGREG },
  { "\r\n+CEREG: 1,\"1A2B\",,\"C3D4E5\",7\r\n", FALSE, 10, HOME, 0x1A2B, 0xC3D4E5,
    KX_MODEM_ACCESS_TECHNOLOGY_LTE, CEREG },
  { "\r\n+CREG: 1,\"00C3\",\"0000C3D4\",2,\"01\"\r\n", FALSE, 9, HOME, 0xC3, 0xC3D4,
    KX_MODEM_ACCESS_TECHNOLOGY_UMTS, CREG },
  { "\r\n+C5GREG: 1,\"00A1B2\",\"000000001\",11,0,\"\"\r\n", FALSE, 12, HOME, 0xA1B2, 1,
    KX_MODEM_ACCESS_TECHNOLOGY_5GNR, C5GREG },
  { "\r\n+C5GREG: 1,\"00A1B2\",\"000000001\",13,0,\"\"\r\n", FALSE, 12, HOME, 0xA1B2, 1,
    KX_MODEM_ACCESS_TECHNOLOGY_LTE | KX_MODEM_ACCESS_TECHNOLOGY_5GNR, C5GREG },
  /* Unsolicited patterns need the frame on both sides */
  { "+CREG: 1", FALSE, -1, HOME, 0, 0, {}, CREG },
  { "\r\n+CREG: 1", FALSE, -1, HOME, 0, 0, {}, CREG },
};

/* The user's loop: the first pattern of the array that matches. */
static gint
first_match (GPtrArray *array, const char *reply, GMatchInfo **out_match_info)
{
  // Patterns are tried in array order and the first match wins, so a row's pattern index depends
  // on that order, not only on which patterns could match.
  for (guint i = 0; i < array->len; i++) {
    if (g_regex_match (static_cast<GRegex *> (g_ptr_array_index (array, i)), reply,
                       (GRegexMatchFlags) 0, out_match_info))
      return (gint) i;
    // g_regex_match fills the match info even when it fails, so it is freed before the next try;
    // after a full miss the caller gets NULL.
    g_clear_pointer (out_match_info, g_match_info_free);
  }
  return -1;
}

// Matches every row against its array, then feeds the match info to kx_3gpp_parse_creg_response
// and compares state, LAC, CI, AcT and the three command flags.
static void
test_creg_patterns (void)
{
  GPtrArray *solicited = kx_3gpp_creg_regex_get (TRUE);
  GPtrArray *unsolicited = kx_3gpp_creg_regex_get (FALSE);
  // Both arrays hold 14 patterns, so the row indices run from 0 to 13.
  g_assert_cmpuint (solicited->len, ==, 14);
  g_assert_cmpuint (unsolicited->len, ==, 14);

  for (const CregCase &c : creg_cases) {
    // Escaping turns CR LF into visible text, so the test log shows which row was running when an
    // assertion fails.
    g_autofree char *escaped = g_strescape (c.reply, NULL);
    g_test_message ("%s", escaped);
    g_autoptr (GMatchInfo) match_info = NULL;
    const gint pattern = first_match (c.solicited ? solicited : unsolicited, c.reply, &match_info);
    g_assert_cmpint (pattern, ==, c.pattern);
    // A row that matches nothing never reaches the parser.
    if (pattern < 0)
      continue;

    g_autoptr (GError) error = NULL;
    KXModem3gppRegistrationState state = STATE_UNKNOWN;
    guint64 lac = UNTOUCHED;
    guint64 ci = UNTOUCHED;
    KXModemAccessTechnology act = ACT_UNTOUCHED;
    // The flags start TRUE, so the parser has to write FALSE for each command the reply is not.
    gboolean cgreg = TRUE, cereg = TRUE, c5greg = TRUE;
    g_assert_true (kx_3gpp_parse_creg_response (match_info, NULL, &state, &lac, &ci, &act,
                                                &cgreg, &cereg, &c5greg, &error));
    g_assert_no_error (error);
    g_assert_cmpint (state, ==, c.state);
    g_assert_cmpuint (lac, ==, c.lac);
    g_assert_cmpuint (ci, ==, c.ci);
    g_assert_cmpuint (act, ==, c.act);
    g_assert_cmpint (cgreg, ==, c.command == CGREG);
    g_assert_cmpint (cereg, ==, c.command == CEREG);
    g_assert_cmpint (c5greg, ==, c.command == C5GREG);
  }

  // Arrays from kx_3gpp_creg_regex_get are released with the matching destroy call.
  kx_3gpp_creg_regex_destroy (solicited);
  kx_3gpp_creg_regex_destroy (unsolicited);
}

/* A state above 11 becomes unknown, and then LAC, CI and AcT are left as
 * the caller had them. */
static void
test_creg_unknown_state (void)
{
  GPtrArray *unsolicited = kx_3gpp_creg_regex_get (FALSE);
  g_autoptr (GMatchInfo) match_info = NULL;
  // This +C5GREG report matches unsolicited pattern 12 even though its state, 12, is out of range;
  // the match itself does not check the value.
  g_assert_cmpint (first_match (unsolicited, "\r\n+C5GREG: 12,\"00A1B2\",\"1\",11,0,\"\"\r\n",
                                &match_info), ==, 12);

  // Collects the log lines the parser emits so that the warning can be checked after the call.
  kx::test::LogCapture log;
  // Starting at HOME shows that the parser itself wrote UNKNOWN.
  KXModem3gppRegistrationState state = HOME;
  guint64 lac = UNTOUCHED;
  guint64 ci = UNTOUCHED;
  KXModemAccessTechnology act = ACT_UNTOUCHED;
  // These flags start uninitialised, so only a value the parser wrote can pass the c5greg check.
  gboolean cgreg, cereg, c5greg;
  g_assert_true (kx_3gpp_parse_creg_response (match_info, NULL, &state, &lac, &ci, &act,
                                              &cgreg, &cereg, &c5greg, NULL));
  g_assert_cmpint (state, ==, STATE_UNKNOWN);
  g_assert_cmpuint (lac, ==, UNTOUCHED);
  g_assert_cmpuint (ci, ==, UNTOUCHED);
  g_assert_cmpuint (act, ==, ACT_UNTOUCHED);
  g_assert_true (c5greg);
  log.assert_has ("unknown registration state value '12'");

  kx_3gpp_creg_regex_destroy (unsolicited);
}

/* Match counts the table has no row for fail with the registration error and leave
 * every output alone. */
static void
test_creg_no_state_group (void)
{
  // Hand-made patterns whose match counts include group 0, so the first row gives 1 + 1 + 6 = 8:
  // the command name plus six digit groups.
  static const struct {
    const char *pattern;
    const char *text;
  } cases[] = {
    /* count 8 of +CREG and of +CGREG */
    { "\\+(CREG):(\\d),(\\d),(\\d),(\\d),(\\d),(\\d)", "+CREG:1,2,3,4,5,6" },
    { "\\+(CGREG):(\\d),(\\d),(\\d),(\\d),(\\d),(\\d)", "+CGREG:1,2,3,4,5,6" },
    /* count 2, and count 10 */
    { "\\+(CREG):", "+CREG:" },
    { "\\+(CREG):(\\d),(\\d),(\\d),(\\d),(\\d),(\\d),(\\d),(\\d)", "+CREG:1,2,3,4,5,6,7,8" },
    /* a state group that does not read */
    { "\\+(CREG): (\\w)", "+CREG: x" },
  };

  for (const auto &c : cases) {
    g_autoptr (GRegex) r = g_regex_new (c.pattern, (GRegexCompileFlags) 0, (GRegexMatchFlags) 0, NULL);
    g_autoptr (GMatchInfo) match_info = NULL;
    g_assert_true (g_regex_match (r, c.text, (GRegexMatchFlags) 0, &match_info));

    g_autoptr (GError) error = NULL;
    // Every output starts at a value the parser must leave unchanged when it fails.
    KXModem3gppRegistrationState state = SEARCHING;
    guint64 lac = UNTOUCHED, ci = UNTOUCHED;
    KXModemAccessTechnology act = ACT_UNTOUCHED;
    // 7 is neither TRUE nor FALSE, so any write to a flag would show.
    gboolean cgreg = 7, cereg = 7, c5greg = 7;
    g_assert_false (kx_3gpp_parse_creg_response (match_info, NULL, &state, &lac, &ci, &act,
                                                 &cgreg, &cereg, &c5greg, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                            "Could not parse the registration status response");
    g_assert_cmpint (state, ==, SEARCHING);
    g_assert_cmpuint (lac, ==, UNTOUCHED);
    g_assert_cmpint (cgreg, ==, 7);
  }
}

/* A missing output stops the program, naming it. */
static void
test_creg_missing_output (void)
{
  // The lambda must abort with a message matching this glob, which names out_lac as the NULL
  // output.
  kx::test::assert_aborts ("*kx_3gpp_parse_creg_response*out_lac != NULL*", [] {
    GPtrArray *solicited = kx_3gpp_creg_regex_get (TRUE);
    g_autoptr (GMatchInfo) match_info = NULL;
    // "+CREG: 0,1" matches solicited pattern 1, so the match info is valid and the NULL out_lac is
    // the only reason for the abort.
    first_match (solicited, "+CREG: 0,1", &match_info);
    KXModem3gppRegistrationState state;
    guint64 ci;
    KXModemAccessTechnology act;
    gboolean cgreg, cereg, c5greg;
    kx_3gpp_parse_creg_response (match_info, NULL, &state, NULL, &ci, &act,
                                 &cgreg, &cereg, &c5greg, NULL);
  });
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/creg/patterns", test_creg_patterns);
  g_test_add_func ("/3gpp/creg/unknown-state", test_creg_unknown_state);
  g_test_add_func ("/3gpp/creg/no-state-group", test_creg_no_state_group);
  g_test_add_func ("/3gpp/creg/missing-output", test_creg_missing_output);
  return g_test_run ();
}
