/* The libraries as a C program sees them: every public header compiles as
 * C, and a call into each library links and behaves as from C++. The port
 * layer, the vendor parsers and the client objects add their public headers
 * to the include list of their library below, and a case to the table at the
 * end; the build links their libraries in tests/meson.build. */

/* kxcommon: the shared vocabulary */
#include "kx-common-lists.h"
#include "kx-common.h"
#include "kx-enum-table.h"
#include "kx-enums.h"
#include "kx-errors.h"
#include "kx-hex.h"
#include "kx-key-value.h"
#include "kx-nick-parse.h"
#include "kx-number-parse.h"

/* kxcommon: the value records */
#include "kx-bearer-ip-config.h"
#include "kx-bearer-properties.h"
#include "kx-bearer-stats.h"
#include "kx-call-audio-format.h"
#include "kx-call-properties.h"
#include "kx-cdma-manual-activation-properties.h"
#include "kx-firmware-properties.h"
#include "kx-firmware-update-settings.h"
#include "kx-kernel-event-properties.h"
#include "kx-location-3gpp.h"
#include "kx-location-cdma-bs.h"
#include "kx-location-gps-nmea.h"
#include "kx-location-gps-raw.h"
#include "kx-location-unknown.h"
#include "kx-network-timezone.h"
#include "kx-pco.h"
#include "kx-records.h"
#include "kx-signal.h"
#include "kx-simple-connect-properties.h"
#include "kx-simple-status.h"
#include "kx-sms-properties.h"
#include "kx-unlock-retries.h"

/* kxhelpers: log sink, helper enumerations and ISO 8601 time text, character
 * sets */
#include "kx-charsets.h"
#include "kx-helper-enums.h"
#include "kx-iso8601-time.h"
#include "kx-log.h"

/* kxhelpers: AT response utilities and command parsers */
#include "kx-3gpp-calls.h"
#include "kx-3gpp-cgev.h"
#include "kx-3gpp-cid-select.h"
#include "kx-3gpp-indicators.h"
#include "kx-3gpp-operator.h"
#include "kx-3gpp-parsers.h"
#include "kx-3gpp-pdp.h"
#include "kx-3gpp-radio.h"
#include "kx-3gpp-registration.h"
#include "kx-3gpp-signal-info.h"
#include "kx-3gpp-signal.h"
#include "kx-3gpp-sim.h"
#include "kx-3gpp-sms.h"
#include "kx-band-mode-filter.h"
#include "kx-bit-utils.h"
#include "kx-cdma-band.h"
#include "kx-cdma-eri.h"
#include "kx-cdma-service.h"
#include "kx-device-identifier.h"
#include "kx-modem-helpers.h"
#include "kx-response-text.h"
#include "kx-standard-responses.h"
#include "kx-time-utils.h"

/* kxhelpers: SMS parts and PDUs */
#include "kx-sms-part-3gpp.h"
#include "kx-sms-part.h"

/* kxhelpers: the port layer */
#include "kx-kernel-device.h"
#include "kx-log-object.h"
#include "kx-port-enums.h"
#include "kx-port-serial-at.h"
#include "kx-port-serial.h"
#include "kx-port.h"

/* kxplugin-huawei */
#include "kx-huawei-enums.h"
#include "kx-huawei-mode.h"
#include "kx-huawei-status.h"

/* kxplugin-simtech */
#include "kx-simtech-calls.h"

/* kxplugin-thuraya */
#include "kx-thuraya-sms.h"

/* kxplugin-sierra */
#include "kx-sierra-pdp.h"

/* kxplugin-quectel */
#include "kx-quectel-time-zone.h"

/* kxplugin-linktop */
#include "kx-linktop-modes.h"

/* kxplugin-ublox, kxplugin-xmm, kxplugin-telit: vendor parsers */
#include "kx-telit-commands.h"
#include "kx-ublox-commands.h"
#include "kx-ublox-models.h"
#include "kx-xmm-commands.h"

/* kxplugin-cinterion */
#include "kx-cinterion-bands.h"
#include "kx-cinterion-commands.h"
#include "kx-cinterion-urc.h"

/* kxplugin-mbm */
#include "kx-mbm.h"

/* kxplugin-icera */
#include "kx-icera.h"

/* kxplugin-altair */
#include "kx-altair.h"

