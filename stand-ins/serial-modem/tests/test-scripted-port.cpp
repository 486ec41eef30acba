/* The scripted serial port of the service check, driven as the service
 * drives it: a client on its socket sends command lines and reads answers. */

#include "kx-scripted-port-private.h"

#include "kx-test-errors.h"
#include "kx-test-scratch-dir.h"
#include "kx-test-unix-socket.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using Commands = std::vector<std::pair<const char *, const char *>>;

/* A port on a name of its own, started, stopped and freed with the case. */
class Port {
public:
  explicit Port (const Commands &commands = {},
                 const char *file = NULL)
  {
    static guint serial;
    name_ = "abstract:kx-test-scripted-" + std::to_string (getpid ()) + "-" + std::to_string (++serial);
    ctx_ = test_port_context_new (name_.c_str ());
    for (const auto &[command, response] : commands)
      test_port_context_set_command (ctx_, command, response);
    if (file)
      test_port_context_load_commands (ctx_, file);
    test_port_context_start (ctx_);
  }
  ~Port ()
  {
    test_port_context_stop (ctx_);
    test_port_context_free (ctx_);
  }
  Port (const Port &) = delete;
  Port &operator= (const Port &) = delete;

  const char *name () const { return name_.c_str (); }
  void push (const char *text) { test_port_context_push (ctx_, text); }

private:
  std::string name_;
  ScriptedPortContext *ctx_;
};

/* The service's end of the socket. Every read waits at most 20 s (a guard
 * on a loaded machine, not a measure): a port that never answers, or never
 * drops the client, fails the case instead of hanging it. */
class Client {
public:
  explicit Client (const Port &port)
  {
    g_autoptr (GError) error = NULL;
    connection_ = kx::test::unix_socket_connect (port.name (), &error);
    g_assert_no_error (error);
    g_socket_set_timeout (g_socket_connection_get_socket (connection_), 20);
  }
  ~Client () { g_object_unref (connection_); }
  Client (const Client &) = delete;
  Client &operator= (const Client &) = delete;

  void send (std::string_view bytes)
  {
    g_autoptr (GError) error = NULL;
    GOutputStream *output = g_io_stream_get_output_stream (G_IO_STREAM (connection_));
    g_output_stream_write_all (output, bytes.data (), bytes.size (), NULL, NULL, &error);
    g_assert_no_error (error);
  }

  /* Reads until n bytes in all have arrived since the client was made. */
  const std::string &read_to (gsize n)
  {
    while (received_.size () < n)
      g_assert_cmpint (read_some (), >, 0);
    return received_;
  }

  /* The port's end of the stream: it dropped this client. */
  void assert_dropped ()
  {
    g_assert_cmpint (read_some (), ==, 0);
  }

  void shut_down_sending ()
  {
    g_autoptr (GError) error = NULL;
    g_socket_shutdown (g_socket_connection_get_socket (connection_), FALSE, TRUE, &error);
    g_assert_no_error (error);
  }

private:
  gssize read_some ()
  {
    char chunk[1024];
    g_autoptr (GError) error = NULL;
    GInputStream *input = g_io_stream_get_input_stream (G_IO_STREAM (connection_));
    gssize n = g_input_stream_read (input, chunk, sizeof chunk, NULL, &error);
    g_assert_no_error (error);
    received_.append (chunk, (gsize) MAX (n, 0));
    return n;
  }

  GSocketConnection *connection_;
  std::string received_;
};

/* One step of a case: bytes sent, then everything the client has received
 * since the case began. */
struct Step {
  std::string send;
  std::string received;
};

struct AnswerCase {
  const char *name;
  std::vector<Step> steps;
};

} // namespace

static const char error_reply[] = "\r\nERROR\r\n";
static const char ok_reply[] = "\r\nOK\r\n";
static const char cgmi_reply[] = "\r\nKolvex\r\n\r\nOK\r\n";
/* Sent after every case: what comes before its answer is all there was. */
static const char sentinel_command[] = "AT+END\r\n";
static const char sentinel_reply[] = "\r\nEND\r\n";

