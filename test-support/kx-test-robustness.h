#pragma once

/* Parsers of outside input against hostile forms of their recorded replies:
 * every prefix, every byte replaced, dropped or doubled in turn, bytes no
 * reply holds, and oversized replies. Each input is an exact-size heap copy,
 * so the address sanitizer sees any read past its end. A parser must give a
 * clear result or error every time: never crash, over-read, spin or
 * allocate without bound. */

#include <glib.h>

#include "kx-test-where.h"

#include <span>

namespace kx::test {

/* Runs the parsers of one command on text, checking what must hold whatever
 * the text (check_outcome() for those that report failures). */
using RobustnessParse = void (*) (const char *text);

struct RobustnessCase {
  const char      *name;
  RobustnessParse  parse;
  const char      *replies[8];  /* recorded replies; the unused ones NULL */
  /* Mutate only the bytes of the lines that hold this text (NULL: every
   * line): long recorded responses of which the parser reads a few lines. */
  const char      *focus = NULL;
};

/* Fails unless a failed parse (ok FALSE) set *error and a good one did not,
 * and unless the message of that error is valid UTF-8 (a modem may send any
 * byte; messages reach logs and D-Bus). Takes the location, so that the call
 * may be an argument of its own. */
void check_outcome (gboolean ok, GError *const *error,
                    Where where = Where::current ());

/* Registers four cases per row, "<prefix>/prefixes/<name>" (every prefix of
 * each reply), "<prefix>/mutations/<name>" (each byte of each reply replaced
 * by one a parser treats specially, dropped or doubled), "<prefix>/garbage/<name>"
 * (texts no reply holds, every byte alone and after the first reply) and
 * "<prefix>/oversized/<name>" (each reply repeated to 64 KiB, and long runs
 * of one field). The rows must outlive the run. */
void add_robustness_cases (const char *prefix, std::span<const RobustnessCase> cases);

/* A row of one reply, named "<name>/<index>": for replies recorded in a table
 * with what they must give, more than a row holds. The name lasts as long as
 * the program. */
RobustnessCase robustness_row (const char *name, guint index, RobustnessParse parse, const char *reply,
                               const char *focus = NULL);

} // namespace kx::test
