/* The object layer on a private bus: modem objects exported through a GIO
 * object manager server, seen through our object manager client; signals of
 * the modem, messaging, voice and call interfaces; the raw byte members; and
 * the proxy's kept string vectors. */

#include "kx-gdbus-call.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"
#include "kx-gdbus-sms.h"
#include "kx-test-bus.h"
#include "kx-test-errors.h"

#include <functional>
#include <string>

// Root of the object manager on both the server and the client side.
static const char root_path[] = "/org/freedesktop/Kolvex1";
// Exported by fixture_set_up in every fixture test.
static const char modem0_path[] = "/org/freedesktop/Kolvex1/Modem/0";
// Made by the tests that need a second object; often used unexported.
static const char modem1_path[] = "/org/freedesktop/Kolvex1/Modem/1";

namespace {

/* The twelve rows of the object layer: interface name and proxy type. */
struct Row {
  // Exact interface name, as looked up on the client object.
  const char *name;
  // Getter for the exact GType its proxy must have.
  GType (*proxy_type) (void);
};

} // namespace

// test_proxy_types walks this table; the Sim interface is left out because it must get a plain
// GDBusProxy instead.
static const Row rows[] = {
  { "org.freedesktop.Kolvex1.Modem.Firmware", kx_gdbus_modem_firmware_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Location", kx_gdbus_modem_location_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Messaging", kx_gdbus_modem_messaging_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd", kx_gdbus_modem3gpp_ussd_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Modem3gpp", kx_gdbus_modem3gpp_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.ModemCdma", kx_gdbus_modem_cdma_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Oma", kx_gdbus_modem_oma_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Signal", kx_gdbus_modem_signal_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Simple", kx_gdbus_modem_simple_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Time", kx_gdbus_modem_time_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem.Voice", kx_gdbus_modem_voice_proxy_get_type },
  { "org.freedesktop.Kolvex1.Modem", kx_gdbus_modem_proxy_get_type },
};

namespace {

// server exports modem0 on the service side, and manager watches root_path from the client side.
struct Fixture {
  kx::test::PrivateBus bus;
  GDBusObjectManagerServer *server;
  // The object skeleton for modem 0, carrying every interface below plus a Sim.
  KxGdbusObjectSkeleton *modem0;
  /* Skeletons of modem 0 that the cases drive. */
  KxGdbusModem *modem;
  // The fixture holds its own references to these four so tests can emit signals and connect
  // handlers on them; teardown releases them.
  KxGdbusModemMessaging *messaging;
  KxGdbusModemVoice *voice;
  KxGdbusModemLocation *location;
  // Set by on_manager_ready; fixture_set_up waits until it is non-NULL.
  GDBusObjectManager *manager;
};

} // namespace

static void
on_manager_ready (GObject *, GAsyncResult *res, gpointer user_data)
{
  // Writes straight into the fixture's manager field.
  auto manager = static_cast<GDBusObjectManager **> (user_data);
  g_autoptr (GError) error = NULL;
  *manager = kx_gdbus_object_manager_client_new_finish (res, &error);
  g_assert_no_error (error);
}

static void
fixture_set_up (Fixture *f, gconstpointer)
{
  f->bus.up ();
  // The server takes charge of objects under root_path.
  f->server = g_dbus_object_manager_server_new (root_path);
  f->modem0 = kx_gdbus_object_skeleton_new (modem0_path);

  f->modem = kx_gdbus_modem_skeleton_new ();
  f->messaging = kx_gdbus_modem_messaging_skeleton_new ();
  f->voice = kx_gdbus_modem_voice_skeleton_new ();
  f->location = kx_gdbus_modem_location_skeleton_new ();
  // The fixture keeps its own reference to each of these four skeletons as well as attaching it.
  kx_gdbus_object_skeleton_set_modem (f->modem0, f->modem);
  kx_gdbus_object_skeleton_set_modem_messaging (f->modem0, f->messaging);
  kx_gdbus_object_skeleton_set_modem_voice (f->modem0, f->voice);
  kx_gdbus_object_skeleton_set_modem_location (f->modem0, f->location);
// For the interfaces no test drives: create, attach, then drop the local reference, leaving the
// object skeleton to hold it.
#define ADD(setter, make)                           \
  do {                                              \
    auto skeleton = make ();                        \
    setter (f->modem0, skeleton);                   \
    g_object_unref (skeleton);                      \
  } while (0)
  ADD (kx_gdbus_object_skeleton_set_modem_firmware, kx_gdbus_modem_firmware_skeleton_new);
  ADD (kx_gdbus_object_skeleton_set_modem3gpp_ussd, kx_gdbus_modem3gpp_ussd_skeleton_new);
  ADD (kx_gdbus_object_skeleton_set_modem3gpp, kx_gdbus_modem3gpp_skeleton_new);
  ADD (kx_gdbus_object_skeleton_set_modem_cdma, kx_gdbus_modem_cdma_skeleton_new);
  ADD (kx_gdbus_object_skeleton_set_modem_oma, kx_gdbus_modem_oma_skeleton_new);
  ADD (kx_gdbus_object_skeleton_set_modem_signal, kx_gdbus_modem_signal_skeleton_new);
  ADD (kx_gdbus_object_skeleton_set_modem_simple, kx_gdbus_modem_simple_skeleton_new);
  ADD (kx_gdbus_object_skeleton_set_modem_time, kx_gdbus_modem_time_skeleton_new);
#undef ADD
  /* An interface the object layer does not know. */
  g_autoptr (KxGdbusSim) sim = kx_gdbus_sim_skeleton_new ();
  // Attached through the generic GIO call, because the object layer has no setter for Sim;
  // g_autoptr drops the local reference when set-up returns.
  g_dbus_object_skeleton_add_interface (G_DBUS_OBJECT_SKELETON (f->modem0),
                                        G_DBUS_INTERFACE_SKELETON (sim));

  // Exported while the server has no connection; setting the connection next puts everything on
  // the bus at once.
  g_dbus_object_manager_server_export (f->server, G_DBUS_OBJECT_SKELETON (f->modem0));
  g_dbus_object_manager_server_set_connection (f->server, f->bus.service);

  // The client manager watches the same root on the client connection and is built asynchronously.
  kx_gdbus_object_manager_client_new (f->bus.client, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE,
                                      f->bus.service_name (), root_path, NULL,
                                      on_manager_ready, &f->manager);
  // Set-up returns only once the manager exists, so every test starts with modem0 already visible
  // on the client side.
  kx::test::wait_until ([&] { return f->manager != NULL; });
}

