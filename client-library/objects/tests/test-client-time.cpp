/* KXModemTime against the stand-in service: the network time zone kept in
 * its cache follows the property (a value the parser refuses, or none,
 * reading as no record, silently), and GetNetworkTime reaches the wire in
 * both forms, its text coming back as sent and its errors in their domains. */

#include "client-test-private.h"
#include "kx-modem-time.h"

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";

static KXModemTime *
time_new (ModemService &service)
{
  return kx::test::client_object_new<KXModemTime> (service, KX_TYPE_MODEM_TIME, modem_path,
                                                   "org.freedesktop.Kolvex1.Modem.Time");
}

static KxGdbusModemTime *
add_time (ModemService &service)
{
  return KX_GDBUS_MODEM_TIME (service.add_interface (modem_path, KX_GDBUS_TYPE_MODEM_TIME_SKELETON));
}

static void
publish (ModemService &service, KxGdbusModemTime *skeleton, const char *dictionary)
{
  service.run ([&] {
    kx_gdbus_modem_time_set_network_timezone (skeleton, g_variant_new_parsed (dictionary));
  });
}

/* The record at the first read, then after each change; get_ hands out new
 * references to the record peek_ shows, and an older reference keeps its
 * values. */
static void
test_timezone_follows_changes (void)
{
  ModemService service;
  KxGdbusModemTime *skeleton = add_time (service);
  publish (service, skeleton, "{'offset': <60>, 'dst-offset': <60>, 'leap-seconds': <18>}");
  g_autoptr (KXModemTime) time = time_new (service);

  KXNetworkTimezone *peeked = kx_modem_time_peek_network_timezone (time);
  g_autoptr (KXNetworkTimezone) first = kx_modem_time_get_network_timezone (time);
  g_assert_true (peeked == first);
  g_assert_cmpint (kx_network_timezone_get_offset (first), ==, 60);
  g_assert_cmpint (kx_network_timezone_get_dst_offset (first), ==, 60);
  g_assert_cmpint (kx_network_timezone_get_leap_seconds (first), ==, 18);

  publish (service, skeleton, "{'offset': <-300>}");
  kx::test::wait_notify (time, "network-timezone");
  g_autoptr (KXNetworkTimezone) second = kx_modem_time_get_network_timezone (time);
  g_assert_true (second != first);
  g_assert_true (kx_modem_time_peek_network_timezone (time) == second);
  g_assert_cmpint (kx_network_timezone_get_offset (second), ==, -300);
  g_assert_cmpint (kx_network_timezone_get_dst_offset (second), ==, KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN);
  g_assert_cmpint (kx_network_timezone_get_offset (first), ==, 60);
  service.assert_calls ({});
}

/* A dictionary the parser refuses (another key, or a value of another
 * type): no record from either accessor and no message, at the first load
 * and on an update; a valid value mends the cache. */
static void
test_refused_timezone (void)
{
  ModemService service;
  KxGdbusModemTime *skeleton = add_time (service);
  publish (service, skeleton, "{'offset': <60>, 'zone': <'CET'>}");
  g_autoptr (KXModemTime) time = time_new (service);

  g_assert_null (kx_modem_time_get_network_timezone (time));
  g_assert_null (kx_modem_time_peek_network_timezone (time));

  publish (service, skeleton, "{'offset': <60>}");
  kx::test::wait_notify (time, "network-timezone");
  g_assert_cmpint (kx_network_timezone_get_offset (kx_modem_time_peek_network_timezone (time)), ==, 60);

  publish (service, skeleton, "{'offset': <'60'>}");
  kx::test::wait_notify (time, "network-timezone");
  g_assert_null (kx_modem_time_peek_network_timezone (time));
  g_assert_null (kx_modem_time_get_network_timezone (time));
}

/* A NetworkTimezone of another D-Bus type, reaching a proxy that has no
 * description to refuse it: no record, silently. */
static void
test_wrong_typed_timezone (void)
{
  ModemService service;
  KxGdbusModemTime *skeleton = add_time (service);
  publish (service, skeleton, "{'offset': <60>}");
  g_autoptr (KXModemTime) time = time_new (service);
  g_assert_nonnull (kx_modem_time_peek_network_timezone (time));
  g_dbus_proxy_set_interface_info (G_DBUS_PROXY (time), NULL);

  service.emit_changed (modem_path, "org.freedesktop.Kolvex1.Modem.Time",
                        "{'NetworkTimezone': <'UTC+1'>}");
  kx::test::wait_notify (time, "network-timezone");
  g_assert_null (kx_modem_time_peek_network_timezone (time));
  g_assert_null (kx_modem_time_get_network_timezone (time));
}

