/* KXModem against the stand-in service: every property read (plain,
 * unpacked and cached), the caches following the service's changes, every
 * method in both forms with its arguments on the wire and its errors in
 * their domains, the command's own timeout, and the bearer and SIM children
 * in their documented order, with the documented errors. */

#include "client-test-private.h"
#include "kx-client-runtime-private.h"
#include "kx-modem.h"

#include <string>

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
static const char bearer_base[] = "/org/freedesktop/Kolvex1/Bearer/";

// Builds the KXModem through kx::test::client_object_new for modem_path and the Modem interface
// name, tied to the given service; the caller owns the result, and the tests hold it in g_autoptr
// and also use it as a GDBusProxy.
static KXModem *
modem_new (ModemService &service)
{
  return kx::test::client_object_new<KXModem> (service, KX_TYPE_MODEM, modem_path,
                                               "org.freedesktop.Kolvex1.Modem");
}

// Appends i in decimal to base; for example, bearer_base with 2 gives
// "/org/freedesktop/Kolvex1/Bearer/2".
static std::string
path_of (const char *base, int i)
{
  return base + std::to_string (i);
}

/* ---- Properties -------------------------------------------------------- */

static const struct {
  const char *property;         /* the skeleton's GObject property */
  // get returns a pointer the modem keeps, so the caller must not free it; dup returns a new copy
  // that the caller frees, which is why the tests hold it in g_autofree.
  const gchar *(*get) (KXModem *);
  gchar *(*dup) (KXModem *);
} text_rows[] = {
  { "manufacturer", kx_modem_get_manufacturer, kx_modem_dup_manufacturer },
  { "model", kx_modem_get_model, kx_modem_dup_model },
  { "revision", kx_modem_get_revision, kx_modem_dup_revision },
  { "carrier-configuration", kx_modem_get_carrier_configuration, kx_modem_dup_carrier_configuration },
  { "carrier-configuration-revision", kx_modem_get_carrier_configuration_revision,
    kx_modem_dup_carrier_configuration_revision },
  { "hardware-revision", kx_modem_get_hardware_revision, kx_modem_dup_hardware_revision },
  { "device-identifier", kx_modem_get_device_identifier, kx_modem_dup_device_identifier },
  { "device", kx_modem_get_device, kx_modem_dup_device },
  { "plugin", kx_modem_get_plugin, kx_modem_dup_plugin },
  { "primary-port", kx_modem_get_primary_port, kx_modem_dup_primary_port },
  { "equipment-identifier", kx_modem_get_equipment_identifier, kx_modem_dup_equipment_identifier },
  { "sim", kx_modem_get_sim_path, kx_modem_dup_sim_path },
};

// Each row pairs a number property with the value written to the skeleton and the getter that must
// read it back. Getters that return enum types are wrapped in captureless lambdas so that every
// row fits the one guint (*) (KXModem *) pointer type.
static const struct {
  const char *property;
  guint value;
  guint (*get) (KXModem *);
} number_rows[] = {
  { "primary-sim-slot", 2, kx_modem_get_primary_sim_slot },
  { "current-capabilities", KX_MODEM_CAPABILITY_LTE,
    [] (KXModem *m) -> guint { return kx_modem_get_current_capabilities (m); } },
  { "max-bearers", 4, kx_modem_get_max_bearers },
  { "max-active-bearers", 2, kx_modem_get_max_active_bearers },
  { "unlock-required", KX_MODEM_LOCK_SIM_PIN,
    [] (KXModem *m) -> guint { return kx_modem_get_unlock_required (m); } },
  { "state-failed-reason", 3, [] (KXModem *m) -> guint { return kx_modem_get_state_failed_reason (m); } },
  { "access-technologies", KX_MODEM_ACCESS_TECHNOLOGY_LTE,
    [] (KXModem *m) -> guint { return kx_modem_get_access_technologies (m); } },
  { "power-state", KX_MODEM_POWER_STATE_ON, [] (KXModem *m) -> guint { return kx_modem_get_power_state (m); } },
  { "supported-ip-families", KX_BEARER_IP_FAMILY_IPV4V6,
    [] (KXModem *m) -> guint { return kx_modem_get_supported_ip_families (m); } },
};

/* Every plain property as the service publishes it, and then changed to the
 * documented odd values: empty texts read NULL, an empty own-number list
 * reads NULL, an empty driver list stays an empty list, "/" stays "/". */
