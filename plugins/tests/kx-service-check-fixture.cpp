/* The service check's bus fixture. */

#include "kx-service-check-fixture-private.h"

#include "kx-test-bus.h"

// Activation starts the service only if a service file in KX_SERVICE_CHECK_SERVICES_DIR declares
// this name.
static const char service_name[] = "org.freedesktop.Kolvex1";
static const char service_path[] = "/org/freedesktop/Kolvex1";

void
test_fixture_setup (TestBusFixture *fixture, gconstpointer)
{
  g_autoptr (GError) error = NULL;

  // The service directory is added before the bus comes up, as GTestDBus requires.
  fixture->dbus = g_test_dbus_new (G_TEST_DBUS_NONE);
  g_test_dbus_add_service_dir (fixture->dbus, KX_SERVICE_CHECK_SERVICES_DIR);
  kx::test::test_dbus_up (fixture->dbus);

  fixture->connection = g_bus_get_sync (G_BUS_TYPE_SESSION, NULL, &error);
  // g_error aborts the whole check program, so a setup that fails never reaches a case body.
  if (!fixture->connection)
    g_error ("Error getting connection to test bus: %s", error->message);

  /* Delivering the ping starts the service by activation. */
  g_autoptr (GVariant) reply = g_dbus_connection_call_sync (
    fixture->connection, service_name, service_path, "org.freedesktop.DBus.Peer", "Ping",
    NULL, NULL, G_DBUS_CALL_FLAGS_NONE, 30000, NULL, &error);
  // The generous timeout covers starting the activated service before it can answer.
  if (!reply)
    g_error ("Error starting Kolvex in test bus: %s", error->message);

  // The proxy is built only after the Ping, so the name already has an owner.
  fixture->test = kx_gdbus_test_proxy_new_sync (fixture->connection, G_DBUS_PROXY_FLAGS_NONE,
                                                service_name, service_path, NULL, &error);
  if (!fixture->test)
    g_error ("Error getting Kolvex test proxy: %s", error->message);
}

void
test_fixture_teardown (TestBusFixture *fixture, gconstpointer)
{
  // Both holders of the bus connection, ours and the proxy's, are released before the daemon is
  // brought down.
  g_clear_object (&fixture->connection);
  g_clear_object (&fixture->test);
  g_test_dbus_down (fixture->dbus);
  g_clear_object (&fixture->dbus);
}

void
test_fixture_set_profile (TestBusFixture *fixture, const char *id, const char *plugin,
                          const char *const *ports)
{
  g_autoptr (GError) error = NULL;

  g_assert (fixture->test != NULL);
  if (!kx_gdbus_test_call_set_profile_sync (fixture->test, id, plugin, ports, NULL, &error))
    g_error ("Error setting test profile: %s", error->message);
}

/* Every poll reads a fresh manager: no manager outlives its poll. */
static KXObject *
common_get_modem (TestBusFixture *fixture, guint expected)
{
  // wait_time counts the polls already made; together with the assertion below, this gives polls 0
  // through 21 (22 in all), with a one-second sleep after each miss.
  for (guint wait_time = 0;; wait_time++) {
    g_autoptr (GError) error = NULL;
    KXObject *found = NULL;

    g_assert (fixture->connection != NULL);
    KXManager *manager = kx_manager_new_sync (fixture->connection, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE,
                                              NULL, &error);
    if (!manager)
      g_error ("Couldn't create manager: %s", error->message);

    GList *objects = g_dbus_object_manager_get_objects (G_DBUS_OBJECT_MANAGER (manager));
    guint n_modems = g_list_length (objects);
    // A second exported object fails the check at once instead of being waited out.
    g_assert_cmpuint (n_modems, <=, 1);
    // For expected 0 the list is NULL, so found stays NULL and NULL is returned.
    if (objects && n_modems == expected) {
      // The reference is taken before g_list_free_full drops the list's own references.
      found = KX_OBJECT (g_object_ref (objects->data));
      g_message ("Found modem at '%s'", kx_object_get_path (found));
    }
    g_list_free_full (objects, g_object_unref);
    g_object_unref (manager);

    if (n_modems == expected)
      return found;
    // After the 22nd poll (wait_time 21) misses, this assertion aborts.
    g_assert_cmpuint (wait_time, <=, 20);
    g_usleep (G_USEC_PER_SEC);
  }
}

KXObject *
test_fixture_get_modem (TestBusFixture *fixture)
{
  return common_get_modem (fixture, 1);
}

void
test_fixture_no_modem (TestBusFixture *fixture)
{
  // The NULL result is discarded, so only the wait, or its failure, matters here.
  common_get_modem (fixture, 0);
}
