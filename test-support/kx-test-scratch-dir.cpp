/*
 * Makes a folder of a unique name under the system's temporary folder when constructed, builds
 * paths inside it, and writes files and makes subfolders there on request. The destructor removes
 * the whole tree; path_ is the one state all of these share.
 */
#include "kx-test-scratch-dir.h"

#include <glib/gstdio.h>

#include <cerrno>

namespace kx::test {

ScratchDir::ScratchDir ()
{
  g_autoptr (GError) error = NULL;
  path_ = g_dir_make_tmp ("kx-test-XXXXXX", &error);
  g_assert_no_error (error);
}

/* Depth first; symbolic links are removed, never followed. */
static void
remove_tree (const char *path)
{
  // A symbolic link to a folder passes the folder test, so the second test sends it to g_unlink
  // instead of descending into its target.
  if (g_file_test (path, G_FILE_TEST_IS_DIR) && !g_file_test (path, G_FILE_TEST_IS_SYMLINK)) {
    GDir *dir = g_dir_open (path, 0, NULL);
    if (dir) {
      const char *name;
      while ((name = g_dir_read_name (dir)) != NULL) {
        g_autofree char *child = g_build_filename (path, name, NULL);
        remove_tree (child);
      }
      g_dir_close (dir);
    }
    g_rmdir (path);
    return;
  }
  g_unlink (path);
}

ScratchDir::~ScratchDir ()
{
  remove_tree (path_);
  g_free (path_);
}

std::string
ScratchDir::path_of (const char *name) const
{
  g_autofree char *path = g_build_filename (path_, name, NULL);
  return path;
}

std::string
ScratchDir::make_dir (const char *name) const
{
  std::string path = path_of (name);
  if (g_mkdir_with_parents (path.c_str (), 0700) != 0)
    g_error ("couldn't make %s: %s", path.c_str (), g_strerror (errno));
  return path;
}

std::string
ScratchDir::write (const char *name, std::string_view contents) const
{
  std::string path = path_of (name);
  g_autofree char *parent = g_path_get_dirname (path.c_str ());
  // g_file_set_contents makes no folders, so the parent chain comes first; for "a/b.txt" that is
  // the folder a.
  if (g_mkdir_with_parents (parent, 0700) != 0)
    g_error ("couldn't make %s: %s", parent, g_strerror (errno));

  g_autoptr (GError) error = NULL;
  g_file_set_contents (path.c_str (), contents.data (), (gssize) contents.size (), &error);
  g_assert_no_error (error);
  return path;
}

} // namespace kx::test