/* kxgdbus and kxgdbus-test: the generated bindings */
#include "kx-gdbus-bearer.h"
#include "kx-gdbus-call.h"
#include "kx-gdbus-manager.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"
#include "kx-gdbus-sms.h"
#include "kx-gdbus-test.h"

/* kxclient: the client objects */
#include "kx-bearer.h"
#include "kx-manager.h"
#include "kx-modem.h"
#include "kx-object.h"
#include "kx-sim.h"
#include "kx-modem-firmware.h"
#include "kx-modem-location.h"
#include "kx-modem-signal.h"
#include "kx-modem-oma.h"
#include "kx-sms.h"
#include "kx-call.h"
#include "kx-modem-messaging.h"
#include "kx-modem-voice.h"
#include "kx-modem-3gpp-ussd.h"
#include "kx-modem-cdma.h"
#include "kx-modem-time.h"
#include "kx-modem-simple.h"
#include "kx-modem-3gpp.h"
#include "kx-modem-3gpp-network.h"

/* kxrules: the device-rules loader */
#include "kx-kernel-device-rules.h"

#include <glib/gstdio.h>

/* kxcommon: enumeration texts and flag masks built with C's own operators. */
static void
test_enum_text (void)
{
  /* The mask text is owned here and freed at scope exit by g_autofree; starting at NULL keeps that
     free well defined on any path. */
  g_autofree char *mask = NULL;

  /* Two different states are checked so that a lookup returning one fixed string would fail. */
  g_assert_cmpstr (kx_modem_state_get_string (KX_MODEM_STATE_CONNECTED), ==, "connected");
  g_assert_cmpstr (kx_modem_state_get_string (KX_MODEM_STATE_FAILED), ==, "failed");
  /* The state type must be registered in GLib's type system as an enum type, not only declared in
     the header. */
  g_assert_true (g_type_is_a (KX_TYPE_MODEM_STATE, G_TYPE_ENUM));

  /* The mask is built with C's bitwise OR; the text lists the nick of each set flag joined by ",
     ", so these two bits give "gsm-umts, lte". */
  mask = kx_modem_capability_build_string_from_mask (KX_MODEM_CAPABILITY_GSM_UMTS | KX_MODEM_CAPABILITY_LTE);
  g_assert_cmpstr (mask, ==, "gsm-umts, lte");
  /* ANY must have all 32 bits set, so the constant has to keep its full value under C's integer
     rules. */
  g_assert_cmpuint (KX_MODEM_CAPABILITY_ANY, ==, 0xFFFFFFFFu);
  /* The flag type must be as wide as guint and the state type as wide as gint, so values passed
     between C and C++ code keep one size. */
  g_assert_cmpuint (sizeof (KXModemCapability), ==, sizeof (guint));
  g_assert_cmpuint (sizeof (KXModemState), ==, sizeof (gint));
}

/* kxcommon: an error domain with its D-Bus name. */
static void
test_error_domain (void)
{
  /* The error is built from the library's domain and a code; the literal message plays no part in
     the encoded name. */
  g_autoptr (GError) error = g_error_new_literal (KX_MOBILE_EQUIPMENT_ERROR,
                                                  KX_MOBILE_EQUIPMENT_ERROR_SIM_PIN, "locked");
  /* Encoding looks up GLib's D-Bus error registry for this domain and code; an unregistered pair
     would give GLib's generic unmapped name, and the compare below would fail. */
  g_autofree char *name = g_dbus_error_encode_gerror (error);

  g_assert_cmpstr (name, ==, "org.freedesktop.Kolvex1.Error.MobileEquipment.SimPin");
}

