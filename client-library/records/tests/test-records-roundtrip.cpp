/* Every value record to its D-Bus form and back, directly and through a
 * serialised D-Bus message: every field must survive, and the writer must
 * hand out a floating or a full reference exactly as documented (taking the
 * wrong one leaks or frees twice, which the sanitizers report). */

#include "records-test-support.h"

#include <gio/gio.h>

#include <cstring>

namespace {

/* One record kind: fill a record with distinct values, check them on any
 * copy, and the conversions of its D-Bus form. */
struct RoundTrip {
  // Short kind name; main appends it to "/records/round-trip/" to form the test path.
  const char *name;
  // Returns a new record holding a full reference, which the caller owns; test_round_trip releases
  // it through g_autoptr.
  GObject   *(*build) (void);
  // Asserts every field that build set. It runs on the original record, the direct copy and the
  // copy received through a message, so it must not depend on object identity.
  void       (*verify) (GObject *record);
  // Writer, adapted by write_as to take a plain GObject. Whatever it returns must be floating
  // exactly when the floating field says so.
  GVariant  *(*write) (GObject *record);
  // Reader producing a new record from a form. The test fails if it returns NULL or sets the
  // error.
  GObject   *(*read) (GVariant *form, GError **error);
  // Expected floating state of the writer's result. owned_form asserts it against
  // g_variant_is_floating before it takes ownership, so each kind's documented reference kind is
  // checked.
  gboolean    floating;
};

}  // namespace

/* Unlock retries have no error to report. */
static GObject *
read_unlock_retries (GVariant *form, GError **)
{
  // The library reader takes no error argument, so this wrapper gives it the common reader
  // signature. The error is never set, so g_assert_no_error in the test always passes for this
  // kind.
  return G_OBJECT (kx_unlock_retries_new_from_dictionary (form));
}

// Shared blob used for SMS data, the CDMA PRL and PCO data. Its first byte is zero, so a form that
// cut the data at the first NUL would lose all of it and fail assert_bytes.
static const guint8 some_bytes[] = { 0x00, 0x27, 0xFF, 0x80, 0x01 };

// Checks a returned blob against some_bytes.
static void
assert_bytes (const guint8 *data, gsize size)
{
  // g_assert_cmpmem requires equal lengths as well as equal contents, so a truncated or padded
  // blob fails even when its leading bytes match.
  g_assert_cmpmem (data, size, some_bytes, sizeof some_bytes);
}

/* Bearer properties */

static GObject *
build_bearer_properties (void)
{
  KXBearerProperties *r = kx_bearer_properties_new ();
  kx_bearer_properties_set_apn (r, "internet");
  // Two auth flags are ORed together. The verifier checks the combined integer, so both bits have
  // to survive.
  kx_bearer_properties_set_allowed_auth (r, KX_BEARER_ALLOWED_AUTH_PAP | KX_BEARER_ALLOWED_AUTH_CHAP);
  kx_bearer_properties_set_user (r, "user");
  kx_bearer_properties_set_password (r, "secret");
  kx_bearer_properties_set_ip_type (r, KX_BEARER_IP_FAMILY_IPV4V6);
  // FALSE differs from the TRUE default named in the simple-connect verifier, so only a form that
  // carries the key brings FALSE back.
  kx_bearer_properties_set_allow_roaming (r, FALSE);
  kx_bearer_properties_set_rm_protocol (r, KX_MODEM_CDMA_RM_PROTOCOL_PACKET_RELAY);
  return G_OBJECT (r);
}

static void
verify_bearer_properties (GObject *o)
{
  KXBearerProperties *r = KX_BEARER_PROPERTIES (o);
  // A fresh record from the same builder is the reference for the strict comparison. It is owned
  // here because build returns a full reference.
  g_autoptr (KXBearerProperties) expected = KX_BEARER_PROPERTIES (build_bearer_properties ());
  g_assert_cmpstr (kx_bearer_properties_get_apn (r), ==, "internet");
  // This compares against the literal 6 rather than the flag names, so it also fixes the integer
  // value that the OR of the two flags must have.
  g_assert_cmpuint (kx_bearer_properties_get_allowed_auth (r), ==, 6);
  g_assert_cmpstr (kx_bearer_properties_get_user (r), ==, "user");
  g_assert_cmpstr (kx_bearer_properties_get_password (r), ==, "secret");
  g_assert_cmpuint (kx_bearer_properties_get_ip_type (r), ==, KX_BEARER_IP_FAMILY_IPV4V6);
  g_assert_false (kx_bearer_properties_get_allow_roaming (r));
  g_assert_cmpuint (kx_bearer_properties_get_rm_protocol (r), ==, KX_MODEM_CDMA_RM_PROTOCOL_PACKET_RELAY);
  /* The comparison also sees whether allow-roaming was given. */
  g_assert_true (kx_bearer_properties_cmp (r, expected, KX_BEARER_PROPERTIES_COMPARE_STRICT));
}

/* Bearer IP configuration */

static const char *const dns_servers[] = { "192.0.2.53", "192.0.2.54", "2001:db8::53", NULL };

static GObject *
build_bearer_ip_config (void)
{
  KXBearerIpConfig *r = kx_bearer_ip_config_new ();
  kx_bearer_ip_config_set_method (r, KX_BEARER_IP_METHOD_STATIC);
  kx_bearer_ip_config_set_address (r, "192.0.2.10");
  kx_bearer_ip_config_set_prefix (r, 24);
  // NULL-terminated list mixing IPv4 and IPv6 text. The setter receives the static array, and the
  // verifier compares against it by content.
  kx_bearer_ip_config_set_dns (r, dns_servers);
  kx_bearer_ip_config_set_gateway (r, "192.0.2.1");
  kx_bearer_ip_config_set_mtu (r, 1430);
  return G_OBJECT (r);
}

