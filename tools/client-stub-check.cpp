/* client-stub-check: the client library against a stub service. On a
 * private bus the stub, started by activation, serves modems that the check
 * creates and changes through the stub's control interface; the check then
 * asserts what KXManager, KXObject, KXModem and KXSim report. The default
 * main loop runs only while the check waits for a reply, at most 1000 ms. */

#include "kx-log.h"
#include "kx-manager.h"
#include "kx-object.h"
#include "kx-sim.h"

#include "kx-test-bus.h"
#include "kx-test-null.h"
#include "kx-test-self-check.h"

static const char service_name[] = "org.freedesktop.Kolvex1";
static const char service_path[] = "/org/freedesktop/Kolvex1";
static const char control_interface[] = "org.freedesktop.Kolvex1.LibkxGlibTest";
static const char modem_interface[] = "org.freedesktop.Kolvex1.Modem";
static const char sim_iccid[] = "89330122503000800750";
static const char first_pin[] = "5827";
static const char second_pin[] = "6275";

/* How long a wait for one reply may last. */
static const guint wait_ms = 1000;

namespace {

// Per-case state, built by setup and passed as user data to every completion callback, so the
// callbacks and the waiting code share the one loop and timeout id.
struct StubCheckData {
  GMainLoop       *loop;
  KXManager       *kx_manager;
  GDBusConnection *connection;
  GDBusProxy      *stub_proxy;
  GDBusProxy      *kx_modem_prop_proxy;
  GTestDBus       *test_bus;
  // Owned path string, filled from the "(o)" AddModem reply; each test frees it after its single
  // modem.
  char            *modem_path;
  // Zero whenever no wait guard is pending, so stop_waiting can tell whether there is a source to
  // remove.
  guint            timeout_id;
  KXSim           *sim;
  // Read by the SendPin completion callback, so it must be set before send_pin is called.
  gboolean         expect_error;
};

} // namespace

static StubCheckData *
setup (void)
{
  g_autoptr (GError) error = NULL;
  StubCheckData *tdata = g_new0 (StubCheckData, 1);

  // Runs on the default context (NULL), the one the async D-Bus calls below dispatch their
  // completions to.
  tdata->loop = g_main_loop_new (NULL, FALSE);
  KX_TEST_ASSERT_NONNULL (tdata->loop);

  tdata->test_bus = g_test_dbus_new (G_TEST_DBUS_NONE);
  KX_TEST_ASSERT_NONNULL (tdata->test_bus);
  // The stub is not started here; the bus finds it through the service files in this directory
  // when its name is first used.
  g_test_dbus_add_service_dir (tdata->test_bus, KX_STUB_CHECK_SERVICES_DIR);
  // Brought up before any session-bus connection below, so every proxy and the manager talk to
  // this private bus.
  kx::test::test_dbus_up (tdata->test_bus);

  /* Auto-start stays allowed: making this proxy starts the stub. */
  tdata->stub_proxy = g_dbus_proxy_new_for_bus_sync (G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES,
                                                     NULL, service_name, service_path, control_interface, NULL,
                                                     &error);
  g_assert_no_error (error);

  // The shared session connection; the manager built on it is released in teardown before the bus
  // goes down.
  tdata->connection = g_bus_get_sync (G_BUS_TYPE_SESSION, NULL, &error);
  g_assert_no_error (error);

  /* Made before any modem exists: every modem reaches it as an addition. */
  tdata->kx_manager = kx_manager_new_sync (tdata->connection, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE, NULL, &error);
  g_assert_no_error (error);
  KX_TEST_ASSERT_NONNULL (tdata->kx_manager);
  return tdata;
}

static void
client_stub_teardown (StubCheckData *tdata)
{
  // All holders of the session connection are dropped first, so the connection can be disposed
  // before g_test_dbus_down stops the bus.
  g_clear_object (&tdata->kx_modem_prop_proxy);
  g_clear_object (&tdata->stub_proxy);
  g_clear_object (&tdata->kx_manager);
  g_clear_object (&tdata->connection);
  g_test_dbus_down (tdata->test_bus);
  g_object_unref (tdata->test_bus);
  g_main_loop_unref (tdata->loop);
  g_free (tdata);
}

static gboolean
loop_timeout_cb (gpointer)
{
  kx_dbg ("Timeout has elapsed");
  // Reaching here means the reply did not arrive within wait_ms, which fails the case instead of
  // leaving the loop running forever.
  g_assert_not_reached ();
  return G_SOURCE_REMOVE;
}

