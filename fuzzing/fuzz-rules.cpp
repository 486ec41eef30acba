/* A rules file as the loader reads it from a folder: the input is its
 * contents, written to a scratch folder made once per process and removed at
 * its exit. */

#include "kx-fuzz-private.h"

#include "kx-kernel-device-rules.h"
#include "kx-test-robustness.h"

#include <glib/gstdio.h>

namespace {

struct RulesFolder {
  RulesFolder ()
    : dir (g_dir_make_tmp ("kx-fuzz-rules-XXXXXX", NULL)),
      file (g_build_filename (dir, "77-kx-fuzz.rules", NULL))
  {
    if (!dir)
      g_error ("no scratch folder for the rules file");
  }
  ~RulesFolder ()
  {
    g_unlink (file);
    g_rmdir (dir);
    g_free (file);
    g_free (dir);
  }

  char *dir;
  char *file;
};

} // namespace

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  static RulesFolder folder;

  GError *error = NULL;
  if (!g_file_set_contents (folder.file, (const char *) data, (gssize) size, &error))
    g_error ("%s", error->message);
  GArray *rules = kx_kernel_device_generic_rules_load (folder.dir, &error);
  kx::test::check_outcome (rules != NULL, &error);
  g_clear_error (&error);
  if (rules)
    g_array_unref (rules);
  return 0;
}
