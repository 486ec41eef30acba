/* The AT port against a scripted modem on a pseudo-terminal or an abstract
 * unix socket: command framing, echo removal, unsolicited messages, the
 * response parser, the init sequence and the traffic log. */

#include "port-test-fixtures.h"

#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"
#include "kx-test-main-loop.h"
#include "kx-test-modem-peer.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

using kx::test::ModemPeer;

static KXPortSubsys
subsys_of (ModemPeer::Kind kind)
{
  return kind == ModemPeer::Kind::PTY ? KX_PORT_SUBSYS_TTY : KX_PORT_SUBSYS_UNIX;
}

/* An AT port on the peer's device, with the final-result parser; a tty
 * without send delay unless asked. */
static KXPortSerialAt *
open_at_port (const ModemPeer &peer,
              ModemPeer::Kind  kind,
              gboolean         open = TRUE)
{
  KXPortSerialAt *port = kx_port_serial_at_new (peer.device (), subsys_of (kind));
  kx_port_serial_at_set_response_parser (port, at_final_result_parser, NULL, NULL);
  g_object_set (port, "send-delay", (guint64) 0, NULL);
  if (open) {
    g_autoptr (GError) error = NULL;
    g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
    g_assert_no_error (error);
  }
  return port;
}

static void
at_command (KXPortSerialAt *port, const char *command, guint32 timeout, gboolean is_raw, CommandOutcome *outcome)
{
  kx_port_serial_at_command (port, command, timeout, is_raw, FALSE, NULL, at_command_done, outcome);
}

static void
test_new (void)
{
  g_autoptr (KXPortSerialAt) port = kx_port_serial_at_new ("ttyUSB2", KX_PORT_SUBSYS_TTY);
  gboolean remove_echo = FALSE, init_enabled = FALSE, send_lf = TRUE;
  g_auto (GStrv) sequence = NULL;

  g_assert_cmpuint (kx_port_get_port_type (KX_PORT (port)), ==, KX_PORT_TYPE_AT);
  g_assert_cmpuint (kx_port_get_subsys (KX_PORT (port)), ==, KX_PORT_SUBSYS_TTY);
  g_assert_cmpstr (kx_log_object_get_id (KX_LOG_OBJECT (port)), ==, "ttyUSB2/at");
  g_assert_cmpstr (g_type_name (KX_TYPE_PORT_SERIAL_AT), ==, "KXPortSerialAt");
  g_assert_cmpstr (g_type_name (KX_TYPE_PORT_SERIAL), ==, "KXPortSerial");
  g_object_get (port, "remove-echo", &remove_echo, "init-sequence-enabled", &init_enabled, "send-lf", &send_lf,
                "init-sequence", &sequence, NULL);
  g_assert_true (remove_echo);
  g_assert_true (init_enabled);
  g_assert_false (send_lf);
  g_assert_null (sequence);
  g_assert_cmpuint (kx_port_serial_at_get_flags (port), ==, KX_PORT_SERIAL_AT_FLAG_NONE);
}

/* What goes on the line for a command. Commands of zero and one byte are
 * allocated to their exact size, so that a read before their start is
 * caught. */
static void
test_framing (void)
{
  using K = ModemPeer::Kind;
  static const struct {
    const char *command;
    K           kind;
    gboolean    send_lf;
    gboolean    is_raw;
    const char *sent;
  } cases[] = {
    { "+CGMI", K::PTY, FALSE, FALSE, "AT+CGMI\r" },
    { "+CGMI", K::PTY, TRUE, FALSE, "AT+CGMI\r\n" },
    { "+CGMI", K::SOCKET, FALSE, FALSE, "AT+CGMI\r\n" },
    { "ATZ", K::PTY, FALSE, FALSE, "ATZ\r" },
    { "at+cgmi", K::PTY, FALSE, FALSE, "ATat+cgmi\r" },
    { "+CMGS=1\r", K::PTY, TRUE, FALSE, "AT+CMGS=1\r\n" },
    { "E0\r\n", K::PTY, TRUE, FALSE, "ATE0\r\n" },
    { "E0\n\r", K::SOCKET, FALSE, FALSE, "ATE0\n\r" },
    { "", K::PTY, FALSE, FALSE, "AT\r" },
    { "", K::SOCKET, FALSE, FALSE, "AT\r\n" },
    { "Z", K::PTY, FALSE, FALSE, "ATZ\r" },
    { "\r", K::PTY, TRUE, FALSE, "AT\r\n" },
    { "\n", K::SOCKET, FALSE, FALSE, "AT\n\r" },
    { "\x1a", K::SOCKET, FALSE, TRUE, "\x1a" },
    { "+++", K::PTY, TRUE, TRUE, "+++" },
  };

  for (const auto &c : cases) {
    ModemPeer peer (c.kind);
    g_autoptr (KXPortSerialAt) port = open_at_port (peer, c.kind);
    g_autofree char *command = g_strdup (c.command);
    CommandOutcome outcome;

    g_object_set (port, "send-lf", c.send_lf, NULL);
    at_command (port, command, 0, c.is_raw, &outcome);
    outcome.wait ();
    peer.wait_received (strlen (c.sent));
    assert_text (peer.received (), c.sent);
  }
}

/* A raw command goes right after the command in flight. */
static void
test_raw_runs_next (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::SOCKET);
  CommandOutcome first, queued, raw;

  peer.answer ("ATI", { "\r\nKolvex\r\n\r\nOK\r\n" });
  at_command (port, "+CMGS=5", 5, FALSE, &first);
  peer.wait_received (11);
  at_command (port, "I", 5, FALSE, &queued);
  at_command (port, "0011\x1a", 5, TRUE, &raw);
  peer.send ("\r\n> \r\nOK\r\n");
  first.wait ();
  peer.wait_received (16);
  peer.send ("\r\n+CMGS: 7\r\n\r\nOK\r\n");
  queued.wait ();

  first.assert_response ("\r\n> ");
  raw.assert_response ("\r\n+CMGS: 7\r\n");
  queued.assert_response ("\r\nKolvex\r\n");
  assert_text (peer.received (), "AT+CMGS=5\r\n0011\x1a" "ATI\r\n");
}

