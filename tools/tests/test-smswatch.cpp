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

#include <csignal>
#include <initializer_list>
#include <string>
#include <unistd.h>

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

/* The private bus with the stand-in service activatable (from the given
 * services directory: one of its faults, or none), and (after modem_up) the
 * scripted modem profiled into it. */
struct Service {
  kx::test::ActivationBus bus;
  ScriptedPortContext    *port = NULL;
  std::string             port_name;
  KxGdbusModemMessaging  *messaging = NULL;  /* the service's, as a client sees it */

  explicit Service (const char *services_dir = KX_SERVICE_CHECK_SERVICES_DIR) { bus.up (services_dir); }
  ~Service ()
  {
    g_clear_object (&messaging);
    bus.down ();
    if (port) {
      test_port_context_stop (port);
      test_port_context_free (port);
    }
  }
  Service (const Service &) = delete;
  Service &operator= (const Service &) = delete;

  const char *address () const { return g_test_dbus_get_bus_address (bus.daemon); }

  /* Profiles the scripted modem into the service; then, with a stored
   * index, announces that message and waits until the service lists it. */
  void modem_up (int stored = -1)
  {
    static guint serial;
    g_autoptr (GError) error = NULL;

    port_name = "abstract:kx-test-smswatch-" + std::to_string (getpid ()) + "-" + std::to_string (++serial);
    port = test_port_context_new (port_name.c_str ());
    test_port_context_load_commands (port, KX_GSM_PORT_COMMANDS);
    test_port_context_load_commands (port, KX_SMS_MESSAGES_COMMANDS);
    test_port_context_start (port);

    g_autoptr (KxGdbusTest) test =
      kx_gdbus_test_proxy_new_sync (bus.connection, G_DBUS_PROXY_FLAGS_NONE, service_name, service_path, NULL, &error);
    g_assert_no_error (error);
    const char *ports[] = { port_name.c_str (), NULL };
    kx_gdbus_test_call_set_profile_sync (test, "test-smswatch", "generic", ports, NULL, &error);
    g_assert_no_error (error);
    messaging = kx_gdbus_modem_messaging_proxy_new_sync (bus.connection, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                                         service_name, "/org/freedesktop/Kolvex1/Modem/0", NULL,
                                                         &error);
    g_assert_no_error (error);
    if (stored >= 0)
      announce (stored, 1);
  }

  /* Pushes "+CMTI" and, when n_messages is not 0, waits until the service
   * lists that many messages. */
  void announce (int index, guint n_messages = 0)
  {
    test_port_context_push (port, cmti (index).c_str ());
    if (n_messages)
      kx::test::wait_until ([&] {
        const char *const *paths = kx_gdbus_modem_messaging_get_messages (messaging);
        return paths && g_strv_length ((char **) paths) == n_messages;
      });
  }
};

/* smswatch running, its standard output read line by line as it comes. */
class Watch {
public:
  Watch (const char *system_bus_address, const char *const *args = NULL)
  {
    g_autoptr (GSubprocessLauncher) launcher =
      g_subprocess_launcher_new ((GSubprocessFlags) (G_SUBPROCESS_FLAGS_STDOUT_PIPE));
    g_subprocess_launcher_setenv (launcher, "DBUS_SYSTEM_BUS_ADDRESS", system_bus_address, TRUE);
    g_subprocess_launcher_set_stderr_file_path (launcher, scratch_.path_of ("stderr").c_str ());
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

  /* Waits until standard output is text, whole lines. */
  void wait_out (const std::string &text)
  {
    kx::test::wait_until ([&] { return out_.size () >= text.size () || eof_; });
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

/* Against the service that the services directory starts: a message
 * present at start, a concatenated one added later that is "receiving"
 * until its second part makes it "received", and a UCS-2 one; each printed
 * once, with no line beyond these. */
static void
follow_messages (const char *services_dir)
{
  Service service (services_dir);
  service.modem_up (0);
  Watch watch (service.address ());
  std::string expected = "[" SMS_PATH "0] sms found: received\n";
  watch.wait_out (expected);

  /* Each announced message and the line it adds. */
  const struct {
    int         index;
    const char *line;
  } steps[] = {
    { 1, "[" SMS_PATH "1] new sms: receiving\n" },
    { 2, "[" SMS_PATH "1] sms updated: received\n" },
    { 3, "[" SMS_PATH "2] new sms: received\n" },
  };
  for (const auto &step : steps) {
    service.announce (step.index);
    expected += step.line;
    watch.wait_out (expected);
  }
  assert_ends_cleanly (watch, SIGTERM, expected);
}

static void
test_messages (void)
{
  follow_messages (KX_SERVICE_CHECK_SERVICES_DIR);
}

/* A service that announces a message it never exports (as when a message
 * is deleted at once): nothing is printed for it, and the real message that
 * follows is printed as usual. */
static void
test_added_without_object (void)
{
  Service service (KX_PHANTOM_ADDED_SERVICES_DIR);
  /* Each phantom takes the number before its message's. The message found
   * at start shows that smswatch listens. */
  service.modem_up (0);
  Watch watch (service.address ());
  std::string expected = "[" SMS_PATH "1] sms found: received\n";
  watch.wait_out (expected);
  service.announce (3, 2);
  expected += "[" SMS_PATH "3] new sms: received\n";
  watch.wait_out (expected);
  assert_ends_cleanly (watch, SIGTERM, expected);
}

/* A service that announces a message before it exports it: the message is
 * printed once, when Messages lists it, and followed from then on; a later
 * change of Messages does not print it again. */
static void
test_added_before_export (void)
{
  follow_messages (KX_EARLY_ADDED_SERVICES_DIR);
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
  g_test_add_func ("/smswatch/messages", test_messages);
  g_test_add_func ("/smswatch/added-without-object", test_added_without_object);
  g_test_add_func ("/smswatch/added-before-export", test_added_before_export);
  g_test_add_func ("/smswatch/signals", test_signals);
  return g_test_run ();
}