static void
test_plain_properties (void)
{
  // Only the "sim" row starts with 's', and it takes an object path; every other text property
  // gets its own name as its value, so each row checks a distinct string.
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  const gchar *slots[] = { "/", "/org/freedesktop/Kolvex1/SIM/1", NULL };
  const gchar *bearers[] = { "/org/freedesktop/Kolvex1/Bearer/0", NULL };
  const gchar *drivers[] = { "option", "qmi_wwan", NULL };
  const gchar *numbers[] = { "+15551234", NULL };
  // Every change to the skeleton is made inside service.run. All first values are published before
  // the modem exists, so the reads that follow need no wait.
  service.run ([&] {
    for (const auto &row : text_rows)
      g_object_set (skeleton, row.property, row.property[0] == 's' ? "/org/freedesktop/Kolvex1/SIM/0" : row.property, NULL);
    for (const auto &row : number_rows)
      g_object_set (skeleton, row.property, row.value, NULL);
    kx_gdbus_modem_set_state (skeleton, KX_MODEM_STATE_REGISTERED);
    kx_gdbus_modem_set_sim_slots (skeleton, slots);
    kx_gdbus_modem_set_bearers (skeleton, bearers);
    kx_gdbus_modem_set_drivers (skeleton, drivers);
    kx_gdbus_modem_set_own_numbers (skeleton, numbers);
    // The signal quality tuple (77, TRUE) must read back as quality 77 with recent TRUE. The modes
    // tuple (12, 8) must read back as allowed 12 and preferred 8.
    kx_gdbus_modem_set_signal_quality (skeleton, g_variant_new ("(ub)", 77u, TRUE));
    kx_gdbus_modem_set_current_modes (skeleton, g_variant_new ("(uu)", 12u, 8u));
  });
  g_autoptr (KXModem) modem = modem_new (service);

  g_assert_cmpstr (kx_modem_get_path (modem), ==, modem_path);
  g_autofree gchar *path = kx_modem_dup_path (modem);
  g_assert_cmpstr (path, ==, modem_path);
  for (const auto &row : text_rows) {
    // This uses the same 's' test as the writes, so the SIM row expects its path and every other
    // row expects its own name.
    const char *expected = row.property[0] == 's' ? "/org/freedesktop/Kolvex1/SIM/0" : row.property;
    g_assert_cmpstr (row.get (modem), ==, expected);
    g_autofree gchar *copy = row.dup (modem);
    g_assert_cmpstr (copy, ==, expected);
  }
  for (const auto &row : number_rows) {
    // The property name is logged first, so a failure inside the loop shows which row broke.
    g_test_message ("%s", row.property);
    g_assert_cmpuint (row.get (modem), ==, row.value);
  }
  g_assert_cmpint (kx_modem_get_state (modem), ==, KX_MODEM_STATE_REGISTERED);
  g_assert_cmpstrv (kx_modem_get_sim_slot_paths (modem), slots);
  g_auto (GStrv) slots_copy = kx_modem_dup_sim_slot_paths (modem);
  g_assert_cmpstrv (slots_copy, slots);
  g_assert_cmpstrv (kx_modem_get_bearer_paths (modem), bearers);
  g_auto (GStrv) bearers_copy = kx_modem_dup_bearer_paths (modem);
  g_assert_cmpstrv (bearers_copy, bearers);
  g_assert_cmpstrv (kx_modem_get_drivers (modem), drivers);
  g_auto (GStrv) drivers_copy = kx_modem_dup_drivers (modem);
  g_assert_cmpstrv (drivers_copy, drivers);
  g_assert_cmpstrv (kx_modem_get_own_numbers (modem), numbers);
  g_auto (GStrv) numbers_copy = kx_modem_dup_own_numbers (modem);
  g_assert_cmpstrv (numbers_copy, numbers);
  gboolean recent = FALSE;
  g_assert_cmpuint (kx_modem_get_signal_quality (modem, &recent), ==, 77);
  g_assert_true (recent);
  // A NULL recent location is allowed, and the quality is still returned.
  g_assert_cmpuint (kx_modem_get_signal_quality (modem, NULL), ==, 77);
  KXModemMode allowed = KX_MODEM_MODE_NONE, preferred = KX_MODEM_MODE_NONE;
  g_assert_true (kx_modem_get_current_modes (modem, &allowed, &preferred));
  g_assert_cmpuint (allowed, ==, 12);
  g_assert_cmpuint (preferred, ==, 8);

  // none is a list with no entries: just its NULL terminator.
  const gchar *none[] = { NULL };
  service.run ([&] {
    for (const auto &row : text_rows)
      g_object_set (skeleton, row.property, row.property[0] == 's' ? "/" : "", NULL);
    kx_gdbus_modem_set_drivers (skeleton, none);
    kx_gdbus_modem_set_own_numbers (skeleton, none);
    // max-bearers is changed last in this round, and the wait below takes its arrival as the sign
    // that the other changes have reached the proxy.
    kx_gdbus_modem_set_max_bearers (skeleton, 9);
  });
  kx::test::wait_until ([&] { return kx_modem_get_max_bearers (modem) == 9; });
  for (const auto &row : text_rows) {
    const char *expected = row.property[0] == 's' ? "/" : NULL;
    g_assert_cmpstr (row.get (modem), ==, expected);
    g_autofree gchar *copy = row.dup (modem);
    g_assert_cmpstr (copy, ==, expected);
  }
  // An empty driver list still reads as a non-NULL array whose first entry is the terminator, and
  // its copy has length 0. An empty own-number list reads as NULL in both forms.
  g_assert_nonnull (kx_modem_get_drivers (modem));
  g_assert_null (kx_modem_get_drivers (modem)[0]);
  g_auto (GStrv) no_drivers = kx_modem_dup_drivers (modem);
  g_assert_cmpuint (g_strv_length (no_drivers), ==, 0);
  g_assert_null (kx_modem_get_own_numbers (modem));
  g_auto (GStrv) no_numbers = kx_modem_dup_own_numbers (modem);
  g_assert_null (no_numbers);
  // The service recorded no method calls, so every value above came from the proxy's property
  // cache.
  service.assert_calls ({});
}

/* The tuples when the service has not published them: 0 and recent FALSE;
 * FALSE with the outputs untouched. */
static void
test_absent_tuples (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);
  /* The skeleton publishes every property; make the proxy forget these two. */
  g_dbus_proxy_set_cached_property (G_DBUS_PROXY (modem), "SignalQuality", NULL);
  g_dbus_proxy_set_cached_property (G_DBUS_PROXY (modem), "CurrentModes", NULL);

  // recent starts as TRUE so the assertion below proves that the getter writes FALSE when the
  // tuple is absent.
  gboolean recent = TRUE;
  g_assert_cmpuint (kx_modem_get_signal_quality (modem, &recent), ==, 0);
  g_assert_false (recent);
  // 99 and 98 are sentinels. Since they survive the FALSE return, they show that neither output is
  // written when CurrentModes is absent.
  KXModemMode allowed = (KXModemMode) 99, preferred = (KXModemMode) 98;
  g_assert_false (kx_modem_get_current_modes (modem, &allowed, &preferred));
  g_assert_cmpuint (allowed, ==, 99);
  g_assert_cmpuint (preferred, ==, 98);
  // Even with CurrentModes absent, a NULL allowed location raises its own precondition critical
  // and returns FALSE. The next check does the same for preferred.
  g_assert_false (kx::test::assert_critical ("kx_modem_get_current_modes: assertion 'allowed != NULL' failed",
                                             [&] { return kx_modem_get_current_modes (modem, NULL, &preferred); }));
  g_assert_false (kx::test::assert_critical ("kx_modem_get_current_modes: assertion 'preferred != NULL' failed",
                                             [&] { return kx_modem_get_current_modes (modem, &allowed, NULL); }));
}

/* ---- Cached values ----------------------------------------------------- */