static void
test_remove_echo (void)
{
  static const struct {
    const char *buffer;
    const char *left;
  } cases[] = {
    { "AT+CSQ\r\r\n+CSQ: 20,99\r\n\r\nOK\r\n", "\r\n+CSQ: 20,99\r\n\r\nOK\r\n" },
    { "\r\nOK\r\n", "\r\nOK\r\n" },
    { "AT", "AT" },
    { "\r\n", "\r\n" },
    { "ATE0", "ATE0" },
    { "AT\r\n", "\r\n" },
    { "\r\r\n", "\r\n" },
    { "ATI\n\r", "ATI\n\r" },
  };

  for (const auto &c : cases) {
    g_autoptr (GByteArray) buffer = g_byte_array_new ();
    g_byte_array_append (buffer, (const guint8 *) c.buffer, (guint) strlen (c.buffer));
    kx_port_serial_at_remove_echo (buffer);
    assert_text (std::string ((const char *) buffer->data, buffer->len), c.left);
  }
}

namespace {

struct Seen {
  std::vector<std::string> lines;
};

} // namespace

static void
on_message (KXPortSerialAt *,
            GMatchInfo     *match_info,
            gpointer        data)
{
  auto seen = static_cast<Seen *> (data);
  g_autofree char *whole = g_match_info_fetch (match_info, 0);
  g_autofree char *strip = g_strstrip (g_strdup (whole));
  seen->lines.push_back (strip);
}

/* A modem with echo on answers in pieces, with an unsolicited message in
 * the middle of its reply: the echo goes, the message goes to its handler,
 * and the command gets the rest. */
static void
test_exchange (void)
{
  for (auto kind : { ModemPeer::Kind::PTY, ModemPeer::Kind::SOCKET }) {
    ModemPeer peer (kind);
    g_autoptr (KXPortSerialAt) port = open_at_port (peer, kind);
    g_autoptr (GRegex) ring = g_regex_new ("\\r\\n\\+CRING: (\\w+)\\r\\n", G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
    Seen seen;
    CommandOutcome outcome;

    /* A tty modem at its own pace, with echo on. */
    if (kind == ModemPeer::Kind::PTY) {
      g_object_set (port, "send-delay", (guint64) 1000, NULL);
      peer.set_echo (true);
    }
    peer.answer ("AT+CSQ", { "\r\n+CSQ: 20,", "99\r\n", "\r\n+CRING: VOICE\r\n", "\r\nOK\r\n" });
    kx_port_serial_at_add_unsolicited_msg_handler (port, ring, on_message, &seen, NULL);

    at_command (port, "+CSQ", 3, FALSE, &outcome);
    outcome.wait ();
    outcome.assert_response ("\r\n+CSQ: 20,99\r\n");
    g_assert_cmpuint (seen.lines.size (), ==, 1);
    g_assert_cmpstr (seen.lines[0].c_str (), ==, "+CRING: VOICE");
  }
}

/* An error reply fails the command with the parser's error; a modem that
 * does not answer times the command out. */
static void
test_error_and_silence (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::SOCKET);
  CommandOutcome failed, silent;

  peer.answer ("AT+CPIN?", { "\r\nERROR\r\n" });
  at_command (port, "+CPIN?", 3, FALSE, &failed);
  failed.wait ();
  kx::test::assert_error (failed.error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "ERROR reply");

  at_command (port, "+SILENT", 0, FALSE, &silent);
  silent.wait ();
  kx::test::assert_error (silent.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT, "Serial command timed out");
}

