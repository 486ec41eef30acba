/* KXModemLocation against the stand-in service: the settings follow their
 * properties, every operation reaches the wire with its arguments in both
 * forms, and GetLocation's reply becomes one record per asked-for source,
 * the out arguments in their own order (3GPP, NMEA, raw GPS, CDMA). */

#include "client-test-private.h"
#include "kx-modem-location.h"

using kx::test::ModemService;
using kx::test::Operation;

// Tests build a ModemService, add the location skeleton at modem_path, and then create the
// KXModemLocation client through location_new. Skeleton properties are set inside service.run, and
// wait_until waits for the client to see changed values. GetLocation replies are primed per case
// with service.reply. test_get_full walks the FullCase table in the async and the sync form: each
// out argument first holds a marker pointer, and out(i) passes it only when its bit in asked is
// set. Every operation, including each single-source form built by the SINGLE macro, goes through
// the shared Operation table and check_operation.
static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";

// Every test adds the location interface with add_location before calling this.
static KXModemLocation *
location_new (ModemService &service)
{
  return kx::test::client_object_new<KXModemLocation> (service, KX_TYPE_MODEM_LOCATION,
                                                       modem_path,
                                                       "org.freedesktop.Kolvex1.Modem.Location");
}

// Registers the location skeleton at the modem path and returns it so tests can set its
// properties.
static KxGdbusModemLocation *
add_location (ModemService &service)
{
  return KX_GDBUS_MODEM_LOCATION (
    service.add_interface (modem_path, kx_gdbus_modem_location_skeleton_get_type ()));
}

static void
test_properties (void)
{
  ModemService service;
  KxGdbusModemLocation *skeleton = add_location (service);
  const gchar *servers[] = { "https://xtra1.example.com", "https://xtra2.example.com", NULL };
  service.run ([&] {
    // The two sources combined read back as 5 below, the same 1 and 4 keys that carry 3GPP and
    // NMEA in the GetLocation replies.
    kx_gdbus_modem_location_set_capabilities (skeleton, KX_MODEM_LOCATION_SOURCE_3GPP_LAC_CI |
                                                          KX_MODEM_LOCATION_SOURCE_GPS_NMEA);
    kx_gdbus_modem_location_set_supported_assistance_data (skeleton,
                                                           KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_XTRA);
    kx_gdbus_modem_location_set_enabled (skeleton, KX_MODEM_LOCATION_SOURCE_GPS_NMEA);
    kx_gdbus_modem_location_set_signals_location (skeleton, TRUE);
    kx_gdbus_modem_location_set_supl_server (skeleton, "supl.example.com:7275");
    kx_gdbus_modem_location_set_assistance_data_servers (skeleton, servers);
    kx_gdbus_modem_location_set_gps_refresh_rate (skeleton, 30);
  });
  g_autoptr (KXModemLocation) location = location_new (service);

  g_assert_cmpstr (kx_modem_location_get_path (location), ==, modem_path);
  g_autofree gchar *path = kx_modem_location_dup_path (location);
  g_assert_cmpstr (path, ==, modem_path);
  // 5 is the OR of the two sources set above, the same value the Setup operation sends.
  g_assert_cmpuint (kx_modem_location_get_capabilities (location), ==, 5);
  g_assert_cmpuint (kx_modem_location_get_supported_assistance_data (location), ==,
                    KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_XTRA);
  g_assert_cmpuint (kx_modem_location_get_enabled (location), ==, KX_MODEM_LOCATION_SOURCE_GPS_NMEA);
  // This reads back the value set with set_signals_location, although the accessor has no get_
  // prefix.
  g_assert_true (kx_modem_location_signals_location (location));
  g_assert_cmpstr (kx_modem_location_get_supl_server (location), ==, "supl.example.com:7275");
  g_autofree gchar *supl = kx_modem_location_dup_supl_server (location);
  g_assert_cmpstr (supl, ==, "supl.example.com:7275");
  // get_ returns the cached array, while dup_ gives a copy owned by the caller and freed by g_auto
  // (GStrv).
  g_assert_cmpstrv (kx_modem_location_get_assistance_data_servers (location), servers);
  g_auto (GStrv) copy = kx_modem_location_dup_assistance_data_servers (location);
  g_assert_cmpstrv (copy, servers);
  g_assert_cmpuint (kx_modem_location_get_gps_refresh_rate (location), ==, 30);

  /* The empty SUPL server and the empty server list read as NULL. */
  service.run ([&] {
    kx_gdbus_modem_location_set_supl_server (skeleton, "");
    kx_gdbus_modem_location_set_assistance_data_servers (skeleton, NULL);
    kx_gdbus_modem_location_set_gps_refresh_rate (skeleton, 0);
  });
  // The refresh rate is set last in the same run. Its reaching 0 is the condition waited on before
  // the other two values are checked.
  kx::test::wait_until ([&] { return kx_modem_location_get_gps_refresh_rate (location) == 0; });
  g_assert_null (kx_modem_location_get_supl_server (location));
  g_autofree gchar *no_supl = kx_modem_location_dup_supl_server (location);
  g_assert_null (no_supl);
  g_assert_null (kx_modem_location_get_assistance_data_servers (location));
  g_auto (GStrv) no_servers = kx_modem_location_dup_assistance_data_servers (location);
  g_assert_null (no_servers);
  service.assert_calls ({});
}