/* kxcommon: a record through its D-Bus dictionary and back. */
static void
test_record_round_trip (void)
{
  /* properties is owned here; copy, dictionary and error start NULL so their automatic cleanup is
     well defined even if they are never assigned. */
  g_autoptr (KXBearerProperties) properties = kx_bearer_properties_new ();
  g_autoptr (KXBearerProperties) copy = NULL;
  g_autoptr (GVariant) dictionary = NULL;
  g_autoptr (GError) error = NULL;

  /* Fields of four kinds are set (a string, an enum, a flag mask and a boolean), so each kind has
     to survive the trip through the dictionary. */
  kx_bearer_properties_set_apn (properties, "internet");
  kx_bearer_properties_set_ip_type (properties, KX_BEARER_IP_FAMILY_IPV4V6);
  kx_bearer_properties_set_allowed_auth (properties, KX_BEARER_ALLOWED_AUTH_PAP | KX_BEARER_ALLOWED_AUTH_CHAP);
  kx_bearer_properties_set_allow_roaming (properties, FALSE);

  dictionary = kx_bearer_properties_get_dictionary (properties);
  /* The dictionary must be an a{sv} variant, the shape of a D-Bus vardict. */
  g_assert_true (g_variant_is_of_type (dictionary, G_VARIANT_TYPE_VARDICT));
  /* Rebuilding from the dictionary is the reverse path; any key it rejects is reported through
     error, which is checked next. */
  copy = kx_bearer_properties_new_from_dictionary (dictionary, &error);
  g_assert_no_error (error);

  g_assert_cmpstr (kx_bearer_properties_get_apn (copy), ==, "internet");
  g_assert_cmpuint (kx_bearer_properties_get_ip_type (copy), ==, KX_BEARER_IP_FAMILY_IPV4V6);
  g_assert_cmpuint (kx_bearer_properties_get_allowed_auth (copy), ==,
                    KX_BEARER_ALLOWED_AUTH_PAP | KX_BEARER_ALLOWED_AUTH_CHAP);
  g_assert_false (kx_bearer_properties_get_allow_roaming (copy));
  /* After the field-by-field checks, the strict comparison must also find the original and the
     copy equal. */
  g_assert_true (kx_bearer_properties_cmp (properties, copy, KX_BEARER_PROPERTIES_COMPARE_STRICT));
}

