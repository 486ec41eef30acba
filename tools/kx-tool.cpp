/* Option parsing and error printing of the command-line tools. */

#include "kx-tool-private.h"

#include <cstdlib>

// Parses only the first argc arguments of argv into options, with a fresh option context each
// time, and returns whether GLib accepted them; the error is passed as NULL, so a failure leaves
// no message.
static gboolean
parse_leading_arguments (int argc, char **argv, const char *parameter_string, const GOptionEntry *entries,
                         bool with_verbose, kx::ToolOptions *options)
{
  const GOptionEntry common_entries[] = {
    { "verbose", 'v', 0, G_OPTION_ARG_NONE, &options->verbose, "Run action with verbose logs", NULL },
    { "version", 'V', 0, G_OPTION_ARG_NONE, &options->version, "Print version", NULL },
    { NULL, 0, 0, G_OPTION_ARG_NONE, NULL, NULL, NULL },
  };

  g_autoptr (GOptionContext) context = g_option_context_new (parameter_string);
  g_option_context_add_main_entries (context, entries, NULL);
  // Skipping the first common entry leaves only "version" when the tool has no verbose option.
  g_option_context_add_main_entries (context, with_verbose ? common_entries : common_entries + 1, NULL);

  // The parse works on a NULL-terminated copy because it may rearrange or drop elements of the
  // vector it gets; argv itself stays unchanged, and g_auto frees whatever the copy still holds.
  g_auto (GStrv) args = g_new0 (char *, argc + 1);
  for (int i = 0; i < argc; i++)
    args[i] = g_strdup (argv[i]);
  return g_option_context_parse_strv (context, &args, NULL);
}

/* GLib undoes every option of a failed parse, so the longest leading run of
 * arguments that parses is taken. */
kx::ToolOptions
kx::tool_parse_options (int argc, char **argv, const char *parameter_string, const GOptionEntry *entries,
                        bool with_verbose)
{
  ToolOptions options;
  // Tries ever shorter prefixes. For example, "tool -v --bogus" fails with n = 3, then parses with
  // n = 2, so verbose is set.
  for (int n = argc; n >= 1; n--) {
    if (parse_leading_arguments (n, argv, parameter_string, entries, with_verbose, &options))
      break;
  }
  return options;
}

void
kx::tool_print_version (const char *name)
{
  g_print ("\n"
           "%s " KX_TOOL_VERSION "\n"
           "Copyright (C) the Kolvex developers\n"
           "License LGPLv2.1+: GNU LGPL version 2.1 or later\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n"
           "\n",
           name);
}

int
kx::tool_fail (const char *format, ...)
{
  va_list args;
  va_start (args, format);
  g_autofree char *text = g_strdup_vprintf (format, args);
  va_end (args);

  g_printerr ("error: %s", text);
  return EXIT_FAILURE;
}
