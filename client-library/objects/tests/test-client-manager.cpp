/* KXManager and KXObject against the stand-in service: the objects the
 * manager lists and the classes it builds for their interfaces, the manager
 * interface's operations in both forms with errors in their domains (which
 * the manager itself registers), its version, its proxy across a change of
 * the service's owner, and the object's accessors. */

#include "client-test-private.h"
#include "kx-manager.h"
#include "kx-object.h"

#include <vector>

#include <string>

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
static const char sim_path[] = "/org/freedesktop/Kolvex1/SIM/0";

static KXManager *
manager_new (ModemService &service, GDBusObjectManagerClientFlags flags)
{
  g_autoptr (GError) error = NULL;
  KXManager *manager = kx_manager_new_sync (service.client (), flags, NULL, &error);
  g_assert_no_error (error);
  g_assert_true (KX_IS_MANAGER (manager));
  return manager;
}

static KXObject *
lookup (KXManager *manager, const char *path)
{
  // g_dbus_object_manager_get_object returns a new reference, which the caller owns; asserting
  // here makes a missing path fail at the lookup rather than at a later cast.
  GDBusObject *object = g_dbus_object_manager_get_object (G_DBUS_OBJECT_MANAGER (manager), path);
  g_assert_nonnull (object);
  g_assert_true (KX_IS_OBJECT (object));
  return KX_OBJECT (object);
}

/* The twelve modem interfaces: the skeleton the service exports and the
 * class the client gets. */
