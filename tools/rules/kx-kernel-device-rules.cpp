/* Loading a directory of device rules files. */

#include "kx-kernel-device-rules.h"

#include <cstring>

#include <gio/gio.h>

#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-precondition-private.h"

/* No real rule comes near this; it keeps a file without line feeds (or a
 * device node such as /dev/zero given a rules name) from growing one line
 * without bound. */
static constexpr gsize MAX_LINE_LENGTH = 65536;

static const char *const rule_file_prefixes[] = { "77-kx-", "78-kx-", "79-kx-", "80-kx-" };

static void
udev_rule_match_clear (gpointer data)
{
  KXUdevRuleMatch *match = (KXUdevRuleMatch *) data;

  g_assert (match->type != KX_UDEV_RULE_MATCH_TYPE_UNKNOWN);
  g_assert (match->parameter != NULL);
  g_assert (match->value != NULL);
  g_free (match->parameter);
  g_free (match->value);
}

static void
udev_rule_clear (gpointer data)
{
  KXUdevRule *rule = (KXUdevRule *) data;

  switch (rule->result.type) {
  case KX_UDEV_RULE_RESULT_TYPE_PROPERTY:
    g_assert (rule->result.content.property.name != NULL);
    g_assert (rule->result.content.property.value != NULL);
    g_free (rule->result.content.property.name);
    g_free (rule->result.content.property.value);
    break;
  case KX_UDEV_RULE_RESULT_TYPE_LABEL:
  case KX_UDEV_RULE_RESULT_TYPE_GOTO_TAG:
    g_assert (rule->result.content.tag != NULL);
    g_free (rule->result.content.tag);
    break;
  case KX_UDEV_RULE_RESULT_TYPE_GOTO_INDEX:
    break;
  case KX_UDEV_RULE_RESULT_TYPE_UNKNOWN:
  default:
    g_assert_not_reached ();
  }

  if (rule->conditions)
    g_array_unref (rule->conditions);
}

/* Error messages quote rules text (valid UTF-8 by then) and paths, which
 * need not be. */
static void
set_path_error (GError **error, const char *format, const char *path)
{
  g_autofree char *valid = kx::input_text (path);
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, format, valid);
}

namespace {

enum class Operator { EQUAL, NOT_EQUAL, ASSIGN };

/* One item split at its operator; owns its two sides. */
struct Item {
  Operator op = Operator::ASSIGN;
  char    *left = NULL;
  char    *right = NULL;

  Item () = default;
  Item (const Item &) = delete;
  Item &operator= (const Item &) = delete;
  ~Item ()
  {
    g_free (left);
    g_free (right);
  }
};

} // namespace

/* The operator is the first "==", else the first "!=", else the first "=";
 * the sides are trimmed of ASCII white space, and the right one has lost
 * its double quotes first. */
static gboolean
split_item (const char *item, Item *out, GError **error)
{
  const char *at;
  gsize length;

  if ((at = strstr (item, "==")) != NULL) {
    out->op = Operator::EQUAL;
    length = 2;
  } else if ((at = strstr (item, "!=")) != NULL) {
    out->op = Operator::NOT_EQUAL;
    length = 2;
  } else if ((at = strchr (item, '=')) != NULL) {
    out->op = Operator::ASSIGN;
    length = 1;
  } else {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid rule item, missing operator: '%s'", item);
    return FALSE;
  }

  out->left = g_strstrip (g_strndup (item, (gsize) (at - item)));
  out->right = g_strstrip (g_strdelimit (g_strdup (at + length), "\"", ' '));

  if (!out->left[0]) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid rule item, missing left field: '%s'", item);
    return FALSE;
  }
  if (!out->right[0]) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid rule item, missing right field: '%s'", item);
    return FALSE;
  }
  return TRUE;
}

static gboolean
load_condition (const char *text, KXUdevRuleMatch *condition, GError **error)
{
  Item item;
  if (!split_item (text, &item, error))
    return FALSE;

  switch (item.op) {
  case Operator::EQUAL:
    condition->type = KX_UDEV_RULE_MATCH_TYPE_EQUAL;
    break;
  case Operator::NOT_EQUAL:
    condition->type = KX_UDEV_RULE_MATCH_TYPE_NOT_EQUAL;
    break;
  case Operator::ASSIGN:
  default:
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid rule match, wrong match type: '%s'", text);
    return FALSE;
  }

  condition->parameter = g_steal_pointer (&item.left);
  condition->value = g_steal_pointer (&item.right);
  return TRUE;
}