static void
fixture_tear_down (Fixture *f, gconstpointer)
{
  // The client manager goes first, then the skeleton references, the server, and finally the bus.
  g_clear_object (&f->manager);
  g_clear_object (&f->modem);
  g_clear_object (&f->messaging);
  g_clear_object (&f->voice);
  g_clear_object (&f->location);
  g_clear_object (&f->modem0);
  g_clear_object (&f->server);
  f->bus.down ();
}

static KxGdbusObject *
client_object (Fixture *f, const char *path)
{
  // get_object returns a new reference, or NULL for an unknown path.
  GDBusObject *object = g_dbus_object_manager_get_object (f->manager, path);
  g_assert_nonnull (object);
  // Hands back a borrowed pointer that stays valid only while the manager still holds the object.
  g_object_unref (object);      /* the manager keeps it */
  return KX_GDBUS_OBJECT (object);
}

/* One object proxy per object; the documented proxy per interface; a plain
 * proxy for an interface the layer does not know. */
static void
test_proxy_types (Fixture *f, gconstpointer)
{
  GList *objects = g_dbus_object_manager_get_objects (f->manager);
  // Only modem0 is exported by the fixture, so the manager sees exactly one object.
  g_assert_cmpuint (g_list_length (objects), ==, 1);
  // An exact type comparison, so a subclass or a plain proxy would fail.
  g_assert_true (G_OBJECT_TYPE (objects->data) == KX_GDBUS_TYPE_OBJECT_PROXY);
  g_list_free_full (objects, g_object_unref);

  GDBusObject *object = G_DBUS_OBJECT (client_object (f, modem0_path));
  for (const Row &row : rows) {
    // get_interface returns a new reference, released at the end of each loop pass.
    g_autoptr (GDBusInterface) iface = g_dbus_object_get_interface (object, row.name);
    g_assert_nonnull (iface);
    g_assert_true (G_OBJECT_TYPE (iface) == row.proxy_type ());
  }
  g_autoptr (GDBusInterface) sim = g_dbus_object_get_interface (object, "org.freedesktop.Kolvex1.Sim");
  // An interface the object layer has no row for falls back to a plain GDBusProxy.
  g_assert_true (G_OBJECT_TYPE (sim) == G_TYPE_DBUS_PROXY);

  /* get_ hands out a reference, peek_ the same pointer without one. */
  KxGdbusObject *kobject = KX_GDBUS_OBJECT (object);
  g_autoptr (KxGdbusModem) modem = kx_gdbus_object_get_modem (kobject);
  // The two pointers are equal: peek_ returns the same proxy that get_ referenced.
  g_assert_true (modem == kx_gdbus_object_peek_modem (kobject));
  g_autoptr (KxGdbusModemTime) time = NULL;
  // An object-typed g_object_get returns a new reference, released by g_autoptr.
  g_object_get (kobject, "modem-time", &time, NULL);
  g_assert_true (KX_GDBUS_IS_MODEM_TIME_PROXY (time));

  /* The proxy-type function on its own. */
  auto lookup = [] (const char *name) {
    // Called with no manager and no user data; a NULL interface name asks for the type of the
    // object proxy itself.
    return kx_gdbus_object_manager_client_get_proxy_type (NULL, "/", name, NULL);
  };
  g_assert_true (lookup (NULL) == KX_GDBUS_TYPE_OBJECT_PROXY);
  g_assert_true (lookup ("org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd") == KX_GDBUS_TYPE_MODEM3GPP_USSD_PROXY);
  // Matching is exact: Bearer has no row, and neither the empty string nor a lower-case spelling
  // of the Modem name matches one.
  for (const char *other : { "org.freedesktop.Kolvex1.Sim", "org.freedesktop.Kolvex1.Bearer", "",
                             "org.freedesktop.kolvex1.modem" })
    g_assert_true (lookup (other) == G_TYPE_DBUS_PROXY);
}