static const struct {
  // D-Bus interface name, used both for the generic g_dbus_object_get_interface lookup and as the
  // message that names a failing row.
  const char *interface;
  // Type getter for the skeleton the service exports under the modem path.
  GType (*skeleton) (void);
  // Exact type the client object must hold for this interface; the check uses type equality, so a
  // subclass would not pass.
  GType (*client) (void);
  // Wraps kx_object_get_*; the ROW macro writes these as capture-free lambdas, which convert to
  // the plain function pointers the struct holds.
  gpointer (*get) (KXObject *);
  gpointer (*peek) (KXObject *);
} interface_rows[] = {
#define ROW(iface, skel, client, suffix)                                       \
  { iface, skel, client, [] (KXObject *o) -> gpointer { return kx_object_get_##suffix (o); }, \
    [] (KXObject *o) -> gpointer { return kx_object_peek_##suffix (o); } }
  ROW ("org.freedesktop.Kolvex1.Modem", kx_gdbus_modem_skeleton_get_type, kx_modem_get_type, modem),
  ROW ("org.freedesktop.Kolvex1.Modem.Messaging", kx_gdbus_modem_messaging_skeleton_get_type,
       kx_modem_messaging_get_type, modem_messaging),
  ROW ("org.freedesktop.Kolvex1.Modem.Voice", kx_gdbus_modem_voice_skeleton_get_type,
       kx_modem_voice_get_type, modem_voice),
  ROW ("org.freedesktop.Kolvex1.Modem.Location", kx_gdbus_modem_location_skeleton_get_type,
       kx_modem_location_get_type, modem_location),
  ROW ("org.freedesktop.Kolvex1.Modem.Time", kx_gdbus_modem_time_skeleton_get_type,
       kx_modem_time_get_type, modem_time),
  ROW ("org.freedesktop.Kolvex1.Modem.Signal", kx_gdbus_modem_signal_skeleton_get_type,
       kx_modem_signal_get_type, modem_signal),
  ROW ("org.freedesktop.Kolvex1.Modem.Firmware", kx_gdbus_modem_firmware_skeleton_get_type,
       kx_modem_firmware_get_type, modem_firmware),
  ROW ("org.freedesktop.Kolvex1.Modem.Oma", kx_gdbus_modem_oma_skeleton_get_type,
       kx_modem_oma_get_type, modem_oma),
  ROW ("org.freedesktop.Kolvex1.Modem.ModemCdma", kx_gdbus_modem_cdma_skeleton_get_type,
       kx_modem_cdma_get_type, modem_cdma),
  ROW ("org.freedesktop.Kolvex1.Modem.Modem3gpp", kx_gdbus_modem3gpp_skeleton_get_type,
       kx_modem_3gpp_get_type, modem_3gpp),
  ROW ("org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd", kx_gdbus_modem3gpp_ussd_skeleton_get_type,
       kx_modem_3gpp_ussd_get_type, modem_3gpp_ussd),
  ROW ("org.freedesktop.Kolvex1.Modem.Simple", kx_gdbus_modem_simple_skeleton_get_type,
       kx_modem_simple_get_type, modem_simple),
#undef ROW
};

/* A modem with all twelve interfaces: a KXObject whose accessors hand out
 * the class of each row, get_ with a new reference and peek_ without. */
static void
test_interface_classes (void)
{
  ModemService service;
  // All twelve rows are exported on the same path, so one KXObject has to carry every class at
  // once.
  for (const auto &row : interface_rows)
    service.add_interface (modem_path, row.skeleton ());
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);
  g_autoptr (KXObject) object = lookup (manager, modem_path);

  for (const auto &row : interface_rows) {
    // Names the row in the test log so a failed assertion shows which interface it was on.
    g_test_message ("%s", row.interface);
    // Holds a reference of its own from g_dbus_object_get_interface, released by g_autoptr at the
    // end of each pass.
    g_autoptr (GDBusInterface) iface =
      g_dbus_object_get_interface (G_DBUS_OBJECT (object), row.interface);
    g_assert_nonnull (iface);
    g_assert_true (G_OBJECT_TYPE (iface) == row.client ());
    gpointer peeked = row.peek (object);
    // The typed peek accessor must return the very instance the generic lookup gave, not a second
    // proxy for the same interface.
    g_assert_true (peeked == (gpointer) iface);
    // The count is read after iface already holds its reference, so only the change matters: if it
    // reads 3 here, get must leave it at 4.
    guint refs = G_OBJECT (iface)->ref_count;
    gpointer got = row.get (object);
    g_assert_true (got == peeked);
    g_assert_cmpuint (G_OBJECT (iface)->ref_count, ==, refs + 1);
    // Gives back the one reference get added, so the next row starts from a balanced count.
    g_object_unref (got);
  }
  // get_path returns a string the object keeps; dup_path returns a copy that g_autofree releases.
  g_assert_cmpstr (kx_object_get_path (object), ==, modem_path);
  g_autofree gchar *path = kx_object_dup_path (object);
  g_assert_cmpstr (path, ==, modem_path);
}

/* The extension classes the manager builds work as built: each reads what
 * its interface publishes, a plain value and, where the class keeps one, a
 * value of its property cache. */
static const struct {
  // Short label written to the test log before the row's check runs.
  const char *interface;
  GType (*skeleton) (void);
  // Runs on the skeleton before it is exported so the client sees the values at its first load;
  // the simple row passes NULL and exports the interface unchanged.
  void (*setup) (GDBusInterfaceSkeleton *skeleton);
  // Reads the values back through the KXObject's typed accessor, so it tests the class the manager
  // built, not the skeleton.
  void (*check) (KXObject *object);
} class_rows[] = {
  { "messaging", kx_gdbus_modem_messaging_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) {
      kx_gdbus_modem_messaging_set_default_storage (KX_GDBUS_MODEM_MESSAGING (s), KX_SMS_STORAGE_ME);
      // The check expects the two numbers back in the order written here, as SM then ME, which
      // shows the cache keeps the array's order.
      kx_gdbus_modem_messaging_set_supported_storages (KX_GDBUS_MODEM_MESSAGING (s),
                                                       g_variant_new_parsed ("@au [1, 2]"));
    },
    [] (KXObject *o) {
      KXModemMessaging *messaging = kx_object_peek_modem_messaging (o);
      g_assert_cmpint (kx_modem_messaging_get_default_storage (messaging), ==, KX_SMS_STORAGE_ME);
      const KXSmsStorage *storages = NULL;
      guint n = 0;
      g_assert_true (kx_modem_messaging_peek_supported_storages (messaging, &storages, &n));
      g_assert_cmpuint (n, ==, 2);
      g_assert_cmpint (storages[0], ==, KX_SMS_STORAGE_SM);
      g_assert_cmpint (storages[1], ==, KX_SMS_STORAGE_ME);
    } },
  { "voice", kx_gdbus_modem_voice_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) { kx_gdbus_modem_voice_set_emergency_only (KX_GDBUS_MODEM_VOICE (s), TRUE); },
    [] (KXObject *o) { g_assert_true (kx_modem_voice_get_emergency_only (kx_object_peek_modem_voice (o))); } },
  { "location", kx_gdbus_modem_location_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) {
      kx_gdbus_modem_location_set_gps_refresh_rate (KX_GDBUS_MODEM_LOCATION (s), 30);
      kx_gdbus_modem_location_set_supl_server (KX_GDBUS_MODEM_LOCATION (s), "supl.example.com:7275");
    },
    [] (KXObject *o) {
      KXModemLocation *location = kx_object_peek_modem_location (o);
      g_assert_cmpuint (kx_modem_location_get_gps_refresh_rate (location), ==, 30);
      g_assert_cmpstr (kx_modem_location_get_supl_server (location), ==, "supl.example.com:7275");
    } },
  { "signal", kx_gdbus_modem_signal_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) {
      kx_gdbus_modem_signal_set_rate (KX_GDBUS_MODEM_SIGNAL (s), 5);
      // The value is a dictionary keyed by name; -90.5 is exact in binary floating point, so the
      // check can compare it with == safely.
      kx_gdbus_modem_signal_set_lte (KX_GDBUS_MODEM_SIGNAL (s), g_variant_new_parsed ("{'rsrp': <-90.5>}"));
    },
    [] (KXObject *o) {
      KXModemSignal *signal = kx_object_peek_modem_signal (o);
      g_assert_cmpuint (kx_modem_signal_get_rate (signal), ==, 5);
      KXSignal *lte = kx_modem_signal_peek_lte (signal);
      g_assert_nonnull (lte);
      g_assert_cmpfloat (kx_signal_get_rsrp (lte), ==, -90.5);
    } },
  { "firmware", kx_gdbus_modem_firmware_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) {
      // Each backslash pair in the C literal becomes one escaped backslash in the GVariant text,
      // which parses to a single backslash in the device id; the check reads only the version.
      kx_gdbus_modem_firmware_set_update_settings (
        KX_GDBUS_MODEM_FIRMWARE (s),
        g_variant_new_parsed ("(uint32 1, {'device-ids': <['USB\\\\VID_1199&PID_9071']>, "
                              "'version': <'1.0'>, 'fastboot-at': <'AT^FASTBOOT'>})"));
    },
    [] (KXObject *o) {
      KXFirmwareUpdateSettings *settings =
        kx_modem_firmware_peek_update_settings (kx_object_peek_modem_firmware (o));
      g_assert_nonnull (settings);
      g_assert_cmpstr (kx_firmware_update_settings_get_version (settings), ==, "1.0");
    } },
  { "oma", kx_gdbus_modem_oma_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) {
      kx_gdbus_modem_oma_set_features (KX_GDBUS_MODEM_OMA (s), KX_OMA_FEATURE_PRL_UPDATE);
      // Each pending session is a (type, id) pair; the check reads 7 back as session_id, so the
      // second member of the pair becomes that field.
      kx_gdbus_modem_oma_set_pending_network_initiated_sessions (
        KX_GDBUS_MODEM_OMA (s), g_variant_new_parsed ("@a(uu) [(%u, 7)]",
                                                      (guint) KX_OMA_SESSION_TYPE_NETWORK_INITIATED_PRL_UPDATE));
    },
    [] (KXObject *o) {
      KXModemOma *oma = kx_object_peek_modem_oma (o);
      g_assert_cmpuint (kx_modem_oma_get_features (oma), ==, KX_OMA_FEATURE_PRL_UPDATE);
      const KXOmaPendingSession *sessions = NULL;
      guint n = 0;
      g_assert_true (kx_modem_peek_pending_network_initiated_sessions (oma, &sessions, &n));
      g_assert_cmpuint (n, ==, 1);
      g_assert_cmpuint (sessions[0].session_id, ==, 7);
    } },
  { "time", kx_gdbus_modem_time_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) {
      // The timezone is a dictionary; only its offset entry is set and read back.
      kx_gdbus_modem_time_set_network_timezone (KX_GDBUS_MODEM_TIME (s),
                                                g_variant_new_parsed ("{'offset': <int32 60>}"));
    },
    [] (KXObject *o) {
      KXNetworkTimezone *zone = kx_modem_time_peek_network_timezone (kx_object_peek_modem_time (o));
      g_assert_nonnull (zone);
      g_assert_cmpint (kx_network_timezone_get_offset (zone), ==, 60);
    } },
  { "cdma", kx_gdbus_modem_cdma_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) { kx_gdbus_modem_cdma_set_sid (KX_GDBUS_MODEM_CDMA (s), 4166); },
    [] (KXObject *o) { g_assert_cmpuint (kx_modem_cdma_get_sid (kx_object_peek_modem_cdma (o)), ==, 4166); } },
  { "3gpp", kx_gdbus_modem3gpp_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) { kx_gdbus_modem3gpp_set_imei (KX_GDBUS_MODEM3GPP (s), "490154203237518"); },
    [] (KXObject *o) {
      // The check reads the string set by the setup lambda above through the 3GPP class.
      g_assert_cmpstr (kx_modem_3gpp_get_imei (kx_object_peek_modem_3gpp (o)), ==, "490154203237518");
    } },
  { "ussd", kx_gdbus_modem3gpp_ussd_skeleton_get_type,
    [] (GDBusInterfaceSkeleton *s) {
      kx_gdbus_modem3gpp_ussd_set_state (KX_GDBUS_MODEM3GPP_USSD (s), KX_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE);
    },
    [] (KXObject *o) {
      // The state value set on the skeleton must come back unchanged through the USSD class.
      g_assert_cmpint (kx_modem_3gpp_ussd_get_state (kx_object_peek_modem_3gpp_ussd (o)), ==,
                       KX_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE);
    } },
  { "simple", kx_gdbus_modem_simple_skeleton_get_type, NULL,
    [] (KXObject *o) { g_assert_true (KX_IS_MODEM_SIMPLE (kx_object_peek_modem_simple (o))); } },
};

