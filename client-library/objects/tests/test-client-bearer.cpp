/* KXBearer against the stand-in service: plain reads, the four parsed
 * records following the service's changes (with the documented warnings for
 * values the parsers refuse), and Connect and Disconnect in both forms. */

#include "client-test-private.h"
#include "kx-bearer.h"

using kx::test::ModemService;
using kx::test::Operation;

// Object path shared by the exported skeleton and every proxy these tests build.
static const char bearer_path[] = "/org/freedesktop/Kolvex1/Bearer/0";

// Builds the client bearer on bearer_path and the Bearer interface; tests call it only after the
// skeleton has its first values, so the proxy's first property load sees them.
static KXBearer *
bearer_new (ModemService &service)
{
  return kx::test::client_object_new<KXBearer> (service, KX_TYPE_BEARER, bearer_path,
                                                "org.freedesktop.Kolvex1.Bearer");
}

static void
test_plain_properties (void)
{
  ModemService service;
  KxGdbusBearer *skeleton = service.add_bearer (bearer_path);
  // The setters go through service.run, and this block comes before bearer_new, so these are the
  // values the proxy starts with.
  service.run ([&] {
    kx_gdbus_bearer_set_interface (skeleton, "wwan0");
    kx_gdbus_bearer_set_connected (skeleton, TRUE);
    kx_gdbus_bearer_set_suspended (skeleton, TRUE);
    kx_gdbus_bearer_set_ip_timeout (skeleton, 20);
    kx_gdbus_bearer_set_bearer_type (skeleton, KX_BEARER_TYPE_DEFAULT_ATTACH);
  });
  g_autoptr (KXBearer) bearer = bearer_new (service);

  g_assert_cmpstr (kx_bearer_get_path (bearer), ==, bearer_path);
  // dup_ returns a caller-owned copy, released here by g_autofree, while get_ returns a string the
  // caller must not free; both are checked for each text property.
  g_autofree gchar *path = kx_bearer_dup_path (bearer);
  g_assert_cmpstr (path, ==, bearer_path);
  g_assert_cmpstr (kx_bearer_get_interface (bearer), ==, "wwan0");
  g_autofree gchar *interface = kx_bearer_dup_interface (bearer);
  g_assert_cmpstr (interface, ==, "wwan0");
  g_assert_true (kx_bearer_get_connected (bearer));
  g_assert_true (kx_bearer_get_suspended (bearer));
  g_assert_cmpuint (kx_bearer_get_ip_timeout (bearer), ==, 20);
  g_assert_cmpint (kx_bearer_get_bearer_type (bearer), ==, KX_BEARER_TYPE_DEFAULT_ATTACH);

  /* An empty interface name reads NULL from both accessors. */
  service.run ([&] { kx_gdbus_bearer_set_interface (skeleton, ""); });
  // The change reaches the proxy asynchronously; waiting for the "interface" notify makes sure it
  // has been applied before the reads below.
  kx::test::wait_notify (bearer, "interface");
  g_assert_null (kx_bearer_get_interface (bearer));
  g_autofree gchar *none = kx_bearer_dup_interface (bearer);
  g_assert_null (none);
}

/* Each record cache: the service's value at the first read, then the value
 * it changes to, without a call; get_ hands out new references to the record
 * peek_ shows. */
