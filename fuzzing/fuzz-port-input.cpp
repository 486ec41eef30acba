/* The AT port's input path: what a modem sends arrives in pieces (the first
 * byte sets their size) in the receive buffer, which the port's unsolicited
 * message handlers (the registration messages, with the +CREG parser behind
 * them, and a discarded RING) and then its response parser take apart, as
 * the serial queue does after each read. */

#include "kx-fuzz-private.h"

#include "kx-3gpp-registration.h"
#include "kx-errors.h"
#include "kx-port-serial-at.h"
#include "kx-test-robustness.h"

#include <cstring>

/* A final result ends a reply: OK, or ERROR with the error reported. */
static gboolean
parse_reply (gpointer, GString *response, KXLogObject *, GError **error)
{
  if (g_str_has_suffix (response->str, "\r\nOK\r\n")) {
    g_string_truncate (response, response->len - 6);
    return TRUE;
  }
  const char *found = strstr (response->str, "\r\nERROR\r\n");
  if (found) {
    g_string_truncate (response, (gsize) (found - response->str));
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "ERROR reply");
    return TRUE;
  }
  return FALSE;
}

static void
registration_message (KXPortSerialAt *, GMatchInfo *match_info, gpointer)
{
  GError *error = NULL;
  KXModem3gppRegistrationState state;
  guint64 lac, ci;
  KXModemAccessTechnology act;
  gboolean cgreg, cereg, c5greg;
  kx::test::check_outcome (kx_3gpp_parse_creg_response (match_info, NULL, &state, &lac, &ci, &act,
                                                        &cgreg, &cereg, &c5greg, &error), &error);
  g_clear_error (&error);
}

static KXPortSerialAt *
port (void)
{
  static KXPortSerialAt *at = NULL;
  if (at)
    return at;
  at = kx_port_serial_at_new ("fuzz0", KX_PORT_SUBSYS_TTY);
  kx_port_serial_at_set_response_parser (at, parse_reply, NULL, NULL);
  GPtrArray *regexes = kx_3gpp_creg_regex_get (FALSE);
  for (guint i = 0; i < regexes->len; i++)
    kx_port_serial_at_add_unsolicited_msg_handler (at, static_cast<GRegex *> (g_ptr_array_index (regexes, i)),
                                                   registration_message, NULL, NULL);
  kx_3gpp_creg_regex_destroy (regexes);
  g_autoptr (GRegex) ring = g_regex_new ("\\r\\nRING\\r\\n", G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
  kx_port_serial_at_add_unsolicited_msg_handler (at, ring, NULL, NULL, NULL);
  return at;
}

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  if (size == 0)
    return 0;
  const gsize piece = 1 + data[0] % 64;
  data++;
  size--;

  KXPortSerial *serial = KX_PORT_SERIAL (port ());
  KXPortSerialClass *klass = KX_PORT_SERIAL_GET_CLASS (serial);
  g_autoptr (GByteArray) buffer = g_byte_array_new ();
  for (gsize at = 0; at < size; at += piece) {
    g_byte_array_append (buffer, data + at, (guint) MIN (piece, size - at));
    klass->parse_unsolicited (serial, buffer);

    GByteArray *parsed = NULL;
    GError *error = NULL;
    const KXPortSerialResponseType type = klass->parse_response (serial, buffer, &parsed, &error);
    kx::test::check_outcome (type != KX_PORT_SERIAL_RESPONSE_ERROR, &error);
    g_clear_error (&error);
    if (parsed)
      g_byte_array_unref (parsed);
  }
  return 0;
}