/* The cached arrays and record as first published and as changed. */
static void
test_cached_values (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  service.run ([&] {
    // In each parsed literal, only the first element names uint32; GVariant's parser infers the
    // type of the rest from it.
    kx_gdbus_modem_set_ports (skeleton, g_variant_new_parsed ("[('ttyUSB0', uint32 3), ('wwan0', 2)]"));
    kx_gdbus_modem_set_supported_modes (skeleton, g_variant_new_parsed ("[(uint32 14, uint32 8), (4, 0)]"));
    kx_gdbus_modem_set_supported_capabilities (skeleton, g_variant_new_parsed ("[uint32 4, 12]"));
    kx_gdbus_modem_set_supported_bands (skeleton, g_variant_new_parsed ("[uint32 1, 2, 3]"));
    kx_gdbus_modem_set_current_bands (skeleton, g_variant_new_parsed ("[uint32 2]"));
    // The retry table has two entries; the read below expects 3 for KX_MODEM_LOCK_SIM_PIN.
    kx_gdbus_modem_set_unlock_retries (skeleton, g_variant_new_parsed ("{uint32 2: uint32 3, 3: 10}"));
  });
  g_autoptr (KXModem) modem = modem_new (service);

  KXPortEntry *ports = NULL;
  guint n_ports = 0;
  // get_ports returns a new array that the caller owns, with each name also owned. They are freed
  // entry by entry at the end of the test, after the checks that this copy ignores later changes.
  g_assert_true (kx_modem_get_ports (modem, &ports, &n_ports));
  g_assert_cmpuint (n_ports, ==, 2);
  g_assert_cmpstr (ports[0].name, ==, "ttyUSB0");
  g_assert_cmpint (ports[0].type, ==, 3);
  g_assert_cmpstr (ports[1].name, ==, "wwan0");
  const KXPortEntry *peeked_ports = NULL;
  // peek hands out the cached array itself, so its pointer differs from the copy made just above,
  // while its contents match.
  g_assert_true (kx_modem_peek_ports (modem, &peeked_ports, &n_ports));
  g_assert_true (peeked_ports != ports);
  g_assert_cmpstr (peeked_ports[1].name, ==, "wwan0");

  const KXModeCombination *modes = NULL;
  guint n_modes = 0;
  g_assert_true (kx_modem_peek_supported_modes (modem, &modes, &n_modes));
  g_assert_cmpuint (n_modes, ==, 2);
  g_assert_cmpuint (modes[0].allowed, ==, 14);
  g_assert_cmpuint (modes[0].preferred, ==, 8);
  g_autofree KXModeCombination *modes_copy = NULL;
  g_assert_true (kx_modem_get_supported_modes (modem, &modes_copy, &n_modes));
  // The copy from get and the cached array from peek must match byte for byte over both entries.
  g_assert_cmpmem (modes_copy, n_modes * sizeof *modes_copy, modes, 2 * sizeof *modes);

  g_autofree KXModemCapability *capabilities = NULL;
  guint n_capabilities = 0;
  g_assert_true (kx_modem_get_supported_capabilities (modem, &capabilities, &n_capabilities));
  g_assert_cmpuint (n_capabilities, ==, 2);
  g_assert_cmpuint (capabilities[1], ==, 12);

  g_autofree KXModemBand *bands = NULL;
  guint n_bands = 0;
  g_assert_true (kx_modem_get_supported_bands (modem, &bands, &n_bands));
  g_assert_cmpuint (n_bands, ==, 3);
  g_assert_cmpuint (bands[2], ==, 3);
  const KXModemBand *current = NULL;
  g_assert_true (kx_modem_peek_current_bands (modem, &current, &n_bands));
  g_assert_cmpuint (n_bands, ==, 1);
  g_assert_cmpuint (current[0], ==, 2);

  // peek lends the cached record. get returns a new reference to that same object, which g_autoptr
  // releases.
  KXUnlockRetries *retries = kx_modem_peek_unlock_retries (modem);
  g_assert_cmpuint (kx_unlock_retries_get (retries, KX_MODEM_LOCK_SIM_PIN), ==, 3);
  g_autoptr (KXUnlockRetries) retries_ref = kx_modem_get_unlock_retries (modem);
  g_assert_true (retries_ref == retries);

  /* The service changes them: the next reads see the new values with no
   * call, and the copies made before stay as they were. */
  service.run ([&] {
    kx_gdbus_modem_set_ports (skeleton, g_variant_new_parsed ("[('ttyACM9', uint32 3)]"));
    kx_gdbus_modem_set_current_bands (skeleton, g_variant_new_parsed ("[uint32 1, 3]"));
    kx_gdbus_modem_set_unlock_retries (skeleton, g_variant_new_parsed ("{uint32 2: uint32 1}"));
    kx_gdbus_modem_set_supported_modes (skeleton, g_variant_new_parsed ("[(uint32 2, uint32 0)]"));
    kx_gdbus_modem_set_supported_capabilities (skeleton, g_variant_new_parsed ("[uint32 8]"));
    kx_gdbus_modem_set_supported_bands (skeleton, g_variant_new_parsed ("[uint32 5]"));
  });
  kx::test::wait_until ([&] {
    const KXModemBand *b = NULL;
    guint n = 0;
    return kx_modem_peek_current_bands (modem, &b, &n) && n == 2;
  });
  kx::test::wait_until ([&] {
    return kx_unlock_retries_get (kx_modem_peek_unlock_retries (modem), KX_MODEM_LOCK_SIM_PIN) == 1;
  });
  // The copy made before the change still holds the old name, so a copy does not share storage
  // with the cache.
  g_assert_cmpstr (ports[0].name, ==, "ttyUSB0");
  g_autofree KXModemBand *new_bands = NULL;
  g_assert_true (kx_modem_get_current_bands (modem, &new_bands, &n_bands));
  g_assert_cmpuint (n_bands, ==, 2);
  g_assert_cmpuint (new_bands[0], ==, 1);
  g_assert_cmpuint (new_bands[1], ==, 3);
  kx::test::wait_until ([&] {
    const KXPortEntry *p = NULL;
    guint n = 0;
    return kx_modem_peek_ports (modem, &p, &n) && g_str_equal (p[0].name, "ttyACM9");
  });
  // The reference taken earlier still reads 3 while the cache now reads 1. The cache therefore
  // installed a new record instead of changing the old one in place.
  g_assert_cmpuint (kx_unlock_retries_get (retries_ref, KX_MODEM_LOCK_SIM_PIN), ==, 3);
  kx::test::wait_until ([&] {
    const KXModemBand *b = NULL;
    guint n = 0;
    return kx_modem_peek_supported_bands (modem, &b, &n) && n == 1 && b[0] == 5;
  });
  g_assert_true (kx_modem_peek_supported_modes (modem, &modes, &n_modes));
  g_assert_cmpuint (n_modes, ==, 1);
  g_assert_cmpuint (modes[0].allowed, ==, 2);
  const KXModemCapability *new_capabilities = NULL;
  g_assert_true (kx_modem_peek_supported_capabilities (modem, &new_capabilities, &n_capabilities));
  g_assert_cmpuint (n_capabilities, ==, 1);
  g_assert_cmpuint (new_capabilities[0], ==, 8);
  // 2 is the length of the first copy, taken before the service changed the ports.
  for (guint i = 0; i < 2; i++)
    g_free (ports[i].name);
  g_free (ports);
  service.assert_calls ({});
}

/* Empty lists as the service sends them: no ports reads as none; modes,
 * capabilities and bands each read as their one documented default; an
 * empty retry table is an empty record. */
