/* The serial port's command queue and input, against a scripted modem on a
 * pseudo-terminal or an abstract unix socket: writing, replies, the reply
 * cache, timeouts, cancellation, hang-ups and hostile input. */

#include "port-test-fixtures.h"

#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"
#include "kx-test-main-loop.h"
#include "kx-test-modem-peer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using kx::test::ModemPeer;

/* A test line port open on the peer's device. */
static TestLinePort *
open_port (const ModemPeer &peer,
           ModemPeer::Kind  kind)
{
  TestLinePort *port = test_line_port_new (peer.device (),
                                           kind == ModemPeer::Kind::PTY ? KX_PORT_SUBSYS_TTY : KX_PORT_SUBSYS_UNIX);
  g_autoptr (GError) error = NULL;
  g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
  g_assert_no_error (error);
  return port;
}

static void
on_timed_out (KXPortSerial *,
              guint         n,
              gpointer      data)
{
  static_cast<std::vector<guint> *> (data)->push_back (n);
}

/* With a send delay, a tty gets one byte per delay; a socket gets the
 * whole command at once. The delay is a second here, so that the test does
 * not depend on finer timing. */
static void
test_write_pace (void)
{
  {
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::PTY);
    CommandOutcome outcome;
    g_object_set (port, "send-delay", (guint64) G_USEC_PER_SEC, NULL);
    queue_command (KX_PORT_SERIAL (port), "A\r", 0, FALSE, FALSE, NULL, &outcome);
    peer.wait_received (1);
    g_assert_cmpstr (peer.received ().c_str (), ==, "A");
    peer.wait_received (2);
    g_assert_cmpstr (peer.received ().c_str (), ==, "A\r");
    outcome.wait ();
  }

  for (auto kind : { ModemPeer::Kind::SOCKET, ModemPeer::Kind::PTY }) {
    ModemPeer peer (kind);
    g_autoptr (TestLinePort) port = open_port (peer, kind);
    CommandOutcome outcome;
    /* Ignored on a socket; none on the tty. */
    g_object_set (port, "send-delay", kind == ModemPeer::Kind::SOCKET ? (guint64) G_USEC_PER_SEC : 0, NULL);
    peer.answer ("AT+CGMI", { "\r\nKolvex\r\n\r\nOK\r\n" });
    queue_command (KX_PORT_SERIAL (port), "AT+CGMI\r\n", 3, FALSE, FALSE, NULL, &outcome);
    peer.wait_received (1);
    g_assert_cmpstr (peer.received ().c_str (), ==, "AT+CGMI\r\n");
    outcome.wait ();
    outcome.assert_response ("\r\nKolvex\r\n\r\nOK\r\n");
  }

  /* The default delay on a tty: slower, same bytes. */
  {
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::PTY);
    CommandOutcome outcome;
    guint64 delay = 0;
    g_object_get (port, "send-delay", &delay, NULL);
    g_assert_cmpuint (delay, ==, 1000);
    peer.answer ("AT+CGMI", { "\r\nKolvex\r\n", "\r\nOK\r\n" });
    queue_command (KX_PORT_SERIAL (port), "AT+CGMI\r\n", 3, FALSE, FALSE, NULL, &outcome);
    outcome.wait ();
    outcome.assert_response ("\r\nKolvex\r\n\r\nOK\r\n");
    g_assert_cmpstr (peer.received ().c_str (), ==, "AT+CGMI\r\n");
  }
}

/* A long command that the kernel takes in parts is written to the end. */
static void
test_partial_writes (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);
  std::string command (1024 * 1024, '\0');
  CommandOutcome outcome;

  for (gsize i = 0; i < command.size (); i++)
    command[i] = (char) ('A' + i % 26);
  g_autoptr (GByteArray) bytes = g_byte_array_new ();
  g_byte_array_append (bytes, (const guint8 *) command.data (), (guint) command.size ());
  kx_port_serial_command (KX_PORT_SERIAL (port), bytes, 0, FALSE, FALSE, NULL, command_done, &outcome);
  peer.wait_received (command.size ());
  g_assert_true (peer.received () == command);
  outcome.wait ();
  kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT, "Serial command timed out");
}

/* The second command goes out only when the first has its reply, which may
 * come slowly and in pieces. */
