/* The robustness cases of reply parsers. */

#include "kx-test-robustness.h"

#include <cstring>

namespace kx::test {

/* The input being parsed, for the failure message. */
static const char *current_input;

void
check_outcome (gboolean ok, GError *const *error_location)
{
  const GError *error = *error_location;
  if (ok ? error == NULL : error != NULL)
    return;
  g_autofree char *input = g_strescape (current_input ? current_input : "", NULL);
  g_autofree char *message =
    ok ? g_strdup_printf ("success with the error \"%s\" on \"%s\"", error->message, input)
       : g_strdup_printf ("failure without an error on \"%s\"", input);
  g_assertion_message (G_LOG_DOMAIN, __FILE__, __LINE__, G_STRFUNC, message);
}

/* Runs the parser on an exact-size heap copy of the first len bytes. */
static void
run_exact (const ReplyParser &parser, const char *text, gsize len)
{
  g_autofree char *copy = (char *) g_malloc (len + 1);
  memcpy (copy, text, len);
  copy[len] = '\0';
  current_input = copy;
  parser.parse (copy);
  current_input = NULL;
}

template <typename Fn>
static void
for_each_reply (const ReplyParser &parser, Fn &&fn)
{
  for (const char *reply : parser.replies) {
    if (!reply)
      break;
    fn (reply, strlen (reply));
  }
}

static void
test_truncated (gconstpointer data)
{
  const auto &parser = *static_cast<const ReplyParser *> (data);
  for_each_reply (parser, [&] (const char *reply, gsize len) {
    for (gsize n = 0; n <= len; n++)
      run_exact (parser, reply, n);
  });
}

static void
test_mutated (gconstpointer data)
{
  const auto &parser = *static_cast<const ReplyParser *> (data);
  /* Separators, brackets, signs, digits past the ranges, quotes, blanks,
   * line ends and bytes that are no UTF-8. */
  static const char replacements[] = ",()-+9\" \r\n:#\xff\x80";

  for_each_reply (parser, [&] (const char *reply, gsize len) {
    g_autofree char *text = (char *) g_malloc (len + 1);
    for (gsize i = 0; i < len; i++) {
      memcpy (text, reply, len + 1);
      for (gsize r = 0; r < sizeof (replacements) - 1; r++) {
        text[i] = replacements[r];
        run_exact (parser, text, len);
      }
      /* Without byte i. */
      memcpy (text, reply, i);
      memcpy (text + i, reply + i + 1, len - i);
      run_exact (parser, text, len - 1);
      /* Byte i twice. */
      g_autofree char *longer = g_strdup_printf ("%.*s%c%s", (int) i, reply, reply[i], reply + i);
      run_exact (parser, longer, len + 1);
    }
  });
}

static void
test_garbage (gconstpointer data)
{
  const auto &parser = *static_cast<const ReplyParser *> (data);
  static const char *const garbage[] = {
    "", "\r\n", ",", "\"", "((((", "))))", ",,,,,,", "\"\"\"\"", "+", ":", "#", "-", "()", "(),(),()",
    "(0-4294967295)", "(4294967295-0)", "(0-4294967295),(0-4294967295),(0-4294967295)",
    "18446744073709551616", "-2147483649", "\xff\xfe\x80", "\t\v\f 98",
  };
  for (const char *text : garbage)
    run_exact (parser, text, strlen (text));

  /* Garbage after the reply's own prefix (what stands before its first
   * blank), and each byte value alone and after the whole reply. */
  const char *first = parser.replies[0];
  const gsize prefix_len = strcspn (first, " ");
  for (const char *text : garbage) {
    g_autofree char *prefixed = g_strdup_printf ("%.*s %s", (int) prefix_len, first, text);
    run_exact (parser, prefixed, strlen (prefixed));
  }
  for (guint byte = 1; byte < 256; byte++) {
    const char text[2] = { (char) byte, '\0' };
    run_exact (parser, text, 1);
    g_autofree char *appended = g_strdup_printf ("%s%c", first, byte);
    run_exact (parser, appended, strlen (appended));
  }
}

static void
test_oversized (gconstpointer data)
{
  const auto &parser = *static_cast<const ReplyParser *> (data);
  const char *first = parser.replies[0];

  /* The recorded reply over and over, then a long run of one field. */
  g_autoptr (GString) repeated = g_string_new (NULL);
  while (repeated->len < 64 * 1024) {
    g_string_append (repeated, first);
    g_string_append (repeated, "\r\n");
  }
  run_exact (parser, repeated->str, repeated->len);

  g_autoptr (GString) long_field = g_string_new_len (first, MIN (strlen (first), 10));
  for (guint i = 0; i < 32 * 1024; i++)
    g_string_append (long_field, "9,");
  run_exact (parser, long_field->str, long_field->len);
}

void
add_robustness_cases (const char *prefix, std::span<const ReplyParser> parsers)
{
  static const struct {
    const char    *kind;
    GTestDataFunc  func;
  } kinds[] = {
    { "truncated", test_truncated },
    { "mutated",   test_mutated },
    { "garbage",   test_garbage },
    { "oversized", test_oversized },
  };
  for (const auto &kind : kinds) {
    for (const ReplyParser &parser : parsers) {
      g_autofree char *path = g_strdup_printf ("%s/%s/%s", prefix, kind.kind, parser.name);
      g_test_add_data_func (path, &parser, kind.func);
    }
  }
}

} // namespace kx::test
