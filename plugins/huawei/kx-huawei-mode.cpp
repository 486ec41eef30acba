/*
 * Turns Huawei ^PREFMODE, ^SYSCFG and ^SYSCFGEX answers into mode combinations. Each test parser
 * reads the "=?" answer into a new GArray of records, each holding the modem's own setting value
 * with its allowed and preferred KXModemMode sets. Each response parser reads the "?" answer and
 * returns a pointer into that array, so the caller must keep the array of the same command alive
 * while using the result. ^SYSCFG and ^SYSCFGEX test answers are first cut by split_nested_groups
 * into parenthesised groups, of which only the leading ones are read. Unknown values are skipped,
 * with a log line in the ^PREFMODE and ^SYSCFG parsers, and an error comes only when nothing
 * usable is left.
 */
#include "kx-huawei-mode.h"

#include <cstring>

#include "kx-errors.h"
#include "kx-huawei-log-private.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

namespace {

/* The modes one of the modem's setting values stands for. */
struct ModeRow {
  // The number the modem reports for this setting, matched exactly.
  guint       value;
  KXModemMode modes;
};

/* One pair of characters of a ^SYSCFGEX acquisition order. */
struct OrderRow {
  // Two characters, compared case-insensitively against the answer text.
  const char *pair;
  KXModemMode mode;
};

} // namespace

// The allowed set of ^SYSCFG mode 2 and the modes of ^PREFMODE value 8.
static constexpr KXModemMode MODES_2G_3G = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G;

// Any ^PREFMODE value not in this table is logged and skipped by the test parser.
static constexpr ModeRow prefmode_modes[] = {
  { 2, KX_MODEM_MODE_2G },
  { 4, KX_MODEM_MODE_3G },
  { 8, MODES_2G_3G },
};

/* "00" (all of the others) is not a pair of its own: it is handled apart. */
static constexpr OrderRow syscfgex_orders[] = {
  { "01", KX_MODEM_MODE_2G },
  { "02", KX_MODEM_MODE_3G },
  { "03", KX_MODEM_MODE_4G },
  { "04", KX_MODEM_MODE_2G },
};

// Removing the lowest set flag with modes & (modes - 1) leaves nothing only when exactly one flag
// was set; for 2G|3G one flag remains, so the answer is FALSE.
static gboolean
is_single_mode (KXModemMode modes)
{
  return modes != KX_MODEM_MODE_NONE && (modes & (KXModemMode) (modes - 1)) == KX_MODEM_MODE_NONE;
}

/* Outside text in an error message, made valid UTF-8 (new string). */
static char *
shown (const char *text)
{
  // NULL is shown as empty text; the caller frees the result.
  return kx::input_text (text ? text : "");
}

/* Groups *******************************************************************/

static gboolean
is_group_blank (char c)
{
  // Tabs are not treated as blanks between groups.
  return c == '\r' || c == '\n' || c == ' ';
}

/* The "=?" answers of ^SYSCFG and ^SYSCFGEX are comma-separated groups, each
 * in parentheses (which may nest) or empty: "(2,13),(0-3),,," is five
 * groups. New vector of the groups without their outer parentheses, possibly
 * empty; NULL with an error when the text is not such a list. */
