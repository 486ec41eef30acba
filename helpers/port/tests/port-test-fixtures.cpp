/* Shared pieces of the port tests. */

#include "port-test-fixtures.h"

#include "kx-errors.h"
#include "kx-test-main-loop.h"

#include <cstring>
#include <functional>
#include <string>

G_DEFINE_TYPE (TestLinePort, test_line_port, KX_TYPE_PORT_SERIAL)

static const guint8 *
find_bytes (const GByteArray *buffer, const char *needle)
{
  // Uses memmem rather than strstr because the buffer is not NUL-terminated and may contain NUL
  // bytes. Returns NULL when the needle is absent.
  return static_cast<const guint8 *> (memmem (buffer->data, buffer->len, needle, strlen (needle)));
}

static KXPortSerialResponseType
test_line_port_parse_response (KXPortSerial  *port,
                               GByteArray    *response,
                               GByteArray   **parsed_response,
                               GError       **error)
{
  TestLinePort *self = TEST_LINE_PORT (port);

  // Both lengths are recorded before the never_complete check, so tests can watch the buffer grow
  // even when nothing is ever consumed.
  self->last_buffer_len = response->len;
  self->max_buffer_len = MAX (self->max_buffer_len, response->len);
  if (self->never_complete)
    return KX_PORT_SERIAL_RESPONSE_NONE;

  // The endings are searched in this order, so a buffer holding both resolves to whichever is
  // found first in this list, not first in the bytes.
  const char *ends[] = { "OK\r\n", "ERROR\r\n" };
  for (guint i = 0; i < G_N_ELEMENTS (ends); i++) {
    const guint8 *found = find_bytes (response, ends[i]);
    if (!found)
      continue;
    // Length up to and including the ending. For "AT\r\nOK\r\nX", the match sits at offset 4, so
    // len = 4 + 4 = 8, the parsed response is "AT\r\nOK\r\n", and "X" stays in the buffer.
    guint len = (guint) (found - response->data) + (guint) strlen (ends[i]);
    if (i == 0) {
      *parsed_response = g_byte_array_sized_new (len);
      g_byte_array_append (*parsed_response, response->data, len);
    } else
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "ERROR reply");
    // The matched bytes are consumed in both cases, so the next parse starts at the following
    // response. On ERROR no parsed response is produced.
    g_byte_array_remove_range (response, 0, len);
    return i == 0 ? KX_PORT_SERIAL_RESPONSE_BUFFER : KX_PORT_SERIAL_RESPONSE_ERROR;
  }
  return KX_PORT_SERIAL_RESPONSE_NONE;
}

static void
test_line_port_config (KXPortSerial *port)
{
  TestLinePort *self = TEST_LINE_PORT (port);
  // Counts every configuration, letting tests check how often the serial port reconfigured itself
  // across opens and reopens.
  self->n_config++;
  // Marks the port connected from inside config, which also emits "connected" through
  // kx_port_set_connected.
  if (self->connect_on_config)
    kx_port_set_connected (KX_PORT (port), TRUE);
}

static void
test_line_port_init (TestLinePort *)
{
}

static void
test_line_port_class_init (TestLinePortClass *klass)
{
  KXPortSerialClass *serial_class = KX_PORT_SERIAL_CLASS (klass);
  serial_class->parse_response = test_line_port_parse_response;
  serial_class->config = test_line_port_config;
}

TestLinePort *
test_line_port_new (const char   *device,
                    KXPortSubsys  subsys)
{
  // The uint values are cast to guint because g_object_new reads varargs by the spec's exact type,
  // and an enum of another width would be read wrongly.
  return TEST_LINE_PORT (g_object_new (TEST_TYPE_LINE_PORT, "device", device, "subsys", (guint) subsys, "type",
                                       (guint) KX_PORT_TYPE_AT, NULL));
}

CommandOutcome::~CommandOutcome ()
{
  // Owns both fields, so an outcome must not be copied while it holds either.
  g_clear_pointer (&response, g_byte_array_unref);
  g_clear_error (&error);
}

std::string
CommandOutcome::text () const
{
  // Builds the string with an explicit length so embedded NUL bytes are kept.
  return response ? std::string ((const char *) response->data, response->len) : std::string ();
}

void
CommandOutcome::wait (kx::test::Where where)
{
  // Returns once the callback sets done, relying on kx::test::wait_until to run the main loop
  // meanwhile.
  kx::test::wait_until (&done, where);
}

