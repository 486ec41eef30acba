/* What individual records do beyond their conversions: comparisons, lock
 * counts, cached bands, shared byte arrays, location setters and text form,
 * GPS traces, and the ordered PCO list. */

#include "records-test-support.h"

#include <cstring>

namespace {

/* Every record is registered under its own name, straight on the plain
 * object type: peers and type checks go by that name. */
struct RecordType {
  // Registration function of the record type; the test calls it twice and expects the same GType
  // from both calls.
  GType     (*get_type) (void);
  // Exact string that g_type_name must return for that type.
  const char *name;
};

}  // namespace

// One row per record type; test_record_types walks every row, so a record type is checked as soon
// as it has a row here.
static const RecordType record_types[] = {
  { kx_bearer_properties_get_type, "KXBearerProperties" },
  { kx_bearer_ip_config_get_type, "KXBearerIpConfig" },
  { kx_bearer_stats_get_type, "KXBearerStats" },
  { kx_unlock_retries_get_type, "KXUnlockRetries" },
  { kx_simple_status_get_type, "KXSimpleStatus" },
  { kx_simple_connect_properties_get_type, "KXSimpleConnectProperties" },
  { kx_sms_properties_get_type, "KXSmsProperties" },
  { kx_call_properties_get_type, "KXCallProperties" },
  { kx_call_audio_format_get_type, "KXCallAudioFormat" },
  { kx_location_3gpp_get_type, "KXLocation3gpp" },
  { kx_location_gps_raw_get_type, "KXLocationGpsRaw" },
  { kx_location_gps_nmea_get_type, "KXLocationGpsNmea" },
  { kx_location_cdma_bs_get_type, "KXLocationCdmaBs" },
  { kx_network_timezone_get_type, "KXNetworkTimezone" },
  { kx_firmware_properties_get_type, "KXFirmwareProperties" },
  { kx_firmware_update_settings_get_type, "KXFirmwareUpdateSettings" },
  { kx_cdma_manual_activation_properties_get_type, "KXCdmaManualActivationProperties" },
  { kx_signal_get_type, "KXSignal" },
  { kx_kernel_event_properties_get_type, "KXKernelEventProperties" },
  { kx_pco_get_type, "KXPco" },
};

// For each row it checks three things: the registered name matches, the direct parent is the plain
// GObject type, and a second get_type call returns the id of the first.
static void
test_record_types (void)
{
  for (const RecordType &t : record_types) {
    GType type = t.get_type ();
    g_assert_cmpstr (g_type_name (type), ==, t.name);
    g_assert_true (g_type_parent (type) == G_TYPE_OBJECT);
    // The repeated call must not register the type anew: both calls have to yield one and the same
    // GType.
    g_assert_true (t.get_type () == type);
  }
}

/* Bearer properties */

namespace {

// One comparison case: two texts that are parsed into bearer records, the flags handed to
// kx_bearer_properties_cmp, and the verdict expected from it.
struct CmpCase {
  const char *a, *b;  /* key=value texts */
  KXBearerPropertiesCompareFlags flags;
  // Expected return of the comparison, checked with the two records in both argument orders.
  gboolean equal;
};

}  // namespace

// Each pair differs in one key, either given on one side only or given with two values. STRICT
// refuses every such difference. LENIENT treats an empty APN, ip-type ipv4 and allowed-auth none
// as equal to an absent key, but not ipv4 against ipv6, nor an rm-protocol given on one side. Each
// SKIP flag ignores just its own key: passwords 'a' and 'b' compare equal under SKIP_PASSWORD.
static const CmpCase cmp_cases[] = {
  { "", "apn=''", KX_BEARER_PROPERTIES_COMPARE_STRICT, FALSE },
  { "", "apn=''", KX_BEARER_PROPERTIES_COMPARE_LENIENT, TRUE },
  { "", "ip-type=ipv4", KX_BEARER_PROPERTIES_COMPARE_STRICT, FALSE },
  { "", "ip-type=ipv4", KX_BEARER_PROPERTIES_COMPARE_LENIENT, TRUE },
  { "ip-type=ipv4", "ip-type=ipv6", KX_BEARER_PROPERTIES_COMPARE_LENIENT, FALSE },
  { "", "allowed-auth=none", KX_BEARER_PROPERTIES_COMPARE_LENIENT, TRUE },
  { "password=a", "password=b", KX_BEARER_PROPERTIES_COMPARE_STRICT, FALSE },
  { "password=a", "password=b", KX_BEARER_PROPERTIES_COMPARE_SKIP_PASSWORD, TRUE },
  /* Given or not matters, even for the default value. */
  { "", "allow-roaming=yes", KX_BEARER_PROPERTIES_COMPARE_STRICT, FALSE },
  { "", "allow-roaming=yes", KX_BEARER_PROPERTIES_COMPARE_SKIP_ALLOW_ROAMING, TRUE },
  { "rm-protocol=async", "", KX_BEARER_PROPERTIES_COMPARE_LENIENT, FALSE },
  { "rm-protocol=async", "", KX_BEARER_PROPERTIES_COMPARE_SKIP_RM_PROTOCOL, TRUE },
};