/* An object whose service publishes no NetworkTimezone: NULL from both
 * accessors; the first change that sets the property fills the cache. */
static void
test_timezone_appears (void)
{
  ModemService service;
  service.add_object (modem_path);
  g_autoptr (KXModemTime) time = time_new (service);

  g_assert_cmpstr (kx_modem_time_get_path (time), ==, modem_path);
  g_autofree gchar *path = kx_modem_time_dup_path (time);
  g_assert_cmpstr (path, ==, modem_path);
  g_assert_null (kx_modem_time_peek_network_timezone (time));
  g_assert_null (kx_modem_time_get_network_timezone (time));

  service.emit_changed (modem_path, "org.freedesktop.Kolvex1.Modem.Time",
                        "{'NetworkTimezone': <{'leap-seconds': <18>}>}");
  kx::test::wait_notify (time, "network-timezone");
  g_autoptr (KXNetworkTimezone) timezone = kx_modem_time_get_network_timezone (time);
  g_assert_nonnull (timezone);
  g_assert_cmpint (kx_network_timezone_get_leap_seconds (timezone), ==, 18);
  g_assert_cmpint (kx_network_timezone_get_offset (timezone), ==, KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN);
}

/* The time the tests make the service send. */
static const char *expected_time;

static gboolean
time_is_expected (gchar *text)
{
  g_autofree gchar *owned = text;

  if (owned == NULL)
    return FALSE;
  g_assert_cmpstr (owned, ==, expected_time);
  return TRUE;
}

static const Operation<KXModemTime> get_network_time = {
  "get-network-time", "GetNetworkTime", "GetNetworkTime ()",
  [] (KXModemTime *t, GAsyncReadyCallback cb, gpointer d) {
    kx_modem_time_get_network_time (t, NULL, cb, d);
  },
  [] (KXModemTime *t, GAsyncResult *r, GError **e) {
    return time_is_expected (kx_modem_time_get_network_time_finish (t, r, e));
  },
  [] (KXModemTime *t, GError **e) {
    return time_is_expected (kx_modem_time_get_network_time_sync (t, NULL, e));
  },
};

/* The text comes back unparsed, an empty one as an empty text; a failed
 * call gives NULL with the error, never a text. */
static void
test_get_network_time (void)
{
  ModemService service;
  add_time (service);
  g_autoptr (KXModemTime) time = time_new (service);

  for (const char *text : { "2026-12-14T14:00:00+01:00", "not a time", "" }) {
    expected_time = text;
    service.reply ("GetNetworkTime", g_variant_new ("(s)", text));
    kx::test::check_operation (service, time, get_network_time);
  }
}

/* The proxy's signal carries the service's NetworkTimeChanged. */
static void
test_network_time_changed (void)
{
  ModemService service;
  KxGdbusModemTime *skeleton = add_time (service);
  g_autoptr (KXModemTime) time = time_new (service);
  g_autofree gchar *received = NULL;

  g_signal_connect (time, "network-time-changed",
                    G_CALLBACK (+[] (KXModemTime *, const gchar *text, gchar **out) {
                      *out = g_strdup (text);
                    }),
                    &received);
  service.run ([&] { kx_gdbus_modem_time_emit_network_time_changed (skeleton, "2026-12-14T15:00:00Z"); });
  kx::test::wait_until ([&] { return received != NULL; });
  g_assert_cmpstr (received, ==, "2026-12-14T15:00:00Z");
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::register_error_domains ();
  g_test_add_func ("/client/time/timezone-follows-changes", test_timezone_follows_changes);
  g_test_add_func ("/client/time/refused-timezone", test_refused_timezone);
  g_test_add_func ("/client/time/wrong-typed-timezone", test_wrong_typed_timezone);
  g_test_add_func ("/client/time/timezone-appears", test_timezone_appears);
  g_test_add_func ("/client/time/get-network-time", test_get_network_time);
  g_test_add_func ("/client/time/network-time-changed", test_network_time_changed);
  return g_test_run ();
}
