/* The AT port after a command that got no answer and timed out, against
 * what ordinary modems do: echo, unsolicited text with and without a
 * handler, more timeouts, a reopen, spew control, a listing, the SMS
 * prompt, a flash and a second modem. Whatever came before, each command
 * after the timeout gets its own reply. Every case runs on each transport:
 * a pty with a send delay of 1 ms (with and without send-lf), a pty without
 * send delay, and a socket. */

#include "port-test-fixtures.h"

#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-main-loop.h"
#include "kx-test-modem-peer.h"

#include <sys/ioctl.h>

#include <memory>
#include <string>
#include <vector>

using kx::test::ModemPeer;
using kx::test::Where;

namespace {

struct Transport {
  const char     *name;
  ModemPeer::Kind kind;
  guint64         send_delay;  /* microseconds */
  gboolean        send_lf;
};

const Transport transports[] = {
  { "pty-delay", ModemPeer::Kind::PTY, 1000, FALSE },
  { "pty-delay-lf", ModemPeer::Kind::PTY, 1000, TRUE },
  { "pty-no-delay", ModemPeer::Kind::PTY, 0, FALSE },
  { "socket", ModemPeer::Kind::SOCKET, 0, FALSE },
};

/* One command after the timeout: what the modem reads of it, what it
 * answers, and what the caller gets in the ordinary case. */
struct Step {
  std::string command;
  gboolean    is_raw;
  std::string line;
  std::string reply;
  std::string answer;
};

/* What the commands after the timeout are. */
enum class Exchange { SHORT, LISTING, LONG_REPLY, PROMPT, PROMPT_BARE };

/* What happens after the timeout, before those commands. */
enum class After { NOTHING, UNHANDLED, HANDLED, REOPEN, FLASH };

struct Case {
  const char *name;
  bool        echo;             /* the modem echoes what it reads */
  gboolean    remove_echo;
  gboolean    spew_control;
  guint       timeouts;         /* commands that time out first */
  After       after;
  const char *text;             /* sent after the timeout; with REOPEN, before it */
  const char *handler;          /* with HANDLED: the handler's pattern */
  const char *banner;           /* with REOPEN: sent once the port is open again */
  bool        periodic;         /* an unhandled message every 300 ms from the start */
  Exchange    exchange;
  bool        second_modem;     /* another modem, on a port of its own, at the same time */
};

const char unhandled_message[] = "\r\n+CREG: 1,\"00AB\",\"0000CD12\",7\r\n";

const Case cases[] = {
  { "echo", true, TRUE, FALSE, 1, After::NOTHING, NULL, NULL, NULL, false, Exchange::SHORT, false },
  { "echo-kept", true, FALSE, FALSE, 1, After::NOTHING, NULL, NULL, NULL, false, Exchange::SHORT, false },
  { "unhandled-message", false, TRUE, FALSE, 1, After::UNHANDLED, unhandled_message, NULL, NULL, false,
    Exchange::SHORT, false },
  { "unhandled-every-300-ms", false, TRUE, FALSE, 1, After::NOTHING, NULL, NULL, NULL, true, Exchange::SHORT,
    false },
  { "handled-message", false, TRUE, FALSE, 1, After::HANDLED, "\r\n+CIEV: 1,5\r\n", "\\r\\n\\+CIEV: \\d,\\d\\r\\n",
    NULL, false, Exchange::SHORT, false },
  { "handled-without-line-start", false, TRUE, FALSE, 1, After::HANDLED, "\r\n+CIEV: 1,5\r\n",
    "\\+CIEV: \\d,\\d\\r\\n", NULL, false, Exchange::SHORT, false },
  { "three-timeouts", false, TRUE, FALSE, 3, After::NOTHING, NULL, NULL, NULL, false, Exchange::SHORT, false },
  { "reopen-banner", false, TRUE, FALSE, 1, After::REOPEN, NULL, NULL, "\r\nRDY\r\n", false, Exchange::SHORT,
    false },
  { "reopen-partial-reply", false, TRUE, FALSE, 1, After::REOPEN, "\r\n+CPBR: 1,\"+3164", NULL, NULL, false,
    Exchange::SHORT, false },
  { "spew-control-long-reply", true, TRUE, TRUE, 1, After::NOTHING, NULL, NULL, NULL, false, Exchange::LONG_REPLY,
    false },
  { "listing", true, TRUE, FALSE, 1, After::NOTHING, NULL, NULL, NULL, false, Exchange::LISTING, false },
  { "prompt", true, TRUE, FALSE, 1, After::NOTHING, NULL, NULL, NULL, false, Exchange::PROMPT, false },
  { "prompt-bare", true, TRUE, FALSE, 1, After::NOTHING, NULL, NULL, NULL, false, Exchange::PROMPT_BARE, false },
  { "flash", true, TRUE, FALSE, 1, After::FLASH, NULL, NULL, NULL, false, Exchange::SHORT, false },
  { "second-modem", true, TRUE, FALSE, 1, After::NOTHING, NULL, NULL, NULL, false, Exchange::SHORT, true },
};

struct Row {
  const Transport *transport;
  const Case      *c;
};

} // namespace

