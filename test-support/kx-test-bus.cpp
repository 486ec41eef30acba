/* The private-bus fixture of the binding tests. */

#include "kx-test-bus.h"

#include <string>

namespace {

void
on_properties_changed (GDBusConnection *, const gchar *, const gchar *, const gchar *,
                       const gchar *, GVariant *parameters, gpointer user_data)
{
  auto tb = static_cast<TestBus *> (user_data);
  g_ptr_array_add (tb->changes, g_variant_ref (parameters));
}

gboolean
on_timeout (gpointer)
{
  g_error ("timed out waiting on the bus");
  return G_SOURCE_REMOVE;
}

GDBusConnection *
connect (GTestDBus *bus)
{
  g_autoptr (GError) error = NULL;
  GDBusConnection *connection = g_dbus_connection_new_for_address_sync (
    g_test_dbus_get_bus_address (bus),
    static_cast<GDBusConnectionFlags> (G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                       | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
    NULL, NULL, &error);
  g_assert_no_error (error);
  return connection;
}

} // namespace

void
test_bus_up (TestBus *tb)
{
  tb->bus = g_test_dbus_new (G_TEST_DBUS_NONE);
  g_test_dbus_up (tb->bus);
  tb->service = connect (tb->bus);
  tb->client = connect (tb->bus);
  tb->changes = g_ptr_array_new_with_free_func (reinterpret_cast<GDestroyNotify> (g_variant_unref));
  tb->changes_id = g_dbus_connection_signal_subscribe (
    tb->client, g_dbus_connection_get_unique_name (tb->service), "org.freedesktop.DBus.Properties",
    "PropertiesChanged", NULL, NULL, G_DBUS_SIGNAL_FLAGS_NONE, on_properties_changed, tb, NULL);
}

void
test_bus_down (TestBus *tb)
{
  g_dbus_connection_signal_unsubscribe (tb->client, tb->changes_id);
  g_ptr_array_unref (tb->changes);
  g_dbus_connection_close_sync (tb->client, NULL, NULL);
  g_dbus_connection_close_sync (tb->service, NULL, NULL);
  g_clear_object (&tb->client);
  g_clear_object (&tb->service);
  /* Let queued idles that hold references run before the bus goes. */
  while (g_main_context_iteration (NULL, FALSE))
    ;
  g_test_dbus_down (tb->bus);
  g_clear_object (&tb->bus);
}

const gchar *
test_bus_service_name (TestBus *tb)
{
  return g_dbus_connection_get_unique_name (tb->service);
}

void
test_bus_export (TestBus *tb, gpointer skeleton, const char *path)
{
  g_autoptr (GError) error = NULL;
  g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (skeleton), tb->service, path, &error);
  g_assert_no_error (error);
}

void
test_bus_wait (const gboolean *done)
{
  guint timeout = g_timeout_add_seconds (5, on_timeout, NULL);
  while (!*done)
    g_main_context_iteration (NULL, TRUE);
  g_source_remove (timeout);
}

void
test_bus_wait_changes (TestBus *tb, guint n)
{
  guint timeout = g_timeout_add_seconds (5, on_timeout, NULL);
  while (tb->changes->len < n)
    g_main_context_iteration (NULL, TRUE);
  g_source_remove (timeout);
}

GAsyncResult *
test_bus_await (const std::function<void (GAsyncReadyCallback, gpointer)> &start)
{
  struct Outcome {
    GAsyncResult *result;
    gboolean done;
  } outcome = { NULL, FALSE };

  start ([] (GObject *, GAsyncResult *res, gpointer data) {
    auto o = static_cast<Outcome *> (data);
    o->result = G_ASYNC_RESULT (g_object_ref (res));
    o->done = TRUE;
  }, &outcome);
  test_bus_wait (&outcome.done);
  return outcome.result;
}

void
test_bus_on_notify (GObject *, GParamSpec *pspec, gpointer user_data)
{
  auto names = static_cast<std::string *> (user_data);
  *names += std::string (names->empty () ? "" : " ") + pspec->name;
}

void
test_bus_assert_kept_copies (gpointer proxy, const char *property, const gchar *const *kept)
{
  g_autoptr (GVariant) cached = g_dbus_proxy_get_cached_property (G_DBUS_PROXY (proxy), property);
  g_assert_nonnull (cached);
  auto data = static_cast<const gchar *> (g_variant_get_data (cached));
  gsize size = g_variant_get_size (cached);
  g_auto (GStrv) expected = g_variant_is_of_type (cached, G_VARIANT_TYPE_OBJECT_PATH_ARRAY)
                              ? g_variant_dup_objv (cached, NULL)
                              : g_variant_dup_strv (cached, NULL);

  for (gsize i = 0; kept[i] != NULL; i++) {
    auto text = reinterpret_cast<guintptr> (kept[i]);
    auto begin = reinterpret_cast<guintptr> (data);
    g_assert_false (text >= begin && text < begin + size);
  }
  g_assert_cmpstrv (kept, expected);
}
