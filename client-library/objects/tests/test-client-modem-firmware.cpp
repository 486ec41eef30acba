/* KXModemFirmware against the stand-in service: the update settings follow
 * their property (with the documented warnings for values the parser
 * refuses), List's reply becomes records in reply order with the selected
 * one found among them, and Select and List reach the wire in both forms. */

#include "client-test-private.h"
#include "kx-modem-firmware.h"

#include <vector>

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";

// Every test adds the interface with add_firmware before calling this.
static KXModemFirmware *
firmware_new (ModemService &service)
{
  return kx::test::client_object_new<KXModemFirmware> (service, KX_TYPE_MODEM_FIRMWARE,
                                                       modem_path,
                                                       "org.freedesktop.Kolvex1.Modem.Firmware");
}

// Registers a firmware skeleton at the modem path on the service and returns it cast to the
// generated interface type, so tests can set its properties.
static KxGdbusModemFirmware *
add_firmware (ModemService &service)
{
  return KX_GDBUS_MODEM_FIRMWARE (
    service.add_interface (modem_path, kx_gdbus_modem_firmware_skeleton_get_type ()));
}

static void
test_path (void)
{
  ModemService service;
  add_firmware (service);
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);

  // get_ and dup_ must give the same path; the dup_ copy belongs to the caller and is freed by
  // g_autofree.
  g_assert_cmpstr (kx_modem_firmware_get_path (firmware), ==, modem_path);
  g_autofree gchar *path = kx_modem_firmware_dup_path (firmware);
  g_assert_cmpstr (path, ==, modem_path);
}

static GVariant *
settings_value (const char *version)
{
  // The leading uint32 1 is the method that the test reads back as
  // KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT. The C literal's four backslashes become two in the
  // text format, and the parser turns those into one, which matches the single backslash expected
  // in the device ids. The version comes in through %s, which g_variant_new_parsed makes into a
  // string value, so callers pass plain text such as "1.0".
  return g_variant_new_parsed ("(uint32 1, {'device-ids': <['USB\\\\VID_1199&PID_9071']>, "
                               "'version': <%s>, 'fastboot-at': <'AT^FASTBOOT'>})",
                               version);
}

/* The record of the first read, then the record of each change, without a
 * call; get_ hands out new references to the record peek_ shows, and a
 * record obtained earlier outlives the change. */
static void
test_update_settings_follow_changes (void)
{
  ModemService service;
  KxGdbusModemFirmware *skeleton = add_firmware (service);
  // The value is set on the skeleton before the client exists, so the first read must show it
  // without waiting for any notification.
  service.run ([&] { kx_gdbus_modem_firmware_set_update_settings (skeleton, settings_value ("1.0")); });
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);

  KXFirmwareUpdateSettings *peeked = kx_modem_firmware_peek_update_settings (firmware);
  g_autoptr (KXFirmwareUpdateSettings) first = kx_modem_firmware_get_update_settings (firmware);
  g_assert_true (peeked == first);
  // The tuple's uint32 1 comes back as the FASTBOOT method, and each dictionary key fills its own
  // accessor.
  g_assert_cmpuint (kx_firmware_update_settings_get_method (first), ==,
                    KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT);
  g_assert_cmpstr (kx_firmware_update_settings_get_version (first), ==, "1.0");
  g_assert_cmpstr (kx_firmware_update_settings_get_fastboot_at (first), ==, "AT^FASTBOOT");
  const char *ids[] = { "USB\\VID_1199&PID_9071", NULL };
  g_assert_cmpstrv (kx_firmware_update_settings_get_device_ids (first), ids);

  service.run ([&] { kx_gdbus_modem_firmware_set_update_settings (skeleton, settings_value ("2.0")); });
  // Waiting for the notify makes sure the client has taken in the 2.0 value before the cache is
  // read again.
  kx::test::wait_notify (firmware, "update-settings");
  g_autoptr (KXFirmwareUpdateSettings) second = kx_modem_firmware_get_update_settings (firmware);
  g_assert_true (second != first);
  g_assert_cmpstr (kx_firmware_update_settings_get_version (second), ==, "2.0");
  g_assert_cmpstr (kx_firmware_update_settings_get_version (first), ==, "1.0");
  g_assert_true (kx_modem_firmware_peek_update_settings (firmware) == second);
  // Reading and following the property must not have sent any method call to the service.
  service.assert_calls ({});
}