static void
verify_bearer_ip_config (GObject *o)
{
  KXBearerIpConfig *r = KX_BEARER_IP_CONFIG (o);
  g_assert_cmpuint (kx_bearer_ip_config_get_method (r), ==, KX_BEARER_IP_METHOD_STATIC);
  g_assert_cmpstr (kx_bearer_ip_config_get_address (r), ==, "192.0.2.10");
  g_assert_cmpuint (kx_bearer_ip_config_get_prefix (r), ==, 24);
  // g_assert_cmpstrv compares length and each element in order, so a dropped, extra or reordered
  // server fails.
  g_assert_cmpstrv (kx_bearer_ip_config_get_dns (r), dns_servers);
  g_assert_cmpstr (kx_bearer_ip_config_get_gateway (r), ==, "192.0.2.1");
  g_assert_cmpuint (kx_bearer_ip_config_get_mtu (r), ==, 1430);
}

/* Bearer statistics: 64-bit counters keep all their bits. */

static GObject *
build_bearer_stats (void)
{
  KXBearerStats *r = kx_bearer_stats_new ();
  kx_bearer_stats_set_duration (r, 1);
  // 0x100000002 sets bit 32 and bit 1. A form that kept only the low 32 bits would give back 2 and
  // fail the check.
  kx_bearer_stats_set_rx_bytes (r, G_GUINT64_CONSTANT (0x100000002));
  kx_bearer_stats_set_tx_bytes (r, G_GUINT64_CONSTANT (0x300000004));
  kx_bearer_stats_set_attempts (r, 5);
  kx_bearer_stats_set_failed_attempts (r, 6);
  kx_bearer_stats_set_total_duration (r, 7);
  // G_MAXUINT64 has all 64 bits set, so any narrowing or signed handling of this counter changes
  // the value.
  kx_bearer_stats_set_total_rx_bytes (r, G_MAXUINT64);
  kx_bearer_stats_set_total_tx_bytes (r, G_GUINT64_CONSTANT (0x900000000));
  return G_OBJECT (r);
}

static void
verify_bearer_stats (GObject *o)
{
  KXBearerStats *r = KX_BEARER_STATS (o);
  g_assert_cmpuint (kx_bearer_stats_get_duration (r), ==, 1);
  g_assert_cmpuint (kx_bearer_stats_get_rx_bytes (r), ==, G_GUINT64_CONSTANT (0x100000002));
  g_assert_cmpuint (kx_bearer_stats_get_tx_bytes (r), ==, G_GUINT64_CONSTANT (0x300000004));
  g_assert_cmpuint (kx_bearer_stats_get_attempts (r), ==, 5);
  g_assert_cmpuint (kx_bearer_stats_get_failed_attempts (r), ==, 6);
  g_assert_cmpuint (kx_bearer_stats_get_total_duration (r), ==, 7);
  g_assert_cmpuint (kx_bearer_stats_get_total_rx_bytes (r), ==, G_MAXUINT64);
  g_assert_cmpuint (kx_bearer_stats_get_total_tx_bytes (r), ==, G_GUINT64_CONSTANT (0x900000000));
}

/* Unlock retries: a count of 0 is a count, not "no entry". */

static GObject *
build_unlock_retries (void)
{
  KXUnlockRetries *r = kx_unlock_retries_new ();
  kx_unlock_retries_set (r, KX_MODEM_LOCK_SIM_PIN, 3);
  kx_unlock_retries_set (r, KX_MODEM_LOCK_SIM_PUK, 10);
  // A count of zero has to stay a stored entry. Reading it back must give 0, not
  // KX_UNLOCK_RETRIES_UNKNOWN.
  kx_unlock_retries_set (r, KX_MODEM_LOCK_SIM_PIN2, 0);
  return G_OBJECT (r);
}

static void
verify_unlock_retries (GObject *o)
{
  KXUnlockRetries *r = KX_UNLOCK_RETRIES (o);
  // Expected record rebuilt from scratch for kx_unlock_retries_cmp, owned through g_autoptr.
  g_autoptr (KXUnlockRetries) expected = KX_UNLOCK_RETRIES (build_unlock_retries ());
  g_assert_cmpuint (kx_unlock_retries_get (r, KX_MODEM_LOCK_SIM_PIN), ==, 3);
  g_assert_cmpuint (kx_unlock_retries_get (r, KX_MODEM_LOCK_SIM_PUK), ==, 10);
  g_assert_cmpuint (kx_unlock_retries_get (r, KX_MODEM_LOCK_SIM_PIN2), ==, 0);
  // PUK2 was never set, so the getter must report KX_UNLOCK_RETRIES_UNKNOWN for it. A reader that
  // invented entries fails here.
  g_assert_cmpuint (kx_unlock_retries_get (r, KX_MODEM_LOCK_SIM_PUK2), ==, KX_UNLOCK_RETRIES_UNKNOWN);
  g_assert_true (kx_unlock_retries_cmp (r, expected));
}

/* Simple status, filled through its properties. */

static const guint32 status_bands[] = { 31, 33 };

static GObject *
build_simple_status (void)
{
  // Filled with g_object_new property names instead of setters. This checks that the properties
  // and the getters refer to the same state. The u suffixes pass the SID and NID through varargs
  // as unsigned int.
  return G_OBJECT (g_object_new (KX_TYPE_SIMPLE_STATUS,
                                 "state", KX_MODEM_STATE_CONNECTED,
                                 "signal-quality", g_variant_new ("(ub)", 70, TRUE),
                                 "current-bands", g_variant_new_fixed_array (G_VARIANT_TYPE_UINT32, status_bands,
                                                                             G_N_ELEMENTS (status_bands),
                                                                             sizeof (guint32)),
                                 "access-technologies", KX_MODEM_ACCESS_TECHNOLOGY_LTE,
                                 "m3gpp-registration-state", KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING,
                                 "m3gpp-operator-code", "26201",
                                 "m3gpp-operator-name", "Operator",
                                 "cdma-cdma1x-registration-state", KX_MODEM_CDMA_REGISTRATION_STATE_HOME,
                                 "cdma-evdo-registration-state", KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING,
                                 "cdma-sid", 1234u,
                                 "cdma-nid", 5u,
                                 NULL));
}

