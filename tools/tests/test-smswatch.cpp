/* Runs the built smswatch (path given as the first argument) as a process
 * against the stand-in modem service on a private bus, which smswatch takes
 * for its system bus. The service's scripted modem announces messages with
 * "+CMTI" when a case pushes it. */

#include "kx-enums.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-test.h"
#include "kx-scripted-port-private.h"

#include "kx-test-bus.h"
#include "kx-test-main-loop.h"
#include "kx-test-process.h"
#include "kx-test-scratch-dir.h"

#include <algorithm>
#include <csignal>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

static const char *smswatch_path;
static const char service_name[] = "org.freedesktop.Kolvex1";
static const char service_path[] = "/org/freedesktop/Kolvex1";

#define SMS_PATH "/org/freedesktop/Kolvex1/SMS/"
static const char cancelled_err[] = "cancelling the main loop...\n\n";

/* "+CMTI" for a stored message of sms-messages.conf: 0 plain, 1 and 2 the
 * two parts of a concatenated message, 3 UCS-2. */
static std::string
cmti (int index)
{
  return "\\r\\n+CMTI: \\\"SM\\\"," + std::to_string (index) + "\\r\\n";
}

namespace {

/* A services directory of its own that starts the stand-in service with
 * the deliberate fault (NULL: the ordinary one). */
static std::string
services_dir (const kx::test::ScratchDir &scratch, const char *fault)
{
  if (!fault)
    return KX_SERVICE_CHECK_SERVICES_DIR;
  g_autofree char *activation = g_strdup_printf ("[D-BUS Service]\nName=%s\nExec=%s --fault=%s\n", service_name,
                                                 KX_STANDIN_MODEM_SERVICE, fault);
  scratch.write ("services/org.freedesktop.Kolvex1.service", activation);
  return scratch.path_of ("services");
}

/* How far the message at start goes before smswatch starts. */
enum class Start {
  SETTLED,     /* listed and exported */
  UNEXPORTED,  /* listed: the service exports it only once a client has looked */
  READ,        /* listed and exported, which the service does only as a client reads it */
};

/* The private bus with the stand-in service activatable (with the given
 * deliberate fault, or none), and (after modem_up) the scripted modems
 * profiled into it. */
struct Service {
  kx::test::ScratchDir    scratch;
  kx::test::ActivationBus bus;
  std::vector<ScriptedPortContext *> ports;  /* one a modem, in the service's order */
  KxGdbusModemMessaging  *messaging = NULL;  /* modem 0's, as a client sees it */
  guint                   owned = 0;         /* how often its name got an owner */
  guint                   owner_watch;

  explicit Service (const char *fault = NULL)
  {
    bus.up (services_dir (scratch, fault).c_str ());
    owner_watch = g_bus_watch_name_on_connection (
      bus.connection, service_name, G_BUS_NAME_WATCHER_FLAGS_NONE,
      [] (GDBusConnection *, const char *, const char *, gpointer data) { static_cast<Service *> (data)->owned++; },
      NULL, this, NULL);
  }
  ~Service ()
  {
    g_bus_unwatch_name (owner_watch);
    g_clear_object (&messaging);
    bus.down ();
    for (ScriptedPortContext *port : ports) {
      test_port_context_stop (port);
      test_port_context_free (port);
    }
  }
  Service (const Service &) = delete;
  Service &operator= (const Service &) = delete;

  const char *address () const { return g_test_dbus_get_bus_address (bus.daemon); }

