#pragma once

/* A scratch folder for the files a test case writes, removed with all it
 * holds when the case is done with it. */

#include <glib.h>

#include <string>
#include <string_view>

namespace kx::test {

class ScratchDir {
public:
  ScratchDir ();
  ~ScratchDir ();
  ScratchDir (const ScratchDir &) = delete;
  ScratchDir &operator= (const ScratchDir &) = delete;

  const char *path () const { return path_; }

  /* The path of name (relative) in the folder. */
  std::string path_of (const char *name) const;

  /* Writes contents, byte for byte, to name (relative; the folders on the
   * way are made) and returns its path. */
  std::string write (const char *name, std::string_view contents) const;

  /* Makes the folder name (relative, with its parents) and returns its
   * path. */
  std::string make_dir (const char *name) const;

private:
  char *path_;
};

} // namespace kx::test