/* A location object with every property at its default: zero, FALSE and
 * NULL, without a message. */
static void
test_default_properties (void)
{
  ModemService service;
  add_location (service);
  g_autoptr (KXModemLocation) location = location_new (service);

  g_assert_cmpuint (kx_modem_location_get_capabilities (location), ==, 0);
  g_assert_cmpuint (kx_modem_location_get_enabled (location), ==, 0);
  g_assert_false (kx_modem_location_signals_location (location));
  g_assert_null (kx_modem_location_get_supl_server (location));
  // The server list reads as NULL in both its get_ and dup_ forms when it was never set.
  g_assert_null (kx_modem_location_get_assistance_data_servers (location));
  g_auto (GStrv) servers = kx_modem_location_dup_assistance_data_servers (location);
  g_assert_null (servers);
}

/* ---- GetLocation ----------------------------------------------------------- */

#define LOC_3GPP "'310,260,1A2B,3C4D,5E6F'"
// The NMEA text is one $GPGGA sentence, and assert_record reads it back whole as the trace for
// that prefix.
#define LOC_NMEA "'$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47'"
// The raw GPS and CDMA payloads are dictionaries. assert_record checks latitude 48.1 of the raw
// one and longitude -122.4 of the CDMA one.
#define LOC_RAW "{'utc-time': <'123519'>, 'latitude': <48.1>, 'longitude': <11.5>}"
#define LOC_CDMA "{'longitude': <-122.4>, 'latitude': <37.8>}"
// ALL_FOUR keys each payload by its source value: 1 for 3GPP, 2 for raw GPS, 4 for NMEA and 8 for
// CDMA. This order differs from the out-argument order that O_ indexes follow.
#define ALL_FOUR \
  "({uint32 1: <" LOC_3GPP ">, 2: <" LOC_RAW ">, 4: <" LOC_NMEA ">, 8: <" LOC_CDMA ">},)"

namespace {

/* What a run leaves in one out argument: the caller's value, a new record
 * of the source, or NULL. */
enum Out { UNTOUCHED, RECORD, NONE };

/* Out argument indexes, in the order of the function's arguments. */
enum { O_3GPP, O_NMEA, O_RAW, O_CDMA };

// One GetLocation case: the reply to prime, which out arguments are passed, the expected result,
// and what each out argument must hold, plus optional warning and error globs.
struct FullCase {
  const char *name;
  const char *reply;            /* "(a{uv})" text */
  // Bits are out-argument indexes, not source values. For example, 1u << O_RAW is 4 and passes
  // only the raw GPS location, whose reply key is 2.
  guint asked;                  /* bit per out argument given (1 << O_...) */
  gboolean ok;
  // Indexed by O_3GPP to O_CDMA, like asked.
  Out outs[4];
  const char *warning;          /* glob, or NULL */
  const char *error;            /* glob of the message, or NULL */
};

} // namespace