static char **
split_nested_groups (const char *text, GError **error)
{
  g_autoptr (GPtrArray) groups = g_ptr_array_new_with_free_func (g_free);
  const char *p = text;

  for (;;) {
    while (is_group_blank (*p))
      p++;
    if (!*p)
      break;

    // After the first group a comma is required; a leading comma yields an empty first group
    // instead.
    if (groups->len > 0) {
      if (*p != ',') {
        g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected group separator");
        return NULL;
      }
      p++;
      while (is_group_blank (*p))
        p++;
    }

    // An empty group is recorded when a comma follows at once or the text ends after a separator;
    // so "(a)," gives "a" and "", and in "(2,13),(0-3),,," each of the three last commas produces
    // an empty group.
    if (*p == ',' || !*p) {
      g_ptr_array_add (groups, g_strdup (""));
      continue;
    }
    if (*p != '(') {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Expected '(' not found");
      return NULL;
    }

    // Inner parentheses are kept in the group text; only the outer pair is dropped, tracked by
    // depth.
    const char *start = ++p;
    guint depth = 1;
    for (; *p && depth > 0; p++) {
      if (*p == '(')
        depth++;
      else if (*p == ')')
        depth--;
    }
    // The text ended before the parentheses balanced.
    if (depth > 0) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Early end of string found, unfinished group");
      return NULL;
    }
    /* p is past the closing parenthesis. */
    g_ptr_array_add (groups, g_strndup (start, (gsize) (p - 1 - start)));
  }

  // NULL ends the vector; text of only blanks gives a vector holding just NULL.
  g_ptr_array_add (groups, NULL);
  return (char **) g_ptr_array_free ((GPtrArray *) g_steal_pointer (&groups), FALSE);
}

/* ^PREFMODE ****************************************************************/

GArray *
kx_huawei_parse_prefmode_test (const char  *response,
                               gpointer     log_object,
                               GError     **error)
{
  // A NULL result is treated as a wrong answer format.
  const char *text = kx_strip_tag (response, "^PREFMODE:");
  if (!text) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected ^PREFMODE format output");
    return NULL;
  }

  // Separators run together give empty pieces, skipped below; "(2,4,8)" gives "", "2", "4", "8",
  // "".
  g_auto (GStrv) pieces = g_strsplit_set (text, " (,)\r\n", -1);
  g_autoptr (GArray) combinations = g_array_new (FALSE, FALSE, sizeof (KXHuaweiPrefmodeCombination));
  KXModemMode all = KX_MODEM_MODE_NONE;

  for (guint i = 0; pieces[i]; i++) {
    if (!pieces[i][0])
      continue;

    guint value = 0;
    if (!kx_get_uint_from_str (pieces[i], &value)) {
      kx_huawei_dbg (log_object, "error parsing ^PREFMODE value '%s'", pieces[i]);
      continue;
    }

    const ModeRow *row = NULL;
    for (const ModeRow &candidate : prefmode_modes) {
      if (candidate.value == value) {
        row = &candidate;
        break;
      }
    }
    if (!row) {
      g_autofree char *reason = g_strdup_printf ("No translation from huawei prefmode '%u' to mode", value);
      kx_huawei_dbg (log_object, "unhandled ^PREFMODE value: %s", reason);
      continue;
    }

    // Both sets start as the setting's own modes; the loop after this one widens allowed and may
    // clear preferred.
    const KXHuaweiPrefmodeCombination combination = { value, row->modes, row->modes };
    g_array_append_val (combinations, combination);
    all |= row->modes;
  }

  if (combinations->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "^PREFMODE response contains no valid values");
    return NULL;
  }

  /* Every setting allows what any of them allows; the one that stands for
   * all of it prefers nothing, and so does a lone setting. */
  for (guint i = 0; i < combinations->len; i++) {
    auto &combination = g_array_index (combinations, KXHuaweiPrefmodeCombination, i);
    combination.allowed = all;
    if (combinations->len == 1 || combination.preferred == all)
      combination.preferred = KX_MODEM_MODE_NONE;
  }
  return (GArray *) g_steal_pointer (&combinations);
}

const KXHuaweiPrefmodeCombination *
kx_huawei_parse_prefmode_response (const char    *response,
                                   const GArray  *supported,
                                   GError       **error)
{
  // Unlike the ^SYSCFG and ^SYSCFGEX response parsers, a NULL response here fails the precondition
  // instead of setting an error.
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);
  KX_RETURN_VAL_IF_FAIL (supported != NULL, NULL);

  const char *text = kx_strip_tag (response, "^PREFMODE:");
  guint value = 0;
  if (!kx_get_uint_from_str (text, &value)) {
    g_autofree char *what = shown (text);
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected PREFMODE response: '%s'", what);
    return NULL;
  }

  // The first record with the reported value wins if the test answer listed it twice.
  for (guint i = 0; i < supported->len; i++) {
    const auto *combination = &g_array_index (supported, KXHuaweiPrefmodeCombination, i);
    if (combination->prefmode == value)
      return combination;
  }
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
               "No PREFMODE combination found matching the current one (%d)", (gint) value);
  return NULL;
}