static GRegex *
regex (const char *pattern)
{
  return g_regex_new (pattern, G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
}

/* Waits until the port's side of a pty has n bytes to read, so that the
 * next main-loop iteration finds them there; a socket has them at once. */
static void
wait_readable (const ModemPeer &peer, gsize n)
{
  int pending = 0;
  /* A guard of 5 s against a lost write, not a measure. */
  for (int i = 0; peer.slave_fd () >= 0 && i < 500; i++) {
    g_assert_cmpint (ioctl (peer.slave_fd (), FIONREAD, &pending), ==, 0);
    if ((gsize) pending >= n)
      return;
    g_usleep (10000);
  }
  g_assert_true (peer.slave_fd () < 0);
}

/* A reply that comes after its command timed out, while the next command is
 * being written (one byte per send delay) or before it is: the modem has not
 * received that command whole, so the reply is not its. It is dropped, not
 * cached; an unsolicited message in it still reaches its handler, and the
 * next command's echo is still removed from its own reply. */
static void
test_late_reply_while_writing (void)
{
  using K = ModemPeer::Kind;
  static const struct {
    K           kind;
    guint64     send_delay;  /* microseconds */
    bool        echo;
    const char *reply;       /* the second command's, as its caller gets it */
  } cases[] = {
    { K::PTY, 5000, false, "\r\n+CGDCONT: 1\r\n" },
    { K::PTY, 5000, true, "\r\n+CGDCONT: 1\r\n" },
    { K::PTY, 0, false, "\r\n+CGDCONT: 1\r\n" },
    { K::PTY, 0, true, "\r\n+CGDCONT: 1\r\n" },
    { K::SOCKET, 0, false, "\r\n+CGDCONT: 1\r\n" },
    /* The echo's own line end stays: the command line ends in "\r\n". */
    { K::SOCKET, 0, true, "\r\n\r\n+CGDCONT: 1\r\n" },
  };
  static const char first[] = "+CGATT=1";
  static const char second[] = "+CGDCONT=1,\"IP\",\"internet.example.net\"";
  static const char late[] = "\r\n+CIEV: 1,5\r\n\r\nLATE\r\n\r\nOK\r\n";

  for (const auto &c : cases) {
    g_test_message ("%s, send delay %" G_GUINT64_FORMAT ", echo %s", c.kind == K::PTY ? "pty" : "socket",
                    c.send_delay, c.echo ? "on" : "off");
    ModemPeer peer (c.kind);
    g_autoptr (KXPortSerialAt) port = open_at_port (peer, c.kind);
    g_autoptr (GRegex) ciev = regex ("\\r\\n\\+CIEV: \\d,\\d\\r\\n");
    Seen seen;
    CommandOutcome timed_out, answered, cached;

    g_object_set (port, "send-delay", c.send_delay, NULL);
    peer.set_echo (c.echo);
    peer.answer (std::string ("AT") + second, { "\r\n+CGDCONT: 1\r\n\r\nOK\r\n" });
    kx_port_serial_at_add_unsolicited_msg_handler (port, ciev, on_message, &seen, NULL);

    at_command (port, first, 0, FALSE, &timed_out);
    timed_out.wait ();
    kx::test::assert_error (timed_out.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT,
                            "Serial command timed out");
    peer.wait_received (strlen ("AT") + strlen (first) + 1);
    const gsize first_line = peer.received ().size ();

    if (c.send_delay == 0) {
      peer.send (late);
      wait_readable (peer, strlen (late));
    }
    kx_port_serial_at_command (port, second, 3, FALSE, TRUE, NULL, at_command_done, &answered);
    if (c.send_delay != 0) {
      /* The modem has the first byte of the second command only. */
      peer.wait_received (first_line + 1);
      peer.send (late);
    }
    answered.wait ();
    answered.assert_response (c.reply);
    g_assert_cmpuint (seen.lines.size (), ==, 1);
    g_assert_cmpstr (seen.lines[0].c_str (), ==, "+CIEV: 1,5");

    /* The cache holds the command's own reply: it answers again without a
     * byte written. */
    peer.take_received ();
    kx_port_serial_at_command (port, second, 3, FALSE, TRUE, NULL, at_command_done, &cached);
    cached.wait ();
    cached.assert_response (c.reply);
    g_assert_cmpstr (peer.received ().c_str (), ==, "");
  }
}

/* A modem acts on a command line at its carriage return. One that answers
 * at once, while the line feed that send-lf adds is still to go out one
 * send delay later, answers that command: the reply reaches it, the line
 * feed is written all the same, and the command queued behind it goes out
 * only then and gets its own reply. */
static void
test_reply_at_carriage_return (void)
{
  static const struct {
    const char *first;          /* queued with send-lf on */
    const char *first_line;     /* as the modem reads it */
    const char *first_answer;
    const char *first_reply;    /* as its caller gets it */
    const char *second;
    gboolean    second_is_raw;
    const char *second_line;
    const char *second_answer;
    const char *second_reply;
    const char *written;        /* all the modem received */
  } cases[] = {
    { "+CGMI", "AT+CGMI", "\r\nKolvex\r\n\r\nOK\r\n", "\r\nKolvex\r\n", "+CGMM", FALSE, "AT+CGMM",
      "\r\nK1\r\n\r\nOK\r\n", "\r\nK1\r\n", "AT+CGMI\r\nAT+CGMM\r\n" },
    /* The command's own line end. */
    { "+CGMI\r\n", "AT+CGMI", "\r\nKolvex\r\n\r\nOK\r\n", "\r\nKolvex\r\n", "+CGMM\r\n", FALSE, "AT+CGMM",
      "\r\nK1\r\n\r\nOK\r\n", "\r\nK1\r\n", "AT+CGMI\r\nAT+CGMM\r\n" },
    /* The prompt for the body, then the body, which Ctrl-Z ends. */
    { "+CMGS=5", "AT+CMGS=5", "\r\n> ", "\r\n> ", "0011\x1a", TRUE, "0011", "\r\n+CMGS: 7\r\n\r\nOK\r\n",
      "\r\n+CMGS: 7\r\n", "AT+CMGS=5\r\n0011\x1a" },
  };

  for (const auto &c : cases)
    for (guint64 send_delay : { 1000, 20000 })
      for (bool echo : { false, true }) {
        g_test_message ("%s, send delay %" G_GUINT64_FORMAT ", echo %s", c.first_line, send_delay,
                        echo ? "on" : "off");
        ModemPeer peer (ModemPeer::Kind::PTY);
        g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::PTY);
        CommandOutcome first, second;

        kx_port_serial_at_set_response_parser (port, prompt_or_final_result_parser, NULL, NULL);
        g_object_set (port, "send-lf", TRUE, "send-delay", send_delay, NULL);
        peer.set_echo (echo);
        peer.set_piece_gap (0);
        peer.answer (c.first_line, { c.first_answer });
        peer.answer (c.second_line, { c.second_answer });

        /* Queued behind the first, except a raw one, which would go
         * ahead of it: a caller sends the body once it has the prompt. */
        at_command (port, c.first, 3, FALSE, &first);
        if (!c.second_is_raw)
          at_command (port, c.second, 3, FALSE, &second);
        first.wait ();
        if (c.second_is_raw)
          at_command (port, c.second, 3, TRUE, &second);
        second.wait ();
        first.assert_response (c.first_reply);
        second.assert_response (c.second_reply);
        peer.wait_received (strlen (c.written));
        assert_text (peer.received (), c.written);
      }
}

namespace {

/* What a test runs just before a write step of the port. */
struct StepGate {
  const ModemPeer       *peer;
  gsize                  n;
  std::function<void ()> fn;
};

} // namespace

static gboolean
step_gate_check (gpointer data)
{
  auto gate = static_cast<StepGate *> (data);
  if (gate->peer->received ().size () < gate->n)
    return G_SOURCE_CONTINUE;
  gate->fn ();
  return G_SOURCE_REMOVE;
}

/* Runs fn once the peer has received n bytes, from an idle ahead of the
 * port's next write step: what fn sends is read by that step, before its
 * write, not by the input watch. A command's first step is an idle, and so
 * is each one-byte step on a tty with a send delay under a millisecond; the
 * peer reads each byte before the next step runs. Queue the command after
 * this. */
static void
run_before_write_step (const ModemPeer &peer, gsize n, std::function<void ()> fn)
{
  g_idle_add_full (G_PRIORITY_DEFAULT_IDLE, step_gate_check, new StepGate { &peer, n, std::move (fn) },
                   [] (gpointer data) { delete static_cast<StepGate *> (data); });
}

static void
call_function (gpointer data)
{
  (*static_cast<std::function<void ()> *> (data)) ();
}

/* A message read by a write step just before it writes (before the first
 * byte, in the middle of the command, before its carriage return, or before
 * the line feed of send-lf once the modem has answered at the carriage
 * return) whose handler closes the port; closes it, opens it again and
 * queues another command; starts a data session; or cancels the command.
 * Or, before that line feed, a second reply. The step must not write the
 * command it began with once that is over, nor hand over a kept reply when
 * the command was cancelled or a later reply came; the other command goes
 * out on its own and gets its own reply. */