// Bits 0 to 3, one for each out-argument index.
static const guint all = 0xf;

// Traced cases: 'records before the bad entry stay' builds NMEA from key 4 first, then fails on
// the two-field 3GPP text; that out argument becomes NULL, the NMEA record stays for the caller to
// free, and CDMA, which comes after, is untouched. 'bad 3GPP text not asked for' succeeds because
// only NMEA is passed. 'unknown source 16' warns yet still returns the 3GPP record. 'a repeated
// source' needs the NMEA record to hold the second entry's $GPGGA trace.
static const FullCase full_cases[] = {
  { "3GPP and NMEA of four asked", "({uint32 1: <" LOC_3GPP ">, 4: <" LOC_NMEA ">},)", all, TRUE,
    { RECORD, RECORD, UNTOUCHED, UNTOUCHED }, NULL, NULL },
  { "all four", ALL_FOUR, all, TRUE, { RECORD, RECORD, RECORD, RECORD }, NULL, NULL },
  { "raw GPS alone asked of 3GPP and NMEA", "({uint32 1: <" LOC_3GPP ">, 4: <" LOC_NMEA ">},)",
    1u << O_RAW, TRUE, { UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED }, NULL, NULL },
  { "3GPP text without its cell", "({uint32 1: <'310,260,1A2B'>},)", all, FALSE,
    { NONE, UNTOUCHED, UNTOUCHED, UNTOUCHED }, NULL, "Couldn't build locations result: *" },
  { "bad 3GPP text not asked for", "({uint32 1: <'310'>, 4: <" LOC_NMEA ">},)", 1u << O_NMEA,
    TRUE, { UNTOUCHED, RECORD, UNTOUCHED, UNTOUCHED }, NULL, NULL },
  { "unknown source 16", "({uint32 16: <'x'>, 1: <" LOC_3GPP ">},)", all, TRUE,
    { RECORD, UNTOUCHED, UNTOUCHED, UNTOUCHED }, "*build_locations: code should not be reached",
    NULL },
  { "records before the bad entry stay", "({uint32 4: <" LOC_NMEA ">, 1: <'1,2'>, 8: <" LOC_CDMA ">},)",
    all, FALSE, { NONE, RECORD, UNTOUCHED, UNTOUCHED }, NULL, "Couldn't build locations result: *" },
  { "payload of the wrong type", "({uint32 2: <'text'>},)", all, FALSE,
    { UNTOUCHED, UNTOUCHED, NONE, UNTOUCHED }, NULL,
    "Couldn't build locations result: Cannot create GPS RAW location from dictionary: invalid "
    "variant type received" },
  { "raw GPS without its latitude", "({uint32 2: <{'utc-time': <'1'>, 'longitude': <1.0>}>},)",
    all, FALSE, { UNTOUCHED, UNTOUCHED, NONE, UNTOUCHED }, NULL,
    "Couldn't build locations result: *" },
  { "empty reply", "(@a{uv} {},)", all, TRUE, { UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED },
    NULL, NULL },
  { "a repeated source: the later entry", "({uint32 4: <'$GPGSA,1'>, 4: <" LOC_NMEA ">},)", all,
    TRUE, { UNTOUCHED, RECORD, UNTOUCHED, UNTOUCHED }, NULL, NULL },
};

