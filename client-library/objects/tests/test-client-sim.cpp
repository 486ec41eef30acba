/* KXSim against the stand-in service: its reads follow the service's
 * properties, each operation reaches the wire with its arguments in both
 * forms, errors come back in their domains, and a wrong self is refused. */

#include "client-test-private.h"
#include "kx-sim.h"

using kx::test::ModemService;
using kx::test::Operation;

// Both the service's skeleton and every client object below use this one path, so the proxy reads
// the skeleton's properties only because the two agree.
static const char sim_path[] = "/org/freedesktop/Kolvex1/SIM/0";

static KXSim *
sim_new (ModemService &service)
{
  // Builds the client object for sim_path under the Sim interface name on the service's bus; each
  // test adds the SIM skeleton first, then calls this.
  return kx::test::client_object_new<KXSim> (service, KX_TYPE_SIM, sim_path,
                                             "org.freedesktop.Kolvex1.Sim");
}

static void
test_properties (void)
{
  ModemService service;
  KxGdbusSim *skeleton = service.add_sim (sim_path);
  const gchar *numbers[] = { "112", "911", NULL };
  // All setters run through the service before sim_new, so the values are already in place when
  // the proxy is created and the reads below need no wait.
  service.run ([&] {
    kx_gdbus_sim_set_active (skeleton, TRUE);
    kx_gdbus_sim_set_sim_identifier (skeleton, "89014103211118510720");
    kx_gdbus_sim_set_imsi (skeleton, "310150123456789");
    // Set to the empty string rather than left unset, so the table checks the empty-to-NULL rule
    // instead of a default.
    kx_gdbus_sim_set_eid (skeleton, "");
    kx_gdbus_sim_set_operator_identifier (skeleton, "310150");
    kx_gdbus_sim_set_operator_name (skeleton, "Carrier");
    // The array is NULL-terminated because the setter takes a string vector; the same array is the
    // expected value later.
    kx_gdbus_sim_set_emergency_numbers (skeleton, numbers);
  });
  g_autoptr (KXSim) sim = sim_new (service);

  g_assert_cmpstr (kx_sim_get_path (sim), ==, sim_path);
  g_autofree gchar *path = kx_sim_dup_path (sim);
  g_assert_cmpstr (path, ==, sim_path);
  g_assert_true (kx_sim_get_active (sim));

  /* Texts: get_ borrowed, dup_ copied; the empty EID reads NULL for both. */
  const struct {
    // One row holds a borrowing reader, its copying twin and the value both must give;
    // g_assert_cmpstr treats NULL as a value, so a NULL expectation passes only when the read is
    // NULL too.
    const gchar *(*get) (KXSim *);
    gchar *(*dup) (KXSim *);
    const char *expected;
  } texts[] = {
    { kx_sim_get_identifier, kx_sim_dup_identifier, "89014103211118510720" },
    { kx_sim_get_imsi, kx_sim_dup_imsi, "310150123456789" },
    { kx_sim_get_eid, kx_sim_dup_eid, NULL },
    { kx_sim_get_operator_identifier, kx_sim_dup_operator_identifier, "310150" },
    { kx_sim_get_operator_name, kx_sim_dup_operator_name, "Carrier" },
  };
  for (const auto &row : texts) {
    g_assert_cmpstr (row.get (sim), ==, row.expected);
    g_autofree gchar *copy = row.dup (sim);
    g_assert_cmpstr (copy, ==, row.expected);
  }
  // g_assert_cmpstrv compares element by element up to the terminating NULL, so the length must
  // match as well.
  g_assert_cmpstrv (kx_sim_get_emergency_numbers (sim), numbers);
  g_auto (GStrv) copy = kx_sim_dup_emergency_numbers (sim);
  g_assert_cmpstrv (copy, numbers);

  /* A change on the service reaches the reads, with no call. */
  service.run ([&] { kx_gdbus_sim_set_sim_identifier (skeleton, ""); });
  // The read waits for the sim-identifier notification, so it sees the updated value rather than
  // the one read before.
  kx::test::wait_notify (sim, "sim-identifier");
  g_assert_null (kx_sim_get_identifier (sim));
  g_autofree gchar *none = kx_sim_dup_identifier (sim);
  g_assert_null (none);
  // An empty list means no method call reached the service: every read came from the proxy's own
  // values.
  service.assert_calls ({});
}

/* A SIM whose properties are all defaults: FALSE, texts NULL without a
 * message, and the emergency numbers as the empty list they are. */
static void
test_default_properties (void)
{
  ModemService service;
  service.add_sim (sim_path);
  g_autoptr (KXSim) sim = sim_new (service);

  g_assert_false (kx_sim_get_active (sim));
  g_assert_null (kx_sim_get_imsi (sim));
  g_assert_nonnull (kx_sim_get_emergency_numbers (sim));
  g_assert_null (kx_sim_get_emergency_numbers (sim)[0]);
  g_auto (GStrv) numbers = kx_sim_dup_emergency_numbers (sim);
  g_assert_cmpuint (g_strv_length (numbers), ==, 0);
}

