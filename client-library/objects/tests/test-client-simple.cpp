/* KXModemSimple against the stand-in service: Connect sends the request's
 * dictionary and hands back a KXBearer for the path of the reply, on the
 * same connection; Disconnect sends its path ("/" for none); GetStatus turns
 * the reply into a status record, or the builder's error; every form of each
 * reaches the wire and brings the service's errors back in their domains. */

#include "client-test-private.h"
#include "kx-modem-simple.h"

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
static const char bearer_path[] = "/org/freedesktop/Kolvex1/Bearer/3";

static KXModemSimple *
simple_new (ModemService &service)
{
  return kx::test::client_object_new<KXModemSimple> (service, KX_TYPE_MODEM_SIMPLE, modem_path,
                                                     "org.freedesktop.Kolvex1.Modem.Simple");
}

/* A modem with the Simple interface, and the bearer Connect names. */
static void
add_simple (ModemService &service)
{
  service.add_interface (modem_path, KX_GDBUS_TYPE_MODEM_SIMPLE_SKELETON);
  KxGdbusBearer *bearer = service.add_bearer (bearer_path);
  service.run ([&] { kx_gdbus_bearer_set_interface (bearer, "wwan0"); });
  service.reply ("Connect", g_variant_new ("(o)", bearer_path));
}

static KXSimpleConnectProperties *
request (void)
{
  KXSimpleConnectProperties *properties = kx_simple_connect_properties_new ();

  kx_simple_connect_properties_set_pin (properties, "1234");
  kx_simple_connect_properties_set_apn (properties, "internet");
  return properties;
}

/* The connect forms succeed with a bearer for the reply's path, built on
 * the Simple object's connection and already reading the bearer's
 * properties; the check releases it. */
static KXModemSimple *connecting;

static gboolean
bearer_is_expected (KXBearer *bearer)
{
  g_autoptr (KXBearer) owned = bearer;

  if (owned == NULL)
    return FALSE;
  g_assert_true (KX_IS_BEARER (owned));
  g_assert_cmpstr (kx_bearer_get_path (owned), ==, bearer_path);
  g_assert_true (g_dbus_proxy_get_connection (G_DBUS_PROXY (owned))
                 == g_dbus_proxy_get_connection (G_DBUS_PROXY (connecting)));
  g_assert_cmpstr (kx_bearer_get_interface (owned), ==, "wwan0");
  return TRUE;
}

static gboolean
status_is_expected (KXSimpleStatus *status)
{
  g_autoptr (KXSimpleStatus) owned = status;

  if (owned == NULL)
    return FALSE;
  g_assert_cmpint (kx_simple_status_get_state (owned), ==, KX_MODEM_STATE_REGISTERED);
  g_assert_cmpstr (kx_simple_status_get_3gpp_operator_code (owned), ==, "26201");
  return TRUE;
}

static const Operation<KXModemSimple> operations[] = {
  { "connect", "Connect", "Connect ({'pin': <'1234'>, 'apn': <'internet'>},)",
    [] (KXModemSimple *s, GAsyncReadyCallback cb, gpointer d) {
      g_autoptr (KXSimpleConnectProperties) properties = request ();
      kx_modem_simple_connect (s, properties, NULL, cb, d);
    },
    [] (KXModemSimple *s, GAsyncResult *r, GError **e) {
      return bearer_is_expected (kx_modem_simple_connect_finish (s, r, e));
    },
    [] (KXModemSimple *s, GError **e) {
      g_autoptr (KXSimpleConnectProperties) properties = request ();
      return bearer_is_expected (kx_modem_simple_connect_sync (s, properties, NULL, e));
    } },
  { "disconnect", "Disconnect", "Disconnect (objectpath '/org/freedesktop/Kolvex1/Bearer/3',)",
    [] (KXModemSimple *s, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_simple_disconnect (s, bearer_path, NULL, cb, d);
    },
    kx_modem_simple_disconnect_finish,
    [] (KXModemSimple *s, GError **e) { return kx_modem_simple_disconnect_sync (s, bearer_path, NULL, e); } },
  { "disconnect-none", "Disconnect", "Disconnect (objectpath '/',)",
    [] (KXModemSimple *s, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_simple_disconnect (s, NULL, NULL, cb, d);
    },
    kx_modem_simple_disconnect_finish,
    [] (KXModemSimple *s, GError **e) { return kx_modem_simple_disconnect_sync (s, NULL, NULL, e); } },
  { "get-status", "GetStatus", "GetStatus ()",
    [] (KXModemSimple *s, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_simple_get_status (s, NULL, cb, d);
    },
    [] (KXModemSimple *s, GAsyncResult *r, GError **e) {
      return status_is_expected (kx_modem_simple_get_status_finish (s, r, e));
    },
    [] (KXModemSimple *s, GError **e) {
      return status_is_expected (kx_modem_simple_get_status_sync (s, NULL, e));
    } },
};