/* Each kind of record holds the value its payload above gives. */
static void
assert_record (guint index, gpointer record)
{
  // Checks one field per kind against the payload macros. 310 and 0x3C4D are LOC_3GPP's first and
  // fourth fields, the trace is LOC_NMEA's whole sentence, and 48.1 and -122.4 come from LOC_RAW
  // and LOC_CDMA.
  switch (index) {
  case O_3GPP:
    g_assert_cmpuint (kx_location_3gpp_get_mobile_country_code (KX_LOCATION_3GPP (record)), ==, 310);
    g_assert_cmpuint (kx_location_3gpp_get_cell_id (KX_LOCATION_3GPP (record)), ==, 0x3C4D);
    break;
  case O_NMEA:
    g_assert_cmpstr (kx_location_gps_nmea_get_trace (KX_LOCATION_GPS_NMEA (record), "$GPGGA"), ==,
                     "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    break;
  case O_RAW:
    g_assert_cmpfloat (kx_location_gps_raw_get_latitude (KX_LOCATION_GPS_RAW (record)), ==, 48.1);
    break;
  case O_CDMA:
    g_assert_cmpfloat (kx_location_cdma_bs_get_longitude (KX_LOCATION_CDMA_BS (record)), ==, -122.4);
    break;
  }
}

static void
test_get_full (void)
{
  ModemService service;
  add_location (service);
  g_autoptr (KXModemLocation) location = location_new (service);
  // The service's address marks an out argument the call did not write. It is only compared and
  // never dereferenced.
  gpointer untouched = &service;

  for (const FullCase &row : full_cases) {
    service.reply ("GetLocation", g_variant_new_parsed (row.reply));
    for (bool async : { true, false }) {
      g_test_message ("%s (%s)", row.name, async ? "async" : "sync");
      // Each run starts with every slot holding the marker, so a slot left alone can be told apart
      // from one set to NULL.
      gpointer outs[4] = { untouched, untouched, untouched, untouched };
      // An unasked slot is passed as NULL, which the call must accept, and its entry in outs keeps
      // the marker.
      auto out = [&] (guint i) { return (row.asked & (1u << i)) != 0 ? &outs[i] : NULL; };
      g_autoptr (GError) error = NULL;
      // The warning is expected before the call because it is logged while the reply is turned
      // into records.
      if (row.warning != NULL)
        g_test_expect_message (NULL, G_LOG_LEVEL_WARNING, row.warning);
      gboolean ok;
      if (async) {
        g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
          kx_modem_location_get_full (location, NULL, cb, d);
        });
        ok = kx_modem_location_get_full_finish (
          location, res, (KXLocation3gpp **) out (O_3GPP), (KXLocationGpsNmea **) out (O_NMEA),
          (KXLocationGpsRaw **) out (O_RAW), (KXLocationCdmaBs **) out (O_CDMA), &error);
      } else {
        ok = kx_modem_location_get_full_sync (
          location, (KXLocation3gpp **) out (O_3GPP), (KXLocationGpsNmea **) out (O_NMEA),
          (KXLocationGpsRaw **) out (O_RAW), (KXLocationCdmaBs **) out (O_CDMA), NULL, &error);
      }
      kx::test::assert_expected_messages (kx::test::Where::current ());
      g_assert_cmpint (ok, ==, row.ok);
      // Any error must be KX_CORE_ERROR_INVALID_ARGS with a message matching the row's glob.
      if (row.error == NULL) {
        g_assert_no_error (error);
      } else {
        g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
        g_assert_true (g_pattern_match_simple (row.error, error->message));
      }
      // NONE means the call wrote NULL into the slot. RECORD means it wrote a new record, which
      // this loop checks and then releases because the caller owns it.
      for (guint i = 0; i < 4; i++) {
        switch (row.outs[i]) {
        case UNTOUCHED:
          g_assert_true (outs[i] == untouched);
          break;
        case NONE:
          g_assert_null (outs[i]);
          break;
        case RECORD:
          g_assert_true (outs[i] != untouched && outs[i] != NULL);
          assert_record (i, outs[i]);
          g_object_unref (outs[i]);
          break;
        }
      }
    }
  }
}

