#pragma once

/* What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput();
 * libFuzzer drives it under clang (`make fuzz`), and the replay driver feeds
 * it the seed corpus kept in the tree as an ordinary test. */

#include <glib-object.h>

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t *data, size_t size);

namespace kx::fuzz {

/* Once per process: a GLib critical or warning aborts (so that a parser that
 * lets outside input reach a precondition is a finding), except the warnings
 * the design documents for outside input; other log lines are dropped. */
void   init (void);

/* New NUL-terminated copy of the input, exactly one byte longer than it, so
 * that the address sanitizer sees a read past its end. */
char  *text (const uint8_t *data, size_t size);

/* TRUE when a reader gave an object (a new reference, released here). */
gboolean release (gpointer object);

/* The row chosen by the first byte of the input, the rest of which is left
 * in *data and *size; NULL for an empty input. */
template <typename Row>
const Row *
pick (std::span<const Row> rows, const uint8_t **data, size_t *size)
{
  if (*size == 0 || rows.empty ())
    return NULL;
  const Row *row = &rows[**data % rows.size ()];
  (*data)++;
  (*size)--;
  return row;
}

} // namespace kx::fuzz