static void
verify_simple_status (GObject *o)
{
  KXSimpleStatus *r = KX_SIMPLE_STATUS (o);
  // These start at FALSE, NULL and 0 so that a getter which leaves its outputs untouched fails the
  // checks below.
  gboolean recent = FALSE;
  const KXModemBand *bands = NULL;
  guint n_bands = 0;

  g_assert_cmpint (kx_simple_status_get_state (r), ==, KX_MODEM_STATE_CONNECTED);
  // The "(ub)" tuple set at build time carries quality 70 and the recent flag TRUE. The getter
  // returns the first and stores the second through the pointer.
  g_assert_cmpuint (kx_simple_status_get_signal_quality (r, &recent), ==, 70);
  g_assert_true (recent);
  kx_simple_status_get_current_bands (r, &bands, &n_bands);
  // Compared as raw memory: two bands give 2 * sizeof *bands bytes, which must equal the 8 bytes
  // of status_bands. This requires KXModemBand to be as wide as guint32 and the order to be 31,
  // then 33.
  g_assert_cmpmem (bands, n_bands * sizeof *bands, status_bands, sizeof status_bands);
  g_assert_cmpuint (kx_simple_status_get_access_technologies (r), ==, KX_MODEM_ACCESS_TECHNOLOGY_LTE);
  g_assert_cmpuint (kx_simple_status_get_3gpp_registration_state (r), ==, KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING);
  g_assert_cmpstr (kx_simple_status_get_3gpp_operator_code (r), ==, "26201");
  g_assert_cmpstr (kx_simple_status_get_3gpp_operator_name (r), ==, "Operator");
  g_assert_cmpuint (kx_simple_status_get_cdma_cdma1x_registration_state (r), ==, KX_MODEM_CDMA_REGISTRATION_STATE_HOME);
  g_assert_cmpuint (kx_simple_status_get_cdma_evdo_registration_state (r), ==,
                    KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING);
  g_assert_cmpuint (kx_simple_status_get_cdma_sid (r), ==, 1234);
  g_assert_cmpuint (kx_simple_status_get_cdma_nid (r), ==, 5);
}

/* Simple-connect properties: its own keys and the wrapped bearer's. */

static GObject *
build_simple_connect_properties (void)
{
  // Mixes connect-only keys (PIN, operator id) with keys that belong to the wrapped bearer
  // properties.
  KXSimpleConnectProperties *r = kx_simple_connect_properties_new ();
  kx_simple_connect_properties_set_pin (r, "1234");
  kx_simple_connect_properties_set_operator_id (r, "00101");
  kx_simple_connect_properties_set_apn (r, "web");
  kx_simple_connect_properties_set_allowed_auth (r, KX_BEARER_ALLOWED_AUTH_MSCHAPV2);
  kx_simple_connect_properties_set_user (r, "me");
  kx_simple_connect_properties_set_password (r, "pw");
  kx_simple_connect_properties_set_ip_type (r, KX_BEARER_IP_FAMILY_IPV6);
  kx_simple_connect_properties_set_allow_roaming (r, TRUE);
  kx_simple_connect_properties_set_rm_protocol (r, KX_MODEM_CDMA_RM_PROTOCOL_STU_III);
  return G_OBJECT (r);
}

static void
verify_simple_connect_properties (GObject *o)
{
  KXSimpleConnectProperties *r = KX_SIMPLE_CONNECT_PROPERTIES (o);
  // Released by g_autoptr, so the getter is treated as handing out a new reference to the bearer
  // view.
  g_autoptr (KXBearerProperties) bearer = kx_simple_connect_properties_get_bearer_properties (r);
  // Built by hand with only the bearer-level keys, since the PIN and operator id are not bearer
  // fields.
  g_autoptr (KXBearerProperties) expected = kx_bearer_properties_new ();

  g_assert_cmpstr (kx_simple_connect_properties_get_pin (r), ==, "1234");
  g_assert_cmpstr (kx_simple_connect_properties_get_operator_id (r), ==, "00101");
  g_assert_cmpstr (kx_simple_connect_properties_get_apn (r), ==, "web");
  g_assert_cmpuint (kx_simple_connect_properties_get_allowed_auth (r), ==, KX_BEARER_ALLOWED_AUTH_MSCHAPV2);
  g_assert_cmpstr (kx_simple_connect_properties_get_user (r), ==, "me");
  g_assert_cmpstr (kx_simple_connect_properties_get_password (r), ==, "pw");
  g_assert_cmpuint (kx_simple_connect_properties_get_ip_type (r), ==, KX_BEARER_IP_FAMILY_IPV6);
  g_assert_true (kx_simple_connect_properties_get_allow_roaming (r));
  g_assert_cmpuint (kx_simple_connect_properties_get_rm_protocol (r), ==, KX_MODEM_CDMA_RM_PROTOCOL_STU_III);

  /* allow-roaming was given (TRUE is also the default, not given). */
  kx_bearer_properties_set_allow_roaming (expected, TRUE);
  kx_bearer_properties_set_apn (expected, "web");
  kx_bearer_properties_set_allowed_auth (expected, KX_BEARER_ALLOWED_AUTH_MSCHAPV2);
  kx_bearer_properties_set_user (expected, "me");
  kx_bearer_properties_set_password (expected, "pw");
  kx_bearer_properties_set_ip_type (expected, KX_BEARER_IP_FAMILY_IPV6);
  kx_bearer_properties_set_rm_protocol (expected, KX_MODEM_CDMA_RM_PROTOCOL_STU_III);
  // The strict comparison also checks which keys were given. The bearer view must therefore carry
  // exactly the bearer keys set on the connect record, including allow-roaming.
  g_assert_true (kx_bearer_properties_cmp (bearer, expected, KX_BEARER_PROPERTIES_COMPARE_STRICT));
}