static void
test_one_at_a_time (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::PTY);
  CommandOutcome first;
  CommandOutcome second;
  std::string received_at_first;

  peer.answer ("AT+FIRST", { "\r\nfirst", " reply\r", "\n", "OK", "\r\n" });
  peer.answer ("AT+SECOND", { "\r\nsecond\r\nOK\r\n" });
  queue_command (KX_PORT_SERIAL (port), "AT+FIRST\r", 3, FALSE, FALSE, NULL, &first);
  queue_command (KX_PORT_SERIAL (port), "AT+SECOND\r", 3, FALSE, FALSE, NULL, &second);

  kx::test::wait_until ([&] {
    if (first.done && received_at_first.empty ())
      received_at_first = peer.received ();
    return (bool) second.done;
  });
  first.assert_response ("\r\nfirst reply\r\nOK\r\n");
  second.assert_response ("\r\nsecond\r\nOK\r\n");
  g_assert_cmpstr (received_at_first.c_str (), ==, "AT+FIRST\r");
  g_assert_cmpstr (peer.received ().c_str (), ==, "AT+FIRST\rAT+SECOND\r");
}

/* run_next: ahead of the queued commands, behind the one in flight, which
 * keeps its reply. */
static void
test_run_next (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);
  CommandOutcome a, b, c;

  peer.answer ("B", { "b OK\r\n" });
  peer.answer ("C", { "c OK\r\n" });
  queue_command (KX_PORT_SERIAL (port), "A\r", 5, FALSE, FALSE, NULL, &a);
  peer.wait_received (2);
  queue_command (KX_PORT_SERIAL (port), "B\r", 5, FALSE, FALSE, NULL, &b);
  queue_command (KX_PORT_SERIAL (port), "C\r", 5, FALSE, TRUE, NULL, &c);
  peer.send ("a OK\r\n");

  kx::test::wait_until ([&] { return a.done && b.done && c.done; });
  a.assert_response ("a OK\r\n");
  b.assert_response ("b OK\r\n");
  c.assert_response ("c OK\r\n");
  g_assert_cmpstr (peer.received ().c_str (), ==, "A\rC\rB\r");
}

static void
run_command (TestLinePort *port, const char *text, gboolean allow_cached, const char *expected,
             kx::test::Where where = kx::test::Where::current ())
{
  CommandOutcome outcome;
  queue_command (KX_PORT_SERIAL (port), text, 3, allow_cached, FALSE, NULL, &outcome);
  outcome.wait (where);
  outcome.assert_response (expected, where);
}

static void
test_reply_cache (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);

  peer.answer ("AT+CGMI", { "maker OK\r\n" });
  peer.answer ("AT+CGMM", { "model OK\r\n" });
  peer.answer ("AT", { "at OK\r\n" });
  peer.answer ("ATZ", { "reset OK\r\n" });

  /* Answered once, then from the cache without writing anything. */
  run_command (port, "AT+CGMI\r", TRUE, "maker OK\r\n");
  gsize sent = peer.received ().size ();
  run_command (port, "AT+CGMI\r", TRUE, "maker OK\r\n");
  g_assert_cmpuint (peer.received ().size (), ==, sent);

  /* Same length, other bytes; other lengths: entries of their own. */
  run_command (port, "AT+CGMM\r", TRUE, "model OK\r\n");
  run_command (port, "AT\r", TRUE, "at OK\r\n");
  run_command (port, "ATZ\r", TRUE, "reset OK\r\n");
  assert_text (peer.take_received (), "AT+CGMI\rAT+CGMM\rAT\rATZ\r");
  run_command (port, "AT\r", TRUE, "at OK\r\n");
  run_command (port, "ATZ\r", TRUE, "reset OK\r\n");
  g_assert_cmpstr (peer.received ().c_str (), ==, "");

  /* Not cached: the entry goes, and the next cached command asks again. */
  run_command (port, "AT+CGMI\r", FALSE, "maker OK\r\n");
  run_command (port, "AT+CGMI\r", TRUE, "maker OK\r\n");
  assert_text (peer.take_received (), "AT+CGMI\rAT+CGMI\r");
  run_command (port, "AT+CGMI\r", TRUE, "maker OK\r\n");
  g_assert_cmpstr (peer.received ().c_str (), ==, "");
}