/* A value the parser refuses: one warning at the first load, NULL from both
 * accessors and no second warning; a valid value mends the cache, and a
 * refused update warns with the update text and empties it. */
static void
test_refused_update_settings (void)
{
  ModemService service;
  KxGdbusModemFirmware *skeleton = add_firmware (service);
  service.run ([&] {
    kx_gdbus_modem_firmware_set_update_settings (
      skeleton, g_variant_new_parsed ("(uint32 1, {'version': <uint32 7>})"));
  });
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);

  // assert_warning passes on the lambda's result, here the NULL of the refused load, and requires
  // the initial-settings warning during it. The version given as uint32 7 instead of a string is
  // the refused value.
  g_assert_null (kx::test::assert_warning ("Invalid initial update settings: *", [&] {
    return kx_modem_firmware_get_update_settings (firmware);
  }));
  // This peek runs outside assert_warning, so it happens with no warning expected.
  g_assert_null (kx_modem_firmware_peek_update_settings (firmware));

  // A valid 3.0 value fills the cache again once its notify arrives.
  service.run ([&] { kx_gdbus_modem_firmware_set_update_settings (skeleton, settings_value ("3.0")); });
  kx::test::wait_notify (firmware, "update-settings");
  g_assert_cmpstr (kx_firmware_update_settings_get_version (
                     kx_modem_firmware_peek_update_settings (firmware)), ==, "3.0");

  // The set and the wait both sit inside assert_warning, because the refusal is logged while the
  // client handles the change, before any later read.
  kx::test::assert_warning ("Invalid update settings received: *", [&] {
    service.run ([&] {
      kx_gdbus_modem_firmware_set_update_settings (
        skeleton, g_variant_new_parsed ("(uint32 1, {'bogus': <'x'>})"));
    });
    kx::test::wait_notify (firmware, "update-settings");
  });
  // After the refused update both accessors give NULL rather than the earlier 3.0 record.
  g_assert_null (kx_modem_firmware_peek_update_settings (firmware));
  g_assert_null (kx_modem_firmware_get_update_settings (firmware));
}

/* A value of the wrong D-Bus type: GIO's warning; the proxy keeps the last
 * good value and so does the cache. */
static void
test_wrong_typed_update_settings (void)
{
  ModemService service;
  KxGdbusModemFirmware *skeleton = add_firmware (service);
  service.run ([&] { kx_gdbus_modem_firmware_set_update_settings (skeleton, settings_value ("1.0")); });
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);
  g_assert_nonnull (kx_modem_firmware_peek_update_settings (firmware));

  // The expectation has to be registered before emit_changed, because GIO logs the warning while
  // the proxy handles that signal.
  g_test_expect_message ("GLib-GIO", G_LOG_LEVEL_WARNING,
                         "Received property UpdateSettings with type s does not match expected "
                         "type (ua{sv}) in the expected interface");
  // emit_changed puts a string-typed UpdateSettings on the wire, a type the skeleton's typed
  // setter could not send.
  service.emit_changed (modem_path, "org.freedesktop.Kolvex1.Modem.Firmware",
                        "{'UpdateSettings': <'odd'>}");
  // The 4.0 value set after the odd one is what the wait below looks for.
  service.run ([&] { kx_gdbus_modem_firmware_set_update_settings (skeleton, settings_value ("4.0")); });
  /* The proxy notifies the refused value too: wait for the good one. */
  kx::test::wait_until ([&] {
    KXFirmwareUpdateSettings *peeked = kx_modem_firmware_peek_update_settings (firmware);
    return peeked != NULL && g_strcmp0 (kx_firmware_update_settings_get_version (peeked), "4.0") == 0;
  });
  // This is checked only after the wait, by which time the odd signal sent before the 4.0 change
  // has been handled.
  g_test_assert_expected_messages ();
  // get_ must agree with the record the wait saw through peek_.
  g_autoptr (KXFirmwareUpdateSettings) settings = kx_modem_firmware_get_update_settings (firmware);
  g_assert_cmpstr (kx_firmware_update_settings_get_version (settings), ==, "4.0");
}

/* ---- List ---------------------------------------------------------------- */

