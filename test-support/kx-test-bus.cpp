/* The private-bus fixture of the D-Bus tests. */

#include "kx-test-bus.h"

#include <fcntl.h>

#include <cstdlib>
#include <string>

namespace kx::test {

// Keeps a reference to each PropertiesChanged parameter tuple in arrival order; wait_changes only
// counts them.
static void
on_properties_changed (GDBusConnection *, const gchar *, const gchar *, const gchar *,
                       const gchar *, GVariant *parameters, gpointer user_data)
{
  auto bus = static_cast<PrivateBus *> (user_data);
  g_ptr_array_add (bus->changes, g_variant_ref (parameters));
}

static GDBusConnection *
connect_to (GTestDBus *daemon)
{
  g_autoptr (GError) error = NULL;
  // The message-bus flag makes the connection register with the daemon, which gives it the unique
  // name the client addresses.
  GDBusConnection *connection = g_dbus_connection_new_for_address_sync (
    g_test_dbus_get_bus_address (daemon),
    static_cast<GDBusConnectionFlags> (G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                       | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
    NULL, NULL, &error);
  g_assert_no_error (error);
  return connection;
}

void
PrivateBus::up ()
{
  daemon = g_test_dbus_new (G_TEST_DBUS_NONE);
  // Marks inherited descriptors close-on-exec before the daemon starts.
  test_dbus_up (daemon);
  service = connect_to (daemon);
  // Two separate connections, so client calls really cross the bus to the service's unique name.
  client = connect_to (daemon);
  changes = g_ptr_array_new_with_free_func (reinterpret_cast<GDestroyNotify> (g_variant_unref));
  // Matches only the service connection as sender, so the client's own property traffic is not
  // counted.
  changes_id = g_dbus_connection_signal_subscribe (
    client, g_dbus_connection_get_unique_name (service), "org.freedesktop.DBus.Properties",
    "PropertiesChanged", NULL, NULL, G_DBUS_SIGNAL_FLAGS_NONE, on_properties_changed, this, NULL);
}

void
PrivateBus::down ()
{
  // Unsubscribed before changes is freed, since the handler appends to it.
  g_dbus_connection_signal_unsubscribe (client, changes_id);
  g_clear_pointer (&changes, g_ptr_array_unref);
  g_dbus_connection_close_sync (client, NULL, NULL);
  g_dbus_connection_close_sync (service, NULL, NULL);
  g_clear_object (&client);
  g_clear_object (&service);
  /* Let queued idles that hold references run before the bus goes. */
  dispatch_pending ();
  g_test_dbus_down (daemon);
  g_clear_object (&daemon);
}

const gchar *
PrivateBus::address () const
{
  return g_test_dbus_get_bus_address (daemon);
}

const gchar *
PrivateBus::service_name () const
{
  return g_dbus_connection_get_unique_name (service);
}

void
PrivateBus::export_skeleton (gpointer skeleton, const char *path)
{
  g_autoptr (GError) error = NULL;
  g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (skeleton), service, path, &error);
  g_assert_no_error (error);
}

void
PrivateBus::wait_changes (guint n, Where where)
{
  // Counts every change since up(), so callers pass a running total.
  wait_until ([this, n] { return changes->len >= n; }, where);
}

void
on_notify_append_name (GObject *, GParamSpec *pspec, gpointer user_data)
{
  auto names = static_cast<std::string *> (user_data);
  *names += std::string (names->empty () ? "" : " ") + pspec->name;
}

void
assert_kept_copies (gpointer proxy, const char *property, const gchar *const *kept)
{
  g_autoptr (GVariant) cached = g_dbus_proxy_get_cached_property (G_DBUS_PROXY (proxy), property);
  g_assert_nonnull (cached);
  auto data = static_cast<const gchar *> (g_variant_get_data (cached));
  gsize size = g_variant_get_size (cached);
  g_auto (GStrv) expected = g_variant_is_of_type (cached, G_VARIANT_TYPE_OBJECT_PATH_ARRAY)
                              ? g_variant_dup_objv (cached, NULL)
                              : g_variant_dup_strv (cached, NULL);

  // A kept string whose address falls inside the cached value's serialised bytes was borrowed, not
  // copied.
  for (gsize i = 0; kept[i] != NULL; i++) {
    auto text = reinterpret_cast<guintptr> (kept[i]);
    auto begin = reinterpret_cast<guintptr> (data);
    g_assert_false (text >= begin && text < begin + size);
  }
  // Beyond the addresses, the strings must also equal the cached value.
  g_assert_cmpstrv (kept, expected);
}

void
ActivationBus::up (const char *services_dir)
{
  g_autoptr (GError) error = NULL;

  daemon = g_test_dbus_new (G_TEST_DBUS_NONE);
  // Must be added before the daemon starts.
  g_test_dbus_add_service_dir (daemon, services_dir);
  test_dbus_up (daemon);
  // While the private bus is up, the session bus address points at it.
  connection = g_bus_get_sync (G_BUS_TYPE_SESSION, NULL, &error);
  g_assert_no_error (error);
}

void
ActivationBus::down ()
{
  g_clear_object (&connection);
  // Runs idles still holding the connection before the daemon stops.
  dispatch_pending ();
  g_test_dbus_down (daemon);
  g_clear_object (&daemon);
}

void
test_dbus_up (GTestDBus *bus)
{
  g_autoptr (GDir) fds = g_dir_open ("/proc/self/fd", 0, NULL);
  for (const char *name; fds && (name = g_dir_read_name (fds));) {
    const int fd = atoi (name);
    // Descriptors 0 to 2 are left alone; a failing fcntl gives -1 and skips the descriptor.
    const int flags = fd >= 3 ? fcntl (fd, F_GETFD) : -1;
    if (flags >= 0)
      fcntl (fd, F_SETFD, flags | FD_CLOEXEC);
  }
  // If /proc/self/fd cannot be opened, the loop is skipped and the bus still starts.
  g_test_dbus_up (bus);
}

} // namespace kx::test