/* The single-source forms return their own record, or NULL: without an
 * error when the reply lacks the source, with the prefixed parser error when
 * its payload is bad. */
static void
test_single_source (void)
{
  ModemService service;
  add_location (service);
  g_autoptr (KXModemLocation) location = location_new (service);

  // The reply has 3GPP and NMEA but no raw GPS, so asking for raw alone gives NULL with no error.
  service.reply ("GetLocation", g_variant_new_parsed ("({uint32 1: <" LOC_3GPP ">, 4: <" LOC_NMEA ">},)"));
  for (bool async : { true, false }) {
    g_autoptr (GError) error = NULL;
    g_autoptr (KXLocationGpsRaw) raw = NULL;
    if (async) {
      g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
        kx_modem_location_get_gps_raw (location, NULL, cb, d);
      });
      raw = kx_modem_location_get_gps_raw_finish (location, res, &error);
    } else {
      raw = kx_modem_location_get_gps_raw_sync (location, NULL, &error);
    }
    g_assert_no_error (error);
    g_assert_null (raw);
  }

  // A three-field 3GPP text cannot be built, so the 3GPP form gives NULL with the full form's
  // prefixed error.
  service.reply ("GetLocation", g_variant_new_parsed ("({uint32 1: <'310,260,1A2B'>},)"));
  for (bool async : { true, false }) {
    g_autoptr (GError) error = NULL;
    g_autoptr (KXLocation3gpp) location_3gpp = NULL;
    if (async) {
      g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback cb, gpointer d) {
        kx_modem_location_get_3gpp (location, NULL, cb, d);
      });
      location_3gpp = kx_modem_location_get_3gpp_finish (location, res, &error);
    } else {
      location_3gpp = kx_modem_location_get_3gpp_sync (location, NULL, &error);
    }
    g_assert_null (location_3gpp);
    g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
    g_assert_true (g_str_has_prefix (error->message, "Couldn't build locations result: "));
  }
}

/* The single-source forms make no check of their own: the critical names
 * the full form they call. */
static void
test_single_source_checks (void)
{
  // Each single-source form passes its NULL self on to the full form, so the critical names
  // get_full, get_full_finish or get_full_sync rather than the form itself.
  const char *full = "kx_modem_location_get_full: assertion 'KX_IS_MODEM_LOCATION (self)' failed";
  const char *full_finish =
    "kx_modem_location_get_full_finish: assertion 'KX_IS_MODEM_LOCATION (self)' failed";
  const char *full_sync =
    "kx_modem_location_get_full_sync: assertion 'KX_IS_MODEM_LOCATION (self)' failed";
  // Passed as the callback so that any completion after a refused start fails the test.
  auto never = [] (GObject *, GAsyncResult *, gpointer) { g_assert_not_reached (); };

  kx::test::assert_critical (full, [&] { kx_modem_location_get_3gpp (NULL, NULL, never, NULL); });
  kx::test::assert_critical (full, [&] { kx_modem_location_get_gps_nmea (NULL, NULL, never, NULL); });
  kx::test::assert_critical (full, [&] { kx_modem_location_get_gps_raw (NULL, NULL, never, NULL); });
  kx::test::assert_critical (full, [&] { kx_modem_location_get_cdma_bs (NULL, NULL, never, NULL); });
  g_assert_null (kx::test::assert_critical (full_finish, [] { return kx_modem_location_get_3gpp_finish (NULL, NULL, NULL); }));
  g_assert_null (kx::test::assert_critical (full_finish, [] { return kx_modem_location_get_gps_nmea_finish (NULL, NULL, NULL); }));
  g_assert_null (kx::test::assert_critical (full_finish, [] { return kx_modem_location_get_gps_raw_finish (NULL, NULL, NULL); }));
  g_assert_null (kx::test::assert_critical (full_finish, [] { return kx_modem_location_get_cdma_bs_finish (NULL, NULL, NULL); }));
  g_assert_null (kx::test::assert_critical (full_sync, [] { return kx_modem_location_get_3gpp_sync (NULL, NULL, NULL); }));
  g_assert_null (kx::test::assert_critical (full_sync, [] { return kx_modem_location_get_gps_nmea_sync (NULL, NULL, NULL); }));
  g_assert_null (kx::test::assert_critical (full_sync, [] { return kx_modem_location_get_gps_raw_sync (NULL, NULL, NULL); }));
  g_assert_null (kx::test::assert_critical (full_sync, [] { return kx_modem_location_get_cdma_bs_sync (NULL, NULL, NULL); }));
  // Draining the main context gives any wrongly queued callback the chance to run and reach never.
  while (g_main_context_iteration (NULL, FALSE))
    ;
}

