/* The failure assertions of the tests. */

#include "kx-test-errors.h"

#include <gio/gio.h>

namespace kx::test {

static void
fail (Where where, const char *message)
{
  // Reports at the caller's file, line and function, so the failure points at the assertion in the
  // test rather than here.
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                       message);
}

/* (domain, code) "message": the form the failures print an error in. */
static char *
describe (GQuark domain, gint code, const char *message)
{
  // A zero domain prints as "no domain" and is never looked up as a quark, so describe (0, 3,
  // "bad") gives (no domain, 3) "bad".
  const char *name = domain != 0 ? g_quark_to_string (domain) : "no domain";
  if (message == NULL)
    return g_strdup_printf ("(%s, %d) without a message", name, code);
  return g_strdup_printf ("(%s, %d) \"%s\"", name, code, message);
}

/* actual_message is the error's message as compared: for an error from a
 * peer, without its D-Bus prefix. */
static void
compare (const GError *error, const char *actual_message, GQuark domain, gint code,
         const char *message, Where where)
{
  g_autofree char *expected = describe (domain, code, message);
  if (error == NULL) {
    g_autofree char *text = g_strdup_printf ("expected error %s, got none", expected);
    fail (where, text);
    return;
  }
  // g_strcmp0 counts two NULL messages as equal, so an expected NULL message matches only an error
  // that has none.
  if (error->domain == domain && error->code == code && g_strcmp0 (actual_message, message) == 0)
    return;
  g_autofree char *actual = describe (error->domain, error->code, actual_message);
  g_autofree char *text = g_strdup_printf ("expected error %s, got %s", expected, actual);
  fail (where, text);
}

void
assert_error (const GError *error, GQuark domain, gint code, const char *message, Where where)
{
  // With no error the compared message is NULL, and compare reports "got none" before it reads
  // anything from the error.
  compare (error, error != NULL ? error->message : NULL, domain, code, message, where);
}

void
assert_error_or_none (const GError *error, GQuark domain, gint code, const char *message,
                      Where where)
{
  // A non-NULL message selects the error case. With a NULL message, domain and code are ignored
  // and any error at all fails.
  if (message != NULL) {
    assert_error (error, domain, code, message, where);
    return;
  }
  if (error != NULL) {
    g_autofree char *actual = describe (error->domain, error->code, error->message);
    g_autofree char *text = g_strdup_printf ("expected no error, got %s", actual);
    fail (where, text);
  }
}

void
assert_text_or_error (const char *text, const char *expected_text, const GError *error, GQuark domain,
                      gint code, const char *message, Where where)
{
  assert_error_or_none (error, domain, code, message, where);
  // The error case: the error was checked above, and any text given alongside it fails too.
  if (message != NULL && text != NULL) {
    g_autofree char *failure = g_strdup_printf ("expected no text with the error, got \"%s\"", text);
    fail (where, failure);
  } else if (message == NULL && g_strcmp0 (text, expected_text) != 0) {
    g_autofree char *failure = g_strdup_printf ("expected \"%s\", got \"%s\"", expected_text,
                                                text ? text : "(no text)");
    fail (where, failure);
  }
}

void
assert_remote_error (const GError *error, GQuark domain, gint code, const char *message,
                     Where where)
{
  // A NULL error skips this check, so compare reports that no error arrived.
  if (error != NULL && !g_dbus_error_is_remote_error (error)) {
    g_autofree char *actual = describe (error->domain, error->code, error->message);
    g_autofree char *text = g_strdup_printf ("expected an error from a peer, got %s", actual);
    fail (where, text);
    return;
  }
  // g_dbus_error_strip_remote_error edits the error in place, so the prefix is stripped from a
  // copy and the caller's error keeps it.
  g_autoptr (GError) stripped = error != NULL ? g_error_copy (error) : NULL;
  if (stripped != NULL)
    g_dbus_error_strip_remote_error (stripped);
  // Domain and code still come from the original error; only the message is taken from the
  // stripped copy.
  compare (error, stripped != NULL ? stripped->message : NULL, domain, code, message, where);
}

void
assert_expected_messages (Where where)
{
  g_test_assert_expected_messages_internal (G_LOG_DOMAIN, where.file_name (), (int) where.line (),
                                            where.function_name ());
}

void
assert_aborts (const char *stderr_pattern, const std::function<void ()> &call, Where where)
{
  // In the child the trap runs the case from its start again; there call runs and returns, and the
  // parent judges how the child ended.
  if (g_test_subprocess ()) {
    call ();
    return;
  }
  // A NULL test path runs the current case again in a child; the parent blocks here until the
  // child ends.
  g_test_trap_subprocess (NULL, 0, G_TEST_SUBPROCESS_DEFAULT);
  /* The trap's own checks: 1 asks for a failed child, 4 matches its stderr. */
  g_test_trap_assertions (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                          1, NULL);
  g_test_trap_assertions (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                          4, stderr_pattern);
}

} // namespace kx::test
