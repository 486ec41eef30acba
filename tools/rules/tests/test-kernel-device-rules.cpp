/* The device-rules loader on rules directories written by the cases, and on
 * a realistic directory (path given as the first argument). */

#include <gio/gio.h>

#include <cstring>
#include <string>
#include <string_view>

#include "kx-errors.h"
#include "kx-kernel-device-rules.h"
#include "kx-test-errors.h"
#include "kx-test-scratch-dir.h"

using namespace std::string_view_literals;

static const char *data_dir;

/* One rule per line: "N: conditions -> result", values quoted so that
 * blanks in them show. A rule without conditions has no array of them. */
static std::string
dump_rules (const GArray *rules)
{
  std::string text;
  for (guint j = 0; j < rules->len; j++) {
    const KXUdevRule *rule = &g_array_index (rules, KXUdevRule, j);
    g_assert_true (rule->conditions == NULL || rule->conditions->len > 0);
    g_autofree char *number = g_strdup_printf ("%u:", j);
    text += number;
    for (guint i = 0; rule->conditions && i < rule->conditions->len; i++) {
      const KXUdevRuleMatch *match = &g_array_index (rule->conditions, KXUdevRuleMatch, i);
      const char *op = match->type == KX_UDEV_RULE_MATCH_TYPE_EQUAL       ? "=="
                       : match->type == KX_UDEV_RULE_MATCH_TYPE_NOT_EQUAL ? "!="
                                                                          : "??";
      g_autofree char *condition = g_strdup_printf ("%s %s %s '%s'", i ? "," : "", match->parameter, op, match->value);
      text += condition;
    }
    g_autofree char *result = NULL;
    switch (rule->result.type) {
    case KX_UDEV_RULE_RESULT_TYPE_PROPERTY:
      result = g_strdup_printf (" -> set '%s' = '%s'\n", rule->result.content.property.name,
                                rule->result.content.property.value);
      break;
    case KX_UDEV_RULE_RESULT_TYPE_LABEL:
      result = g_strdup_printf (" -> label '%s'\n", rule->result.content.tag);
      break;
    case KX_UDEV_RULE_RESULT_TYPE_GOTO_INDEX:
      result = g_strdup_printf (" -> jump %u\n", rule->result.content.index);
      break;
    default:
      result = g_strdup_printf (" -> result of type %d\n", (int) rule->result.type);
      break;
    }
    text += result;
  }
  return text;
}

namespace {

struct File {
  const char      *name;
  std::string_view contents;
};

enum class Outcome {
  RULES,         /* expect: the dump of the rules */
  RULES_ERROR,   /* expect: the loader's message (core domain, failed) */
  NOT_UTF8,      /* expect: GIO's error for a line that is not UTF-8 */
};

struct LoadCase {
  const char *name;
  File        files[6];
  Outcome     outcome;
  const char *expect; /* "@DIR@" stands for the scratch folder */
  const char *load = NULL; /* folder to load, relative; NULL: the scratch folder */
};

} // namespace

#define RULE_FILE(contents) { { "77-kx-test.rules", contents } }

