/* rulescan: loads a directory of device rules and prints every rule,
 * numbered, with its conditions and its result, GOTOs as the rule they
 * jump to. */

#include <clocale>
#include <cstdlib>

#include <glib.h>

#include "kx-kernel-device-rules.h"
#include "kx-tool-private.h"

// Filled by option parsing when -p/--path is given and NULL otherwise; main takes the string over
// with g_steal_pointer, so it is freed on every return.
static char *path_option = NULL;

// GOption reads entries up to the all-NULL entry, so that entry has to stay last.
static const GOptionEntry entries[] = {
  { "path", 'p', 0, G_OPTION_ARG_FILENAME, &path_option, "Specify path to udev rules directory", "[PATH]" },
  { NULL, 0, 0, G_OPTION_ARG_NONE, NULL, NULL, NULL },
};

// Prints a separator, the rule's number, each condition numbered from 0, then exactly one result
// line. A rule with a NULL conditions array prints no conditions. A GOTO_TAG result, or any match
// or result type not listed below, aborts through g_assert_not_reached, so only rules whose jumps
// are already GOTO_INDEX can be printed.
static void
print_rule (const KXUdevRule *rule, guint number)
{
  g_print ("-----------------------------------------\n");
  g_print ("rule [%u]:\n", number);

  for (guint i = 0; rule->conditions && i < rule->conditions->len; i++) {
    const KXUdevRuleMatch *condition = &g_array_index (rule->conditions, KXUdevRuleMatch, i);
    switch (condition->type) {
    case KX_UDEV_RULE_MATCH_TYPE_EQUAL:
      g_print ("  [condition %u] %s == %s\n", i, condition->parameter, condition->value);
      break;
    case KX_UDEV_RULE_MATCH_TYPE_NOT_EQUAL:
      g_print ("  [condition %u] %s != %s\n", i, condition->parameter, condition->value);
      break;
    case KX_UDEV_RULE_MATCH_TYPE_UNKNOWN:
    default:
      g_assert_not_reached ();
    }
  }

  switch (rule->result.type) {
  case KX_UDEV_RULE_RESULT_TYPE_PROPERTY:
    g_print ("  [result] set property %s = %s\n", rule->result.content.property.name,
             rule->result.content.property.value);
    break;
  case KX_UDEV_RULE_RESULT_TYPE_LABEL:
    g_print ("  [result] label %s\n", rule->result.content.tag);
    break;
  case KX_UDEV_RULE_RESULT_TYPE_GOTO_INDEX:
    g_print ("  [result] jump to rule %u\n", rule->result.content.index);
    break;
  case KX_UDEV_RULE_RESULT_TYPE_GOTO_TAG:
  case KX_UDEV_RULE_RESULT_TYPE_UNKNOWN:
  default:
    g_assert_not_reached ();
  }
}

int
main (int argc, char **argv)
{
  // Takes the locale from the environment for the output that follows.
  setlocale (LC_ALL, "");
  const kx::ToolOptions options = kx::tool_parse_options (argc, argv, "- Kolvex udev rules testing", entries);

  // The path is moved into an autofree local before the version check, so it is freed even on the
  // early return for -V.
  g_autofree char *path = g_steal_pointer (&path_option);
  if (options.version) {
    kx::tool_print_version ("rulescan");
    return EXIT_SUCCESS;
  }

  if (!path)
    return kx::tool_fail ("no path specified\n");

  g_autoptr (GError) error = NULL;
  // On failure this returns NULL and sets error, which the next branch reads for its message.
  g_autoptr (GArray) rules = kx_kernel_device_generic_rules_load (path, &error);
  if (!rules)
    return kx::tool_fail ("couldn't load rules: %s", error->message);

  // Numbers each rule by its position in the array, starting at 0.
  for (guint j = 0; j < rules->len; j++)
    print_rule (&g_array_index (rules, KXUdevRule, j), j);
  return EXIT_SUCCESS;
}
