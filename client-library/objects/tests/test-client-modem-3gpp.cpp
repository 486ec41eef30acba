/* KXModem3gpp against the stand-in service: plain reads, the PCO list, the
 * initial EPS bearer settings cache and the initial EPS bearer; the four
 * operations on the wire in both forms with the service's errors; the scan
 * reply as a list of networks in reverse order, with its warnings; and the
 * scan's long wait. Also the network record itself. */

#include "client-test-private.h"
#include "kx-modem-3gpp.h"
#include "kx-modem-3gpp-network-private.h"

#include <atomic>

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
static const char bearer_path[] = "/org/freedesktop/Kolvex1/Bearer/7";
static const char m3gpp_interface[] = "org.freedesktop.Kolvex1.Modem.Modem3gpp";

// Builds the client proxy for modem_path on the 3GPP interface; the caller owns it, and every test
// holds it in g_autoptr.
static KXModem3gpp *
m3gpp_new (ModemService &service)
{
  return kx::test::client_object_new<KXModem3gpp> (service, KX_TYPE_MODEM_3GPP, modem_path,
                                                   m3gpp_interface);
}

// Puts the 3GPP skeleton on the service's modem object and returns it, so a test can change its
// properties inside service.run. test_absent_properties calls add_object instead, so its proxy
// finds no 3GPP properties at all.
static KxGdbusModem3gpp *
add_m3gpp (ModemService &service)
{
  return KX_GDBUS_MODEM3GPP (service.add_interface (modem_path, KX_GDBUS_TYPE_MODEM3GPP_SKELETON));
}

// Publishes every plain property before the proxy exists, reads them, then changes the texts and
// the registration state and reads them again.
static void
test_properties (void)
{
  ModemService service;
  KxGdbusModem3gpp *skeleton = add_m3gpp (service);
  service.run ([&] {
    kx_gdbus_modem3gpp_set_imei (skeleton, "490154203237518");
    kx_gdbus_modem3gpp_set_operator_code (skeleton, "26201");
    kx_gdbus_modem3gpp_set_operator_name (skeleton, "");
    kx_gdbus_modem3gpp_set_registration_state (skeleton, KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING);
    kx_gdbus_modem3gpp_set_enabled_facility_locks (skeleton, KX_MODEM_3GPP_FACILITY_SIM
                                                   | KX_MODEM_3GPP_FACILITY_FIXED_DIALING);
    kx_gdbus_modem3gpp_set_eps_ue_mode_operation (skeleton, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2);
    kx_gdbus_modem3gpp_set_initial_eps_bearer (skeleton, bearer_path);
    kx_gdbus_modem3gpp_set_subscription_state (skeleton, KX_MODEM_3GPP_SUBSCRIPTION_STATE_PROVISIONED);
  });
  // The proxy is created only after the first publish, so these values are already there when it
  // is first read.
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);

  // The get form returns the proxy's own text while the dup form returns a copy that the caller
  // frees, which is why only path is held in g_autofree.
  g_assert_cmpstr (kx_modem_3gpp_get_path (m3gpp), ==, modem_path);
  g_autofree gchar *path = kx_modem_3gpp_dup_path (m3gpp);
  g_assert_cmpstr (path, ==, modem_path);
  g_assert_cmpint (kx_modem_3gpp_get_registration_state (m3gpp), ==,
                   KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING);
  g_assert_cmpuint (kx_modem_3gpp_get_enabled_facility_locks (m3gpp), ==,
                    KX_MODEM_3GPP_FACILITY_SIM | KX_MODEM_3GPP_FACILITY_FIXED_DIALING);
  g_assert_cmpint (kx_modem_3gpp_get_eps_ue_mode_operation (m3gpp), ==,
                   KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2);
  /* Answers unknown whatever the service publishes. */
  g_assert_cmpint (kx_modem_3gpp_get_subscription_state (m3gpp), ==,
                   KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNKNOWN);

  // Each row pairs a getter with its dup form, the value expected before the update and the value
  // expected after it; the operator name published as an empty text and the IMEI emptied later are
  // expected as NULL.
  static const kx::test::TextRead<KXModem3gpp> texts[] = {
    { kx_modem_3gpp_get_imei, kx_modem_3gpp_dup_imei, "490154203237518", NULL },
    { kx_modem_3gpp_get_operator_code, kx_modem_3gpp_dup_operator_code, "26201", "26202" },
    { kx_modem_3gpp_get_operator_name, kx_modem_3gpp_dup_operator_name, NULL, "Carrier" },
    { kx_modem_3gpp_get_initial_eps_bearer_path, kx_modem_3gpp_dup_initial_eps_bearer_path,
      bearer_path, "/" },
  };
  // false selects the values from before the update.
  kx::test::assert_texts (m3gpp, texts, false);

  service.run ([&] {
    kx_gdbus_modem3gpp_set_imei (skeleton, "");
    kx_gdbus_modem3gpp_set_operator_code (skeleton, "26202");
    kx_gdbus_modem3gpp_set_operator_name (skeleton, "Carrier");
    kx_gdbus_modem3gpp_set_initial_eps_bearer (skeleton, "/");
    kx_gdbus_modem3gpp_set_registration_state (skeleton, KX_MODEM_3GPP_REGISTRATION_STATE_HOME);
  });
  // The registration state is the last property changed in the block above, so the texts are read
  // only once it has reached the proxy.
  kx::test::wait_until ([&] {
    return kx_modem_3gpp_get_registration_state (m3gpp) == KX_MODEM_3GPP_REGISTRATION_STATE_HOME;
  });
  // true selects the values from after the update.
  kx::test::assert_texts (m3gpp, texts, true);
  // None of these reads went to the service as a method call.
  service.assert_calls ({});
}

