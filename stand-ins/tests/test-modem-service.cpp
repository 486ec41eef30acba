/* The stand-in modem service, activated on a private bus, against a scripted
 * serial port: what it exports after probing the port, its Enable, and the
 * profiles it refuses. */

#include "kx-enums.h"
#include "kx-errors.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"
#include "kx-gdbus-sms.h"
#include "kx-gdbus-test.h"
#include "kx-scripted-port-private.h"

#include "kx-test-bus.h"
#include "kx-test-main-loop.h"

#include <cstring>
#include <unistd.h>
static const char service_name[] = "org.freedesktop.Kolvex1";
static const char service_path[] = "/org/freedesktop/Kolvex1";

/* A modem that needs no PIN. Lines end in "\r": the port sends no "\n". */
static const char *const modem_commands[][2] = {
  { "AT", "\\r\\nOK\\r\\n" },
  { "AT+CGMI", "\\r\\nACME\\r\\n\\r\\nOK\\r\\n" },
  { "AT+CGMM", "\\r\\nRocket 3\\r\\n\\r\\nOK\\r\\n" },
  { "AT+CGMR", "\\r\\nR1\\r\\n\\r\\nOK\\r\\n" },
  { "AT+CGSN", "\\r\\n490154203237518\\r\\n\\r\\nOK\\r\\n" },
  { "AT+CPIN?", "\\r\\n+CPIN: READY\\r\\n\\r\\nOK\\r\\n" },
  { "AT+CCID", "\\r\\n+CCID: 8944500102198304826\\r\\n\\r\\nOK\\r\\n" },
  { "AT+CIMI", "\\r\\n234150000000002\\r\\n\\r\\nOK\\r\\n" },
  { "AT+CFUN=1", "\\r\\nOK\\r\\n" },
  { "AT+CFUN=4", "\\r\\nOK\\r\\n" },
};

namespace {

struct Fixture {
  kx::test::ActivationBus bus;
  KxGdbusTest            *test;
  ScriptedPortContext    *port;
  char                   *port_name;
  GDBusObjectManager     *manager;      /* set by profiled_modem() */
  KxGdbusObject          *object;
};

} // namespace

/* user_data: NULL, or the reply to AT+CFUN=1 in place of OK. */
static void
setup (Fixture *f, gconstpointer user_data)
{
  g_autoptr (GError) error = NULL;
  static guint serial;

  /* GLib's runner neither constructs nor destroys the fixture: no C++ members. */

  /* The bus first: GTestDBus forks its watcher at the first bus, and a
   * fork while the port's thread runs can leave that watcher stuck (and
   * holding our output open). */
  f->bus.up (KX_SERVICE_CHECK_SERVICES_DIR);

  f->port_name = g_strdup_printf ("abstract:kx-test-modem-service-%ld-%u", (long) getpid (), ++serial);
  f->port = test_port_context_new (f->port_name);
  for (const auto &command : modem_commands)
    test_port_context_set_command (f->port, command[0], command[1]);
  if (user_data)
    test_port_context_set_command (f->port, "AT+CFUN=1", static_cast<const char *> (user_data));
  test_port_context_load_commands (f->port, KX_SMS_MESSAGES_COMMANDS);
  test_port_context_start (f->port);

  /* Its construction starts the service. */
  f->test = kx_gdbus_test_proxy_new_sync (f->bus.connection, G_DBUS_PROXY_FLAGS_NONE, service_name, service_path,
                                          NULL, &error);
  g_assert_no_error (error);
}

static void
teardown (Fixture *f, gconstpointer)
{
  g_clear_object (&f->object);
  g_clear_object (&f->manager);
  g_clear_object (&f->test);
  f->bus.down ();
  test_port_context_stop (f->port);
  test_port_context_free (f->port);
  g_free (f->port_name);
}

static void
set_profile (Fixture *f, const char *plugin, const char *const *ports, GError **error)
{
  kx_gdbus_test_call_set_profile_sync (f->test, "test-modem-service", plugin, ports, NULL, error);
}

/* Selects the scripted port's profile and returns (a new reference) the
 * modem of the one object the service then lists, kept in the fixture. */
static KxGdbusModem *
profiled_modem (Fixture *f)
{
  g_autoptr (GError) error = NULL;
  const char *ports[] = { f->port_name, NULL };

  set_profile (f, "generic", ports, &error);
  g_assert_no_error (error);
  f->manager = kx_gdbus_object_manager_client_new_sync (f->bus.connection, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE,
                                                        service_name, service_path, NULL, &error);
  g_assert_no_error (error);
  GList *objects = g_dbus_object_manager_get_objects (f->manager);
  g_assert_cmpuint (g_list_length (objects), ==, 1);
  f->object = KX_GDBUS_OBJECT (g_object_ref (objects->data));
  g_list_free_full (objects, g_object_unref);
  return kx_gdbus_object_get_modem (f->object);
}