void
CommandOutcome::assert_response (const char *expected, kx::test::Where where) const
{
  /* A command that succeeds has a response, if an empty one. */
  if (!done || error || !response || text () != expected) {
    g_autofree char *got = g_strescape (text ().c_str (), NULL);
    g_autofree char *want = g_strescape (expected, NULL);
    g_autofree char *message = g_strdup_printf ("expected the response \"%s\", got %s%s\"%s\"%s%s", want,
                                                done ? "" : "(not done) ", response ? "" : "no response ", got,
                                                error ? " and the error " : "", error ? error->message : "");
    // Reports the caller's location rather than this helper's, so the failure points at the test
    // line.
    g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (), message);
  }
}

void
assert_text (const std::string &text, const char *expected, kx::test::Where where)
{
  if (text != expected)
    g_assertion_message_cmpstr (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (),
                                "text == expected", text.c_str (), "==", expected);
}

/* Fills the outcome of a command once: `finish` sets the response or the
 * error. */
static void
record_outcome (gpointer                                     data,
                const std::function<void (CommandOutcome *)> &finish)
{
  auto outcome = static_cast<CommandOutcome *> (data);
  // Fails if a callback fires twice for the same outcome, or if an outcome is reused without
  // resetting done.
  g_assert_false (outcome->done);
  finish (outcome);
  outcome->done = TRUE;
}

void
command_done (GObject *source, GAsyncResult *res, gpointer data)
{
  // Capturing by reference works because record_outcome calls the lambda before returning.
  record_outcome (data, [&] (CommandOutcome *outcome) {
    outcome->response = kx_port_serial_command_finish (KX_PORT_SERIAL (source), res, &outcome->error);
  });
}

void
at_command_done (GObject *source, GAsyncResult *res, gpointer data)
{
  record_outcome (data, [&] (CommandOutcome *outcome) {
    const char *text = kx_port_serial_at_command_finish (KX_PORT_SERIAL_AT (source), res, &outcome->error);
    if (text) {
      outcome->response = g_byte_array_new ();
      // Copies the text without its terminating NUL, so text() returns exactly the reply. A NULL
      // reply leaves response NULL, and assert_response treats that as a failure.
      g_byte_array_append (outcome->response, (const guint8 *) text, (guint) strlen (text));
    }
  });
}

void
reopen_done (GObject *source, GAsyncResult *res, gpointer data)
{
  record_outcome (data, [&] (CommandOutcome *outcome) {
    // Reopen and flash produce no response. The outcome records only done and any error.
    kx_port_serial_reopen_finish (KX_PORT_SERIAL (source), res, &outcome->error);
  });
}

void
flash_done (GObject *source, GAsyncResult *res, gpointer data)
{
  record_outcome (data, [&] (CommandOutcome *outcome) {
    kx_port_serial_flash_finish (KX_PORT_SERIAL (source), res, &outcome->error);
  });
}

void
queue_command (KXPortSerial   *port,
               const char     *text,
               guint32         timeout,
               gboolean        allow_cached,
               gboolean        run_next,
               GCancellable   *cancellable,
               CommandOutcome *outcome)
{
  // Copies the text without a terminating NUL, matching what the port would write. The array is
  // unreferenced at the end of this scope.
  g_autoptr (GByteArray) bytes = g_byte_array_new ();
  g_byte_array_append (bytes, (const guint8 *) text, (guint) strlen (text));
  kx_port_serial_command (port, bytes, timeout, allow_cached, run_next, cancellable, command_done, outcome);
}

gboolean
at_final_result_parser (gpointer,
                        GString      *response,
                        KXLogObject  *,
                        GError      **error)
{
  static const char ok[] = "\r\nOK\r\n";
  static const char failure[] = "\r\nERROR\r\n";

  /* memmem: the reply may hold NUL bytes. */
  if (memmem (response->str, response->len, failure, strlen (failure))) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "ERROR reply");
    return TRUE;
  }
  auto found = static_cast<const char *> (memmem (response->str, response->len, ok, strlen (ok)));
  // FALSE means the reply is still incomplete and more bytes are needed.
  if (!found)
    return FALSE;
  /* The reply is what comes before the final result. */
  g_string_truncate (response, (gsize) (found - response->str));
  return TRUE;
}

gboolean
prompt_or_final_result_parser (gpointer     user_data,
                               GString     *response,
                               KXLogObject *log_object,
                               GError     **error)
{
  // g_str_has_suffix reads the string only up to its first NUL, unlike the memmem checks. A prompt
  // returns TRUE with the response and error untouched.
  if (g_str_has_suffix (response->str, "> "))
    return TRUE;
  return at_final_result_parser (user_data, response, log_object, error);
}