static Step
step (const char *command, std::string reply, const char *final_result = "\r\nOK\r\n", gboolean is_raw = FALSE)
{
  std::string line = is_raw ? std::string (command, strcspn (command, "\x1a")) : std::string ("AT") + command;
  return { command, is_raw, line, reply, reply + final_result };
}

/* Lines of a listing, numbered, to about size bytes. */
static std::string
numbered_lines (const char *format, gsize size)
{
  std::string text;
  for (guint i = 1; text.size () < size; i++) {
    g_autofree char *line = g_strdup_printf (format, i, i);
    text += line;
  }
  return text;
}

static std::vector<Step>
steps_of (Exchange exchange)
{
  const Step revision = step ("+CGMR", "\r\n1.0.7\r\n");

  switch (exchange) {
  case Exchange::SHORT:
    return { step ("+CGMM", "\r\nK1\r\n"), revision, step ("+CGSN", "\r\n357000000000001\r\n") };
  case Exchange::LISTING:
    return { step ("+CMGL=4", numbered_lines ("\r\n+CMGL: %u,1,,23\r\n07914477581006500401%04u0000000000\r\n",
                                              6 * 1024)),
             revision };
  case Exchange::LONG_REPLY:
    return { step ("+CPBR=1,60", numbered_lines ("\r\n+CPBR: %u,\"+3164160%04u\",145,\"Entry\"\r\n", 2600)),
             revision };
  case Exchange::PROMPT:
  case Exchange::PROMPT_BARE:
    return { step ("+CMGS=5", exchange == Exchange::PROMPT ? "\r\n> " : "> ", ""),
             step ("0011\x1a", "\r\n+CMGS: 7\r\n", "\r\nOK\r\n", TRUE), revision };
  }
  g_assert_not_reached ();
}

/* The last bytes of a reply, what shows it is that reply: spew control may
 * have dropped the front of a long one. */
static std::string
tail_of (const std::string &reply)
{
  return reply.substr (reply.size () > 40 ? reply.size () - 40 : 0);
}

/* The command got its own reply: it succeeded, and its reply ends with what
 * the modem answered it and holds nothing of another command's. What no
 * command asked for (an unhandled message, a stale echo, a partial line)
 * may stand before it. */
static void
assert_own_reply (const CommandOutcome &outcome, const Step &own, const std::vector<Step> &steps, Where where)
{
  std::string problem;
  const std::string text = outcome.text ();

  if (!outcome.done)
    problem = "not done";
  else if (outcome.error)
    problem = std::string ("the error \"") + outcome.error->message + "\"";
  else if (!g_str_has_suffix (text.c_str (), tail_of (own.reply).c_str ()))
    problem = "not its own";
  for (const Step &other : steps)
    if (problem.empty () && &other != &own && text.find (tail_of (other.reply)) != std::string::npos)
      problem = "another command's reply in it";
  if (problem.empty ())
    return;

  g_autofree char *got = g_strescape (text.c_str (), NULL);
  g_autofree char *command = g_strescape (own.command.c_str (), NULL);
  g_autofree char *message = g_strdup_printf ("%s: %s, got \"%s\"", command, problem.c_str (), got);
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (), message);
}

/* Runs the main context for a while, so that what the modem has sent is
 * read: a settling time, not a measure. A pty's kernel side passes input
 * on in the background. */
static void
settle (const ModemPeer &peer)
{
  gboolean over = FALSE;
  g_timeout_add (50, [] (gpointer data) -> gboolean {
    *static_cast<gboolean *> (data) = TRUE;
    return G_SOURCE_REMOVE;
  }, &over);
  kx::test::wait_until ([&] {
    int pending = 0;
    if (peer.slave_fd () >= 0)
      g_assert_cmpint (ioctl (peer.slave_fd (), FIONREAD, &pending), ==, 0);
    return over && pending == 0 && peer.unsent () == 0;
  });
}

namespace {

/* A modem and the AT port on it. */
struct Modem {
  ModemPeer                      peer;
  KXPortSerialAt                *port;
  std::vector<Step>              steps;
  std::vector<std::string>       handled;