/* SMS properties */

static GObject *
build_sms_properties (void)
{
  KXSmsProperties *r = kx_sms_properties_new ();
  // The text holds a two-byte UTF-8 sequence, so multibyte text has to pass the form unchanged.
  kx_sms_properties_set_text (r, "Hello, w\xC3\xB6rld");
  kx_sms_properties_set_data (r, some_bytes, sizeof some_bytes);
  kx_sms_properties_set_number (r, "+15550100");
  kx_sms_properties_set_smsc (r, "+15550199");
  // Setting a relative validity also selects the relative validity type, which the verifier checks
  // separately.
  kx_sms_properties_set_validity_relative (r, 167);
  kx_sms_properties_set_class (r, 2);
  kx_sms_properties_set_delivery_report_request (r, FALSE);
  kx_sms_properties_set_teleservice_id (r, KX_SMS_CDMA_TELESERVICE_ID_WMT);
  kx_sms_properties_set_service_category (r, KX_SMS_CDMA_SERVICE_CATEGORY_CMAS_EXTREME_THREAT);
  return G_OBJECT (r);
}

static void
verify_sms_properties (GObject *o)
{
  KXSmsProperties *r = KX_SMS_PROPERTIES (o);
  gsize size = 0;
  // The returned pointer belongs to the record and is not freed here. size is filled with the blob
  // length for assert_bytes.
  const guint8 *data = kx_sms_properties_get_data (r, &size);

  g_assert_cmpstr (kx_sms_properties_get_text (r), ==, "Hello, w\xC3\xB6rld");
  assert_bytes (data, size);
  g_assert_cmpstr (kx_sms_properties_get_number (r), ==, "+15550100");
  g_assert_cmpstr (kx_sms_properties_get_smsc (r), ==, "+15550199");
  // Not set directly: it must follow from set_validity_relative and survive conversion on its own
  // key or be re-derived by the reader.
  g_assert_cmpuint (kx_sms_properties_get_validity_type (r), ==, KX_SMS_VALIDITY_TYPE_RELATIVE);
  g_assert_cmpuint (kx_sms_properties_get_validity_relative (r), ==, 167);
  g_assert_cmpint (kx_sms_properties_get_class (r), ==, 2);
  g_assert_false (kx_sms_properties_get_delivery_report_request (r));
  g_assert_cmpuint (kx_sms_properties_get_teleservice_id (r), ==, KX_SMS_CDMA_TELESERVICE_ID_WMT);
  g_assert_cmpuint (kx_sms_properties_get_service_category (r), ==, KX_SMS_CDMA_SERVICE_CATEGORY_CMAS_EXTREME_THREAT);
}

/* Call properties and call audio format */

static GObject *
build_call_properties (void)
{
  KXCallProperties *r = kx_call_properties_new ();
  kx_call_properties_set_number (r, "5550123");
  return G_OBJECT (r);
}

static void
verify_call_properties (GObject *o)
{
  // Only the number is set, so this kind checks a form with a single key.
  g_assert_cmpstr (kx_call_properties_get_number (KX_CALL_PROPERTIES (o)), ==, "5550123");
}

static GObject *
build_call_audio_format (void)
{
  KXCallAudioFormat *r = kx_call_audio_format_new ();
  kx_call_audio_format_set_encoding (r, "pcm");
  kx_call_audio_format_set_resolution (r, "s16le");
  // 16000 passes as an unsigned rate. The verifier compares it with cmpuint.
  kx_call_audio_format_set_rate (r, 16000);
  return G_OBJECT (r);
}

static void
verify_call_audio_format (GObject *o)
{
  KXCallAudioFormat *r = KX_CALL_AUDIO_FORMAT (o);
  g_assert_cmpstr (kx_call_audio_format_get_encoding (r), ==, "pcm");
  g_assert_cmpstr (kx_call_audio_format_get_resolution (r), ==, "s16le");
  g_assert_cmpuint (kx_call_audio_format_get_rate (r), ==, 16000);
}

/* Locations */

static GObject *
build_location_3gpp (void)
{
  KXLocation3gpp *r = kx_location_3gpp_new ();
  kx_location_3gpp_set_mobile_country_code (r, 262);
  // A network code of zero is a real value and must come back as 0.
  kx_location_3gpp_set_mobile_network_code (r, 0);
  // 0xFFFF fills 16 bits.
  kx_location_3gpp_set_location_area_code (r, 0xFFFF);
  // 0xABCDEF01 has its top bit set, so signed handling of the 32-bit cell id would give a
  // different number.
  kx_location_3gpp_set_cell_id (r, 0xABCDEF01);
  // Wider than 16 bits, so a field narrower than 32 bits for the tracking area code would cut it.
  kx_location_3gpp_set_tracking_area_code (r, 0x12345678);
  return G_OBJECT (r);
}

static void
verify_location_3gpp (GObject *o)
{
  // This kind converts through a string variant, so every number must survive being printed and
  // parsed back.
  KXLocation3gpp *r = KX_LOCATION_3GPP (o);
  g_assert_cmpuint (kx_location_3gpp_get_mobile_country_code (r), ==, 262);
  g_assert_cmpuint (kx_location_3gpp_get_mobile_network_code (r), ==, 0);
  g_assert_cmpuint (kx_location_3gpp_get_location_area_code (r), ==, 0xFFFF);
  g_assert_cmpuint (kx_location_3gpp_get_cell_id (r), ==, 0xABCDEF01);
  g_assert_cmpuint (kx_location_3gpp_get_tracking_area_code (r), ==, 0x12345678);
}

