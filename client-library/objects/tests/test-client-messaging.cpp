/* KXModemMessaging against the stand-in service: the storages cache follows
 * its property, listing builds one KXSms per path in reverse order (or
 * nothing, or fails whole), Create's reply becomes a KXSms, Delete reaches
 * the wire, errors come back in their domains, the interface's signals
 * reach the client object. */

#include "client-test-children-private.h"
#include "kx-modem-messaging.h"

#include <vector>

using kx::test::CallWatch;
using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
static const char sms_a[] = "/org/freedesktop/Kolvex1/SMS/1";
static const char sms_b[] = "/org/freedesktop/Kolvex1/SMS/2";
static const char sms_c[] = "/org/freedesktop/Kolvex1/SMS/3";

// setup is optional: an empty std::function leaves the skeleton's properties at their defaults.
static KxGdbusModemMessaging *
add_messaging (ModemService &service, const std::function<void (KxGdbusModemMessaging *)> &setup = {})
{
  return KX_GDBUS_MODEM_MESSAGING (service.add_interface (
    modem_path, KX_GDBUS_TYPE_MODEM_MESSAGING_SKELETON, [&] (gpointer skeleton) {
      if (setup)
        setup (KX_GDBUS_MODEM_MESSAGING (skeleton));
    }));
}

/* A message object whose Text names it, so a test can tell children apart. */
static void
add_sms (ModemService &service, const char *path)
{
  // Using the path as the text lets a check tell which object a KXSms was built for by reading its
  // text.
  service.add_interface (path, KX_GDBUS_TYPE_SMS_SKELETON, [&] (gpointer skeleton) {
    kx_gdbus_sms_set_text (KX_GDBUS_SMS (skeleton), path);
  });
}

// The default path is the one the service exports; another path gives a client for an object the
// service does not have.
static KXModemMessaging *
messaging_new (ModemService &service, const char *path = modem_path)
{
  return kx::test::client_object_new<KXModemMessaging> (
    service, KX_TYPE_MODEM_MESSAGING, path, "org.freedesktop.Kolvex1.Modem.Messaging");
}

static GVariant *
storages_variant (std::initializer_list<guint32> values)
{
  // Packs the listed values as an "au" array; an empty list gives an empty array, which the tests
  // use for the no-list case.
  return g_variant_new_fixed_array (G_VARIANT_TYPE_UINT32, std::data (values), values.size (),
                                    sizeof (guint32));
}

static void
test_storages (void)
{
  ModemService service;
  KxGdbusModemMessaging *skeleton = add_messaging (service, [] (KxGdbusModemMessaging *skeleton) {
    kx_gdbus_modem_messaging_set_supported_storages (
      skeleton, storages_variant ({ KX_SMS_STORAGE_SM, KX_SMS_STORAGE_ME }));
    kx_gdbus_modem_messaging_set_default_storage (skeleton, KX_SMS_STORAGE_ME);
  });
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);

  g_assert_cmpstr (kx_modem_messaging_get_path (messaging), ==, modem_path);
  g_autofree gchar *path = kx_modem_messaging_dup_path (messaging);
  g_assert_cmpstr (path, ==, modem_path);
  g_assert_cmpint (kx_modem_messaging_get_default_storage (messaging), ==, KX_SMS_STORAGE_ME);

  // The order SM then ME must survive the cache, and a second round shows that repeated reads
  // return the same list.
  static const KXSmsStorage expected[] = { KX_SMS_STORAGE_SM, KX_SMS_STORAGE_ME };
  for (int round = 0; round < 2; round++) {
    g_autofree KXSmsStorage *storages = NULL;
    guint n = 0;
    g_assert_true (kx_modem_messaging_get_supported_storages (messaging, &storages, &n));
    // Each round gets a fresh copy, freed by g_autofree, compared byte for byte with the expected
    // array.
    g_assert_cmpmem (storages, n * sizeof *storages, expected, sizeof expected);
  }
  const KXSmsStorage *peeked = NULL;
  guint n_peeked = 0;
  g_assert_true (kx_modem_messaging_peek_supported_storages (messaging, &peeked, &n_peeked));
  g_assert_cmpmem (peeked, n_peeked * sizeof *peeked, expected, sizeof expected);

  /* The cache follows the property. */
  service.run ([&] {
    kx_gdbus_modem_messaging_set_supported_storages (skeleton, storages_variant ({ KX_SMS_STORAGE_MT }));
  });
  // The cache is rebuilt only once the proxy has the new value, so the test waits for the notify
  // before it peeks.
  kx::test::wait_notify (messaging, "supported-storages");
  g_assert_true (kx_modem_messaging_peek_supported_storages (messaging, &peeked, &n_peeked));
  g_assert_cmpuint (n_peeked, ==, 1);
  g_assert_cmpint (peeked[0], ==, KX_SMS_STORAGE_MT);

  /* An empty list is no list: FALSE, the locations untouched. */
  service.run ([&] { kx_gdbus_modem_messaging_set_supported_storages (skeleton, storages_variant ({})); });
  kx::test::wait_notify (messaging, "supported-storages");
  // A sentinel pointer at an unrelated address, together with n set to 42, shows the getter writes
  // neither location when the list is empty.
  KXSmsStorage *untouched = (KXSmsStorage *) &n_peeked;
  guint n = 42;
  g_assert_false (kx_modem_messaging_get_supported_storages (messaging, &untouched, &n));
  g_assert_true (untouched == (KXSmsStorage *) &n_peeked);
  g_assert_cmpuint (n, ==, 42);
  // peek follows the same rule: FALSE, and n is still 42.
  g_assert_false (kx_modem_messaging_peek_supported_storages (messaging, &peeked, &n));
  g_assert_cmpuint (n, ==, 42);
  // Reading storages sends no calls; everything comes from the property cache.
  service.assert_calls ({});
}

