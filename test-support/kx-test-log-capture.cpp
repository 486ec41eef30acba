/* The capture of what the log sink prints. */

#include "kx-test-log-capture.h"

#include <cstring>

namespace kx::test {

/* The print handler takes no data: the live capture's lines. */
static GPtrArray *captured_lines;

static void
capture_print (const char *text)
{
  // Only one trailing newline is dropped, so g_print ("x\n") is stored as "x" and any newlines
  // inside a line stay in it.
  gsize len = strlen (text);
  if (len > 0 && text[len - 1] == '\n')
    len--;
  g_ptr_array_add (captured_lines, g_strndup (text, len));
}

LogCapture::LogCapture ()
{
  // The single static list admits one live capture, so constructing a second one while another
  // lives fails here.
  g_assert_null (captured_lines);
  captured_lines = g_ptr_array_new_with_free_func (g_free);
  // The handler that was set before is kept in `previous`, and the destructor puts it back.
  previous = g_set_print_handler (capture_print);
}

LogCapture::~LogCapture ()
{
  g_set_print_handler (previous);
  // Resets the static list to NULL, which lets the next capture be constructed.
  g_clear_pointer (&captured_lines, g_ptr_array_unref);
}

guint
LogCapture::count () const
{
  return captured_lines->len;
}

gboolean
LogCapture::has (const char *line) const
{
  for (guint i = 0; i < captured_lines->len; i++)
    if (g_str_equal (g_ptr_array_index (captured_lines, i), line))
      return TRUE;
  return FALSE;
}

void
LogCapture::clear ()
{
  // Keeps the array but drops its texts, each freed by the array's free function.
  g_ptr_array_set_size (captured_lines, 0);
}

void
LogCapture::assert_has (const char *line, Where where) const
{
  if (has (line))
    return;
  g_autoptr (GString) text = g_string_new (NULL);
  // With "a" missing and lines "b" and "c" captured, this reads: expected the line "a" in the log,
  // got 2 line(s): "b", "c".
  g_string_append_printf (text, "expected the line \"%s\" in the log, got %u line(s)", line,
                          captured_lines->len);
  for (guint i = 0; i < captured_lines->len; i++)
    g_string_append_printf (text, "%s \"%s\"", i == 0 ? ":" : ",",
                            (const char *) g_ptr_array_index (captured_lines, i));
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                       text->str);
}

/* Lives as long as the program: the runner keeps pointers into it. */
static char **verbose_argv;

void
init_verbose (int *argc, char ***argv)
{
  // Static storage, so the runner's pointer to this text stays valid after init_verbose returns.
  static char verbose[] = "--verbose";
  // Two extra slots: one for "--verbose" and one for the NULL end that g_new0 leaves zeroed. With
  // argc 1 the array becomes {prog, "--verbose", NULL} and argc becomes 2.
  verbose_argv = g_new0 (char *, *argc + 2);
  for (int i = 0; i < *argc; i++)
    verbose_argv[i] = (*argv)[i];
  verbose_argv[*argc] = verbose;
  *argc += 1;
  *argv = verbose_argv;
  g_test_init (argc, argv, NULL);
}

} // namespace kx::test
