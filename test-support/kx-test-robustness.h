#pragma once

/* Parsers of modem replies against what a modem or a line may really send:
 * every truncation of recorded replies, each byte of them replaced or
 * dropped, bytes they never expect, and oversized replies. Each input is an
 * exact-size heap copy, so the address sanitizer sees any read past its end;
 * a parser must give a clear result or error, never crash, over-read or run
 * without bound. */

#include <glib.h>

#include <span>

namespace kx::test {

/* One parser or group of parsers, called with each input. */
struct ReplyParser {
  const char *name;
  void      (*parse) (const char *reply);
  /* Recorded replies, the first also the base of the oversized inputs; up
   * to six, the rest NULL. */
  const char *replies[6];
};

/* A parse that failed must say why, and a good one must not. Takes the
 * error's location: a plain pointer argument could be read before the call
 * that sets it. */
void check_outcome (gboolean ok, GError *const *error);

/* Registers, for each parser, the cases <prefix>/truncated/<name>,
 * <prefix>/mutated/<name>, <prefix>/garbage/<name> and
 * <prefix>/oversized/<name>. The parsers must outlive the run. */
void add_robustness_cases (const char *prefix, std::span<const ReplyParser> parsers);

} // namespace kx::test
