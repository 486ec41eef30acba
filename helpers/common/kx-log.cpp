#include "kx-log.h"

#include <cstdarg>

void
_kx_log (gpointer     /* obj */,
         const char  * /* module */,
         const char  * /* loc */,
         const char  * /* func */,
         guint32       /* level */,
         const char  *fmt,
         ...)
{
  /* Outside a verbose self-check run the runner's flag is false, so the tools
   * never print through here. */
  if (!g_test_verbose ())
    return;

  va_list args;
  va_start (args, fmt);
  g_autofree char *message = g_strdup_vprintf (fmt, args);
  va_end (args);

  g_print ("%s\n", message);
}