/* Runs the loop until a completion handler stops it. */
static void
wait_for_reply (StubCheckData *tdata)
{
  kx_dbg ("Run loop for %u ms", wait_ms);
  // Every caller must start a call whose completion calls stop_waiting, or the guard fires and the
  // case fails.
  tdata->timeout_id = g_timeout_add (wait_ms, loop_timeout_cb, tdata);
  g_main_loop_run (tdata->loop);
}

static void
stop_waiting (StubCheckData *tdata)
{
  if (tdata->timeout_id != 0) {
    g_source_remove (tdata->timeout_id);
    // Reset so a later stop_waiting does not try to remove a source that has already been removed.
    tdata->timeout_id = 0;
  }
  kx_dbg ("Stop the loop");
  g_main_loop_quit (tdata->loop);
}

static void
add_modem_completion_cb (GObject *source, GAsyncResult *res, gpointer data)
{
  auto tdata = static_cast<StubCheckData *> (data);
  g_autoptr (GError) error = NULL;

  kx_dbg ("AddModem DBus call completed");
  g_autoptr (GVariant) dbus_return = g_dbus_proxy_call_finish (G_DBUS_PROXY (source), res, &error);
  g_assert_no_error (error);
  KX_TEST_ASSERT_NONNULL (dbus_return);
  g_assert_cmpstr (g_variant_get_type_string (dbus_return), ==, "(o)");
  // Takes an owned copy of the object path.
  g_variant_get (dbus_return, "(o)", &tdata->modem_path);

  // Asserts this is the first modem of the case: the Properties proxy is bound to one modem path,
  // and only teardown clears it, so each case may call add_modem once.
  KX_TEST_ASSERT_NULL (tdata->kx_modem_prop_proxy);
  tdata->kx_modem_prop_proxy =
    g_dbus_proxy_new_for_bus_sync (G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES, NULL, service_name,
                                   tdata->modem_path, "org.freedesktop.DBus.Properties", NULL, &error);
  g_assert_no_error (error);
  KX_TEST_ASSERT_NONNULL (tdata->kx_modem_prop_proxy);
  // Quits only after the proxy exists, so the code that resumes after wait_for_reply can use it.
  stop_waiting (tdata);
}

/* The completion of a call whose reply only has to arrive. */
static void
finish_plain_call (GObject *source, GAsyncResult *res, StubCheckData *tdata)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GVariant) dbus_return = g_dbus_proxy_call_finish (G_DBUS_PROXY (source), res, &error);
  g_assert_no_error (error);
  KX_TEST_ASSERT_NONNULL (dbus_return);
  stop_waiting (tdata);
}

static void
emit_state_changed_completion_cb (GObject *source, GAsyncResult *res, gpointer data)
{
  kx_dbg ("EmitStateChanged DBus call completed");
  finish_plain_call (source, res, static_cast<StubCheckData *> (data));
}

static void
set_modem_unlock_completion_cb (GObject *source, GAsyncResult *res, gpointer data)
{
  kx_dbg ("org.freedesktop.DBus.Properties.Set DBus call completed");
  finish_plain_call (source, res, static_cast<StubCheckData *> (data));
}

static void
kx_sim_send_pin_completion_cb (GObject *source, GAsyncResult *res, gpointer data)
{
  auto tdata = static_cast<StubCheckData *> (data);
  GError *error = NULL;

  kx_dbg ("SendPin DBus method call completed");
  gboolean ret = kx_sim_send_pin_finish (KX_SIM (source), res, &error);
  // An injected equipment error must make the call fail with a GError and FALSE; otherwise the
  // call must succeed cleanly.
  if (tdata->expect_error) {
    KX_TEST_ASSERT_NONNULL (error);
    g_assert_false (ret);
    g_clear_error (&error);
  } else {
    g_assert_no_error (error);
    g_assert_true (ret);
  }
  stop_waiting (tdata);
}

/* AddModem, waited for; then the modem the manager lists at its path. */
static KXModem *
add_modem (StubCheckData *tdata, gboolean has_sim, const char *iccid)
{
  // NO_AUTO_START because setup already started the stub; wait_ms is also the D-Bus call timeout.
  g_dbus_proxy_call (tdata->stub_proxy, "AddModem", g_variant_new ("(bs)", has_sim, iccid),
                     G_DBUS_CALL_FLAGS_NO_AUTO_START, wait_ms, NULL, add_modem_completion_cb, tdata);
  wait_for_reply (tdata);

  // Returns a new reference to the object, released once the modem interface has been taken; the
  // caller owns the returned KXModem and unrefs it.
  GDBusObject *modem_object =
    g_dbus_object_manager_get_object (G_DBUS_OBJECT_MANAGER (tdata->kx_manager), tdata->modem_path);
  // Non-NULL only if the manager has already seen the modem by the time the AddModem reply is
  // handled.
  KX_TEST_ASSERT_NONNULL (modem_object);
  KXModem *kx_modem = kx_object_get_modem (KX_OBJECT (modem_object));
  g_object_unref (modem_object);
  return kx_modem;
}

