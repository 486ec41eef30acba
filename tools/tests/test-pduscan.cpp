/* Runs the built pduscan (path given as the first argument) and compares
 * its output and exit status. */

#include <glib.h>

#include "kx-test-process.h"

// Path to the pduscan binary under test, set from argv[1] in main before g_test_run runs any case.
static const char *pduscan_path;

// A full deliver PDU, written as two literals that the compiler joins; cases reuse it directly and
// as part of their arguments.
#define HOW_ARE_YOU "07914477581006500" "40B911346610089F60000208062917314080CC8F71D14969741F977FD07"

// The thirteen lines pduscan prints for HOW_ARE_YOU, in a fixed order. A field the PDU lacks
// prints "n/a", and the concat fields print 0 when the message is not part of a concatenation.
#define HOW_ARE_YOU_OUTPUT \
  "pdu type: deliver\n" \
  "smsc: +447785016005\n" \
  "number: +31641600986\n" \
  "timestamp: 2002-08-26T19:37:41+00:00\n" \
  "encoding: GSM7\n" \
  "text: How are you?\n" \
  "data: n/a\n" \
  "class: n/a\n" \
  "validity relative: n/a\n" \
  "delivery report request: no\n" \
  "concat reference: 0\n" \
  "concat max: 0\n" \
  "concat sequence: 0\n"

// Every parse failure is reported as this prefix followed by the parser's own message on stderr.
#define ERR_PREFIX "error: couldn't parse PDU: "

namespace {

// One run of pduscan and the exact result it must produce.
struct RunCase {
  const char *name;
  // NULL-terminated: a case lists at most three arguments, and aggregate initialisation leaves the
  // unused slots NULL, e.g. { "-p", HOW_ARE_YOU } leaves args[2] and args[3] NULL.
  const char *args[4];
  // The whole expected stdout; "" for the failing cases, which print nothing there.
  const char *out;
  const char *err;
  // Expected exit status: 0 on success, 1 for any missing or unparsable PDU.
  int         status;
};

} // namespace

// In the "too short" messages the first number is the byte length of the hex given, e.g.
// "0791447758" is ten hex digits, so five bytes, hence "5 < 8". The cases cover a missing PDU, bad
// hex, and a short PDU at each field the parser reads in turn.
static const RunCase run_cases[] = {
  { "deliver", { "-p", HOW_ARE_YOU }, HOW_ARE_YOU_OUTPUT, "", 0 },
  { "deliver-verbose", { "-v", "--pdu", HOW_ARE_YOU }, HOW_ARE_YOU_OUTPUT, "", 0 },
  { "concat-8bit-data",
    { "-p", "0064" "0B911346610089F6" "00F5" "20806291731408" "090500032A0302" "FF0010" },
    "pdu type: deliver\n"
    "smsc: n/a\n"
    "number: +31641600986\n"
    "timestamp: 2002-08-26T19:37:41+00:00\n"
    "encoding: 8BIT\n"
    "text: n/a\n"
    "data: FF0010\n"
    "class: 1\n"
    "validity relative: n/a\n"
    "delivery report request: yes\n"
    "concat reference: 42\n"
    "concat max: 3\n"
    "concat sequence: 2\n", "", 0 },
  { "submit-empty-data",
    { "-p", "00112A0B911346610089F60004A700" },
    "pdu type: submit\n"
    "smsc: n/a\n"
    "number: +31641600986\n"
    "timestamp: n/a\n"
    "encoding: 8BIT\n"
    "text: n/a\n"
    "data: \n"
    "class: n/a\n"
    "validity relative: 1440\n"
    "delivery report request: no\n"
    "concat reference: 0\n"
    "concat max: 0\n"
    "concat sequence: 0\n", "", 0 },
  { "status-report",
    { "-p", "00062A0B911346610089F6" "20806291731480" "2080629173142B" "14" },
    "pdu type: status-report\n"
    "smsc: n/a\n"
    "number: +31641600986\n"
    "timestamp: 2002-08-26T19:37:41+02:00\n"
    "encoding: unknown (0x0)\n"
    "text: n/a\n"
    "data: n/a\n"
    "class: n/a\n"
    "validity relative: n/a\n"
    "delivery report request: no\n"
    "concat reference: 0\n"
    "concat max: 0\n"
    "concat sequence: 0\n"
    "message reference: 42\n"
    "discharge timestamp: 2002-08-26T19:37:41-08:00\n"
    "delivery state: completed-sc-specific-reason\n", "", 0 },
  /* Options before an unknown one count; the failure is not reported. */
  { "unknown-option-after-pdu", { "-p", HOW_ARE_YOU, "--bogus" }, HOW_ARE_YOU_OUTPUT, "", 0 },
  { "unknown-option-before-pdu", { "--bogus", "-p", HOW_ARE_YOU }, "", "error: no PDU specified\n", 1 },
  { "no-pdu", { NULL }, "", "error: no PDU specified\n", 1 },
  { "empty-pdu", { "-p", "" }, "",
    ERR_PREFIX "Couldn't convert 3GPP PDU from hex to binary: Hex conversion failed: empty string\n", 1 },
  { "odd-hex", { "-p", "000" }, "",
    ERR_PREFIX "Couldn't convert 3GPP PDU from hex to binary: Hex conversion failed: invalid input length\n", 1 },
  { "bad-hex", { "-p", "00zz" }, "",
    ERR_PREFIX "Couldn't convert 3GPP PDU from hex to binary: Hex byte conversion from 'zz' failed\n", 1 },
  { "utf8-hex", { "-p", "0\xc3\xa9" "0" }, "",
    ERR_PREFIX "Couldn't convert 3GPP PDU from hex to binary: Hex byte conversion from '0\xc3\xa9' failed\n", 1 },
  { "unhandled-type", { "-p", "0003" }, "", ERR_PREFIX "Unhandled message type: 0x03\n", 1 },
  { "short-smsc-address", { "-p", "0791447758" }, "",
    ERR_PREFIX "PDU too short, cannot read SMSC address: 5 < 8\n", 1 },
  { "short-tp-mti", { "-p", "00" }, "", ERR_PREFIX "PDU too short, cannot read TP-MTI: 1 < 2\n", 1 },
  { "short-message-reference", { "-p", "0001" }, "",
    ERR_PREFIX "PDU too short, cannot read message reference: 2 < 3\n", 1 },
  { "short-number-digits", { "-p", "0004" }, "",
    ERR_PREFIX "PDU too short, cannot read number of digits in number: 2 < 3\n", 1 },
  { "short-number", { "-p", "00040B9113" }, "", ERR_PREFIX "PDU too short, cannot read number: 5 < 10\n", 1 },
  { "short-deliver", { "-p", "00040B911346610089F600002080" }, "",
    ERR_PREFIX "PDU too short, cannot read PID/DCS/Timestamp: 14 < 19\n", 1 },
  { "short-submit", { "-p", "001100" "0B911346610089F6" "0000" }, "",
    ERR_PREFIX "PDU too short, cannot read PID/DCS/Validity: 13 < 14\n", 1 },
  { "short-status-report", { "-p", "00062A0B911346610089F6" "20806291731408" }, "",
    ERR_PREFIX "PDU too short, cannot read Timestamps/TP-STATUS: 18 < 26\n", 1 },
  { "short-tp-pid", { "-p", "00062A0B911346610089F6" "20806291731408" "20806291731408" "0001" }, "",
    ERR_PREFIX "PDU too short, cannot read TP-PID: 27 < 28\n", 1 },
  { "short-tp-dcs", { "-p", "00062A0B911346610089F6" "20806291731408" "20806291731408" "0002" }, "",
    ERR_PREFIX "PDU too short, cannot read TP-DCS: 27 < 28\n", 1 },
  { "short-tp-udl", { "-p", "00040B911346610089F60000" "20806291731408" }, "",
    ERR_PREFIX "PDU too short, cannot read TP-UDL: 19 < 20\n", 1 },
  { "short-tp-ud", { "-p", "00040B911346610089F60000" "20806291731408" "0CC8F7" }, "",
    ERR_PREFIX "PDU too short, cannot read TP-UD: 22 < 31\n", 1 },
  { "short-udh", { "-p", "00440B911346610089F60004" "20806291731408" "020A00" }, "",
    ERR_PREFIX "PDU too short, cannot read UDH: 22 < 31\n", 1 },
};