  /* Profiles n_modems scripted modems into the service, each on a port of
   * its own; then, with a stored index, announces that message on modem 0
   * and waits until the service lists and exports it, as start says. */
  void modem_up (int stored = -1, Start start = Start::SETTLED, guint n_modems = 1)
  {
    static guint serial;
    g_autoptr (GError) error = NULL;

    g_autoptr (KxGdbusTest) test =
      kx_gdbus_test_proxy_new_sync (bus.connection, G_DBUS_PROXY_FLAGS_NONE, service_name, service_path, NULL, &error);
    g_assert_no_error (error);
    for (guint i = 0; i < n_modems; i++) {
      std::string port_name =
        "abstract:kx-test-smswatch-" + std::to_string (getpid ()) + "-" + std::to_string (++serial);
      ScriptedPortContext *port = test_port_context_new (port_name.c_str ());
      ports.push_back (port);
      test_port_context_load_commands (port, KX_GSM_PORT_COMMANDS);
      test_port_context_load_commands (port, KX_SMS_MESSAGES_COMMANDS);
      test_port_context_start (port);
      const char *names[] = { port_name.c_str (), NULL };
      kx_gdbus_test_call_set_profile_sync (test, "test-smswatch", "generic", names, NULL, &error);
      g_assert_no_error (error);
    }
    messaging = kx_gdbus_modem_messaging_proxy_new_sync (bus.connection, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                                         service_name, "/org/freedesktop/Kolvex1/Modem/0", NULL,
                                                         &error);
    g_assert_no_error (error);
    if (stored < 0)
      return;
    if (start == Start::READ) {
      announce (stored);
      settle (1, SMS_PATH "0");
      return;
    }
    announce (stored, 1);
    if (start == Start::SETTLED)
      settle (1);
  }

  /* Pushes "+CMTI" on the modem's port and, when n_messages is not 0,
   * waits until the service lists that many messages on modem 0. */
  void announce (int index, guint n_messages = 0, guint modem = 0)
  {
    test_port_context_push (ports[modem], cmti (index).c_str ());
    if (n_messages)
      kx::test::wait_until ([&] {
        const char *const *paths = kx_gdbus_modem_messaging_get_messages (messaging);
        return paths && g_strv_length ((char **) paths) == n_messages;
      });
  }