/* ---- Every operation in its forms ---------------------------------------- */

static const guint8 assistance_data[] = { 0x01, 0x00, 0xfe, 0x7f };

/* A single-source form as an operation: success is its record. */
#define SINGLE(name, kind, type)                                                            \
  { "get-" name, "GetLocation", "GetLocation ()",                                           \
    [] (KXModemLocation *l, GAsyncReadyCallback cb, gpointer d) {                            \
      kx_modem_location_get_##kind (l, NULL, cb, d);                                         \
    },                                                                                       \
    [] (KXModemLocation *l, GAsyncResult *res, GError **e) {                                 \
      g_autoptr (type) record = kx_modem_location_get_##kind##_finish (l, res, e);           \
      return record != NULL;                                                                 \
    },                                                                                       \
    [] (KXModemLocation *l, GError **e) {                                                    \
      g_autoptr (type) record = kx_modem_location_get_##kind##_sync (l, NULL, e);            \
      return record != NULL;                                                                 \
    } }

// Setup's 5 is the 3GPP and NMEA sources combined, as test_properties shows. The assistance bytes
// appear as the ay array in the expected call text.
static const Operation<KXModemLocation> operations[] = {
  { "setup", "Setup", "Setup (uint32 5, true)",
    [] (KXModemLocation *l, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_location_setup (l, (KXModemLocationSource) 5, TRUE, NULL, cb, d);
    },
    kx_modem_location_setup_finish,
    [] (KXModemLocation *l, GError **e) {
      return kx_modem_location_setup_sync (l, (KXModemLocationSource) 5, TRUE, NULL, e);
    } },
  { "set-supl-server", "SetSuplServer", "SetSuplServer ('supl.example.com:7275',)",
    [] (KXModemLocation *l, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_location_set_supl_server (l, "supl.example.com:7275", NULL, cb, d);
    },
    kx_modem_location_set_supl_server_finish,
    [] (KXModemLocation *l, GError **e) {
      return kx_modem_location_set_supl_server_sync (l, "supl.example.com:7275", NULL, e);
    } },
  { "inject-assistance-data", "InjectAssistanceData",
    "InjectAssistanceData ([byte 0x01, 0x00, 0xfe, 0x7f],)",
    [] (KXModemLocation *l, GAsyncReadyCallback cb, gpointer d) {
      // The byte count comes from sizeof, so all four bytes of assistance_data are sent.
      kx_modem_location_inject_assistance_data (l, assistance_data, sizeof assistance_data, NULL,
                                                cb, d);
    },
    kx_modem_location_inject_assistance_data_finish,
    [] (KXModemLocation *l, GError **e) {
      return kx_modem_location_inject_assistance_data_sync (l, assistance_data,
                                                            sizeof assistance_data, NULL, e);
    } },
  { "set-gps-refresh-rate", "SetGpsRefreshRate", "SetGpsRefreshRate (uint32 30,)",
    [] (KXModemLocation *l, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_location_set_gps_refresh_rate (l, 30, NULL, cb, d);
    },
    kx_modem_location_set_gps_refresh_rate_finish,
    [] (KXModemLocation *l, GError **e) { return kx_modem_location_set_gps_refresh_rate_sync (l, 30, NULL, e); } },
  { "get-full", "GetLocation", "GetLocation ()",
    [] (KXModemLocation *l, GAsyncReadyCallback cb, gpointer d) { kx_modem_location_get_full (l, NULL, cb, d); },
    [] (KXModemLocation *l, GAsyncResult *res, GError **e) {
      g_autoptr (KXLocation3gpp) a = NULL;
      g_autoptr (KXLocationGpsNmea) b = NULL;
      g_autoptr (KXLocationGpsRaw) c = NULL;
      g_autoptr (KXLocationCdmaBs) d = NULL;
      // Success here needs all four records, not just TRUE, so a reply missing any source fails
      // the operation.
      return kx_modem_location_get_full_finish (l, res, &a, &b, &c, &d, e) && a && b && c && d;
    },
    [] (KXModemLocation *l, GError **e) {
      g_autoptr (KXLocation3gpp) a = NULL;
      g_autoptr (KXLocationGpsNmea) b = NULL;
      g_autoptr (KXLocationGpsRaw) c = NULL;
      g_autoptr (KXLocationCdmaBs) d = NULL;
      return kx_modem_location_get_full_sync (l, &a, &b, &c, &d, NULL, e) && a && b && c && d;
    } },
  SINGLE ("3gpp", 3gpp, KXLocation3gpp),
  SINGLE ("gps-nmea", gps_nmea, KXLocationGpsNmea),
  SINGLE ("gps-raw", gps_raw, KXLocationGpsRaw),
  SINGLE ("cdma-bs", cdma_bs, KXLocationCdmaBs),
};

