/* The stand-in stub service, activated on a private bus, answers its control
 * methods, and what they change reaches the client before their replies. */

#include "kx-enums.h"
#include "kx-errors.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"

#include "kx-test-bus.h"
#include "kx-test-errors.h"
#include "kx-test-main-loop.h"

// The calls below pass NO_AUTO_START, so they reach this name only once the object manager client
// made in setup has started the stub by activation.
static const char service_name[] = "org.freedesktop.Kolvex1";
static const char service_path[] = "/org/freedesktop/Kolvex1";
// The stub's control methods (AddModem, EmitStateChanged, SetMobileEquipmentError) live on this
// interface at service_path, beside the modem objects they create.
static const char control_interface[] = "org.freedesktop.Kolvex1.LibkxGlibTest";
// Given to AddModem for a modem with a SIM, and expected back as the SIM proxy's identifier.
static const char iccid[] = "89330122503000800750";

namespace {

// GLib's runner zeroes the fixture and runs no constructor; connection is the bus's own and is
// released by bus.down(), not by teardown.
struct Fixture {
  kx::test::ActivationBus bus;
  GDBusConnection        *connection;   /* the bus's */
  GDBusObjectManager     *manager;
};

} // namespace

// Blocking call with no expected reply type, so any reply signature is accepted; returns the reply
// as a new reference, or NULL with error set.
static GVariant *
call (Fixture *f, const char *path, const char *interface, const char *method, GVariant *parameters,
      GError **error)
{
  return g_dbus_connection_call_sync (f->connection, service_name, path, interface, method, parameters, NULL,
                                      G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, NULL, error);
}

static void
call_control (Fixture *f, const char *method, GVariant *parameters)
{
  g_autoptr (GError) error = NULL;
  // Only success matters here; the reply is dropped at once.
  [[maybe_unused]] g_autoptr (GVariant) reply = call (f, service_path, control_interface, method, parameters, &error);
  g_assert_no_error (error);
}

static void
set_modem_property (Fixture *f, const char *path, const char *property, GVariant *value, GError **error)
{
  // Properties.Set on the Modem interface; the error goes back to the caller so a test can check a
  // refused Set.
  [[maybe_unused]] g_autoptr (GVariant) reply =
    call (f, path, "org.freedesktop.DBus.Properties", "Set",
          g_variant_new ("(ssv)", "org.freedesktop.Kolvex1.Modem", property, value), error);
}

static char *
add_modem (Fixture *f, gboolean has_sim, const char *sim_iccid)
{
  g_autoptr (GError) error = NULL;
  // AddModem answers with the new modem's object path.
  g_autoptr (GVariant) reply =
    call (f, service_path, control_interface, "AddModem", g_variant_new ("(bs)", has_sim, sim_iccid), &error);
  g_assert_no_error (error);
  char *path = NULL;
  // The "o" format hands back a newly allocated string, which the caller frees.
  g_variant_get (reply, "(o)", &path);
  return path;
}

/* The modem the manager lists at path, as a new reference. */
static KxGdbusModem *
listed_modem (Fixture *f, const char *path)
{
  // Returns NULL for a path the manager has not yet heard of, so callers dispatch pending signals
  // first.
  g_autoptr (GDBusObject) object = g_dbus_object_manager_get_object (f->manager, path);
  g_assert_nonnull (object);
  // A new reference, kept after the object's own reference is released on return.
  KxGdbusModem *modem = kx_gdbus_object_get_modem (KX_GDBUS_OBJECT (object));
  g_assert_nonnull (modem);
  return modem;
}

static void
setup (Fixture *f, gconstpointer)
{
  g_autoptr (GError) error = NULL;

  // The services directory makes the stub activatable on this private bus.
  f->bus.up (KX_STUB_CHECK_SERVICES_DIR);
  f->connection = f->bus.connection;
  /* Made before any modem exists (its first call starts the stub), so
   * every modem reaches it as an addition. */
  f->manager = kx_gdbus_object_manager_client_new_sync (f->connection, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE,
                                                        service_name, service_path, NULL, &error);
  g_assert_no_error (error);
  g_autolist (GDBusObject) objects = g_dbus_object_manager_get_objects (f->manager);
  // An empty GList is NULL, so this checks that no modem exists before the test adds one.
  g_assert_null (objects);
}