static const LoadCase load_cases[] = {
  /* What loads */
  { "one-condition", RULE_FILE ("ID_VENDOR_ID==\"1e0e\", ENV{ID_KX_CANDIDATE}=\"1\"\n"),
    Outcome::RULES, "0: ID_VENDOR_ID == '1e0e' -> set 'ID_KX_CANDIDATE' = '1'\n" },
  { "label-alone", RULE_FILE ("LABEL=\"kx_end\"\n"), Outcome::RULES, "0: -> label 'kx_end'\n" },
  { "blanks-and-not-equal", RULE_FILE ("  KERNEL != \"tty*\" ,  SUBSYSTEM==\"tty\",ENV{X} = \" spaced  value \"\n"),
    Outcome::RULES, "0: KERNEL != 'tty*', SUBSYSTEM == 'tty' -> set 'X' = 'spaced  value'\n" },
  /* Every double quote becomes a blank before the trim. */
  { "inner-quotes", RULE_FILE ("ENV{X}=\"a\"b\"\n"), Outcome::RULES, "0: -> set 'X' = 'a b'\n" },
  { "empty-property-name", RULE_FILE ("ENV{}=\"v\"\n"), Outcome::RULES, "0: -> set '' = 'v'\n" },
  { "comments-and-blank-lines", RULE_FILE ("# a comment\n\n   # indented\n    \nLABEL=\"x\"\n# last\n"),
    Outcome::RULES, "0: -> label 'x'\n" },
  /* The carriage return of each line is trimmed from the last item. */
  { "crlf-line-ends", RULE_FILE ("A==\"b\", ENV{C}=\"d\"\r\nLABEL=\"e\"\r\n"), Outcome::RULES,
    "0: A == 'b' -> set 'C' = 'd'\n"
    "1: -> label 'e'\n" },
  { "no-final-line-feed", RULE_FILE ("LABEL=\"a\"\nLABEL=\"b\""), Outcome::RULES,
    "0: -> label 'a'\n"
    "1: -> label 'b'\n" },
  { "goto-resolved", RULE_FILE ("GOTO=\"skip\"\nENV{A}=\"1\"\nLABEL=\"skip\"\n"), Outcome::RULES,
    "0: -> jump 2\n"
    "1: -> set 'A' = '1'\n"
    "2: -> label 'skip'\n" },
  /* Each GOTO takes the one later label of its tag, wherever other GOTOs
   * and labels stand. */
  { "gotos-interleaved",
    RULE_FILE ("GOTO=\"a\"\nGOTO=\"b\"\nGOTO=\"a\"\nLABEL=\"b\"\nGOTO=\"c\"\nLABEL=\"a\"\nLABEL=\"c\"\n"),
    Outcome::RULES,
    "0: -> jump 5\n"
    "1: -> jump 3\n"
    "2: -> jump 5\n"
    "3: -> label 'b'\n"
    "4: -> jump 6\n"
    "5: -> label 'a'\n"
    "6: -> label 'c'\n" },
  /* The index counts the first file's rules; the first file's label of the
   * same tag is no target. */
  { "goto-in-second-file",
    { { "77-kx-a.rules", "ENV{A}=\"1\"\nLABEL=\"x\"\n" },
      { "78-kx-b.rules", "A==\"1\", GOTO=\"x\"\nENV{B}=\"2\"\nLABEL=\"x\"\n" } },
    Outcome::RULES,
    "0: -> set 'A' = '1'\n"
    "1: -> label 'x'\n"
    "2: A == '1' -> jump 4\n"
    "3: -> set 'B' = '2'\n"
    "4: -> label 'x'\n" },
  /* Files are read in path order; only the four prefixes count, and the
   * rest of the name is free. */
  { "file-selection-and-order",
    { { "80-kx-z", "LABEL=\"80-kx-z\"\n" },
      { "77-kx-b.rules", "LABEL=\"77-kx-b.rules\"\n" },
      { "79-kx-a.rules", "LABEL=\"79-kx-a.rules\"\n" },
      { "78-kx-", "LABEL=\"78-kx-\"\n" },
      { "76-kx-a.rules", "not read" },
      { "77-KX-a.rules", "not read" } },
    Outcome::RULES,
    "0: -> label '77-kx-b.rules'\n"
    "1: -> label '78-kx-'\n"
    "2: -> label '79-kx-a.rules'\n"
    "3: -> label '80-kx-z'\n" },

  /* Which files */
  { "no-rule-files",
    { { "76-kx-a.rules", "LABEL=\"a\"\n" }, { "x77-kx-a.rules", "LABEL=\"a\"\n" }, { "81-kx-a.rules", "LABEL=\"a\"\n" },
      { "77-kx", "LABEL=\"a\"\n" } },
    Outcome::RULES_ERROR, "No rule files found in '@DIR@'" },
  { "missing-directory", {}, Outcome::RULES_ERROR, "No rule files found in '@DIR@/missing'", "missing" },
  { "only-comments", { { "77-kx-a.rules", "# nothing\n\n" }, { "78-kx-b.rules", "" } }, Outcome::RULES_ERROR,
    "No rules loaded" },

  /* Items */
  { "missing-operator", RULE_FILE ("KERNEL\n"), Outcome::RULES_ERROR, "Invalid rule item, missing operator: 'KERNEL'" },
  { "trailing-comma", RULE_FILE ("KERNEL==\"x\", SUBSYSTEM==\"tty\",\n"), Outcome::RULES_ERROR,
    "Invalid rule item, missing operator: ''" },
  { "missing-left-field", RULE_FILE ("==\"x\", LABEL=\"y\"\n"), Outcome::RULES_ERROR,
    "Invalid rule item, missing left field: '==\"x\"'" },
  { "blank-left-field", RULE_FILE (" \t= \"x\"\n"), Outcome::RULES_ERROR,
    "Invalid rule item, missing left field: '\t= \"x\"'" },
  { "missing-right-field", RULE_FILE ("KERNEL==\"\", LABEL=\"y\"\n"), Outcome::RULES_ERROR,
    "Invalid rule item, missing right field: 'KERNEL==\"\"'" },
  { "missing-result-value", RULE_FILE ("LABEL=\n"), Outcome::RULES_ERROR,
    "Invalid rule item, missing right field: 'LABEL='" },
  /* Leading tabs are not skipped, and a lone carriage return is no blank
   * line. */
  { "tabs-only", RULE_FILE ("LABEL=\"a\"\n\t\t\n"), Outcome::RULES_ERROR, "Invalid rule item, missing operator: '\t\t'" },
  { "carriage-return-only", RULE_FILE ("LABEL=\"a\"\r\n\r\nLABEL=\"b\"\r\n"), Outcome::RULES_ERROR,
    "Invalid rule item, missing operator: '\r'" },
  { "condition-single-equals", RULE_FILE ("KERNEL=\"ttyUSB0\", ENV{A}=\"1\"\n"), Outcome::RULES_ERROR,
    "Invalid rule match, wrong match type: 'KERNEL=\"ttyUSB0\"'" },
  /* Quotes do not protect a comma. */
  { "comma-in-quotes", RULE_FILE ("ENV{A}=\"a,b\"\n"), Outcome::RULES_ERROR,
    "Invalid rule match, wrong match type: 'ENV{A}=\"a'" },
  { "result-double-equals", RULE_FILE ("KERNEL==\"x\", ENV{A}==\"1\"\n"), Outcome::RULES_ERROR,
    "Invalid rule result operator: ' ENV{A}==\"1\"'" },
  { "result-not-equal", RULE_FILE ("LABEL!=\"x\"\n"), Outcome::RULES_ERROR, "Invalid rule result operator: 'LABEL!=\"x\"'" },
  { "result-value-with-double-equals", RULE_FILE ("ENV{A}=\"x==y\"\n"), Outcome::RULES_ERROR,
    "Invalid rule result operator: 'ENV{A}=\"x==y\"'" },
  { "result-parameter", RULE_FILE ("KERNEL==\"x\", NAME=\"y\"\n"), Outcome::RULES_ERROR,
    "Invalid rule result parameter: ' NAME=\"y\"'" },
  { "result-parameter-unclosed", RULE_FILE ("ENV{A=\"1\"\n"), Outcome::RULES_ERROR,
    "Invalid rule result parameter: 'ENV{A=\"1\"'" },
  { "result-parameter-case", RULE_FILE ("label=\"x\"\n"), Outcome::RULES_ERROR,
    "Invalid rule result parameter: 'label=\"x\"'" },
  /* The first failing item ends the line, conditions before the result. */
  { "first-failing-item", RULE_FILE ("A=\"1\", B\n"), Outcome::RULES_ERROR,
    "Invalid rule match, wrong match type: 'A=\"1\"'" },

  /* Labels */
  { "label-before-goto", RULE_FILE ("LABEL=\"x\"\nGOTO=\"x\"\n"), Outcome::RULES_ERROR, "Couldn't find label 'x'" },
  { "label-in-later-file", { { "77-kx-a.rules", "GOTO=\"x\"\n" }, { "78-kx-b.rules", "LABEL=\"x\"\n" } },
    Outcome::RULES_ERROR, "Couldn't find label 'x'" },
  { "label-twice", RULE_FILE ("GOTO=\"x\"\nLABEL=\"x\"\nGOTO=\"x\"\nLABEL=\"x\"\n"), Outcome::RULES_ERROR,
    "More than one label 'x' found" },
  /* GOTOs fail in their order: the first failing one gives the error. */
  { "first-failing-goto-missing",
    RULE_FILE ("GOTO=\"a\"\nGOTO=\"b\"\nLABEL=\"b\"\nLABEL=\"b\"\n"), Outcome::RULES_ERROR,
    "Couldn't find label 'a'" },
  { "first-failing-goto-twice",
    RULE_FILE ("GOTO=\"b\"\nGOTO=\"a\"\nLABEL=\"b\"\nLABEL=\"b\"\n"), Outcome::RULES_ERROR,
    "More than one label 'b' found" },
  /* A second label before the GOTO does not count. */
  { "label-twice-one-after", RULE_FILE ("LABEL=\"x\"\nGOTO=\"x\"\nLABEL=\"x\"\nGOTO=\"y\"\nLABEL=\"y\"\n"),
    Outcome::RULES,
    "0: -> label 'x'\n"
    "1: -> jump 2\n"
    "2: -> label 'x'\n"
    "3: -> jump 4\n"
    "4: -> label 'y'\n" },
  { "label-tag-byte-equal", RULE_FILE ("GOTO=\"x\"\nLABEL=\"X\"\n"), Outcome::RULES_ERROR, "Couldn't find label 'x'" },

  /* Errors after rules were loaded: what was loaded is released (the
   * sanitizers see a leak otherwise). */
  { "error-after-rules",
    { { "77-kx-a.rules", "A==\"1\", B!=\"2\", ENV{C}=\"3\"\nGOTO=\"end\"\nLABEL=\"end\"\n" },
      { "78-kx-b.rules", "LABEL=\"x\"\nA==\"1\", ENV{B}=\"2\"\nA==\"1\", ENV{B}==\"2\"\n" } },
    Outcome::RULES_ERROR, "Invalid rule result operator: ' ENV{B}==\"2\"'" },
  { "label-error-after-rules",
    { { "77-kx-a.rules", "ENV{A}=\"1\"\n" }, { "78-kx-b.rules", "A==\"1\", GOTO=\"nowhere\"\nLABEL=\"x\"\n" } },
    Outcome::RULES_ERROR, "Couldn't find label 'nowhere'" },

  /* Bytes that are no UTF-8 text */
  { "invalid-utf8", RULE_FILE ("LABEL=\"a\"\nLABEL=\"\xff\"\n"), Outcome::NOT_UTF8, NULL },
  { "invalid-utf8-in-comment", RULE_FILE ("# \xc3\n"), Outcome::NOT_UTF8, NULL },
  { "nul-byte", RULE_FILE ("LABEL=\"a\0b\"\n"sv), Outcome::NOT_UTF8, NULL },
  { "nul-byte-in-comment", RULE_FILE ("# \0\nLABEL=\"a\"\n"sv), Outcome::NOT_UTF8, NULL },
  { "binary",
    RULE_FILE ("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0\x40\x10\0\0\0\0\0\0\n\xfe\xff"sv),
    Outcome::NOT_UTF8, NULL },
};