// Both texts are parsed with no error location, so every text in cmp_cases has to be one the
// parser accepts.
static void
test_bearer_cmp (void)
{
  for (const CmpCase &c : cmp_cases) {
    g_autoptr (KXBearerProperties) a = kx_bearer_properties_new_from_string (c.a, NULL);
    g_autoptr (KXBearerProperties) b = kx_bearer_properties_new_from_string (c.b, NULL);
    g_assert_cmpint (kx_bearer_properties_cmp (a, b, c.flags), ==, c.equal);
    // Swapped arguments must give the same answer, so the comparison is symmetric for each case,
    // including those where only one side gives the key.
    g_assert_cmpint (kx_bearer_properties_cmp (b, a, c.flags), ==, c.equal);
  }
}

static void
test_bearer_allow_roaming (void)
{
  g_autoptr (KXBearerProperties) r = kx_bearer_properties_new ();
  // On a fresh record the getter reports roaming as allowed while the dictionary stays empty: the
  // default is read back but not sent.
  g_assert_true (kx_bearer_properties_get_allow_roaming (r));
  assert_form (kx_bearer_properties_get_dictionary (r), "@a{sv} {}");
  kx_bearer_properties_set_allow_roaming (r, TRUE);
  // Setting the default value TRUE still puts the key into the dictionary, which is why STRICT
  // tells "" apart from allow-roaming=yes.
  assert_form (kx_bearer_properties_get_dictionary (r), "{'allow-roaming': <true>}");

  /* The number is accepted and kept nowhere. */
  kx_bearer_properties_set_number (r, "*99#");
  g_assert_null (kx_bearer_properties_get_number (r));
}

/* The simple-connect record forwards to its own bearer record. */
static void
test_simple_connect_bearer (void)
{
  g_autoptr (KXSimpleConnectProperties) r = kx_simple_connect_properties_new ();
  kx_simple_connect_properties_set_apn (r, "web");
  kx_simple_connect_properties_set_number (r, "*99#");
  // As with the bearer record, the number is accepted but not kept.
  g_assert_null (kx_simple_connect_properties_get_number (r));

  // Returns a reference, released by g_autoptr, to a bearer record that carries the simple-connect
  // values; a user set through it is read back at once from the simple-connect record.
  g_autoptr (KXBearerProperties) bearer = kx_simple_connect_properties_get_bearer_properties (r);
  g_assert_cmpstr (kx_bearer_properties_get_apn (bearer), ==, "web");
  kx_bearer_properties_set_user (bearer, "me");
  g_assert_cmpstr (kx_simple_connect_properties_get_user (r), ==, "me");
  // The dictionary holds the APN and the user that was set through the bearer, and no number.
  assert_form (kx_simple_connect_properties_get_dictionary (r), "{'apn': <'web'>, 'user': <'me'>}");
}