static void
test_operations (void)
{
  ModemService service;
  add_location (service);
  // ALL_FOUR lets get-full and every single-source operation find its source in the reply.
  service.reply ("GetLocation", g_variant_new_parsed (ALL_FOUR));
  g_autoptr (KXModemLocation) location = location_new (service);

  for (const Operation<KXModemLocation> &op : operations)
    kx::test::check_operation (service, location, op);
}

/* No bytes at all still go out as an empty "ay". */
static void
test_inject_nothing (void)
{
  ModemService service;
  add_location (service);
  g_autoptr (KXModemLocation) location = location_new (service);
  g_autoptr (GError) error = NULL;

  // NULL data with length 0 is accepted and still makes the call.
  g_assert_true (kx_modem_location_inject_assistance_data_sync (location, NULL, 0, NULL, &error));
  g_assert_no_error (error);
  service.assert_calls ({ "InjectAssistanceData (@ay [],)" });
}

static void
test_cancelled (void)
{
  ModemService service;
  add_location (service);
  // GetLocation is held at the service before the client is created, and check_cancelled drives
  // get_full with its own cancellable.
  service.hold ("GetLocation");
  g_autoptr (KXModemLocation) location = location_new (service);

  kx::test::check_cancelled<KXModemLocation> (
    location,
    [] (KXModemLocation *l, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_location_get_full (l, c, cb, d);
    },
    [] (KXModemLocation *l, GAsyncResult *res, GError **e) {
      // All four out arguments are NULL here; the full finish accepts that, so only the result and
      // the error matter.
      return kx_modem_location_get_full_finish (l, res, NULL, NULL, NULL, NULL, e);
    });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Error domains are registered before any test is added or run.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/modem-location/properties", test_properties);
  g_test_add_func ("/client/modem-location/default-properties", test_default_properties);
  g_test_add_func ("/client/modem-location/get-full", test_get_full);
  g_test_add_func ("/client/modem-location/single-source", test_single_source);
  g_test_add_func ("/client/modem-location/single-source-checks", test_single_source_checks);
  g_test_add_func ("/client/modem-location/operations", test_operations);
  g_test_add_func ("/client/modem-location/inject-nothing", test_inject_nothing);
  g_test_add_func ("/client/modem-location/cancelled", test_cancelled);
  return g_test_run ();
}