static GVariant *
get_modem_property (StubCheckData *tdata, const char *property)
{
  g_autoptr (GError) error = NULL;
  GVariant *reply =
    g_dbus_proxy_call_sync (tdata->kx_modem_prop_proxy, "Get", g_variant_new ("(ss)", modem_interface, property),
                            G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, NULL, &error);
  g_assert_no_error (error);
  /* The stub is outside input: its reply is checked before it is read. */
  g_assert_cmpstr (g_variant_get_type_string (reply), ==, "(v)");
  return reply;
}

static void
set_modem_property_sync (StubCheckData *tdata, const char *property, GVariant *value)
{
  g_autoptr (GError) error = NULL;
  // The floating value is consumed by the "(ssv)" tuple; the reply holds nothing and is dropped.
  [[maybe_unused]] g_autoptr (GVariant) reply = g_dbus_proxy_call_sync (
    tdata->kx_modem_prop_proxy, "Set", g_variant_new ("(ssv)", modem_interface, property, value),
    G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, NULL, &error);
  g_assert_no_error (error);
}

/* State REGISTERED, reason NONE, then the state-changed signal. */
static void
set_modem_state (StubCheckData *tdata)
{
  KX_TEST_ASSERT_NONNULL (tdata->kx_modem_prop_proxy);
  // The old state is read first because EmitStateChanged takes old, new and reason.
  g_autoptr (GVariant) reply = get_modem_property (tdata, "State");
  g_autoptr (GVariant) value = NULL;
  g_variant_get (reply, "(v)", &value);
  g_assert_cmpstr (g_variant_get_type_string (value), ==, "i");
  gint32 old_state = g_variant_get_int32 (value);

  // These synchronous Sets do not run the loop; the client sees the changes only while the loop
  // runs for EmitStateChanged below.
  set_modem_property_sync (tdata, "State", g_variant_new_int32 (KX_MODEM_STATE_REGISTERED));
  set_modem_property_sync (tdata, "StateFailedReason", g_variant_new_uint32 (KX_MODEM_STATE_FAILED_REASON_NONE));

  g_dbus_proxy_call (tdata->stub_proxy, "EmitStateChanged",
                     g_variant_new ("(uuu)", (guint32) old_state, (guint32) KX_MODEM_STATE_REGISTERED,
                                    (guint32) KX_MODEM_STATE_FAILED_REASON_NONE),
                     G_DBUS_CALL_FLAGS_NO_AUTO_START, wait_ms, NULL, emit_state_changed_completion_cb, tdata);
  wait_for_reply (tdata);
}

/* UnlockRequired SIM PIN, waited for. */
static void
set_modem_unlock (StubCheckData *tdata)
{
  KX_TEST_ASSERT_NONNULL (tdata->kx_modem_prop_proxy);
  // Asynchronous and waited for, so the loop runs and the client can take in the new
  // UnlockRequired before the caller asserts on it.
  g_dbus_proxy_call (tdata->kx_modem_prop_proxy, "Set",
                     g_variant_new ("(ssv)", modem_interface, "UnlockRequired",
                                    g_variant_new_uint32 (KX_MODEM_LOCK_SIM_PIN)),
                     G_DBUS_CALL_FLAGS_NO_AUTO_START, wait_ms, NULL, set_modem_unlock_completion_cb, tdata);
  wait_for_reply (tdata);
}

static void
set_modem_equipment_error (StubCheckData *tdata, guint32 code, gboolean clear)
{
  g_autoptr (GError) error = NULL;
  [[maybe_unused]] g_autoptr (GVariant) reply =
    g_dbus_proxy_call_sync (tdata->stub_proxy, "SetMobileEquipmentError", g_variant_new ("(ub)", code, clear),
                            G_DBUS_CALL_FLAGS_NO_AUTO_START, 3000, NULL, &error);
  g_assert_no_error (error);
}

