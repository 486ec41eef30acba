/* The AT port under a modem that floods it, spew control off: the longest
 * main-loop iteration while commands are written (each write step first
 * reads what has arrived) beside the longest with no command (the input
 * watch alone), with one unsolicited-message handler and with ten, and
 * the one as a share of the other, on a pty and on a socket. A thread
 * plays the modem: it writes position lines, which no handler takes, as
 * fast as the port reads them, and answers each command line with OK among
 * them. */

#include "kx-bench.h"
#include "kx-port-serial-at.h"
#include "kx-test-unix-socket.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

static const char *const handler_patterns[] = {
  "\\r\\n\\+CIEV: (\\d+),(\\d+)\\r\\n",   "\\r\\n\\+CREG: (\\d)\\r\\n",      "\\r\\nRING\\r\\n",
  "\\r\\n\\+CMTI: \"(\\w+)\",(\\d+)\\r\\n", "\\r\\n\\+CUSD: (\\d)\\r\\n",      "\\r\\n\\^BOOT:[^\\r]*\\r\\n",
  "\\r\\n\\+CGREG: (\\d)\\r\\n",          "\\r\\n\\+CEREG: (\\d)\\r\\n",     "\\r\\nNO CARRIER\\r\\n",
  "\\r\\n\\+CLIP: ([^\\r]*)\\r\\n",
};

namespace {

/* The flooding modem, on its own thread, on a pty or an abstract socket. */
class Flood {
public:
  explicit Flood (KXPortSubsys subsys)
  {
    if (subsys == KX_PORT_SUBSYS_TTY) {
      char name[64];
      g_assert (openpty (&fd_, &slave_, name, NULL, NULL) == 0);
      g_assert (g_str_has_prefix (name, "/dev/"));
      device_ = name + strlen ("/dev/");
    } else {
      static guint serial;
      device_ = "abstract:kx-bench-flood-" + std::to_string (getpid ()) + "-" + std::to_string (++serial);
      listener_ = kx::test::unix_socket_listen (device_.c_str (), NULL);
      g_assert (listener_);
    }
    thread_ = std::thread ([this] { run (); });
  }
  ~Flood ()
  {
    stop_ = true;
    thread_.join ();
    if (fd_ >= 0)
      close (fd_);
    if (slave_ >= 0)
      close (slave_);
    g_clear_object (&listener_);
  }
  Flood (const Flood &) = delete;
  Flood &operator= (const Flood &) = delete;

  const char *device () const { return device_.c_str (); }

private:
  /* The port's connection, once it has connected. */
  bool accepted ()
  {
    struct pollfd listening = { g_socket_get_fd (listener_), POLLIN, 0 };
    if (poll (&listening, 1, 10) <= 0)
      return false;
    fd_ = accept (listening.fd, NULL, NULL);
    return fd_ >= 0;
  }

  void run ()
  {
    static const char line[] = "\r\n$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n";
    std::string chunk;
    while (chunk.size () < 4096)
      chunk += line;
    std::string out;
    gsize sent = 0;
    guint owed = 0;

    while (!stop_ && fd_ < 0)
      accepted ();
    if (fd_ >= 0)
      g_assert (fcntl (fd_, F_SETFL, fcntl (fd_, F_GETFL) | O_NONBLOCK) == 0);
    while (!stop_) {
      struct pollfd fd = { fd_, POLLIN | POLLOUT, 0 };
      if (poll (&fd, 1, 10) <= 0)
        continue;
      char in[256];
      for (ssize_t n; (n = read (fd_, in, sizeof in)) > 0;)
        for (ssize_t i = 0; i < n; i++)
          owed += in[i] == '\r';
      if (sent == out.size ()) {
        out.clear ();
        sent = 0;
        for (; owed > 0; owed--)
          out += "\r\nOK\r\n";
        out += chunk;
      }
      /* A socket whose port closed first must not raise SIGPIPE. */
      ssize_t n = listener_ ? send (fd_, out.data () + sent, out.size () - sent, MSG_NOSIGNAL)
                            : write (fd_, out.data () + sent, out.size () - sent);
      if (n > 0)
        sent += (gsize) n;
    }
  }

  int               fd_ = -1;     /* pty master or the port's connection */
  int               slave_ = -1;
  GSocket          *listener_ = NULL;
  std::string       device_;
  std::atomic<bool> stop_ { false };
  std::thread       thread_;
};

} // namespace

