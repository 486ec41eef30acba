/* KXModemSignal against the stand-in service: each technology's record
 * follows its own property (and only its own: reading one never loads
 * another), values the record builder refuses draw the documented warnings,
 * and Setup reaches the wire in both forms. */

#include "client-test-private.h"
#include "kx-modem-signal.h"

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";

static KXModemSignal *
signal_new (ModemService &service)
{
  return kx::test::client_object_new<KXModemSignal> (service, KX_TYPE_MODEM_SIGNAL, modem_path,
                                                     "org.freedesktop.Kolvex1.Modem.Signal");
}

static KxGdbusModemSignal *
add_signal (ModemService &service)
{
  return KX_GDBUS_MODEM_SIGNAL (
    service.add_interface (modem_path, kx_gdbus_modem_signal_skeleton_get_type ()));
}

namespace {

/* One technology: its property on both sides and its two accessors. */
struct Technology {
  const char *property;         /* hyphenated: "lte" */
  const char *dbus_property;    /* "Lte" */
  void (*set) (KxGdbusModemSignal *, GVariant *);
  KXSignal *(*get) (KXModemSignal *);
  KXSignal *(*peek) (KXModemSignal *);
};

} // namespace

static const Technology technologies[] = {
  { "cdma", "Cdma", kx_gdbus_modem_signal_set_cdma, kx_modem_signal_get_cdma, kx_modem_signal_peek_cdma },
  { "evdo", "Evdo", kx_gdbus_modem_signal_set_evdo, kx_modem_signal_get_evdo, kx_modem_signal_peek_evdo },
  { "gsm", "Gsm", kx_gdbus_modem_signal_set_gsm, kx_modem_signal_get_gsm, kx_modem_signal_peek_gsm },
  { "umts", "Umts", kx_gdbus_modem_signal_set_umts, kx_modem_signal_get_umts, kx_modem_signal_peek_umts },
  { "lte", "Lte", kx_gdbus_modem_signal_set_lte, kx_modem_signal_get_lte, kx_modem_signal_peek_lte },
  { "nr5g", "Nr5g", kx_gdbus_modem_signal_set_nr5g, kx_modem_signal_get_nr5g, kx_modem_signal_peek_nr5g },
};

static const Technology &lte = technologies[4];

/* Whether the object follows the technology's property (its cache loaded). */
static gboolean
follows (KXModemSignal *object, const Technology &technology)
{
  return g_signal_has_handler_pending (object, g_signal_lookup ("notify", G_TYPE_OBJECT),
                                       g_quark_from_string (technology.property), FALSE);
}

static void
test_path_and_rate (void)
{
  ModemService service;
  KxGdbusModemSignal *skeleton = add_signal (service);
  service.run ([&] { kx_gdbus_modem_signal_set_rate (skeleton, 5); });
  g_autoptr (KXModemSignal) object = signal_new (service);

  g_assert_cmpstr (kx_modem_signal_get_path (object), ==, modem_path);
  g_autofree gchar *path = kx_modem_signal_dup_path (object);
  g_assert_cmpstr (path, ==, modem_path);
  g_assert_cmpuint (kx_modem_signal_get_rate (object), ==, 5);
}

/* Every technology: its record at the first read, with the measurements
 * not given at minus the largest double; the same record again until the
 * property changes; then the new values, while a record obtained earlier
 * keeps its own. Each technology's values differ, so a mixed-up row fails. */
