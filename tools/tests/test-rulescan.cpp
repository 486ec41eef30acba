/* Runs the built rulescan (path given as the first argument) on rules
 * directories, the realistic one of the loader's tests (second argument)
 * and ones the cases write, and compares its whole output and exit
 * status. */

#include <glib.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "kx-test-process.h"
#include "kx-test-scratch-dir.h"

// Set once by main from its second and third arguments before g_test_run, and only read by the
// tests after that.
static const char *rulescan_path;
static const char *data_dir;

// Printed before each rule's block, so every expected text below starts a rule with it.
#define SEPARATOR "-----------------------------------------\n"
// Prefix of every load failure on standard error. The cases append the loader's message, which has
// no line feed of its own.
#define LOAD_ERROR "error: couldn't load rules: "

/* What the realistic directory prints. */
static const char realistic_output[] =
  /* 77-kx-port-type-hints.rules */
  SEPARATOR "rule [0]:\n"
  "  [condition 0] ACTION != add|change|move|bind\n"
  "  [result] jump to rule 12\n"
  SEPARATOR "rule [1]:\n"
  "  [condition 0] SUBSYSTEMS == usb\n"
  "  [condition 1] ENV{ID_VENDOR_ID} == 1e0e\n"
  "  [result] jump to rule 4\n"
  SEPARATOR "rule [2]:\n"
  "  [condition 0] SUBSYSTEMS == usb\n"
  "  [condition 1] ENV{ID_VENDOR_ID} == 2c7c\n"
  "  [result] jump to rule 8\n"
  SEPARATOR "rule [3]:\n"
  "  [result] jump to rule 12\n"
  SEPARATOR "rule [4]:\n"
  "  [result] label kx_port_type_hints_simtech\n"
  SEPARATOR "rule [5]:\n"
  "  [condition 0] ENV{ID_MODEL_ID} == 9001\n"
  "  [condition 1] ENV{.KX_USBIFNUM} == 01\n"
  "  [result] set property ID_KX_PORT_TYPE_GPS = 1\n"
  SEPARATOR "rule [6]:\n"
  "  [condition 0] ENV{ID_MODEL_ID} == 9001\n"
  "  [condition 1] ENV{.KX_USBIFNUM} == 02\n"
  "  [result] set property ID_KX_PORT_TYPE_AT_PRIMARY = 1\n"
  SEPARATOR "rule [7]:\n"
  "  [result] jump to rule 12\n"
  SEPARATOR "rule [8]:\n"
  "  [result] label kx_port_type_hints_quectel\n"
  SEPARATOR "rule [9]:\n"
  "  [condition 0] ENV{ID_MODEL_ID} == 0125\n"
  "  [condition 1] ENV{.KX_USBIFNUM} == 01\n"
  "  [result] set property ID_KX_PORT_TYPE_GPS = 1\n"
  SEPARATOR "rule [10]:\n"
  "  [condition 0] ENV{ID_MODEL_ID} == 0125\n"
  "  [condition 1] ENV{.KX_USBIFNUM} == 02\n"
  "  [result] set property ID_KX_PORT_TYPE_AT_PRIMARY = 1\n"
  SEPARATOR "rule [11]:\n"
  "  [condition 0] ENV{ID_MODEL_ID} == 0125\n"
  "  [condition 1] ENV{.KX_USBIFNUM} == 03\n"
  "  [result] set property ID_KX_PORT_TYPE_AT_SECONDARY = 1\n"
  SEPARATOR "rule [12]:\n"
  "  [result] label kx_port_type_hints_end\n"
  /* 78-kx-candidates.rules */
  SEPARATOR "rule [13]:\n"
  "  [condition 0] ENV{DEVTYPE} == usb_device\n"
  "  [condition 1] ENV{ID_USB_INTERFACES} == :090000:\n"
  "  [result] set property ID_KX_DEVICE_IGNORE = 1\n"
  SEPARATOR "rule [14]:\n"
  "  [condition 0] SUBSYSTEM == tty\n"
  "  [condition 1] KERNEL != tty[0-9]*\n"
  "  [result] set property ID_KX_CANDIDATE = 1\n"
  SEPARATOR "rule [15]:\n"
  "  [condition 0] SUBSYSTEM == net\n"
  "  [result] set property ID_KX_CANDIDATE = 1\n"
  /* 80-kx-tty-settings.rules */
  SEPARATOR "rule [16]:\n"
  "  [condition 0] SUBSYSTEM != tty\n"
  "  [result] jump to rule 22\n"
  SEPARATOR "rule [17]:\n"
  "  [condition 0] ENV{ID_VENDOR_ID} == 1199\n"
  "  [result] jump to rule 19\n"
  SEPARATOR "rule [18]:\n"
  "  [result] jump to rule 22\n"
  SEPARATOR "rule [19]:\n"
  "  [result] label kx_tty_settings_sierra\n"
  SEPARATOR "rule [20]:\n"
  "  [condition 0] KERNEL == ttyUSB*\n"
  "  [result] set property ID_KX_TTY_BAUDRATE = 115200\n"
  SEPARATOR "rule [21]:\n"
  "  [result] set property ID_KX_TTY_FLOW_CONTROL = rts-cts\n"
  SEPARATOR "rule [22]:\n"
  "  [result] label kx_tty_settings_end\n";