static void
test_answers (void)
{
  const std::string ok = ok_reply, error = error_reply, cgmi = cgmi_reply;
  const AnswerCase cases[] = {
    { "scripted", { { "AT\r\n", ok } } },
    { "unscripted", { { "ATI\r\n", error } } },
    { "two lines in one write", { { "AT\rAT+CGMI\r\n", ok + cgmi } } },
    { "line split across writes", { { "AT+C", "" }, { "GMI\r", cgmi } } },
    { "CR, then LF on its own", { { "AT\r", ok }, { "\n", ok + error } } },
    { "any run of line ends", { { "AT\n\r\n\rAT\r\r", ok + ok } } },
    { "leading blank", { { " AT\r\n", error } } },
    { "other letter case", { { "at+cgmi\r\n", error } } },
    { "text after a NUL", { { std::string ("AT\0junk\r\n", 9), ok } } },
  };

  for (const auto &c : cases) {
    g_test_message ("%s", c.name);
    Port port (Commands { { "AT", "\\r\\nOK\\r\\n" }, { "AT+CGMI", "\\r\\nKolvex\\r\\n\\r\\nOK\\r\\n" },
                 { "AT+END", "\\r\\nEND\\r\\n" } });
    Client client (port);
    std::string expected;
    for (const auto &step : c.steps) {
      client.send (step.send);
      expected = step.received;
      g_assert_cmpstr (client.read_to (expected.size ()).c_str (), ==, expected.c_str ());
    }
    client.send (sentinel_command);
    expected += sentinel_reply;
    g_assert_cmpstr (client.read_to (expected.size ()).c_str (), ==, expected.c_str ());
  }
}

static void
test_no_commands (void)
{
  Port port;
  Client client (port);

  const std::string expected = std::string (error_reply) + error_reply;
  client.send ("AT\r\nAT+CGMI\r\n");
  g_assert_cmpstr (client.read_to (expected.size ()).c_str (), ==, expected.c_str ());
}

/* Pushed text reaches a connected client unasked, unescaped, in order, and
 * between the answers around it. */
static void
test_push (void)
{
  Port port (Commands { { "AT", "\\r\\nOK\\r\\n" } });
  Client client (port);
  Client other (port);

  /* An answer proves that the port thread holds the client. */
  const std::string ok = ok_reply;
  client.send ("AT\r\n");
  other.send ("AT\r\n");
  g_assert_cmpstr (client.read_to (ok.size ()).c_str (), ==, ok.c_str ());
  g_assert_cmpstr (other.read_to (ok.size ()).c_str (), ==, ok.c_str ());

  port.push ("\\r\\n+CMTI: \\\"SM\\\",3\\r\\n");
  port.push ("\\r\\nRING\\r\\n");
  client.send ("AT\r\n");
  const std::string expected = ok + "\r\n+CMTI: \"SM\",3\r\n" + "\r\nRING\r\n" + ok;
  g_assert_cmpstr (client.read_to (expected.size ()).c_str (), ==, expected.c_str ());
  const std::string other_expected = ok + "\r\n+CMTI: \"SM\",3\r\n" + "\r\nRING\r\n";
  g_assert_cmpstr (other.read_to (other_expected.size ()).c_str (), ==, other_expected.c_str ());
}