/* What GIO's line reader says of a line that is not UTF-8. */
static GError *
gio_not_utf8_error (void)
{
  g_autoptr (GInputStream) bytes = g_memory_input_stream_new_from_data ("\xff\n", 2, NULL);
  g_autoptr (GDataInputStream) lines = g_data_input_stream_new (bytes);
  GError *error = NULL;
  g_autofree char *line = g_data_input_stream_read_line_utf8 (lines, NULL, NULL, &error);
  g_assert_null (line);
  g_assert_nonnull (error);
  return error;
}

static std::string
fill_dir (const char *text, const char *dir)
{
  std::string filled = text;
  for (auto at = filled.find ("@DIR@"); at != std::string::npos; at = filled.find ("@DIR@", at + 1))
    filled.replace (at, 5, dir);
  return filled;
}

static void
test_load (gconstpointer data)
{
  const LoadCase *c = (const LoadCase *) data;
  kx::test::ScratchDir scratch;
  for (const File &file : c->files) {
    if (file.name)
      scratch.write (file.name, file.contents);
  }

  const std::string dir = c->load ? scratch.path_of (c->load) : std::string (scratch.path ());
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (dir.c_str (), &error);

  switch (c->outcome) {
  case Outcome::RULES:
    g_assert_no_error (error);
    g_assert_nonnull (rules);
    {
      const std::string dump = dump_rules (rules);
      g_assert_cmpstr (dump.c_str (), ==, c->expect);
    }
    break;
  case Outcome::RULES_ERROR:
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, fill_dir (c->expect, scratch.path ()).c_str ());
    g_assert_null (rules);
    break;
  case Outcome::NOT_UTF8: {
    g_autoptr (GError) expected = gio_not_utf8_error ();
    kx::test::assert_error (error, expected->domain, expected->code, expected->message);
    g_assert_null (rules);
    break;
  }
  }
}