static void
test_extension_classes_work (void)
{
  ModemService service;
  // Adds the modem first; the rows then add their extension interfaces to that same path.
  service.add_modem (modem_path);
  for (const auto &row : class_rows)
    service.add_interface (modem_path, row.skeleton (), row.setup);
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);
  g_autoptr (KXObject) object = lookup (manager, modem_path);

  for (const auto &row : class_rows) {
    g_test_message ("%s", row.interface);
    // Checks run only after the manager exists, so each one reads what the initial load brought
    // in.
    row.check (object);
  }
}

/* Objects the service exports beside its modems (a SIM, a bearer) are
 * KXObjects holding plain D-Bus proxies; asked for their modem they warn. */
static void
test_other_objects (void)
{
  ModemService service;
  service.add_modem (modem_path);
  service.add_sim (sim_path);
  service.add_bearer ("/org/freedesktop/Kolvex1/Bearer/0");

  // Declared outside the block so it outlives the result and error, which are freed when the block
  // closes.
  g_autoptr (KXManager) manager = NULL;
  {
    // await hands the lambda a callback and its data and returns the GAsyncResult that callback
    // got, which makes the async constructor testable in a straight line.
    g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer data) {
      kx_manager_new (service.client (), G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE, NULL, cb, data);
    });
    g_autoptr (GError) error = NULL;
    manager = kx_manager_new_finish (res, &error);
    g_assert_no_error (error);
  }
  GList *objects = g_dbus_object_manager_get_objects (G_DBUS_OBJECT_MANAGER (manager));
  // Three objects: the modem, the SIM and the bearer, which shows the non-modem objects are listed
  // too.
  g_assert_cmpuint (g_list_length (objects), ==, 3);
  // Each listed object is a reference owned by the list, so the list is freed with g_object_unref
  // on every element.
  g_list_free_full (objects, g_object_unref);

  const struct {
    const char *path;
    const char *interface;
  } others[] = {
    { sim_path, "org.freedesktop.Kolvex1.Sim" },
    { "/org/freedesktop/Kolvex1/Bearer/0", "org.freedesktop.Kolvex1.Bearer" },
  };
  for (const auto &row : others) {
    g_autoptr (KXObject) object = lookup (manager, row.path);
    g_autoptr (GDBusInterface) iface =
      g_dbus_object_get_interface (G_DBUS_OBJECT (object), row.interface);
    // Exact type match: these interfaces come back as GDBusProxy itself, not as one of the KX
    // classes.
    g_assert_true (G_OBJECT_TYPE (iface) == G_TYPE_DBUS_PROXY);
    // Asking for the modem on a non-modem object returns NULL and logs the quoted runtime-check
    // warning; assert_warning fails if that warning is missing.
    g_assert_null (kx::test::assert_warning ("*kx_object_get_modem*runtime check failed: (KX_IS_MODEM (modem))",
                                             [&] { return kx_object_get_modem (object); }));
    g_assert_null (kx::test::assert_warning ("*kx_object_peek_modem*runtime check failed: (KX_IS_MODEM (modem))",
                                             [&] { return kx_object_peek_modem (object); }));
    // The modem row is skipped because its peek warns and was checked just above; every other
    // interface's peek must return NULL quietly.
    for (const auto &iface_row : interface_rows)
      if (iface_row.client != kx_modem_get_type)
        g_assert_null (iface_row.peek (object));
  }

  /* The modem object itself has only its modem. */
  g_autoptr (KXObject) modem_object = lookup (manager, modem_path);
  g_assert_true (KX_IS_MODEM (kx_object_peek_modem (modem_object)));
  // The 3GPP interface was never added to this modem, so its getter returns NULL.
  g_assert_null (kx_object_get_modem_3gpp (modem_object));
}