/* IP configuration: at most three DNS servers travel. */
static void
test_ip_config_dns (void)
{
  // Four servers, NULL-terminated for set_dns.
  const char *const four[] = { "a", "b", "c", "d", NULL };
  g_autoptr (KXBearerIpConfig) r = kx_bearer_ip_config_new ();
  kx_bearer_ip_config_set_dns (r, four);
  // Only dns1 to dns3 are written, so 'd' is dropped; 'method' 0 appears although it was never
  // set.
  assert_form (kx_bearer_ip_config_get_dictionary (r),
               "{'method': <uint32 0>, 'dns1': <'a'>, 'dns2': <'b'>, 'dns3': <'c'>}");
  // NULL clears the list, so the getter returns NULL rather than an empty array.
  kx_bearer_ip_config_set_dns (r, NULL);
  g_assert_null (kx_bearer_ip_config_get_dns (r));
}

/* Unlock retries */

static void
collect_lock (KXModemLock lock, guint count, gpointer user_data)
{
  // Foreach callback that appends "[lock=count]" to the GString in user_data, for example
  // "[77=0]".
  g_string_append_printf (static_cast<GString *> (user_data), "[%d=%u]", (gint) lock, count);
}

static void
test_unlock_retries (void)
{
  // r is changed step by step, same is built to match it, and other is built to differ from it.
  g_autoptr (KXUnlockRetries) r = kx_unlock_retries_new ();
  g_autoptr (KXUnlockRetries) same = kx_unlock_retries_new ();
  g_autoptr (KXUnlockRetries) other = kx_unlock_retries_new ();

  // A lock that was never set reads as KX_UNLOCK_RETRIES_UNKNOWN.
  g_assert_cmpuint (kx_unlock_retries_get (r, KX_MODEM_LOCK_SIM_PIN), ==, KX_UNLOCK_RETRIES_UNKNOWN);
  // A record with no entries gives no text at all: NULL, not an empty string.
  g_assert_null (kx_unlock_retries_build_string (r));
  assert_form (kx_unlock_retries_get_dictionary (r), "@a{uu} {}");

  kx_unlock_retries_set (r, KX_MODEM_LOCK_SIM_PIN, 3);
  // A second set on the same lock replaces the count, so 3 followed by 2 leaves 2.
  kx_unlock_retries_set (r, KX_MODEM_LOCK_SIM_PIN, 2);
  // Unsetting a lock that has no entry leaves the record unchanged.
  kx_unlock_retries_unset (r, KX_MODEM_LOCK_SIM_PUK);
  g_assert_cmpuint (kx_unlock_retries_get (r, KX_MODEM_LOCK_SIM_PIN), ==, 2);
  g_autofree char *text = kx_unlock_retries_build_string (r);
  // Each entry prints as "nick (count)".
  g_assert_cmpstr (text, ==, "sim-pin (2)");

  /* A lock without a nick is named by its number. */
  kx_unlock_retries_set (r, static_cast<KXModemLock> (77), 0);
  g_autofree char *text2 = kx_unlock_retries_build_string (r);
  // The two entries may come in either order, so both joinings are accepted.
  g_assert_true (g_str_equal (text2, "sim-pin (2), 77 (0)") || g_str_equal (text2, "77 (0), sim-pin (2)"));
  g_autoptr (GString) seen = g_string_new (NULL);
  kx_unlock_retries_foreach (r, collect_lock, seen);
  // "[2=2][77=0]" is 11 characters in either order, so only the length is compared; the SIM PIN
  // lock is number 2, as the reader test also shows.
  g_assert_cmpuint (seen->len, ==, strlen ("[2=2][77=0]"));

  /* Comparison: same locks with the same counts; 999 is a count too. */
  kx_unlock_retries_set (same, static_cast<KXModemLock> (77), 0);
  // same gets the same two entries in the other order, and the comparison ignores the order of
  // insertion.
  kx_unlock_retries_set (same, KX_MODEM_LOCK_SIM_PIN, 2);
  g_assert_true (kx_unlock_retries_cmp (r, same));
  // The unknown marker stored as a count is a different value from 0, so the records now differ.
  kx_unlock_retries_set (same, static_cast<KXModemLock> (77), KX_UNLOCK_RETRIES_UNKNOWN);
  g_assert_false (kx_unlock_retries_cmp (r, same));
  kx_unlock_retries_set (other, KX_MODEM_LOCK_SIM_PIN, 2);
  // other lacks lock 77, so it differs even though its SIM PIN count matches.
  g_assert_false (kx_unlock_retries_cmp (r, other));
  kx_unlock_retries_set (other, KX_MODEM_LOCK_SIM_PUK, 0);
  // An extra SIM PUK entry does not make it match either: both records must have the same set of
  // locks with the same counts.
  g_assert_false (kx_unlock_retries_cmp (r, other));
}