static void
test_timeouts (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);
  std::vector<guint> timed_out;
  CommandOutcome first, second, answered, third, failed, fourth;

  g_signal_connect (port, "timed-out", G_CALLBACK (on_timed_out), &timed_out);
  peer.answer ("AT", { "OK\r\n" });
  peer.answer ("AT+FAIL", { "ERROR\r\n" });

  /* No answer: one second, then the error and the count. */
  queue_command (KX_PORT_SERIAL (port), "AT+SLOW\r", 1, FALSE, FALSE, NULL, &first);
  first.wait ();
  kx::test::assert_error (first.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT, "Serial command timed out");
  g_assert_cmpuint (timed_out.size (), ==, 1);
  g_assert_cmpuint (timed_out[0], ==, 1);

  /* The rest use no time at all: they are not answered anyway. */
  queue_command (KX_PORT_SERIAL (port), "AT+SLOW\r", 0, FALSE, FALSE, NULL, &second);
  second.wait ();
  kx::test::assert_error (second.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT, "Serial command timed out");
  g_assert_cmpuint (timed_out.back (), ==, 2);

  /* A response, even an error one, starts the count again. */
  queue_command (KX_PORT_SERIAL (port), "AT\r", 3, FALSE, FALSE, NULL, &answered);
  answered.wait ();
  answered.assert_response ("OK\r\n");
  queue_command (KX_PORT_SERIAL (port), "AT+SLOW\r", 0, FALSE, FALSE, NULL, &third);
  third.wait ();
  g_assert_cmpuint (timed_out.back (), ==, 1);

  queue_command (KX_PORT_SERIAL (port), "AT+FAIL\r", 3, FALSE, FALSE, NULL, &failed);
  failed.wait ();
  kx::test::assert_error (failed.error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "ERROR reply");
  queue_command (KX_PORT_SERIAL (port), "AT+SLOW\r", 0, FALSE, FALSE, NULL, &fourth);
  fourth.wait ();
  g_assert_cmpuint (timed_out.back (), ==, 1);
  g_assert_cmpuint (timed_out.size (), ==, 4);
}

static void
test_cancel (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);
  g_autoptr (GCancellable) cancellable = g_cancellable_new ();
  CommandOutcome waiting, next, precancelled;

  peer.answer ("AT+NEXT", { "next OK\r\n" });

  /* Cancelled while waiting for the reply. */
  queue_command (KX_PORT_SERIAL (port), "AT+WAIT\r", 5, FALSE, FALSE, cancellable, &waiting);
  peer.wait_received (8);
  g_cancellable_cancel (cancellable);
  waiting.wait ();
  kx::test::assert_error (waiting.error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "Waiting for the reply cancelled");

  /* Its reply comes after all, while nothing waits: dropped. */
  peer.send ("wait OK\r\n");
  queue_command (KX_PORT_SERIAL (port), "AT+NEXT\r", 5, FALSE, FALSE, NULL, &next);
  next.wait ();
  next.assert_response ("next OK\r\n");

  /* Cancelled before it was written: still written, then cancelled. */
  peer.take_received ();
  queue_command (KX_PORT_SERIAL (port), "AT+WAIT\r", 5, FALSE, FALSE, cancellable, &precancelled);
  precancelled.wait ();
  kx::test::assert_error (precancelled.error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "Waiting for the reply cancelled");
  peer.wait_received (8);
  g_assert_cmpstr (peer.received ().c_str (), ==, "AT+WAIT\r");
}

/* GAsyncReadyCallback that drops the caller's last reference to the port;
 * data: the CommandOutcome. */
static void
command_done_drop_port (GObject      *source,
                        GAsyncResult *res,
                        gpointer      data)
{
  command_done (source, res, data);
  g_object_unref (source);
}

/* The callback of a command may drop the last reference to the port,
 * whichever way the command ends inside a step of the port. */
