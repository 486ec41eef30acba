#pragma once

/* How a test says that something failed the documented way: a GError of a
 * given domain, code and message; a critical or warning logged by a call; a
 * call that ends the program. Each reports a mismatch at the caller's line
 * and says what happened instead. */

#include <glib.h>

#include "kx-test-where.h"

#include <functional>
#include <type_traits>

namespace kx::test {

/* Fails unless error is set with this domain, code and message (byte for
 * byte), printing the error there is instead. */
void assert_error (const GError *error, GQuark domain, gint code, const char *message,
                   Where where = Where::current ());

/* For table rows in which a NULL message means success: with message NULL,
 * fails unless error is unset; otherwise as assert_error(). */
void assert_error_or_none (const GError *error, GQuark domain, gint code, const char *message,
                           Where where = Where::current ());

/* For rows of a builder or parser that gives a text: with message NULL,
 * fails unless there is no error and the text is expected_text; otherwise
 * unless there is no text and error is as assert_error() wants. */
void assert_text_or_error (const char *text, const char *expected_text, const GError *error, GQuark domain,
                           gint code, const char *message,
                           Where where = Where::current ());

/* An error a peer sent over D-Bus: as assert_error() on the message without
 * the "GDBus.Error:NAME: " GIO puts before it, which must be there. The error
 * itself is left as it is. */
void assert_remote_error (const GError *error, GQuark domain, gint code, const char *message,
                          Where where = Where::current ());

/* Fails unless every message expected with g_test_expect_message() was
 * logged. */
void assert_expected_messages (Where where);

namespace detail {

template <typename Call>
auto
expecting (GLogLevelFlags level, const char *pattern, Call &call, Where where)
{
  g_test_expect_message (NULL, level, pattern);
  if constexpr (std::is_void_v<std::invoke_result_t<Call &>>) {
    call ();
    assert_expected_messages (where);
  } else {
    auto result = call ();
    assert_expected_messages (where);
    return result;
  }
}

} // namespace detail

/* Runs call, which must log a critical matching pattern (a
 * g_pattern_match_simple() glob; "FUNCTION: assertion 'CONDITION' failed"
 * for a refused precondition), and returns what call returns. Any other
 * warning or critical fails the case, as always under the runner. */
template <typename Call>
auto
assert_critical (const char *pattern, Call &&call,
                 Where where = Where::current ())
{
  return detail::expecting (G_LOG_LEVEL_CRITICAL, pattern, call, where);
}

/* The same for a warning. */
template <typename Call>
auto
assert_warning (const char *pattern, Call &&call,
                Where where = Where::current ())
{
  return detail::expecting (G_LOG_LEVEL_WARNING, pattern, call, where);
}

/* Runs call in a child process of the runner (GLib's test trap), which call
 * must end with a failure whose standard error matches stderr_pattern (a
 * glob). The child runs the case from its start and returns after call:
 * make this the case's last statement. */
void assert_aborts (const char *stderr_pattern, const std::function<void ()> &call,
                    Where where = Where::current ());

} // namespace kx::test