static gboolean
final_result_parser (gpointer, GString *response, KXLogObject *, GError **)
{
  const char *ok = strstr (response->str, "\r\nOK\r\n");
  if (!ok)
    return FALSE;
  g_string_truncate (response, (gsize) (ok - response->str));
  return TRUE;
}

/* Runs the default main context until the time is up; the longest
 * dispatch in microseconds, the wait for input not counted. */
static gint64
longest_dispatch (gint64 until)
{
  GMainContext *context = g_main_context_default ();
  std::vector<GPollFD> fds (16);
  gint64 longest = 0;

  g_main_context_acquire (context);
  for (gint64 now = g_get_monotonic_time (); now < until; now = g_get_monotonic_time ()) {
    gint priority = 0, timeout = 0;
    g_main_context_prepare (context, &priority);
    gint n;
    while ((n = g_main_context_query (context, priority, &timeout, fds.data (), (gint) fds.size ())) >
           (gint) fds.size ())
      fds.resize ((gsize) n);
    const gint left_ms = (gint) ((until - now) / 1000) + 1;
    g_poll (fds.data (), (guint) n, timeout < 0 ? left_ms : MIN (timeout, left_ms));
    if (!g_main_context_check (context, priority, fds.data (), n))
      continue;
    const gint64 start = g_get_monotonic_time ();
    g_main_context_dispatch (context);
    longest = MAX (longest, g_get_monotonic_time () - start);
  }
  g_main_context_release (context);
  return longest;
}

static double
window_seconds (void)
{
  const char *env = g_getenv ("KX_BENCH_SECONDS");
  const double s = env ? g_ascii_strtod (env, NULL) : 1.0;
  return s > 0 ? s : 1.0;
}

/* One command after the other, each queued as the one before completes. */
static void
command_done (GObject *source, GAsyncResult *res, gpointer data)
{
  auto port = KX_PORT_SERIAL_AT (source);
  kx_port_serial_at_command_finish (port, res, NULL);
  if (*static_cast<bool *> (data))
    kx_port_serial_at_command (port, "+CGMM", 3, FALSE, FALSE, NULL, command_done, data);
}

static void
measure (KXPortSubsys subsys, guint n_handlers)
{
  Flood flood (subsys);
  KXPortSerialAt *port = kx_port_serial_at_new (flood.device (), subsys);
  kx_port_serial_at_set_response_parser (port, final_result_parser, NULL, NULL);
  /* A byte per millisecond on the pty: a write step each. */
  g_object_set (port, "send-delay", (guint64) 1000, "spew-control", FALSE, NULL);
  for (guint i = 0; i < n_handlers; i++) {
    g_autoptr (GRegex) regex = g_regex_new (handler_patterns[i], G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
    kx_port_serial_at_add_unsolicited_msg_handler (port, regex, NULL, NULL, NULL);
  }
  g_assert (kx_port_serial_open (KX_PORT_SERIAL (port), NULL));

  const gint64 window = (gint64) (window_seconds () * G_USEC_PER_SEC);
  const gint64 idle = longest_dispatch (g_get_monotonic_time () + window);
  bool writing = true;
  kx_port_serial_at_command (port, "+CGMM", 3, FALSE, FALSE, NULL, command_done, &writing);
  const gint64 written = longest_dispatch (g_get_monotonic_time () + window);
  writing = false;

  g_autofree char *prefix = g_strdup_printf ("flood/%s-%u-handler%s", subsys == KX_PORT_SUBSYS_TTY ? "pty" : "socket",
                                             n_handlers, n_handlers > 1 ? "s" : "");
  kx::bench::print_lowest ((std::string (prefix) + "/idle").c_str (), (double) idle, "us");
  kx::bench::print_lowest ((std::string (prefix) + "/writing").c_str (), (double) written, "us");
  kx::bench::print_lowest ((std::string (prefix) + "/ratio").c_str (),
                           100.0 * (double) written / (double) MAX (idle, 1), "%");

  kx_port_serial_close (KX_PORT_SERIAL (port));
  /* The last command completes as the port closes. */
  while (g_main_context_iteration (NULL, FALSE))
    ;
  g_object_unref (port);
}

int
main (void)
{
  for (KXPortSubsys subsys : { KX_PORT_SUBSYS_TTY, KX_PORT_SUBSYS_UNIX })
    for (guint n_handlers : { 1u, 10u })
      measure (subsys, n_handlers);
  return 0;
}