/* A modem whose service publishes no 3GPP properties: everything reads
 * absent, the PCO list is NULL without a critical, and there is no initial
 * EPS bearer to build. */
static void
test_absent_properties (void)
{
  ModemService service;
  service.add_object (modem_path);
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);

  g_assert_null (kx_modem_3gpp_get_imei (m3gpp));
  g_assert_null (kx_modem_3gpp_get_initial_eps_bearer_path (m3gpp));
  g_assert_cmpint (kx_modem_3gpp_get_registration_state (m3gpp), ==,
                   KX_MODEM_3GPP_REGISTRATION_STATE_IDLE);
  g_assert_null (kx_modem_3gpp_get_pco (m3gpp));
  g_assert_null (kx_modem_3gpp_get_initial_eps_bearer_settings (m3gpp));
  g_assert_null (kx_modem_3gpp_peek_initial_eps_bearer_settings (m3gpp));

  // A path that reads NULL gives the NOT_FOUND error with its message, not a NULL result without
  // an error.
  g_autoptr (GError) error = NULL;
  g_assert_null (kx_modem_3gpp_get_initial_eps_bearer_sync (m3gpp, NULL, &error));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                          "No initial EPS bearer object available");
}

// Builds an a(ubay) PCO value: each pair becomes a session id, the TRUE flag and the text's bytes
// without its terminating NUL. An empty list gives an empty array.
static GVariant *
pco_value (std::initializer_list<std::pair<guint32, const char *>> elements)
{
  GVariantBuilder builder;

  g_variant_builder_init (&builder, G_VARIANT_TYPE ("a(ubay)"));
  for (const auto &[session, data] : elements)
    g_variant_builder_add_value (&builder, g_variant_new ("(ub@ay)", session, TRUE,
      g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, data, strlen (data), 1)));
  return g_variant_builder_end (&builder);
}

// Copies a PCO record's bytes into a string so they can be compared with the text passed to
// pco_value; size starts at 0 in case nothing is written.
static std::string
pco_data (KXPco *pco)
{
  gsize size = 0;
  const guint8 *data = kx_pco_get_data (pco, &size);
  return std::string (reinterpret_cast<const char *> (data), size);
}

/* Sessions 3, 1, 3: two records in ascending order, the later element of
 * session 3 kept; an empty array gives no list; a value of another type
 * (reaching a proxy that has no description to refuse it) logs the
 * critical and gives no list. */
