#pragma once

/* A self-check program as its users see it: the case paths it lists with
 * "-l". */

#include <glib.h>

#include <source_location>

namespace kx::test {

/* The path of a program built beside the running test. New text. */
char *built_program (const char *name);

/* The case paths `program -l` prints, in its order. New array of new texts. */
GPtrArray *list_check_cases (const char *program);

/* Fails unless `program -l` lists exactly these paths, each once (the runner
 * chooses the order). */
void assert_check_lists (const char *program, const char *const *paths, gsize n_paths,
                         std::source_location where = std::source_location::current ());

} // namespace kx::test
