/* The AT port under a modem that floods it, spew control off: the longest
 * main-loop iteration while commands are written (each write step first
 * reads what has arrived) beside the longest with no command (the input
 * watch alone), with one unsolicited-message handler and with ten, the one
 * as a share of the other, and how many commands went through meanwhile.
 * A thread plays the modem on a pty: it writes position lines, which no
 * handler takes, as fast as the port reads them, and answers each command
 * line with OK among them. The port writes a byte per millisecond, each
 * byte a write step. (On a socket a command goes out in one step, from an
 * idle callback, which runs only when no input is waiting: it never meets
 * the flood.) */

#include "kx-bench.h"
#include "kx-port-serial-at.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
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

/* The flooding modem, on its own thread. */
class Flood {
public:
  Flood ()
  {
    char name[64];
    struct termios raw;
    g_assert (openpty (&master_, &slave_, name, NULL, NULL) == 0);
    g_assert (g_str_has_prefix (name, "/dev/"));
    device_ = name + strlen ("/dev/");
    /* Raw until the port opens it: no echo of the flood back to it. */
    g_assert (tcgetattr (slave_, &raw) == 0);
    cfmakeraw (&raw);
    g_assert (tcsetattr (slave_, TCSANOW, &raw) == 0);
    g_assert (fcntl (master_, F_SETFL, fcntl (master_, F_GETFL) | O_NONBLOCK) == 0);
    thread_ = std::thread ([this] { run (); });
  }
  ~Flood ()
  {
    stop_ = true;
    thread_.join ();
    close (master_);
    close (slave_);
  }
  Flood (const Flood &) = delete;
  Flood &operator= (const Flood &) = delete;

  const char *device () const { return device_.c_str (); }

private:
  void run ()
  {
    static const char line[] = "\r\n$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n";
    std::string chunk;
    while (chunk.size () < 4096)
      chunk += line;
    std::string out;
    gsize sent = 0;
    guint owed = 0;

    while (!stop_) {
      /* Bursts with short pauses, as a position receiver sends them: in a
       * pause the port catches up, and a command it queued can start. */
      const bool bursting = g_get_monotonic_time () / 1000 % (burst_ms + pause_ms) < burst_ms;
      if (sent == out.size ()) {
        out.clear ();
        sent = 0;
        for (; owed > 0; owed--)
          out += "\r\nOK\r\n";
        if (bursting)
          out += chunk;
      }
      struct pollfd fd = { master_, (short) (POLLIN | (sent < out.size () ? POLLOUT : 0)), 0 };
      if (poll (&fd, 1, 1) <= 0)
        continue;
      char in[256];
      for (ssize_t n; (n = read (master_, in, sizeof in)) > 0;)
        for (ssize_t i = 0; i < n; i++)
          owed += in[i] == '\r';
      ssize_t n = sent < out.size () ? write (master_, out.data () + sent, out.size () - sent) : 0;
      if (n > 0)
        sent += (gsize) n;
    }
  }

  static constexpr gint64 burst_ms = 200;
  static constexpr gint64 pause_ms = 100;

  int               master_ = -1;
  int               slave_ = -1;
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

namespace {

/* Commands one after the other, each queued as the one before completes,
 * while `writing` holds. */
struct Commands {
  bool  writing = true;
  guint answered = 0;
};

} // namespace

static void
command_done (GObject *source, GAsyncResult *res, gpointer data)
{
  auto port = KX_PORT_SERIAL_AT (source);
  auto commands = static_cast<Commands *> (data);
  if (kx_port_serial_at_command_finish (port, res, NULL))
    commands->answered++;
  if (commands->writing)
    kx_port_serial_at_command (port, "+CGMM", 3, FALSE, FALSE, NULL, command_done, commands);
}

static void
measure (guint n_handlers)
{
  Flood flood;
  KXPortSerialAt *port = kx_port_serial_at_new (flood.device (), KX_PORT_SUBSYS_TTY);
  kx_port_serial_at_set_response_parser (port, final_result_parser, NULL, NULL);
  g_object_set (port, "send-delay", (guint64) 1000, "spew-control", FALSE, NULL);
  for (guint i = 0; i < n_handlers; i++) {
    g_autoptr (GRegex) regex = g_regex_new (handler_patterns[i], G_REGEX_RAW, (GRegexMatchFlags) 0, NULL);
    kx_port_serial_at_add_unsolicited_msg_handler (port, regex, NULL, NULL, NULL);
  }
  g_assert (kx_port_serial_open (KX_PORT_SERIAL (port), NULL));

  const double seconds = window_seconds ();
  const gint64 window = (gint64) (seconds * G_USEC_PER_SEC);
  const gint64 idle = longest_dispatch (g_get_monotonic_time () + window);
  Commands commands;
  kx_port_serial_at_command (port, "+CGMM", 3, FALSE, FALSE, NULL, command_done, &commands);
  const gint64 writing = longest_dispatch (g_get_monotonic_time () + window);
  commands.writing = false;

  g_autofree char *prefix = g_strdup_printf ("flood/%u-handler%s", n_handlers, n_handlers > 1 ? "s" : "");
  const auto name = [&] (const char *what) { return std::string (prefix) + "/" + what; };
  kx::bench::print_figure (name ("idle").c_str (), (double) idle, "us");
  kx::bench::print_figure (name ("writing").c_str (), (double) writing, "us");
  kx::bench::print_figure (name ("ratio").c_str (), 100.0 * (double) writing / (double) MAX (idle, 1), "%");
  kx::bench::print_figure (name ("answered").c_str (), commands.answered / seconds, "command/s");

  kx_port_serial_close (KX_PORT_SERIAL (port));
  /* The last command completes as the port closes. */
  while (g_main_context_iteration (NULL, FALSE))
    ;
  g_object_unref (port);
}

int
main (void)
{
  for (guint n_handlers : { 1u, 10u })
    measure (n_handlers);
  return 0;
}