static void
test_pco (void)
{
  ModemService service;
  KxGdbusModem3gpp *skeleton = add_m3gpp (service);
  service.run ([&] {
    kx_gdbus_modem3gpp_set_pco (skeleton, pco_value ({ { 3, "first" }, { 1, "one" }, { 3, "later" } }));
  });
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);

  // The caller owns the list and frees it with kx_pco_list_free below.
  GList *list = kx_modem_3gpp_get_pco (m3gpp);
  g_assert_cmpuint (g_list_length (list), ==, 2);
  // The list comes back sorted by session: 1 first, although it was published second.
  g_assert_cmpuint (kx_pco_get_session_id (KX_PCO (list->data)), ==, 1);
  g_assert_true (pco_data (KX_PCO (list->data)) == "one");
  // Of the two session 3 elements only the later one, "later", remains.
  g_assert_cmpuint (kx_pco_get_session_id (KX_PCO (list->next->data)), ==, 3);
  g_assert_true (pco_data (KX_PCO (list->next->data)) == "later");
  g_assert_true (kx_pco_is_complete (KX_PCO (list->next->data)));
  kx_pco_list_free (list);

  // An empty array notifies "pco" and reads as NULL rather than an empty list.
  service.run ([&] { kx_gdbus_modem3gpp_set_pco (skeleton, pco_value ({})); });
  kx::test::wait_notify (m3gpp, "pco");
  g_assert_null (kx_modem_3gpp_get_pco (m3gpp));

  // With the interface description cleared, the proxy no longer refuses the string published below
  // for Pco.
  g_dbus_proxy_set_interface_info (G_DBUS_PROXY (m3gpp), NULL);
  service.emit_changed (modem_path, m3gpp_interface, "{'Pco': <'odd'>}");
  kx::test::wait_notify (m3gpp, "pco");
  // assert_critical returns what the call returned, so the NULL result is checked along with the
  // message.
  g_assert_null (kx::test::assert_critical (
    "kx_modem_3gpp_get_pco: assertion 'g_variant_is_of_type (container, G_VARIANT_TYPE (\"a(ubay)\"))' failed",
    [&] { return kx_modem_3gpp_get_pco (m3gpp); }));
}

/* The settings cache: the record at the first read, a new one after a
 * change; a refused value warns once at the first load and with the update
 * text on a change, and reads NULL. */
static void
test_initial_eps_bearer_settings (void)
{
  ModemService service;
  KxGdbusModem3gpp *skeleton = add_m3gpp (service);
  // Each publish replaces the whole settings dictionary on the skeleton from a GVariant text.
  auto publish = [&] (const char *dictionary) {
    service.run ([&] {
      kx_gdbus_modem3gpp_set_initial_eps_bearer_settings (skeleton, g_variant_new_parsed (dictionary));
    });
  };
  publish ("{'apn': <'ims'>, 'ip-type': <uint32 4>}");
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);

  // peek hands out the cached record without a reference, while get returns one that first drops;
  // the same pointer shows both read one cache.
  KXBearerProperties *peeked = kx_modem_3gpp_peek_initial_eps_bearer_settings (m3gpp);
  g_autoptr (KXBearerProperties) first = kx_modem_3gpp_get_initial_eps_bearer_settings (m3gpp);
  g_assert_true (peeked == first);
  g_assert_cmpstr (kx_bearer_properties_get_apn (first), ==, "ims");
  g_assert_cmpuint (kx_bearer_properties_get_ip_type (first), ==, KX_BEARER_IP_FAMILY_IPV4V6);

  publish ("{'apn': <'internet'>}");
  kx::test::wait_notify (m3gpp, "initial-eps-bearer-settings");
  g_autoptr (KXBearerProperties) second = kx_modem_3gpp_get_initial_eps_bearer_settings (m3gpp);
  // A changed dictionary gives a new record, and the one already handed out stays as it was.
  g_assert_true (second != first);
  g_assert_cmpstr (kx_bearer_properties_get_apn (second), ==, "internet");
  g_assert_cmpstr (kx_bearer_properties_get_apn (first), ==, "ims");

  // A dictionary whose apn is not a string is refused when the change arrives, with the "received"
  // warning.
  kx::test::assert_warning ("Invalid bearer properties received: *", [&] {
    publish ("{'apn': <uint32 5>}");
    kx::test::wait_notify (m3gpp, "initial-eps-bearer-settings");
  });
  // After a refused change the cache holds nothing, in both the peek and the get form.
  g_assert_null (kx_modem_3gpp_peek_initial_eps_bearer_settings (m3gpp));
  g_assert_null (kx_modem_3gpp_get_initial_eps_bearer_settings (m3gpp));
  // Building and reading the settings record made no method call on the service.
  service.assert_calls ({});
}

// A refused dictionary present before the proxy exists is met only at the first read, with the
// other warning text, and leaves the cache empty.
static void
test_refused_initial_settings (void)
{
  ModemService service;
  KxGdbusModem3gpp *skeleton = add_m3gpp (service);
  service.run ([&] {
    kx_gdbus_modem3gpp_set_initial_eps_bearer_settings (skeleton,
                                                        g_variant_new_parsed ("{'apn': <true>}"));
  });
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);

  // The warning comes from inside the get call, not at proxy creation.
  g_assert_null (kx::test::assert_warning ("Invalid initial bearer properties: *", [&] {
    return kx_modem_3gpp_get_initial_eps_bearer_settings (m3gpp);
  }));
  g_assert_null (kx_modem_3gpp_peek_initial_eps_bearer_settings (m3gpp));
}

