/* Record accessors: the precondition each one checks (with its exact
 * critical text and neutral result), the setters that refuse values, and
 * the writers' behaviour for no record. */

#include "kx-test-errors.h"
#include "records-test-support.h"

#include <cmath>
#include <cstring>

namespace {

// One checked call per case. The message is the exact critical text expected, and call runs the
// function with an object of the wrong type, asserting its neutral result itself.
struct PreconditionCase {
  const char *message;
  void      (*call) (gpointer wrong);  /* asserts the neutral result itself */
};

}  // namespace

// The static_cast checks nothing, so the wrong object reaches the function under test unchanged
// and its own type check is what gets exercised.
template <typename R>
static R *
as (gpointer object)
{
  return static_cast<R *> (object);
}

// Some cases ignore the wrong object and pass NULL, which fails the same type check with the same
// message. The text before the first ':' becomes part of each case's test path in main.
static const PreconditionCase precondition_cases[] = {
  { "kx_bearer_properties_get_apn: assertion 'KX_IS_BEARER_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_null (kx_bearer_properties_get_apn (as<KXBearerProperties> (w))); } },
  { "kx_bearer_properties_set_allow_roaming: assertion 'KX_IS_BEARER_PROPERTIES (self)' failed",
    [] (gpointer w) { kx_bearer_properties_set_allow_roaming (as<KXBearerProperties> (w), FALSE); } },
  { "kx_bearer_properties_consume_variant: assertion 'KX_IS_BEARER_PROPERTIES (properties)' failed",
    [] (gpointer w) {
      // Sunk so the value is a full reference that g_autoptr releases after the refused call.
      g_autoptr (GVariant) value = g_variant_ref_sink (g_variant_new_string ("x"));
      g_assert_false (kx_bearer_properties_consume_variant (as<KXBearerProperties> (w), "apn", value, NULL));
    } },
  { "kx_bearer_properties_consume_string: assertion 'KX_IS_BEARER_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_false (kx_bearer_properties_consume_string (as<KXBearerProperties> (w), "apn", "x", NULL)); } },
  { "kx_bearer_properties_get_dictionary: assertion 'KX_IS_BEARER_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_null (kx_bearer_properties_get_dictionary (as<KXBearerProperties> (w))); } },
  { "kx_bearer_ip_config_get_mtu: assertion 'KX_IS_BEARER_IP_CONFIG (self)' failed",
    [] (gpointer w) { g_assert_cmpuint (kx_bearer_ip_config_get_mtu (as<KXBearerIpConfig> (w)), ==, 0); } },
  { "kx_bearer_ip_config_get_dictionary: assertion 'KX_IS_BEARER_IP_CONFIG (self)' failed",
    [] (gpointer w) { g_assert_null (kx_bearer_ip_config_get_dictionary (as<KXBearerIpConfig> (w))); } },
  { "kx_bearer_stats_set_rx_bytes: assertion 'KX_IS_BEARER_STATS (self)' failed",
    [] (gpointer w) { kx_bearer_stats_set_rx_bytes (as<KXBearerStats> (w), 1); } },
  /* Reading a foreign object as statistics would read its memory. */
  { "kx_bearer_stats_get_dictionary: assertion 'KX_IS_BEARER_STATS (self)' failed",
    [] (gpointer w) { g_assert_null (kx_bearer_stats_get_dictionary (as<KXBearerStats> (w))); } },
  { "kx_simple_status_get_3gpp_registration_state: assertion 'KX_IS_SIMPLE_STATUS (self)' failed",
    [] (gpointer w) {
      // The neutral result of a refused 3GPP registration state read is the unknown state.
      g_assert_cmpuint (kx_simple_status_get_3gpp_registration_state (as<KXSimpleStatus> (w)), ==,
                        KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN);
    } },
  { "kx_simple_status_get_cdma_sid: assertion 'KX_IS_SIMPLE_STATUS (self)' failed",
    [] (gpointer w) { g_assert_cmpuint (kx_simple_status_get_cdma_sid (as<KXSimpleStatus> (w)), ==, 99999); } },
  { "kx_simple_connect_properties_get_apn: assertion 'KX_IS_SIMPLE_CONNECT_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_null (kx_simple_connect_properties_get_apn (as<KXSimpleConnectProperties> (w))); } },
  { "kx_simple_connect_properties_set_ip_type: assertion 'KX_IS_SIMPLE_CONNECT_PROPERTIES (self)' failed",
    [] (gpointer w) {
      kx_simple_connect_properties_set_ip_type (as<KXSimpleConnectProperties> (w), KX_BEARER_IP_FAMILY_IPV4);
    } },
  { "kx_sms_properties_get_class: assertion 'KX_IS_SMS_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_cmpint (kx_sms_properties_get_class (as<KXSmsProperties> (w)), ==, -1); } },
  { "kx_sms_properties_get_data: assertion 'KX_IS_SMS_PROPERTIES (self)' failed",
    [] (gpointer w) {
      // Preset to 7 so the test proves the refused call still writes a length of 0.
      gsize size = 7;
      g_assert_null (kx_sms_properties_get_data (as<KXSmsProperties> (w), &size));
      g_assert_cmpuint (size, ==, 0);
    } },
  { "kx_sms_properties_get_dictionary: assertion 'KX_IS_SMS_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_null (kx_sms_properties_get_dictionary (as<KXSmsProperties> (w))); } },
  { "kx_call_properties_get_number: assertion 'KX_IS_CALL_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_null (kx_call_properties_get_number (as<KXCallProperties> (w))); } },
  { "kx_call_audio_format_get_rate: assertion 'KX_IS_CALL_AUDIO_FORMAT (self)' failed",
    [] (gpointer w) { g_assert_cmpuint (kx_call_audio_format_get_rate (as<KXCallAudioFormat> (w)), ==, 0); } },
  { "kx_location_3gpp_set_cell_id: assertion 'KX_IS_LOCATION_3GPP (self)' failed",
    [] (gpointer w) { g_assert_false (kx_location_3gpp_set_cell_id (as<KXLocation3gpp> (w), 1)); } },
  { "kx_location_3gpp_get_string_variant: assertion 'KX_IS_LOCATION_3GPP (self)' failed",
    [] (gpointer) { g_assert_null (kx_location_3gpp_get_string_variant (NULL)); } },
  { "kx_location_cdma_bs_get_latitude: assertion 'KX_IS_LOCATION_CDMA_BS (self)' failed",
    [] (gpointer w) {
      // A refused coordinate read returns the unknown latitude constant rather than 0.
      g_assert_cmpfloat (kx_location_cdma_bs_get_latitude (as<KXLocationCdmaBs> (w)), ==, KX_LOCATION_LATITUDE_UNKNOWN);
    } },
  { "kx_location_gps_raw_get_altitude: assertion 'KX_IS_LOCATION_GPS_RAW (self)' failed",
    [] (gpointer w) {
      g_assert_cmpfloat (kx_location_gps_raw_get_altitude (as<KXLocationGpsRaw> (w)), ==, KX_LOCATION_ALTITUDE_UNKNOWN);
    } },
  { "kx_location_gps_nmea_get_string_variant: assertion 'KX_IS_LOCATION_GPS_NMEA (self)' failed",
    [] (gpointer) { g_assert_null (kx_location_gps_nmea_get_string_variant (NULL)); } },
  { "kx_network_timezone_get_offset: assertion 'KX_IS_NETWORK_TIMEZONE (self)' failed",
    [] (gpointer w) { g_assert_cmpint (kx_network_timezone_get_offset (as<KXNetworkTimezone> (w)), ==, G_MAXINT32); } },
  { "kx_network_timezone_set_leap_seconds: assertion 'KX_IS_NETWORK_TIMEZONE (self)' failed",
    [] (gpointer w) { kx_network_timezone_set_leap_seconds (as<KXNetworkTimezone> (w), 1); } },
  { "kx_signal_get_rsrq: assertion 'KX_IS_SIGNAL (self)' failed",
    [] (gpointer w) { g_assert_cmpfloat (kx_signal_get_rsrq (as<KXSignal> (w)), ==, KX_SIGNAL_UNKNOWN); } },
  { "kx_firmware_properties_get_image_type: assertion 'KX_IS_FIRMWARE_PROPERTIES (self)' failed",
    [] (gpointer w) {
      // A refused image type read returns the unknown image type.
      g_assert_cmpuint (kx_firmware_properties_get_image_type (as<KXFirmwareProperties> (w)), ==,
                        KX_FIRMWARE_IMAGE_TYPE_UNKNOWN);
    } },
  { "kx_firmware_properties_new: assertion 'image_type != KX_FIRMWARE_IMAGE_TYPE_UNKNOWN' failed",
    [] (gpointer) { g_assert_null (kx_firmware_properties_new (KX_FIRMWARE_IMAGE_TYPE_UNKNOWN, NULL)); } },
  { "kx_firmware_properties_new: assertion 'unique_id != NULL' failed",
    [] (gpointer) { g_assert_null (kx_firmware_properties_new (KX_FIRMWARE_IMAGE_TYPE_GOBI, NULL)); } },
  { "kx_firmware_update_settings_get_variant: assertion 'KX_IS_FIRMWARE_UPDATE_SETTINGS (self)' failed",
    [] (gpointer w) { g_assert_null (kx_firmware_update_settings_get_variant (as<KXFirmwareUpdateSettings> (w))); } },
  { "kx_cdma_manual_activation_properties_set_spc: assertion 'KX_IS_CDMA_MANUAL_ACTIVATION_PROPERTIES (self)' failed",
    [] (gpointer w) {
      // The refused call returns FALSE and, by the assertion below, leaves the GError unset; only
      // the critical reports it.
      g_autoptr (GError) error = NULL;
      g_assert_false (
          kx_cdma_manual_activation_properties_set_spc (as<KXCdmaManualActivationProperties> (w), "012345", &error));
      g_assert_no_error (error);
    } },
  { "kx_cdma_manual_activation_properties_get_dictionary: assertion "
    "'KX_IS_CDMA_MANUAL_ACTIVATION_PROPERTIES (self)' failed",
    [] (gpointer) { g_assert_null (kx_cdma_manual_activation_properties_get_dictionary (NULL)); } },
  { "kx_kernel_event_properties_get_uid: assertion 'KX_IS_KERNEL_EVENT_PROPERTIES (self)' failed",
    [] (gpointer w) { g_assert_null (kx_kernel_event_properties_get_uid (as<KXKernelEventProperties> (w))); } },
  { "kx_pco_get_session_id: assertion 'KX_IS_PCO (self)' failed",
    [] (gpointer) { g_assert_cmpuint (kx_pco_get_session_id (NULL), ==, 0xFFFFFFFF); } },
  { "kx_pco_to_variant: assertion 'KX_IS_PCO (self)' failed",
    [] (gpointer w) { g_assert_null (kx_pco_to_variant (as<KXPco> (w))); } },
  { "kx_pco_list_add: assertion 'pco != NULL' failed",
    [] (gpointer) {
      // Adding no PCO to an empty list returns the list unchanged, which is NULL here.
      GList *list = kx_pco_list_add (NULL, NULL);
      g_assert_null (list);
    } },
};

static void
test_precondition (gconstpointer data)
{
  const PreconditionCase *c = static_cast<const PreconditionCase *> (data);
  /* A record of another type: a signal for the PCO cases, a PCO else. */
  g_autoptr (KXSignal) signal = kx_signal_new ();
  g_autoptr (KXPco) pco = kx_pco_new ();
  // Each case gets an object of a type other than its own: PCO functions receive a signal record,
  // and every other function receives a PCO.
  gpointer wrong = g_str_has_prefix (c->message, "kx_pco") ? G_OBJECT (signal) : G_OBJECT (pco);

  // Runs the call expecting exactly this case's critical message.
  kx::test::assert_critical (c->message, [&] { c->call (wrong); });
}

/* Writers given no record: most return NULL silently (a critical would be
 * fatal here); a few give documented values. */
static void
test_writers_without_record (void)
{
  g_assert_null (kx_bearer_properties_get_dictionary (NULL));
  g_assert_null (kx_bearer_stats_get_dictionary (NULL));
  g_assert_null (kx_unlock_retries_get_dictionary (NULL));
  g_assert_null (kx_simple_status_get_dictionary (NULL));
  g_assert_null (kx_simple_connect_properties_get_dictionary (NULL));
  g_assert_null (kx_sms_properties_get_dictionary (NULL));
  g_assert_null (kx_call_properties_get_dictionary (NULL));
  g_assert_null (kx_call_audio_format_get_dictionary (NULL));
  g_assert_null (kx_location_gps_raw_get_dictionary (NULL));
  g_assert_null (kx_location_cdma_bs_get_dictionary (NULL));
  g_assert_null (kx_network_timezone_get_dictionary (NULL));
  g_assert_null (kx_signal_get_dictionary (NULL));
  g_assert_null (kx_firmware_properties_get_dictionary (NULL));
  g_assert_null (kx_kernel_event_properties_get_dictionary (NULL));
  g_assert_null (kx_pco_to_variant (NULL));

  /* No IP configuration reads as an unknown method (floating). */
  GVariant *ip_config = kx_bearer_ip_config_get_dictionary (NULL);
  // Unlike the other writers, no IP configuration still gives a value, and a floating one, so it
  // must be sunk before g_autoptr owns it.
  g_assert_true (g_variant_is_floating (ip_config));
  g_autoptr (GVariant) ip_owned = g_variant_ref_sink (ip_config);
  g_autoptr (GVariant) ip_expected = parse_form ("{'method': <uint32 0>}");
  g_assert_true (g_variant_equal (ip_owned, ip_expected));

  // The update settings writer returns a full reference even for no record, so g_autoptr takes it
  // directly without sinking.
  g_autoptr (GVariant) settings = kx_firmware_update_settings_get_variant (NULL);
  g_autoptr (GVariant) settings_expected = parse_form ("(uint32 0, @a{sv} {})");
  g_assert_false (g_variant_is_floating (settings));
  g_assert_true (g_variant_equal (settings, settings_expected));
}

/* Setters that refuse values: a critical, and the record unchanged. */
static void
test_refusing_setters (void)
{
  g_autoptr (KXSmsProperties) sms = kx_sms_properties_new ();
  // A valid class is set first so the refused call below can be seen to leave it at 0.
  kx_sms_properties_set_class (sms, 0);
  kx::test::assert_critical ("kx_sms_properties_set_class: assertion "
                             "'message_class >= -1 && message_class <= 3' failed",
                             [&] { kx_sms_properties_set_class (sms, 4); });
  g_assert_cmpint (kx_sms_properties_get_class (sms), ==, 0);

  // A fresh record has an unknown validity type, so the relative getter raises a critical and
  // returns 0.
  kx::test::assert_critical ("kx_sms_properties_get_validity_relative: assertion "
                             "'self->priv->validity_type == KX_SMS_VALIDITY_TYPE_RELATIVE' failed",
                             [&] { g_assert_cmpuint (kx_sms_properties_get_validity_relative (sms), ==, 0); });

  // A generic image refuses Gobi PRI information, which the setter allows only for Gobi images.
  g_autoptr (KXFirmwareProperties) generic = kx_firmware_properties_new (KX_FIRMWARE_IMAGE_TYPE_GENERIC, "id");
  kx::test::assert_critical ("kx_firmware_properties_set_gobi_pri_info: assertion "
                             "'self->priv->image_type == KX_FIRMWARE_IMAGE_TYPE_GOBI' failed",
                             [&] { kx_firmware_properties_set_gobi_pri_info (generic, "x"); });

  // The PDC method lacks the fastboot bit, so the fastboot AT getter raises a critical and returns
  // NULL.
  g_autoptr (KXFirmwareUpdateSettings) pdc = kx_firmware_update_settings_new (KX_MODEM_FIRMWARE_UPDATE_METHOD_QMI_PDC);
  kx::test::assert_critical ("kx_firmware_update_settings_get_fastboot_at: assertion "
                             "'self->priv->method & KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT' failed",
                             [&] { g_assert_null (kx_firmware_update_settings_get_fastboot_at (pdc)); });
}

/* The base-station setter takes the bounds, and refuses beyond them (NaN
 * included) without changing anything. */
static void
test_cdma_bs_set (void)
{
  g_autoptr (KXLocationCdmaBs) bs = kx_location_cdma_bs_new ();
  const char *longitude_message = "kx_location_cdma_bs_set: assertion '(longitude == KX_LOCATION_LONGITUDE_UNKNOWN || "
                                  "(longitude >= -180.0 && longitude <= 180.0))' failed";
  const char *latitude_message = "kx_location_cdma_bs_set: assertion '(latitude == KX_LOCATION_LATITUDE_UNKNOWN || "
                                 "(latitude >= -90.0 && latitude <= 90.0))' failed";

  // The exact bounds 180 and -90 are accepted, and the call returns TRUE.
  g_assert_true (kx_location_cdma_bs_set (bs, 180.0, -90.0));
  // Setting the same position again returns FALSE.
  g_assert_false (kx_location_cdma_bs_set (bs, 180.0, -90.0));

  const struct {
    gdouble     longitude, latitude;
    const char *message;
  } refused[] = {
    { 180.5, 0.0, longitude_message },
    { NAN, 0.0, longitude_message },
    { 0.0, 90.5, latitude_message },
    { 0.0, NAN, latitude_message },
  };
  // Each refusal covers one coordinate: 180.5 and 90.5 lie just outside the bounds, and NaN fails
  // every comparison, so it matches neither the unknown constant nor the range.
  for (const auto &r : refused) {
    kx::test::assert_critical (r.message,
                               [&] { g_assert_false (kx_location_cdma_bs_set (bs, r.longitude, r.latitude)); });
  }
  // After all four refusals, the last accepted position remains.
  g_assert_cmpfloat (kx_location_cdma_bs_get_longitude (bs), ==, 180.0);
  g_assert_cmpfloat (kx_location_cdma_bs_get_latitude (bs), ==, -90.0);

  /* Back to unknown: accepted, and no dictionary without a position. */
  g_assert_true (kx_location_cdma_bs_set (bs, KX_LOCATION_LONGITUDE_UNKNOWN, 10.0));
  // An unknown longitude alongside a known latitude is accepted, but the record then writes no
  // dictionary.
  g_assert_null (kx_location_cdma_bs_get_dictionary (bs));
}

/* The validating setters of the CDMA activation request, at their limits. */
static void
test_activation_setters (void)
{
  g_autoptr (KXCdmaManualActivationProperties) r = kx_cdma_manual_activation_properties_new ();
  g_autoptr (GError) error = NULL;
  // Zeroed bytes, one more than the 16384-byte PRL limit; slices of it test both sides of that
  // limit.
  static const guint8 prl[16385] = {};

  // Fifteen digits is the longest MIN accepted; sixteen is refused with INVALID_ARGS, and the
  // stored MIN keeps its earlier value.
  g_assert_true (kx_cdma_manual_activation_properties_set_min (r, "123456789012345", &error));
  g_assert_false (kx_cdma_manual_activation_properties_set_min (r, "1234567890123456", &error));
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
  g_clear_error (&error);
  g_assert_cmpstr (kx_cdma_manual_activation_properties_get_min (r), ==, "123456789012345");

  // Sixteen characters are accepted for the MN-HA key, and seventeen are refused; the refused call
  // may pass NULL for the error.
  g_assert_true (kx_cdma_manual_activation_properties_set_mn_ha_key (r, "0123456789abcdef", &error));
  g_assert_false (kx_cdma_manual_activation_properties_set_mn_ha_key (r, "0123456789abcdefg", NULL));

  /* None clears a text. */
  g_assert_true (kx_cdma_manual_activation_properties_set_min (r, NULL, &error));
  // Setting the MIN to NULL succeeds and clears it.
  g_assert_null (kx_cdma_manual_activation_properties_get_min (r));

  // 16384 bytes is accepted and 16385 is refused with the exact message checked below.
  g_assert_true (kx_cdma_manual_activation_properties_set_prl (r, prl, 16384, &error));
  g_assert_false (kx_cdma_manual_activation_properties_set_prl (r, prl, 16385, &error));
  g_assert_cmpstr (error->message, ==, "PRL must be maximum 16384 bytes long");
  g_clear_error (&error);

  // The byte-array setter applies the same limit: 16385 bytes are refused, and the earlier
  // 16384-byte PRL stays in place.
  g_autoptr (GByteArray) big = g_byte_array_append (g_byte_array_new (), prl, sizeof prl);
  g_assert_false (kx_cdma_manual_activation_properties_set_prl_bytearray (r, big, &error));
  g_assert_cmpstr (error->message, ==, "PRL must be maximum 16384 bytes long");
  g_assert_cmpuint (kx_cdma_manual_activation_properties_peek_prl_bytearray (r)->len, ==, 16384);

  // NULL with length 0 clears the PRL. The length below is preset to 5 so the test proves the
  // getter writes 0.
  g_assert_true (kx_cdma_manual_activation_properties_set_prl (r, NULL, 0, NULL));
  gsize length = 5;
  g_assert_null (kx_cdma_manual_activation_properties_get_prl (r, &length));
  g_assert_cmpuint (length, ==, 0);
}

int
main (int argc, char *argv[])
{
  g_test_init (&argc, &argv, NULL);
  for (const PreconditionCase &c : precondition_cases) {
    // The path name is the function name before the first ':'.
    g_autofree char *name = g_strndup (c.message, strcspn (c.message, ":"));
    // The case's index, taken from its address within the array, makes each path unique even where
    // two cases share a name. For example, the two kx_firmware_properties_new cases become
    // .../kx_firmware_properties_new/27 and .../28.
    g_autofree char *path = g_strdup_printf ("/records/precondition/%s/%" G_GSIZE_FORMAT, name,
                                             (gsize) (&c - precondition_cases));
    // Passes the case itself as the test data, which test_precondition casts back.
    g_test_add_data_func (path, &c, test_precondition);
  }
  g_test_add_func ("/records/writers/without-record", test_writers_without_record);
  g_test_add_func ("/records/setters/refusing", test_refusing_setters);
  g_test_add_func ("/records/setters/cdma-bs", test_cdma_bs_set);
  g_test_add_func ("/records/setters/activation", test_activation_setters);
  return g_test_run ();
}