static GObject *
build_location_cdma_bs (void)
{
  KXLocationCdmaBs *r = kx_location_cdma_bs_new ();
  // The longitude comes first and the latitude second, as the verifier's getters confirm. Both
  // values are exact binary fractions, so the exact float comparisons are valid.
  kx_location_cdma_bs_set (r, -122.25, 37.5);
  return G_OBJECT (r);
}

static void
verify_location_cdma_bs (GObject *o)
{
  g_assert_cmpfloat (kx_location_cdma_bs_get_longitude (KX_LOCATION_CDMA_BS (o)), ==, -122.25);
  g_assert_cmpfloat (kx_location_cdma_bs_get_latitude (KX_LOCATION_CDMA_BS (o)), ==, 37.5);
}

static GObject *
build_location_gps_raw (void)
{
  KXLocationGpsRaw *r = kx_location_gps_raw_new ();
  // add_trace returns TRUE when it accepts the sentence. The S and W hemispheres make both
  // coordinates negative.
  g_assert_true (kx_location_gps_raw_add_trace (r, "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*47"));
  return G_OBJECT (r);
}

static void
verify_location_gps_raw (GObject *o)
{
  KXLocationGpsRaw *r = KX_LOCATION_GPS_RAW (o);
  // The UTC time is kept as the text field from the sentence, not converted to a number.
  g_assert_cmpstr (kx_location_gps_raw_get_utc_time (r), ==, "123519");
  // NMEA writes latitude as ddmm.mmm: 4807.038 means 48 degrees plus 7.038 minutes, 48 + 7.038/60,
  // negated for S. An epsilon is used because the division is inexact.
  g_assert_cmpfloat_with_epsilon (kx_location_gps_raw_get_latitude (r), -(48 + 7.038 / 60), 1e-9);
  // 01131.000 is dddmm.mmm, giving 11 + 31/60 degrees, negated for W.
  g_assert_cmpfloat_with_epsilon (kx_location_gps_raw_get_longitude (r), -(11 + 31.0 / 60), 1e-9);
  // This exact comparison requires the parsed altitude to be the same double that the compiler
  // produces for the literal 545.4.
  g_assert_cmpfloat (kx_location_gps_raw_get_altitude (r), ==, 545.4);
}

// The last two sentences share the $GPGSV prefix and continue one series, as the verifier expects.
static const char *const nmea_traces[] = {
  "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
  "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
  "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75",
  "$GPGSV,2,2,08,15,40,083,46,16,17,308,41,17,07,344,39,18,22,228,45*70",
};

static GObject *
build_location_gps_nmea (void)
{
  KXLocationGpsNmea *r = kx_location_gps_nmea_new ();
  // Every sentence must be accepted. A rejected one would leave its key missing and fail the
  // checks later.
  for (const char *trace : nmea_traces)
    g_assert_true (kx_location_gps_nmea_add_trace (r, trace));
  return G_OBJECT (r);
}

static void
verify_location_gps_nmea (GObject *o)
{
  KXLocationGpsNmea *r = KX_LOCATION_GPS_NMEA (o);
  // The record is expected to join the two GSV sentences with CRLF under one key, in the order
  // they were added.
  g_autofree char *series = g_strconcat (nmea_traces[2], "\r\n", nmea_traces[3], NULL);
  // Returns a newly allocated string vector, freed by g_auto(GStrv).
  g_auto (GStrv) traces = kx_location_gps_nmea_get_traces (r);

  // Lookup is by sentence prefix.
  g_assert_cmpstr (kx_location_gps_nmea_get_trace (r, "$GPGGA"), ==, nmea_traces[0]);
  g_assert_cmpstr (kx_location_gps_nmea_get_trace (r, "$GPRMC"), ==, nmea_traces[1]);
  g_assert_cmpstr (kx_location_gps_nmea_get_trace (r, "$GPGSV"), ==, series);
  // Four sentences give three keys (GGA, RMC and the merged GSV). A form that stored each GSV line
  // separately would yield four.
  g_assert_cmpuint (g_strv_length (traces), ==, 3);
}

/* Time zone and signal: 0 is an ordinary value and is sent. */

static GObject *
build_network_timezone (void)
{
  KXNetworkTimezone *r = kx_network_timezone_new ();
  // A negative offset checks that the sign survives.
  kx_network_timezone_set_offset (r, -210);
  // A DST offset of 0 must be sent and read back, not treated as absent.
  kx_network_timezone_set_dst_offset (r, 0);
  kx_network_timezone_set_leap_seconds (r, 18);
  return G_OBJECT (r);
}

static void
verify_network_timezone (GObject *o)
{
  KXNetworkTimezone *r = KX_NETWORK_TIMEZONE (o);
  g_assert_cmpint (kx_network_timezone_get_offset (r), ==, -210);
  g_assert_cmpint (kx_network_timezone_get_dst_offset (r), ==, 0);
  g_assert_cmpint (kx_network_timezone_get_leap_seconds (r), ==, 18);
}

static GObject *
build_signal (void)
{
  KXSignal *r = kx_signal_new ();
  kx_signal_set_rssi (r, -70.5);
  kx_signal_set_rscp (r, -80.25);
  kx_signal_set_ecio (r, -3.5);
  // A SINR of 0.0 is an ordinary reading and must not be dropped.
  kx_signal_set_sinr (r, 0.0);
  kx_signal_set_io (r, -90.0);
  kx_signal_set_rsrq (r, -11.5);
  kx_signal_set_rsrp (r, -95.0);
  // Every value here is an exact binary fraction, so the verifier can compare with ==.
  kx_signal_set_snr (r, 12.75);
  return G_OBJECT (r);
}