/* ---- Networks of a scan ---------------------------------------------- */

namespace {

// One network as the test expects it; a NULL text stands for a key that was absent from the reply.
struct ExpectedNetwork {
  KXModem3gppNetworkAvailability availability;
  const char *operator_long;
  const char *operator_short;
  const char *operator_code;
  KXModemAccessTechnology access_technology;
};

} // namespace

/* The list holds exactly `expected`, in order; frees it. */
static void
assert_networks (GList *list, std::initializer_list<ExpectedNetwork> expected)
{
  // The length is checked first, so the walk below never runs past the end of the list.
  g_assert_cmpuint (g_list_length (list), ==, expected.size ());
  GList *l = list;
  for (const ExpectedNetwork &want : expected) {
    auto *network = static_cast<KXModem3gppNetwork *> (l->data);
    g_assert_cmpint (kx_modem_3gpp_network_get_availability (network), ==, want.availability);
    g_assert_cmpstr (kx_modem_3gpp_network_get_operator_long (network), ==, want.operator_long);
    g_assert_cmpstr (kx_modem_3gpp_network_get_operator_short (network), ==, want.operator_short);
    g_assert_cmpstr (kx_modem_3gpp_network_get_operator_code (network), ==, want.operator_code);
    g_assert_cmpuint (kx_modem_3gpp_network_get_access_technology (network), ==,
                      want.access_technology);
    l = l->next;
  }
  // Frees the list and every record; the caller must not touch the list afterwards.
  g_list_free_full (list, (GDestroyNotify) kx_modem_3gpp_network_free);
}

// Three networks, 00101, 00102 and 00103, in that order; the second has no short name or access
// technology, the third has no status and no names.
static const char scan_abc[] =
  "([{'status': <uint32 1>, 'operator-long': <'Alpha'>, 'operator-short': <'A'>,"
  "   'operator-code': <'00101'>, 'access-technology': <uint32 16384>},"
  "  {'status': <uint32 2>, 'operator-long': <'Beta'>, 'operator-code': <'00102'>},"
  "  {'operator-code': <'00103'>, 'access-technology': <uint32 2>}],)";

// Turns a scan result into a gboolean for the operations table: FALSE for NULL (a failed call),
// otherwise the list is checked and freed.
static gboolean
scan_is_abc (GList *list)
{
  if (list == NULL)
    return FALSE;
  // The reply's order comes back reversed: 00103 first and 00101 last, with the keys missing from
  // a network left NULL or UNKNOWN.
  assert_networks (list, {
    { KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN, NULL, NULL, "00103", KX_MODEM_ACCESS_TECHNOLOGY_GSM },
    { KX_MODEM_3GPP_NETWORK_AVAILABILITY_CURRENT, "Beta", NULL, "00102", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
    { KX_MODEM_3GPP_NETWORK_AVAILABILITY_AVAILABLE, "Alpha", "A", "00101", KX_MODEM_ACCESS_TECHNOLOGY_LTE },
  });
  return TRUE;
}

// A settings record with only the APN set; the caller owns it.
static KXBearerProperties *
ims_settings (void)
{
  KXBearerProperties *settings = kx_bearer_properties_new ();

  kx_bearer_properties_set_apn (settings, "ims");
  return settings;
}

// Each row gives the operation's name, the service method, the call text the service should
// record, then the asynchronous starter, its finish and the blocking form. check_operation runs
// both forms against this row.
static const Operation<KXModem3gpp> operations[] = {
  { "register", "Register", "Register ('26201',)",
    [] (KXModem3gpp *m, GAsyncReadyCallback cb, gpointer d) { kx_modem_3gpp_register (m, "26201", NULL, cb, d); },
    kx_modem_3gpp_register_finish,
    [] (KXModem3gpp *m, GError **e) { return kx_modem_3gpp_register_sync (m, "26201", NULL, e); } },
  { "scan", "Scan", "Scan ()",
    [] (KXModem3gpp *m, GAsyncReadyCallback cb, gpointer d) { kx_modem_3gpp_scan (m, NULL, cb, d); },
    [] (KXModem3gpp *m, GAsyncResult *r, GError **e) { return scan_is_abc (kx_modem_3gpp_scan_finish (m, r, e)); },
    [] (KXModem3gpp *m, GError **e) { return scan_is_abc (kx_modem_3gpp_scan_sync (m, NULL, e)); } },
  { "set-eps-ue-mode-operation", "SetEpsUeModeOperation", "SetEpsUeModeOperation (uint32 2,)",
    [] (KXModem3gpp *m, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_3gpp_set_eps_ue_mode_operation (m, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_2, NULL, cb, d);
    },
    kx_modem_3gpp_set_eps_ue_mode_operation_finish,
    [] (KXModem3gpp *m, GError **e) {
      // The expected call text shows this mode going out as a uint32.
      return kx_modem_3gpp_set_eps_ue_mode_operation_sync (m, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_2, NULL, e);
    } },
  /* Only what is set goes out; the record is released right after the
   * start: the call holds what it sends. */
  { "set-initial-eps-bearer-settings", "SetInitialEpsBearerSettings",
    "SetInitialEpsBearerSettings ({'apn': <'ims'>},)",
    [] (KXModem3gpp *m, GAsyncReadyCallback cb, gpointer d) {
      // The record is freed when the lambda returns, right after the call has started.
      g_autoptr (KXBearerProperties) settings = ims_settings ();
      kx_modem_3gpp_set_initial_eps_bearer_settings (m, settings, NULL, cb, d);
    },
    kx_modem_3gpp_set_initial_eps_bearer_settings_finish,
    [] (KXModem3gpp *m, GError **e) {
      g_autoptr (KXBearerProperties) settings = ims_settings ();
      return kx_modem_3gpp_set_initial_eps_bearer_settings_sync (m, settings, NULL, e);
    } },
};

static void
test_operations (void)
{
  ModemService service;
  add_m3gpp (service);
  // The Scan reply is set before the proxy exists, so both scan forms in the table get scan_abc.
  service.reply ("Scan", g_variant_new_parsed (scan_abc));
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);

  for (const Operation<KXModem3gpp> &op : operations)
    kx::test::check_operation (service, m3gpp, op);
}