// Each case is a separate GTest, named /pduscan/<name> by main.
static void
test_run (gconstpointer data)
{
  const RunCase *c = (const RunCase *) data;

  auto run = kx::test::run_program (pduscan_path, c->args);
  // The process must end by exiting, not by a signal, before its status means anything.
  g_assert_true (run.exited);
  // stdout and stderr are compared whole, so any extra or missing line fails the case.
  g_assert_cmpstr (run.out.c_str (), ==, c->out);
  g_assert_cmpstr (run.err.c_str (), ==, c->err);
  g_assert_cmpint (run.status, ==, c->status);
}

// Checks that -V and --help both exit 0 on their own.
static void
test_version_and_help (void)
{
  /* The version wins over a PDU, valid or not. */
  const char *version_args[] = { "-V", "-p", "zz", NULL };
  // "zz" is not valid hex, so a parse attempt would print an error and exit 1; the asserts below
  // require that neither happens.
  auto version = kx::test::run_program (pduscan_path, version_args);
  g_assert_true (version.exited);
  g_assert_cmpint (version.status, ==, 0);
  const char *out = version.out.c_str ();
  g_assert_true (g_str_has_prefix (out, "pduscan "));
  g_assert_nonnull (strchr (out, '\n'));
  // strchr finds the first newline and the rest must be just "\n", so the version output is a
  // single line.
  g_assert_cmpstr (strchr (out, '\n'), ==, "\n");
  g_assert_cmpstr (version.err.c_str (), ==, "");

  const char *help_args[] = { "--help", NULL };
  auto help = kx::test::run_program (pduscan_path, help_args);
  g_assert_true (help.exited);
  g_assert_cmpint (help.status, ==, 0);
  // The help must carry the tool's description, the --pdu argument format and the verbose option's
  // text.
  g_assert_nonnull (strstr (help.out.c_str (), "- Kolvex SMS PDU parser"));
  g_assert_nonnull (strstr (help.out.c_str (), "--pdu=[0123456789ABCDEF..]"));
  g_assert_nonnull (strstr (help.out.c_str (), "Run action with verbose logs"));
}

int
main (int argc, char **argv)
{
  // g_test_init removes GTest's own options from argv first, so argv[1] is the pduscan path.
  g_test_init (&argc, &argv, NULL);
  if (argc < 2) {
    g_printerr ("usage: %s PDUSCAN\n", argv[0]);
    return 1;
  }
  pduscan_path = argv[1];

  // c refers into the static run_cases table, so the data pointer stays valid until the test runs.
  for (const auto &c : run_cases) {
    g_autofree char *path = g_strdup_printf ("/pduscan/%s", c.name);
    g_test_add_data_func (path, &c, test_run);
  }
  g_test_add_func ("/pduscan/version-and-help", test_version_and_help);

  return g_test_run ();
}