static void
test_command_file (void)
{
  kx::test::ScratchDir dir;
  std::string path = dir.write ("commands.conf",
                                "# a comment line\n"
                                "AT+A \\r\\nfirst\\r\\n\n"
                                "\n"
                                "   \t\n"
                                "AT+A   \\r\\nsecond\\r\\n\n"
                                "#AT+B \\r\\nhidden\\r\\n\n"
                                "AT+C \\101\\tB \\q\\\\\\\"\r\n"
                                "AT+D\tX \\r\\nsplit at the blank only\\r\\n");
  Port port ({}, path.c_str ());
  Client client (port);

  const std::string expected = std::string ("\r\nsecond\r\n") + error_reply + "A\tB q\\\""
                               + "\r\nsplit at the blank only\r\n";
  client.send ("AT+A\rAT+B\rAT+C\rAT+D\tX\r");
  g_assert_cmpstr (client.read_to (expected.size ()).c_str (), ==, expected.c_str ());
}

namespace {

struct CommandFileError {
  const char *path;
  const char *contents;  /* NULL: no such file */
  const char *stderr_pattern;
};

} // namespace

static const CommandFileError command_file_errors[] = {
  { "/scripted-port/command-file-error/no-blank", "AT+CGMI\n", "*assertion failed: (*response != '\\0')*" },
  { "/scripted-port/command-file-error/blanks-only-after-command", "AT+CGMI   \n",
    "*assertion failed: (*response != '\\0')*" },
  { "/scripted-port/command-file-error/missing-file", NULL, "*Couldn't load commands file '*missing.conf': *" },
};

/* The file lives in memory only, made in the subprocess that aborts, and a
 * missing one under a folder that does not exist: an abort leaves nothing
 * on disk to remove. */
static void
test_command_file_error (gconstpointer data)
{
  auto row = static_cast<const CommandFileError *> (data);

  kx::test::assert_aborts (row->stderr_pattern, [row] {
    std::string path = "/nonexistent/kx-test/missing.conf";
    if (row->contents) {
      const int fd = memfd_create ("bad.conf", MFD_CLOEXEC);
      g_assert_cmpint (fd, >=, 0);
      const gssize size = (gssize) strlen (row->contents);
      g_assert_cmpint (write (fd, row->contents, (size_t) size), ==, size);
      path = "/proc/self/fd/" + std::to_string (fd);
    }
    ScriptedPortContext *ctx = test_port_context_new ("abstract:never-started");
    test_port_context_load_commands (ctx, path.c_str ());
  });
}

/* A client that ends its stream is dropped: its socket stays readable, so
 * keeping it would spin the port thread. */
static void
test_end_of_stream_drops_client (void)
{
  Port port (Commands { { "AT", "\\r\\nOK\\r\\n" } });
  Client client (port);

  client.send ("AT\r\n");
  client.shut_down_sending ();
  g_assert_cmpstr (client.read_to (strlen (ok_reply)).c_str (), ==, ok_reply);
  client.assert_dropped ();

  /* The port goes on serving others. */
  Client other (port);
  other.send ("AT\r");
  g_assert_cmpstr (other.read_to (strlen (ok_reply)).c_str (), ==, ok_reply);
}

/* A client that never ends a line is dropped once its unanswered bytes pass
 * the bound; up to the bound the line still counts. */
static void
test_endless_line_drops_client (void)
{
  Port port;

  {
    Client client (port);
    client.send (std::string (SCRIPTED_PORT_MAX_PENDING, 'A'));
    client.send ("\r");
    g_assert_cmpstr (client.read_to (strlen (error_reply)).c_str (), ==, error_reply);
  }

  Client client (port);
  client.send (std::string (SCRIPTED_PORT_MAX_PENDING + 1, 'A'));
  client.assert_dropped ();
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/scripted-port/answers", test_answers);
  g_test_add_func ("/scripted-port/no-commands", test_no_commands);
  g_test_add_func ("/scripted-port/command-file", test_command_file);
  g_test_add_func ("/scripted-port/push", test_push);
  for (const auto &row : command_file_errors)
    g_test_add_data_func (row.path, &row, test_command_file_error);
  g_test_add_func ("/scripted-port/end-of-stream-drops-client", test_end_of_stream_drops_client);
  g_test_add_func ("/scripted-port/endless-line-drops-client", test_endless_line_drops_client);
  return g_test_run ();
}