/* The scan reply in its odd shapes: an empty array is no list and no error;
 * an unknown key, a value of another type and a text given twice warn and
 * leave the rest of the network as it was. */
static void
test_scan_replies (void)
{
  ModemService service;
  add_m3gpp (service);
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);
  g_autoptr (GError) error = NULL;

  // An empty network array returns NULL with no error, first in the blocking form and then in the
  // asynchronous one.
  service.reply ("Scan", g_variant_new_parsed ("(@aa{sv} [],)"));
  g_assert_null (kx_modem_3gpp_scan_sync (m3gpp, NULL, &error));
  g_assert_no_error (error);
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
    kx_modem_3gpp_scan (m3gpp, NULL, cb, d);
  });
  g_assert_null (kx_modem_3gpp_scan_finish (m3gpp, res, &error));
  g_assert_no_error (error);

  // Each row is one reply with one odd feature, the warning pattern it must raise and the single
  // network that should still come out.
  const struct {
    const char *reply;
    const char *warning;
    ExpectedNetwork network;
  } rows[] = {
    { "([{'status': <uint32 1>, 'signal': <uint32 80>, 'operator-code': <'00101'>}],)",
      "Unexpected property 'signal' found in Network info",
      { KX_MODEM_3GPP_NETWORK_AVAILABILITY_AVAILABLE, NULL, NULL, "00101", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
    { "([{'status': <'available'>, 'operator-code': <'00101'>}],)",
      "Unexpected type 's' of property 'status' found in Network info",
      { KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN, NULL, NULL, "00101", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
    { "([{'operator-long': <'Old'>, 'operator-long': <'New'>}],)",
      "*create_networks_list: runtime check failed: (network->operator_long == NULL)",
      { KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN, "New", NULL, NULL, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
    { "([{'operator-short': <'O'>, 'operator-short': <'N'>}],)",
      "*create_networks_list: runtime check failed: (network->operator_short == NULL)",
      { KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN, NULL, "N", NULL, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
    { "([{'operator-code': <'1'>, 'operator-code': <'2'>}],)",
      "*create_networks_list: runtime check failed: (network->operator_code == NULL)",
      { KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN, NULL, NULL, "2", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
  };
  for (const auto &row : rows) {
    g_test_message ("scan reply %s", row.reply);
    // Each row replaces the Scan reply before its own call.
    service.reply ("Scan", g_variant_new_parsed (row.reply));
    GList *list = kx::test::assert_warning (row.warning, [&] {
      // The error is not asked for; the warning and the list are what the row checks.
      return kx_modem_3gpp_scan_sync (m3gpp, NULL, NULL);
    });
    assert_networks (list, { row.network });
  }
}

/* The scan's wait: several minutes, unless the caller gave the proxy a
 * longer default, which the scan then keeps. */
static void
test_scan_timeout (void)
{
  ModemService service;
  add_m3gpp (service);
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);
  // 5 * 60 * 1000 = 300000 ms.
  static const gint five_minutes = 5 * 60 * 1000;
  const struct {
    gint proxy_default;
    gint expected;
  } rows[] = {
    { -1, five_minutes },
    { 1, five_minutes },
    { 25000, five_minutes },
    { five_minutes, five_minutes },
    { 10 * 60 * 1000, 10 * 60 * 1000 },
    { G_MAXINT, G_MAXINT },
  };
  for (const auto &row : rows) {
    g_test_message ("proxy default %d", row.proxy_default);
    // The proxy's default timeout is changed before each read, so each row sees only its own
    // value.
    g_dbus_proxy_set_default_timeout (G_DBUS_PROXY (m3gpp), row.proxy_default);
    g_assert_cmpint (kx::scan_timeout_ms (m3gpp), ==, row.expected);
  }
}

/* A scan waits far longer than the proxy's default: with the default at
 * 1 ms, a Register held by the service times out while a Scan held since
 * before it is still waiting; it ends only when the service goes, with the
 * bus's error rather than a timeout. Both forms. */
static void
test_scan_waits (void)
{
  ModemService service;
  add_m3gpp (service);
  // Both methods are held with no reply, so only a timeout or the service's going can end them.
  service.hold ("Scan");
  service.hold ("Register");
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);
  // With the default at 1 ms, any call that uses the proxy's default ends almost at once.
  g_dbus_proxy_set_default_timeout (G_DBUS_PROXY (m3gpp), 1);

  /* The asynchronous form. */
  gboolean scanned = FALSE;
  g_autoptr (GAsyncResult) scan_res = NULL;
  // The callback takes its own reference to the result; scan_res is freed by g_autoptr at the end
  // of the test.
  struct Wait { gboolean *done; GAsyncResult **res; } scan_wait = { &scanned, &scan_res };
  kx_modem_3gpp_scan (m3gpp, NULL,
                      [] (GObject *, GAsyncResult *res, gpointer data) {
                        auto *w = static_cast<Wait *> (data);
                        *w->res = G_ASYNC_RESULT (g_object_ref (res));
                        *w->done = TRUE;
                      },
                      &scan_wait);
  g_autoptr (GError) error = NULL;
  // The Register started after the Scan ends first, with a timeout.
  g_autoptr (GAsyncResult) register_res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
    kx_modem_3gpp_register (m3gpp, "26201", NULL, cb, d);
  });
  g_assert_false (kx_modem_3gpp_register_finish (m3gpp, register_res, &error));
  g_assert_error (error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
  g_clear_error (&error);
  // Dispatches whatever is pending without blocking, so a scan callback that was due would already
  // have run.
  while (g_main_context_iteration (NULL, FALSE))
    ;
  g_assert_false (scanned);

  /* The blocking form, in a thread of its own. */
  struct SyncScan {
    // Shared with the thread; done is atomic because the thread writes it and the main thread
    // reads it.
    KXModem3gpp *m3gpp;
    std::atomic<bool> done;
    GError *error;
  } sync_scan = { m3gpp, false, NULL };
  GThread *thread = g_thread_new ("scan", [] (gpointer data) -> gpointer {
    auto *s = static_cast<SyncScan *> (data);
    g_assert_null (kx_modem_3gpp_scan_sync (s->m3gpp, NULL, &s->error));
    s->done = true;
    return NULL;
  }, &sync_scan);
  // Three calls recorded (the async Scan, the async Register and the thread's Scan) mean the
  // blocking scan has really started before the blocking Register is made.
  service.wait_calls (3);
  g_assert_false (kx_modem_3gpp_register_sync (m3gpp, "26201", NULL, &error));
  g_assert_error (error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
  g_clear_error (&error);
  /* Ample time for a 1 ms wait to have ended the blocking scan too. */
  g_usleep (200 * 1000);
  g_assert_false (sync_scan.done);

  // Removing the service ends both held scans; the thread can only be joined after this.
  service.vanish ();
  g_thread_join (thread);
  // The blocking scan ends with an error from the bus, not with a timeout.
  g_assert_nonnull (sync_scan.error);
  g_assert_false (g_error_matches (sync_scan.error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT));
  g_assert_true (g_dbus_error_is_remote_error (sync_scan.error));
  g_clear_error (&sync_scan.error);
  // The asynchronous scan's callback runs only now, after the service has gone.
  kx::test::wait_until (&scanned);
  g_assert_null (kx_modem_3gpp_scan_finish (m3gpp, scan_res, &error));
  g_assert_nonnull (error);
  g_assert_false (g_error_matches (error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT));
  g_assert_true (g_dbus_error_is_remote_error (error));
}

/* The unknown mode, and no settings record: the critical, FALSE without an
 * error, nothing sent and no callback. */
static void
test_refused_arguments (void)
{
  ModemService service;
  add_m3gpp (service);
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);

  // Each check passes the expected critical, a blocking form that returns TRUE when the call was
  // refused, and an asynchronous starter.
  kx::test::check_refused<KXModem3gpp> (
    service, m3gpp, "*: assertion 'mode != KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN' failed",
    [] (KXModem3gpp *m) {
      // The refused call must return FALSE and leave the error unset.
      GError *error = NULL;
      gboolean ok = kx_modem_3gpp_set_eps_ue_mode_operation_sync (
        m, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN, NULL, &error);
      g_assert_no_error (error);
      return !ok;
    },
    [] (KXModem3gpp *m, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_3gpp_set_eps_ue_mode_operation (m, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN, NULL,
                                               cb, d);
    });
  kx::test::check_refused<KXModem3gpp> (
    service, m3gpp, "*: assertion 'KX_IS_BEARER_PROPERTIES (settings)' failed",
    [] (KXModem3gpp *m) {
      // Here no error location is passed, so only the FALSE result is checked.
      return !kx_modem_3gpp_set_initial_eps_bearer_settings_sync (m, NULL, NULL, NULL);
    },
    [] (KXModem3gpp *m, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_3gpp_set_initial_eps_bearer_settings (m, NULL, NULL, cb, d);
    });
}

/* The initial EPS bearer: a KXBearer of the path on the same connection,
 * delivered after the starter returns; "/" is none. */
static void
test_initial_eps_bearer (void)
{
  ModemService service;
  KxGdbusModem3gpp *skeleton = add_m3gpp (service);
  // The bearer skeleton lives at bearer_path on the same service as the modem.
  KxGdbusBearer *bearer_skeleton = service.add_bearer (bearer_path);
  service.run ([&] {
    kx_gdbus_modem3gpp_set_initial_eps_bearer (skeleton, bearer_path);
    kx_gdbus_bearer_set_interface (bearer_skeleton, "wwan1");
  });
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);
  g_autoptr (GError) error = NULL;

  // The blocking form builds a KXBearer from the path read from the modem's property.
  g_autoptr (KXBearer) bearer = kx_modem_3gpp_get_initial_eps_bearer_sync (m3gpp, NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (kx_bearer_get_path (bearer), ==, bearer_path);
  g_assert_cmpstr (kx_bearer_get_interface (bearer), ==, "wwan1");
  // The bearer proxy shares the modem proxy's connection rather than opening another.
  g_assert_true (g_dbus_proxy_get_connection (G_DBUS_PROXY (bearer))
                 == g_dbus_proxy_get_connection (G_DBUS_PROXY (m3gpp)));

  gboolean returned = FALSE;
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
    kx_modem_3gpp_get_initial_eps_bearer (m3gpp, NULL, cb, d);
    // Set only once the starter has returned inside the lambda.
    returned = TRUE;
  });
  g_assert_true (returned);
  g_autoptr (KXBearer) async_bearer = kx_modem_3gpp_get_initial_eps_bearer_finish (m3gpp, res, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (kx_bearer_get_path (async_bearer), ==, bearer_path);

  // "/" means no bearer, so both forms must fail with NOT_FOUND from here on.
  service.run ([&] { kx_gdbus_modem3gpp_set_initial_eps_bearer (skeleton, "/"); });
  kx::test::wait_notify (m3gpp, "initial-eps-bearer");
  g_assert_null (kx_modem_3gpp_get_initial_eps_bearer_sync (m3gpp, NULL, &error));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                          "No initial EPS bearer object available");
  g_clear_error (&error);

  /* The error too comes through the callback, never from inside the call. */
  gboolean called = FALSE;
  // Carries the flag and the proxy into the callback, which checks that the source object is this
  // proxy.
  struct Done { gboolean *called; KXModem3gpp *m3gpp; } done = { &called, m3gpp };
  kx_modem_3gpp_get_initial_eps_bearer (m3gpp, NULL,
                                        [] (GObject *source, GAsyncResult *r, gpointer data) {
                                          auto *d = static_cast<Done *> (data);
                                          g_autoptr (GError) e = NULL;
                                          g_assert_true (source == G_OBJECT (d->m3gpp));
                                          g_assert_null (kx_modem_3gpp_get_initial_eps_bearer_finish (d->m3gpp, r, &e));
                                          g_assert_error (e, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND);
                                          *d->called = TRUE;
                                        },
                                        &done);
  // The callback has not run yet when the starter returns, even though the outcome is already
  // known.
  g_assert_false (called);
  kx::test::wait_until (&called);
  // None of the bearer lookups reached the service as a method call.
  service.assert_calls ({});
}

/* The network record: getters refuse NULL, free takes NULL, and a boxed copy
 * stays intact when the original goes. */
static void
test_network_record (void)
{
  // Each getter given NULL logs its critical and returns NULL or 0.
  g_assert_null (kx::test::assert_critical ("kx_modem_3gpp_network_get_operator_long: assertion 'network != NULL' failed",
                                            [] { return kx_modem_3gpp_network_get_operator_long (NULL); }));
  g_assert_cmpint (kx::test::assert_critical ("kx_modem_3gpp_network_get_availability: assertion 'network != NULL' failed",
                                              [] { return kx_modem_3gpp_network_get_availability (NULL); }),
                   ==, 0);
  g_assert_null (kx::test::assert_critical ("kx_modem_3gpp_network_get_operator_short: assertion 'network != NULL' failed",
                                            [] { return kx_modem_3gpp_network_get_operator_short (NULL); }));
  g_assert_null (kx::test::assert_critical ("kx_modem_3gpp_network_get_operator_code: assertion 'network != NULL' failed",
                                            [] { return kx_modem_3gpp_network_get_operator_code (NULL); }));
  g_assert_cmpint (kx::test::assert_critical ("kx_modem_3gpp_network_get_access_technology: assertion 'network != NULL' failed",
                                              [] { return kx_modem_3gpp_network_get_access_technology (NULL); }),
                   ==, 0);
  // Freeing NULL does nothing and logs nothing.
  kx_modem_3gpp_network_free (NULL);

  ModemService service;
  add_m3gpp (service);
  service.reply ("Scan", g_variant_new_parsed (scan_abc));
  g_autoptr (KXModem3gpp) m3gpp = m3gpp_new (service);
  GList *list = kx_modem_3gpp_scan_sync (m3gpp, NULL, NULL);
  g_assert_nonnull (list);
  // The last element is Alpha, the first network in the reply, because the list comes back
  // reversed.
  auto *copy = static_cast<KXModem3gppNetwork *> (
    g_boxed_copy (KX_TYPE_MODEM_3GPP_NETWORK, g_list_last (list)->data));
  // The list and its records are gone before the copy is read, so the copy must hold its own
  // texts.
  g_list_free_full (list, (GDestroyNotify) kx_modem_3gpp_network_free);
  g_assert_cmpint (kx_modem_3gpp_network_get_availability (copy), ==, KX_MODEM_3GPP_NETWORK_AVAILABILITY_AVAILABLE);
  g_assert_cmpstr (kx_modem_3gpp_network_get_operator_long (copy), ==, "Alpha");
  g_assert_cmpstr (kx_modem_3gpp_network_get_operator_short (copy), ==, "A");
  g_assert_cmpstr (kx_modem_3gpp_network_get_operator_code (copy), ==, "00101");
  g_assert_cmpuint (kx_modem_3gpp_network_get_access_technology (copy), ==, KX_MODEM_ACCESS_TECHNOLOGY_LTE);
  g_boxed_free (KX_TYPE_MODEM_3GPP_NETWORK, copy);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Registered before g_test_run, so it is in place for every test added below.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/modem-3gpp/properties", test_properties);
  g_test_add_func ("/client/modem-3gpp/absent-properties", test_absent_properties);
  g_test_add_func ("/client/modem-3gpp/pco", test_pco);
  g_test_add_func ("/client/modem-3gpp/initial-eps-bearer-settings", test_initial_eps_bearer_settings);
  g_test_add_func ("/client/modem-3gpp/refused-initial-settings", test_refused_initial_settings);
  g_test_add_func ("/client/modem-3gpp/operations", test_operations);
  g_test_add_func ("/client/modem-3gpp/scan-replies", test_scan_replies);
  g_test_add_func ("/client/modem-3gpp/scan-waits", test_scan_waits);
  g_test_add_func ("/client/modem-3gpp/scan-timeout", test_scan_timeout);
  g_test_add_func ("/client/modem-3gpp/refused-arguments", test_refused_arguments);
  g_test_add_func ("/client/modem-3gpp/initial-eps-bearer", test_initial_eps_bearer);
  g_test_add_func ("/client/modem-3gpp/network-record", test_network_record);
  return g_test_run ();
}