#define IMAGE(id) "{'unique-id': <'" id "'>, 'image-type': <uint32 1>}"
// GOBI_IMAGE has image type 2 and an extra gobi-pri-version field. The tests read only its unique
// id, so it serves as a second, distinct record that can share an id with IMAGE.
#define GOBI_IMAGE(id) "{'unique-id': <'" id "'>, 'image-type': <uint32 2>, 'gobi-pri-version': <'9'>}"
// NO_ID lacks unique-id, and the parser refuses it with no_id_message.
#define NO_ID "{'image-type': <uint32 1>}"
// BAD_TYPE carries the id as a uint32. The table matches its refusal only by the text starting
// with "Invalid".
#define BAD_TYPE "{'unique-id': <uint32 5>, 'image-type': <uint32 1>}"

// This is the error text expected when the first refused image of a reply lacks its unique id.
static const char no_id_message[] =
  "Cannot create Firmware properties from dictionary: mandatory parameter missing";

namespace {

// One row of the List table holds the reply to prime, the expected unique ids, where the selected
// record sits, and which warnings and error go with the call.
struct ListCase {
  const char *name;
  const char *reply;            /* "(saa{sv})" text */
  std::vector<const char *> ids; /* unique ids of the list, in order */
  // When set, the selected record must be the very object at this index of the installed list, not
  // merely one with the same id.
  int selected;                 /* index in the list, or -1 for none */
  // They are registered with g_test_expect_message and must be logged in this order.
  std::vector<const char *> warnings; /* globs, in the order logged */
  // When non-NULL, the call must fail with KX_CORE_ERROR_INVALID_ARGS and this message, and both
  // out arguments must stay NULL.
  const char *error;            /* core invalid-args message, or NULL for success */
};

} // namespace

// Traced examples: 'the later of two with the id' has two records both named fw-1 and expects
// index 1, the later one. 'image without an id beside a good one' drops the bad record with a
// warning and still succeeds with fw-1 at index 0. 'two bad images' logs both warnings but reports
// only the first image's error. 'bad image and a selected id' warns for the image, then for the
// missing selection, and fails.
static const ListCase list_cases[] = {
  { "nothing selected", "('', [" IMAGE ("fw-1") ", " IMAGE ("fw-2") "])", { "fw-1", "fw-2" }, -1,
    {}, NULL },
  { "second of three selected",
    "('fw-2', [" IMAGE ("fw-1") ", " IMAGE ("fw-2") ", " IMAGE ("fw-3") "])",
    { "fw-1", "fw-2", "fw-3" }, 1, {}, NULL },
  { "the later of two with the id", "('fw-1', [" IMAGE ("fw-1") ", " GOBI_IMAGE ("fw-1") "])",
    { "fw-1", "fw-1" }, 1, {}, NULL },
  { "selected not installed", "('fw-9', [" IMAGE ("fw-1") ", " IMAGE ("fw-2") "])",
    { "fw-1", "fw-2" }, -1,
    { "Selected image 'fw-9' was not found in the list of installed images" }, NULL },
  { "empty list with a selected id", "('fw-1', @aa{sv} [])", {}, -1,
    { "Selected image 'fw-1' was not found in the list of installed images" }, NULL },
  { "empty list, nothing selected", "('', @aa{sv} [])", {}, -1, {}, NULL },
  { "only image without an id", "('', [" NO_ID "])", {}, -1,
    { "Couldn't create firmware properties: *" }, no_id_message },
  { "image without an id beside a good one", "('fw-1', [" NO_ID ", " IMAGE ("fw-1") "])",
    { "fw-1" }, 0, { "Couldn't create firmware properties: *" }, NULL },
  { "two bad images: the first error", "('', [" NO_ID ", " BAD_TYPE "])", {}, -1,
    { "Couldn't create firmware properties: " "Cannot create*",
      "Couldn't create firmware properties: Invalid*" },
    no_id_message },
  { "bad image and a selected id", "('fw-1', [" NO_ID "])", {}, -1,
    { "Couldn't create firmware properties: *",
      "Selected image 'fw-1' was not found in the list of installed images" },
    no_id_message },
};

// Runs List in the chosen form so that each row checks both forms with the same code. The async
// form waits through kx::test::await and hands the result to list_finish.
static gboolean
list_in_form (KXModemFirmware *firmware, bool async, KXFirmwareProperties **selected,
              GList **installed, GError **error)
{
  if (!async)
    return kx_modem_firmware_list_sync (firmware, selected, installed, NULL, error);
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
    kx_modem_firmware_list (firmware, NULL, callback, data);
  });
  return kx_modem_firmware_list_finish (firmware, res, selected, installed, error);
}