static void
on_object_event (GDBusObjectManager *, GDBusObject *object, gpointer user_data)
{
  // Keeps only the path of the last object reported.
  auto seen = static_cast<std::string *> (user_data);
  *seen = g_dbus_object_get_object_path (object);
}

/* Objects and interfaces that come and go are followed, each interface change
 * announced as the object property of that interface. */
static void
test_additions_and_removals (Fixture *f, gconstpointer)
{
  std::string added, removed;
  g_signal_connect (f->manager, "object-added", G_CALLBACK (on_object_event), &added);
  g_signal_connect (f->manager, "object-removed", G_CALLBACK (on_object_event), &removed);

  // A second object exported with only the Modem interface.
  g_autoptr (KxGdbusObjectSkeleton) modem1 = kx_gdbus_object_skeleton_new (modem1_path);
  g_autoptr (KxGdbusModem) modem = kx_gdbus_modem_skeleton_new ();
  kx_gdbus_object_skeleton_set_modem (modem1, modem);
  g_dbus_object_manager_server_export (f->server, G_DBUS_OBJECT_SKELETON (modem1));
  kx::test::wait_until ([&] { return !added.empty (); });
  g_assert_cmpstr (added.c_str (), ==, modem1_path);
  KxGdbusObject *object = client_object (f, modem1_path);
  // Time has not been added yet, so peek_ returns NULL.
  g_assert_null (kx_gdbus_object_peek_modem_time (object));

  std::string notified;
  g_signal_connect (object, "notify", G_CALLBACK (kx::test::on_notify_append_name), &notified);
  g_autoptr (KxGdbusModemTime) time = kx_gdbus_modem_time_skeleton_new ();
  // Adding Time to the exported skeleton reaches the client as an interface addition, which the
  // client object announces as "modem-time".
  kx_gdbus_object_skeleton_set_modem_time (modem1, time);
  kx::test::wait_until ([&] { return !notified.empty (); });
  g_assert_cmpstr (notified.c_str (), ==, "modem-time");
  g_assert_true (KX_GDBUS_IS_MODEM_TIME_PROXY (kx_gdbus_object_peek_modem_time (object)));

  // Removed by path; the client reports it through object-removed.
  g_dbus_object_manager_server_unexport (f->server, modem1_path);
  kx::test::wait_until ([&] { return !removed.empty (); });
  g_assert_cmpstr (removed.c_str (), ==, modem1_path);
  // The manager no longer knows the path, so get_object returns NULL and there is no reference to
  // drop.
  g_assert_null (g_dbus_object_manager_get_object (f->manager, modem1_path));
}

/* Whether a list of notified names is the one name, at least once. */
static bool
only (const std::string &names, const char *name)
{
  // Example: "modem-signal modem-signal" gives true; "a b" gives false at "a".
  g_auto (GStrv) parts = g_strsplit (names.c_str (), " ", -1);
  for (gchar **p = parts; *p != NULL; p++)
    if (g_strcmp0 (*p, name) != 0)
      return false;
  // Guards the empty case: for "" g_strsplit yields no parts, the loop never runs, and the
  // emptiness check returns false.
  return !names.empty ();
}

/* The skeleton side of the object: a wrong type is reported and still added
 * under its own name; NULL removes; the proxy side refuses writes. */
