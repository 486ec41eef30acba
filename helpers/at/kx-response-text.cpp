/*
 * Parses the text pieces of AT replies: strips quotes and command tags, splits comma lists that
 * may hold parenthesised groups, and expands number lists with ranges into a sorted array.
 * kx_parse_uint_list splits on commas and hands each piece to append_uint_list_piece. That helper
 * checks the growing array against the 65536-value cap before it appends anything.
 */
#include "kx-response-text.h"

#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"

#include <cstring>

/* A modem listing "(0-4294967295)" must not make us allocate gigabytes. */
static constexpr guint64 MAX_UINT_LIST_VALUES = 65536;

static gint
compare_uint32 (gconstpointer a, gconstpointer b)
{
  // Compared rather than subtracted, because the difference of two guint32 values does not fit a
  // gint.
  guint32 x = *(const guint32 *) a;
  guint32 y = *(const guint32 *) b;
  return x < y ? -1 : (x > y ? 1 : 0);
}

/* Sets a core Failed error whose message quotes the modem's text made valid
 * UTF-8 (a modem may send any byte). */
static void
set_list_error (GError **error, const char *format, const char *text)
{
  g_autofree char *shown = kx::input_text (text);
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, format, shown);
}

static gboolean
check_list_room (const GArray *array, guint64 n_more, const char *str, GError **error)
{
  // The sum is 64-bit so a huge range cannot wrap: "0-4294967295" asks for 4294967296 more values
  // and fails.
  if ((guint64) array->len + n_more <= MAX_UINT_LIST_VALUES)
    return TRUE;
  g_autofree char *shown = kx::input_text (str);
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
               "couldn't parse list of integers: '%s' expands to more than %" G_GUINT64_FORMAT " values",
               shown, MAX_UINT_LIST_VALUES);
  return FALSE;
}

/* Appends the values of one comma-separated piece. */
static gboolean
append_uint_list_piece (GArray *array, char *piece, const char *str, GError **error)
{
  // A piece without a dash is a single number; otherwise the first dash splits it, so "3-5" gives
  // start "3" and stop "5".
  char *dash = strchr (piece, '-');
  if (!dash) {
    guint value;
    if (!kx_get_uint_from_str (piece, &value)) {
      set_list_error (error, "couldn't parse integer: '%s'", piece);
      return FALSE;
    }
    if (!check_list_room (array, 1, str, error))
      return FALSE;
    guint32 v = value;
    g_array_append_val (array, v);
    return TRUE;
  }

  *dash = '\0';
  const char *start_str = piece;
  const char *stop_str = dash + 1;
  guint start, stop;
  if (!kx_get_uint_from_str (start_str, &start)) {
    set_list_error (error, "couldn't parse interval start integer: '%s'", start_str);
    return FALSE;
  }
  if (!kx_get_uint_from_str (stop_str, &stop)) {
    set_list_error (error, "couldn't parse interval stop integer: '%s'", stop_str);
    return FALSE;
  }
  // An equal pair such as "4-4" yields one value.
  if (start > stop) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "interval start (%u) cannot be bigger than interval stop (%u)", start, stop);
    return FALSE;
  }
  /* A 64-bit counter: stop may be the largest 32-bit value. */
  if (!check_list_room (array, (guint64) stop - start + 1, str, error))
    return FALSE;
  for (guint64 v = start; v <= stop; v++) {
    guint32 v32 = (guint32) v;
    g_array_append_val (array, v32);
  }
  return TRUE;
}

char *
kx_strip_quotes (char *str)
{
  if (!str)
    return NULL;
  gsize len = strlen (str);
  // Both ends must be quotes. Turning them into blanks lets g_strstrip remove them together with
  // the surrounding whitespace, so "\" x \"" becomes "x".
  if (len >= 2 && str[0] == '"' && str[len - 1] == '"') {
    str[0] = ' ';
    str[len - 1] = ' ';
  }
  return g_strstrip (str);
}

const char *
kx_strip_tag (const char *str,
              const char *cmd)
{
  if (!str)
    return NULL;
  if (cmd) {
    gsize cmd_len = strlen (cmd);
    // The tag is a case-sensitive prefix; a reply without it only has its leading whitespace
    // skipped.
    if (strncmp (str, cmd, cmd_len) == 0)
      str += cmd_len;
  }
  while (*str && g_ascii_isspace (*str))
    str++;
  return str;
}

char **
kx_split_string_groups (const char *str)
{
  if (!str)
    return NULL;

  GPtrArray *items = g_ptr_array_new ();
  const char *p = str;
  while (p) {
    // Only spaces are skipped before an item, not tabs.
    while (*p == ' ')
      p++;

    const char *comma;
    if (*p == '(') {
      const char *close = strchr (p + 1, ')');
      // An unclosed group makes the rest of the text after "(" the last item.
      if (!close) {
        g_ptr_array_add (items, g_strdup (p + 1));
        break;
      }
      // Example: "(1,2),3" gives the items "1,2" and "3".
      g_ptr_array_add (items, g_strndup (p + 1, (gsize) (close - p - 1)));
      /* Text between the ")" and the next "," is dropped. */
      comma = strchr (close + 1, ',');
    } else {
      comma = strchr (p, ',');
      g_ptr_array_add (items, comma ? g_strndup (p, (gsize) (comma - p)) : g_strdup (p));
    }
    // A trailing comma adds a final empty item: "1," gives "1" and "".
    p = comma ? comma + 1 : NULL;
  }
  g_ptr_array_add (items, NULL);
  return (char **) g_ptr_array_free (items, FALSE);
}

GArray *
kx_parse_uint_list (const char  *str,
                    GError     **error)
{
  // No error is set here, so callers must handle a NULL result without an error as a separate
  // case.
  if (!str || !*str)
    return NULL;

  g_auto (GStrv) pieces = g_strsplit (str, ",", -1);
  g_autoptr (GArray) array = g_array_new (FALSE, FALSE, sizeof (guint32));
  for (guint i = 0; pieces[i]; i++)
    if (!append_uint_list_piece (array, pieces[i], str, error))
      return NULL;

  if (array->len == 0) {
    set_list_error (error, "couldn't parse list of integers: '%s'", str);
    return NULL;
  }
  // Sorting happens after building, so "7,1-3" comes out as 1,2,3,7.
  g_array_sort (array, compare_uint32);
  return (GArray *) g_steal_pointer (&array);
}
