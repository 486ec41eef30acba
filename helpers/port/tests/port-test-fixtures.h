#pragma once

/* What the port tests share: a serial port subclass that answers "OK" and
 * "ERROR" lines, the outcome of a queued command, and a final-result parser
 * for AT ports. */

#include "kx-port-serial-at.h"
#include "kx-port-serial.h"
#include "kx-test-where.h"

#include <string>

/* A serial port whose responses end with "OK\r\n" (BUFFER, everything up
 * to and with it) or "ERROR\r\n" (ERROR, KX_CORE_ERROR_FAILED
 * "ERROR reply"). It counts its configurations and can play a few roles. */
#define TEST_TYPE_LINE_PORT (test_line_port_get_type ())
G_DECLARE_FINAL_TYPE (TestLinePort, test_line_port, TEST, LINE_PORT, KXPortSerial)

struct _TestLinePort {
  KXPortSerial parent;
  guint        n_config;
  gboolean     never_complete;       /* leave everything in the buffer */
  gboolean     connect_on_config;    /* a data session starts at open */
  guint        last_buffer_len;      /* as parse_response last saw it */
  guint        max_buffer_len;
};

TestLinePort *test_line_port_new (const char *device, KXPortSubsys subsys);

/* The outcome of one command, filled by command_done(). */
struct CommandOutcome {
  GByteArray *response = NULL;
  GError     *error = NULL;
  gboolean    done = FALSE;

  ~CommandOutcome ();
  /* The response as text ("" for none). */
  std::string text () const;
  void wait (kx::test::Where where = kx::test::Where::current ());
  /* Fails unless the command succeeded with exactly this response. */
  void assert_response (const char *expected, kx::test::Where where = kx::test::Where::current ()) const;
};

/* g_assert_cmpstr() for a text that may be a temporary. */
void assert_text (const std::string &text, const char *expected,
                  kx::test::Where where = kx::test::Where::current ());

/* A GAsyncReadyCallback of kx_port_serial_command(); data: CommandOutcome. */
void command_done (GObject *source, GAsyncResult *res, gpointer data);
/* The same for kx_port_serial_at_command(), kx_port_serial_reopen() and
 * kx_port_serial_flash(). */
void at_command_done (GObject *source, GAsyncResult *res, gpointer data);
void reopen_done (GObject *source, GAsyncResult *res, gpointer data);
void flash_done (GObject *source, GAsyncResult *res, gpointer data);

/* Queues text (without framing) on a serial port. */
void queue_command (KXPortSerial *port, const char *text, guint32 timeout, gboolean allow_cached,
                    gboolean run_next, GCancellable *cancellable, CommandOutcome *outcome);

/* An AT response parser: complete at a final "\r\nOK\r\n" (cut off) or
 * "\r\nERROR\r\n" (KX_CORE_ERROR_FAILED "ERROR reply"). */
gboolean at_final_result_parser (gpointer user_data, GString *response, KXLogObject *log_object, GError **error);

/* The same, also complete at the prompt for an SMS body ("> ", with or
 * without its line start), as a plugin's parser takes it. */
gboolean prompt_or_final_result_parser (gpointer user_data, GString *response, KXLogObject *log_object,
                                        GError **error);