static gboolean
load_result (const char *text, KXUdevRuleResult *result, GError **error)
{
  Item item;
  if (!split_item (text, &item, error))
    return FALSE;

  if (item.op != Operator::ASSIGN) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid rule result operator: '%s'", text);
    return FALSE;
  }

  const gsize left_length = strlen (item.left);
  if (g_str_equal (item.left, "LABEL")) {
    result->type = KX_UDEV_RULE_RESULT_TYPE_LABEL;
    result->content.tag = g_steal_pointer (&item.right);
  } else if (g_str_equal (item.left, "GOTO")) {
    result->type = KX_UDEV_RULE_RESULT_TYPE_GOTO_TAG;
    result->content.tag = g_steal_pointer (&item.right);
  } else if (g_str_has_prefix (item.left, "ENV{") && g_str_has_suffix (item.left, "}")) {
    /* "ENV{" and "}" cannot overlap, so the name is what lies between. */
    result->type = KX_UDEV_RULE_RESULT_TYPE_PROPERTY;
    result->content.property.name = g_strndup (item.left + 4, left_length - 5);
    result->content.property.value = g_steal_pointer (&item.right);
  } else {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid rule result parameter: '%s'", text);
    return FALSE;
  }
  return TRUE;
}

/* Appends the rule of one line, if it holds one: every item but the last is
 * a condition, the last one the result. */
static gboolean
load_rule_from_line (GArray *rules, const char *line, GError **error)
{
  while (*line == ' ')
    line++;
  if (!*line || *line == '#')
    return TRUE;

  g_auto (GStrv) items = g_strsplit (line, ",", -1);
  const guint n_items = g_strv_length (items);

  g_autoptr (GArray) conditions = NULL;
  if (n_items > 1) {
    conditions = g_array_sized_new (FALSE, FALSE, sizeof (KXUdevRuleMatch), n_items - 1);
    g_array_set_clear_func (conditions, udev_rule_match_clear);
    for (guint i = 0; i + 1 < n_items; i++) {
      KXUdevRuleMatch condition = {};
      if (!load_condition (items[i], &condition, error))
        return FALSE;
      g_array_append_val (conditions, condition);
    }
  }

  KXUdevRule rule = {};
  if (!load_result (items[n_items - 1], &rule.result, error))
    return FALSE;
  rule.conditions = g_steal_pointer (&conditions);
  g_array_append_val (rules, rule);
  return TRUE;
}

/* A line is checked as a whole: an embedded NUL would otherwise cut it
 * short without a word. The error is the one GIO gives for a line that is
 * not UTF-8. */
static gboolean
load_rule_from_bytes (GArray *rules, const GString *line, GError **error)
{
  if (!g_utf8_validate_len (line->str, line->len, NULL)) {
    g_set_error_literal (error, G_CONVERT_ERROR, G_CONVERT_ERROR_ILLEGAL_SEQUENCE,
                         g_dgettext ("glib20", "Invalid byte sequence in conversion input"));
    return FALSE;
  }
  return load_rule_from_line (rules, line->str, error);
}

/* One line per line feed; a last line without one still counts. */
static gboolean
load_rules_from_file (GArray *rules, const char *path, GError **error)
{
  g_autoptr (GFile) file = g_file_new_for_path (path);
  g_autoptr (GFileInputStream) stream = g_file_read (file, NULL, error);
  if (!stream)
    return FALSE;

  g_autoptr (GString) line = g_string_sized_new (256);
  char buffer[4096];
  for (;;) {
    const gssize n_read = g_input_stream_read (G_INPUT_STREAM (stream), buffer, sizeof buffer, NULL, error);
    if (n_read < 0)
      return FALSE;
    if (n_read == 0)
      break;

    const char *chunk = buffer;
    gsize left = (gsize) n_read;
    while (left > 0) {
      const char *feed = (const char *) memchr (chunk, '\n', left);
      const gsize piece = feed ? (gsize) (feed - chunk) : left;
      if (line->len + piece > MAX_LINE_LENGTH) {
        g_autofree char *valid = kx::input_text (path);
        g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                     "Couldn't read rules from '%s': line longer than %" G_GSIZE_FORMAT " bytes", valid,
                     MAX_LINE_LENGTH);
        return FALSE;
      }
      g_string_append_len (line, chunk, (gssize) piece);
      if (!feed)
        break;
      if (!load_rule_from_bytes (rules, line, error))
        return FALSE;
      g_string_truncate (line, 0);
      chunk = feed + 1;
      left -= piece + 1;
    }
  }

  if (line->len > 0 && !load_rule_from_bytes (rules, line, error))
    return FALSE;
  return TRUE;
}

namespace {

/* The labels of one tag after a point of a file: the nearest one, and how
 * many there are, counted up to two. */
struct LaterLabels {
  guint nearest;
  guint count;
};

} // namespace