// Each row gives a test name, the D-Bus method the service must see, that call as printed with its
// arguments, then the async start, its finish and the sync form; disable-pin also expects
// EnablePin, differing only in the false flag.
static const Operation<KXSim> operations[] = {
  { "send-pin", "SendPin", "SendPin ('1234',)",
    [] (KXSim *s, GAsyncReadyCallback cb, gpointer d) { kx_sim_send_pin (s, "1234", NULL, cb, d); },
    kx_sim_send_pin_finish,
    [] (KXSim *s, GError **e) { return kx_sim_send_pin_sync (s, "1234", NULL, e); } },
  { "send-puk", "SendPuk", "SendPuk ('12345678', '0000')",
    [] (KXSim *s, GAsyncReadyCallback cb, gpointer d) {
      // The PUK comes first and the new PIN second, matching the printed order ('12345678',
      // '0000').
      kx_sim_send_puk (s, "12345678", "0000", NULL, cb, d);
    },
    kx_sim_send_puk_finish,
    [] (KXSim *s, GError **e) { return kx_sim_send_puk_sync (s, "12345678", "0000", NULL, e); } },
  { "enable-pin", "EnablePin", "EnablePin ('1234', true)",
    [] (KXSim *s, GAsyncReadyCallback cb, gpointer d) { kx_sim_enable_pin (s, "1234", NULL, cb, d); },
    kx_sim_enable_pin_finish,
    [] (KXSim *s, GError **e) { return kx_sim_enable_pin_sync (s, "1234", NULL, e); } },
  { "disable-pin", "EnablePin", "EnablePin ('1234', false)",
    [] (KXSim *s, GAsyncReadyCallback cb, gpointer d) { kx_sim_disable_pin (s, "1234", NULL, cb, d); },
    kx_sim_disable_pin_finish,
    [] (KXSim *s, GError **e) { return kx_sim_disable_pin_sync (s, "1234", NULL, e); } },
  { "change-pin", "ChangePin", "ChangePin ('1234', '4321')",
    [] (KXSim *s, GAsyncReadyCallback cb, gpointer d) {
      // The old PIN precedes the new one, giving ('1234', '4321') on the wire.
      kx_sim_change_pin (s, "1234", "4321", NULL, cb, d);
    },
    kx_sim_change_pin_finish,
    [] (KXSim *s, GError **e) { return kx_sim_change_pin_sync (s, "1234", "4321", NULL, e); } },
};

static void
test_operations (void)
{
  ModemService service;
  service.add_sim (sim_path);
  g_autoptr (KXSim) sim = sim_new (service);

  for (const Operation<KXSim> &op : operations)
    kx::test::check_operation (service, sim, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  service.add_sim (sim_path);
  // SendPin's reply is held before the client exists, so the call is still waiting when
  // check_cancelled cancels it.
  service.hold ("SendPin");
  g_autoptr (KXSim) sim = sim_new (service);

  kx::test::check_cancelled<KXSim> (
    sim,
    [] (KXSim *s, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      // The cancellable c is passed through; this is how the pending call gets cancelled.
      kx_sim_send_pin (s, "1234", c, cb, d);
    },
    kx_sim_send_pin_finish);
}

/* The service leaves while a call waits for its reply: the call fails with
 * the bus's error and the object stays usable. */
static void
test_service_vanishes (void)
{
  ModemService service;
  KxGdbusSim *skeleton = service.add_sim (sim_path);
  // The IMSI is given a value so the final NULL read shows the value was dropped, not that it was
  // never set.
  service.run ([&] { kx_gdbus_sim_set_imsi (skeleton, "310150123456789"); });
  // Holding SendPin keeps the call in flight while the service goes away.
  service.hold ("SendPin");
  g_autoptr (KXSim) sim = sim_new (service);

  // The error is only freed here, hence maybe_unused.
  [[maybe_unused]] g_autoptr (GError) error = kx::test::vanish_mid_call<KXSim> (
    service, sim,
    [] (KXSim *s, GAsyncReadyCallback cb, gpointer d) { kx_sim_send_pin (s, "1234", NULL, cb, d); },
    kx_sim_send_pin_finish);
  /* With the owner gone the proxy drops its values: reads are empty. */
  kx::test::wait_until ([&] {
    // g_dbus_proxy_get_name_owner returns a new string, or NULL once the name has no owner, so the
    // wait ends exactly when the owner is gone.
    g_autofree gchar *owner = g_dbus_proxy_get_name_owner (G_DBUS_PROXY (sim));
    return owner == NULL;
  });
  g_assert_null (kx_sim_get_imsi (sim));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Done once, before g_test_run, so the domains exist before any test's call can fail.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/sim/properties", test_properties);
  g_test_add_func ("/client/sim/default-properties", test_default_properties);
  g_test_add_func ("/client/sim/operations", test_operations);
  g_test_add_func ("/client/sim/cancelled", test_cancelled);
  g_test_add_func ("/client/sim/service-vanishes", test_service_vanishes);
  return g_test_run ();
}