/* Objects come and go with the service's, and may come back. */
static void
test_additions_and_removals (void)
{
  ModemService service;
  // The manager exists before any object, so the first count shows an empty service gives an empty
  // list.
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);
  // Each call takes a fresh snapshot of the list and frees its references, so it can be polled
  // over and over.
  auto count = [&] {
    GList *objects = g_dbus_object_manager_get_objects (G_DBUS_OBJECT_MANAGER (manager));
    guint n = g_list_length (objects);
    g_list_free_full (objects, g_object_unref);
    return n;
  };
  g_assert_cmpuint (count (), ==, 0);
  service.add_modem (modem_path);
  // Additions and removals reach the manager through bus signals, so the count is polled rather
  // than read once.
  kx::test::wait_until ([&] { return count () == 1; });
  service.remove_object (modem_path);
  kx::test::wait_until ([&] { return count () == 0; });
  /* A modem that comes back under the same path is listed again. */
  service.add_modem (modem_path);
  kx::test::wait_until ([&] { return count () == 1; });
  // The object that comes back must again be a full modem object, not a stale or empty entry.
  g_autoptr (KXObject) object = lookup (manager, modem_path);
  g_assert_true (KX_IS_MODEM (kx_object_peek_modem (object)));
}

static KXKernelEventProperties *
kernel_event (void)
{
  // Built fresh for every call; the expected wire text lists action, subsystem and name in the
  // order they are set here.
  KXKernelEventProperties *properties = kx_kernel_event_properties_new ();
  kx_kernel_event_properties_set_action (properties, "add");
  kx_kernel_event_properties_set_subsystem (properties, "tty");
  kx_kernel_event_properties_set_name (properties, "ttyUSB0");
  return properties;
}