static void
test_records_follow_changes (void)
{
  ModemService service;
  KxGdbusModemSignal *skeleton = add_signal (service);
  auto publish = [&] (double offset) {
    service.run ([&] {
      double rsrp = -95.0 - offset;
      for (const Technology &t : technologies) {
        t.set (skeleton, g_variant_new_parsed ("{'rsrp': <%d>, 'rsrq': <-10.5>}", rsrp));
        rsrp -= 1.0;
      }
    });
  };
  publish (0.0);
  g_autoptr (KXModemSignal) object = signal_new (service);

  KXSignal *first[G_N_ELEMENTS (technologies)];
  double rsrp = -95.0;
  for (gsize i = 0; i < G_N_ELEMENTS (technologies); i++, rsrp -= 1.0) {
    const Technology &t = technologies[i];
    g_test_message ("technology %s", t.property);
    first[i] = t.get (object);
    g_assert_nonnull (first[i]);
    g_assert_cmpfloat (kx_signal_get_rsrp (first[i]), ==, rsrp);
    g_assert_cmpfloat (kx_signal_get_rsrq (first[i]), ==, -10.5);
    g_assert_cmpfloat (kx_signal_get_rssi (first[i]), ==, -G_MAXDOUBLE);
    g_assert_cmpfloat (kx_signal_get_rscp (first[i]), ==, -G_MAXDOUBLE);
    g_assert_cmpfloat (kx_signal_get_ecio (first[i]), ==, -G_MAXDOUBLE);
    g_assert_cmpfloat (kx_signal_get_sinr (first[i]), ==, -G_MAXDOUBLE);
    g_assert_cmpfloat (kx_signal_get_io (first[i]), ==, -G_MAXDOUBLE);
    g_assert_cmpfloat (kx_signal_get_snr (first[i]), ==, -G_MAXDOUBLE);
    g_autoptr (KXSignal) again = t.get (object);
    g_assert_true (again == first[i]);
    g_assert_true (t.peek (object) == first[i]);
  }

  publish (100.0);
  kx::test::wait_until ([&] {
    return kx_signal_get_rsrp (kx_modem_signal_peek_nr5g (object)) == -200.0;
  });
  rsrp = -195.0;
  for (gsize i = 0; i < G_N_ELEMENTS (technologies); i++, rsrp -= 1.0) {
    const Technology &t = technologies[i];
    g_autoptr (KXSignal) now = t.get (object);
    g_assert_true (now != first[i]);
    g_assert_cmpfloat (kx_signal_get_rsrp (now), ==, rsrp);
    g_assert_cmpfloat (kx_signal_get_rsrp (first[i]), ==, rsrp + 100.0);
    g_object_unref (first[i]);
  }
  service.assert_calls ({});
}

/* Reading one technology loads and follows that one only. */
static void
test_only_its_own_technology (void)
{
  ModemService service;
  add_signal (service);
  g_autoptr (KXModemSignal) object = signal_new (service);

  for (const Technology &t : technologies)
    g_assert_false (follows (object, t));
  g_assert_null (kx_modem_signal_peek_lte (object));
  g_autoptr (KXSignal) none = kx_modem_signal_get_lte (object);
  g_assert_null (none);
  for (const Technology &t : technologies)
    g_assert_cmpint (follows (object, t), ==, &t == &lte);
}

/* An absent property (the interface is not there yet when the object is
 * made): NULL from both accessors, the change followed all the same, and a
 * later value picked up. An empty dictionary: NULL, no warning. */
static void
test_absent_then_set (void)
{
  ModemService service;
  service.add_object (modem_path);
  g_autoptr (KXModemSignal) object = signal_new (service);

  g_assert_null (kx_modem_signal_peek_lte (object));
  g_autoptr (KXSignal) none = kx_modem_signal_get_lte (object);
  g_assert_null (none);
  g_assert_true (follows (object, lte));
  KxGdbusModemSignal *skeleton = add_signal (service);
  service.run ([&] { kx_gdbus_modem_signal_set_lte (skeleton, g_variant_new_parsed ("{'rsrp': <-80.0>}")); });
  kx::test::wait_notify (object, "lte");
  g_autoptr (KXSignal) record = kx_modem_signal_get_lte (object);
  g_assert_cmpfloat (kx_signal_get_rsrp (record), ==, -80.0);

  service.run ([&] { kx_gdbus_modem_signal_set_lte (skeleton, g_variant_new_parsed ("@a{sv} {}")); });
  kx::test::wait_notify (object, "lte");
  g_assert_null (kx_modem_signal_peek_lte (object));
  g_assert_cmpfloat (kx_signal_get_rsrp (record), ==, -80.0);
}

/* A key outside the eight measurements: NULL and one warning at the first
 * load (none on later reads); a valid value mends it; an invalid update
 * warns with the update text and empties the cache, while a record
 * obtained earlier stays usable. */