static void
test_object_properties (Fixture *f, gconstpointer)
{
  // Never exported: only the skeleton side of the object is exercised.
  g_autoptr (KxGdbusObjectSkeleton) object = kx_gdbus_object_skeleton_new (modem1_path);
  std::string notified;
  g_signal_connect (object, "notify", G_CALLBACK (kx::test::on_notify_append_name), &notified);

  /* A wrong type never reaches the object: GObject refuses the value first. */
  g_autoptr (KxGdbusModemSignal) signal = kx_gdbus_modem_signal_skeleton_new ();
  // The warning comes from GObject's value check, raised before the object's own code sees the
  // value.
  g_test_expect_message ("GLib-GObject", G_LOG_LEVEL_WARNING,
                         "*invalid object type 'KxGdbusModemSignalSkeleton' for value type "
                         "'KxGdbusModemTime'*");
  // The cast passes a Signal skeleton where a Time one is expected; it is refused, so nothing is
  // notified and no Signal interface is added either.
  kx_gdbus_object_skeleton_set_modem_time (object, reinterpret_cast<KxGdbusModemTime *> (signal));
  g_test_assert_expected_messages ();
  g_assert_cmpstr (notified.c_str (), ==, "");
  g_assert_null (kx_gdbus_object_peek_modem_signal (KX_GDBUS_OBJECT (object)));

  /* The setter's own notification and the interface change both name the
   * property of the interface. */
  kx_gdbus_object_skeleton_set_modem_signal (object, signal);
  // only () accepts the name repeated, because both the setter and the interface addition may
  // notify it.
  g_assert_true (only (notified, "modem-signal"));
  // The exact skeleton handed in is what peek_ returns.
  g_assert_true (kx_gdbus_object_peek_modem_signal (KX_GDBUS_OBJECT (object)) == signal);

  notified.clear ();
  // NULL removes the interface, which notifies the same property again.
  kx_gdbus_object_skeleton_set_modem_signal (object, NULL);
  g_assert_true (only (notified, "modem-signal"));
  g_assert_null (kx_gdbus_object_get_modem_signal (KX_GDBUS_OBJECT (object)));

  /* A foreign skeleton with a plain GIO description: no notification, and
   * nothing read beyond GIO's record. */
  g_autoptr (GDBusNodeInfo) node = g_dbus_node_info_new_for_xml (
    "<node><interface name='org.example.Foreign'><method name='Poke'/></interface></node>", NULL);
  notified.clear ();
  // The object's interface vtable, used to call interface_added directly, as the object itself
  // does when an interface is added.
  GDBusObjectIface *iface = G_DBUS_OBJECT_GET_IFACE (object);
  // An unconnected proxy carrying only GIO interface info, with nothing generated behind it.
  g_autoptr (GDBusProxy) plain = G_DBUS_PROXY (g_object_new (G_TYPE_DBUS_PROXY,
                                                              "g-interface-name", "org.example.Foreign",
                                                              "g-interface-info", node->interfaces[0],
                                                              NULL));
  // The foreign interface matches no property of the object, so nothing is notified.
  iface->interface_added (G_DBUS_OBJECT (object), G_DBUS_INTERFACE (plain));
  g_assert_cmpstr (notified.c_str (), ==, "");

  /* A SIM skeleton on the object: generated, but no property of the object. */
  g_autoptr (KxGdbusSim) sim = kx_gdbus_sim_skeleton_new ();
  // Sim is generated but is no property of the object, so it too notifies nothing.
  g_dbus_object_skeleton_add_interface (G_DBUS_OBJECT_SKELETON (object), G_DBUS_INTERFACE_SKELETON (sim));
  g_assert_cmpstr (notified.c_str (), ==, "");

  // The client-side object, whose properties refuse writes.
  KxGdbusObject *proxy = client_object (f, modem0_path);
  // Id 12 in the warning belongs to the proxy's "modem" property, as the pattern shows.
  kx::test::assert_warning ("*invalid property id 12 for \"modem\"*",
                            [&] { g_object_set (proxy, "modem", NULL, NULL); });
  // The refused write left the cached Modem interface in place.
  g_assert_nonnull (kx_gdbus_object_peek_modem (proxy));
}

/* The documented complaints of the object layer: bad constructor arguments
 * give NULL with a critical naming the condition; an interface of the wrong
 * type reaching the skeleton's setter is reported with the row's check and
 * held all the same, under its own name. */
static void
test_object_complaints (Fixture *f, gconstpointer)
{
  // A NULL connection fails the constructor's first check, and the constructor returns NULL.
  kx::test::assert_critical ("kx_gdbus_object_proxy_new: assertion 'G_IS_DBUS_CONNECTION (connection)' failed",
                             [&] { g_assert_null (kx_gdbus_object_proxy_new (NULL, modem1_path)); });
  // "Modem/1" lacks the leading slash of an object path.
  kx::test::assert_critical ("kx_gdbus_object_proxy_new: assertion 'g_variant_is_object_path (object_path)' failed",
                             [&] { g_assert_null (kx_gdbus_object_proxy_new (f->bus.client, "Modem/1")); });
  // A trailing slash also makes an invalid object path.
  kx::test::assert_critical ("kx_gdbus_object_skeleton_new: assertion 'g_variant_is_object_path (object_path)' failed",
                             [&] { g_assert_null (kx_gdbus_object_skeleton_new ("/Modem/")); });

  /* GObject refuses a wrong type before the setter runs; a subclass or a
   * direct call of the operation can still hand one over. */
  g_autoptr (KxGdbusObjectSkeleton) object = kx_gdbus_object_skeleton_new (modem1_path);
  g_autoptr (KxGdbusModemSignal) signal = kx_gdbus_modem_signal_skeleton_new ();
  std::string notified;
  g_signal_connect (object, "notify", G_CALLBACK (kx::test::on_notify_append_name), &notified);
  // The real pspec, handed to set_property below.
  GParamSpec *pspec = g_object_class_find_property (G_OBJECT_GET_CLASS (object), "modem-time");
  GValue value = G_VALUE_INIT;
  // An object-typed GValue accepts any object, so the wrong type gets past GObject.
  g_value_init (&value, G_TYPE_OBJECT);
  g_value_set_object (&value, signal);
  kx::test::assert_warning ("*kx_gdbus_object_skeleton_set_property: runtime check failed: "
                            "(KX_GDBUS_IS_MODEM_TIME (interface))", [&] {
    // Called directly with the modem-time property id. The runtime check fails, yet the interface
    // is still stored, under its own name: modem-signal is notified, peek returns it, and no Time
    // interface appears.
    G_OBJECT_GET_CLASS (object)->set_property (G_OBJECT (object), 10, &value, pspec);
  });
  g_value_unset (&value);
  g_assert_cmpstr (notified.c_str (), ==, "modem-signal");
  g_assert_true (kx_gdbus_object_peek_modem_signal (KX_GDBUS_OBJECT (object)) == signal);
  g_assert_null (g_dbus_object_get_interface (G_DBUS_OBJECT (object), "org.freedesktop.Kolvex1.Modem.Time"));
}