static void
test_list_results (void)
{
  ModemService service;
  add_firmware (service);
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);

  // The reply is primed once per row and serves both the async and the sync call.
  for (const ListCase &row : list_cases) {
    service.reply ("List", g_variant_new_parsed (row.reply));
    for (bool async : { true, false }) {
      g_test_message ("%s (%s)", row.name, async ? "async" : "sync");
      // Expectations go in before the call because the warnings are logged during it.
      // assert_expected_messages then checks that they all came.
      for (const char *warning : row.warnings)
        g_test_expect_message (NULL, G_LOG_LEVEL_WARNING, warning);
      KXFirmwareProperties *selected = NULL;
      GList *installed = NULL;
      g_autoptr (GError) error = NULL;
      gboolean ok = list_in_form (firmware, async, &selected, &installed, &error);
      kx::test::assert_expected_messages (kx::test::Where::current ());

      // A failed List must hand nothing back, so both out arguments must still be NULL as they
      // were set before the call.
      if (row.error != NULL) {
        g_assert_false (ok);
        kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, row.error);
        g_assert_null (selected);
        g_assert_null (installed);
        continue;
      }
      g_assert_no_error (error);
      g_assert_true (ok);
      g_assert_cmpuint (g_list_length (installed), ==, row.ids.size ());
      guint i = 0;
      // Records must come in reply order, and i indexes row.ids alongside the list.
      for (GList *l = installed; l != NULL; l = l->next, i++)
        g_assert_cmpstr (kx_firmware_properties_get_unique_id (KX_FIRMWARE_PROPERTIES (l->data)),
                         ==, row.ids[i]);
      // Pointer equality shows that the selected record is taken from the installed list rather
      // than built separately.
      if (row.selected < 0)
        g_assert_null (selected);
      else
        g_assert_true (selected == g_list_nth_data (installed, row.selected));
      // The caller holds one reference to the selected record and one to each list entry. They are
      // released separately even when they point to the same object.
      g_clear_object (&selected);
      g_list_free_full (installed, g_object_unref);
    }
  }
}

/* A failed List leaves the caller's locations as they were. */
static void
test_list_failure_keeps_locations (void)
{
  ModemService service;
  add_firmware (service);
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);
  service.fail ("List", "org.freedesktop.Kolvex1.Error.Core.Unsupported", "no images");

  for (bool async : { true, false }) {
    // The service's address is a marker that List must not overwrite. It is only compared, never
    // used as a record or a list.
    auto *selected = reinterpret_cast<KXFirmwareProperties *> (&service);
    auto *installed = reinterpret_cast<GList *> (&service);
    g_autoptr (GError) error = NULL;
    g_assert_false (list_in_form (firmware, async, &selected, &installed, &error));
    kx::test::assert_remote_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "no images");
    // Both locations must still hold the marker after the failed call, in both forms.
    g_assert_true ((gpointer) selected == &service);
    g_assert_true ((gpointer) installed == &service);
  }
}

/* The two required locations and the unique id: each refused with its own
 * critical, FALSE, no error and no call. */