// Each row gives a name, the D-Bus method, the call text the service should record, then the async
// start, its finish and the sync form; uninhibit reaches the same InhibitDevice method with false
// where inhibit sends true.
static const Operation<KXManager> operations[] = {
  { "set-logging", "SetLogging", "SetLogging ('debug',)",
    [] (KXManager *m, GAsyncReadyCallback cb, gpointer d) { kx_manager_set_logging (m, "debug", NULL, cb, d); },
    kx_manager_set_logging_finish,
    [] (KXManager *m, GError **e) { return kx_manager_set_logging_sync (m, "debug", NULL, e); } },
  { "scan-devices", "ScanDevices", "ScanDevices ()",
    [] (KXManager *m, GAsyncReadyCallback cb, gpointer d) { kx_manager_scan_devices (m, NULL, cb, d); },
    kx_manager_scan_devices_finish,
    [] (KXManager *m, GError **e) { return kx_manager_scan_devices_sync (m, NULL, e); } },
  { "report-kernel-event", "ReportKernelEvent",
    "ReportKernelEvent ({'action': <'add'>, 'subsystem': <'tty'>, 'name': <'ttyUSB0'>},)",
    [] (KXManager *m, GAsyncReadyCallback cb, gpointer d) {
      // p is freed as soon as the async call returns, while the call may still be pending, so the
      // call cannot depend on the caller keeping it.
      g_autoptr (KXKernelEventProperties) p = kernel_event ();
      kx_manager_report_kernel_event (m, p, NULL, cb, d);
    },
    kx_manager_report_kernel_event_finish,
    [] (KXManager *m, GError **e) {
      g_autoptr (KXKernelEventProperties) p = kernel_event ();
      return kx_manager_report_kernel_event_sync (m, p, NULL, e);
    } },
  { "inhibit-device", "InhibitDevice", "InhibitDevice ('uid0', true)",
    [] (KXManager *m, GAsyncReadyCallback cb, gpointer d) { kx_manager_inhibit_device (m, "uid0", NULL, cb, d); },
    kx_manager_inhibit_device_finish,
    [] (KXManager *m, GError **e) { return kx_manager_inhibit_device_sync (m, "uid0", NULL, e); } },
  { "uninhibit-device", "InhibitDevice", "InhibitDevice ('uid0', false)",
    [] (KXManager *m, GAsyncReadyCallback cb, gpointer d) { kx_manager_uninhibit_device (m, "uid0", NULL, cb, d); },
    kx_manager_uninhibit_device_finish,
    [] (KXManager *m, GError **e) { return kx_manager_uninhibit_device_sync (m, "uid0", NULL, e); } },
};