// The GOTO at index 0 resolves to the LABEL's index: property rule at 1, label at 2, so the output
// reads "jump to rule 2".
#define GOTO_RULES "GOTO=\"skip\"\nSUBSYSTEM==\"tty\", KERNEL!=\"ttyS*\", ENV{ID_KX_CANDIDATE}=\"1\"\nLABEL=\"skip\"\n"
#define GOTO_OUTPUT \
  SEPARATOR "rule [0]:\n" \
  "  [result] jump to rule 2\n" \
  SEPARATOR "rule [1]:\n" \
  "  [condition 0] SUBSYSTEM == tty\n" \
  "  [condition 1] KERNEL != ttyS*\n" \
  "  [result] set property ID_KX_CANDIDATE = 1\n" \
  SEPARATOR "rule [2]:\n" \
  "  [result] label skip\n"

namespace {

/* In args and texts, "@DIR@" stands for the case's scratch folder and
 * "@DATA@" for the realistic directory. */
struct RunCase {
  // Also the last part of the test path, as in /rulescan/<name>.
  const char *name;
  // Written before the run, so with @DIR@ the scratch folder holds only this file.
  const char *rules; /* contents of 77-kx-test.rules in the scratch folder; NULL: none */
  // Ends at the first NULL. Entries left out of an initializer are NULL, and no case fills all
  // five, so test_run's loop always meets a NULL.
  const char *args[5];
  // Whole expected standard output after fill. "" means rulescan must print nothing there.
  const char *out;
  const char *err;
  // Exit status expected once the process has exited normally.
  int         status;
};

} // namespace

// main registers each entry as its own test, passing a pointer into this static array, which stays
// valid for the whole of g_test_run.
static const RunCase run_cases[] = {
  { "realistic-directory", NULL, { "-p", "@DATA@" }, realistic_output, "", 0 },
  { "realistic-directory-long-option", NULL, { "--path=@DATA@" }, realistic_output, "", 0 },
  /* Verbose changes nothing. */
  { "verbose", NULL, { "-v", "--path", "@DATA@" }, realistic_output, "", 0 },
  { "goto-property-label", GOTO_RULES, { "-p", "@DIR@" }, GOTO_OUTPUT, "", 0 },
  { "rule-without-conditions", "ENV{ID_KX_CANDIDATE}=\"1\"\n", { "-p", "@DIR@" },
    SEPARATOR "rule [0]:\n"
    "  [result] set property ID_KX_CANDIDATE = 1\n", "", 0 },
  /* Options before an unknown one count; the failure is not reported. */
  { "unknown-option-after-path", GOTO_RULES, { "-p", "@DIR@", "--bogus" }, GOTO_OUTPUT, "", 0 },
  { "unknown-option-before-path", GOTO_RULES, { "--bogus", "-p", "@DIR@" }, "", "error: no path specified\n", 1 },
  { "no-path", NULL, { NULL }, "", "error: no path specified\n", 1 },
  { "verbose-without-path", NULL, { "-v" }, "", "error: no path specified\n", 1 },
  /* The one "error: " line without a line feed. */
  { "missing-directory", NULL, { "-p", "@DIR@/missing" }, "",
    LOAD_ERROR "No rule files found in '@DIR@/missing'", 1 },
  { "no-rules", "# nothing here\n", { "-p", "@DIR@" }, "", LOAD_ERROR "No rules loaded", 1 },
  { "bad-condition", "KERNEL=\"ttyUSB0\", ENV{A}=\"1\"\n", { "-p", "@DIR@" }, "",
    LOAD_ERROR "Invalid rule match, wrong match type: 'KERNEL=\"ttyUSB0\"'", 1 },
  { "carriage-return-line", "LABEL=\"a\"\n\r\n", { "-p", "@DIR@" }, "",
    LOAD_ERROR "Invalid rule item, missing operator: '\r'", 1 },
  { "label-before-goto", "LABEL=\"x\"\nGOTO=\"x\"\n", { "-p", "@DIR@" }, "", LOAD_ERROR "Couldn't find label 'x'", 1 },
  { "not-utf8", "LABEL=\"\xff\"\n", { "-p", "@DIR@" }, "", LOAD_ERROR "Invalid byte sequence in conversion input", 1 },
};

// Replaces every @DIR@ with dir and every @DATA@ with data_dir. For example, "@DIR@/missing" with
// dir "/tmp/s" gives "/tmp/s/missing".
static std::string
fill (const char *text, const char *dir)
{
  std::string filled = text;
  // Tokens are replaced one kind after the other, so @DIR@ is done before any @DATA@ is looked
  // for.
  for (auto [token, value] : { std::pair<std::string_view, const char *> { "@DIR@", dir }, { "@DATA@", data_dir } }) {
    // The search restarts one past the start of the replaced text.
    for (auto at = filled.find (token); at != std::string::npos; at = filled.find (token, at + 1))
      filled.replace (at, token.size (), value);
  }
  return filled;
}