static void
send_pin (StubCheckData *tdata, const char *pin)
{
  // The reply arrives in kx_sim_send_pin_completion_cb, which checks it against
  // tdata->expect_error.
  kx_sim_send_pin (tdata->sim, pin, NULL, kx_sim_send_pin_completion_cb, tdata);
  wait_for_reply (tdata);
}

static void
test_modem_interface (StubCheckData *tdata)
{
  // A modem without a SIM, so the empty ICCID goes unused.
  KXModem *kx_modem = add_modem (tdata, FALSE, "");

  // Before any change the stub reports UNKNOWN for both the state and the failed reason.
  g_assert_cmpint (kx_modem_get_state (kx_modem), ==, KX_MODEM_STATE_UNKNOWN);
  g_assert_cmpint (kx_modem_get_state_failed_reason (kx_modem), ==, KX_MODEM_STATE_FAILED_REASON_UNKNOWN);
  set_modem_state (tdata);
  /* The same object follows the changes. */
  g_assert_cmpint (kx_modem_get_state (kx_modem), ==, KX_MODEM_STATE_REGISTERED);
  g_assert_cmpint (kx_modem_get_state_failed_reason (kx_modem), ==, KX_MODEM_STATE_FAILED_REASON_NONE);

  g_object_unref (kx_modem);
  g_clear_pointer (&tdata->modem_path, g_free);
}

static void
test_sim_interface (StubCheckData *tdata)
{
  g_autoptr (GError) error = NULL;
  KXModem *kx_modem = add_modem (tdata, TRUE, sim_iccid);

  g_assert_cmpint (kx_modem_get_unlock_required (kx_modem), ==, KX_MODEM_LOCK_NONE);
  set_modem_unlock (tdata);
  g_assert_cmpint (kx_modem_get_unlock_required (kx_modem), ==, KX_MODEM_LOCK_SIM_PIN);

  tdata->sim = kx_modem_get_sim_sync (kx_modem, NULL, &error);
  g_assert_no_error (error);
  KX_TEST_ASSERT_NONNULL (tdata->sim);
  g_assert_cmpstr (kx_sim_get_identifier(tdata->sim), ==, "89330122503000800750");

  // first_pin is sent where success is expected, second_pin where the injected error should make
  // it fail.
  tdata->expect_error = FALSE;
  send_pin (tdata, first_pin);
  // A successful PIN takes the lock away; the next set_modem_unlock puts it back for the error
  // case.
  g_assert_cmpint (kx_modem_get_unlock_required (kx_modem), ==, KX_MODEM_LOCK_NONE);

  set_modem_unlock (tdata);
  g_assert_cmpint (kx_modem_get_unlock_required (kx_modem), ==, KX_MODEM_LOCK_SIM_PIN);

  /* Injected error 16 (incorrect password): the PIN fails, the lock stays. */
  set_modem_equipment_error (tdata, 16, FALSE);
  tdata->expect_error = TRUE;
  send_pin (tdata, second_pin);
  g_assert_cmpint (kx_modem_get_unlock_required (kx_modem), ==, KX_MODEM_LOCK_SIM_PIN);

  // Clears the injected error (code 0, clear TRUE) so the next PIN can succeed again.
  set_modem_equipment_error (tdata, 0, TRUE);
  tdata->expect_error = FALSE;
  send_pin (tdata, first_pin);
  g_assert_cmpint (kx_modem_get_unlock_required (kx_modem), ==, KX_MODEM_LOCK_NONE);

  // The SIM reference from kx_modem_get_sim_sync is owned here and dropped before the modem.
  g_clear_object (&tdata->sim);
  g_object_unref (kx_modem);
  g_clear_pointer (&tdata->modem_path, g_free);
}

/* Each case on a bus, stub and manager of its own. */
static void
run_case (void (*body) (StubCheckData *))
{
  // A fresh bus per case, so a modem added in one case never shows up in another.
  StubCheckData *tdata = setup ();
  body (tdata);
  client_stub_teardown (tdata);
}

static void
modem_interface_case (void)
{
  run_case (test_modem_interface);
}

static void
sim_interface_case (void)
{
  run_case (test_sim_interface);
}

// Each path is run by calling its function; the table is handed to kx::test::run_self_check.
static const kx::test::SelfCheckCase cases[] = {
  { "/KX/Stubs/ModemInterface", modem_interface_case },
  { "/KX/Stubs/SimInterface", sim_interface_case },
};

int
main (int argc, char **argv)
{
  return kx::test::run_self_check (argc, argv, cases, kx::test::SelfCheckLocale::UNCHANGED);
}