static void
test_handler_during_write_step (void)
{
  enum class Action { CLOSE, REOPEN_AND_QUEUE, CONNECT, CANCEL, SECOND_REPLY };
  static const char *const action_names[] = { "close", "reopen and queue", "connect", "cancel", "second reply" };
  static const char command[] = "AT+CGMI\r\n";
  static const gsize line_end = 8;
  static const struct {
    Action   action;
    guint64  send_delay;  /* microseconds; under 1000, each byte a step of its own */
    gsize    before;      /* bytes of the command out before that step */
  } cases[] = {
    { Action::REOPEN_AND_QUEUE, 0, 0 },
    { Action::CONNECT, 0, 0 },
    { Action::CLOSE, 0, 0 },
    { Action::CANCEL, 0, 0 },
    { Action::CLOSE, 500, 0 },
    { Action::CLOSE, 500, 4 },
    { Action::CLOSE, 500, 7 },
    { Action::CLOSE, 500, 8 },
    { Action::REOPEN_AND_QUEUE, 500, 0 },
    { Action::REOPEN_AND_QUEUE, 500, 4 },
    { Action::REOPEN_AND_QUEUE, 500, 7 },
    { Action::REOPEN_AND_QUEUE, 500, 8 },
    { Action::CONNECT, 500, 4 },
    { Action::CONNECT, 500, 8 },
    { Action::CANCEL, 500, 4 },
    { Action::CANCEL, 500, 7 },
    { Action::CANCEL, 500, 8 },
    { Action::SECOND_REPLY, 500, 8 },
  };
  static const char ring_line[] = "\r\nRING\r\n";
  static const char second_reply[] = "\r\nSECOND\r\n\r\nOK\r\n";

  for (const auto &c : cases) {
    g_test_message ("%s, send delay %" G_GUINT64_FORMAT ", %" G_GSIZE_FORMAT " bytes out",
                    action_names[(int) c.action], c.send_delay, c.before);
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::PTY);
    g_autoptr (GRegex) ring = regex ("\\r\\nRING\\r\\n");
    g_autoptr (GCancellable) cancellable = g_cancellable_new ();
    const std::string out_before (command, c.before);
    CommandOutcome first, other;
    gboolean ran = FALSE;

    g_object_set (port, "send-delay", c.send_delay, "send-lf", TRUE, NULL);
    /* Answered at the carriage return, and a command written by mistake
     * succeeds. The other command follows what the modem had of the
     * first. */
    peer.set_piece_gap (0);
    peer.answer ("AT+CGMI", { "\r\nKolvex\r\n\r\nOK\r\n" });
    peer.answer ("AT+CGMM", { "\r\nK1\r\n\r\nOK\r\n" });
    if (c.before < line_end)
      peer.answer (out_before + "AT+CGMM", { "\r\nK1\r\n\r\nOK\r\n" });

    std::function<void ()> act = [&] {
      switch (c.action) {
      case Action::CONNECT:
        kx_port_set_connected (KX_PORT (port), TRUE);
        break;
      case Action::CANCEL:
        g_cancellable_cancel (cancellable);
        break;
      case Action::CLOSE:
      case Action::REOPEN_AND_QUEUE: {
        kx_port_serial_close (KX_PORT_SERIAL (port));
        if (c.action == Action::CLOSE)
          break;
        g_autoptr (GError) error = NULL;
        g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
        at_command (port, "+CGMM", 3, FALSE, &other);
        break;
      }
      case Action::SECOND_REPLY:
        g_assert_not_reached ();
      }
    };
    kx_port_serial_at_add_unsolicited_msg_handler (
      port, ring, [] (KXPortSerialAt *, GMatchInfo *, gpointer data) { call_function (data); }, &act, NULL);

    run_before_write_step (peer, c.before, [&] {
      const char *text = c.action == Action::SECOND_REPLY ? second_reply : ring_line;
      peer.send (text);
      wait_readable (peer, strlen (text));
      ran = TRUE;
    });
    kx_port_serial_at_command (port, "+CGMI", 3, FALSE, FALSE, cancellable, at_command_done, &first);
    first.wait ();
    g_assert_true (ran);

    std::string written = out_before;
    switch (c.action) {
    case Action::CLOSE:
      kx::test::assert_error (first.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
      break;
    case Action::CONNECT:
      kx::test::assert_error (first.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                              "Sending command failed: device is connected");
      break;
    case Action::REOPEN_AND_QUEUE:
      kx::test::assert_error (first.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
      other.wait ();
      other.assert_response ("\r\nK1\r\n");
      written += "AT+CGMM\r\n";
      break;
    case Action::CANCEL:
    case Action::SECOND_REPLY:
      if (c.action == Action::CANCEL)
        kx::test::assert_error (first.error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "Waiting for the reply cancelled");
      else
        first.assert_response ("\r\nKolvex\r\n");
      /* The next command gets its own reply. */
      at_command (port, "+CGMM", 3, FALSE, &other);
      other.wait ();
      other.assert_response ("\r\nK1\r\n");
      written = std::string (command) + "AT+CGMM\r\n";
      break;
    }
    peer.wait_received (written.size ());
    kx::test::dispatch_pending ();
    assert_text (peer.received (), written.c_str ());
  }
}

/* A message that comes just before the modem shuts down its side, read by
 * a write step: it reaches its handler before the port hangs up, and the
 * command fails as the port closes. */
static void
test_end_of_stream_before_write (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::SOCKET);
  g_autoptr (GRegex) ciev = regex ("\\r\\n\\+CIEV: \\d,\\d\\r\\n");
  Seen seen;
  CommandOutcome outcome;

  kx_port_serial_at_add_unsolicited_msg_handler (port, ciev, on_message, &seen, NULL);
  run_before_write_step (peer, 0, [&] {
    peer.send ("\r\n+CIEV: 1,5\r\n");
    peer.shut_down_sending ();
  });
  at_command (port, "+CGMI", 3, FALSE, &outcome);
  outcome.wait ();
  kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
  g_assert_cmpuint (seen.lines.size (), ==, 1);
  g_assert_cmpstr (seen.lines[0].c_str (), ==, "+CIEV: 1,5");
  g_assert_false (kx_port_serial_is_open (KX_PORT_SERIAL (port)));
}

/* A command cancelled after the modem answered at its carriage return, but
 * before the line feed of send-lf is out, fails as cancelled: its caller
 * has given up on it. Its reply goes with it, and the next command gets
 * its own. */
static gboolean
cancel_at_reply_parser (gpointer     data,
                        GString     *response,
                        KXLogObject *log_object,
                        GError     **error)
{
  if (!at_final_result_parser (NULL, response, log_object, error))
    return FALSE;
  g_cancellable_cancel (G_CANCELLABLE (data));
  return TRUE;
}

