#pragma once

/* The parsers log through the helper library's sink, which prints only while
 * the self-check runner is verbose. The parser tests therefore always run
 * verbose and capture, around the call under test, what the sink prints. */

#include <glib.h>

#include <cstring>
#include <initializer_list>

namespace kx_test {

inline GPtrArray *captured_lines;

inline void
capture_print (const char *text)
{
  gsize len = strlen (text);
  if (len > 0 && text[len - 1] == '\n')
    len--;
  g_ptr_array_add (captured_lines, g_strndup (text, len));
}

/* Collects every line printed while it lives. */
class LogCapture {
public:
  LogCapture ()
  {
    captured_lines = g_ptr_array_new_with_free_func (g_free);
    previous = g_set_print_handler (capture_print);
  }
  ~LogCapture ()
  {
    g_set_print_handler (previous);
    g_clear_pointer (&captured_lines, g_ptr_array_unref);
  }
  LogCapture (const LogCapture &) = delete;
  LogCapture &operator= (const LogCapture &) = delete;

  guint count () const { return captured_lines->len; }
  gboolean has (const char *line) const
  {
    for (guint i = 0; i < captured_lines->len; i++)
      if (g_str_equal (g_ptr_array_index (captured_lines, i), line))
        return TRUE;
    return FALSE;
  }
  void clear () { g_ptr_array_set_size (captured_lines, 0); }

private:
  GPrintFunc previous;
};

/* Lives as long as the program: the runner keeps pointers into it. */
inline char **verbose_argv;

/* g_test_init() with "--verbose" added, so that the sink prints. */
inline void
init_verbose (int *argc, char ***argv)
{
  static char verbose[] = "--verbose";
  verbose_argv = g_new0 (char *, *argc + 2);
  for (int i = 0; i < *argc; i++)
    verbose_argv[i] = (*argv)[i];
  verbose_argv[*argc] = verbose;
  *argc += 1;
  *argv = verbose_argv;
  g_test_init (argc, argv, NULL);
}

} // namespace kx_test