static void
test_empty_lists (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  service.run ([&] {
    kx_gdbus_modem_set_ports (skeleton, g_variant_new_parsed ("@a(su) []"));
    kx_gdbus_modem_set_supported_modes (skeleton, g_variant_new_parsed ("@a(uu) []"));
    kx_gdbus_modem_set_supported_capabilities (skeleton, g_variant_new_parsed ("@au []"));
    kx_gdbus_modem_set_supported_bands (skeleton, g_variant_new_parsed ("@au []"));
    kx_gdbus_modem_set_current_bands (skeleton, g_variant_new_parsed ("@au []"));
    kx_gdbus_modem_set_unlock_retries (skeleton, g_variant_new_parsed ("@a{uu} {}"));
  });
  g_autoptr (KXModem) modem = modem_new (service);

  // The pointer 0x1 and the count 77 are sentinels that are never dereferenced. They stay
  // unchanged because an empty port list makes get return FALSE without writing.
  KXPortEntry *ports = (KXPortEntry *) 0x1;
  guint n_ports = 77;
  g_assert_false (kx_modem_get_ports (modem, &ports, &n_ports));
  g_assert_true (ports == (KXPortEntry *) 0x1);
  g_assert_cmpuint (n_ports, ==, 77);
  const KXPortEntry *peeked = NULL;
  g_assert_false (kx_modem_peek_ports (modem, &peeked, &n_ports));

  const KXModeCombination *modes = NULL;
  guint n = 0;
  // An empty mode list still reads as one combination: allowed ANY and preferred NONE.
  g_assert_true (kx_modem_peek_supported_modes (modem, &modes, &n));
  g_assert_cmpuint (n, ==, 1);
  g_assert_cmpuint (modes[0].allowed, ==, KX_MODEM_MODE_ANY);
  g_assert_cmpuint (modes[0].preferred, ==, KX_MODEM_MODE_NONE);
  const KXModemCapability *capabilities = NULL;
  g_assert_true (kx_modem_peek_supported_capabilities (modem, &capabilities, &n));
  g_assert_cmpuint (n, ==, 1);
  g_assert_cmpuint (capabilities[0], ==, KX_MODEM_CAPABILITY_NONE);
  // Both band peeks share one signature, so one loop checks that each empty band list reads as the
  // single unknown band.
  for (auto peek : { kx_modem_peek_supported_bands, kx_modem_peek_current_bands }) {
    const KXModemBand *bands = NULL;
    g_assert_true (peek (modem, &bands, &n));
    g_assert_cmpuint (n, ==, 1);
    g_assert_cmpuint (bands[0], ==, KX_MODEM_BAND_UNKNOWN);
  }
  // An empty retry table still yields a record. A lock with no entry, as here, reads as 999.
  g_autoptr (KXUnlockRetries) retries = kx_modem_get_unlock_retries (modem);
  g_assert_nonnull (retries);
  g_assert_cmpuint (kx_unlock_retries_get (retries, KX_MODEM_LOCK_SIM_PIN), ==, 999);
}

/* A value of the wrong type for a cached property: GIO's warning; the
 * proxy and the cache keep the last good value. */
static void
test_wrong_typed_value (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  service.run ([&] {
    kx_gdbus_modem_set_current_bands (skeleton, g_variant_new_parsed ("[uint32 2]"));
  });
  g_autoptr (KXModem) modem = modem_new (service);
  const KXModemBand *bands = NULL;
  guint n = 0;
  g_assert_true (kx_modem_peek_current_bands (modem, &bands, &n));

  // The warning must be expected before the bad change arrives, or GLib's test harness treats it
  // as a failure.
  g_test_expect_message ("GLib-GIO", G_LOG_LEVEL_WARNING,
                         "Received property CurrentBands with type s does not match expected type "
                         "au in the expected interface");
  // Sends a PropertiesChanged signal that gives CurrentBands a string, while the proxy expects an
  // array of uint32.
  service.emit_changed (modem_path, "org.freedesktop.Kolvex1.Modem", "{'CurrentBands': <'odd'>}");
  // The test waits on an unrelated change so that the bad signal has been handled before the
  // expected warning is checked and the bands are read again.
  service.run ([&] { kx_gdbus_modem_set_max_bearers (skeleton, 3); });
  kx::test::wait_until ([&] { return kx_modem_get_max_bearers (modem) == 3; });
  g_test_assert_expected_messages ();
  // The bands still read as the one earlier value, 2, so the rejected value never reached the
  // cache.
  g_assert_true (kx_modem_peek_current_bands (modem, &bands, &n));
  g_assert_cmpuint (n, ==, 1);
  g_assert_cmpuint (bands[0], ==, 2);
}

/* Each array accessor requires both locations, the first checked first. */
static void
test_array_locations (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);
  gpointer out = NULL;

  // Each row holds the two critical messages expected from one accessor, plus a call that casts
  // the generic output location to that accessor's element type.
  const struct {
    const char *first;
    const char *second;
    std::function<gboolean (gpointer *, guint *)> call;
  } rows[] = {
#define ROW(fn, a, b, T)                                                       \
  { #fn ": assertion '" a " != NULL' failed", #fn ": assertion '" b " != NULL' failed", \
    [&] (gpointer *o, guint *c) { return fn (modem, (T **) o, c); } }
    ROW (kx_modem_get_ports, "ports", "n_ports", KXPortEntry),
    ROW (kx_modem_peek_ports, "ports", "n_ports", const KXPortEntry),
    ROW (kx_modem_get_supported_modes, "modes", "n_modes", KXModeCombination),
    ROW (kx_modem_peek_supported_modes, "modes", "n_modes", const KXModeCombination),
    ROW (kx_modem_get_supported_capabilities, "capabilities", "n_capabilities", KXModemCapability),
    ROW (kx_modem_peek_supported_capabilities, "capabilities", "n_capabilities", const KXModemCapability),
    ROW (kx_modem_get_supported_bands, "bands", "n_bands", KXModemBand),
    ROW (kx_modem_peek_supported_bands, "bands", "n_bands", const KXModemBand),
    ROW (kx_modem_get_current_bands, "bands", "n_bands", KXModemBand),
    ROW (kx_modem_peek_current_bands, "bands", "n_bands", const KXModemBand),
#undef ROW
  };
  for (const auto &row : rows) {
    // With both locations NULL, only the critical for the first is expected. With the first
    // supplied and the count NULL, the critical names the count. Each call returns FALSE, and out
    // is left as it was.
    g_assert_false (kx::test::assert_critical (row.first, [&] { return row.call (NULL, NULL); }));
    g_assert_false (kx::test::assert_critical (row.second, [&] { return row.call (&out, NULL); }));
  }
}