/* ^SYSCFG ******************************************************************/

/* Reads a decimal as scanf's %d does (white space, an optional sign, digits),
 * saturating at the limits of gint, and moves *p past it. */
static gboolean
scan_int (const char **p, gint *out)
{
  // Leading white space is skipped before the sign.
  const char *s = *p;
  while (g_ascii_isspace (*s))
    s++;
  const gboolean negative = (*s == '-');
  if (*s == '-' || *s == '+')
    s++;
  if (!g_ascii_isdigit (*s))
    return FALSE;

  gint64 value = 0;
  for (; g_ascii_isdigit (*s); s++)
    value = MIN (value * 10 + (*s - '0'), (gint64) G_MAXINT + 1);
  value = negative ? -value : value;
  *out = (gint) CLAMP (value, (gint64) G_MININT, (gint64) G_MAXINT);
  *p = s;
  return TRUE;
}

static void
append_syscfg (GArray *combinations, guint mode, guint acqorder, KXModemMode allowed, KXModemMode preferred)
{
  const KXHuaweiSyscfgCombination combination = { mode, acqorder, allowed, preferred };
  g_array_append_val (combinations, combination);
}

/* The combinations of the mode list and the acquisition order range of a
 * ^SYSCFG=? answer. */
static GArray *
parse_syscfg_modes (const char  *modes_text,
                    const char  *range_text,
                    gpointer     log_object,
                    GError     **error)
{
  /* "min-max"; a single number is a range up to 0, a range upside down
   * only order 0. */
  gint min = 0;
  gint max = 0;
  const char *p = range_text;
  // "0-3" gives min 0 and max 3; a number without '-' leaves max at 0, and if digits after '-'
  // fail to parse, max also stays 0.
  if (scan_int (&p, &min)) {
    if (*p == '-') {
      p++;
      scan_int (&p, &max);
    }
  } else {
    // An empty or blank range is silently taken as order 0 only; other unreadable text is logged
    // and treated the same.
    while (g_ascii_isspace (*p))
      p++;
    if (*p)
      kx_huawei_dbg (log_object, "error parsing ^SYSCFG acquisition order range '%s'", range_text);
  }
  // A reversed range such as "1" (min 1, max 0) or "3-1" collapses to order 0 alone.
  if (max < min) {
    min = 0;
    max = 0;
  }

  g_autoptr (GArray) combinations = g_array_new (FALSE, FALSE, sizeof (KXHuaweiSyscfgCombination));
  g_auto (GStrv) items = g_strsplit (modes_text, ",", -1);
  for (guint i = 0; items[i]; i++) {
    guint mode = 0;
    // Items may be quoted; quotes are stripped before the number is read.
    if (!kx_get_uint_from_str (kx_strip_quotes (items[i]), &mode)) {
      kx_huawei_dbg (log_object, "error parsing ^SYSCFG mode value: %s", items[i]);
      continue;
    }

    switch (mode) {
    // With range "0-3" mode 2 yields three records, orders 0, 1 and 2; with range "1-2" it yields
    // no automatic record, only orders 1 and 2.
    case 2:
      /* Both, in each acquisition order offered: automatic, 2G first, 3G
       * first. */
      if (min == 0)
        append_syscfg (combinations, 2, 0, MODES_2G_3G, KX_MODEM_MODE_NONE);
      if (min <= 1 && max >= 1)
        append_syscfg (combinations, 2, 1, MODES_2G_3G, KX_MODEM_MODE_2G);
      if (min <= 2 && max >= 2)
        append_syscfg (combinations, 2, 2, MODES_2G_3G, KX_MODEM_MODE_3G);
      break;
    case 13:
      // Single-mode settings are recorded only with order 0, whatever the range, and the response
      // parser relies on that.
      append_syscfg (combinations, 13, 0, KX_MODEM_MODE_2G, KX_MODEM_MODE_NONE);
      break;
    case 14:
      append_syscfg (combinations, 14, 0, KX_MODEM_MODE_3G, KX_MODEM_MODE_NONE);
      break;
    case 16:
      /* "No change": not a setting of its own. */
      break;
    default: {
      g_autofree char *reason = g_strdup_printf ("No translation from huawei prefmode '%u' to mode", mode);
      kx_huawei_dbg (log_object, "unhandled ^SYSCFG: %s", reason);
      break;
    }
    }
  }

  // Only reached when no mode item produced a record, including when every item was 16 or unknown.
  if (combinations->len == 0) {
    g_autofree char *modes_shown = shown (modes_text);
    g_autofree char *range_shown = shown (range_text);
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Cannot parse list of allowed mode combinations: '%s,%s'", modes_shown, range_shown);
    return NULL;
  }
  return (GArray *) g_steal_pointer (&combinations);
}