/* Simple status */

static void
test_simple_status (void)
{
  g_autoptr (KXSimpleStatus) r = kx_simple_status_new ();
  const KXModemBand *bands = NULL;
  guint n_bands = 0;

  // A new status sends only its state, 0.
  assert_form (kx_simple_status_get_dictionary (r), "{'state': <uint32 0>}");
  kx_simple_status_get_current_bands (r, &bands, &n_bands);
  // A fresh record reads back one band, KX_MODEM_BAND_UNKNOWN; bands is a const pointer that the
  // test never frees.
  g_assert_cmpuint (n_bands, ==, 1);
  g_assert_cmpint (bands[0], ==, KX_MODEM_BAND_UNKNOWN);

  /* A new band list through the property replaces the cached array. */
  g_object_set (r, "current-bands", g_variant_new_parsed ("[uint32 1, 2, 3]"), NULL);
  // The bands are fetched again after the set, because the pointer from the earlier call belonged
  // to the array that was replaced.
  kx_simple_status_get_current_bands (r, &bands, &n_bands);
  g_assert_cmpuint (n_bands, ==, 3);
  // From [1, 2, 3], the third band reads back as 3.
  g_assert_cmpint (bands[2], ==, 3);

  /* Set to none, neither entry is sent nor read back. */
  g_object_set (r, "state", KX_MODEM_STATE_REGISTERED, "signal-quality", NULL, "current-bands", NULL, NULL);
  gboolean recent = TRUE;
  // A NULL signal quality reads as 0 with recent FALSE; recent starts at TRUE so that the test can
  // see the getter write it.
  g_assert_cmpuint (kx_simple_status_get_signal_quality (r, &recent), ==, 0);
  g_assert_false (recent);
  // With state 8 (registered) the dictionary adds access technologies and 3GPP registration state,
  // while signal quality and bands, which were set to none, are left out.
  assert_form (kx_simple_status_get_dictionary (r),
               "{'state': <uint32 8>, 'access-technologies': <uint32 0>, 'm3gpp-registration-state': <uint32 4>}");

  /* The deprecated subscription state is accepted and always unknown. */
  guint subscription = 7;
  // Setting PROVISIONED is accepted without complaint.
  g_object_set (r, "m3gpp-subscription-state", KX_MODEM_3GPP_SUBSCRIPTION_STATE_PROVISIONED, NULL);
  g_object_get (r, "m3gpp-subscription-state", &subscription, NULL);
  // It reads back as 0; subscription starts at 7 so that the test can see the read write it.
  g_assert_cmpuint (subscription, ==, 0);
  // The getter returns 0 even when no record is given.
  g_assert_cmpuint (kx_simple_status_get_3gpp_subscription_state (NULL), ==, 0);
}

/* SMS data: copied, or shared with the caller's array; the dictionary
 * carries its own bytes. */
static void
test_sms_data (void)
{
  const guint8 bytes[] = { 1, 2, 3 };
  g_autoptr (KXSmsProperties) r = kx_sms_properties_new ();
  g_autoptr (GByteArray) shared = g_byte_array_append (g_byte_array_new (), bytes, sizeof bytes);
  // size starts at 9 so that the test can see get_data write 0.
  gsize size = 9;

  kx_sms_properties_set_data (r, bytes, sizeof bytes);
  // A zero length empties the data that was set just before.
  kx_sms_properties_set_data (r, bytes, 0);
  g_assert_null (kx_sms_properties_get_data (r, &size));
  g_assert_cmpuint (size, ==, 0);
  // When there is no data there is no byte array either.
  g_assert_null (kx_sms_properties_get_data_bytearray (r));

  kx_sms_properties_set_data_bytearray (r, shared);
  // The record keeps the caller's array itself, not a copy.
  g_assert_true (kx_sms_properties_peek_data_bytearray (r) == shared);
  // The dictionary is taken while the array still holds 1, 2, 3.
  g_autoptr (GVariant) before = kx_sms_properties_get_dictionary (r);
  g_byte_array_append (shared, bytes, 1);
  // Bytes the caller appends show through the record: 3 + 1 = 4.
  g_assert_cmpuint (kx_sms_properties_peek_data_bytearray (r)->len, ==, 4);
  g_autoptr (GByteArray) ref = kx_sms_properties_get_data_bytearray (r);
  // get_data_bytearray returns that same array with a reference of its own, which g_autoptr
  // releases.
  g_assert_true (ref == shared);

  kx_sms_properties_set_data (r, bytes, 2);
  // set_data replaces the shared array with two bytes, and then the record is freed.
  g_clear_object (&r);
  // The dictionary taken earlier still holds 1, 2, 3: neither the appended byte nor the later
  // two-byte data reach it. The extra reference is the one assert_form receives, as it does with
  // the fresh variants passed elsewhere.
  assert_form (g_variant_ref (before), "{'data': <[byte 1, 2, 3]>}");
}