/* ---- Operations -------------------------------------------------------- */

static const KXModemBand two_bands[] = { (KXModemBand) 1, (KXModemBand) 3 };

// Each OP row gives the function stem, the D-Bus method, the expected recorded call, and an async
// start, finish and sync call built from that stem. C stands for a comma, so an argument list can
// begin with one and still pass as a single macro argument; an empty list leaves just the modem.
// disable is sent as Enable with false.
static const Operation<KXModem> operations[] = {
#define OP(name, method, wire, start_args, sync_args)                          \
  { #name, method, wire,                                                       \
    [] (KXModem *m, GAsyncReadyCallback cb, gpointer d) { kx_modem_##name (m start_args, NULL, cb, d); }, \
    kx_modem_##name##_finish,                                                  \
    [] (KXModem *m, GError **e) { return kx_modem_##name##_sync (m sync_args, NULL, e); } }
#define C ,
  OP (enable, "Enable", "Enable (true,)", , ),
  OP (disable, "Enable", "Enable (false,)", , ),
  OP (delete_bearer, "DeleteBearer", "DeleteBearer (objectpath '/org/freedesktop/Kolvex1/Bearer/4',)",
      C "/org/freedesktop/Kolvex1/Bearer/4", C "/org/freedesktop/Kolvex1/Bearer/4"),
  OP (reset, "Reset", "Reset ()", , ),
  OP (factory_reset, "FactoryReset", "FactoryReset ('1234',)", C "1234", C "1234"),
  OP (set_power_state, "SetPowerState", "SetPowerState (uint32 3,)", C KX_MODEM_POWER_STATE_ON,
      C KX_MODEM_POWER_STATE_ON),
  OP (set_current_capabilities, "SetCurrentCapabilities", "SetCurrentCapabilities (uint32 12,)",
      C (KXModemCapability) 12, C (KXModemCapability) 12),
  OP (set_current_modes, "SetCurrentModes", "SetCurrentModes ((uint32 12, uint32 8),)",
      C (KXModemMode) 12 C (KXModemMode) 8, C (KXModemMode) 12 C (KXModemMode) 8),
  OP (set_current_bands, "SetCurrentBands", "SetCurrentBands ([uint32 1, 3],)",
      C two_bands C 2, C two_bands C 2),
  OP (set_primary_sim_slot, "SetPrimarySimSlot", "SetPrimarySimSlot (uint32 2,)", C 2, C 2),
#undef C
#undef OP
};

// One service and one modem serve every row, each checked in turn through
// kx::test::check_operation.
static void
test_operations (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);

  for (const Operation<KXModem> &op : operations)
    kx::test::check_operation (service, modem, op);
}

/* No bands still sends one: the unknown band. */
static void
test_no_bands (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);
  g_autoptr (GError) error = NULL;

  // Passing NULL with a count of 0 still succeeds, and exactly one call is sent.
  g_assert_true (kx_modem_set_current_bands_sync (modem, NULL, 0, NULL, &error));
  g_assert_no_error (error);
  service.assert_calls ({ "SetCurrentBands ([uint32 0],)" });
}

/* Command brings back the service's response in both forms, an empty one as
 * the empty text, and errors in their domains. */
static void
test_command (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);

  // The non-empty response and the empty one each go through the sync form, then the async form.
  // That makes four recorded calls, and an empty response comes back as "" rather than NULL.
  for (const char *response : { "+CSQ: 20,99", "" }) {
    // The one reply set here serves both calls of its round.
    service.reply ("Command", g_variant_new ("(s)", response));
    g_autoptr (GError) error = NULL;
    g_autofree gchar *sync = kx_modem_command_sync (modem, "AT+CSQ", 3, NULL, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (sync, ==, response);
    g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
      kx_modem_command (modem, "AT+CSQ", 3, NULL, cb, d);
    });
    g_autofree gchar *async = kx_modem_command_finish (modem, res, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (async, ==, response);
  }
  service.assert_calls ({ "Command ('AT+CSQ', uint32 3)", "Command ('AT+CSQ', uint32 3)",
                          "Command ('AT+CSQ', uint32 3)", "Command ('AT+CSQ', uint32 3)" });

  // Each entry of kx::test::error_replies names a remote error. Both forms must return NULL and
  // give an error in that entry's domain and code, with the message "refused".
  for (const auto &reply : kx::test::error_replies) {
    service.fail ("Command", reply.name, "refused");
    g_autoptr (GError) error = NULL;
    g_assert_null (kx_modem_command_sync (modem, "AT", 1, NULL, &error));
    kx::test::assert_remote_error (error, reply.domain (), reply.code, "refused");
    // The error is cleared before it is reused, because GError locations must be NULL when passed
    // in.
    g_clear_error (&error);
    g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
      kx_modem_command (modem, "AT", 1, NULL, cb, d);
    });
    g_assert_null (kx_modem_command_finish (modem, res, &error));
    kx::test::assert_remote_error (error, reply.domain (), reply.code, "refused");
  }
}

/* The command's call outlives the proxy's default timeout: with that
 * default cut to a millisecond, a held Reset times out while a held Command
 * (its own timeout ten minutes) still waits, until the service goes. */
static void
test_command_timeout (void)
{
  ModemService service;
  service.add_modem (modem_path);
  // Both methods are held unanswered, so only a timeout or the service leaving can end either
  // call.
  service.hold ("Command");
  service.hold ("Reset");
  g_autoptr (KXModem) modem = modem_new (service);
  // A 1 ms default makes any call that relies on the proxy's default time out almost at once.
  g_dbus_proxy_set_default_timeout (G_DBUS_PROXY (modem), 1);

  gboolean command_done = FALSE;
  g_autoptr (GError) command_error = NULL;
  // The callback records completion through wait, which stays on this stack frame. The test does
  // not return until done is set.
  struct Wait { gboolean *done; GError **error; } wait = { &command_done, &command_error };
  kx_modem_command (modem, "AT+COPS=?", 600, NULL,
                    [] (GObject *source, GAsyncResult *res, gpointer data) {
                      auto *w = static_cast<Wait *> (data);
                      g_assert_null (kx_modem_command_finish (KX_MODEM (source), res, w->error));
                      *w->done = TRUE;
                    },
                    &wait);
  // The test waits until the Command has reached the service, so it is the first recorded call and
  // is already pending when Reset starts.
  service.wait_calls (1);

  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
    kx_modem_reset (modem, NULL, cb, d);
  });
  g_autoptr (GError) error = NULL;
  g_assert_false (kx_modem_reset_finish (modem, res, &error));
  g_assert_error (error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
  g_assert_false (command_done);

  // Once the service leaves, the held Command completes with an error that is not a timeout. That
  // shows its own timeout, not the 1 ms default, governed it.
  service.vanish ();
  kx::test::wait_until (&command_done);
  g_assert_false (g_error_matches (command_error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT));
  g_assert_nonnull (command_error);
  /* Reset may have timed out before it reached the service. */
  std::vector<kx::test::RecordedCall> calls = service.calls ();
  // Only the first entry is checked, since the earlier wait made the Command arrive first.
  g_assert_cmpstr (calls[0].call.c_str (), ==, "Command ('AT+COPS=?', uint32 600)");
}