/* Runs first in its program: the error domains are mapped because a
 * manager was made, not because the test touched them. */
static void
test_operations (void)
{
  ModemService service;
  // Exports the manager interface, which the operations call on the service's root path.
  service.add_manager_interface ();
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);

  for (const Operation<KXManager> &op : operations)
    kx::test::check_operation (service, manager, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  service.add_manager_interface ();
  // Holds ScanDevices before the manager exists so the call stays pending and the cancellable
  // decides how it ends.
  service.hold ("ScanDevices");
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);

  kx::test::check_cancelled<KXManager> (
    manager,
    [] (KXManager *m, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_manager_scan_devices (m, c, cb, d);
    },
    kx_manager_scan_devices_finish);
}

static void
test_version (void)
{
  ModemService service;
  // The returned skeleton is kept so later steps can change the version the service publishes.
  KxGdbusOrgFreedesktopKolvex1 *skeleton = service.add_manager_interface ();
  // The change is made through service.run so it happens on the service's side before the manager
  // loads.
  service.run ([&] { kx_gdbus_org_freedesktop_kolvex1_set_version (skeleton, "1.22.0"); });
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);

  g_assert_cmpstr (kx_manager_get_version (manager), ==, "1.22.0");
  service.run ([&] { kx_gdbus_org_freedesktop_kolvex1_set_version (skeleton, ""); });
  // The manager's value changes only once the proxy has taken the new property, so the test waits
  // for that notify before reading.
  kx::test::wait_notify (kx_manager_peek_proxy (manager), "version");
  // With the published version cleared, the getter returns NULL rather than a string.
  g_assert_null (kx_manager_get_version (manager));
  // Reading the version sends no method call: it comes from the proxy's property cache.
  service.assert_calls ({});
}

/* The proxy's flags follow the manager's do-not-auto-start, and nothing
 * else; get_ adds a reference, peek_ none. */