/* No messaging object at all: no list, and the default storage reads 0. */
static void
test_storages_absent (void)
{
  ModemService service;
  add_messaging (service);
  // No object is exported at Modem/9, so the client has no properties to read.
  g_autoptr (KXModemMessaging) messaging = messaging_new (service, "/org/freedesktop/Kolvex1/Modem/9");

  KXSmsStorage *storages = NULL;
  guint n = 42;
  g_assert_false (kx_modem_messaging_get_supported_storages (messaging, &storages, &n));
  g_assert_null (storages);
  g_assert_cmpuint (n, ==, 42);
  // With no property to read, the getter returns the UNKNOWN storage.
  g_assert_cmpint (kx_modem_messaging_get_default_storage (messaging), ==, KX_SMS_STORAGE_UNKNOWN);
}

/* A value of another type never reaches the cache: the proxy drops it with
 * its own warning, and the storages stay as they were. */
static void
test_storages_wrong_type (void)
{
  ModemService service;
  add_messaging (service, [] (KxGdbusModemMessaging *skeleton) {
    kx_gdbus_modem_messaging_set_supported_storages (skeleton, storages_variant ({ KX_SMS_STORAGE_SM }));
  });
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);
  const KXSmsStorage *peeked = NULL;
  guint n = 0;
  // Confirms the one-entry cache is in place before the wrong-typed change arrives.
  g_assert_true (kx_modem_messaging_peek_supported_storages (messaging, &peeked, &n));

  g_test_expect_message ("GLib-GIO", G_LOG_LEVEL_WARNING,
                         "Received property SupportedStorages with type as does not match*");
  // SupportedStorages is sent as a string array, not "au"; the DefaultStorage change in the same
  // emission gives the test a notify it can wait for.
  service.emit_changed (modem_path, "org.freedesktop.Kolvex1.Modem.Messaging",
                        "{'SupportedStorages': <['sm']>, 'DefaultStorage': <uint32 3>}");
  // The wait is on default-storage because supported-storages is never notified for the rejected
  // value.
  kx::test::wait_notify (messaging, "default-storage");
  g_test_assert_expected_messages ();
  // The cache still holds the single SM entry from before the wrong-typed change.
  g_assert_true (kx_modem_messaging_peek_supported_storages (messaging, &peeked, &n));
  g_assert_cmpuint (n, ==, 1);
  g_assert_cmpint (peeked[0], ==, KX_SMS_STORAGE_SM);
}

// Three message paths for the shared listing checks; the wrappers cast the untyped parent back to
// KXModemMessaging for the list calls in each form.
static const kx::test::ChildListing listing = {
  modem_path, "org.freedesktop.Kolvex1.Modem.Messaging", kx_modem_messaging_get_type,
  kx_gdbus_modem_messaging_skeleton_get_type, "messages",
  "org.freedesktop.Kolvex1.Sms", kx_sms_get_type, kx_gdbus_sms_skeleton_get_type, "text",
  { sms_a, sms_b, sms_c },
  [] (gpointer m, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
    kx_modem_messaging_list (KX_MODEM_MESSAGING (m), c, cb, d);
  },
  [] (gpointer m, GAsyncResult *res, GError **e) {
    return kx_modem_messaging_list_finish (KX_MODEM_MESSAGING (m), res, e);
  },
  [] (gpointer m, GCancellable *c, GError **e) {
    return kx_modem_messaging_list_sync (KX_MODEM_MESSAGING (m), c, e);
  },
};