/* Lines are read up to 65536 bytes: one that long loads, a longer one is
 * refused with the file named, whether it ends in a line feed or not. */
static void
test_line_length (void)
{
  const std::string value (65536 - strlen ("ENV{X}=\"\""), 'v');
  const std::string longest = "ENV{X}=\"" + value + "\"";

  {
    kx::test::ScratchDir scratch;
    scratch.write ("77-kx-long.rules", "LABEL=\"a\"\n" + longest + "\nLABEL=\"b\"\n");
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (scratch.path (), &error);
    g_assert_no_error (error);
    g_assert_cmpuint (rules->len, ==, 3);
    const KXUdevRule *rule = &g_array_index (rules, KXUdevRule, 1);
    g_assert_cmpint (rule->result.type, ==, KX_UDEV_RULE_RESULT_TYPE_PROPERTY);
    g_assert_cmpstr (rule->result.content.property.value, ==, value.c_str ());
  }

  for (const char *tail : { "\n", "" }) {
    kx::test::ScratchDir scratch;
    const std::string path = scratch.write ("77-kx-long.rules", "LABEL=\"a\"\n" + longest + "x" + tail);
    g_autoptr (GError) error = NULL;
    g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (scratch.path (), &error);
    const std::string message = "Couldn't read rules from '" + path + "': line longer than 65536 bytes";
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, message.c_str ());
    g_assert_null (rules);
  }

  /* A line much longer still, without any line feed, stops at the limit. */
  kx::test::ScratchDir scratch;
  scratch.write ("77-kx-long.rules", std::string (4 * 1024 * 1024, '#'));
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (scratch.path (), &error);
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
  g_assert_null (rules);
}