static void
test_cancel_before_line_feed (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::PTY);
  g_autoptr (GCancellable) cancellable = g_cancellable_new ();
  CommandOutcome cancelled, next;

  /* The caller cancels as the reply comes in, a send delay before the line
   * feed goes out. */
  kx_port_serial_at_set_response_parser (port, cancel_at_reply_parser, cancellable, NULL);
  g_object_set (port, "send-lf", TRUE, "send-delay", (guint64) 100000, NULL);
  peer.set_piece_gap (0);
  peer.answer ("AT+CGMI", { "\r\nKolvex\r\n\r\nOK\r\n" });
  peer.answer ("AT+CGMM", { "\r\nK1\r\n\r\nOK\r\n" });

  kx_port_serial_at_command (port, "+CGMI", 3, FALSE, FALSE, cancellable, at_command_done, &cancelled);
  at_command (port, "+CGMM", 3, FALSE, &next);
  cancelled.wait ();
  kx::test::assert_error (cancelled.error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "Waiting for the reply cancelled");
  next.wait ();
  next.assert_response ("\r\nK1\r\n");
  peer.wait_received (18);
  assert_text (peer.received (), "AT+CGMI\r\nAT+CGMM\r\n");
}

/* A phonebook listing of about size bytes, with its final result. */
static std::string
listing_reply (gsize size)
{
  std::string text;
  for (guint i = 1; text.size () < size; i++)
    text += "\r\n+CPBR: " + std::to_string (i) + ",\"+31641600986\",145,\"Entry " + std::to_string (i) + "\"\r\n";
  return text + "\r\nOK\r\n";
}

/* A command that timed out: the modem may still answer it. */
static void
time_out_listing (KXPortSerialAt *port, kx::test::Where where = kx::test::Where::current ())
{
  CommandOutcome timed_out;
  at_command (port, "+CPBR=1,250", 0, FALSE, &timed_out);
  timed_out.wait (where);
  kx::test::assert_error (timed_out.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT,
                          "Serial command timed out", where);
}

/* A late reply (to a command that timed out) that has come whole before
 * the next command is written, however long, is read before the write and
 * dropped: a pty hands over a few kilobytes per read, a socket more than
 * one dispatch of the input watch takes. The next command gets the reply
 * the modem sends after it, and the commands after that theirs; the
 * modem's echo of the next command is no part of the late reply. One that
 * has only begun to arrive by then (what the kernel does not hold is still
 * in the modem) ends after the next command's line end: that command may
 * take it for its reply, and the command after it gets its own. A reply
 * is whole when the kernel took all of it from the modem before the write
 * step: a socket takes far more than a pty (about 12 KB here). Where it
 * did not, the row says what the next command got and asserts only the
 * command after it. What came before the line end without being a reply
 * (a message without a handler) stays with the command's reply, as ever. */
static void
test_late_reply_before_line_end (void)
{
  using K = ModemPeer::Kind;
  struct Row {
    K           kind;
    guint64     send_delay;
    gboolean    send_lf;
    bool        echo;
    gsize       size;         /* of the late reply, about; 0: none */
    gsize       before;       /* bytes of it sent before the first write step */
    const char *unsolicited;  /* sent then instead, after a command that was answered */
    const char *reply;        /* the next command's */
    gboolean    spew_control = FALSE;
    const char *after_line_end = "";  /* sent ahead of the rest of the late reply */
  };
  const gsize all = std::string::npos;
  /* What a pty's line discipline holds readable at once; it passes on the
   * rest in the background as that is read. */
  const gsize pty_readable = 4095;
  std::vector<Row> rows;
  static const struct {
    K        kind;
    guint64  send_delay;
    gboolean send_lf;
  } ports[] = {
    { K::PTY, 0, FALSE }, { K::PTY, 0, TRUE }, { K::PTY, 1000, FALSE }, { K::PTY, 1000, TRUE }, { K::SOCKET, 0, TRUE },
  };
  for (const auto &p : ports)
    for (gsize size : { 1024, 6 * 1024, 40 * 1024 })
      rows.push_back ({ p.kind, p.send_delay, p.send_lf, false, size, all, NULL, "\r\nK1\r\n" });
  rows.insert (rows.end (), {
    { K::PTY, 0, FALSE, false, 64, 20, NULL, "\r\nK1\r\n" },
    { K::PTY, 1000, FALSE, true, 64, 20, NULL, "\r\nK1\r\n" },
    { K::PTY, 1000, FALSE, true, 0, 0, NULL, "\r\nK1\r\n" },
    { K::PTY, 0, FALSE, false, 6 * 1024, 4 * 1024, NULL, "\r\nK1\r\n" },
    /* What came before the line end is trimmed away as the rest comes. */
    { K::PTY, 0, FALSE, false, 6 * 1024, 4 * 1024, NULL, "\r\nK1\r\n", TRUE },
    /* A message cut out after what came before, and longer than it. */
    { K::PTY, 0, FALSE, false, 64, 7, NULL, "\r\nK1\r\n", FALSE, "\r\nRING\r\n" },
    { K::SOCKET, 0, TRUE, false, 64, 20, NULL, "\r\nK1\r\n" },
    { K::PTY, 0, FALSE, false, 200 * 1024, all, NULL, "\r\nK1\r\n" },
    { K::PTY, 1000, TRUE, false, 200 * 1024, all, NULL, "\r\nK1\r\n" },
    { K::SOCKET, 0, TRUE, false, 200 * 1024, all, NULL, "\r\nK1\r\n" },
    { K::PTY, 0, FALSE, false, 0, 0, "\r\n+CREG: 1\r\n", "\r\n+CREG: 1\r\n\r\nK1\r\n" },
  });

  for (const Row &c : rows) {
    g_test_message ("%s, send delay %" G_GUINT64_FORMAT ", send-lf %d, echo %d, late reply %" G_GSIZE_FORMAT
                    " (%" G_GSIZE_FORMAT " before)%s%s",
                    c.kind == K::PTY ? "pty" : "socket", c.send_delay, c.send_lf, c.echo, c.size,
                    c.before == all ? c.size : c.before, c.unsolicited ? ", unsolicited" : "",
                    c.spew_control ? ", spew control" : "");
    /* Not sure to be whole: what the next command got (printed once the
     * log is no longer captured). */
    std::string got;
    {
      ModemPeer peer (c.kind);
      g_autoptr (KXPortSerialAt) port = open_at_port (peer, c.kind);
      const std::string late = c.size ? listing_reply (c.size) : std::string ();
      const gsize split = MIN (c.before, late.size ());
      g_autoptr (GRegex) ring = regex ("\\r\\nRING\\r\\n");
      CommandOutcome answered, next;
      gboolean whole = FALSE;
      kx::test::LogCapture log;

      g_object_set (port, "send-delay", c.send_delay, "send-lf", c.send_lf, "spew-control", c.spew_control, NULL);
      peer.set_echo (c.echo);
      peer.answer ("AT+CGMR", { "\r\n1.0.7\r\n\r\nOK\r\n" });
      kx_port_serial_at_add_unsolicited_msg_handler (port, ring, NULL, NULL, NULL);
      if (c.unsolicited) {
        CommandOutcome answered_before;
        at_command (port, "+CGMR", 3, FALSE, &answered_before);
        answered_before.wait ();
        answered_before.assert_response ("\r\n1.0.7\r\n");
      } else
        time_out_listing (port);
      kx::test::dispatch_pending ();
      const gsize line_end = peer.received ().size () + strlen ("AT+CGMM\r");

      run_before_write_step (peer, 0, [&] {
        const std::string text = c.unsolicited ? std::string (c.unsolicited) : late.substr (0, split);
        peer.send (text);
        whole = c.size > 0 && c.before == all && peer.unsent () == 0;
        if (whole && c.kind == K::PTY)
          wait_readable (peer, MIN (text.size (), pty_readable));
      });
      at_command (port, "+CGMM", 5, FALSE, &answered);
      peer.wait_received (line_end);
      if (c.size) {
        peer.send (c.after_line_end + late.substr (split));
        /* Whole, it is dropped before the line end; begun, it ends after it. */
        kx::test::wait_until ([&] {
          return log.has ("response dropped: no command is waiting for it") || (!whole && answered.done);
        });
      }
      if (whole || !c.size)
        g_assert_false (answered.done);
      peer.send ("\r\nK1\r\n\r\nOK\r\n");
      answered.wait ();
      if (whole || !c.size)
        answered.assert_response (c.reply);
      else
        got = answered.text () == c.reply ? "its own reply"
              : answered.error            ? answered.error->message
                                          : "the late reply";

      at_command (port, "+CGMR", 3, FALSE, &next);
      next.wait ();
      next.assert_response ("\r\n1.0.7\r\n");
    }
    if (!got.empty ())
      g_test_message ("the next command got %s", got.c_str ());
  }
}