static void
test_records_follow_changes (void)
{
  ModemService service;
  KxGdbusBearer *skeleton = service.add_bearer (bearer_path);
  // Sets all four dictionary properties in one service.run: prefixes 24 and 64 and duration 60
  // stay fixed, while the addresses, APN and rx-bytes vary, so each publish can be told apart.
  auto publish = [&] (const char *address4, const char *address6, const char *apn, guint64 rx) {
    service.run ([&] {
      // g_variant_new_parsed substitutes each %s or %t argument as a value in the text, building
      // the a{sv} dictionary the skeleton setter takes.
      kx_gdbus_bearer_set_ip4_config (skeleton, g_variant_new_parsed (
        "{'method': <uint32 3>, 'address': <%s>, 'prefix': <uint32 24>}", address4));
      kx_gdbus_bearer_set_ip6_config (skeleton, g_variant_new_parsed (
        "{'method': <uint32 3>, 'address': <%s>, 'prefix': <uint32 64>}", address6));
      kx_gdbus_bearer_set_properties (skeleton, g_variant_new_parsed ("{'apn': <%s>}", apn));
      kx_gdbus_bearer_set_stats (skeleton, g_variant_new_parsed (
        "{'rx-bytes': <%t>, 'duration': <uint32 60>}", rx));
    });
  };
  // Published before the proxy exists, so these are the values of the first read.
  publish ("10.0.0.2", "fe80::2", "internet", 1000);
  g_autoptr (KXBearer) bearer = bearer_new (service);

  KXBearerIpConfig *peeked = kx_bearer_peek_ipv4_config (bearer);
  g_autoptr (KXBearerIpConfig) first = kx_bearer_get_ipv4_config (bearer);
  // Pointer equality shows that peek and get return the one cached record rather than two separate
  // parses.
  g_assert_true (peeked == first);
  g_assert_cmpstr (kx_bearer_ip_config_get_address (first), ==, "10.0.0.2");
  g_assert_cmpuint (kx_bearer_ip_config_get_prefix (first), ==, 24);
  g_autoptr (KXBearerIpConfig) ipv6 = kx_bearer_get_ipv6_config (bearer);
  g_assert_cmpstr (kx_bearer_ip_config_get_address (ipv6), ==, "fe80::2");
  g_assert_cmpuint (kx_bearer_ip_config_get_prefix (ipv6), ==, 64);
  g_autoptr (KXBearerProperties) properties = kx_bearer_get_properties (bearer);
  g_assert_cmpstr (kx_bearer_properties_get_apn (properties), ==, "internet");
  g_assert_true (kx_bearer_peek_properties (bearer) == properties);
  g_autoptr (KXBearerStats) stats = kx_bearer_get_stats (bearer);
  g_assert_cmpuint (kx_bearer_stats_get_rx_bytes (stats), ==, 1000);
  g_assert_cmpuint (kx_bearer_stats_get_duration (stats), ==, 60);

  publish ("10.0.0.3", "fe80::3", "web", 2000);
  // Polls until the stats cache shows rx-bytes 2000, the last value publish sets, then checks that
  // the other three caches moved as well.
  kx::test::wait_until ([&] { return kx_bearer_stats_get_rx_bytes (kx_bearer_peek_stats (bearer)) == 2000; });
  g_autoptr (KXBearerIpConfig) ipv4 = kx_bearer_get_ipv4_config (bearer);
  g_assert_true (ipv4 != first);
  g_assert_cmpstr (kx_bearer_ip_config_get_address (ipv4), ==, "10.0.0.3");
  g_assert_cmpstr (kx_bearer_ip_config_get_address (first), ==, "10.0.0.2");
  g_assert_cmpstr (kx_bearer_ip_config_get_address (kx_bearer_peek_ipv6_config (bearer)), ==,
                   "fe80::3");
  g_assert_cmpstr (kx_bearer_properties_get_apn (kx_bearer_peek_properties (bearer)), ==, "web");
  // The empty list checks that the client made no method call; the records followed the service
  // through property changes alone.
  service.assert_calls ({});
}

/* A dictionary the parser refuses: one warning at the first load, NULL from
 * both accessors and no second warning; a refused update warns with the
 * update text and empties the cache. */