static KXSmsProperties *
request (void)
{
  // Text then number: the expected Create call lists the dictionary entries in that order.
  KXSmsProperties *properties = kx_sms_properties_new ();
  kx_sms_properties_set_text (properties, "Hello");
  kx_sms_properties_set_number (properties, "+15550100");
  return properties;
}

/* Create in both forms: the request's dictionary on the wire, the reply's
 * path as a loaded KXSms; errors come back with no construction tried. */
static void
test_create (void)
{
  ModemService service;
  add_messaging (service);
  add_sms (service, sms_c);
  // The service replies to Create with sms_c, which add_sms exported with its own path as its
  // text.
  service.reply ("Create", g_variant_new ("(o)", sms_c));
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);

  static const Operation<KXModemMessaging> create = {
    "create", "Create", "Create ({'text': <'Hello'>, 'number': <'+15550100'>},)",
    [] (KXModemMessaging *m, GAsyncReadyCallback cb, gpointer d) {
      g_autoptr (KXSmsProperties) p = request ();
      kx_modem_messaging_create (m, p, NULL, cb, d);
    },
    [] (KXModemMessaging *m, GAsyncResult *res, GError **e) {
      g_autoptr (KXSms) sms = kx_modem_messaging_create_finish (m, res, e);
      // Reading the text shows the KXSms arrived with its properties loaded, not just with its
      // path.
      if (sms != NULL)
        g_assert_cmpstr (kx_sms_get_text (sms), ==, sms_c);
      return (gboolean) (sms != NULL);
    },
    [] (KXModemMessaging *m, GError **e) {
      g_autoptr (KXSmsProperties) p = request ();
      g_autoptr (KXSms) sms = kx_modem_messaging_create_sync (m, p, NULL, e);
      if (sms != NULL)
        g_assert_cmpstr (kx_sms_get_path (sms), ==, sms_c);
      return (gboolean) (sms != NULL);
    },
  };
  // Counts GetNameOwner calls on the client connection, which this test takes as one per KXSms
  // constructed.
  CallWatch constructions (service.client (), "GetNameOwner");
  kx::test::check_operation (service, messaging, create);
  /* One construction per successful form; none for the errors. */
  g_assert_cmpuint (constructions.count (), ==, 2);
}

// The expected wire text shows the path goes out typed as an object path, not as a string.
static const Operation<KXModemMessaging> delete_operation = {
  "delete", "Delete", "Delete (objectpath '/org/freedesktop/Kolvex1/SMS/2',)",
  [] (KXModemMessaging *m, GAsyncReadyCallback cb, gpointer d) {
    kx_modem_messaging_delete (m, sms_b, NULL, cb, d);
  },
  kx_modem_messaging_delete_finish,
  [] (KXModemMessaging *m, GError **e) { return kx_modem_messaging_delete_sync (m, sms_b, NULL, e); },
};

static void
test_delete (void)
{
  ModemService service;
  add_messaging (service);
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);

  kx::test::check_operation (service, messaging, delete_operation);
}

/* A request that is no KXSmsProperties is the caller's mistake: a critical,
 * nothing sent, no callback. */
static void
test_create_without_request (void)
{
  ModemService service;
  add_messaging (service);
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);
  static const char refused[] =
    "kx_modem_messaging_create*: assertion 'KX_IS_SMS_PROPERTIES (properties)' failed";

  kx::test::assert_critical (refused, [&] {
    // The callback fails the test if it is ever called; the precondition has to reject the call
    // before anything is queued.
    kx_modem_messaging_create (messaging, NULL, NULL,
                               [] (GObject *, GAsyncResult *, gpointer) { g_assert_not_reached (); },
                               NULL);
  });
  // The sync form returns NULL after the same critical.
  g_assert_null (kx::test::assert_critical (refused, [&] {
    return kx_modem_messaging_create_sync (messaging, NULL, NULL, NULL);
  }));
  // Runs every pending source so that a callback queued by mistake would run, and fail, before the
  // calls are checked.
  while (g_main_context_iteration (NULL, FALSE))
    ;
  service.assert_calls ({});
}