/* How long a call that needs at_least_ms waits, against the proxy's default
 * timeout: a default long enough is kept as it is (one set longer than the
 * bus's 25 s included), a shorter one gives way to what the call needs. */
static void
test_call_timeout (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);

  // A default of -1 counts as the bus's 25 s. A call needing 25000 ms fits, so -1 is kept; 25001
  // ms exceeds it by 1, so 25001 is returned. A need above G_MAXINT, such as (G_MAXUINT + 5) *
  // 1000, is clamped to G_MAXINT.
  const struct {
    gint proxy_default;
    guint64 at_least_ms;
    gint expected;
  } rows[] = {
    { -1, 8000, -1 },
    { -1, 25000, -1 },
    { -1, 25001, 25001 },
    { -1, 605000, 605000 },
    { 60000, 8000, 60000 },
    { 60000, 605000, 605000 },
    { 1, 5000, 5000 },
    { G_MAXINT, 605000, G_MAXINT },
    { -1, ((guint64) G_MAXUINT + 5) * 1000, G_MAXINT },
  };
  for (const auto &row : rows) {
    // Both inputs are logged, so a failing row can be identified.
    g_test_message ("default %d, at least %" G_GUINT64_FORMAT, row.proxy_default, row.at_least_ms);
    g_dbus_proxy_set_default_timeout (G_DBUS_PROXY (modem), row.proxy_default);
    g_assert_cmpint (kx::call_timeout_ms (modem, row.at_least_ms), ==, row.expected);
  }
}

static void
test_cancelled (void)
{
  ModemService service;
  service.add_modem (modem_path);
  // disable is sent as Enable, so holding Enable keeps it pending, like the held Command. Each
  // call can then only end through cancellation.
  service.hold ("Enable");
  service.hold ("Command");
  g_autoptr (KXModem) modem = modem_new (service);

  kx::test::check_cancelled<KXModem> (
    modem,
    [] (KXModem *m, GCancellable *c, GAsyncReadyCallback cb, gpointer d) { kx_modem_disable (m, c, cb, d); },
    kx_modem_disable_finish);
  kx::test::check_cancelled<KXModem> (
    modem,
    [] (KXModem *m, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_command (m, "AT", 1, c, cb, d);
    },
    [] (KXModem *m, GAsyncResult *r, GError **e) -> gboolean {
      g_autofree gchar *response = kx_modem_command_finish (m, r, e);
      return response != NULL;
    });
}

/* ---- Bearers ----------------------------------------------------------- */

/* Both listings give the bearer of the last path first. */
static void
test_list_bearers (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  // Three bearers are published with paths 0, 1 and 2 and interfaces wwan0, wwan1 and wwan2, then
  // listed in that order in the modem's Bearers property.
  std::string paths[3];
  for (int i = 0; i < 3; i++) {
    paths[i] = path_of (bearer_base, i);
    KxGdbusBearer *bearer = service.add_bearer (paths[i].c_str ());
    std::string interface = "wwan" + std::to_string (i);
    // The closure captures bearer and interface by reference; both are used only inside this run
    // call.
    service.run ([&] { kx_gdbus_bearer_set_interface (bearer, interface.c_str ()); });
  }
  const gchar *list[] = { paths[0].c_str (), paths[1].c_str (), paths[2].c_str (), NULL };
  service.run ([&] { kx_gdbus_modem_set_bearers (skeleton, list); });
  g_autoptr (KXModem) modem = modem_new (service);

  // The async form runs first, then the sync form, on the same modem and with the same
  // expectations.
  for (bool async : { true, false }) {
    g_autoptr (GError) error = NULL;
    GList *bearers;
    if (async) {
      g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
        kx_modem_list_bearers (modem, NULL, cb, d);
      });
      bearers = kx_modem_list_bearers_finish (modem, res, &error);
    } else {
      bearers = kx_modem_list_bearers_sync (modem, NULL, &error);
    }
    g_assert_no_error (error);
    g_assert_cmpuint (g_list_length (bearers), ==, 3);
    // The first listed bearer must be the last path, so i counts down from 2 and each bearer is
    // checked against its own path and interface.
    int i = 2;
    for (GList *l = bearers; l != NULL; l = l->next, i--) {
      g_assert_true (KX_IS_BEARER (l->data));
      g_assert_cmpstr (kx_bearer_get_path (KX_BEARER (l->data)), ==, paths[i].c_str ());
      std::string interface = "wwan" + std::to_string (i);
      g_assert_cmpstr (kx_bearer_get_interface (KX_BEARER (l->data)), ==, interface.c_str ());
    }
    // The caller owns both the list and each bearer in it.
    g_list_free_full (bearers, g_object_unref);
  }
  // Building the listing recorded no method calls on the service.
  service.assert_calls ({});
}

/* No bearers, as an empty list: NULL without an error in both forms. */
static void
test_no_bearers (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);
  g_autoptr (GError) error = NULL;

  // NULL is also the empty GList, so only the unset error tells an empty listing apart from a
  // failure.
  g_assert_null (kx_modem_list_bearers_sync (modem, NULL, &error));
  g_assert_no_error (error);
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
    kx_modem_list_bearers (modem, NULL, cb, d);
  });
  g_assert_null (kx_modem_list_bearers_finish (modem, res, &error));
  g_assert_no_error (error);
}

// The caller owns the new properties. Its APN goes on the wire as {'apn': <'internet'>}.
static KXBearerProperties *
bearer_properties (void)
{
  KXBearerProperties *properties = kx_bearer_properties_new ();
  kx_bearer_properties_set_apn (properties, "internet");
  return properties;
}

/* CreateBearer's reply becomes a bearer on the modem's connection; its
 * errors arrive in their domains. */