static void
test_callback_drops_port (void)
{
  static const struct {
    const char *command;
    guint32     timeout;
    gboolean    cancelled;
    const char *error;  /* NULL: answered */
  } cases[] = {
    { "AT\r", 3, FALSE, NULL },
    { "AT+WAIT\r", 3, TRUE, "Waiting for the reply cancelled" },
    { "AT+WAIT\r", 0, FALSE, "Serial command timed out" },
  };

  for (const auto &c : cases) {
    ModemPeer peer (ModemPeer::Kind::SOCKET);
    TestLinePort *port = open_port (peer, ModemPeer::Kind::SOCKET);
    g_autoptr (GCancellable) cancellable = g_cancellable_new ();
    g_autoptr (GByteArray) bytes = g_byte_array_new ();
    CommandOutcome outcome;

    peer.answer ("AT", { "OK\r\n" });
    if (c.cancelled)
      g_cancellable_cancel (cancellable);
    g_byte_array_append (bytes, (const guint8 *) c.command, (guint) strlen (c.command));
    kx_port_serial_command (KX_PORT_SERIAL (port), bytes, c.timeout, FALSE, FALSE, cancellable,
                            command_done_drop_port, &outcome);
    outcome.wait ();
    if (c.error)
      g_assert_cmpstr (outcome.error ? outcome.error->message : NULL, ==, c.error);
    else
      outcome.assert_response ("OK\r\n");
  }
}

/* A reply that arrives while the next command has not been written yet
 * belongs to the command before it, which already ended: it must neither
 * answer the next command nor land in the cache. */
static void
test_late_reply (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);
  g_autoptr (GCancellable) cancellable = g_cancellable_new ();
  CommandOutcome first, second;
  kx::test::LogCapture log;

  peer.answer ("AT+SECOND", { "second OK\r\n" });
  queue_command (KX_PORT_SERIAL (port), "AT+FIRST\r", 5, TRUE, FALSE, cancellable, &first);
  queue_command (KX_PORT_SERIAL (port), "AT+SECOND\r", 5, TRUE, FALSE, NULL, &second);
  peer.wait_received (9);

  /* The first ends; the second is queued but its first write step has not
   * run. The late reply is in the port's socket before the main loop runs
   * again, and input goes before the queue's idle step. */
  g_cancellable_cancel (cancellable);
  peer.send ("first OK\r\n");
  first.wait ();
  kx::test::assert_error (first.error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "Waiting for the reply cancelled");
  second.wait ();
  second.assert_response ("second OK\r\n");
  log.assert_has ("response dropped: no command is waiting for it");
  assert_text (peer.take_received (), "AT+FIRST\rAT+SECOND\r");

  /* Nothing of the late reply was cached: the first command goes to the
   * modem again; the second's own reply was. */
  CommandOutcome again;
  queue_command (KX_PORT_SERIAL (port), "AT+FIRST\r", 0, TRUE, FALSE, NULL, &again);
  again.wait ();
  kx::test::assert_error (again.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT, "Serial command timed out");
  assert_text (peer.take_received (), "AT+FIRST\r");
  run_command (port, "AT+SECOND\r", TRUE, "second OK\r\n");
  g_assert_cmpstr (peer.received ().c_str (), ==, "");
}

/* A hang-up, and the end of the stream without one (a socket whose peer
 * shut down its sending side), close the port for good. */
static void
test_hang_up (void)
{
  for (bool end_of_stream : { false, true }) {
    auto kind = end_of_stream ? ModemPeer::Kind::SOCKET : ModemPeer::Kind::PTY;
    ModemPeer peer (kind);
    g_autoptr (TestLinePort) port = open_port (peer, kind);
    guint n_forced_close = 0;
    CommandOutcome waiting, queued;
    kx::test::LogCapture log;

    g_signal_connect_swapped (port, "forced-close", G_CALLBACK (+[] (guint *n) { (*n)++; }), &n_forced_close);
    queue_command (KX_PORT_SERIAL (port), "AT\r", 5, FALSE, FALSE, NULL, &waiting);
    queue_command (KX_PORT_SERIAL (port), "ATI\r", 5, FALSE, FALSE, NULL, &queued);
    peer.wait_received (3);

    if (end_of_stream)
      peer.shut_down_sending ();
    else
      peer.hang_up ();
    kx::test::wait_until ([&] { return waiting.done && queued.done; });
    kx::test::assert_error (waiting.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
    kx::test::assert_error (queued.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
    g_assert_cmpuint (n_forced_close, ==, 1);
    g_assert_false (kx_port_serial_is_open (KX_PORT_SERIAL (port)));
    log.assert_has ("unexpected port hangup!");
  }
}

/* A send delay so long that no would-block retry fits in the write budget
 * still gets one try: the command fails instead of retrying for ever. */
static void
test_write_budget (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::PTY);
  std::vector<guint> timed_out;
  CommandOutcome outcome;

  /* Fill the line towards the modem, which stops reading. */
  peer.set_reading (false);
  int fd = peer.slave_fd ();
  g_assert_cmpint (fcntl (fd, F_SETFL, fcntl (fd, F_GETFL) | O_NONBLOCK), ==, 0);
  /* The kernel moves bytes on to the master side behind our back: full is
   * when a fill after a pause takes nothing more. */
  char block[4096] = {};
  for (gsize filled = 1; filled > 0; g_usleep (20000)) {
    ssize_t n;
    for (filled = 0; (n = write (fd, block, sizeof block)) > 0;)
      filled += (gsize) n;
    g_assert_cmpint (errno, ==, EAGAIN);
  }

  /* An owner may close the port on a timeout: the command has failed with
   * its own error by then. */
  g_signal_connect (port, "timed-out", G_CALLBACK (on_timed_out), &timed_out);
  g_signal_connect (port, "timed-out", G_CALLBACK (+[] (KXPortSerial *self, guint, gpointer) {
    kx_port_serial_close (self);
  }), NULL);
  g_object_set (port, "send-delay", (guint64) 4 * G_USEC_PER_SEC, NULL);
  queue_command (KX_PORT_SERIAL (port), "AT\r", 3, FALSE, FALSE, NULL, &outcome);
  outcome.wait ();
  kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                          "Sending command failed: 'Resource temporarily unavailable'");
  g_assert_cmpuint (timed_out.size (), ==, 1);
  g_assert_cmpuint (timed_out[0], ==, 1);
  g_assert_false (kx_port_serial_is_open (KX_PORT_SERIAL (port)));
}