static void
test_probe (Fixture *f, gconstpointer)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (KxGdbusModem) modem = profiled_modem (f);

  g_assert_cmpstr (g_dbus_object_get_object_path (G_DBUS_OBJECT (f->object)), ==, "/org/freedesktop/Kolvex1/Modem/0");
  g_assert_cmpstr (kx_gdbus_modem_get_manufacturer (modem), ==, "ACME");
  g_assert_cmpstr (kx_gdbus_modem_get_model (modem), ==, "Rocket 3");
  g_assert_cmpstr (kx_gdbus_modem_get_revision (modem), ==, "R1");
  g_assert_cmpstr (kx_gdbus_modem_get_equipment_identifier (modem), ==, "490154203237518");
  g_assert_cmpstr (kx_gdbus_modem_get_plugin (modem), ==, "generic");
  g_assert_cmpstr (kx_gdbus_modem_get_primary_port (modem), ==, f->port_name);
  g_assert_cmpint (kx_gdbus_modem_get_state (modem), ==, KX_MODEM_STATE_DISABLED);
  g_assert_cmpuint (kx_gdbus_modem_get_unlock_required (modem), ==, KX_MODEM_LOCK_NONE);

  g_autoptr (KxGdbusSim) sim = kx_gdbus_sim_proxy_new_sync (f->bus.connection, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                                            service_name, kx_gdbus_modem_get_sim (modem), NULL,
                                                            &error);
  g_assert_no_error (error);
  g_assert_cmpstr (kx_gdbus_sim_get_sim_identifier (sim), ==, "8944500102198304826");
  g_assert_cmpstr (kx_gdbus_sim_get_imsi (sim), ==, "234150000000002");
}

static void
on_state_changed (KxGdbusModem *, gint old_state, gint new_state, guint reason, gpointer data)
{
  g_string_append_printf (static_cast<GString *> (data), "%d>%d:%u ", old_state, new_state, reason);
}

static void
test_enable (Fixture *f, gconstpointer)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (KxGdbusModem) modem = profiled_modem (f);
  g_autoptr (GString) seen = g_string_new (NULL);
  g_signal_connect (modem, "state-changed", G_CALLBACK (on_state_changed), seen);

  /* The new state and its signals come before the reply. */
  kx_gdbus_modem_call_enable_sync (modem, TRUE, NULL, &error);
  g_assert_no_error (error);
  kx::test::dispatch_pending ();
  g_assert_cmpint (kx_gdbus_modem_get_state (modem), ==, KX_MODEM_STATE_ENABLED);
  g_assert_cmpstr (seen->str, ==, "3>5:0 5>6:0 ");

  kx_gdbus_modem_call_enable_sync (modem, FALSE, NULL, &error);
  g_assert_no_error (error);
  kx::test::dispatch_pending ();
  g_assert_cmpint (kx_gdbus_modem_get_state (modem), ==, KX_MODEM_STATE_DISABLED);
  g_assert_cmpstr (seen->str, ==, "3>5:0 5>6:0 6>4:0 4>3:0 ");
}

/* A refused AT+CFUN=1 is the Enable's error, and the state returns. */
static void
test_enable_refused (Fixture *f, gconstpointer)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (KxGdbusModem) modem = profiled_modem (f);

  kx_gdbus_modem_call_enable_sync (modem, TRUE, NULL, &error);
  g_assert_error (error, KX_MOBILE_EQUIPMENT_ERROR, KX_MOBILE_EQUIPMENT_ERROR_SIM_NOT_INSERTED);
  g_assert_nonnull (strstr (error->message, "AT+CFUN=1: +CME ERROR: 10"));
  kx::test::dispatch_pending ();
  g_assert_cmpint (kx_gdbus_modem_get_state (modem), ==, KX_MODEM_STATE_DISABLED);
}

static void
on_added (KxGdbusModemMessaging *, const char *path, gboolean received, gpointer data)
{
  g_string_append_printf (static_cast<GString *> (data), "%s:%d ", path, received);
}

/* Each "+CMTI" the port pushes becomes, once the service has read it, an
 * SMS object in Messages: a concatenated one "receiving" until its last
 * part, its text growing in sequence order. */