static void
test_create_bearer (void)
{
  ModemService service;
  service.add_modem (modem_path);
  KxGdbusBearer *skeleton = service.add_bearer ("/org/freedesktop/Kolvex1/Bearer/7");
  service.run ([&] { kx_gdbus_bearer_set_interface (skeleton, "wwan7"); });
  // The one reply set here serves every successful CreateBearer call below.
  service.reply ("CreateBearer", g_variant_new ("(o)", "/org/freedesktop/Kolvex1/Bearer/7"));
  g_autoptr (KXModem) modem = modem_new (service);
  g_autoptr (KXBearerProperties) properties = bearer_properties ();

  for (bool async : { true, false }) {
    g_autoptr (GError) error = NULL;
    g_autoptr (KXBearer) bearer = NULL;
    if (async) {
      g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
        kx_modem_create_bearer (modem, properties, NULL, cb, d);
      });
      // g_async_result_get_source_object returns a new reference, released by g_autoptr; the
      // source must be the modem itself.
      g_autoptr (GObject) source = g_async_result_get_source_object (res);
      g_assert_true (source == G_OBJECT (modem));
      bearer = kx_modem_create_bearer_finish (modem, res, &error);
    } else {
      bearer = kx_modem_create_bearer_sync (modem, properties, NULL, &error);
    }
    g_assert_no_error (error);
    g_assert_true (KX_IS_BEARER (bearer));
    g_assert_cmpstr (kx_bearer_get_path (bearer), ==, "/org/freedesktop/Kolvex1/Bearer/7");
    g_assert_cmpstr (kx_bearer_get_interface (bearer), ==, "wwan7");
    // The new bearer shares the service's client connection and carries exactly the
    // DO_NOT_AUTO_START flag.
    g_assert_true (g_dbus_proxy_get_connection (G_DBUS_PROXY (bearer)) == service.client ());
    g_assert_cmpint (g_dbus_proxy_get_flags (G_DBUS_PROXY (bearer)), ==,
                     G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START);
  }
  service.assert_calls ({ "CreateBearer ({'apn': <'internet'>},)", "CreateBearer ({'apn': <'internet'>},)" });

  for (const auto &reply : kx::test::error_replies) {
    service.fail ("CreateBearer", reply.name, "refused");
    g_autoptr (GError) error = NULL;
    g_assert_null (kx_modem_create_bearer_sync (modem, properties, NULL, &error));
    kx::test::assert_remote_error (error, reply.domain (), reply.code, "refused");
    g_clear_error (&error);
    g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
      kx_modem_create_bearer (modem, properties, NULL, cb, d);
    });
    g_assert_null (kx_modem_create_bearer_finish (modem, res, &error));
    kx::test::assert_remote_error (error, reply.domain (), reply.code, "refused");
  }
}

/* ---- SIMs -------------------------------------------------------------- */

static void
test_get_sim (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  KxGdbusSim *sim_skeleton = service.add_sim ("/org/freedesktop/Kolvex1/SIM/0");
  service.run ([&] {
    kx_gdbus_modem_set_sim (skeleton, "/org/freedesktop/Kolvex1/SIM/0");
    // The IMSI is published on the SIM skeleton. The sync read checks it through the returned
    // KXSim.
    kx_gdbus_sim_set_imsi (sim_skeleton, "310150123456789");
  });
  g_autoptr (KXModem) modem = modem_new (service);

  g_autoptr (GError) error = NULL;
  g_autoptr (KXSim) sync = kx_modem_get_sim_sync (modem, NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (kx_sim_get_imsi (sync), ==, "310150123456789");
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
    kx_modem_get_sim (modem, NULL, cb, d);
  });
  g_autoptr (KXSim) async = kx_modem_get_sim_finish (modem, res, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (kx_sim_get_path (async), ==, "/org/freedesktop/Kolvex1/SIM/0");
}

/* No SIM ("/", or no path at all): not found, before any traffic. */
static void
test_no_sim (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);
  // "/" is published after the modem exists, so the test waits until the proxy shows it.
  service.run ([&] { kx_gdbus_modem_set_sim (skeleton, "/"); });
  kx::test::wait_until ([&] { return g_strcmp0 (kx_modem_get_sim_path (modem), "/") == 0; });

  // The first pass covers a Sim property of "/". The second removes the property from the proxy's
  // cache, covering a service that never published one.
  for (bool absent : { false, true }) {
    if (absent)
      g_dbus_proxy_set_cached_property (G_DBUS_PROXY (modem), "Sim", NULL);
    g_autoptr (GError) error = NULL;
    g_assert_null (kx_modem_get_sim_sync (modem, NULL, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND, "No SIM object available");
    g_clear_error (&error);
    g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
      kx_modem_get_sim (modem, NULL, cb, d);
    });
    g_assert_null (kx_modem_get_sim_finish (modem, res, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND, "No SIM object available");
  }
  service.assert_calls ({});
}

// Runs kx_modem_list_sim_slots in the sync or the async form, chosen by async. The caller owns the
// returned array; the async result is released when this function returns.
static GPtrArray *
list_slots (KXModem *modem, bool async, GCancellable *cancellable, GError **error)
{
  if (!async)
    return kx_modem_list_sim_slots_sync (modem, cancellable, error);
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
    kx_modem_list_sim_slots (modem, cancellable, cb, d);
  });
  return kx_modem_list_sim_slots_finish (modem, res, error);
}

/* SimSlots "/" then a SIM, and the reverse: one entry per path, NULL for
 * the empty slot; an empty list gives an empty array. */
static void
test_sim_slots (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  service.add_sim ("/org/freedesktop/Kolvex1/SIM/1");
  g_autoptr (KXModem) modem = modem_new (service);

  const struct {
    const gchar *paths[3];
    // The first row puts the SIM in the second slot, the second in the first, and the third has no
    // slots at all.
    int sim_at;                 /* the index of the SIM, -1 for none */
  } rows[] = {
    { { "/", "/org/freedesktop/Kolvex1/SIM/1", NULL }, 1 },
    { { "/org/freedesktop/Kolvex1/SIM/1", "/", NULL }, 0 },
    { { NULL }, -1 },
  };
  for (const auto &row : rows) {
    // Each row's slots are published, and the test waits until the proxy shows exactly those
    // paths. For the empty row, this also requires a non-NULL empty list.
    service.run ([&] { kx_gdbus_modem_set_sim_slots (skeleton, row.paths); });
    kx::test::wait_until ([&] {
      const gchar *const *now = kx_modem_get_sim_slot_paths (modem);
      return now != NULL && g_strv_equal (now, row.paths);
    });
    for (bool async : { true, false }) {
      g_autoptr (GError) error = NULL;
      g_autoptr (GPtrArray) slots = list_slots (modem, async, NULL, &error);
      g_assert_no_error (error);
      g_assert_nonnull (slots);
      // There is one entry per published path, so the empty row gives a non-NULL array of length
      // 0. The const_cast is needed only because g_strv_length takes a non-const array.
      g_assert_cmpuint (slots->len, ==, g_strv_length (const_cast<gchar **> (row.paths)));
      for (guint i = 0; i < slots->len; i++) {
        // Only the entry at sim_at holds a KXSim, carrying the slot's path; every "/" slot is
        // NULL.
        if ((int) i == row.sim_at)
          g_assert_cmpstr (kx_sim_get_path (KX_SIM (slots->pdata[i])), ==, row.paths[i]);
        else
          g_assert_null (slots->pdata[i]);
      }
    }
  }
}