static void
test_proxy_flags (void)
{
  ModemService service;
  service.add_manager_interface ();
  const struct {
    GDBusObjectManagerClientFlags manager;
    GDBusProxyFlags proxy;
  } rows[] = {
    { G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE, G_DBUS_PROXY_FLAGS_NONE },
    { G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_DO_NOT_AUTO_START, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START },
  };
  for (const auto &row : rows) {
    // A new manager per row on the same service, so each row sees only the proxy flags its own
    // manager passed on.
    g_autoptr (KXManager) manager = manager_new (service, row.manager);
    GDBusProxy *peeked = kx_manager_peek_proxy (manager);
    g_assert_nonnull (peeked);
    // Only do-not-auto-start passes on: the proxy's flags must be exactly the row's, no more.
    g_assert_cmpint (g_dbus_proxy_get_flags (peeked), ==, row.proxy);
    // Read before get, so a getter that adds anything other than one reference fails the next
    // check.
    guint refs = G_OBJECT (peeked)->ref_count;
    g_autoptr (GDBusProxy) got = kx_manager_get_proxy (manager);
    g_assert_true (got == peeked);
    g_assert_cmpuint (G_OBJECT (peeked)->ref_count, ==, refs + 1);
    // The proxy is fixed to the service's root interface and path, whatever flags the manager has.
    g_assert_cmpstr (g_dbus_proxy_get_interface_name (got), ==, "org.freedesktop.Kolvex1");
    g_assert_cmpstr (g_dbus_proxy_get_object_path (got), ==, "/org/freedesktop/Kolvex1");
  }
}

/* A new owner of the service's name: the old proxy is released and the next
 * operation builds one for the new owner. */
static void
test_owner_change (void)
{
  ModemService service;
  service.add_manager_interface ();
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);
  // A borrowed pointer; the manager keeps the only reference this test relies on.
  GDBusProxy *first = kx_manager_peek_proxy (manager);
  // The weak pointer clears first when the proxy is finalized, which is how the test sees the
  // manager drop it.
  g_object_add_weak_pointer (G_OBJECT (first), (gpointer *) &first);

  service.release_name ();
  // Waiting for NULL shows the old proxy was freed, not merely left unused.
  kx::test::wait_until ([&] { return first == NULL; });
  service.own_name ();
  // The call waits until the manager reports an owner again; calling before that could reach the
  // bus while the name has no owner.
  kx::test::wait_until ([&] {
    g_autofree gchar *owner = g_dbus_object_manager_client_get_name_owner (
      G_DBUS_OBJECT_MANAGER_CLIENT (manager));
    return owner != NULL;
  });
  g_autoptr (GError) error = NULL;
  // The sync operation has to build a new proxy for the new owner and succeed through it.
  g_assert_true (kx_manager_scan_devices_sync (manager, NULL, &error));
  g_assert_no_error (error);
  g_assert_nonnull (kx_manager_peek_proxy (manager));
  // Exactly one recorded call: the operation above, sent once to the new owner.
  service.assert_calls ({ "ScanDevices ()" });
}

/* The service leaves the bus while a call waits: the call fails with the
 * bus's error, and the manager lists no objects and stays usable. */
static void
test_service_vanishes (void)
{
  ModemService service;
  service.add_manager_interface ();
  // Holding ScanDevices keeps the call pending, so the service leaves while a reply is still owed.
  service.hold ("ScanDevices");
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE);

  // vanish_mid_call makes the service leave during the pending call and returns the error that
  // call ended with.
  [[maybe_unused]] g_autoptr (GError) error = kx::test::vanish_mid_call<KXManager> (
    service, manager,
    [] (KXManager *m, GAsyncReadyCallback cb, gpointer d) { kx_manager_scan_devices (m, NULL, cb, d); },
    kx_manager_scan_devices_finish);
  // The name owner turns NULL once the manager has seen the service leave; the object check that
  // follows waits for this.
  kx::test::wait_until ([&] {
    g_autofree gchar *owner = g_dbus_object_manager_client_get_name_owner (
      G_DBUS_OBJECT_MANAGER_CLIENT (manager));
    return owner == NULL;
  });
  GList *objects = g_dbus_object_manager_get_objects (G_DBUS_OBJECT_MANAGER (manager));
  // An empty object list is a NULL GList, so this asserts that no objects are left.
  g_assert_null (objects);
}

/* What a client program does: a manager on the bus, the modem it lists, its
 * SIM and bearers as client objects, and one operation on each. */