/* A reply that the response parser strips to nothing is "", also when it
 * comes from the reply cache. */
static void
test_cached_empty_reply (void)
{
  for (auto kind : { ModemPeer::Kind::PTY, ModemPeer::Kind::SOCKET }) {
    ModemPeer peer (kind);
    g_autoptr (KXPortSerialAt) port = open_at_port (peer, kind);
    CommandOutcome answered, cached;

    peer.answer ("AT+CMEE=1", { "\r\nOK\r\n" });
    kx_port_serial_at_command (port, "+CMEE=1", 3, FALSE, TRUE, NULL, at_command_done, &answered);
    answered.wait ();
    answered.assert_response ("");
    peer.take_received ();
    kx_port_serial_at_command (port, "+CMEE=1", 3, FALSE, TRUE, NULL, at_command_done, &cached);
    cached.wait ();
    cached.assert_response ("");
    g_assert_cmpstr (peer.received ().c_str (), ==, "");
  }
}

/* A serial device starts with the signal characters on. The port's raw
 * mode turns them off: 0x03, 0x1c and 0x1a are text from a modem (in the
 * GSM alphabet, for one), and as signal characters the line discipline
 * would drop them with everything not read yet. */
static void
test_signal_characters (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::PTY, FALSE);
  g_autoptr (GError) error = NULL;
  static const char text[] = "\r\nA\x03" "B\x1c" "C\x1a" "D\r\n";
  struct termios settings;
  CommandOutcome outcome;

  g_assert_cmpint (tcgetattr (peer.slave_fd (), &settings), ==, 0);
  settings.c_lflag |= ISIG;
  g_assert_cmpint (tcsetattr (peer.slave_fd (), TCSANOW, &settings), ==, 0);
  g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (port), &error));

  peer.answer ("AT+CPBR=1", { std::string (text) + "\r\nOK\r\n" });
  at_command (port, "+CPBR=1", 3, FALSE, &outcome);
  outcome.wait ();
  outcome.assert_response (text);
}

/* Sends unsolicited lines and waits until the handlers saw n of them. */
static void
deliver (ModemPeer &peer, const Seen &seen, const char *lines, gsize n,
         kx::test::Where where = kx::test::Where::current ())
{
  peer.send (lines);
  kx::test::wait_until ([&] { return seen.lines.size () >= n; }, where);
}

static void
test_unsolicited_handlers (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::SOCKET);
  g_autoptr (GRegex) any_ciev = regex ("\\r\\n\\+CIEV: \\d,\\d\\r\\n");
  g_autoptr (GRegex) ciev_one = regex ("\\r\\n\\+CIEV: 1,\\d\\r\\n");
  g_autoptr (GRegex) boot = regex ("\\r\\n\\^BOOT:[^\\r]*\\r\\n");
  Seen older, newer;
  guint notified = 0;

  kx_port_serial_at_add_unsolicited_msg_handler (port, any_ciev, on_message, &older, NULL);
  kx_port_serial_at_add_unsolicited_msg_handler (port, ciev_one, on_message, &newer, NULL);

  /* The newest handler sees a message first and takes it out; every match
   * of one read goes to the callback, in order. */
  deliver (peer, older, "\r\n+CIEV: 1,5\r\n\r\n+CIEV: 2,3\r\n\r\n+CIEV: 1,4\r\n", 1);
  g_assert_cmpuint (newer.lines.size (), ==, 2);
  g_assert_cmpstr (newer.lines[0].c_str (), ==, "+CIEV: 1,5");
  g_assert_cmpstr (newer.lines[1].c_str (), ==, "+CIEV: 1,4");
  g_assert_cmpuint (older.lines.size (), ==, 1);
  g_assert_cmpstr (older.lines[0].c_str (), ==, "+CIEV: 2,3");

  /* Disabled: the older handler gets it. */
  kx_port_serial_at_enable_unsolicited_msg_handler (port, ciev_one, FALSE);
  deliver (peer, older, "\r\n+CIEV: 1,6\r\n", 2);
  g_assert_cmpstr (older.lines[1].c_str (), ==, "+CIEV: 1,6");
  g_assert_cmpuint (newer.lines.size (), ==, 2);

  /* The same pattern again (another regex object) replaces the handler:
   * the old user data's notify runs, the handler is enabled again and
   * keeps its place ahead of the older one. */
  Seen replaced;
  g_autoptr (GRegex) ciev_one_again = regex ("\\r\\n\\+CIEV: 1,\\d\\r\\n");
  kx_port_serial_at_add_unsolicited_msg_handler (port, ciev_one, NULL, &notified,
                                                 [] (gpointer data) { (*static_cast<guint *> (data))++; });
  kx_port_serial_at_add_unsolicited_msg_handler (port, ciev_one_again, on_message, &replaced, NULL);
  g_assert_cmpuint (notified, ==, 1);
  deliver (peer, replaced, "\r\n+CIEV: 1,7\r\n", 1);
  g_assert_cmpuint (older.lines.size (), ==, 2);

  /* A handler without a callback silently drops what it matches, even
   * inside a reply. */
  kx_port_serial_at_add_unsolicited_msg_handler (port, boot, NULL, NULL, NULL);
  CommandOutcome outcome;
  peer.answer ("ATI", { "\r\nKolvex\r\n\r\n^BOOT:1,2\r\n", "\r\n^BOOT:3\r\n\r\nOK\r\n" });
  at_command (port, "I", 3, FALSE, &outcome);
  outcome.wait ();
  outcome.assert_response ("\r\nKolvex\r\n");
}

