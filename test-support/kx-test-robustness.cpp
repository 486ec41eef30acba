/* The robustness runner of the parser tests. */

#include "kx-test-robustness.h"

#include <cstring>

namespace kx::test {

void
check_outcome (gboolean ok, GError *const *error, Where where)
{
  const char *problem = NULL;
  if (ok && *error != NULL)
    problem = "parse succeeded with an error";
  else if (!ok && *error == NULL)
    problem = "parse failed without an error";
  else if (!ok && !g_utf8_validate ((*error)->message, -1, NULL))
    problem = "parse failed with an error message that is not UTF-8";
  if (!problem)
    return;

  /* The message shown is made valid: the runner's output must stay text. */
  g_autofree char *shown = *error ? g_utf8_make_valid ((*error)->message, -1) : NULL;
  g_autofree char *text = g_strdup_printf ("%s%s%s", problem, shown ? ": " : "", shown ? shown : "");
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (), text);
}

/* Runs parse on an exact-size heap copy of the first len bytes of text. */
static void
run_exact (RobustnessParse parse, const char *text, gsize len)
{
  g_autofree char *copy = (char *) g_malloc (len + 1);
  memcpy (copy, text, len);
  copy[len] = '\0';
  parse (copy);
}

static void
run_prefixes (const RobustnessCase &c)
{
  for (const char *reply : c.replies) {
    if (!reply)
      break;
    const gsize len = strlen (reply);
    for (gsize n = 0; n <= len; n++)
      run_exact (c.parse, reply, n);
  }
}

/* Whether the line around text[i] holds focus. */
static gboolean
line_holds (const char *text, gsize len, gsize i, const char *focus)
{
  gsize start = i;
  while (start > 0 && text[start - 1] != '\n')
    start--;
  gsize end = i;
  while (end < len && text[end] != '\n')
    end++;
  return g_strstr_len (text + start, (gssize) (end - start), focus) != NULL;
}

static void
run_mutations (const RobustnessCase &c)
{
  /* Separators, quotes, brackets, line ends, digits, signs and letters
   * steer the parsers; 0x80 and 0xff are no UTF-8. */
  static const char replacements[] = "\"(),:;- +\r\n0129Ax\x80\xff";
  for (const char *reply : c.replies) {
    if (!reply)
      break;
    const gsize len = strlen (reply);
    g_autofree char *mutated = (char *) g_malloc (len + 2);
    for (gsize i = 0; i < len; i++) {
      if (c.focus && !line_holds (reply, len, i, c.focus))
        continue;
      for (const char *r = replacements; *r; r++) {
        if (reply[i] == *r)
          continue;
        memcpy (mutated, reply, len);
        mutated[i] = *r;
        run_exact (c.parse, mutated, len);
      }
      /* Byte i dropped, then doubled. */
      memcpy (mutated, reply, i);
      memcpy (mutated + i, reply + i + 1, len - i - 1);
      run_exact (c.parse, mutated, len - 1);
      memcpy (mutated, reply, i + 1);
      memcpy (mutated + i + 1, reply + i, len - i);
      run_exact (c.parse, mutated, len + 1);
    }
  }
}

static void
run_garbage (const RobustnessCase &c)
{
  static const char *const garbage[] = {
    "", " ", "\r\n", "\r\r\n", ",", "\"", "((((", "))))", "(,(,(", ",,,,,,", "\"\"\"\"", ":", "::::",
    "-", "+", "0", "-0", "99999999999999999999", "-99999999999999999999",
    "(0-4294967295)", "(4294967295-0)", "\xff\xfe\x80", "\"\t\v\f 98",
    /* Replies of standard commands with bytes that are no UTF-8 and numbers
     * beyond their types. */
    "+CREG: 2,1,\"\xff\xfe\",\"\x80\",7", "+COPS: (9,\"\xc3\",\"\",\"9999999999\",9)",
    "+WS46: (0-4294967295)", "+CMER: (0-4294967295),(0),(0),(0)", "+CIND: 18446744073709551616",
    "+CGDCONT: (4294967296-4294967297),\"IP\"", "+CPMS: (\"\xff\"),(\"\"),(\")",
  };
  for (const char *text : garbage)
    run_exact (c.parse, text, strlen (text));

  for (guint byte = 1; byte < 256; byte++) {
    const char text[2] = { (char) byte, '\0' };
    run_exact (c.parse, text, 1);
    g_autofree char *appended = g_strdup_printf ("%s%c", c.replies[0], byte);
    run_exact (c.parse, appended, strlen (appended));
  }
}

static void
run_oversized (const RobustnessCase &c)
{
  for (const char *reply : c.replies) {
    if (!reply)
      break;

    g_autoptr (GString) repeated = g_string_new (NULL);
    do {
      g_string_append (repeated, reply);
      g_string_append (repeated, "\r\n");
    } while (repeated->len < 64 * 1024);
    run_exact (c.parse, repeated->str, repeated->len);

    /* The reply's first bytes, then one field over and over, a field of
     * digits, and groups nested deep. */
    static const char *const fields[] = { "9,", "9", "(", "\"", "0" };
    for (const char *field : fields) {
      g_autoptr (GString) long_field = g_string_new_len (reply, MIN (strlen (reply), 12));
      while (long_field->len < 64 * 1024)
        g_string_append (long_field, field);
      run_exact (c.parse, long_field->str, long_field->len);
    }
  }
}

/* One kind of case, run on its row. */
template <void (*run) (const RobustnessCase &)>
static void
run_case (gconstpointer data)
{
  run (*static_cast<const RobustnessCase *> (data));
}

void
add_robustness_cases (const char *prefix, std::span<const RobustnessCase> cases)
{
  static const struct {
    const char      *kind;
    GTestDataFunc    func;
  } kinds[] = {
    { "prefixes", run_case<run_prefixes> },
    { "mutations", run_case<run_mutations> },
    { "garbage", run_case<run_garbage> },
    { "oversized", run_case<run_oversized> },
  };
  for (const auto &kind : kinds) {
    for (const RobustnessCase &c : cases) {
      g_autofree char *path = g_strdup_printf ("%s/%s/%s", prefix, kind.kind, c.name);
      g_test_add_data_func (path, &c, kind.func);
    }
  }
}

RobustnessCase
robustness_row (const char *name, guint index, RobustnessParse parse, const char *reply, const char *focus)
{
  g_autofree char *row_name = g_strdup_printf ("%s/%u", name, index);
  return { g_intern_string (row_name), parse, { reply }, focus };
}

} // namespace kx::test