static void
test_queue_failures (void)
{
  /* Not open: from an idle callback. */
  {
    g_autoptr (TestLinePort) port = test_line_port_new ("kx-no-such-tty", KX_PORT_SUBSYS_TTY);
    CommandOutcome outcome;
    queue_command (KX_PORT_SERIAL (port), "AT\r", 3, FALSE, FALSE, NULL, &outcome);
    g_assert_false (outcome.done);
    outcome.wait ();
    kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                            "Sending command failed: device is not open");
  }

  /* Connected for data. */
  {
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::PTY);
    CommandOutcome outcome;
    kx_port_set_connected (KX_PORT (port), TRUE);
    queue_command (KX_PORT_SERIAL (port), "AT\r", 3, FALSE, FALSE, NULL, &outcome);
    outcome.wait ();
    kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                            "Sending command failed: device is connected");
    g_assert_cmpstr (peer.received ().c_str (), ==, "");
  }

  /* Closed with commands queued: each fails from an idle callback. */
  {
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::PTY);
    CommandOutcome waiting, queued;
    queue_command (KX_PORT_SERIAL (port), "AT\r", 5, FALSE, FALSE, NULL, &waiting);
    queue_command (KX_PORT_SERIAL (port), "ATI\r", 5, FALSE, FALSE, NULL, &queued);
    peer.wait_received (3);
    kx_port_serial_close (KX_PORT_SERIAL (port));
    g_assert_false (waiting.done || queued.done);
    kx::test::wait_until ([&] { return waiting.done && queued.done; });
    kx::test::assert_error (waiting.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
    kx::test::assert_error (queued.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
  }

  /* No command. */
  {
    g_autoptr (TestLinePort) port = test_line_port_new ("ttyS0", KX_PORT_SUBSYS_TTY);
    kx::test::assert_critical ("*kx_port_serial_command: assertion 'command != NULL' failed", [&] {
      kx_port_serial_command (KX_PORT_SERIAL (port), NULL, 3, FALSE, FALSE, NULL, NULL, NULL);
    });
  }
}

static void
on_buffer_full (KXPortSerial *,
                gpointer      buffer,
                gpointer      data)
{
  static_cast<std::vector<guint> *> (data)->push_back (static_cast<GByteArray *> (buffer)->len);
}

/* 3000 bytes that make no response: read as 2048 and 952. With spew
 * control, the buffer then holds 3000 bytes: "buffer-full", and the first
 * 1024 go. Without it, all stay. */