namespace {

/* D-Bus signals of the modem interfaces arrive as GObject signals. */
struct Seen {
  // Text built by the handler, compared by expect_signal.
  std::string text;
  // Set by the handler; wait_until polls it.
  gboolean done;
};

} // namespace

static void
on_state_changed (GObject *, gint old_state, gint new_state, guint reason, gpointer user_data)
{
  auto seen = static_cast<Seen *> (user_data);
  // Example: arguments -1, 3, 4 give "-1 3 4".
  seen->text = std::to_string (old_state) + " " + std::to_string (new_state) + " " + std::to_string (reason);
  seen->done = TRUE;
}

static void
on_added (GObject *, const gchar *path, gboolean received, gpointer user_data)
{
  auto seen = static_cast<Seen *> (user_data);
  // Example: "/sms/1" with received TRUE gives "/sms/1 received".
  seen->text = std::string (path) + (received ? " received" : " stored");
  seen->done = TRUE;
}

static void
on_path (GObject *, const gchar *path, gpointer user_data)
{
  auto seen = static_cast<Seen *> (user_data);
  // Shared by every signal whose one argument is a string.
  seen->text = path;
  seen->done = TRUE;
}

// Connects the handler on the client proxy, emits on the service side, waits, then disconnects
// before asserting, because the handler writes into the Seen on this stack frame.
static void
expect_signal (GObject *proxy, const char *name, GCallback handler, std::function<void ()> emit,
               const char *expected)
{
  Seen seen = {};
  gulong id = g_signal_connect (proxy, name, handler, &seen);
  emit ();
  kx::test::wait_until (&seen.done);
  g_signal_handler_disconnect (proxy, id);
  g_assert_cmpstr (seen.text.c_str (), ==, expected);
}

static void
test_signals (Fixture *f, gconstpointer)
{
  KxGdbusObject *object = client_object (f, modem0_path);

  // Each emission goes through a fixture-held skeleton and is watched on the matching proxy of the
  // client object.
  expect_signal (G_OBJECT (kx_gdbus_object_peek_modem (object)), "state-changed",
                 G_CALLBACK (on_state_changed),
                 [f] { kx_gdbus_modem_emit_state_changed (f->modem, -1, 3, 4); }, "-1 3 4");
  expect_signal (G_OBJECT (kx_gdbus_object_peek_modem_messaging (object)), "added",
                 G_CALLBACK (on_added),
                 [f] { kx_gdbus_modem_messaging_emit_added (f->messaging, "/sms/1", TRUE); },
                 "/sms/1 received");
  expect_signal (G_OBJECT (kx_gdbus_object_peek_modem_messaging (object)), "deleted",
                 G_CALLBACK (on_path),
                 [f] { kx_gdbus_modem_messaging_emit_deleted (f->messaging, "/sms/1"); }, "/sms/1");
  expect_signal (G_OBJECT (kx_gdbus_object_peek_modem_voice (object)), "call-added",
                 G_CALLBACK (on_path),
                 [f] { kx_gdbus_modem_voice_emit_call_added (f->voice, "/call/2"); }, "/call/2");
  expect_signal (G_OBJECT (kx_gdbus_object_peek_modem_voice (object)), "call-deleted",
                 G_CALLBACK (on_path),
                 [f] { kx_gdbus_modem_voice_emit_call_deleted (f->voice, "/call/2"); }, "/call/2");
}

/* The call unit's two signals, from a call object of its own. */
static void
test_call_signals (Fixture *f, gconstpointer)
{
  // A call skeleton exported on its own path, outside the object manager.
  g_autoptr (KxGdbusCall) skeleton = kx_gdbus_call_skeleton_new ();
  f->bus.export_skeleton (skeleton, "/org/freedesktop/Kolvex1/Call/1");
  g_autoptr (KxGdbusCall) proxy = f->bus.new_proxy (kx_gdbus_call_proxy_new,
                                                    kx_gdbus_call_proxy_new_finish,
                                                    "/org/freedesktop/Kolvex1/Call/1");

  expect_signal (G_OBJECT (proxy), "state-changed", G_CALLBACK (on_state_changed),
                 [&skeleton] { kx_gdbus_call_emit_state_changed (skeleton, -1, 3, 4); }, "-1 3 4");
  expect_signal (G_OBJECT (proxy), "dtmf-received", G_CALLBACK (on_path),
                 [&skeleton] { kx_gdbus_call_emit_dtmf_received (skeleton, "1#"); }, "1#");
  // Unexported before g_autoptr drops the skeleton at the end of the test.
  g_dbus_interface_skeleton_unexport (G_DBUS_INTERFACE_SKELETON (skeleton));
}

/* Replies fill the out-arguments (a new text, a new variant reference, a new
 * vector, a boolean); a failed call returns its error and leaves them alone. */