static void
test_refused_values (void)
{
  ModemService service;
  KxGdbusBearer *skeleton = service.add_bearer (bearer_path);
  service.run ([&] {
    // prefix and duration carry strings where the parsers expect numbers; the IPv6 value is one
    // the parser takes, and it is loaded later so its refusal can be tested as an update.
    kx_gdbus_bearer_set_ip4_config (skeleton, g_variant_new_parsed ("{'prefix': <'wide'>}"));
    kx_gdbus_bearer_set_stats (skeleton, g_variant_new_parsed ("{'duration': <'long'>}"));
    kx_gdbus_bearer_set_ip6_config (skeleton, g_variant_new_parsed ("{'method': <uint32 3>}"));
  });
  g_autoptr (KXBearer) bearer = bearer_new (service);

  // assert_warning runs the lambda expecting one warning matching the glob and hands back its
  // result; this peek triggers the first load, which warns and caches nothing.
  g_assert_null (kx::test::assert_warning ("Invalid initial IPv4 configuration: *",
                                           [&] { return kx_bearer_peek_ipv4_config (bearer); }));
  // No warning is expected here: the refused load is not retried on a second read.
  g_assert_null (kx_bearer_get_ipv4_config (bearer));
  // A get_ as the first read of stats triggers the load just as a peek does, so either accessor
  // can be the one that warns.
  g_assert_null (kx::test::assert_warning ("Invalid initial bearer stats: *",
                                           [&] { return kx_bearer_get_stats (bearer); }));

  /* A valid value mends the cache; a refused one empties it again. */
  service.run ([&] {
    kx_gdbus_bearer_set_ip4_config (skeleton, g_variant_new_parsed (
      "{'method': <uint32 3>, 'address': <'10.0.0.9'>}"));
  });
  kx::test::wait_notify (bearer, "ip4-config");
  g_assert_cmpstr (kx_bearer_ip_config_get_address (kx_bearer_peek_ipv4_config (bearer)), ==,
                   "10.0.0.9");
  // An update warns with different text than the first load, and the warning is logged while the
  // change is handled, so the wait sits inside the lambda.
  kx::test::assert_warning ("Invalid IPv4 configuration update received: *", [&] {
    service.run ([&] {
      kx_gdbus_bearer_set_ip4_config (skeleton, g_variant_new_parsed ("{'prefix': <'wide'>}"));
    });
    kx::test::wait_notify (bearer, "ip4-config");
  });
  g_assert_null (kx_bearer_peek_ipv4_config (bearer));

  // Each row holds the D-Bus property name, its notify name, a value the parser refuses and the
  // warning glob expected for an update.
  const struct {
    const char *property;
    const char *notify;
    const char *value;
    const char *warning;
  } updates[] = {
    { "Ip6Config", "ip6-config", "{'prefix': <'wide'>}", "Invalid IPv6 configuration update received: *" },
    { "Properties", "properties", "{'apn': <uint32 1>}", "Invalid bearer properties received: *" },
    { "Stats", "stats", "{'duration': <'long'>}", "Invalid bearer stats update received: *" },
  };
  // Loading these two caches first makes the values below arrive as updates, so they log the
  // update warnings rather than the initial ones; stats was already loaded above.
  kx_bearer_peek_ipv6_config (bearer);
  kx_bearer_peek_properties (bearer);
  for (const auto &row : updates) {
    kx::test::assert_warning (row.warning, [&] {
      // Sends a raw property change built from the row, for the first row {'Ip6Config':
      // <{'prefix': <'wide'>}>}.
      service.emit_changed (bearer_path, "org.freedesktop.Kolvex1.Bearer",
                            (std::string ("{'") + row.property + "': <" + row.value + ">}").c_str ());
      kx::test::wait_notify (bearer, row.notify);
    });
  }
  g_assert_null (kx_bearer_peek_ipv6_config (bearer));
  g_assert_null (kx_bearer_peek_properties (bearer));
  g_assert_null (kx_bearer_peek_stats (bearer));
}

/* A value of the wrong D-Bus type: GIO's warning; the proxy keeps the last
 * good value and so does the cache. */