  /* Waits until Messages of modem 0 lists n_messages paths and the service
   * exports each: what comes after that does not overtake it. Looks at the
   * paths through their parent, so that no call reaches a path before a
   * client does; with reading, also reads that message meanwhile, as a
   * client would, for a service that waits for that. */
  void settle (guint n_messages, const char *reading = NULL)
  {
    /* An export changes nothing a client follows: look again now and then. */
    guint again = g_timeout_add (20, [] (gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, NULL);
    kx::test::wait_until ([&] {
      if (reading)
        read_sms (reading, false);
      const char *const *paths = kx_gdbus_modem_messaging_get_messages (messaging);
      if (!paths || g_strv_length ((char **) paths) != n_messages)
        return false;
      std::set<std::string> exported = exported_sms ();
      return std::ranges::all_of (std::span (paths, n_messages),
                                  [&] (const char *path) { return exported.contains (path); });
    });
    g_source_remove (again);
  }

  /* Reads the message at path, as a client does; with must_be_there, it
   * must answer. */
  void read_sms (const char *path, bool must_be_there = true)
  {
    g_autoptr (GVariant) properties =
      g_dbus_connection_call_sync (bus.connection, service_name, path, "org.freedesktop.DBus.Properties", "GetAll",
                                   g_variant_new ("(s)", "org.freedesktop.Kolvex1.Sms"), NULL,
                                   G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, NULL, NULL);
    g_assert_true (properties || !must_be_there);
  }

private:
  std::set<std::string> exported_sms ()
  {
    std::set<std::string> paths;
    g_autoptr (GVariant) reply =
      g_dbus_connection_call_sync (bus.connection, service_name, "/org/freedesktop/Kolvex1/SMS",
                                   "org.freedesktop.DBus.Introspectable", "Introspect", NULL,
                                   G_VARIANT_TYPE ("(s)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, NULL, NULL);
    const char *xml = NULL;
    if (reply)
      g_variant_get (reply, "(&s)", &xml);
    g_autoptr (GDBusNodeInfo) node = xml ? g_dbus_node_info_new_for_xml (xml, NULL) : NULL;
    for (GDBusNodeInfo **child = node ? node->nodes : NULL; child && *child; child++)
      paths.insert (std::string (SMS_PATH) + (*child)->path);
    return paths;
  }
};

/* smswatch running, its standard output read line by line as it comes. */
class Watch {
public:
  Watch (const char *system_bus_address, const char *const *args = NULL, bool name_comes_back = false)
  {
    g_autoptr (GSubprocessLauncher) launcher =
      g_subprocess_launcher_new ((GSubprocessFlags) (G_SUBPROCESS_FLAGS_STDOUT_PIPE));
    g_subprocess_launcher_setenv (launcher, "DBUS_SYSTEM_BUS_ADDRESS", system_bus_address, TRUE);
    g_subprocess_launcher_set_stderr_file_path (launcher, scratch_.path_of ("stderr").c_str ());
    /* GLib 2.74's object manager client leaks the owner's name each time the
     * service's name comes back; in a sanitizer build that fails smswatch's
     * exit. Matching it takes whole stacks, which slow every allocation. */
    if (name_comes_back) {
      g_autofree char *lsan = g_strdup_printf (
        "suppressions=%s:print_suppressions=0:fast_unwind_on_malloc=0",
        scratch_.write ("lsan.supp", "leak:g_dbus_proxy_get_name_owner\n").c_str ());
      g_subprocess_launcher_setenv (launcher, "LSAN_OPTIONS", lsan, TRUE);
    }
    g_autoptr (GPtrArray) argv = g_ptr_array_new ();
    g_ptr_array_add (argv, (gpointer) smswatch_path);
    for (const char *const *a = args; a && *a; a++)
      g_ptr_array_add (argv, (gpointer) *a);
    g_ptr_array_add (argv, NULL);
    g_autoptr (GError) error = NULL;
    process_ = g_subprocess_launcher_spawnv (launcher, (const char *const *) argv->pdata, &error);
    g_assert_no_error (error);
    lines_ = g_data_input_stream_new (g_subprocess_get_stdout_pipe (process_));
    read_next ();
  }
  ~Watch ()
  {
    if (g_subprocess_get_identifier (process_)) {
      g_subprocess_force_exit (process_);
      g_subprocess_wait (process_, NULL, NULL);
    }
    kx::test::wait_until ([this] { return eof_; });
    g_object_unref (lines_);
    g_object_unref (process_);
  }
  Watch (const Watch &) = delete;
  Watch &operator= (const Watch &) = delete;

  /* Waits until standard output is text, whole lines. A service that
   * floods smswatch with paths to try keeps it busy for long. */
  void wait_out (const std::string &text, kx::test::Where where = kx::test::Where::current ())
  {
    kx::test::wait_until ([&] { return out_.size () >= text.size () || eof_; }, 30, where);
    g_assert_cmpstr (out_.c_str (), ==, text.c_str ());
  }

  void signal (int signum) { g_subprocess_send_signal (process_, signum); }

  /* Waits for the end; the status it exited with (-1: killed by a signal). */
  int wait_end ()
  {
    g_autoptr (GAsyncResult) res = kx::test::await ([this] (GAsyncReadyCallback done, gpointer data) {
      g_subprocess_wait_async (process_, NULL, done, data);
    });
    g_assert_true (g_subprocess_wait_finish (process_, res, NULL));
    kx::test::wait_until ([this] { return eof_; });
    return g_subprocess_get_if_exited (process_) ? g_subprocess_get_exit_status (process_) : -1;
  }

  const std::string &out () const { return out_; }

  /* Standard error so far, kept until the next call. */
  const std::string &err ()
  {
    g_autofree char *text = NULL;
    g_file_get_contents (scratch_.path_of ("stderr").c_str (), &text, NULL, NULL);
    err_ = text ? text : "";
    return err_;
  }

private:
  void read_next ()
  {
    g_data_input_stream_read_line_async (lines_, G_PRIORITY_DEFAULT, NULL, on_line, this);
  }

  static void on_line (GObject *source, GAsyncResult *res, gpointer data)
  {
    auto self = static_cast<Watch *> (data);
    gsize length = 0;
    g_autofree char *line = g_data_input_stream_read_line_finish (G_DATA_INPUT_STREAM (source), res, &length, NULL);
    if (!line) {
      self->eof_ = true;
      return;
    }
    self->out_.append (line, length);
    self->out_ += '\n';
    self->read_next ();
  }

  kx::test::ScratchDir scratch_;
  GSubprocess         *process_;
  GDataInputStream    *lines_;
  std::string          out_;
  std::string          err_;
  bool                 eof_ = false;
};

} // namespace

/* -V prints the version text before any bus is looked at; options before
 * one that does not parse still count. */
static void
test_version (void)
{
  const char *const rows[][3] = { { "-V" }, { "--version" }, { "-V", "--no-such-option" } };

  for (const auto &args : rows) {
    g_test_message ("%s %s", args[0], args[1] ? args[1] : "");
    Watch watch ("unix:path=/nonexistent/kx-test-smswatch", args);
    g_assert_cmpint (watch.wait_end (), ==, 0);
    g_assert_true (g_str_has_prefix (watch.out ().c_str (), "\nsmswatch " KX_TOOL_VERSION "\n"));
    g_assert_true (g_str_has_suffix (watch.out ().c_str (), "\n\n"));
    g_assert_cmpstr (watch.err ().c_str (), ==, "");
  }
}

static void
test_no_bus (void)
{
  Watch watch ("unix:path=/nonexistent/kx-test-smswatch");
  g_assert_cmpint (watch.wait_end (), ==, 1);
  g_assert_cmpstr (watch.out ().c_str (), ==, "");
  g_assert_true (g_str_has_prefix (watch.err ().c_str (), "error: couldn't get bus: "));
  g_assert_true (g_str_has_suffix (watch.err ().c_str (), "\n"));
}

/* The service is activatable on the bus but not running: smswatch must not
 * start it. */
static void
test_service_not_running (void)
{
  Service service;
  Watch watch (service.address ());
  g_assert_cmpint (watch.wait_end (), ==, 1);
  g_assert_cmpstr (watch.out ().c_str (), ==, "");
  g_assert_cmpstr (watch.err ().c_str (), ==, "error: couldn't find the Kolvex process in the bus\n");

  g_autoptr (GError) error = NULL;
  g_autoptr (GVariant) owner =
    g_dbus_connection_call_sync (service.bus.connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "NameHasOwner", g_variant_new ("(s)", service_name),
                                 G_VARIANT_TYPE ("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, NULL, &error);
  g_assert_no_error (error);
  gboolean has_owner = TRUE;
  g_variant_get (owner, "(b)", &has_owner);
  g_assert_false (has_owner);
}

/* The signal ends the watch with status 0 and the one line on standard
 * error, standard output holding what it held. */
static void
assert_ends_cleanly (Watch &watch, int signum, const std::string &out)
{
  watch.signal (signum);
  g_assert_cmpint (watch.wait_end (), ==, 0);
  g_assert_cmpstr (watch.out ().c_str (), ==, out.c_str ());
  g_assert_cmpstr (watch.err ().c_str (), ==, cancelled_err);
}

/* A line of smswatch about message n. */
#define LINE(n, what) "[" SMS_PATH #n "] " what "\n"

namespace {

/* One order in which the service takes its steps for a new message (the
 * deliberate fault that makes it), and what smswatch prints after each
 * step of the one sequence: a plain message present at start, a new
 * concatenated one, its second part, and a new UCS-2 one. A message is
 * printed once, when its object first answers, with the state it has then;
 * nothing is printed for a path that does not answer, nor for a State that
 * is gone or sent again unchanged. */
struct Order {
  const char *fault;         /* also the case's name; NULL: the ordinary order, export, "added", listing */
  Start       start;         /* how far the message at start goes before smswatch starts */
  bool        restarts;      /* the service's name is lost and back after each new message smswatch reads */
  const char *lines[4];      /* added by each step */
  /* The modem that each of the three steps comes to; the service has as
   * many modems as the highest of them says, all there before smswatch
   * starts, and the message at start comes to modem 0. A step that prints
   * nothing must come to modem 0, whose messages it waits for. */
  guint       modem_of_step[3] = {};
};

} // namespace

/* What the ordinary order prints, and every order that smswatch copes
 * with as well as with it. */
#define AS_ORDINARY                                                                                           \
  { LINE (0, "sms found: received"), LINE (1, "new sms: receiving"), LINE (1, "sms updated: received"),      \
    LINE (2, "new sms: received") }

static const Order orders[] = {
  { NULL, Start::SETTLED, false,
    AS_ORDINARY },
  /* An "added" for a path that never answers prints nothing. */
  { "phantom-added", Start::SETTLED, false,
    { LINE (1, "sms found: received"), LINE (3, "new sms: receiving"), LINE (3, "sms updated: received"),
      LINE (5, "new sms: received") } },
  /* "added" before the export: printed once Messages lists it. */
  { "early-added", Start::SETTLED, false,
    AS_ORDINARY },
  /* Listed before its object answers, the export the last step: printed at
   * the next trigger (the next message's), with the state it has then. */
  { "added-listed-exported", Start::READ, false,
    { LINE (0, "sms found: received"), "", "", LINE (1, "new sms: received") } },
  { "listed-added-exported", Start::READ, false,
    { LINE (0, "sms found: received"), "", "", LINE (1, "new sms: received") } },
  /* Each message follows one that is exported, listed and deleted back to
   * back, which never answers smswatch. */
  { "deleted-at-once", Start::SETTLED, false,
    { LINE (1, "sms found: received"), LINE (3, "new sms: receiving"), LINE (3, "sms updated: received"),
      LINE (5, "new sms: received") } },
  /* Listed at start before its object answers: printed when it answers,
   * as new. */
  { "listed-until-looked", Start::UNEXPORTED, false,
    { LINE (0, "new sms: received"), LINE (1, "new sms: receiving"), LINE (1, "sms updated: received"),
      LINE (2, "new sms: received") } },
  /* A second "added" once the object is there prints it, once. */
  { "added-twice", Start::SETTLED, false,
    AS_ORDINARY },
  /* No "added" reaches smswatch: Messages tells. */
  { "unannounced", Start::SETTLED, false,
    AS_ORDINARY },
  /* Its "added", before its export, is followed by 300 for paths that
   * never answer (more than a client would keep waiting): Messages still
   * tells. */
  { "flood-added", Start::SETTLED, false,
    AS_ORDINARY },
  /* Each new message takes the path of the one deleted before it: new, and
   * the old one's watch is gone. */
  { "reuse-paths", Start::SETTLED, false,
    { LINE (0, "sms found: received"), LINE (0, "new sms: receiving"), LINE (0, "sms updated: received"),
      LINE (0, "new sms: received") } },
  /* The service's name lost and back once smswatch has read a new
   * message: no State gone, none repeated. The modem it brings back is a
   * new one, which smswatch does not watch: its messages are not printed
   * (nor read: the name stays). */
  { "restart", Start::SETTLED, true,
    { LINE (0, "sms found: received"), LINE (1, "new sms: receiving"), LINE (1, "sms updated: received"), "" } },
  /* Every State sent again, unchanged, before each new message. */
  { "repeat-state", Start::SETTLED, false,
    AS_ORDINARY },
  /* Messages invalidated before each new message: no message is taken for
   * gone, none printed again. */
  { "invalidate-messages", Start::SETTLED, false,
    AS_ORDINARY },
  /* Each message follows a copy that is announced, looked at once and
   * deleted, and then answers again at its path, never listed or announced
   * again: a path that did not answer is not looked at again until
   * something names it, so it is never printed (one GetAll in all). */
  { "pending-deleted", Start::READ, false,
    { LINE (1, "sms found: received"), LINE (3, "new sms: receiving"), LINE (3, "sms updated: received"),
      LINE (5, "new sms: received") } },
  /* A copy announced on one modem and deleted frees its path, which the
   * next message, on the other modem, takes: printed once, also when the
   * first modem's Messages changes afterwards. */
  { "path-taken-across-modems", Start::UNEXPORTED, false,
    { LINE (0, "new sms: received"), LINE (1, "new sms: receiving"), LINE (1, "sms updated: received"),
      LINE (2, "new sms: received") },
    { 1, 1, 0 } },
  /* The Messaging interface goes and a new one comes after each new
   * message: a printed message's State is followed all the same; the new
   * interface, like a modem that appears later, is not watched. */
  { "messaging-readded", Start::SETTLED, false,
    { LINE (0, "sms found: received"), LINE (1, "new sms: receiving"), LINE (1, "sms updated: received"), "" } },
};

/* The one sequence of messages, against the service taking its steps in
 * the order's way: the whole standard output after each step. A step that
 * prints nothing waits until the service has listed and exported its
 * messages, so that what follows comes after. */
static void
follow_messages (const Order *order)
{
  Service service (order->fault);
  service.modem_up (0, order->start, 1 + std::ranges::max (order->modem_of_step));
  if (order->restarts) {
    /* The message at start has its restart before smswatch comes. */
    guint owned = service.owned;
    service.read_sms (SMS_PATH "0");
    kx::test::wait_until ([&] { return service.owned > owned; });
  }
  Watch watch (service.address (), NULL, order->restarts);
  std::string expected = order->lines[0];
  watch.wait_out (expected);

  /* Each announced message (a new one, or a part of one), and the
   * messages listed then. */
  const struct {
    int   index;
    bool  is_new;
    guint listed;
  } steps[] = { { 1, true, 2 }, { 2, false, 2 }, { 3, true, 3 } };
  for (size_t i = 0; i < G_N_ELEMENTS (steps); i++) {
    guint owned = service.owned;
    service.announce (steps[i].index, 0, order->modem_of_step[i]);
    expected += order->lines[i + 1];
    if (*order->lines[i + 1])
      watch.wait_out (expected);
    else
      service.settle (steps[i].listed);
    /* Once smswatch has the new message, the service's name goes and
     * comes back: what follows comes after. */
    if (order->restarts && steps[i].is_new && *order->lines[i + 1])
      kx::test::wait_until ([&] { return service.owned > owned; });
  }
  assert_ends_cleanly (watch, SIGTERM, expected);
}

static void
test_order (gconstpointer data)
{
  follow_messages (static_cast<const Order *> (data));
}

/* Each of the three signals ends the watch cleanly once it runs: a message
 * found at start shows that the listing is done, a new one that the loop
 * runs. */
static void
test_signals (void)
{
  for (int signum : { SIGINT, SIGHUP, SIGTERM }) {
    g_test_message ("signal %d", signum);
    Service service;
    service.modem_up (3);
    Watch watch (service.address ());
    std::string expected = "[" SMS_PATH "0] sms found: received\n";
    watch.wait_out (expected);
    service.announce (0);
    expected += "[" SMS_PATH "1] new sms: received\n";
    watch.wait_out (expected);
    assert_ends_cleanly (watch, signum, expected);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_assert (argc == 2);
  smswatch_path = argv[1];

  g_test_add_func ("/smswatch/version", test_version);
  g_test_add_func ("/smswatch/no-bus", test_no_bus);
  g_test_add_func ("/smswatch/service-not-running", test_service_not_running);
  for (const Order &order : orders) {
    g_autofree char *path = g_strdup_printf ("/smswatch/order/%s", order.fault ? order.fault : "ordinary");
    g_test_add_data_func (path, &order, test_order);
  }
  g_test_add_func ("/smswatch/signals", test_signals);
  return g_test_run ();
}