static void
test_refused_values (void)
{
  ModemService service;
  KxGdbusModemSignal *skeleton = add_signal (service);
  service.run ([&] {
    kx_gdbus_modem_signal_set_lte (skeleton, g_variant_new_parsed ("{'rsrp': <-95.0>, 'bogus': <1.0>}"));
    kx_gdbus_modem_signal_set_gsm (skeleton, g_variant_new_parsed ("{'rssi': <'loud'>}"));
  });
  g_autoptr (KXModemSignal) object = signal_new (service);

  g_assert_null (kx::test::assert_warning ("Invalid signal info: *bogus*", [&] {
    return kx_modem_signal_get_lte (object);
  }));
  g_assert_null (kx_modem_signal_peek_lte (object));
  g_assert_null (kx::test::assert_warning ("Invalid signal info: *", [&] {
    return kx_modem_signal_peek_gsm (object);
  }));

  service.run ([&] { kx_gdbus_modem_signal_set_lte (skeleton, g_variant_new_parsed ("{'rsrp': <-90.0>}")); });
  kx::test::wait_notify (object, "lte");
  g_autoptr (KXSignal) earlier = kx_modem_signal_get_lte (object);
  g_assert_cmpfloat (kx_signal_get_rsrp (earlier), ==, -90.0);

  kx::test::assert_warning ("Invalid signal info update received: *", [&] {
    service.run ([&] {
      kx_gdbus_modem_signal_set_lte (skeleton, g_variant_new_parsed ("{'rsrp': <'weak'>}"));
    });
    kx::test::wait_notify (object, "lte");
  });
  g_assert_null (kx_modem_signal_peek_lte (object));
  g_assert_cmpfloat (kx_signal_get_rsrp (earlier), ==, -90.0);
}

/* A value of the wrong D-Bus type: GIO's warning; the proxy keeps the last
 * good value and so does the cache. */
static void
test_wrong_typed_value (void)
{
  ModemService service;
  KxGdbusModemSignal *skeleton = add_signal (service);
  service.run ([&] { kx_gdbus_modem_signal_set_lte (skeleton, g_variant_new_parsed ("{'rsrp': <-70.0>}")); });
  g_autoptr (KXModemSignal) object = signal_new (service);
  g_assert_nonnull (kx_modem_signal_peek_lte (object));

  g_test_expect_message ("GLib-GIO", G_LOG_LEVEL_WARNING,
                         "Received property Lte with type s does not match expected type a{sv} in "
                         "the expected interface");
  service.emit_changed (modem_path, "org.freedesktop.Kolvex1.Modem.Signal", "{'Lte': <'odd'>}");
  service.run ([&] { kx_gdbus_modem_signal_set_rate (skeleton, 9); });
  kx::test::wait_notify (object, "rate");
  g_test_assert_expected_messages ();
  g_autoptr (KXSignal) kept = kx_modem_signal_get_lte (object);
  g_assert_cmpfloat (kx_signal_get_rsrp (kept), ==, -70.0);
}

static void
test_unloaded_dispose (void)
{
  ModemService service;
  add_signal (service);
  KXModemSignal *object = signal_new (service);
  g_object_run_dispose (G_OBJECT (object));
  g_object_run_dispose (G_OBJECT (object));
  g_object_unref (object);
}

static const Operation<KXModemSignal> operations[] = {
  { "setup", "Setup", "Setup (uint32 10,)",
    [] (KXModemSignal *s, GAsyncReadyCallback cb, gpointer d) { kx_modem_signal_setup (s, 10, NULL, cb, d); },
    kx_modem_signal_setup_finish,
    [] (KXModemSignal *s, GError **e) { return kx_modem_signal_setup_sync (s, 10, NULL, e); } },
};

static void
test_operations (void)
{
  ModemService service;
  add_signal (service);
  g_autoptr (KXModemSignal) object = signal_new (service);

  for (const Operation<KXModemSignal> &op : operations)
    kx::test::check_operation (service, object, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  add_signal (service);
  service.hold ("Setup");
  g_autoptr (KXModemSignal) object = signal_new (service);

  kx::test::check_cancelled<KXModemSignal> (
    object,
    [] (KXModemSignal *s, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_signal_setup (s, 10, c, cb, d);
    },
    kx_modem_signal_setup_finish);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::register_error_domains ();
  g_test_add_func ("/client/modem-signal/path-and-rate", test_path_and_rate);
  g_test_add_func ("/client/modem-signal/records-follow-changes", test_records_follow_changes);
  g_test_add_func ("/client/modem-signal/only-its-own-technology", test_only_its_own_technology);
  g_test_add_func ("/client/modem-signal/absent-then-set", test_absent_then_set);
  g_test_add_func ("/client/modem-signal/refused-values", test_refused_values);
  g_test_add_func ("/client/modem-signal/wrong-typed-value", test_wrong_typed_value);
  g_test_add_func ("/client/modem-signal/unloaded-dispose", test_unloaded_dispose);
  g_test_add_func ("/client/modem-signal/operations", test_operations);
  g_test_add_func ("/client/modem-signal/cancelled", test_cancelled);
  return g_test_run ();
}