static void
test_wrong_typed_value (void)
{
  ModemService service;
  KxGdbusBearer *skeleton = service.add_bearer (bearer_path);
  service.run ([&] {
    kx_gdbus_bearer_set_properties (skeleton, g_variant_new_parsed ("{'apn': <'internet'>}"));
  });
  g_autoptr (KXBearer) bearer = bearer_new (service);
  g_assert_nonnull (kx_bearer_peek_properties (bearer));

  // Expected before the emit because GIO logs it while the proxy handles the change; the proxy's
  // interface description declares Properties as a{sv}.
  g_test_expect_message ("GLib-GIO", G_LOG_LEVEL_WARNING,
                         "Received property Properties with type s does not match expected type "
                         "a{sv} in the expected interface");
  service.emit_changed (bearer_path, "org.freedesktop.Kolvex1.Bearer", "{'Properties': <'odd'>}");
  // The interface change is sent after the bad one, so waiting for its notify shows the earlier
  // signal has been handled before the logged messages are checked.
  service.run ([&] {
    kx_gdbus_bearer_set_interface (skeleton, "after");
  });
  kx::test::wait_notify (bearer, "interface");
  g_test_assert_expected_messages ();
  g_assert_cmpstr (kx_bearer_properties_get_apn (kx_bearer_peek_properties (bearer)), ==,
                   "internet");
  g_autoptr (KXBearerProperties) kept = kx_bearer_get_properties (bearer);
  g_assert_cmpstr (kx_bearer_properties_get_apn (kept), ==, "internet");
}

/* A bearer whose caches were never loaded goes without a fault. */
static void
test_unloaded_dispose (void)
{
  ModemService service;
  service.add_bearer (bearer_path);
  // A plain pointer rather than g_autoptr, so the test itself makes the final unref after both
  // disposes.
  KXBearer *bearer = bearer_new (service);
  // Dispose runs twice with no cache ever loaded; the second run meets state the first already
  // released, and the unref then finalizes the object.
  g_object_run_dispose (G_OBJECT (bearer));
  g_object_run_dispose (G_OBJECT (bearer));
  g_object_unref (bearer);
}

// Each entry holds the operation name, the D-Bus method, the call text the service is expected to
// record, the async start with its finish, and the sync form.
static const Operation<KXBearer> operations[] = {
  { "connect", "Connect", "Connect ()",
    [] (KXBearer *b, GAsyncReadyCallback cb, gpointer d) { kx_bearer_connect (b, NULL, cb, d); },
    kx_bearer_connect_finish,
    [] (KXBearer *b, GError **e) { return kx_bearer_connect_sync (b, NULL, e); } },
  { "disconnect", "Disconnect", "Disconnect ()",
    [] (KXBearer *b, GAsyncReadyCallback cb, gpointer d) { kx_bearer_disconnect (b, NULL, cb, d); },
    kx_bearer_disconnect_finish,
    [] (KXBearer *b, GError **e) { return kx_bearer_disconnect_sync (b, NULL, e); } },
};

static void
test_operations (void)
{
  ModemService service;
  service.add_bearer (bearer_path);
  g_autoptr (KXBearer) bearer = bearer_new (service);

  for (const Operation<KXBearer> &op : operations)
    kx::test::check_operation (service, bearer, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  service.add_bearer (bearer_path);
  // Holding Connect leaves the call pending, so check_cancelled can cancel it before any reply
  // arrives.
  service.hold ("Connect");
  g_autoptr (KXBearer) bearer = bearer_new (service);

  kx::test::check_cancelled<KXBearer> (
    bearer,
    [] (KXBearer *b, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_bearer_connect (b, c, cb, d);
    },
    kx_bearer_connect_finish);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Registered before any test runs, so remote D-Bus errors map back to their GError domains.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/bearer/plain-properties", test_plain_properties);
  g_test_add_func ("/client/bearer/records-follow-changes", test_records_follow_changes);
  g_test_add_func ("/client/bearer/refused-values", test_refused_values);
  g_test_add_func ("/client/bearer/wrong-typed-value", test_wrong_typed_value);
  g_test_add_func ("/client/bearer/unloaded-dispose", test_unloaded_dispose);
  g_test_add_func ("/client/bearer/operations", test_operations);
  g_test_add_func ("/client/bearer/cancelled", test_cancelled);
  return g_test_run ();
}