static void
verify_signal (GObject *o)
{
  KXSignal *r = KX_SIGNAL (o);
  g_assert_cmpfloat (kx_signal_get_rssi (r), ==, -70.5);
  g_assert_cmpfloat (kx_signal_get_rscp (r), ==, -80.25);
  g_assert_cmpfloat (kx_signal_get_ecio (r), ==, -3.5);
  g_assert_cmpfloat (kx_signal_get_sinr (r), ==, 0.0);
  g_assert_cmpfloat (kx_signal_get_io (r), ==, -90.0);
  g_assert_cmpfloat (kx_signal_get_rsrq (r), ==, -11.5);
  g_assert_cmpfloat (kx_signal_get_rsrp (r), ==, -95.0);
  g_assert_cmpfloat (kx_signal_get_snr (r), ==, 12.75);
}

/* Firmware records */

static GObject *
build_firmware_properties (void)
{
  // The image type and unique id are fixed at construction. The other fields are Gobi-specific
  // extras.
  KXFirmwareProperties *r = kx_firmware_properties_new (KX_FIRMWARE_IMAGE_TYPE_GOBI, "image-1");
  kx_firmware_properties_set_gobi_pri_version (r, "pri-version");
  kx_firmware_properties_set_gobi_pri_info (r, "pri-info");
  kx_firmware_properties_set_gobi_boot_version (r, "boot-version");
  kx_firmware_properties_set_gobi_pri_unique_id (r, "pri-id");
  kx_firmware_properties_set_gobi_modem_unique_id (r, "modem-id");
  return G_OBJECT (r);
}

static void
verify_firmware_properties (GObject *o)
{
  KXFirmwareProperties *r = KX_FIRMWARE_PROPERTIES (o);
  g_assert_cmpstr (kx_firmware_properties_get_unique_id (r), ==, "image-1");
  g_assert_cmpuint (kx_firmware_properties_get_image_type (r), ==, KX_FIRMWARE_IMAGE_TYPE_GOBI);
  g_assert_cmpstr (kx_firmware_properties_get_gobi_pri_version (r), ==, "pri-version");
  g_assert_cmpstr (kx_firmware_properties_get_gobi_pri_info (r), ==, "pri-info");
  g_assert_cmpstr (kx_firmware_properties_get_gobi_boot_version (r), ==, "boot-version");
  g_assert_cmpstr (kx_firmware_properties_get_gobi_pri_unique_id (r), ==, "pri-id");
  g_assert_cmpstr (kx_firmware_properties_get_gobi_modem_unique_id (r), ==, "modem-id");
}

static const char *const device_ids[] = { "USB\\VID_1199&PID_9071", "USB\\VID_1199", NULL };

static GObject *
build_firmware_update_settings (void)
{
  // Two update-method flags. The verifier checks their OR against the literal 3, which also fixes
  // the integer values those flags must combine to.
  KXFirmwareUpdateSettings *r = kx_firmware_update_settings_new (KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT |
                                                                 KX_MODEM_FIRMWARE_UPDATE_METHOD_QMI_PDC);
  // The C escapes leave one backslash in each id. The backslash and the & have to pass the variant
  // unchanged.
  kx_firmware_update_settings_set_device_ids (r, device_ids);
  kx_firmware_update_settings_set_version (r, "02.24.05.06");
  kx_firmware_update_settings_set_fastboot_at (r, "AT!BOOTHOLD");
  return G_OBJECT (r);
}

static void
verify_firmware_update_settings (GObject *o)
{
  KXFirmwareUpdateSettings *r = KX_FIRMWARE_UPDATE_SETTINGS (o);
  g_assert_cmpuint (kx_firmware_update_settings_get_method (r), ==, 3);
  g_assert_cmpstrv (kx_firmware_update_settings_get_device_ids (r), device_ids);
  g_assert_cmpstr (kx_firmware_update_settings_get_version (r), ==, "02.24.05.06");
  g_assert_cmpstr (kx_firmware_update_settings_get_fastboot_at (r), ==, "AT!BOOTHOLD");
}

/* CDMA manual activation: SID 0 is a given SID. */

static GObject *
build_cdma_manual_activation_properties (void)
{
  // The CDMA setters validate their input and return FALSE when they reject it. Each one is
  // asserted so that a rejected value fails here, not in the verifier.
  KXCdmaManualActivationProperties *r = kx_cdma_manual_activation_properties_new ();
  g_assert_true (kx_cdma_manual_activation_properties_set_spc (r, "012345", NULL));
  // SID 0 must come back as 0 and not be treated as unset.
  kx_cdma_manual_activation_properties_set_sid (r, 0);
  g_assert_true (kx_cdma_manual_activation_properties_set_mdn (r, "123456789012345", NULL));
  g_assert_true (kx_cdma_manual_activation_properties_set_min (r, "5550100", NULL));
  g_assert_true (kx_cdma_manual_activation_properties_set_mn_ha_key (r, "0123456789abcdef", NULL));
  g_assert_true (kx_cdma_manual_activation_properties_set_mn_aaa_key (r, "aaa", NULL));
  // The PRL reuses some_bytes, including its leading zero byte.
  g_assert_true (kx_cdma_manual_activation_properties_set_prl (r, some_bytes, sizeof some_bytes, NULL));
  return G_OBJECT (r);
}

static void
verify_cdma_manual_activation_properties (GObject *o)
{
  KXCdmaManualActivationProperties *r = KX_CDMA_MANUAL_ACTIVATION_PROPERTIES (o);
  gsize size = 0;
  // The returned pointer belongs to the record, and size receives the PRL length.
  const guint8 *prl = kx_cdma_manual_activation_properties_get_prl (r, &size);

  g_assert_cmpstr (kx_cdma_manual_activation_properties_get_spc (r), ==, "012345");
  g_assert_cmpuint (kx_cdma_manual_activation_properties_get_sid (r), ==, 0);
  g_assert_cmpstr (kx_cdma_manual_activation_properties_get_mdn (r), ==, "123456789012345");
  g_assert_cmpstr (kx_cdma_manual_activation_properties_get_min (r), ==, "5550100");
  g_assert_cmpstr (kx_cdma_manual_activation_properties_get_mn_ha_key (r), ==, "0123456789abcdef");
  g_assert_cmpstr (kx_cdma_manual_activation_properties_get_mn_aaa_key (r), ==, "aaa");
  assert_bytes (prl, size);
}