static const gchar *const bearer_paths[] = { "/org/freedesktop/Kolvex1/Bearer/0",
                                      "/org/freedesktop/Kolvex1/Bearer/3", NULL };

static gboolean
on_handle_list (KxGdbusModemFirmware *object, GDBusMethodInvocation *invocation, gpointer)
{
  // Replies with a selected text and an aa{sv} list holding one dictionary; the floating variant
  // is consumed by the reply.
  kx_gdbus_modem_firmware_complete_list (object, invocation, "fw-2",
                                          g_variant_new_parsed ("[{'unique-id': <'fw-2'>}]"));
  return TRUE;
}

static gboolean
on_handle_list_bearers (KxGdbusModem *object, GDBusMethodInvocation *invocation, gpointer)
{
  // Replies with the NULL-terminated path vector, which the test compares against the client's
  // result.
  kx_gdbus_modem_complete_list_bearers (object, invocation, bearer_paths);
  return TRUE;
}

static gboolean
on_handle_call_waiting_query (KxGdbusModemVoice *object, GDBusMethodInvocation *invocation, gpointer)
{
  kx_gdbus_modem_voice_complete_call_waiting_query (object, invocation, TRUE);
  return TRUE;
}

static void
test_call_replies (Fixture *f, gconstpointer)
{
  KxGdbusObject *object = client_object (f, modem0_path);
  KxGdbusModemFirmware *firmware = kx_gdbus_object_peek_modem_firmware (object);
  // A sentinel buffer: selected still pointing at it after the refused call shows that a failed
  // finish leaves the out-argument alone.
  static gchar untouched[] = "untouched";
  gchar *selected = untouched;
  GVariant *installed = NULL;
  g_autoptr (GError) error = NULL;

  // await runs the main loop until the callback fires and hands back the result.
  g_autoptr (GAsyncResult) refused = kx::test::await ([firmware] (GAsyncReadyCallback cb, gpointer data) {
    kx_gdbus_modem_firmware_call_list (firmware, NULL, cb, data);
  });
  // Nothing claims List yet, so the finish returns FALSE with UnknownMethod.
  g_assert_false (kx_gdbus_modem_firmware_call_list_finish (firmware, &selected, &installed, refused,
                                                            &error));
  g_assert_error (error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
  g_assert_true (selected == untouched);
  g_assert_null (installed);

  // The handler goes on the service-side firmware skeleton, reached through the object skeleton
  // because the fixture keeps no pointer of its own to it.
  g_signal_connect (kx_gdbus_object_peek_modem_firmware (KX_GDBUS_OBJECT (f->modem0)), "handle-list",
                    G_CALLBACK (on_handle_list), NULL);
  g_autoptr (GAsyncResult) listed = kx::test::await ([firmware] (GAsyncReadyCallback cb, gpointer data) {
    kx_gdbus_modem_firmware_call_list (firmware, NULL, cb, data);
  });
  // On success the finish writes a new string and a new variant reference, owned by the caller;
  // the next two lines take them over.
  g_assert_true (kx_gdbus_modem_firmware_call_list_finish (firmware, &selected, &installed, listed, NULL));
  g_autofree gchar *owned_selected = selected;
  g_autoptr (GVariant) owned_installed = installed;
  g_assert_cmpstr (owned_selected, ==, "fw-2");
  g_assert_true (g_variant_is_of_type (owned_installed, G_VARIANT_TYPE ("aa{sv}")));
  g_assert_cmpuint (g_variant_n_children (owned_installed), ==, 1);

  KxGdbusModem *modem = kx_gdbus_object_peek_modem (object);
  // f->modem is the service side; modem, from the client object, is the proxy that makes the call.
  g_signal_connect (f->modem, "handle-list-bearers", G_CALLBACK (on_handle_list_bearers), NULL);
  g_autoptr (GAsyncResult) bearers_result = kx::test::await ([modem] (GAsyncReadyCallback cb, gpointer data) {
    kx_gdbus_modem_call_list_bearers (modem, NULL, cb, data);
  });
  // g_auto (GStrv) frees the returned vector and its strings.
  g_auto (GStrv) bearers = NULL;
  g_assert_true (kx_gdbus_modem_call_list_bearers_finish (modem, &bearers, bearers_result, NULL));
  g_assert_cmpstrv (bearers, bearer_paths);

  KxGdbusModemVoice *voice = kx_gdbus_object_peek_modem_voice (object);
  g_signal_connect (f->voice, "handle-call-waiting-query", G_CALLBACK (on_handle_call_waiting_query), NULL);
  g_autoptr (GAsyncResult) query = kx::test::await ([voice] (GAsyncReadyCallback cb, gpointer data) {
    kx_gdbus_modem_voice_call_call_waiting_query (voice, NULL, cb, data);
  });
  gboolean status = FALSE;
  g_assert_true (kx_gdbus_modem_voice_call_call_waiting_query_finish (voice, &status, query, NULL));
  g_assert_true (status);
}

/* Raw byte members keep every byte, zero bytes included. */
static const guint8 raw_bytes[] = { 0x00, 0x41, 0x00, 0xff, 0x00 };

static GVariant *
raw_variant (void)
{
  // Each call makes a fresh floating ay of the five bytes, with element size 1, so every caller
  // can consume one.
  return g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, raw_bytes, sizeof raw_bytes, 1);
}