static void
test_cancelled (void)
{
  ModemService service;
  add_messaging (service);
  service.hold ("Create");
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);

  kx::test::check_cancelled<KXModemMessaging> (
    messaging,
    [] (KXModemMessaging *m, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      // A fresh request each time; only the cancellable decides how the held Create ends.
      g_autoptr (KXSmsProperties) p = request ();
      kx_modem_messaging_create (m, p, c, cb, d);
    },
    [] (KXModemMessaging *m, GAsyncResult *res, GError **e) {
      return (gboolean) (kx_modem_messaging_create_finish (m, res, e) != NULL);
    });
}

/* The storages accessors check their locations after self. */
static void
test_storages_locations (void)
{
  ModemService service;
  add_messaging (service);
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);
  KXSmsStorage *storages = NULL;
  const KXSmsStorage *peeked = NULL;
  guint n = 0;

  // Each storages accessor is called with one location NULL; each must log its own critical and
  // return FALSE.
  g_assert_false (kx::test::assert_critical (
    "kx_modem_messaging_get_supported_storages: assertion 'storages != NULL' failed",
    [&] { return kx_modem_messaging_get_supported_storages (messaging, NULL, &n); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_messaging_get_supported_storages: assertion 'n_storages != NULL' failed",
    [&] { return kx_modem_messaging_get_supported_storages (messaging, &storages, NULL); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_messaging_peek_supported_storages: assertion 'storages != NULL' failed",
    [&] { return kx_modem_messaging_peek_supported_storages (messaging, NULL, &n); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_messaging_peek_supported_storages: assertion 'n_storages != NULL' failed",
    [&] { return kx_modem_messaging_peek_supported_storages (messaging, &peeked, NULL); }));
  // storages is still NULL, so the call with only n_storages NULL wrote nothing to it.
  g_assert_null (storages);
}

/* Added and Deleted from the service reach the client object as the
 * interface's "added" and "deleted" signals. */
static void
test_signals (void)
{
  ModemService service;
  KxGdbusModemMessaging *skeleton = add_messaging (service);
  g_autoptr (KXModemMessaging) messaging = messaging_new (service);
  std::vector<std::string> seen;

  // The unary plus turns the capture-free lambda into a plain function pointer for G_CALLBACK; the
  // received flag is added to the line only when TRUE.
  g_signal_connect (messaging, "added",
                    G_CALLBACK (+[] (KXModemMessaging *, const char *path, gboolean received,
                                     std::vector<std::string> *out) {
                      out->push_back (std::string ("added ") + path + (received ? " received" : ""));
                    }),
                    &seen);
  g_signal_connect (messaging, "deleted",
                    G_CALLBACK (+[] (KXModemMessaging *, const char *path,
                                     std::vector<std::string> *out) {
                      out->push_back (std::string ("deleted ") + path);
                    }),
                    &seen);
  // Both are emitted in one service-side step; the checks below need them to arrive in the order
  // sent.
  service.run ([&] {
    kx_gdbus_modem_messaging_emit_added (skeleton, sms_a, TRUE);
    kx_gdbus_modem_messaging_emit_deleted (skeleton, sms_b);
  });
  // Signals come over the bus, so the test polls until both have arrived before reading the
  // vector.
  kx::test::wait_until ([&] { return seen.size () == 2; });
  g_assert_cmpstr (seen[0].c_str (), ==, "added /org/freedesktop/Kolvex1/SMS/1 received");
  g_assert_cmpstr (seen[1].c_str (), ==, "deleted /org/freedesktop/Kolvex1/SMS/2");
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // No KXManager is made in this program, so the error domains are registered here before any test
  // expects errors in them.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/messaging/storages", test_storages);
  g_test_add_func ("/client/messaging/storages-absent", test_storages_absent);
  g_test_add_func ("/client/messaging/storages-wrong-type", test_storages_wrong_type);
  g_test_add_func ("/client/messaging/storages-locations", test_storages_locations);
  // Adds the shared listing tests for the table above under this path prefix.
  kx::test::add_children_listing_checks ("/client/messaging/list", &listing);
  g_test_add_func ("/client/messaging/create", test_create);
  g_test_add_func ("/client/messaging/create-without-request", test_create_without_request);
  g_test_add_func ("/client/messaging/delete", test_delete);
  g_test_add_func ("/client/messaging/cancelled", test_cancelled);
  g_test_add_func ("/client/messaging/signals", test_signals);
  return g_test_run ();
}