static void
test_response_parser (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  KXPortSerialAt *port = open_at_port (peer, ModemPeer::Kind::SOCKET, FALSE);
  guint first_freed = 0, second_freed = 0;
  auto count = [] (gpointer data) { (*static_cast<guint *> (data))++; };

  /* Replacing the parser frees the old data; the port frees the last. */
  kx_port_serial_at_set_response_parser (port, at_final_result_parser, &first_freed, count);
  kx_port_serial_at_set_response_parser (port, at_final_result_parser, &second_freed, count);
  g_assert_cmpuint (first_freed, ==, 1);
  g_assert_cmpuint (second_freed, ==, 0);

  /* The reply text lives as long as the result. */
  g_autoptr (GError) error = NULL;
  g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
  peer.answer ("AT+CGMR", { "\r\n1.0.7\r\n\r\nOK\r\n" });
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
    kx_port_serial_at_command (port, "+CGMR", 3, FALSE, FALSE, NULL, callback, data);
  });
  const char *text = kx_port_serial_at_command_finish (port, res, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (text, ==, "\r\n1.0.7\r\n");

  kx_port_serial_close (KX_PORT_SERIAL (port));
  g_object_unref (port);
  g_assert_cmpstr (text, ==, "\r\n1.0.7\r\n");
  /* The result held the port. */
  g_assert_cmpuint (second_freed, ==, 0);
  g_clear_object (&res);
  g_assert_cmpuint (second_freed, ==, 1);
}

static guint n_notified_without_data;

static void
notify_without_data (gpointer data)
{
  g_assert_null (data);
  n_notified_without_data++;
}

/* A notify runs when it is set, even without user data: when its handler
 * is replaced, and for the handlers and the response parser at the end.
 * Replacing the response parser alone asks for user data as well. */
static void
test_notify_without_data (void)
{
  KXPortSerialAt *port = kx_port_serial_at_new ("ttyUSB2", KX_PORT_SUBSYS_TTY);
  g_autoptr (GRegex) ring = regex ("\\r\\nRING\\r\\n");
  g_autoptr (GRegex) cring = regex ("\\r\\n\\+CRING: \\w+\\r\\n");

  n_notified_without_data = 0;
  kx_port_serial_at_add_unsolicited_msg_handler (port, ring, NULL, NULL, notify_without_data);
  kx_port_serial_at_add_unsolicited_msg_handler (port, ring, NULL, NULL, notify_without_data);
  kx_port_serial_at_add_unsolicited_msg_handler (port, cring, NULL, NULL, notify_without_data);
  g_assert_cmpuint (n_notified_without_data, ==, 1);

  kx_port_serial_at_set_response_parser (port, at_final_result_parser, NULL, notify_without_data);
  kx_port_serial_at_set_response_parser (port, at_final_result_parser, NULL, notify_without_data);
  g_assert_cmpuint (n_notified_without_data, ==, 1);

  g_object_unref (port);
  g_assert_cmpuint (n_notified_without_data, ==, 4);
}

/* A caller that pushed a main context of its own as thread default still
 * gets its callbacks on the global default context, where the port runs:
 * its own context may never run again. */
static void
test_thread_default_context (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) closed = kx_port_serial_at_new ("ttyUSB9", KX_PORT_SUBSYS_TTY);
  g_autoptr (GMainContext) own = g_main_context_new ();
  CommandOutcome answered, not_open, flashed;

  peer.answer ("AT+CGMI", { "\r\nKolvex\r\n\r\nOK\r\n" });
  g_main_context_push_thread_default (own);
  at_command (port, "+CGMI", 3, FALSE, &answered);
  at_command (closed, "+CGMI", 3, FALSE, &not_open);
  kx_port_serial_flash (KX_PORT_SERIAL (port), 0, FALSE, flash_done, &flashed);
  g_main_context_pop_thread_default (own);

  kx::test::wait_until ([&] { return answered.done && not_open.done && flashed.done; });
  answered.assert_response ("\r\nKolvex\r\n");
  kx::test::assert_error (not_open.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                          "Sending command failed: device is not open");
  g_assert_no_error (flashed.error);
}

/* Input without a response parser is a programming error of the owner. */
static void
test_no_response_parser (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::SOCKET);
  kx::test::LogCapture log;

  kx_port_serial_at_set_response_parser (port, NULL, NULL, NULL);
  kx::test::assert_critical ("*assertion 'self->priv->response_parser_fn != NULL' failed", [&] {
    peer.send ("\r\nRING\r\n");
    kx::test::wait_until ([&] { return (bool) log.has ("<-- '<CR><LF>RING<CR><LF>'"); });
  });
}

static void
test_init_sequence (void)
{
  const char *const sequence[] = { "E0", "V1", NULL };

  for (gboolean enabled : { (gboolean) TRUE, (gboolean) FALSE }) {
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::PTY, FALSE);
    g_autoptr (GError) error = NULL;
    kx::test::LogCapture log;

    peer.answer ("ATE0", { "\r\nOK\r\n" });
    peer.answer ("ATV1", { "\r\nOK\r\n" });
    g_object_set (port, "init-sequence", sequence, "init-sequence-enabled", enabled, NULL);
    g_auto (GStrv) copy = NULL;
    g_object_get (port, "init-sequence", &copy, NULL);
    g_assert_true (g_strv_equal ((const char *const *) copy, sequence));

    g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
    if (!enabled) {
      g_assert_false (log.has ("running init sequence..."));
      /* Sent on demand whatever the property says. */
      kx_port_serial_at_run_init_sequence (port);
    }
    log.assert_has ("running init sequence...");
    peer.wait_received (10);
    assert_text (peer.received (), "ATE0\rATV1\r");

    kx_port_serial_close (KX_PORT_SERIAL (port));
  }
}