static gboolean
on_inject (KxGdbusModemLocation *object, GDBusMethodInvocation *invocation, GVariant *data,
           gpointer user_data)
{
  *static_cast<GVariant **> (user_data) = g_variant_ref (data);
  kx_gdbus_modem_location_complete_inject_assistance_data (object, invocation);
  return TRUE;
}

static void
test_raw_bytes (Fixture *f, gconstpointer)
{
  // ref_sink takes ownership of the floating value, so g_autoptr can drop it.
  g_autoptr (GVariant) expected = g_variant_ref_sink (raw_variant ());

  /* The argument of InjectAssistanceData reaches the handler as the bytes sent. */
  GVariant *received = NULL;
  g_signal_connect (f->location, "handle-inject-assistance-data", G_CALLBACK (on_inject), &received);
  KxGdbusModemLocation *location = kx_gdbus_object_peek_modem_location (client_object (f, modem0_path));
  gboolean done = FALSE;
  // The floating argument is consumed by the call.
  kx_gdbus_modem_location_call_inject_assistance_data (
    location, raw_variant (), NULL,
    [] (GObject *source, GAsyncResult *res, gpointer data) {
      g_autoptr (GError) error = NULL;
      g_assert_true (kx_gdbus_modem_location_call_inject_assistance_data_finish (
        KX_GDBUS_MODEM_LOCATION (source), res, &error));
      *static_cast<gboolean *> (data) = TRUE;
    }, &done);
  kx::test::wait_until (&done);
  g_assert_nonnull (received);
  // Compares every byte, the zero bytes at both ends included.
  g_assert_true (g_variant_equal (received, expected));
  g_variant_unref (received);

  /* The SMS "Data" property, read by a proxy. */
  g_autoptr (KxGdbusSms) skeleton = kx_gdbus_sms_skeleton_new ();
  // Set before export, so the proxy's first read of the properties already carries the bytes.
  kx_gdbus_sms_set_data (skeleton, raw_variant ());
  kx_gdbus_sms_set_text (skeleton, "A");
  f->bus.export_skeleton (skeleton, "/org/freedesktop/Kolvex1/SMS/1");
  // An owned proxy, released explicitly before the skeleton is unexported.
  KxGdbusSms *sms = f->bus.new_proxy (kx_gdbus_sms_proxy_new, kx_gdbus_sms_proxy_new_finish,
                                      "/org/freedesktop/Kolvex1/SMS/1");
  // get_ borrows the cached variant; dup_ below returns a reference of its own.
  g_assert_true (g_variant_equal (kx_gdbus_sms_get_data (sms), expected));
  g_autoptr (GVariant) copy = kx_gdbus_sms_dup_data (sms);
  g_assert_true (g_variant_is_of_type (copy, G_VARIANT_TYPE_BYTESTRING));
  g_assert_true (g_variant_equal (copy, expected));
  g_assert_cmpstr (kx_gdbus_sms_get_text (sms), ==, "A");
  /* An unset validity has no form a message can carry: left out, not fatal. */
  g_assert_null (kx_gdbus_sms_get_validity (sms));
  g_object_unref (sms);
  // Unexported before g_autoptr frees the skeleton.
  g_dbus_interface_skeleton_unexport (G_DBUS_INTERFACE_SKELETON (skeleton));
}

/* A kept vector stays valid while GIO replaces the cached value: handlers of
 * "g-properties-changed" still see the old vector, whole. */
static void
on_properties_changed (GDBusProxy *proxy, GVariant *, const gchar *const *, gpointer user_data)
{
  // The getter runs inside the handler, while the proxy is replacing its cache, and must still
  // return the old vector whole.
  const gchar *const *kept = kx_gdbus_modem_get_drivers (KX_GDBUS_MODEM (proxy));
  const gchar *const old[] = { "option", "qmi_wwan", NULL };
  g_assert_cmpstrv (kept, old);
  (*static_cast<int *> (user_data))++;
}