GArray *
kx_huawei_parse_syscfg_test (const char  *response,
                             gpointer     log_object,
                             GError     **error)
{
  if (!response || !g_str_has_prefix (response, "^SYSCFG:")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing ^SYSCFG prefix");
    return NULL;
  }

  g_auto (GStrv) groups = split_nested_groups (kx_strip_tag (response, "^SYSCFG:"), error);
  if (!groups)
    return NULL;
  // Five groups are required though only the first two are read.
  if (g_strv_length (groups) < 5) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected ^SYSCFG format");
    return NULL;
  }
  // Group 0 is the mode list and group 1 the acquisition order range.
  return parse_syscfg_modes (groups[0], groups[1], log_object, error);
}

const KXHuaweiSyscfgCombination *
kx_huawei_parse_syscfg_response (const char    *response,
                                 const GArray  *supported,
                                 GError       **error)
{
  KX_RETURN_VAL_IF_FAIL (supported != NULL, NULL);

  if (!response || !g_str_has_prefix (response, "^SYSCFG:")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing ^SYSCFG prefix");
    return NULL;
  }

  const char *text = kx_strip_tag (response, "^SYSCFG:");
  // The answer such as "2,1,..." needs at least five fields; the first is the mode, the second the
  // order.
  g_auto (GStrv) fields = g_strsplit (text, ",", -1);
  guint mode = 0;
  guint acqorder = 0;
  if (g_strv_length (fields) < 5 ||
      !kx_get_uint_from_str (fields[0], &mode) ||
      !kx_get_uint_from_str (fields[1], &acqorder)) {
    g_autofree char *what = shown (text);
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected ^SYSCFG response: '%s'", what);
    return NULL;
  }

  /* A single mode has no order to choose. */
  if (mode == 13 || mode == 14)
    acqorder = 0;

  for (guint i = 0; i < supported->len; i++) {
    const auto *combination = &g_array_index (supported, KXHuaweiSyscfgCombination, i);
    // Both mode and order must match, so an order outside the offered range finds no record.
    if (combination->mode == mode && combination->acqorder == acqorder)
      return combination;
  }
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
               "No SYSCFG combination found matching the current one (%d,%d)", (gint) mode, (gint) acqorder);
  return NULL;
}

/* ^SYSCFGEX ****************************************************************/

static void
syscfgex_combination_clear (gpointer data)
{
  // Frees only the duplicated mode text; the record itself lives inside the array.
  g_free (static_cast<KXHuaweiSyscfgexCombination *> (data)->mode);
}

