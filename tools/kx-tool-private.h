#pragma once

/* What the command-line tools share: their way of reading options and of
 * saying that they failed. */

#include <glib.h>

namespace kx {

/* The common options, after the tool's own: "verbose" where the tool has
 * it, and "version" everywhere. */
struct ToolOptions {
  gboolean verbose = FALSE; /* "verbose", "v" */
  gboolean version = FALSE; /* "version", "V" */
};

/* Parses the command line against the tool's own entries and the common
 * ones, with parameter_string as the option context's parameter text. A
 * failed parse is not reported, and the options before the one it failed on
 * still count; "--help" prints the help and exits as usual. */
ToolOptions tool_parse_options (int                 argc,
                                char              **argv,
                                const char         *parameter_string,
                                const GOptionEntry *entries,
                                bool                with_verbose = true);

/* The version text on standard output: an empty line, the tool's name and
 * version, the notice lines and an empty line. */
void tool_print_version (const char *name);

/* Prints "error: " and the formatted text on standard error, as it is (the
 * caller writes the line feed), and returns the tools' failure status. */
int tool_fail (const char *format, ...) G_GNUC_PRINTF (1, 2);

} // namespace kx