static void
test_messages (Fixture *f, gconstpointer)
{
  struct Row {
    const char *cmti;
    guint       n_messages;
    const char *path;       /* the message the part went to */
    KXSmsState  state;
    const char *text;
  };
  static const char concat_text[] =
    "Kolvex demo: this part carries a user-data header (reference 167, part 1 of 2), and the"
    " second part completes it once the modem has delivered both.";
  const Row rows[] = {
    { "\\r\\n+CMTI: \\\"SM\\\",1\\r\\n", 1, "/org/freedesktop/Kolvex1/SMS/0", KX_SMS_STATE_RECEIVING,
      "Kolvex demo: this part carries a user-data header (reference 167, part 1 of 2), and the" },
    { "\\r\\n+CMTI: \\\"SM\\\",0\\r\\n", 2, "/org/freedesktop/Kolvex1/SMS/1", KX_SMS_STATE_RECEIVED,
      "How are you?" },
    { "\\r\\n+CMTI: \\\"SM\\\",2\\r\\n", 2, "/org/freedesktop/Kolvex1/SMS/0", KX_SMS_STATE_RECEIVED,
      concat_text },
    { "\\r\\n+CMTI: \\\"SM\\\",3\\r\\n", 3, "/org/freedesktop/Kolvex1/SMS/2", KX_SMS_STATE_RECEIVED,
      "Привет 👋 from Kolvex 🌍" },
  };
  [[maybe_unused]] g_autoptr (KxGdbusModem) modem = profiled_modem (f);
  g_autoptr (KxGdbusModemMessaging) messaging = kx_gdbus_object_get_modem_messaging (f->object);
  g_assert_nonnull (messaging);
  g_autoptr (GString) added = g_string_new (NULL);
  g_signal_connect (messaging, "added", G_CALLBACK (on_added), added);
  g_assert_cmpuint (kx_gdbus_modem_messaging_get_default_storage (messaging), ==, KX_SMS_STORAGE_SM);

  for (const Row &row : rows) {
    g_test_message ("%s", row.cmti);
    test_port_context_push (f->port, row.cmti);
    kx::test::wait_until ([&] {
      const char *const *paths = kx_gdbus_modem_messaging_get_messages (messaging);
      return paths && g_strv_length ((char **) paths) == row.n_messages &&
             g_strv_contains (paths, row.path);
    });
    /* Listed, so exported: a new message comes whole, a later part changes
     * it afterwards. */
    g_autoptr (GError) error = NULL;
    g_autoptr (KxGdbusSms) sms = kx_gdbus_sms_proxy_new_sync (f->bus.connection, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                                              service_name, row.path, NULL, &error);
    g_assert_no_error (error);
    kx::test::wait_until ([&] {
      return kx_gdbus_sms_get_state (sms) == (guint) row.state && g_strcmp0 (kx_gdbus_sms_get_text (sms), row.text) == 0;
    });
    g_assert_cmpstr (kx_gdbus_sms_get_number (sms), ==, "+31641600986");
    g_assert_cmpstr (kx_gdbus_sms_get_smsc (sms), ==, "+447785016005");
    g_assert_cmpuint (kx_gdbus_sms_get_storage (sms), ==, KX_SMS_STORAGE_SM);
    g_assert_cmpuint (kx_gdbus_sms_get_pdu_type (sms), ==, KX_SMS_PDU_TYPE_DELIVER);
  }
  /* One "added" per message, not per part. */
  g_assert_cmpstr (added->str, ==,
                   "/org/freedesktop/Kolvex1/SMS/0:1 /org/freedesktop/Kolvex1/SMS/1:1 /org/freedesktop/Kolvex1/SMS/2:1 ");
}

static void
test_refused_profiles (Fixture *f, gconstpointer)
{
  struct Row {
    const char *name;
    const char *plugin;
    const char *port;      /* NULL: the scripted port; "": none */
    GQuark      domain;
    gint        code;
  };
  const Row rows[] = {
    { "unknown plugin", "vendorx", NULL, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED },
    { "no port", "generic", "", KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS },
    { "nobody listens on the port", "generic", "abstract:kx-test-modem-service-nobody", KX_SERIAL_ERROR,
      KX_SERIAL_ERROR_OPEN_FAILED },
  };

  for (const Row &row : rows) {
    g_test_message ("%s", row.name);
    g_autoptr (GError) error = NULL;
    const char *ports[] = { row.port ? row.port : f->port_name, NULL };
    set_profile (f, row.plugin, row.port && !row.port[0] ? ports + 1 : ports, &error);
    g_assert_error (error, row.domain, row.code);
  }

  /* Refusals leave the service free for a good profile; it takes one. */
  g_autoptr (GError) error = NULL;
  const char *ports[] = { f->port_name, NULL };
  set_profile (f, "generic", ports, &error);
  g_assert_no_error (error);
  set_profile (f, "generic", ports, &error);
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_IN_PROGRESS);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  /* The service's errors arrive as our own domains once these are known. */
  (void) KX_CORE_ERROR;
  (void) KX_MOBILE_EQUIPMENT_ERROR;
  (void) KX_SERIAL_ERROR;
  g_test_add ("/modem-service/probe", Fixture, NULL, setup, test_probe, teardown);
  g_test_add ("/modem-service/enable", Fixture, NULL, setup, test_enable, teardown);
  g_test_add ("/modem-service/enable-refused", Fixture, "\\r\\n+CME ERROR: 10\\r\\n", setup, test_enable_refused,
              teardown);
  g_test_add ("/modem-service/messages", Fixture, NULL, setup, test_messages, teardown);
  g_test_add ("/modem-service/refused-profiles", Fixture, NULL, setup, test_refused_profiles, teardown);
  return g_test_run ();
}