  Modem (const Transport &t, const Case &c)
    : peer (t.kind), steps (steps_of (c.exchange))
  {
    port = kx_port_serial_at_new (peer.device (), t.kind == ModemPeer::Kind::PTY ? KX_PORT_SUBSYS_TTY
                                                                                 : KX_PORT_SUBSYS_UNIX);
    kx_port_serial_at_set_response_parser (port, prompt_or_final_result_parser, NULL, NULL);
    g_object_set (port, "send-delay", t.send_delay, "send-lf", t.send_lf, "remove-echo", c.remove_echo,
                  "spew-control", c.spew_control, NULL);
    g_autoptr (GError) error = NULL;
    g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
    g_assert_no_error (error);

    peer.set_echo (c.echo);
    for (const Step &s : steps) {
      /* A long answer comes in pieces, as a modem sends it. */
      std::vector<std::string> pieces;
      for (gsize at = 0; at < s.answer.size (); at += 1024)
        pieces.push_back (s.answer.substr (at, 1024));
      peer.answer (s.line, pieces);
    }
    if (c.handler) {
      g_autoptr (GRegex) regex = g_regex_new (c.handler, G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
      kx_port_serial_at_add_unsolicited_msg_handler (
        port, regex,
        [] (KXPortSerialAt *, GMatchInfo *match_info, gpointer data) {
          g_autofree char *text = g_match_info_fetch (match_info, 0);
          static_cast<Modem *> (data)->handled.push_back (text);
        },
        this, NULL);
    }
  }
  ~Modem ()
  {
    kx_port_serial_close (KX_PORT_SERIAL (port));
    g_object_unref (port);
  }
  Modem (const Modem &) = delete;
  Modem &operator= (const Modem &) = delete;

  /* A command the modem does not answer, timed out after timeout seconds;
   * then what the modem sent meanwhile (its echo) is read. */
  void time_out (guint timeout, Where where = Where::current ())
  {
    CommandOutcome outcome;
    const gsize received = peer.received ().size ();
    kx_port_serial_at_command (port, "+SILENT", timeout, FALSE, FALSE, NULL, at_command_done, &outcome);
    outcome.wait (where);
    kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT,
                            "Serial command timed out", where);
    peer.wait_received (received + strlen ("AT+SILENT\r"), where);
    settle (peer);
  }

  void start (const Step &s, CommandOutcome *outcome)
  {
    kx_port_serial_at_command (port, s.command.c_str (), 3, s.is_raw, FALSE, NULL, at_command_done, outcome);
  }
};

} // namespace

static void
test_after_timeout (gconstpointer data)
{
  const Row *row = static_cast<const Row *> (data);
  const Transport &t = *row->transport;
  const Case &c = *row->c;
  Modem modem (t, c);
  std::unique_ptr<Modem> second (c.second_modem ? new Modem (t, c) : NULL);
  guint periodic = 0;

  if (c.periodic)
    periodic = g_timeout_add (300, [] (gpointer peer) -> gboolean {
      static_cast<ModemPeer *> (peer)->send (unhandled_message);
      return G_SOURCE_CONTINUE;
    }, &modem.peer);

  /* A command waiting as long as the messages take to come times out
   * with some of them in front of the next reply. */
  for (guint i = 0; i < c.timeouts; i++)
    modem.time_out (c.periodic ? 1 : 0);

  switch (c.after) {
  case After::NOTHING:
    break;
  case After::UNHANDLED:
    modem.peer.send (c.text);
    settle (modem.peer);
    break;
  case After::HANDLED:
    modem.peer.send (c.text);
    kx::test::wait_until ([&] { return !modem.handled.empty (); });
    break;
  case After::REOPEN: {
    if (c.text) {
      modem.peer.send (c.text);
      settle (modem.peer);
    }
    kx_port_serial_close (KX_PORT_SERIAL (modem.port));
    g_autoptr (GError) error = NULL;
    g_assert_true (kx_port_serial_open (KX_PORT_SERIAL (modem.port), &error));
    g_assert_no_error (error);
    if (c.banner) {
      modem.peer.send (c.banner);
      settle (modem.peer);
    }
    break;
  }
  case After::FLASH: {
    CommandOutcome flashed;
    kx_port_serial_flash (KX_PORT_SERIAL (modem.port), 100, FALSE, flash_done, &flashed);
    flashed.wait ();
    g_assert_no_error (flashed.error);
    break;
  }
  }

  /* Each command in turn, as a caller sends the next once it has the
   * reply; the second modem's at the same time. */
  for (const Step &s : modem.steps) {
    CommandOutcome outcome, other;
    modem.start (s, &outcome);
    if (second)
      second->start (second->steps[&s - modem.steps.data ()], &other);
    outcome.wait ();
    assert_own_reply (outcome, s, modem.steps, Where::current ());
    if (second) {
      other.wait ();
      assert_own_reply (other, second->steps[&s - modem.steps.data ()], second->steps, Where::current ());
    }
  }
  if (periodic)
    g_source_remove (periodic);
}

int
main (int argc, char **argv)
{
  static std::vector<Row> rows;
  g_test_init (&argc, &argv, NULL);

  for (const Case &c : cases)
    for (const Transport &t : transports)
      rows.push_back ({ &t, &c });
  for (const Row &row : rows) {
    g_autofree char *path = g_strdup_printf ("/port/at/after-timeout/%s/%s", row.c->name, row.transport->name);
    g_test_add_data_func (path, &row, test_after_timeout);
  }
  return g_test_run ();
}