static void
teardown (Fixture *f, gconstpointer)
{
  g_clear_object (&f->manager);
  f->bus.down ();
}

static void
test_add_modem (Fixture *f, gconstpointer)
{
  // A modem without a SIM reports "/" as its SIM path, checked below.
  g_autofree char *first = add_modem (f, FALSE, "");
  // Lets the manager handle the stub's InterfacesAdded signal, without which listed_modem finds
  // nothing.
  kx::test::dispatch_pending ();
  g_autoptr (KxGdbusModem) modem = listed_modem (f, first);
  g_assert_cmpint (kx_gdbus_modem_get_state (modem), ==, KX_MODEM_STATE_UNKNOWN);
  g_assert_cmpuint (kx_gdbus_modem_get_state_failed_reason (modem), ==, KX_MODEM_STATE_FAILED_REASON_UNKNOWN);
  g_assert_cmpuint (kx_gdbus_modem_get_unlock_required (modem), ==, KX_MODEM_LOCK_NONE);
  g_assert_cmpstr (kx_gdbus_modem_get_sim (modem), ==, "/");

  g_autofree char *second = add_modem (f, TRUE, iccid);
  // Each AddModem gets a path of its own.
  g_assert_cmpstr (second, !=, first);
  kx::test::dispatch_pending ();
  g_autoptr (KxGdbusModem) with_sim = listed_modem (f, second);
  g_autoptr (GError) error = NULL;
  // DO_NOT_AUTO_START: the stub already runs, and the SIM path comes from the modem's cached
  // property.
  g_autoptr (KxGdbusSim) sim = kx_gdbus_sim_proxy_new_sync (f->connection, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                                            service_name, kx_gdbus_modem_get_sim (with_sim),
                                                            NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (kx_gdbus_sim_get_sim_identifier (sim), ==, iccid);
}

static void
on_state_changed (KxGdbusModem *, gint old_state, gint new_state, guint reason, gpointer data)
{
  auto seen = static_cast<GString *> (data);
  g_string_append_printf (seen, "%d>%d:%u ", old_state, new_state, reason);
}

static void
test_state (Fixture *f, gconstpointer)
{
  g_autofree char *path = add_modem (f, FALSE, "");
  kx::test::dispatch_pending ();
  g_autoptr (KxGdbusModem) modem = listed_modem (f, path);
  g_autoptr (GError) error = NULL;

  /* Each change is seen as soon as the reply to its Set is. */
  set_modem_property (f, path, "State", g_variant_new_int32 (KX_MODEM_STATE_REGISTERED), &error);
  g_assert_no_error (error);
  // Runs the PropertiesChanged handling so the proxy's cache holds the new State.
  kx::test::dispatch_pending ();
  g_assert_cmpint (kx_gdbus_modem_get_state (modem), ==, KX_MODEM_STATE_REGISTERED);
  // Two Sets, then a single dispatch: both changes must have reached the cache by then.
  set_modem_property (f, path, "StateFailedReason", g_variant_new_uint32 (KX_MODEM_STATE_FAILED_REASON_NONE),
                      &error);
  g_assert_no_error (error);
  set_modem_property (f, path, "UnlockRequired", g_variant_new_uint32 (KX_MODEM_LOCK_SIM_PIN), &error);
  g_assert_no_error (error);
  kx::test::dispatch_pending ();
  g_assert_cmpuint (kx_gdbus_modem_get_state_failed_reason (modem), ==, KX_MODEM_STATE_FAILED_REASON_NONE);
  g_assert_cmpuint (kx_gdbus_modem_get_unlock_required (modem), ==, KX_MODEM_LOCK_SIM_PIN);

  /* The other properties stay read-only. */
  set_modem_property (f, path, "Manufacturer", g_variant_new_string ("x"), &error);
  // A writable-looking property outside the three settable ones is refused with InvalidArgs.
  g_assert_error (error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS);
  // The next call needs a NULL error again.
  g_clear_error (&error);

  g_autoptr (GString) seen = g_string_new (NULL);
  // Connected only after the Sets, so seen holds just the signal emitted below.
  g_signal_connect (modem, "state-changed", G_CALLBACK (on_state_changed), seen);
  call_control (f, "EmitStateChanged",
                g_variant_new ("(uuu)", KX_MODEM_STATE_UNKNOWN, KX_MODEM_STATE_REGISTERED, 0));
  kx::test::dispatch_pending ();
  // on_state_changed's "old>new:reason " form of the emitted arguments.
  g_assert_cmpstr (seen->str, ==, "0>8:0 ");
}

static void
send_pin (Fixture *f, const char *sim_path, const char *pin, GError **error)
{
  [[maybe_unused]] g_autoptr (GVariant) reply =
    call (f, sim_path, "org.freedesktop.Kolvex1.Sim", "SendPin", g_variant_new ("(s)", pin), error);
}

static void
test_send_pin (Fixture *f, gconstpointer)
{
  g_autofree char *path = add_modem (f, TRUE, iccid);
  kx::test::dispatch_pending ();
  g_autoptr (KxGdbusModem) modem = listed_modem (f, path);
  // A copy of its own: the proxy's string belongs to its cached property value.
  g_autofree char *sim_path = g_strdup (kx_gdbus_modem_get_sim (modem));
  g_autoptr (GError) error = NULL;

  struct Step {
    const char *name;
    guint       me_error;       /* SetMobileEquipmentError's code ... */
    gboolean    clear;          /* ... and flag */
    const char *pin;
    gint        error_code;     /* -1: SendPin works */
    guint       lock_after;
  };
  // Error 16 turns the right-looking PIN call into IncorrectPassword and leaves the lock in place;
  // a later clear makes SendPin succeed again.
  static const Step steps[] = {
    { "no error injected", 0, TRUE, "5827", -1, KX_MODEM_LOCK_NONE },
    { "error 16 injected", 16, FALSE, "6275", KX_MOBILE_EQUIPMENT_ERROR_INCORRECT_PASSWORD, KX_MODEM_LOCK_SIM_PIN },
    { "error cleared", 0, TRUE, "5827", -1, KX_MODEM_LOCK_NONE },
  };
  for (const Step &step : steps) {
    g_test_message ("%s", step.name);
    // Each step re-arms the SIM PIN lock, so lock_after shows only that step's SendPin.
    set_modem_property (f, path, "UnlockRequired", g_variant_new_uint32 (KX_MODEM_LOCK_SIM_PIN), &error);
    g_assert_no_error (error);
    // clear TRUE with code 0 removes any injected error; clear FALSE injects me_error.
    call_control (f, "SetMobileEquipmentError", g_variant_new ("(ub)", step.me_error, step.clear));
    send_pin (f, sim_path, step.pin, &error);
    // error_code -1 marks a step whose SendPin must succeed.
    if (step.error_code < 0)
      g_assert_no_error (error);
    else
      g_assert_error (error, KX_MOBILE_EQUIPMENT_ERROR, step.error_code);
    // Keeps error NULL for the next step's Set.
    g_clear_error (&error);
    kx::test::dispatch_pending ();
    // Read after dispatching, so the lock change from SendPin has reached the proxy.
    g_assert_cmpuint (kx_gdbus_modem_get_unlock_required (modem), ==, step.lock_after);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  /* The stub's errors arrive as our own domains. */
  (void) KX_MOBILE_EQUIPMENT_ERROR;
  // Each case gets a fresh private bus and stub, since setup and teardown run around every test.
  g_test_add ("/stub-service/add-modem", Fixture, NULL, setup, test_add_modem, teardown);
  g_test_add ("/stub-service/state", Fixture, NULL, setup, test_state, teardown);
  g_test_add ("/stub-service/send-pin", Fixture, NULL, setup, test_send_pin, teardown);
  return g_test_run ();
}