static void
test_preconditions (void)
{
  ModemService service;
  add_firmware (service);
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);
  KXFirmwareProperties *selected = NULL;
  GList *installed = NULL;
  GError *error = NULL;

  // assert_critical passes on the lambda's result. list_finish is even given a NULL result here,
  // and the critical still names the missing location.
  g_assert_false (kx::test::assert_critical (
    "kx_modem_firmware_list_sync: assertion 'selected != NULL' failed",
    [&] { return kx_modem_firmware_list_sync (firmware, NULL, &installed, NULL, &error); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_firmware_list_sync: assertion 'installed != NULL' failed",
    [&] { return kx_modem_firmware_list_sync (firmware, &selected, NULL, NULL, &error); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_firmware_list_finish: assertion 'selected != NULL' failed",
    [&] { return kx_modem_firmware_list_finish (firmware, NULL, NULL, NULL, &error); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_firmware_list_finish: assertion 'installed != NULL' failed",
    [&] { return kx_modem_firmware_list_finish (firmware, NULL, &selected, NULL, &error); }));

  // The empty string and NULL are both refused by the single unique_id check, in the sync form and
  // in the async form.
  for (const char *id : { "", (const char *) NULL }) {
    g_assert_false (kx::test::assert_critical (
      "kx_modem_firmware_select_sync: assertion 'unique_id != NULL && unique_id[0] != '\\0'' failed",
      [&] { return kx_modem_firmware_select_sync (firmware, id, NULL, &error); }));
    kx::test::assert_critical (
      "kx_modem_firmware_select: assertion 'unique_id != NULL && unique_id[0] != '\\0'' failed",
      [&] {
        // The callback asserts if it ever runs, since a refused select must not complete later.
        kx_modem_firmware_select (firmware, id, NULL,
                                  [] (GObject *, GAsyncResult *, gpointer) { g_assert_not_reached (); },
                                  NULL);
      });
  }
  // None of the refused calls set the error or touched the out arguments.
  g_assert_no_error (error);
  g_assert_null (selected);
  g_assert_null (installed);
  /* Nothing went out, and no callback is pending. */
  while (g_main_context_iteration (NULL, FALSE))
    ;
  service.assert_calls ({});
}

// Each Operation holds a name, the D-Bus method, the call text the service should record, and the
// async start, finish and sync forms that check_operation drives.
static const Operation<KXModemFirmware> operations[] = {
  { "select", "Select", "Select ('fw-2',)",
    [] (KXModemFirmware *f, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_firmware_select (f, "fw-2", NULL, cb, d);
    },
    kx_modem_firmware_select_finish,
    [] (KXModemFirmware *f, GError **e) { return kx_modem_firmware_select_sync (f, "fw-2", NULL, e); } },
  { "list", "List", "List ()",
    [] (KXModemFirmware *f, GAsyncReadyCallback cb, gpointer d) { kx_modem_firmware_list (f, NULL, cb, d); },
    [] (KXModemFirmware *f, GAsyncResult *res, GError **e) {
      // The List wrappers release the records and return only the success flag, which is all the
      // Operation's finish and sync forms report.
      g_autoptr (KXFirmwareProperties) selected = NULL;
      GList *installed = NULL;
      gboolean ok = kx_modem_firmware_list_finish (f, res, &selected, &installed, e);
      g_list_free_full (installed, g_object_unref);
      return ok;
    },
    [] (KXModemFirmware *f, GError **e) {
      g_autoptr (KXFirmwareProperties) selected = NULL;
      GList *installed = NULL;
      gboolean ok = kx_modem_firmware_list_sync (f, &selected, &installed, NULL, e);
      g_list_free_full (installed, g_object_unref);
      return ok;
    } },
};

static void
test_operations (void)
{
  ModemService service;
  add_firmware (service);
  // List gets a one-image reply so its operation can succeed; no reply is primed for Select here.
  service.reply ("List", g_variant_new_parsed ("('', [" IMAGE ("fw-1") "])"));
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);

  for (const Operation<KXModemFirmware> &op : operations)
    kx::test::check_operation (service, firmware, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  add_firmware (service);
  // Select is held at the service before the client is created, and check_cancelled drives select
  // with its own cancellable.
  service.hold ("Select");
  g_autoptr (KXModemFirmware) firmware = firmware_new (service);

  kx::test::check_cancelled<KXModemFirmware> (
    firmware,
    [] (KXModemFirmware *f, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_firmware_select (f, "fw-1", c, cb, d);
    },
    kx_modem_firmware_select_finish);
}

/* A firmware object whose cache was never loaded goes without a fault. */
static void
test_unloaded_dispose (void)
{
  ModemService service;
  add_firmware (service);
  KXModemFirmware *firmware = firmware_new (service);
  // Disposing twice and then dropping the last reference, which runs dispose again, checks that
  // dispose copes with a never-loaded cache and with repeated runs.
  g_object_run_dispose (G_OBJECT (firmware));
  g_object_run_dispose (G_OBJECT (firmware));
  g_object_unref (firmware);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Error domains are registered before any test is added or run.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/modem-firmware/path", test_path);
  g_test_add_func ("/client/modem-firmware/update-settings-follow-changes",
                   test_update_settings_follow_changes);
  g_test_add_func ("/client/modem-firmware/refused-update-settings", test_refused_update_settings);
  g_test_add_func ("/client/modem-firmware/wrong-typed-update-settings",
                   test_wrong_typed_update_settings);
  g_test_add_func ("/client/modem-firmware/list-results", test_list_results);
  g_test_add_func ("/client/modem-firmware/list-failure-keeps-locations",
                   test_list_failure_keeps_locations);
  g_test_add_func ("/client/modem-firmware/preconditions", test_preconditions);
  g_test_add_func ("/client/modem-firmware/operations", test_operations);
  g_test_add_func ("/client/modem-firmware/cancelled", test_cancelled);
  g_test_add_func ("/client/modem-firmware/unloaded-dispose", test_unloaded_dispose);
  return g_test_run ();
}
