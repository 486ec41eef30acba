#pragma once

/* The helper library's log sink prints only while the test runner is
 * verbose. The tests of code that logs therefore run verbose (init_verbose())
 * and capture, around the call under test, the lines the sink prints. */

#include <glib.h>

#include "kx-test-where.h"

namespace kx::test {

/* Collects every line printed (g_print) while it lives, without its newline.
 * One at a time. */
class LogCapture {
public:
  LogCapture ();
  ~LogCapture ();
  LogCapture (const LogCapture &) = delete;
  LogCapture &operator= (const LogCapture &) = delete;

  guint count () const;
  gboolean has (const char *line) const;
  void clear ();

  /* Fails unless line was printed, listing the lines that were. */
  void assert_has (const char *line, Where where = Where::current ()) const;

private:
  GPrintFunc previous;
};

/* g_test_init() with "--verbose" added, so that the sink prints. */
void init_verbose (int *argc, char ***argv);

} // namespace kx::test