/* kxhelpers: an AT response parser. */
static void
test_at_parser (void)
{
  /* mode and format start at 99, not 0, so the checks below show that the parser wrote them. */
  g_autofree char *operator_ = NULL;
  g_autoptr (GError) error = NULL;
  guint mode = 99;
  guint format = 99;
  /* Starting at UNKNOWN means the LTE check can only pass if the parser wrote the field. */
  KXModemAccessTechnology act = KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;

  /* The reply's fields, in order, are mode 0, format 2, the operator text and access-technology
     code 7; the parser must map 7 to the LTE value. */
  g_assert_true (kx_3gpp_parse_cops_read_response ("+COPS: 0,2,\"310260\",7\r\n", &mode, &format,
                                                   &operator_, &act, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (mode, ==, 0);
  g_assert_cmpuint (format, ==, 2);
  g_assert_cmpstr (operator_, ==, "310260");
  g_assert_cmpuint (act, ==, KX_MODEM_ACCESS_TECHNOLOGY_LTE);
}

/* kxhelpers: an SMS-DELIVER PDU decoded into a part. */
static void
test_pdu_decode (void)
{
  /* part starts NULL so its cleanup is well defined if decoding fails before it is assigned. */
  g_autoptr (KXSmsPart) part = NULL;
  g_autoptr (GError) error = NULL;

  /* The first argument becomes the part's storage index, read back as 3 below; the third argument
     is left NULL. */
  part = kx_sms_part_3gpp_new_from_pdu (3, "0791447758100650040B911346610089F60000208062917314080CC8F71D14969741F977FD07",
                                        NULL, &error);
  g_assert_no_error (error);
  g_assert_nonnull (part);
  /* The index must be the one passed in, not a value taken from the PDU. */
  g_assert_cmpuint (kx_sms_part_get_index (part), ==, 3);
  g_assert_cmpint (kx_sms_part_get_pdu_type (part), ==, KX_SMS_PDU_TYPE_DELIVER);
  /* The decoded type, encoding, sender number with its leading plus, and text must all match the
     expected values. */
  g_assert_cmpint (kx_sms_part_get_encoding (part), ==, KX_SMS_ENCODING_GSM7);
  g_assert_cmpstr (kx_sms_part_get_number (part), ==, "+31641600986");
  g_assert_cmpstr (kx_sms_part_get_text (part), ==, "How are you?");
}

/* kxplugin-ublox: a model's support settings and a +UPINCNT reply. */
static void
test_ublox (void)
{
  /* The config starts with loaded FALSE and every support field UNKNOWN, so the checks show that
     the lookup filled them in. */
  KXUbloxSupportConfig config = { FALSE, KX_UBLOX_SUPPORT_UNKNOWN, KX_UBLOX_SUPPORT_UNKNOWN,
                                  KX_UBLOX_SUPPORT_UNKNOWN };
  g_autoptr (GError) error = NULL;
  guint pin = 0, pin2 = 0, puk = 0, puk2 = 0;

  /* The model name selects a row of support settings; this model must report one command as
     supported and band selection as unsupported. */
  g_assert_true (kx_ublox_get_support_config ("TOBY-L4006", &config, &error));
  g_assert_no_error (error);
  g_assert_true (config.loaded);
  g_assert_cmpint (config.uact, ==, KX_UBLOX_SUPPORT_SUPPORTED);
  g_assert_cmpint (config.ubandsel, ==, KX_UBLOX_SUPPORT_UNSUPPORTED);

  /* The reply's four counts go to pin, pin2, puk and puk2 in that order; checking the second (2)
     and the fourth (9) catches swapped outputs. */
  g_assert_true (kx_ublox_parse_upincnt_response ("+UPINCNT: 3,2,10,9\r\n", &pin, &pin2, &puk, &puk2, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (pin2, ==, 2);
  g_assert_cmpuint (puk2, ==, 9);
}

/* kxplugin-xmm: the command that sets modes and bands. */
static void
test_xmm (void)
{
  /* The first member is the allowed mode mask (2G and 3G) and the second is the preferred mode
     (3G). */
  const KXModeCombination mode = { KX_MODEM_MODE_2G | KX_MODEM_MODE_3G, KX_MODEM_MODE_3G };
  g_autoptr (GError) error = NULL;
  /* The band list is NULL, so the command carries modes only. */
  g_autofree char *command = kx_xmm_build_xact_set_command (&mode, NULL, &error);

  g_assert_no_error (error);
  g_assert_cmpstr (command, ==, "+XACT=3,1,");
}

/* kxplugin-telit: the 4G band mask of a #BND? reply. */
static void
test_telit (void)
{
  g_autoptr (GError) error = NULL;
  /* Only the fourth of the four flags is TRUE; the last reply field, 5, is binary 101, and its two
     set bits must come back as bands 1 and 3 in ascending order. */
  g_autoptr (GArray) bands = kx_telit_parse_bnd_query_response ("#BND: 0,0,5", FALSE, FALSE, TRUE, FALSE,
                                                                NULL, &error);

  g_assert_no_error (error);
  g_assert_cmpuint (bands->len, ==, 2);
  g_assert_cmpint (g_array_index (bands, KXModemBand, 0), ==, KX_MODEM_BAND_EUTRAN_1);
  g_assert_cmpint (g_array_index (bands, KXModemBand, 1), ==, KX_MODEM_BAND_EUTRAN_3);
}

/* kxhelpers: an AT port object, its class chain and its log identity. */
static void
test_port_types (void)
{
  /* The port is made from a device name and a subsystem, and nothing here opens it, so no real
     device is touched. */
  g_autoptr (KXPortSerialAt) port = kx_port_serial_at_new ("ttyUSB2", KX_PORT_SUBSYS_TTY);
  g_autofree char *roles = kx_port_serial_at_flag_build_string_from_mask (KX_PORT_SERIAL_AT_FLAG_PRIMARY |
                                                                          KX_PORT_SERIAL_AT_FLAG_PPP);

  /* The AT port must be an instance of each ancestor in turn and of the log-object type, so C
     casts along the whole chain succeed. */
  g_assert_true (KX_IS_PORT_SERIAL (port));
  g_assert_true (KX_IS_PORT (port));
  g_assert_true (KX_IS_LOG_OBJECT (port));
  /* The kernel device type is abstract, so only its type flag is checked and no instance is made. */
  g_assert_true (G_TYPE_IS_ABSTRACT (KX_TYPE_KERNEL_DEVICE));
  /* The log identity joins the device name and the port kind with a slash. */
  g_assert_cmpstr (kx_log_object_get_id (KX_LOG_OBJECT (port)), ==, "ttyUSB2/at");
  g_assert_cmpstr (kx_port_subsys_get_string (kx_port_get_subsys (KX_PORT (port))), ==, "tty");
  g_assert_false (kx_port_serial_is_open (KX_PORT_SERIAL (port)));
  g_assert_cmpstr (roles, ==, "primary, ppp");
}

/* kxplugin-cinterion: one call per header. */
static void
test_cinterion (void)
{
  /* bands is a plain pointer because the parser hands back a new array; it is unreffed by hand
     after its checks. */
  GArray *bands = NULL;
  KXCinterionRadioBandFormat format = KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE;
  g_autoptr (GError) error = NULL;
  g_autoptr (GRegex) slcc = NULL;

  /* The test reply offers the range "1-3"; the parser must return two bands and overwrite the
     MULTIPLE value that format started with, reporting SINGLE. */
  g_assert_true (kx_cinterion_parse_scfg_test ("^SCFG: \"Radio/Band\",(\"1-3\")", KX_CINTERION_MODEM_FAMILY_DEFAULT,
                                               KX_MODEM_CHARSET_UNKNOWN, &bands, &format, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (bands->len, ==, 2);
  g_assert_cmpint (format, ==, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE);
  g_array_unref (bands);

  /* With CID 3 requested, the reply "3,1" for that CID must map to the connected status. */
  g_assert_cmpint (kx_cinterion_parse_swwan_response ("^SWWAN: 3,1\r\n", 3, NULL, &error), ==,
                   KX_BEARER_CONNECTION_STATUS_CONNECTED);
  g_assert_no_error (error);

  /* The regex is a new reference freed at scope exit; in the subject string the caret is a literal
     character after CR LF. */
  slcc = kx_cinterion_get_slcc_regex ();
  g_assert_true (g_regex_match (slcc, "\r\n^SLCC: \r\n", (GRegexMatchFlags) 0, NULL));
}

/* kxplugin-mbm: an IPv4 configuration from *E2IPCFG. */
static void
test_mbm (void)
{
  /* Both outputs start NULL; only the IPv4 config comes back, so ipv6 stays NULL and ipv4 is
     released by hand. */
  KXBearerIpConfig *ipv4 = NULL;
  KXBearerIpConfig *ipv6 = NULL;
  g_autoptr (GError) error = NULL;

  g_assert_true (kx_mbm_parse_e2ipcfg_response ("*E2IPCFG: (1,\"10.0.0.2\")(2,\"10.0.0.1\")", &ipv4, &ipv6, &error));
  g_assert_no_error (error);
  g_assert_null (ipv6);
  g_assert_cmpstr (kx_bearer_ip_config_get_gateway (ipv4), ==, "10.0.0.1");
  g_object_unref (ipv4);
}

/* kxplugin-icera: an IPv4 configuration from %IPDPADDR. */
static void
test_icera (void)
{
  KXBearerIpConfig *ipv4 = NULL;
  KXBearerIpConfig *ipv6 = NULL;
  g_autoptr (GError) error = NULL;

  /* The second argument, 2, equals the reply's first field; the comma-separated fields after it
     hold the addresses. */
  g_assert_true (kx_icera_parse_ipdpaddr_response ("%IPDPADDR: 2, 10.0.0.2, 10.0.0.1, 8.8.8.8, 0.0.0.0, 0.0.0.0, 0.0.0.0",
                                                   2, &ipv4, &ipv6, &error));
  g_assert_no_error (error);
  g_assert_null (ipv6);
  /* The parser must set a prefix of 32, a single-host address, for this reply. */
  g_assert_cmpuint (kx_bearer_ip_config_get_prefix (ipv4), ==, 32);
  g_object_unref (ipv4);
}

/* kxplugin-altair: a PCO record from %PCOINFO. */
static void
test_altair (void)
{
  g_autoptr (GError) error = NULL;
  /* The PCO record is new and freed at scope exit; its session id must come from the reply's
     second field, 3. */
  g_autoptr (KXPco) pco = kx_altair_parse_vendor_pco_info ("%PCOINFO: 1,3,FF00,130185", &error);
  gsize size = 0;

  g_assert_no_error (error);
  g_assert_cmpuint (kx_pco_get_session_id (pco), ==, 3);
  /* The data pointer must be non-NULL and its byte count written through size. */
  g_assert_nonnull (kx_pco_get_data (pco, &size));
  g_assert_cmpuint (size, ==, 9);
}

/* kxgdbus and kxgdbus-test: generated proxy types and introspection data. */
static void
test_generated_types (void)
{
  /* Calling each get_type function registers the type on first use, so names and ancestry can be
     checked without any bus connection. */
  GType modem_proxy = kx_gdbus_modem_proxy_get_type ();
  GType test_proxy = kx_gdbus_test_proxy_get_type ();

  /* Generated proxy names use the mixed-case "KxGdbus" prefix, unlike the "KX" prefix of the
     client classes. */
  g_assert_cmpstr (g_type_name (modem_proxy), ==, "KxGdbusModemProxy");
  g_assert_true (g_type_is_a (modem_proxy, G_TYPE_DBUS_PROXY));
  /* The proxy must also implement the generated interface type, whose interface info carries the
     D-Bus interface name. */
  g_assert_true (g_type_is_a (modem_proxy, KX_GDBUS_TYPE_MODEM));
  g_assert_cmpstr (kx_gdbus_modem_interface_info ()->name, ==, "org.freedesktop.Kolvex1.Modem");

  g_assert_true (g_type_is_a (test_proxy, G_TYPE_DBUS_PROXY));
  /* The bearer skeleton, the server-side type, must derive from GLib's interface skeleton. */
  g_assert_true (g_type_is_a (kx_gdbus_bearer_skeleton_get_type (), G_TYPE_DBUS_INTERFACE_SKELETON));
}

/* kxclient: the client classes register under their names, each derived
 * from the generated proxy of its interface. */
static void
test_client_types (void)
{
  /* Rows store getter functions rather than GType values, because a GType exists only once its
     getter has run. */
  static const struct {
    GType (*type) (void);
    const char *name;
    GType (*parent) (void);
  } rows[] = {
    { kx_sim_get_type, "KXSim", kx_gdbus_sim_proxy_get_type },
    { kx_bearer_get_type, "KXBearer", kx_gdbus_bearer_proxy_get_type },
    { kx_modem_get_type, "KXModem", kx_gdbus_modem_proxy_get_type },
    { kx_object_get_type, "KXObject", kx_gdbus_object_proxy_get_type },
    { kx_manager_get_type, "KXManager", kx_gdbus_object_manager_client_get_type },
    { kx_modem_firmware_get_type, "KXModemFirmware", kx_gdbus_modem_firmware_proxy_get_type },
    { kx_modem_location_get_type, "KXModemLocation", kx_gdbus_modem_location_proxy_get_type },
    { kx_modem_signal_get_type, "KXModemSignal", kx_gdbus_modem_signal_proxy_get_type },
    { kx_modem_oma_get_type, "KXModemOma", kx_gdbus_modem_oma_proxy_get_type },
    { kx_sms_get_type, "KXSms", kx_gdbus_sms_proxy_get_type },
    { kx_call_get_type, "KXCall", kx_gdbus_call_proxy_get_type },
    { kx_modem_messaging_get_type, "KXModemMessaging", kx_gdbus_modem_messaging_proxy_get_type },
    { kx_modem_voice_get_type, "KXModemVoice", kx_gdbus_modem_voice_proxy_get_type },
    { kx_modem_3gpp_ussd_get_type, "KXModem3gppUssd", kx_gdbus_modem3gpp_ussd_proxy_get_type },
    { kx_modem_cdma_get_type, "KXModemCdma", kx_gdbus_modem_cdma_proxy_get_type },
    { kx_modem_time_get_type, "KXModemTime", kx_gdbus_modem_time_proxy_get_type },
    { kx_modem_simple_get_type, "KXModemSimple", kx_gdbus_modem_simple_proxy_get_type },
    { kx_modem_3gpp_get_type, "KXModem3gpp", kx_gdbus_modem3gpp_proxy_get_type },
  };

  /* Each getter is called inside the loop, so every type is registered before its name and parent
     are read. */
  for (gsize i = 0; i < G_N_ELEMENTS (rows); i++) {
    GType type = rows[i].type ();
    g_assert_cmpstr (g_type_name (type), ==, rows[i].name);
    /* g_type_parent gives only the direct parent, so each client class must derive straight from
       its proxy with no type in between. */
    g_assert_true (g_type_parent (type) == rows[i].parent ());
  }
}

/* kxclient: a scanned network is a boxed value; freeing none is harmless. */
static void
test_client_network (void)
{
  /* get_type runs twice here; only the first call registers the type. */
  g_assert_cmpstr (g_type_name (kx_modem_3gpp_network_get_type ()), ==, "KXModem3gppNetwork");
  g_assert_true (G_TYPE_IS_BOXED (kx_modem_3gpp_network_get_type ()));
  /* A NULL argument must return quietly; a crash here fails the whole test. */
  kx_modem_3gpp_network_free (NULL);
}

/* kxplugin-huawei: a vendor parser's array of registered enum values. */
static void
test_huawei_parser (void)
{
  /* Both trailing arguments are NULL, so any error goes unreported and the test relies on a
     non-NULL array instead. */
  g_autoptr (GArray) modes = kx_huawei_parse_getportmode_response ("^GETPORTMODE: TYPE: WCDMA: huawei,PCUI:0,MDM:1",
                                                                   NULL, NULL);

  g_assert_nonnull (modes);
  /* The reply names two port kinds; the second, MDM, must map to the modem value, whose nick is
     "modem". */
  g_assert_cmpuint (modes->len, ==, 2);
  g_assert_cmpint (g_array_index (modes, KXHuaweiPortMode, 1), ==, KX_HUAWEI_PORT_MODE_MODEM);
  g_assert_cmpstr (kx_huawei_port_mode_get_string (KX_HUAWEI_PORT_MODE_MODEM), ==, "modem");
}

/* kxplugin-simtech: a vendor's unsolicited-message pattern and parser. */
static void
test_simtech_parser (void)
{
  /* start_or_stop starts TRUE so the FALSE result shows that the parser wrote it. */
  g_autoptr (GRegex) regex = kx_simtech_get_voice_call_urc_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  gboolean start_or_stop = TRUE;
  guint duration = 0;

  /* The match info filled here carries the captured groups that the URC parser reads next. */
  g_assert_true (g_regex_match (regex, "\r\nVOICE CALL: END: 000041\r\n", 0, &match_info));
  g_assert_true (kx_simtech_parse_voice_call_urc (match_info, &start_or_stop, &duration, NULL));
  g_assert_false (start_or_stop);
  /* The field "000041" must be read as decimal 41 with its leading zeros dropped. */
  g_assert_cmpuint (duration, ==, 41);
}

/* kxplugin-thuraya: storage lists as arrays of the shared enumeration. */
static void
test_thuraya_parser (void)
{
  /* Each storage list is a new array owned here and unreffed by hand after the checks. */
  GArray *mem1 = NULL;
  GArray *mem2 = NULL;
  GArray *mem3 = NULL;

  /* In this reply a comma joins storages within one list and a space starts the next list, so mem1
     holds SM then ME and mem3 starts with SM. */
  g_assert_true (kx_thuraya_3gpp_parse_cpms_test_response ("+CPMS: \"SM\",\"ME\" \"ME\" \"SM\"",
                                                           &mem1, &mem2, &mem3, NULL));
  g_assert_cmpuint (mem1->len, ==, 2);
  g_assert_cmpuint (g_array_index (mem1, KXSmsStorage, 1), ==, KX_SMS_STORAGE_ME);
  g_assert_cmpuint (g_array_index (mem3, KXSmsStorage, 0), ==, KX_SMS_STORAGE_SM);
  g_array_unref (mem1);
  g_array_unref (mem2);
  g_array_unref (mem3);
}

/* kxplugin-sierra: a list of the standard records, sorted by CID. */
static void
test_sierra_parser (void)
{
  /* The reply gives CID 4 first; the parser must sort by CID so that CID 1 heads the list. */
  GList *contexts = kx_sierra_parse_scact_read_response ("!SCACT: 4,1\r\n!SCACT: 1,0\r\n", NULL);
  const KX3gppPdpContextActive *first = contexts ? contexts->data : NULL;

  g_assert_cmpuint (g_list_length (contexts), ==, 2);
  g_assert_cmpuint (first->cid, ==, 1);
  /* CID 1's state field, 0, must come back as inactive. */
  g_assert_false (first->active);
  /* The records are freed along with the list by the shared list-free function. */
  kx_3gpp_pdp_context_active_list_free (contexts);
}

/* kxplugin-quectel: a parser with several flag outputs. */
static void
test_quectel_parser (void)
{
  /* Each flag starts opposite to its expected result, so every check shows the parser wrote it. */
  gboolean disable = FALSE;
  gboolean enable = FALSE;
  gboolean enable_update_rtc = TRUE;

  /* The range "(0,1)" offers only values 0 and 1, so disable and enable become TRUE and the
     RTC-update flag FALSE. */
  g_assert_true (kx_quectel_parse_ctzu_test_response ("+CTZU: (0,1)", NULL, &disable, &enable,
                                                      &enable_update_rtc, NULL));
  g_assert_true (disable);
  g_assert_true (enable);
  g_assert_false (enable_update_rtc);
}

/* kxplugin-linktop: a flag mask of the shared vocabulary as output. */
static void
test_linktop_parser (void)
{
  /* allowed starts at NONE, so the 2G-and-3G result for "+CFUN: 1" can only come from the parser. */
  KXModemMode allowed = KX_MODEM_MODE_NONE;

  g_assert_true (kx_linktop_parse_cfun_query_current_modes ("+CFUN: 1", &allowed, NULL));
  g_assert_cmpuint (allowed, ==, KX_MODEM_MODE_2G | KX_MODEM_MODE_3G);
}

/* kxrules: a directory of one rules file loaded into rules. */
static void
test_rules_load (void)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) rules = NULL;
  /* The Xs in the template are replaced to make a fresh directory; error is checked before dir is
     used. */
  g_autofree char *dir = g_dir_make_tmp ("kx-c-api-XXXXXX", &error);
  g_autofree char *file = NULL;
  const KXUdevRule *rule;
  const KXUdevRuleMatch *condition;

  g_assert_no_error (error);
  file = g_build_filename (dir, "77-kx-c-api.rules", NULL);
  /* The rules file holds one KERNEL equality match and one ENV property assignment. */
  g_file_set_contents (file, "KERNEL==\"ttyUSB0\", ENV{ID_KX_PORT_TYPE_AT}=\"1\"\n", -1, &error);
  g_assert_no_error (error);

  /* The file and directory are removed before the asserts, so a failing check still leaves nothing
     on disk. */
  rules = kx_kernel_device_generic_rules_load (dir, &error);
  g_unlink (file);
  g_rmdir (dir);
  g_assert_no_error (error);
  g_assert_cmpuint (rules->len, ==, 1);
  /* These pointers point into arrays owned by rules and stay valid until rules is freed at
     function exit. */
  rule = &g_array_index (rules, KXUdevRule, 0);
  g_assert_cmpuint (rule->conditions->len, ==, 1);
  condition = &g_array_index (rule->conditions, KXUdevRuleMatch, 0);
  g_assert_cmpint (condition->type, ==, KX_UDEV_RULE_MATCH_TYPE_EQUAL);
  g_assert_cmpstr (condition->parameter, ==, "KERNEL");
  g_assert_cmpstr (condition->value, ==, "ttyUSB0");
  /* The ENV{...}= assignment must become a property result with its name and value split apart. */
  g_assert_cmpint (rule->result.type, ==, KX_UDEV_RULE_RESULT_TYPE_PROPERTY);
  g_assert_cmpstr (rule->result.content.property.name, ==, "ID_KX_PORT_TYPE_AT");
  g_assert_cmpstr (rule->result.content.property.value, ==, "1");
}

/* Each row pairs a test path with its function, so a new case needs only a new row here. */
static const struct {
  const char *path;
  GTestFunc   func;
} cases[] = {
  { "/c-api/kxcommon/enum-text", test_enum_text },
  { "/c-api/kxcommon/error-domain", test_error_domain },
  { "/c-api/kxcommon/record-round-trip", test_record_round_trip },
  { "/c-api/kxhelpers/at-parser", test_at_parser },
  { "/c-api/kxhelpers/pdu-decode", test_pdu_decode },
  { "/c-api/kxplugin-ublox/support-and-pin-counts", test_ublox },
  { "/c-api/kxplugin-xmm/xact-set", test_xmm },
  { "/c-api/kxplugin-telit/bnd-query", test_telit },
  { "/c-api/kxhelpers/port-types", test_port_types },
  { "/c-api/kxplugin-cinterion/parsers", test_cinterion },
  { "/c-api/kxplugin-mbm/parsers", test_mbm },
  { "/c-api/kxplugin-icera/parsers", test_icera },
  { "/c-api/kxplugin-altair/parsers", test_altair },
  { "/c-api/kxgdbus/generated-types", test_generated_types },
  { "/c-api/kxplugin-huawei/parser", test_huawei_parser },
  { "/c-api/kxplugin-simtech/parser", test_simtech_parser },
  { "/c-api/kxplugin-thuraya/parser", test_thuraya_parser },
  { "/c-api/kxplugin-sierra/parser", test_sierra_parser },
  { "/c-api/kxplugin-quectel/parser", test_quectel_parser },
  { "/c-api/kxplugin-linktop/parser", test_linktop_parser },
  { "/c-api/kxrules/load", test_rules_load },
  { "/c-api/kxclient/types", test_client_types },
  { "/c-api/kxclient/network", test_client_network },
};

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  /* Every row is registered in table order before g_test_run, which runs the tests and returns the
     exit status. */
  for (gsize i = 0; i < G_N_ELEMENTS (cases); i++)
    g_test_add_func (cases[i].path, cases[i].func);
  return g_test_run ();
}