/* 3GPP location */

static void
test_location_3gpp_setters (void)
{
  g_autoptr (KXLocation3gpp) r = kx_location_3gpp_new ();

  // reset reports whether anything changed, and on a fresh record nothing has.
  g_assert_false (kx_location_3gpp_reset (r));
  // An MNC of 0 counts as given: the first call reports a change and the repeat does not.
  g_assert_true (kx_location_3gpp_set_mobile_network_code (r, 0));
  g_assert_false (kx_location_3gpp_set_mobile_network_code (r, 0));
  // reset now clears the given MNC and reports that change.
  g_assert_true (kx_location_3gpp_reset (r));
  // Cell ID 0 is the starting value, so setting it is no change, while 0x3C01 is a change.
  g_assert_false (kx_location_3gpp_set_cell_id (r, 0));
  g_assert_true (kx_location_3gpp_set_cell_id (r, 0x3C01));

  /* A text form needs MCC, an MNC given, LAC or TAC, and CI. */
  kx_location_3gpp_set_mobile_country_code (r, 262);
  kx_location_3gpp_set_location_area_code (r, 0x1A2B);
  // The MNC is no longer given after the reset, so there is no text form.
  g_assert_null (kx_location_3gpp_get_string_variant (r));
  kx_location_3gpp_set_mobile_network_code (r, 0);
  // The order is MCC, MNC, LAC, CI, TAC. MCC and MNC are decimal, LAC 0x1A2B and CI 0x3C01 are
  // upper-case hex, and TAC is 0.
  assert_form (kx_location_3gpp_get_string_variant (r), "'262,0,1A2B,3C01,0'");

  /* Codes wider than 32 bits keep every digit. */
  kx_location_3gpp_set_cell_id (r, G_GUINT64_CONSTANT (0xFEDCBA9876543210));
  assert_form (kx_location_3gpp_get_string_variant (r), "'262,0,1A2B,FEDCBA9876543210,0'");
}

/* GPS raw fix from GGA sentences */