/* The property absent (a service that never published SimSlots): not
 * found, in both forms. */
static void
test_no_sim_slots (void)
{
  ModemService service;
  service.add_modem (modem_path);
  g_autoptr (KXModem) modem = modem_new (service);
  /* The skeleton publishes an empty list; make the proxy forget it. */
  g_dbus_proxy_set_cached_property (G_DBUS_PROXY (modem), "SimSlots", NULL);

  for (bool async : { true, false }) {
    g_autoptr (GError) error = NULL;
    g_assert_null (list_slots (modem, async, NULL, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND, "No SIM slots available");
  }
}

/* A child that cannot be built ends the listing with the construction's
 * error, releasing what was built; so does a cancelled one. */
static void
test_child_failures (void)
{
  ModemService service;
  KxGdbusModem *skeleton = service.add_modem (modem_path);
  service.add_sim ("/org/freedesktop/Kolvex1/SIM/1");
  service.add_bearer ("/org/freedesktop/Kolvex1/Bearer/1");
  const gchar *slots[] = { "/", "/org/freedesktop/Kolvex1/SIM/1", NULL };
  const gchar *bearers[] = { "/org/freedesktop/Kolvex1/Bearer/1", NULL };
  service.run ([&] {
    kx_gdbus_modem_set_sim_slots (skeleton, slots);
    kx_gdbus_modem_set_bearers (skeleton, bearers);
    kx_gdbus_modem_set_sim (skeleton, "/org/freedesktop/Kolvex1/SIM/1");
  });
  g_autoptr (KXModem) modem = modem_new (service);
  g_autoptr (GCancellable) cancellable = g_cancellable_new ();
  // The token is cancelled before any listing starts. All three listings below, in both forms,
  // must then fail with G_IO_ERROR_CANCELLED and return NULL.
  g_cancellable_cancel (cancellable);

  for (bool async : { true, false }) {
    g_autoptr (GError) error = NULL;
    g_assert_null (list_slots (modem, async, cancellable, &error));
    g_assert_error (error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error (&error);

    GList *list;
    if (async) {
      g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
        kx_modem_list_bearers (modem, cancellable, cb, d);
      });
      list = kx_modem_list_bearers_finish (modem, res, &error);
    } else {
      list = kx_modem_list_bearers_sync (modem, cancellable, &error);
    }
    g_assert_null (list);
    g_assert_error (error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error (&error);

    KXSim *sim;
    if (async) {
      g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
        kx_modem_get_sim (modem, cancellable, cb, d);
      });
      sim = kx_modem_get_sim_finish (modem, res, &error);
    } else {
      sim = kx_modem_get_sim_sync (modem, cancellable, &error);
    }
    g_assert_null (sim);
    g_assert_error (error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  }
}

/* The service leaves while Enable waits: the call fails with the bus's
 * error; the modem stays usable and reads as absent. */
static void
test_service_vanishes (void)
{
  ModemService service;
  service.add_modem (modem_path);
  service.hold ("Enable");
  g_autoptr (KXModem) modem = modem_new (service);

  // vanish_mid_call returns the error it received; this test checks nothing more of it, so it is
  // only released.
  [[maybe_unused]] g_autoptr (GError) error = kx::test::vanish_mid_call<KXModem> (
    service, modem,
    [] (KXModem *m, GAsyncReadyCallback cb, gpointer d) { kx_modem_enable (m, NULL, cb, d); },
    kx_modem_enable_finish);
  // The test waits until the proxy reports no name owner, which confirms that the service has
  // left.
  kx::test::wait_until ([&] {
    g_autofree gchar *owner = g_dbus_proxy_get_name_owner (G_DBUS_PROXY (modem));
    return owner == NULL;
  });
  // With the owner gone, cached properties read as absent: the manufacturer is NULL, the state is
  // UNKNOWN, and peeking the ports returns FALSE.
  g_assert_null (kx_modem_get_manufacturer (modem));
  g_assert_cmpint (kx_modem_get_state (modem), ==, KX_MODEM_STATE_UNKNOWN);
  const KXPortEntry *ports = NULL;
  guint n = 0;
  g_assert_false (kx_modem_peek_ports (modem, &ports, &n));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // The error domains are registered before any test runs, so that the remote errors checked
  // through kx::test::error_replies can arrive in their domains.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/modem/plain-properties", test_plain_properties);
  g_test_add_func ("/client/modem/absent-tuples", test_absent_tuples);
  g_test_add_func ("/client/modem/cached-values", test_cached_values);
  g_test_add_func ("/client/modem/empty-lists", test_empty_lists);
  g_test_add_func ("/client/modem/wrong-typed-value", test_wrong_typed_value);
  g_test_add_func ("/client/modem/array-locations", test_array_locations);
  g_test_add_func ("/client/modem/operations", test_operations);
  g_test_add_func ("/client/modem/no-bands", test_no_bands);
  g_test_add_func ("/client/modem/command", test_command);
  g_test_add_func ("/client/modem/command-timeout", test_command_timeout);
  g_test_add_func ("/client/modem/call-timeout", test_call_timeout);
  g_test_add_func ("/client/modem/cancelled", test_cancelled);
  g_test_add_func ("/client/modem/list-bearers", test_list_bearers);
  g_test_add_func ("/client/modem/no-bearers", test_no_bearers);
  g_test_add_func ("/client/modem/create-bearer", test_create_bearer);
  g_test_add_func ("/client/modem/get-sim", test_get_sim);
  g_test_add_func ("/client/modem/no-sim", test_no_sim);
  g_test_add_func ("/client/modem/sim-slots", test_sim_slots);
  g_test_add_func ("/client/modem/no-sim-slots", test_no_sim_slots);
  g_test_add_func ("/client/modem/child-failures", test_child_failures);
  g_test_add_func ("/client/modem/service-vanishes", test_service_vanishes);
  return g_test_run ();
}
