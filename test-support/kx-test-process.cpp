#include "kx-test-process.h"

#include <sys/wait.h>

#include <cstring>

kx::test::ProcessResult
kx::test::run_program (const char *program, const char *const *args, const char *workdir,
                       std::source_location where)
{
  /* A relative path is the runner's, not the child's working directory's. */
  g_autofree char *absolute = strchr (program, '/') ? g_canonicalize_filename (program, NULL) : g_strdup (program);

  g_autoptr (GPtrArray) argv = g_ptr_array_new ();
  g_ptr_array_add (argv, absolute);
  for (guint i = 0; args && args[i]; i++)
    g_ptr_array_add (argv, (gpointer) args[i]);
  g_ptr_array_add (argv, NULL);

  g_autofree char *out = NULL;
  g_autofree char *err = NULL;
  g_autoptr (GError) error = NULL;
  int wait_status = 0;
  if (!g_spawn_sync (workdir, (char **) argv->pdata, NULL, G_SPAWN_DEFAULT, NULL, NULL, &out, &err,
                     &wait_status, &error)) {
    g_autofree char *message = g_strdup_printf ("couldn't run %s: %s", program, error->message);
    g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                         message);
  }

  ProcessResult result;
  result.out = out;
  result.err = err;
  result.exited = WIFEXITED (wait_status);
  result.status = result.exited ? WEXITSTATUS (wait_status) : -1;
  return result;
}

void
kx::test::assert_program_fails (const char *program, const char *const *args, const char *const *expected,
                                const char *unexpected, std::source_location where)
{
  const ProcessResult result = run_program (program, args, NULL, where);
  const std::string report = result.out + result.err;
  g_test_message ("%s", report.c_str ());

  g_autoptr (GString) faults = g_string_new (NULL);
  if (result.exited && result.status == 0)
    g_string_append_printf (faults, " %s succeeded;", program);
  for (const char *const *text = expected; *text; text++)
    if (!strstr (report.c_str (), *text))
      g_string_append_printf (faults, " no \"%s\" in its report;", *text);
  if (unexpected && strstr (report.c_str (), unexpected))
    g_string_append_printf (faults, " \"%s\" in its report;", unexpected);
  if (faults->len > 0)
    g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                         faults->str + 1);
}