static void
test_run (gconstpointer data)
{
  // The RunCase comes from run_cases through g_test_add_data_func.
  const RunCase *c = (const RunCase *) data;
  // A fresh scratch folder for each case, so cases never see each other's rules files.
  kx::test::ScratchDir scratch;
  if (c->rules)
    scratch.write ("77-kx-test.rules", c->rules);

  // Holds the filled strings, so the c_str pointers in argv stay valid until run_program returns.
  std::string args[G_N_ELEMENTS (c->args)];
  // One slot longer than args and zero-initialized, so argv is NULL-terminated even with no
  // arguments, as in the "no-path" case.
  const char *argv[G_N_ELEMENTS (c->args) + 1] = {};
  for (gsize i = 0; c->args[i]; i++) {
    args[i] = fill (c->args[i], scratch.path ());
    argv[i] = args[i].c_str ();
  }

  // Both streams and the status are collected here and checked below.
  auto run = kx::test::run_program (rulescan_path, argv);
  // Expected texts are filled with the same scratch path, so a message that quotes the path, as in
  // "missing-directory", matches exactly.
  const std::string out = fill (c->out, scratch.path ());
  const std::string err = fill (c->err, scratch.path ());
  // Checked first: status is only meaningful for a process that exited rather than being killed.
  g_assert_true (run.exited);
  g_assert_cmpstr (run.out.c_str (), ==, out.c_str ());
  g_assert_cmpstr (run.err.c_str (), ==, err.c_str ());
  g_assert_cmpint (run.status, ==, c->status);
}

static void
test_version_and_help (void)
{
  /* The version wins over everything else, a path that fails included. */
  const char *version_args[] = { "-p", "/nonexistent", "-V", NULL };
  // Passes a path that does not exist together with -V, and still expects status 0 and empty
  // standard error.
  auto version = kx::test::run_program (rulescan_path, version_args);
  g_assert_true (version.exited);
  g_assert_cmpint (version.status, ==, 0);
  g_assert_cmpstr (version.err.c_str (), ==, "");
  /* An empty line, the name and version, notice lines, an empty line. */
  g_auto (GStrv) lines = g_strsplit (version.out.c_str (), "\n", -1);
  // Splitting text that ends in "\n" yields a trailing empty piece. "\nname\nnotice\n\n" gives "",
  // name, notice, "", "", which is five, the fewest allowed.
  g_assert_cmpuint (g_strv_length (lines), >=, 5);
  const guint n = g_strv_length (lines);
  g_assert_cmpstr (lines[0], ==, "");
  g_assert_true (g_regex_match_simple ("^rulescan [0-9]+\\.[0-9]+\\.[0-9]+$", lines[1], G_REGEX_DEFAULT,
                                       G_REGEX_MATCH_DEFAULT));
  g_assert_cmpstr (lines[2], !=, "");
  // Together with the next check this means the output ends with "\n\n", an empty line after the
  // last notice line.
  g_assert_cmpstr (lines[n - 2], ==, "");
  g_assert_cmpstr (lines[n - 1], ==, "");

  // Despite the name, the long option. Its output must equal -V's byte for byte.
  const char *short_args[] = { "--version", NULL };
  auto long_version = kx::test::run_program (rulescan_path, short_args);
  g_assert_cmpstr (long_version.out.c_str (), ==, version.out.c_str ());

  const char *help_args[] = { "--help", NULL };
  // Only substrings are checked, so the help text's layout and wording around them may change.
  auto help = kx::test::run_program (rulescan_path, help_args);
  g_assert_true (help.exited);
  g_assert_cmpint (help.status, ==, 0);
  g_assert_nonnull (strstr (help.out.c_str (), "- Kolvex udev rules testing"));
  g_assert_nonnull (strstr (help.out.c_str (), "--path=[PATH]"));
  g_assert_nonnull (strstr (help.out.c_str (), "Specify path to udev rules directory"));
  g_assert_nonnull (strstr (help.out.c_str (), "Run action with verbose logs"));
  g_assert_nonnull (strstr (help.out.c_str (), "Print version"));
}

int
main (int argc, char **argv)
{
  // g_test_init removes the options it understands from argv, so the two positional arguments are
  // counted after that.
  g_test_init (&argc, &argv, NULL);
  // Both the rulescan binary and the realistic rules directory are required; without them no test
  // is registered.
  if (argc < 3) {
    g_printerr ("usage: %s RULESCAN RULES-DIRECTORY\n", argv[0]);
    return 1;
  }
  rulescan_path = argv[1];
  data_dir = argv[2];

  for (const auto &c : run_cases) {
    // Each case name is nested under /rulescan/ as its test path.
    g_autofree char *path = g_strdup_printf ("/rulescan/%s", c.name);
    g_test_add_data_func (path, &c, test_run);
  }
  // Registered after the table cases, so it runs last.
  g_test_add_func ("/rulescan/version-and-help", test_version_and_help);
  return g_test_run ();
}