/* Kernel event and PCO */

static GObject *
build_kernel_event_properties (void)
{
  KXKernelEventProperties *r = kx_kernel_event_properties_new ();
  kx_kernel_event_properties_set_action (r, "add");
  kx_kernel_event_properties_set_subsystem (r, "tty");
  kx_kernel_event_properties_set_name (r, "ttyUSB0");
  // The empty uid is deliberate.
  kx_kernel_event_properties_set_uid (r, "");
  return G_OBJECT (r);
}

static void
verify_kernel_event_properties (GObject *o)
{
  KXKernelEventProperties *r = KX_KERNEL_EVENT_PROPERTIES (o);
  g_assert_cmpstr (kx_kernel_event_properties_get_action (r), ==, "add");
  g_assert_cmpstr (kx_kernel_event_properties_get_subsystem (r), ==, "tty");
  g_assert_cmpstr (kx_kernel_event_properties_get_name (r), ==, "ttyUSB0");
  // g_assert_cmpstr treats NULL and "" as different, so the empty uid must come back as an empty
  // string, not be dropped.
  g_assert_cmpstr (kx_kernel_event_properties_get_uid (r), ==, "");
}

static GObject *
build_pco (void)
{
  KXPco *r = kx_pco_new ();
  kx_pco_set_session_id (r, 7);
  // The complete flag is TRUE here, and the verifier reads it through kx_pco_is_complete.
  kx_pco_set_complete (r, TRUE);
  kx_pco_set_data (r, some_bytes, sizeof some_bytes);
  return G_OBJECT (r);
}

static void
verify_pco (GObject *o)
{
  KXPco *r = KX_PCO (o);
  gsize size = 0;
  const guint8 *data = kx_pco_get_data (r, &size);
  g_assert_cmpuint (kx_pco_get_session_id (r), ==, 7);
  g_assert_true (kx_pco_is_complete (r));
  assert_bytes (data, size);
}