GArray *
kx_huawei_parse_syscfgex_test (const char  *response,
                               GError     **error)
{
  if (!response || !g_str_has_prefix (response, "^SYSCFGEX:")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing ^SYSCFGEX prefix");
    return NULL;
  }

  g_auto (GStrv) groups = split_nested_groups (kx_strip_tag (response, "^SYSCFGEX:"), error);
  if (!groups)
    return NULL;
  if (g_strv_length (groups) < 5) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected ^SYSCFGEX format");
    return NULL;
  }

  g_autoptr (GArray) combinations = g_array_new (FALSE, FALSE, sizeof (KXHuaweiSyscfgexCombination));
  // Unreferencing the array frees every mode string, which the response parser's result borrows.
  g_array_set_clear_func (combinations, syscfgex_combination_clear);
  gboolean automatic = FALSE;
  KXModemMode all = KX_MODEM_MODE_NONE;

  /* Each item is an acquisition order: pairs of characters, one mode each,
   * the first preferred. "00" is automatic over all the others. */
  g_auto (GStrv) items = g_strsplit (groups[0], ",", -1);
  for (guint i = 0; items[i]; i++) {
    const char *item = kx_strip_quotes (items[i]);
    // "00" is not added in place but appended after the loop, so it always comes last with the
    // union of the other items. When "00" is the only item, its record allows no modes and is
    // still returned.
    if (strcmp (item, "00") == 0) {
      automatic = TRUE;
      continue;
    }

    KXModemMode allowed = KX_MODEM_MODE_NONE;
    KXModemMode preferred = KX_MODEM_MODE_NONE;
    // Pairs are read two characters at a time; a trailing odd character and unknown pairs are
    // ignored. "0302" gives allowed 4G|3G, preferred 4G.
    for (gsize pos = 0; item[pos] && item[pos + 1]; pos += 2) {
      for (const OrderRow &row : syscfgex_orders) {
        if (g_ascii_strncasecmp (item + pos, row.pair, 2) != 0)
          continue;
        allowed |= row.mode;
        // Only a known first pair sets the preference; if the first pair is unknown, preferred
        // stays NONE.
        if (pos == 0)
          preferred = row.mode;
        break;
      }
    }
    if (allowed == KX_MODEM_MODE_NONE)
      continue;
    // "03", or "0104" where both pairs mean 2G, allow a single mode and so prefer nothing.
    if (is_single_mode (allowed))
      preferred = KX_MODEM_MODE_NONE;

    // The stripped item text is kept so the response parser can compare the modem's report against
    // it.
    const KXHuaweiSyscfgexCombination combination = { g_strdup (item), allowed, preferred };
    g_array_append_val (combinations, combination);
    all |= allowed;
  }

  if (automatic) {
    const KXHuaweiSyscfgexCombination combination = { g_strdup ("00"), all, KX_MODEM_MODE_NONE };
    g_array_append_val (combinations, combination);
  }

  if (combinations->len == 0) {
    g_autofree char *what = shown (groups[0]);
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Cannot parse list of allowed mode combinations: '%s'", what);
    return NULL;
  }
  return (GArray *) g_steal_pointer (&combinations);
}

const KXHuaweiSyscfgexCombination *
kx_huawei_parse_syscfgex_response (const char    *response,
                                   const GArray  *supported,
                                   GError       **error)
{
  KX_RETURN_VAL_IF_FAIL (supported != NULL, NULL);

  if (!response || !g_str_has_prefix (response, "^SYSCFGEX:")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing ^SYSCFGEX prefix");
    return NULL;
  }

  g_auto (GStrv) fields = g_strsplit (kx_strip_tag (response, "^SYSCFGEX:"), ",", -1);
  if (g_strv_length (fields) < 5) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected ^SYSCFGEX response format");
    return NULL;
  }

  // The reported order is compared with strcmp, exactly and case included, against each stored
  // item text.
  const char *mode = kx_strip_quotes (fields[0]);
  for (guint i = 0; i < supported->len; i++) {
    const auto *combination = &g_array_index (supported, KXHuaweiSyscfgexCombination, i);
    if (strcmp (combination->mode, mode) == 0)
      return combination;
  }
  g_autofree char *what = shown (mode);
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                       "No SYSCFGEX combination found matching the current one (%s)", what);
  return NULL;
}