static void
test_spew_control (void)
{
  for (gboolean spew_control : { (gboolean) TRUE, (gboolean) FALSE }) {
    ModemPeer peer (ModemPeer::Kind::SOCKET);
    g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);
    std::vector<guint> buffer_full;

    port->never_complete = TRUE;
    g_object_set (port, "spew-control", spew_control, NULL);
    g_signal_connect (port, "buffer-full", G_CALLBACK (on_buffer_full), &buffer_full);
    /* One send: the port finds all 3000 bytes at its first read. */
    peer.send (std::string (3000, 'x'));
    kx::test::wait_until ([&] { return port->last_buffer_len != 0 && port->last_buffer_len != 2048; });

    g_assert_cmpuint (port->max_buffer_len, ==, spew_control ? 2048 : 3000);
    if (spew_control) {
      g_assert_cmpuint (buffer_full.size (), ==, 1);
      g_assert_cmpuint (buffer_full[0], ==, 3000);
      g_assert_cmpuint (port->last_buffer_len, ==, 1976);
    } else {
      g_assert_cmpuint (port->last_buffer_len, ==, 3000);
      g_assert_cmpuint (buffer_full.size (), ==, 0);
    }
  }
}

/* A modem that floods: several megabytes with NUL bytes and no line end.
 * With spew control the buffer stays small and the final "OK" still ends
 * the command; without it, the buffer is dropped at its limit and the
 * waiting command fails clearly. Memory stays bounded either way. */
static void
test_flood (void)
{
  std::string flood (3 * 1024 * 1024, '\0');
  for (gsize i = 0; i < flood.size (); i += 3)
    flood[i] = 'z';

  for (auto kind : { ModemPeer::Kind::SOCKET, ModemPeer::Kind::PTY }) {
    ModemPeer peer (kind);
    g_autoptr (TestLinePort) port = open_port (peer, kind);
    std::vector<guint> buffer_full;
    CommandOutcome outcome;

    g_object_set (port, "spew-control", TRUE, NULL);
    g_signal_connect (port, "buffer-full", G_CALLBACK (on_buffer_full), &buffer_full);
    queue_command (KX_PORT_SERIAL (port), "AT+FLOOD\r", 30, FALSE, FALSE, NULL, &outcome);
    peer.wait_received (9);
    peer.send (flood);
    peer.send ("\r\nOK\r\n");
    outcome.wait ();
    g_assert_no_error (outcome.error);
    g_assert_cmpuint (outcome.response->len, <=, 2048);
    g_assert_cmpuint (port->max_buffer_len, <=, 2048);
    g_assert_cmpuint (buffer_full.size (), >, 100);
  }

  {
    ModemPeer peer (ModemPeer::Kind::SOCKET);
    g_autoptr (TestLinePort) port = open_port (peer, ModemPeer::Kind::SOCKET);
    CommandOutcome outcome;
    kx::test::LogCapture log;

    queue_command (KX_PORT_SERIAL (port), "AT+FLOOD\r", 30, FALSE, FALSE, NULL, &outcome);
    peer.wait_received (9);
    peer.send (flood);
    outcome.wait ();
    kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_PARSE_FAILED,
                            "Response too long: no complete response in 262144 bytes");
    log.assert_has ("receive buffer over 262144 bytes without a response: dropped");
    kx::test::wait_until ([&] { return peer.unsent () == 0; });
    g_assert_cmpuint (port->max_buffer_len, <=, 262144 + 2048);
  }
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);

  g_test_add_func ("/port/serial/queue/write-pace", test_write_pace);
  g_test_add_func ("/port/serial/queue/partial-writes", test_partial_writes);
  g_test_add_func ("/port/serial/queue/one-at-a-time", test_one_at_a_time);
  g_test_add_func ("/port/serial/queue/run-next", test_run_next);
  g_test_add_func ("/port/serial/queue/reply-cache", test_reply_cache);
  g_test_add_func ("/port/serial/queue/timeouts", test_timeouts);
  g_test_add_func ("/port/serial/queue/cancel", test_cancel);
  g_test_add_func ("/port/serial/queue/callback-drops-port", test_callback_drops_port);
  g_test_add_func ("/port/serial/queue/late-reply", test_late_reply);
  g_test_add_func ("/port/serial/queue/hang-up", test_hang_up);
  g_test_add_func ("/port/serial/queue/write-budget", test_write_budget);
  g_test_add_func ("/port/serial/queue/failures", test_queue_failures);
  g_test_add_func ("/port/serial/queue/spew-control", test_spew_control);
  g_test_add_func ("/port/serial/queue/flood", test_flood);

  return g_test_run ();
}
