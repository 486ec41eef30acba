#pragma once

/* Hostile input for the parsers of modem text: every truncation of a
 * recorded response, single-byte mutations of it, and oversized copies.
 * Each input reaches the parser as an exact-size heap copy, so the address
 * sanitizer sees any read past its end; a parser that spins makes the test
 * time out. */

#include <glib.h>

#include <functional>
#include <source_location>

namespace kx::test {

using TextParser = std::function<void (const char *text)>;

/* Calls parse on a new heap copy of the first len bytes of text. */
void parse_exact (const char *text, gsize len, const TextParser &parse);

/* Every prefix of text, from empty to whole. */
void parse_truncations (const char *text, const TextParser &parse);

/* Each byte of text in turn replaced by bytes that steer parsers (quotes,
 * separators, digits, line ends, a byte that is never UTF-8), deleted, and
 * doubled. With `focus`, only the bytes of the lines that contain it: long
 * recorded responses whose other lines no pattern reads. */
void parse_mutations (const char *text, const TextParser &parse, const char *focus = NULL);

/* text repeated past 64 KiB, and the first bytes of text followed by a run
 * of 32768 "9," items. */
void parse_oversized (const char *text, const TextParser &parse);

/* All of the above. */
void parse_hostile (const char *text, const TextParser &parse, const char *focus = NULL);

/* The outcome of a parser that reports failures: TRUE without an error, or
 * FALSE with an error whose message is valid UTF-8. */
void assert_outcome (gboolean ok, const GError *error,
                     std::source_location where = std::source_location::current ());

} // namespace kx::test