/* A GOTO jumps to the one LABEL of its tag that comes after it in the same
 * file: rules [first, end) are that file's. One sweep from the end notes
 * the later labels of each GOTO's tag, so that a file of many GOTOs and
 * labels costs its length, not its length squared; the GOTOs are then
 * resolved in order, and the first that fails gives the error. */
static gboolean
resolve_gotos (GArray *rules, guint first, GError **error)
{
  g_autoptr (GArray) later = g_array_sized_new (FALSE, TRUE, sizeof (LaterLabels), rules->len - first);
  g_array_set_size (later, rules->len - first);
  /* Keys are the tags of the labels, owned by the rules. */
  g_autoptr (GHashTable) labels = g_hash_table_new_full (g_str_hash, g_str_equal, NULL, g_free);

  for (guint j = rules->len; j-- > first;) {
    const KXUdevRuleResult *result = &g_array_index (rules, KXUdevRule, j).result;
    if (result->type != KX_UDEV_RULE_RESULT_TYPE_LABEL && result->type != KX_UDEV_RULE_RESULT_TYPE_GOTO_TAG)
      continue;

    LaterLabels *seen = (LaterLabels *) g_hash_table_lookup (labels, result->content.tag);
    if (result->type == KX_UDEV_RULE_RESULT_TYPE_GOTO_TAG) {
      if (seen)
        g_array_index (later, LaterLabels, j - first) = *seen;
      continue;
    }
    if (!seen) {
      seen = g_new0 (LaterLabels, 1);
      g_hash_table_insert (labels, result->content.tag, seen);
    }
    seen->nearest = j;
    seen->count = MIN (seen->count + 1, 2u);
  }

  for (guint i = first; i < rules->len; i++) {
    KXUdevRuleResult *result = &g_array_index (rules, KXUdevRule, i).result;
    if (result->type != KX_UDEV_RULE_RESULT_TYPE_GOTO_TAG)
      continue;

    const LaterLabels *seen = &g_array_index (later, LaterLabels, i - first);
    if (seen->count == 0) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't find label '%s'", result->content.tag);
      return FALSE;
    }
    if (seen->count > 1) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "More than one label '%s' found", result->content.tag);
      return FALSE;
    }

    g_free (result->content.tag);
    result->type = KX_UDEV_RULE_RESULT_TYPE_GOTO_INDEX;
    result->content.index = seen->nearest;
  }
  return TRUE;
}

static gboolean
is_rule_file_name (const char *name)
{
  for (const char *prefix : rule_file_prefixes) {
    if (g_str_has_prefix (name, prefix))
      return TRUE;
  }
  return FALSE;
}

static gint
compare_paths (gconstpointer a, gconstpointer b)
{
  return strcmp (*(const char *const *) a, *(const char *const *) b);
}

/* The rules files of the directory, sorted by path; a directory that cannot
 * be listed has none. */
static GPtrArray *
list_rule_files (const char *rules_dir)
{
  g_autoptr (GPtrArray) paths = g_ptr_array_new_with_free_func (g_free);
  g_autoptr (GFile) dir = g_file_new_for_path (rules_dir);
  g_autoptr (GFileEnumerator) enumerator =
    g_file_enumerate_children (dir, G_FILE_ATTRIBUTE_STANDARD_NAME, G_FILE_QUERY_INFO_NONE, NULL, NULL);
  if (!enumerator)
    return g_steal_pointer (&paths);

  for (;;) {
    g_autoptr (GError) error = NULL;
    g_autoptr (GFileInfo) info = g_file_enumerator_next_file (enumerator, NULL, &error);
    if (error) {
      g_ptr_array_set_size (paths, 0);
      break;
    }
    if (!info)
      break;
    const char *name = g_file_info_get_name (info);
    if (is_rule_file_name (name))
      g_ptr_array_add (paths, g_strdup_printf ("%s/%s", rules_dir, name));
  }

  g_ptr_array_sort (paths, compare_paths);
  return g_steal_pointer (&paths);
}

GArray *
kx_kernel_device_generic_rules_load (const gchar *rules_dir, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (rules_dir != NULL, NULL);

  g_autoptr (GPtrArray) paths = list_rule_files (rules_dir);
  if (paths->len == 0) {
    set_path_error (error, "No rule files found in '%s'", rules_dir);
    return NULL;
  }

  g_autoptr (GArray) rules = g_array_new (FALSE, FALSE, sizeof (KXUdevRule));
  g_array_set_clear_func (rules, udev_rule_clear);
  for (guint i = 0; i < paths->len; i++) {
    const guint first = rules->len;
    if (!load_rules_from_file (rules, (const char *) g_ptr_array_index (paths, i), error) ||
        !resolve_gotos (rules, first, error))
      return NULL;
  }

  if (rules->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No rules loaded");
    return NULL;
  }
  return g_steal_pointer (&rules);
}