static void
test_gps_raw_traces (void)
{
  g_autoptr (KXLocationGpsRaw) r = kx_location_gps_raw_new ();

  // An RMC sentence is not taken, so the call returns FALSE.
  g_assert_false (kx_location_gps_raw_add_trace (r, "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*6A"));
  g_assert_true (kx_location_gps_raw_add_trace (r, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"));
  // 4807.038 means 48 degrees and 07.038 minutes: 48 + 7.038 / 60 = 48.1173.
  g_assert_cmpfloat_with_epsilon (kx_location_gps_raw_get_latitude (r), 48.1173, 1e-9);
  // 01131.000 gives 11 degrees plus 31 / 60 east.
  g_assert_cmpfloat_with_epsilon (kx_location_gps_raw_get_longitude (r), 11.0 + 31.0 / 60, 1e-9);

  /* Empty coordinates: the new time, and no fix to send. */
  g_assert_true (kx_location_gps_raw_add_trace (r, "$GNGGA,123600,,,,,1,08,0.9,545.4,M,46.9,M,,*47"));
  g_assert_cmpstr (kx_location_gps_raw_get_utc_time (r), ==, "123600");
  g_assert_cmpfloat (kx_location_gps_raw_get_latitude (r), ==, KX_LOCATION_LATITUDE_UNKNOWN);
  // With the latitude unknown there is no dictionary to send.
  g_assert_null (kx_location_gps_raw_get_dictionary (r));

  /* After a $GNGGA, $GPGGA sentences are ignored. */
  g_assert_false (kx_location_gps_raw_add_trace (r, "$GPGGA,123700,4807.038,N,01131.000,E,1,08,0.9,1.0,M,1,M,,*47"));
  g_assert_cmpstr (kx_location_gps_raw_get_utc_time (r), ==, "123600");

  /* Fewer than three characters before the dot: unknown latitude. */
  g_assert_true (kx_location_gps_raw_add_trace (r, "$GNGGA,123800,07.5,N,01131.000,E,1,08,0.9,x,M,1,M,,*47"));
  g_assert_cmpfloat (kx_location_gps_raw_get_latitude (r), ==, KX_LOCATION_LATITUDE_UNKNOWN);
  g_assert_cmpfloat (kx_location_gps_raw_get_altitude (r), ==, KX_LOCATION_ALTITUDE_UNKNOWN);

  /* A sentence that does not match the pattern is still taken. */
  g_assert_true (kx_location_gps_raw_add_trace (r, "$GNGGA,garbage"));
  g_assert_cmpstr (kx_location_gps_raw_get_utc_time (r), ==, "123800");
}

/* A long sentence of commas without the checksum star must not make the
 * pattern spin. */
static void
test_gps_raw_long_trace (void)
{
  g_autoptr (KXLocationGpsRaw) r = kx_location_gps_raw_new ();
  g_autoptr (GString) trace = g_string_new ("$GNGGA");
  // 400 empty fields after the talker, and no '*' checksum.
  for (guint i = 0; i < 400; i++)
    g_string_append_c (trace, ',');
  gint64 start = g_get_monotonic_time ();
  g_assert_true (kx_location_gps_raw_add_trace (r, trace->str));
  // The bound only catches a reading that does not finish within any reasonable time; the call
  // must also accept the sentence.
  g_assert_cmpint (g_get_monotonic_time () - start, <, 10 * G_USEC_PER_SEC);
}

/* NMEA traces */

static void
test_gps_nmea_traces (void)
{
  g_autoptr (KXLocationGpsNmea) r = kx_location_gps_nmea_new ();

  // A trace with no comma, or with nothing before its first comma, is refused.
  g_assert_false (kx_location_gps_nmea_add_trace (r, "nocomma"));
  g_assert_false (kx_location_gps_nmea_add_trace (r, ",x"));
  g_assert_null (kx_location_gps_nmea_get_traces (r));
  // An empty record gives NULL from get_traces but an empty string from build_full.
  g_autofree char *empty = kx_location_gps_nmea_build_full (r);
  g_assert_cmpstr (empty, ==, "");

  g_assert_true (kx_location_gps_nmea_add_trace (r, "$GPGSV,3,1,a"));
  g_assert_true (kx_location_gps_nmea_add_trace (r, "$GPGSV,3,2,b"));
  g_assert_true (kx_location_gps_nmea_add_trace (r, "$GPGSV,3,2,b"));
  // GSV parts accumulate, joined by CRLF, and the repeated part 2 is stored only once.
  g_assert_cmpstr (kx_location_gps_nmea_get_trace (r, "$GPGSV"), ==, "$GPGSV,3,1,a\r\n$GPGSV,3,2,b");
  g_assert_true (kx_location_gps_nmea_add_trace (r, "$GPGSV,3,1,c"));
  // A new part 1 starts the group over and drops the parts held before it.
  g_assert_cmpstr (kx_location_gps_nmea_get_trace (r, "$GPGSV"), ==, "$GPGSV,3,1,c");

  g_assert_true (kx_location_gps_nmea_add_trace (r, "$GPGGA,1"));
  g_assert_true (kx_location_gps_nmea_add_trace (r, "$GPGGA,2"));
  // For GGA, only the latest sentence is kept.
  g_assert_cmpstr (kx_location_gps_nmea_get_trace (r, "$GPGGA"), ==, "$GPGGA,2");

  g_autofree char *full = kx_location_gps_nmea_build_full (r);
  // The sentence types are joined by CRLF, in either order.
  g_assert_true (g_str_equal (full, "$GPGSV,3,1,c\r\n$GPGGA,2") || g_str_equal (full, "$GPGGA,2\r\n$GPGSV,3,1,c"));
  g_autoptr (GVariant) form = kx_location_gps_nmea_get_string_variant (r);
  // The string variant carries the same text as build_full.
  g_assert_cmpstr (g_variant_get_string (form, NULL), ==, full);
}

/* PCO */

static void
test_pco_list (void)
{
  // The session ids are unsorted and include the largest guint32.
  const guint32 sessions[] = { 3, 1, 5, 0xFFFFFFFF, 4 };
  GList *list = NULL;

  for (guint32 session : sessions) {
    g_autoptr (KXPco) pco = kx_pco_new ();
    kx_pco_set_session_id (pco, session);
    // kx_pco_list_add returns the new head; the loop's own reference ends with each pass, so the
    // list has to hold one to keep the record.
    list = kx_pco_list_add (list, pco);
  }
  /* A later record of session 3 replaces the earlier one in its place. */
  g_autoptr (KXPco) later = kx_pco_new ();
  kx_pco_set_session_id (later, 3);
  kx_pco_set_complete (later, TRUE);
  // later takes the place of the earlier session 3 record.
  list = kx_pco_list_add (list, later);
  /* Adding the listed record again keeps it alive and in place. */
  list = kx_pco_list_add (list, later);

  // The list is ascending by session id compared unsigned, so 0xFFFFFFFF sorts last.
  const guint32 expected[] = { 1, 3, 4, 5, 0xFFFFFFFF };
  g_assert_cmpuint (g_list_length (list), ==, G_N_ELEMENTS (expected));
  guint i = 0;
  for (GList *l = list; l; l = l->next, i++)
    g_assert_cmpuint (kx_pco_get_session_id (KX_PCO (l->data)), ==, expected[i]);
  // Index 1 holds session 3, which is now the later record.
  g_assert_true (g_list_nth_data (list, 1) == later);
  // Two references remain, later's own and the list's, so adding the listed record again neither
  // added nor dropped one.
  g_assert_cmpuint (G_OBJECT (later)->ref_count, ==, 2);
  // The list is freed here; later goes with its g_autoptr.
  kx_pco_list_free (list);
}

static void
test_pco_data (void)
{
  const guint8 bytes[] = { 0x27, 0x01, 0x80 };
  g_autoptr (KXPco) pco = kx_pco_new ();
  gsize size = 9;

  kx_pco_set_data (pco, bytes, sizeof bytes);
  // get_data fills size with 3 and returns bytes equal to the input.
  g_assert_cmpmem (kx_pco_get_data (pco, &size), size, bytes, sizeof bytes);
  kx_pco_set_data (pco, bytes, 0);
  // A zero length clears the data: the getter returns NULL and writes size 0.
  g_assert_null (kx_pco_get_data (pco, &size));
  g_assert_cmpuint (size, ==, 0);
}

int
main (int argc, char *argv[])
{
  // Each test builds its own records, so the tests do not depend on one another.
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/records/types", test_record_types);
  g_test_add_func ("/records/bearer/cmp", test_bearer_cmp);
  g_test_add_func ("/records/bearer/allow-roaming", test_bearer_allow_roaming);
  g_test_add_func ("/records/simple-connect/bearer", test_simple_connect_bearer);
  g_test_add_func ("/records/ip-config/dns", test_ip_config_dns);
  g_test_add_func ("/records/unlock-retries", test_unlock_retries);
  g_test_add_func ("/records/simple-status", test_simple_status);
  g_test_add_func ("/records/sms/data", test_sms_data);
  g_test_add_func ("/records/location-3gpp/setters", test_location_3gpp_setters);
  g_test_add_func ("/records/gps-raw/traces", test_gps_raw_traces);
  g_test_add_func ("/records/gps-raw/long-trace", test_gps_raw_long_trace);
  g_test_add_func ("/records/gps-nmea/traces", test_gps_nmea_traces);
  g_test_add_func ("/records/pco/list", test_pco_list);
  g_test_add_func ("/records/pco/data", test_pco_data);
  return g_test_run ();
}