// Stringizes the kind name and pastes build_ and verify_ in front of it, so every entry needs
// functions with exactly those names.
#define ROUND_TRIP(name, writer, reader, floating) \
  { #name, build_##name, verify_##name, write_as<writer>, read_as<reader>, floating }

// One entry per record kind. Each becomes its own test case in this order.
static const RoundTrip round_trips[] = {
  ROUND_TRIP (bearer_properties, kx_bearer_properties_get_dictionary, kx_bearer_properties_new_from_dictionary, FALSE),
  ROUND_TRIP (bearer_ip_config, kx_bearer_ip_config_get_dictionary, kx_bearer_ip_config_new_from_dictionary, TRUE),
  ROUND_TRIP (bearer_stats, kx_bearer_stats_get_dictionary, kx_bearer_stats_new_from_dictionary, TRUE),
  { "unlock_retries", build_unlock_retries, verify_unlock_retries, write_as<kx_unlock_retries_get_dictionary>,
    read_unlock_retries, FALSE },
  ROUND_TRIP (simple_status, kx_simple_status_get_dictionary, kx_simple_status_new_from_dictionary, FALSE),
  ROUND_TRIP (simple_connect_properties, kx_simple_connect_properties_get_dictionary,
              kx_simple_connect_properties_new_from_dictionary, FALSE),
  ROUND_TRIP (sms_properties, kx_sms_properties_get_dictionary, kx_sms_properties_new_from_dictionary, FALSE),
  ROUND_TRIP (call_properties, kx_call_properties_get_dictionary, kx_call_properties_new_from_dictionary, FALSE),
  ROUND_TRIP (call_audio_format, kx_call_audio_format_get_dictionary, kx_call_audio_format_new_from_dictionary, TRUE),
  ROUND_TRIP (location_3gpp, kx_location_3gpp_get_string_variant, kx_location_3gpp_new_from_string_variant, FALSE),
  ROUND_TRIP (location_gps_raw, kx_location_gps_raw_get_dictionary, kx_location_gps_raw_new_from_dictionary, FALSE),
  ROUND_TRIP (location_gps_nmea, kx_location_gps_nmea_get_string_variant,
              kx_location_gps_nmea_new_from_string_variant, FALSE),
  ROUND_TRIP (location_cdma_bs, kx_location_cdma_bs_get_dictionary, kx_location_cdma_bs_new_from_dictionary, FALSE),
  ROUND_TRIP (network_timezone, kx_network_timezone_get_dictionary, kx_network_timezone_new_from_dictionary, FALSE),
  ROUND_TRIP (signal, kx_signal_get_dictionary, kx_signal_new_from_dictionary, FALSE),
  ROUND_TRIP (firmware_properties, kx_firmware_properties_get_dictionary, kx_firmware_properties_new_from_dictionary,
              FALSE),
  ROUND_TRIP (firmware_update_settings, kx_firmware_update_settings_get_variant,
              kx_firmware_update_settings_new_from_variant, FALSE),
  ROUND_TRIP (cdma_manual_activation_properties, kx_cdma_manual_activation_properties_get_dictionary,
              kx_cdma_manual_activation_properties_new_from_dictionary, FALSE),
  ROUND_TRIP (kernel_event_properties, kx_kernel_event_properties_get_dictionary,
              kx_kernel_event_properties_new_from_dictionary, FALSE),
  ROUND_TRIP (pco, kx_pco_to_variant, kx_pco_from_variant, FALSE),
};

/* The writer's result, owned: a floating result is sunk, a full one taken
 * as is. Asserting the state first catches a writer that hands out the
 * other kind (which would leak or be freed twice by a real caller). */
static GVariant *
owned_form (const RoundTrip *c, GObject *record)
{
  // The writer's reference kind is unknown until the floating check below.
  GVariant *form = c->write (record);
  g_assert_nonnull (form);
  // Asserted before any sink or ref, so a writer that hands out the wrong kind fails here and does
  // not corrupt the counts later.
  g_assert_cmpint (g_variant_is_floating (form), ==, c->floating);
  // Sinking a floating result, or keeping a full one, leaves exactly one reference owned by the
  // caller.
  return c->floating ? g_variant_ref_sink (form) : form;
}

/* A form sent as the body of a D-Bus message and parsed back. */
static GVariant *
through_message (GVariant *form)
{
  g_autoptr (GError) error = NULL;
  // The message is only serialised to bytes and parsed back, never sent. The destination, path,
  // interface and member serve only to make a valid method call.
  g_autoptr (GDBusMessage) message = g_dbus_message_new_method_call ("org.freedesktop.Kolvex1",
                                                                     "/org/freedesktop/Kolvex1",
                                                                     "org.freedesktop.Kolvex1.Test", "Echo");
  // The body must be a tuple, so the form becomes its only child.
  g_dbus_message_set_body (message, g_variant_new_tuple (&form, 1));

  gsize size = 0;
  // Serialises header and body to wire bytes. Using no capability flags keeps file-descriptor
  // passing out.
  g_autofree guchar *blob = g_dbus_message_to_blob (message, &size, G_DBUS_CAPABILITY_FLAGS_NONE, &error);
  g_assert_no_error (error);
  // Parsing the blob rebuilds the body from the wire bytes, so the result shares no memory with
  // the form that was sent.
  g_autoptr (GDBusMessage) parsed = g_dbus_message_new_from_blob (blob, size, G_DBUS_CAPABILITY_FLAGS_NONE, &error);
  g_assert_no_error (error);
  // Child 0 of the body tuple is the received form. g_variant_get_child_value returns a full
  // reference, which test_round_trip owns through g_autoptr.
  return g_variant_get_child_value (g_dbus_message_get_body (parsed), 0);
}

static void
test_round_trip (gconstpointer data)
{
  // data is the address of one entry in the static round_trips table.
  const RoundTrip *c = static_cast<const RoundTrip *> (data);
  g_autoptr (GError) error = NULL;
  g_autoptr (GObject) record = c->build ();
  // The original is verified first, so a builder or setter error is not blamed on the conversion.
  c->verify (record);

  // The writer's output for the original record serves as the reference form for both comparisons
  // below.
  g_autoptr (GVariant) form = owned_form (c, record);

  /* Straight back from the variant. */
  g_autoptr (GObject) copy = c->read (form, &error);
  // error is reused for the message path. It is still NULL there because this assertion passed.
  g_assert_no_error (error);
  g_assert_nonnull (copy);
  c->verify (copy);
  g_autoptr (GVariant) copy_form = owned_form (c, copy);
  // g_variant_equal checks type and value, so the copy must write back the same keys and values,
  // not merely pass verify.
  g_assert_true (g_variant_equal (form, copy_form));

  /* Through a serialised D-Bus message. */
  g_autoptr (GVariant) received = through_message (form);
  // The received form is a full reference, unlike a floating writer result. The reader has to
  // accept both.
  g_autoptr (GObject) remote = c->read (received, &error);
  g_assert_no_error (error);
  g_assert_nonnull (remote);
  c->verify (remote);
  g_autoptr (GVariant) remote_form = owned_form (c, remote);
  // Compared with the original form, not the direct copy, so both paths must reproduce the
  // writer's first output.
  g_assert_true (g_variant_equal (form, remote_form));
}

/* A floating dictionary placed straight into a builder is consumed there;
 * a full one stays the caller's to release. */
static void
test_ownership_in_builder (void)
{
  g_autoptr (KXBearerStats) stats = kx_bearer_stats_new ();
  g_autoptr (KXBearerProperties) properties = kx_bearer_properties_new ();
  GVariantBuilder builder;

  g_variant_builder_init (&builder, G_VARIANT_TYPE ("a{sv}"));
  // The stats writer returns a floating dictionary, and "{sv}" takes ownership of a floating
  // value. Nothing else has to release it.
  g_variant_builder_add (&builder, "{sv}", "stats", kx_bearer_stats_get_dictionary (stats));
  // The bearer-properties writer returns a full reference. The builder takes its own reference,
  // and g_autoptr releases the caller's one at scope end.
  g_autoptr (GVariant) properties_dictionary = kx_bearer_properties_get_dictionary (properties);
  g_variant_builder_add (&builder, "{sv}", "properties", properties_dictionary);
  // g_variant_builder_end returns a floating value, which is sunk so that g_autoptr owns exactly
  // one reference.
  g_autoptr (GVariant) all = g_variant_ref_sink (g_variant_builder_end (&builder));
  // Both entries are present, so each dictionary was accepted by the builder.
  g_assert_cmpuint (g_variant_n_children (all), ==, 2);
}

int
main (int argc, char *argv[])
{
  // Must run before any g_test_add call.
  g_test_init (&argc, &argv, NULL);
  for (const RoundTrip &c : round_trips) {
    // Freed at the end of each iteration; GTest keeps its own copy of the path.
    g_autofree char *path = g_strdup_printf ("/records/round-trip/%s", c.name);
    // &c points into the static table, so the data stays valid for the whole run.
    g_test_add_data_func (path, &c, test_round_trip);
  }
  // The builder ownership case is registered after all round-trip kinds.
  g_test_add_func ("/records/round-trip/ownership-in-builder", test_ownership_in_builder);
  return g_test_run ();
}