static void
test_operations (void)
{
  ModemService service;
  add_simple (service);
  service.reply ("GetStatus", g_variant_new_parsed (
    "({'state': <uint32 8>, 'm3gpp-operator-code': <'26201'>},)"));
  g_autoptr (KXModemSimple) simple = simple_new (service);
  connecting = simple;

  g_assert_cmpstr (kx_modem_simple_get_path (simple), ==, modem_path);
  g_autofree gchar *path = kx_modem_simple_dup_path (simple);
  g_assert_cmpstr (path, ==, modem_path);
  for (const Operation<KXModemSimple> &op : operations)
    kx::test::check_operation (service, simple, op);
}

/* A status dictionary the builder refuses (a key it does not know, or a
 * value of another type): NULL with its invalid-arguments error, in both
 * forms. */
static void
test_refused_status (void)
{
  ModemService service;
  add_simple (service);
  g_autoptr (KXModemSimple) simple = simple_new (service);

  for (const char *reply : { "({'state': <uint32 8>, 'colour': <'blue'>},)",
                             "({'m3gpp-operator-code': <uint32 26201>},)" }) {
    g_test_message ("status %s", reply);
    service.reply ("GetStatus", g_variant_new_parsed (reply));
    g_autoptr (GError) error = NULL;
    g_assert_null (kx_modem_simple_get_status_sync (simple, NULL, &error));
    g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
    g_clear_error (&error);
    g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
      kx_modem_simple_get_status (simple, NULL, cb, d);
    });
    g_assert_null (kx_modem_simple_get_status_finish (simple, res, &error));
    g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
  }
}

/* Cancelled while Connect waits: the cancelled error and no bearer. */
static void
test_cancelled (void)
{
  ModemService service;
  add_simple (service);
  service.hold ("Connect");
  g_autoptr (KXModemSimple) simple = simple_new (service);

  kx::test::check_cancelled<KXModemSimple> (
    simple,
    [] (KXModemSimple *s, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      g_autoptr (KXSimpleConnectProperties) properties = request ();
      kx_modem_simple_connect (s, properties, c, cb, d);
    },
    [] (KXModemSimple *s, GAsyncResult *r, GError **e) {
      g_autoptr (KXBearer) bearer = kx_modem_simple_connect_finish (s, r, e);
      return bearer != NULL;
    });
}

/* No request record: the critical names the condition, nothing is sent and
 * the callback is never called. */
static void
test_no_request (void)
{
  ModemService service;
  add_simple (service);
  g_autoptr (KXModemSimple) simple = simple_new (service);

  kx::test::check_refused<KXModemSimple> (
    service, simple, "*: assertion 'KX_IS_SIMPLE_CONNECT_PROPERTIES (properties)' failed",
    [] (KXModemSimple *s) { return kx_modem_simple_connect_sync (s, NULL, NULL, NULL) == NULL; },
    [] (KXModemSimple *s, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_simple_connect (s, NULL, NULL, cb, d);
    });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::register_error_domains ();
  g_test_add_func ("/client/simple/operations", test_operations);
  g_test_add_func ("/client/simple/refused-status", test_refused_status);
  g_test_add_func ("/client/simple/cancelled", test_cancelled);
  g_test_add_func ("/client/simple/no-request", test_no_request);
  return g_test_run ();
}
