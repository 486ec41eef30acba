#pragma once

/* Where a check was called from, for the failure it reports: a parameter
 * defaulted to Where::current () takes the caller's file, line and function. */

#include <version>
#ifdef __cpp_lib_source_location
#include <source_location>
#endif

namespace kx::test {

/* clang 14 with the platform's C++ library has no std::source_location:
 * there the compiler's built-ins, evaluated at the call like its defaults,
 * stand in for it. */
#ifdef __cpp_lib_source_location
using Where = std::source_location;
#else
struct Where {
  static constexpr Where current (const char *file = __builtin_FILE (),
                                  int line = __builtin_LINE (),
                                  const char *function = __builtin_FUNCTION ())
  {
    return { file, line, function };
  }
  constexpr const char *file_name () const { return file_; }
  constexpr unsigned line () const { return (unsigned) line_; }
  constexpr const char *function_name () const { return function_; }

  const char *file_;
  int         line_;
  const char *function_;
};
#endif

} // namespace kx::test