/* A rules name on something that cannot be read as a file ends the load
 * with the error of opening it. */
static void
test_unreadable_entry (void)
{
  kx::test::ScratchDir scratch;
  scratch.write ("77-kx-a.rules", "LABEL=\"a\"\n");
  scratch.make_dir ("78-kx-folder");

  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (scratch.path (), &error);
  g_assert_error (error, G_IO_ERROR, G_IO_ERROR_IS_DIRECTORY);
  g_assert_null (rules);
}

/* A path that is not UTF-8 still gives a message that is. */
static void
test_non_utf8_path (void)
{
  kx::test::ScratchDir scratch;
  const std::string dir = scratch.path_of ("r\xff");

  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (dir.c_str (), &error);
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
  g_assert_true (g_utf8_validate (error->message, -1, NULL));
  g_assert_true (g_str_has_prefix (error->message, "No rule files found in '"));
  g_assert_null (rules);
}

/* A realistic rules directory, as a whole. */
static void
test_realistic_directory (void)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (data_dir, &error);
  g_assert_no_error (error);
  const std::string dump = dump_rules (rules);
  g_assert_cmpstr (dump.c_str (), ==,
                   /* 77-kx-port-type-hints.rules */
                   "0: ACTION != 'add|change|move|bind' -> jump 12\n"
                   "1: SUBSYSTEMS == 'usb', ENV{ID_VENDOR_ID} == '1e0e' -> jump 4\n"
                   "2: SUBSYSTEMS == 'usb', ENV{ID_VENDOR_ID} == '2c7c' -> jump 8\n"
                   "3: -> jump 12\n"
                   "4: -> label 'kx_port_type_hints_simtech'\n"
                   "5: ENV{ID_MODEL_ID} == '9001', ENV{.KX_USBIFNUM} == '01' -> set 'ID_KX_PORT_TYPE_GPS' = '1'\n"
                   "6: ENV{ID_MODEL_ID} == '9001', ENV{.KX_USBIFNUM} == '02' -> set 'ID_KX_PORT_TYPE_AT_PRIMARY' = '1'\n"
                   "7: -> jump 12\n"
                   "8: -> label 'kx_port_type_hints_quectel'\n"
                   "9: ENV{ID_MODEL_ID} == '0125', ENV{.KX_USBIFNUM} == '01' -> set 'ID_KX_PORT_TYPE_GPS' = '1'\n"
                   "10: ENV{ID_MODEL_ID} == '0125', ENV{.KX_USBIFNUM} == '02' -> set 'ID_KX_PORT_TYPE_AT_PRIMARY' = '1'\n"
                   "11: ENV{ID_MODEL_ID} == '0125', ENV{.KX_USBIFNUM} == '03' -> set 'ID_KX_PORT_TYPE_AT_SECONDARY' = '1'\n"
                   "12: -> label 'kx_port_type_hints_end'\n"
                   /* 78-kx-candidates.rules */
                   "13: ENV{DEVTYPE} == 'usb_device', ENV{ID_USB_INTERFACES} == ':090000:' -> set 'ID_KX_DEVICE_IGNORE' = '1'\n"
                   "14: SUBSYSTEM == 'tty', KERNEL != 'tty[0-9]*' -> set 'ID_KX_CANDIDATE' = '1'\n"
                   "15: SUBSYSTEM == 'net' -> set 'ID_KX_CANDIDATE' = '1'\n"
                   /* 80-kx-tty-settings.rules */
                   "16: SUBSYSTEM != 'tty' -> jump 22\n"
                   "17: ENV{ID_VENDOR_ID} == '1199' -> jump 19\n"
                   "18: -> jump 22\n"
                   "19: -> label 'kx_tty_settings_sierra'\n"
                   "20: KERNEL == 'ttyUSB*' -> set 'ID_KX_TTY_BAUDRATE' = '115200'\n"
                   "21: -> set 'ID_KX_TTY_FLOW_CONTROL' = 'rts-cts'\n"
                   "22: -> label 'kx_tty_settings_end'\n");
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  if (argc < 2) {
    g_printerr ("usage: %s RULES-DIRECTORY\n", argv[0]);
    return 1;
  }
  data_dir = argv[1];

  for (const LoadCase &c : load_cases) {
    g_autofree char *path = g_strdup_printf ("/kernel-device-rules/load/%s", c.name);
    g_test_add_data_func (path, &c, test_load);
  }
  g_test_add_func ("/kernel-device-rules/line-length", test_line_length);
  g_test_add_func ("/kernel-device-rules/unreadable-entry", test_unreadable_entry);
  g_test_add_func ("/kernel-device-rules/non-utf8-path", test_non_utf8_path);
  g_test_add_func ("/kernel-device-rules/realistic-directory", test_realistic_directory);
  return g_test_run ();
}