static void
test_traffic_log (void)
{
  ModemPeer peer (ModemPeer::Kind::SOCKET);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::SOCKET);
  kx::test::LogCapture log;
  CommandOutcome outcome;

  at_command (port, "AT\r\n\x01", 3, TRUE, &outcome);
  peer.wait_received (5);
  peer.send ("\r\n\tx\xff\x7f~\r\nOK\r\n");
  outcome.wait ();
  log.assert_has ("--> 'AT<CR><LF>\\1'");
  log.assert_has ("<-- '<CR><LF>\\9x\\255\\127~<CR><LF>OK<CR><LF>'");
}

/* Junk from the port (NUL bytes, bytes that are no UTF-8, no line end)
 * keeps the port working: spew control bounds it, handlers that cannot
 * match it let it pass, and the next reply still ends its command. */
static void
test_junk (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (KXPortSerialAt) port = open_at_port (peer, ModemPeer::Kind::PTY);
  g_autoptr (GRegex) text_only = g_regex_new ("\\r\\n\\+CIEV: (.+)\\r\\n", (GRegexCompileFlags) 0,
                                              (GRegexMatchFlags) 0, NULL);
  std::string junk (64 * 1024, '\0');
  Seen seen;
  CommandOutcome outcome;

  for (gsize i = 0; i < junk.size (); i++)
    junk[i] = "\xff\x00\xc3\x28+CIEV"[i % 9];
  g_object_set (port, "spew-control", TRUE, NULL);
  kx_port_serial_at_add_unsolicited_msg_handler (port, text_only, on_message, &seen, NULL);

  at_command (port, "+JUNK", 10, FALSE, &outcome);
  peer.wait_received (8);
  peer.send (junk);
  peer.send ("\r\nOK\r\n");
  outcome.wait ();
  outcome.assert_response ("");

  deliver (peer, seen, "\r\n+CIEV: 1,1\r\n", 1);
  g_assert_cmpstr (seen.lines[0].c_str (), ==, "+CIEV: 1,1");
}

static void
test_flags (void)
{
  g_autoptr (KXPortSerialAt) port = kx_port_serial_at_new ("ttyUSB2", KX_PORT_SUBSYS_TTY);

  kx_port_serial_at_set_flags (port, KX_PORT_SERIAL_AT_FLAG_PRIMARY | KX_PORT_SERIAL_AT_FLAG_PPP);
  g_assert_cmpuint (kx_port_serial_at_get_flags (port), ==, 5);
  kx_port_serial_at_set_flags (port, (KXPortSerialAtFlag) 15);
  g_assert_cmpuint (kx_port_serial_at_get_flags (port), ==, 15);
  kx::test::assert_critical ("*kx_port_serial_at_set_flags: assertion 'flags <= (*' failed", [&] {
    kx_port_serial_at_set_flags (port, KX_PORT_SERIAL_AT_FLAG_NONE_NO_GENERIC);
  });
  g_assert_cmpuint (kx_port_serial_at_get_flags (port), ==, 15);
}

static void
test_preconditions (void)
{
  g_autoptr (KXPortSerialAt) port = kx_port_serial_at_new ("ttyUSB2", KX_PORT_SUBSYS_TTY);
  g_autoptr (KXPortSerial) serial = kx_port_serial_new ("ttyUSB3", KX_PORT_TYPE_AT);

  kx::test::assert_critical ("*kx_port_serial_at_command: assertion 'command != NULL' failed", [&] {
    kx_port_serial_at_command (port, NULL, 3, FALSE, FALSE, NULL, NULL, NULL);
  });
  kx::test::assert_critical ("*kx_port_serial_at_add_unsolicited_msg_handler: assertion 'regex != NULL' failed", [&] {
    kx_port_serial_at_add_unsolicited_msg_handler (port, NULL, NULL, NULL, NULL);
  });
  kx::test::assert_critical ("*kx_port_serial_at_command: assertion 'KX_IS_PORT_SERIAL_AT (self)' failed", [&] {
    kx_port_serial_at_command ((KXPortSerialAt *) serial, "I", 3, FALSE, FALSE, NULL, NULL, NULL);
  });
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);

  g_test_add_func ("/port/at/new", test_new);
  g_test_add_func ("/port/at/framing", test_framing);
  g_test_add_func ("/port/at/raw-runs-next", test_raw_runs_next);
  g_test_add_func ("/port/at/remove-echo", test_remove_echo);
  g_test_add_func ("/port/at/exchange", test_exchange);
  g_test_add_func ("/port/at/error-and-silence", test_error_and_silence);
  g_test_add_func ("/port/at/unsolicited-handlers", test_unsolicited_handlers);
  g_test_add_func ("/port/at/late-reply-while-writing", test_late_reply_while_writing);
  g_test_add_func ("/port/at/reply-at-carriage-return", test_reply_at_carriage_return);
  g_test_add_func ("/port/at/handler-during-write-step", test_handler_during_write_step);
  g_test_add_func ("/port/at/end-of-stream-before-write", test_end_of_stream_before_write);
  g_test_add_func ("/port/at/cancel-before-line-feed", test_cancel_before_line_feed);
  g_test_add_func ("/port/at/late-reply-before-line-end", test_late_reply_before_line_end);
  g_test_add_func ("/port/at/cached-empty-reply", test_cached_empty_reply);
  g_test_add_func ("/port/at/signal-characters", test_signal_characters);
  g_test_add_func ("/port/at/response-parser", test_response_parser);
  g_test_add_func ("/port/at/notify-without-data", test_notify_without_data);
  g_test_add_func ("/port/at/thread-default-context", test_thread_default_context);
  g_test_add_func ("/port/at/no-response-parser", test_no_response_parser);
  g_test_add_func ("/port/at/init-sequence", test_init_sequence);
  g_test_add_func ("/port/at/traffic-log", test_traffic_log);
  g_test_add_func ("/port/at/junk", test_junk);
  g_test_add_func ("/port/at/flags", test_flags);
  g_test_add_func ("/port/at/preconditions", test_preconditions);

  return g_test_run ();
}