static void
test_end_to_end (void)
{
  ModemService service;
  // The skeleton is kept so its properties can be set on the service's side below.
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  service.add_sim (sim_path);
  service.add_bearer ("/org/freedesktop/Kolvex1/Bearer/0");
  // Bearer paths go out as a NULL-terminated string array.
  const gchar *bearers[] = { "/org/freedesktop/Kolvex1/Bearer/0", NULL };
  service.run ([&] {
    kx_gdbus_modem_set_sim (skeleton, sim_path);
    kx_gdbus_modem_set_bearers (skeleton, bearers);
    kx_gdbus_modem_set_manufacturer (skeleton, "Kolvex");
  });
  // Built with do-not-auto-start, as a client would that does not want the bus to start the
  // service.
  g_autoptr (KXManager) manager = manager_new (service, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_DO_NOT_AUTO_START);
  g_autoptr (KXObject) object = lookup (manager, modem_path);
  // get_modem returns a new reference, released by g_autoptr.
  g_autoptr (KXModem) modem = kx_object_get_modem (object);
  g_assert_cmpstr (kx_modem_get_manufacturer (modem), ==, "Kolvex");

  g_autoptr (GError) error = NULL;
  g_assert_true (kx_modem_enable_sync (modem, NULL, &error));
  // Builds a KXSim for the path named in the modem's Sim property.
  g_autoptr (KXSim) sim = kx_modem_get_sim_sync (modem, NULL, &error);
  g_assert_no_error (error);
  g_assert_true (kx_sim_send_pin_sync (sim, "1234", NULL, &error));
  GList *list = kx_modem_list_bearers_sync (modem, NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpuint (g_list_length (list), ==, 1);
  // The single listed bearer is used before the list and its references are freed on the next
  // line.
  g_assert_true (kx_bearer_connect_sync (KX_BEARER (list->data), NULL, &error));
  g_list_free_full (list, g_object_unref);
  g_assert_no_error (error);

  /* An error the service names arrives in its domain. */
  service.fail ("Enable", "org.freedesktop.Kolvex1.Error.Core.NotFound", "gone");
  g_assert_false (kx_modem_disable_sync (modem, NULL, &error));
  // The named D-Bus error is mapped to KX_CORE_ERROR_NOT_FOUND, with the service's message "gone".
  kx::test::assert_remote_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND, "gone");

  std::vector<kx::test::RecordedCall> calls = service.calls ();
  // Four calls: the failed disable is recorded too, as the last one.
  g_assert_cmpuint (calls.size (), ==, 4);
  const char *expected[][2] = {
    { modem_path, "Enable (true,)" },
    { sim_path, "SendPin ('1234',)" },
    { "/org/freedesktop/Kolvex1/Bearer/0", "Connect ()" },
    { modem_path, "Enable (false,)" },
  };
  // The size was asserted to be 4 above, so the index stays inside the four expected rows.
  for (gsize i = 0; i < calls.size (); i++) {
    g_assert_cmpstr (calls[i].path.c_str (), ==, expected[i][0]);
    g_assert_cmpstr (calls[i].call.c_str (), ==, expected[i][1]);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // test_operations is added first so that no other test has made a manager, and so mapped the
  // error domains, before it runs.
  g_test_add_func ("/client/manager/operations", test_operations);
  g_test_add_func ("/client/manager/cancelled", test_cancelled);
  g_test_add_func ("/client/manager/version", test_version);
  g_test_add_func ("/client/manager/proxy-flags", test_proxy_flags);
  g_test_add_func ("/client/manager/owner-change", test_owner_change);
  g_test_add_func ("/client/manager/service-vanishes", test_service_vanishes);
  g_test_add_func ("/client/manager/interface-classes", test_interface_classes);
  g_test_add_func ("/client/manager/extension-classes-work", test_extension_classes_work);
  g_test_add_func ("/client/manager/other-objects", test_other_objects);
  g_test_add_func ("/client/manager/additions-and-removals", test_additions_and_removals);
  g_test_add_func ("/client/manager/end-to-end", test_end_to_end);
  return g_test_run ();
}
