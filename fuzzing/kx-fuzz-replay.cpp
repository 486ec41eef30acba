/* Replays inputs through a fuzz target without libFuzzer: each argument is
 * an input file or a folder of them (the target's seed corpus). Every input
 * is an exact-size heap copy, as libFuzzer gives it. A crash, sanitizer
 * report or abort of the target fails the run; so does finding no input. */

#include "kx-fuzz-private.h"

#include <glib/gstdio.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

static void
add_inputs (const char *path, std::vector<std::string> &files)
{
  if (!g_file_test (path, G_FILE_TEST_IS_DIR)) {
    files.emplace_back (path);
    return;
  }
  g_autoptr (GDir) dir = g_dir_open (path, 0, NULL);
  if (!dir)
    return;
  std::vector<std::string> names;
  for (const char *name; (name = g_dir_read_name (dir)) != NULL;)
    names.emplace_back (name);
  std::sort (names.begin (), names.end ());
  for (const std::string &name : names) {
    g_autofree char *file = g_build_filename (path, name.c_str (), NULL);
    files.emplace_back (file);
  }
}

int
main (int argc, char **argv)
{
  std::vector<std::string> files;
  for (int i = 1; i < argc; i++)
    add_inputs (argv[i], files);
  if (files.empty ()) {
    g_printerr ("no inputs to replay\n");
    return 1;
  }

  for (const std::string &file : files) {
    g_autofree char *contents = NULL;
    gsize len = 0;
    g_autoptr (GError) error = NULL;
    if (!g_file_get_contents (file.c_str (), &contents, &len, &error)) {
      g_printerr ("%s\n", error->message);
      return 1;
    }
    /* g_file_get_contents() adds a NUL behind the data: replay an exact copy. */
    g_autofree guint8 *input = static_cast<guint8 *> (g_malloc (MAX (len, (gsize) 1)));
    memcpy (input, contents, len);
    g_print ("%s\n", file.c_str ());
    LLVMFuzzerTestOneInput (input, len);
  }
  g_print ("replayed %zu inputs\n", files.size ());
  return 0;
}