static void
test_kept_vectors (Fixture *f, gconstpointer)
{
  const gchar *const drivers[] = { "option", "qmi_wwan", NULL };
  const gchar *const changed[] = { "cdc_mbim", NULL };
  KxGdbusModem *proxy = kx_gdbus_object_peek_modem (client_object (f, modem0_path));
  std::string notified;
  // The detail restricts the notifications to Drivers alone.
  g_signal_connect (proxy, "notify::drivers", G_CALLBACK (kx::test::on_notify_append_name), &notified);

  kx_gdbus_modem_set_drivers (f->modem, drivers);
  kx::test::wait_until ([&] { return !notified.empty (); });
  const gchar *const *first = kx_gdbus_modem_get_drivers (proxy);
  g_assert_cmpstrv (first, drivers);
  // Repeated reads return the very same pointer, so the proxy keeps one vector per cached value.
  g_assert_true (kx_gdbus_modem_get_drivers (proxy) == first);
  kx::test::assert_kept_copies (proxy, "Drivers", first);

  int handled = 0;
  gulong id = g_signal_connect (proxy, "g-properties-changed", G_CALLBACK (on_properties_changed),
                                &handled);
  /* The fixture's record of earlier changes would keep the old value alive:
   * drop it, so the cache holds the last reference when the change comes. */
  g_ptr_array_set_size (f->bus.changes, 0);
  // Cleared so the wait below ends only on the notification for the new value.
  notified.clear ();
  kx_gdbus_modem_set_drivers (f->modem, changed);
  kx::test::wait_until ([&] { return !notified.empty (); });
  // Disconnected before checking, because the handler writes into handled on this stack frame.
  g_signal_handler_disconnect (proxy, id);
  // Exactly one change signal reached the handler.
  g_assert_cmpint (handled, ==, 1);
  g_assert_cmpstrv (kx_gdbus_modem_get_drivers (proxy), changed);
  g_auto (GStrv) copy = kx_gdbus_modem_dup_drivers (proxy);
  g_assert_cmpstrv (copy, changed);

  /* Invalidated: dropped, and nothing until the cache holds a value again. */
  notified.clear ();
  // A hand-built signal with nothing changed and Drivers invalidated, sent straight on the service
  // connection.
  g_dbus_connection_emit_signal (f->bus.service, NULL, modem0_path, "org.freedesktop.DBus.Properties",
                                 "PropertiesChanged",
                                 g_variant_new_parsed ("('org.freedesktop.Kolvex1.Modem', "
                                                       "@a{sv} {}, ['Drivers'])"), NULL);
  kx::test::wait_until ([&] { return !notified.empty (); });
  // After the invalidation the getter returns NULL, not the last value.
  g_assert_null (kx_gdbus_modem_get_drivers (proxy));
  // State was never published to the cache, so it reads the default 0.
  g_assert_cmpint (kx_gdbus_modem_get_state (proxy), ==, 0);
}

/* A subclass of a proxy, skeleton or object type reaches its parent's class
 * through the class macros. */
static void
test_class_macros (void)
{
  // Made with no connection; only its class is inspected.
  g_autoptr (GObject) proxy = G_OBJECT (g_object_new (KX_GDBUS_TYPE_SIM_PROXY, NULL));
  g_autoptr (KxGdbusModem) skeleton = kx_gdbus_modem_skeleton_new ();
  g_autoptr (KxGdbusObjectSkeleton) object = kx_gdbus_object_skeleton_new (modem0_path);

  g_assert_true (KX_GDBUS_IS_SIM_PROXY_CLASS (KX_GDBUS_SIM_PROXY_GET_CLASS (proxy)));
  // The SIM proxy's class, cast through its class macro, is also a GDBusProxy class.
  g_assert_true (G_IS_DBUS_PROXY_CLASS (KX_GDBUS_SIM_PROXY_CLASS (KX_GDBUS_SIM_PROXY_GET_CLASS (proxy))));
  // The class check refuses the class of an unrelated generated proxy.
  g_assert_false (KX_GDBUS_IS_MODEM_PROXY_CLASS (KX_GDBUS_SIM_PROXY_GET_CLASS (proxy)));
  g_assert_true (KX_GDBUS_IS_MODEM_SKELETON_CLASS (KX_GDBUS_MODEM_SKELETON_GET_CLASS (skeleton)));
  g_assert_true (KX_GDBUS_IS_OBJECT_SKELETON_CLASS (KX_GDBUS_OBJECT_SKELETON_GET_CLASS (object)));

  // The class is referenced explicitly, since no instance of the object proxy exists here; it is
  // unreferenced after the checks.
  gpointer klass = g_type_class_ref (KX_GDBUS_TYPE_OBJECT_PROXY);
  g_assert_true (KX_GDBUS_IS_OBJECT_PROXY_CLASS (klass));
  g_assert_true (KX_GDBUS_OBJECT_PROXY_CLASS (klass) != NULL);
  g_type_class_unref (klass);
  klass = g_type_class_ref (KX_GDBUS_TYPE_OBJECT_MANAGER_CLIENT);
  g_assert_true (KX_GDBUS_IS_OBJECT_MANAGER_CLIENT_CLASS (klass));
  // The client manager class is not taken for an object proxy class.
  g_assert_false (KX_GDBUS_IS_OBJECT_PROXY_CLASS (klass));
  g_type_class_unref (klass);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Needs no bus, so it is registered without the fixture.
  g_test_add_func ("/bindings/objects/class-macros", test_class_macros);
// Every other test runs with the fixture's bus, server, modem0 and client manager.
#define ADD(path, fn) \
  g_test_add ("/bindings/objects/" path, Fixture, NULL, fixture_set_up, fn, fixture_tear_down)
  ADD ("proxy-types", test_proxy_types);
  ADD ("additions-and-removals", test_additions_and_removals);
  ADD ("object-properties", test_object_properties);
  ADD ("object-complaints", test_object_complaints);
  ADD ("signals", test_signals);
  ADD ("call-signals", test_call_signals);
  ADD ("call-replies", test_call_replies);
  ADD ("raw-bytes", test_raw_bytes);
  ADD ("kept-vectors", test_kept_vectors);
#undef ADD
  return g_test_run ();
}
