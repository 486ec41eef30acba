/* The D-Bus form readers of the records: what each makes of no input, of a
 * form of the wrong type, of unknown keys, of values of the wrong type
 * (refused before anything reads them), of missing mandatory fields, and
 * what a successful reading writes back. */

#include "kx-test-errors.h"
#include "records-test-support.h"

#include <vector>

// Both are negative so that neither can equal a core error code: test_reader treats any code of 0
// or above as an expected error.
static constexpr gint SUCCESS = -1;
// Only the signal reader yields this, for an empty dictionary.
static constexpr gint NO_RECORD = -2;  /* none, and no error either */

namespace {

// One reader test: the record type's reader and writer, the form to read, and what must come of
// it. main registers each row of reader_cases as a test of its own.
struct ReaderCase {
  const char *path;
  // Reader adapted to return a GObject; it receives NULL when the row has no form.
  GObject   *(*read) (GVariant *form, GError **error);
  // Writer that produces a form from the record just read; its result is compared with expected.
  GVariant  *(*write) (GObject *record);
  const char *form;      /* text form, or none for no variant */
  gint        code;      /* core error code, SUCCESS or NO_RECORD */
  const char *expected;  /* message, or the written-back form (none: no form) */
};

}  // namespace

// Each macro fills the read and write fields of a row with one record type's reader and writer;
// read_as and write_as take the function as a template argument and give it the GObject signatures
// that ReaderCase stores.
#define BEARER read_as<kx_bearer_properties_new_from_dictionary>, write_as<kx_bearer_properties_get_dictionary>
// IP config rows show DNS servers taken only in numbered order up to the first gap: dns1 'a' with
// dns3 'c' keeps only dns1, and dns2 without dns1 keeps none.
#define IP_CONFIG read_as<kx_bearer_ip_config_new_from_dictionary>, write_as<kx_bearer_ip_config_get_dictionary>
// Statistics write every counter, even when nothing was read.
#define STATS read_as<kx_bearer_stats_new_from_dictionary>, write_as<kx_bearer_stats_get_dictionary>
// Status rows show that state 11 writes signal quality, bands, access technologies and 3GPP
// registration state with their defaults, while state 6 or 4294967295 writes back only the state.
#define STATUS read_as<kx_simple_status_new_from_dictionary>, write_as<kx_simple_status_get_dictionary>
#define CONNECT \
  read_as<kx_simple_connect_properties_new_from_dictionary>, write_as<kx_simple_connect_properties_get_dictionary>
// SMS class must lie from -1 to 3: 4 and -2 are refused, -1 is accepted but not written back, and
// 0 is written back.
#define SMS read_as<kx_sms_properties_new_from_dictionary>, write_as<kx_sms_properties_get_dictionary>
// An empty call number is kept and written back as given.
#define CALL read_as<kx_call_properties_new_from_dictionary>, write_as<kx_call_properties_get_dictionary>
#define AUDIO read_as<kx_call_audio_format_new_from_dictionary>, write_as<kx_call_audio_format_get_dictionary>
// The 3GPP location reads and writes a text variant, not a dictionary.
#define LOC_3GPP \
  read_as<kx_location_3gpp_new_from_string_variant>, write_as<kx_location_3gpp_get_string_variant>
// CDMA base station coordinates outside the usual ranges, such as longitude 200.0, are taken as
// given.
#define CDMA_BS read_as<kx_location_cdma_bs_new_from_dictionary>, write_as<kx_location_cdma_bs_get_dictionary>
#define GPS_RAW read_as<kx_location_gps_raw_new_from_dictionary>, write_as<kx_location_gps_raw_get_dictionary>
// NMEA traces also travel as one string, and traces the record refuses vanish from it.
#define GPS_NMEA \
  read_as<kx_location_gps_nmea_new_from_string_variant>, write_as<kx_location_gps_nmea_get_string_variant>
#define TIMEZONE read_as<kx_network_timezone_new_from_dictionary>, write_as<kx_network_timezone_get_dictionary>
// Signal values are written in a fixed key order: rsrp comes before rsrq, whichever order they
// were read in.
#define SIGNAL read_as<kx_signal_new_from_dictionary>, write_as<kx_signal_get_dictionary>
// Firmware image type 0 counts as a missing mandatory parameter, just as an absent one does.
#define FIRMWARE read_as<kx_firmware_properties_new_from_dictionary>, write_as<kx_firmware_properties_get_dictionary>
// Firmware update settings travel as a tuple of a method number and a settings dictionary, not as
// a dictionary.
#define UPDATE \
  read_as<kx_firmware_update_settings_new_from_variant>, write_as<kx_firmware_update_settings_get_variant>
// CDMA manual activation accepts a SID of 0 but refuses a missing SID.
#define ACTIVATION                                                   \
  read_as<kx_cdma_manual_activation_properties_new_from_dictionary>, \
      write_as<kx_cdma_manual_activation_properties_get_dictionary>
#define KERNEL \
  read_as<kx_kernel_event_properties_new_from_dictionary>, write_as<kx_kernel_event_properties_get_dictionary>
// PCO reads and writes a three-member tuple; with no input it still yields a record, with the
// session 4294967295.
#define PCO read_as<kx_pco_from_variant>, write_as<kx_pco_to_variant>

// Short name for the code that every failing row expects.
static constexpr gint INVALID = KX_CORE_ERROR_INVALID_ARGS;

// Readers differ in their rules. On unknown keys, bearer, simple-connect, status, SMS, call, time
// zone, signal, firmware, activation and kernel-event rows fail, while IP config, audio format,
// CDMA base station and GPS fix rows skip them. On no input, some readers make an empty record and
// others fail. Update settings with method 0 ignore the dictionary, while method 2 refuses its
// unknown keys. A 3GPP MNC '01' is written back as 1 and a CI '3c01' as 3C01.
static const ReaderCase reader_cases[] = {
  /* Bearer properties: "number" is taken and dropped, the later of two
   * entries wins, anything unknown fails. */
  { "bearer/none", BEARER, NULL, SUCCESS, "@a{sv} {}" },
  { "bearer/type", BEARER, "@a{ss} {}", INVALID,
    "Cannot create Bearer properties from dictionary: invalid variant type received" },
  { "bearer/number", BEARER, "{'apn': <'x'>, 'number': <'123'>}", SUCCESS, "{'apn': <'x'>}" },
  { "bearer/later-wins", BEARER, "[{'apn', <'a'>}, {'apn', <'b'>}]", SUCCESS, "{'apn': <'b'>}" },
  { "bearer/unknown-key", BEARER, "{'apn': <'x'>, 'pin': <'1'>}", INVALID,
    "Invalid properties dictionary, unexpected key 'pin'" },
  { "bearer/value-type", BEARER, "{'apn': <uint32 5>}", INVALID,
    "Invalid properties dictionary, key 'apn' has unexpected value type 'u'" },
  { "bearer/roaming-type", BEARER, "{'allow-roaming': <'no'>}", INVALID,
    "Invalid properties dictionary, key 'allow-roaming' has unexpected value type 's'" },

  /* IP configuration: DNS servers up to the first gap, "method" required,
   * unknown keys skipped. */
  { "ip-config/none", IP_CONFIG, NULL, SUCCESS, "{'method': <uint32 0>}" },
  { "ip-config/type", IP_CONFIG, "@as []", INVALID,
    "Cannot create IP config from dictionary: invalid variant type received" },
  { "ip-config/dns-without-first", IP_CONFIG, "{'method': <uint32 2>, 'dns2': <'b'>}", SUCCESS,
    "{'method': <uint32 2>}" },
  { "ip-config/dns-gap", IP_CONFIG, "{'dns1': <'a'>, 'dns3': <'c'>, 'method': <uint32 1>}", SUCCESS,
    "{'method': <uint32 1>, 'dns1': <'a'>}" },
  { "ip-config/unknown-key", IP_CONFIG, "{'method': <uint32 3>, 'foo': <'x'>}", SUCCESS, "{'method': <uint32 3>}" },
  { "ip-config/no-method", IP_CONFIG, "{'address': <'192.0.2.1'>}", INVALID,
    "Couldn't create IP config from dictionary: 'method not given'" },
  { "ip-config/empty", IP_CONFIG, "@a{sv} {}", INVALID,
    "Couldn't create IP config from dictionary: 'method not given'" },
  { "ip-config/value-type", IP_CONFIG, "{'method': <'static'>}", INVALID,
    "Cannot create IP config from dictionary: key 'method' has unexpected value type 's'" },

  /* Statistics */
  { "stats/none", STATS, NULL, SUCCESS,
    "{'duration': <uint32 0>, 'rx-bytes': <uint64 0>, 'tx-bytes': <uint64 0>, 'attempts': <uint32 0>, "
    "'failed-attempts': <uint32 0>, 'total-duration': <uint32 0>, 'total-rx-bytes': <uint64 0>, "
    "'total-tx-bytes': <uint64 0>}" },
  { "stats/type", STATS, "@a{sa{sv}} {}", INVALID, "Cannot create Stats from dictionary: invalid variant type received" },
  { "stats/value-type", STATS, "{'rx-bytes': <uint32 5>}", INVALID,
    "Cannot create Stats from dictionary: key 'rx-bytes' has unexpected value type 'u'" },

  /* Simple status: entries past the state only once registered. */
  { "status/registered", STATUS,
    "{'state': <uint32 11>, 'signal-quality': <(uint32 70, true)>, 'current-bands': <[uint32 31, 33]>}", SUCCESS,
    "{'state': <uint32 11>, 'signal-quality': <(uint32 70, true)>, 'current-bands': <[uint32 31, 33]>, "
    "'access-technologies': <uint32 0>, 'm3gpp-registration-state': <uint32 4>}" },
  { "status/enabled", STATUS, "{'state': <uint32 6>, 'm3gpp-operator-code': <'26201'>}", SUCCESS,
    "{'state': <uint32 6>}" },
  { "status/failed", STATUS, "{'state': <uint32 4294967295>, 'cdma-sid': <uint32 5>}", SUCCESS,
    "{'state': <uint32 4294967295>}" },
  { "status/cdma", STATUS,
    "{'state': <uint32 11>, 'cdma-cdma1x-registration-state': <uint32 2>, 'cdma-nid': <uint32 5>}", SUCCESS,
    "{'state': <uint32 11>, 'signal-quality': <(uint32 0, false)>, 'current-bands': <[uint32 0]>, "
    "'access-technologies': <uint32 0>, 'm3gpp-registration-state': <uint32 4>, "
    "'cdma-cdma1x-registration-state': <uint32 2>, 'cdma-nid': <uint32 5>}" },
  { "status/subscription", STATUS, "{'m3gpp-subscription-state': <uint32 1>}", INVALID,
    "Invalid status dictionary, unexpected key 'm3gpp-subscription-state'" },
  { "status/value-type", STATUS, "{'state': <int32 11>}", INVALID,
    "Invalid status dictionary, key 'state' has unexpected value type 'i'" },

  /* Simple-connect properties: its own keys and the bearer's. */
  { "connect/keys", CONNECT, "{'apn': <'web'>, 'pin': <'1234'>, 'number': <'*99#'>}", SUCCESS,
    "{'pin': <'1234'>, 'apn': <'web'>}" },
  { "connect/unknown-key", CONNECT, "{'apn': <'web'>, 'foo': <'1'>}", INVALID,
    "Invalid properties dictionary, unexpected key 'foo'" },
  { "connect/bearer-value-type", CONNECT, "{'ip-type': <'ipv4'>}", INVALID,
    "Invalid properties dictionary, key 'ip-type' has unexpected value type 's'" },
  { "connect/empty", CONNECT, "@a{sv} {}", SUCCESS, "@a{sv} {}" },

  /* SMS properties */
  { "sms/validity-unknown", SMS, "{'validity': <(uint32 0, <uint32 5>)>}", SUCCESS, "@a{sv} {}" },
  { "sms/validity", SMS, "{'validity': <(uint32 1, <uint32 5>)>, 'class': <-1>}", SUCCESS,
    "{'validity': <(uint32 1, <uint32 5>)>}" },
  { "sms/validity-boxed-type", SMS, "{'validity': <(uint32 1, <'5'>)>}", INVALID,
    "Invalid properties dictionary, key 'validity' has unexpected value type 's'" },
  { "sms/validity-type", SMS, "{'validity': <uint32 5>}", INVALID,
    "Invalid properties dictionary, key 'validity' has unexpected value type 'u'" },
  { "sms/class-range", SMS, "{'class': <4>}", INVALID, "Invalid properties dictionary, unexpected class '4'" },
  { "sms/class-negative", SMS, "{'class': <-2>}", INVALID, "Invalid properties dictionary, unexpected class '-2'" },
  { "sms/empty-data", SMS, "{'data': <@ay []>, 'class': <0>}", SUCCESS, "{'class': <0>}" },
  { "sms/data-type", SMS, "{'data': <'00'>}", INVALID,
    "Invalid properties dictionary, key 'data' has unexpected value type 's'" },
  { "sms/unknown-key", SMS, "{'text': <'x'>, 'storage': <uint32 1>}", INVALID,
    "Invalid properties dictionary, unexpected key 'storage'" },
  { "sms/type", SMS, "@a{su} {}", INVALID, "Cannot create SMS properties from dictionary: invalid variant type received" },

  /* Call properties and audio format */
  { "call/number", CALL, "{'number': <''>}", SUCCESS, "{'number': <''>}" },
  { "call/unknown-key", CALL, "{'direction': <uint32 1>}", INVALID,
    "Invalid properties dictionary, unexpected key 'direction'" },
  { "call/type", CALL, "uint32 5", INVALID, "Cannot create call properties from dictionary: invalid variant type received" },
  { "audio/skips-unknown", AUDIO, "{'encoding': <'pcm'>, 'rate': <uint32 8000>, 'channels': <uint32 2>}", SUCCESS,
    "{'encoding': <'pcm'>, 'rate': <uint32 8000>}" },
  { "audio/value-type", AUDIO, "{'rate': <8000>}", INVALID,
    "Cannot create call audio format from dictionary: key 'rate' has unexpected value type 'i'" },
  { "audio/type", AUDIO, "'pcm'", INVALID, "Cannot create call audio format from dictionary: invalid variant type received" },

  /* 3GPP location text */
  { "3gpp/text", LOC_3GPP, "'262,01,1A2B,3c01,0'", SUCCESS, "'262,1,1A2B,3C01,0'" },
  { "3gpp/extra-pieces", LOC_3GPP, "'262,1,1,1,1,zz'", SUCCESS, "'262,1,1,1,1'" },
  { "3gpp/incomplete", LOC_3GPP, "'262,01,0,3C01,0'", SUCCESS, NULL },
  { "3gpp/none", LOC_3GPP, NULL, INVALID, "Cannot create 3GPP location from string: invalid variant type received" },
  { "3gpp/type", LOC_3GPP, "uint32 262", INVALID,
    "Cannot create 3GPP location from string: invalid variant type received" },
  { "3gpp/empty", LOC_3GPP, "''", INVALID, "Invalid MCC: none given" },
  { "3gpp/long-mcc", LOC_3GPP, "'2620,1,1,1,1'", INVALID, "Invalid MCC: longer than the maximum expected (3): '2620'" },
  { "3gpp/blank-mnc", LOC_3GPP, "'262, 1,1,1,1'", INVALID, "Invalid MNC: unexpected char ( ): ' 1'" },
  { "3gpp/lac-char", LOC_3GPP, "'262,1,12G4,1,1'", INVALID, "Invalid Location area code: unexpected char (G): '12G4'" },
  { "3gpp/mnc-utf8", LOC_3GPP, "'262,0\xc3\xa9,1,1,1'", INVALID,
    "Invalid MNC: unexpected char (\xc3\xa9): '0\xc3\xa9'" },
  { "3gpp/long-ci", LOC_3GPP, "'262,1,1,123456789,1'", INVALID,
    "Invalid Cell ID: longer than the maximum expected (8): '123456789'" },
  { "3gpp/no-tac", LOC_3GPP, "'262,1,1,1'", INVALID, "Invalid Tracking area code: none given" },

  /* CDMA base station and GPS fix: mandatory coordinates, no range checks. */
  { "cdma-bs/out-of-range", CDMA_BS, "{'longitude': <200.0>, 'latitude': <10.0>, 'x': <1>}", SUCCESS,
    "{'longitude': <200.0>, 'latitude': <10.0>}" },
  { "cdma-bs/none", CDMA_BS, NULL, SUCCESS, NULL },
  { "cdma-bs/missing", CDMA_BS, "{'latitude': <10.0>}", INVALID,
    "Cannot create CDMA BS location from dictionary: mandatory parameters missing (longitude: missing, latitude: yes)" },
  { "cdma-bs/value-type", CDMA_BS, "{'latitude': <10>}", INVALID,
    "Cannot create CDMA BS location from dictionary: key 'latitude' has unexpected value type 'i'" },
  { "gps-raw/fix", GPS_RAW, "{'utc-time': <'1'>, 'longitude': <1.5>, 'latitude': <2.5>, 'speed': <3.0>}", SUCCESS,
    "{'utc-time': <'1'>, 'longitude': <1.5>, 'latitude': <2.5>}" },
  { "gps-raw/missing", GPS_RAW, "{'longitude': <1.0>, 'latitude': <2.0>}", INVALID,
    "Cannot create GPS RAW location from dictionary: mandatory parameters missing "
    "(utc-time: missing, longitude: yes, latitude: yes)" },
  { "gps-raw/type", GPS_RAW, "@as []", INVALID,
    "Cannot create GPS RAW location from dictionary: invalid variant type received" },
  { "gps-nmea/type", GPS_NMEA, "uint32 1", INVALID,
    "Cannot create GPS NMEA location from string: invalid variant type received" },
  { "gps-nmea/none", GPS_NMEA, NULL, INVALID,
    "Cannot create GPS NMEA location from string: invalid variant type received" },
  { "gps-nmea/dropped", GPS_NMEA, "',x\\r\\nnocomma\\r\\n'", SUCCESS, "''" },

  /* Time zone: the value's type is checked before the key. */
  { "timezone/none", TIMEZONE, NULL, SUCCESS, "@a{sv} {}" },
  { "timezone/offset", TIMEZONE, "{'offset': <60>}", SUCCESS, "{'offset': <60>}" },
  { "timezone/zero", TIMEZONE, "{'dst-offset': <0>}", SUCCESS, "{'dst-offset': <0>}" },
  { "timezone/value-type", TIMEZONE, "{'offset': <uint32 60>}", INVALID,
    "Invalid status dictionary, unexpected value type 'u'" },
  { "timezone/unknown-key", TIMEZONE, "{'zone': <60>}", INVALID, "Invalid status dictionary, unexpected key 'zone'" },
  { "timezone/type-before-key", TIMEZONE, "{'zone': <uint32 60>}", INVALID,
    "Invalid status dictionary, unexpected value type 'u'" },

  /* Signal: an empty dictionary is no measurement, not an error. */
  { "signal/none", SIGNAL, NULL, INVALID, "Cannot create Signal info from empty dictionary" },
  { "signal/empty", SIGNAL, "@a{sv} {}", NO_RECORD, NULL },
  { "signal/order", SIGNAL, "{'rsrq': <-11.5>, 'rsrp': <-95.0>}", SUCCESS, "{'rsrp': <-95.0>, 'rsrq': <-11.5>}" },
  { "signal/unknown-key", SIGNAL, "{'rssi': <-70.0>, 'rxlev': <1.0>}", INVALID,
    "Invalid signal dictionary, unexpected key 'rxlev'" },
  { "signal/value-type", SIGNAL, "{'rssi': <int32 -70>}", INVALID,
    "Invalid signal dictionary, key 'rssi' has unexpected value type 'i'" },
  { "signal/type", SIGNAL, "@a{sd} {}", INVALID, "Cannot create Signal info from dictionary: invalid variant type received" },

  /* Firmware records */
  { "firmware/none", FIRMWARE, NULL, INVALID, "Cannot create Firmware properties from empty dictionary" },
  { "firmware/generic-keeps-gobi-text", FIRMWARE,
    "{'unique-id': <'a'>, 'image-type': <uint32 1>, 'gobi-pri-info': <'x'>}", SUCCESS,
    "{'unique-id': <'a'>, 'image-type': <uint32 1>}" },
  { "firmware/no-type", FIRMWARE, "{'unique-id': <'a'>}", INVALID,
    "Cannot create Firmware properties from dictionary: mandatory parameter missing" },
  { "firmware/unknown-type", FIRMWARE, "{'unique-id': <'a'>, 'image-type': <uint32 0>}", INVALID,
    "Cannot create Firmware properties from dictionary: mandatory parameter missing" },
  { "firmware/unknown-key", FIRMWARE, "{'unique-id': <'a'>, 'size': <uint32 0>}", INVALID,
    "Invalid properties dictionary, unexpected key 'size'" },
  { "update/none", UPDATE, NULL, INVALID, "No input given" },
  { "update/type", UPDATE, "@a{sv} {}", INVALID, "Invalid input type" },
  { "update/no-method-not-read", UPDATE, "(uint32 0, {'foo': <1>})", SUCCESS, "(uint32 0, @a{sv} {})" },
  { "update/fastboot-at", UPDATE, "(uint32 1, {'device-ids': <['a']>, 'version': <'1'>})", INVALID,
    "Fastboot method requires the 'fastboot-at' setting" },
  { "update/device-ids", UPDATE, "(uint32 2, {'version': <'1'>})", INVALID, "Missing required 'device-ids' setting" },
  { "update/version", UPDATE, "(uint32 2, {'device-ids': <['a']>})", INVALID, "Missing required 'version' setting" },
  { "update/unknown-key", UPDATE, "(uint32 2, {'bar': <1>})", INVALID,
    "Invalid settings dictionary, unexpected key 'bar'" },
  { "update/value-type", UPDATE, "(uint32 2, {'device-ids': <'a'>})", INVALID,
    "Invalid settings dictionary, key 'device-ids' has unexpected value type 's'" },

  /* CDMA manual activation: mandatory fields, validating setters. */
  { "activation/none", ACTIVATION, NULL, INVALID,
    "Cannot create CDMA manual activation properties from empty dictionary" },
  { "activation/sid-zero", ACTIVATION, "{'spc': <'012345'>, 'sid': <uint16 0>, 'mdn': <'1'>, 'min': <'2'>}", SUCCESS,
    "{'spc': <'012345'>, 'sid': <uint16 0>, 'mdn': <'1'>, 'min': <'2'>}" },
  { "activation/no-sid", ACTIVATION, "{'spc': <'012345'>, 'mdn': <'1'>, 'min': <'2'>}", INVALID,
    "Cannot create CDMA manual activation properties from dictionary: mandatory parameter missing" },
  { "activation/spc", ACTIVATION, "{'spc': <'12345'>}", INVALID, "SPC must be exactly 6-digit long" },
  { "activation/mdn", ACTIVATION, "{'mdn': <'1234567890123456'>}", INVALID, "MDN must be maximum 15 characters long" },
  { "activation/sid-type", ACTIVATION, "{'sid': <uint32 1>}", INVALID,
    "Invalid properties dictionary, key 'sid' has unexpected value type 'u'" },
  { "activation/unknown-key", ACTIVATION, "{'esn': <'1'>}", INVALID,
    "Invalid properties dictionary, unexpected key 'esn'" },

  /* Kernel events and PCO */
  { "kernel/none", KERNEL, NULL, SUCCESS, "@a{sv} {}" },
  { "kernel/empty-action", KERNEL, "{'action': <''>, 'name': <'ttyUSB0'>}", SUCCESS,
    "{'action': <''>, 'name': <'ttyUSB0'>}" },
  { "kernel/unknown-key", KERNEL, "{'devpath': <'x'>}", INVALID,
    "Invalid properties dictionary, unexpected key 'devpath'" },
  { "kernel/value-type", KERNEL, "{'uid': <uint32 0>}", INVALID,
    "Invalid properties dictionary, key 'uid' has unexpected value type 'u'" },
  { "pco/none", PCO, NULL, SUCCESS, "(uint32 4294967295, false, @ay [])" },
  { "pco/no-data", PCO, "(uint32 7, true, @ay [])", SUCCESS, "(uint32 7, true, @ay [])" },
  { "pco/type", PCO, "(uint32 7, true, 'x')", INVALID, "Cannot create PCO from variant: invalid variant type received" },
};

// The row chooses the path. An error code needs the exact error and no record; NO_RECORD needs
// neither error nor record; SUCCESS needs a record whose written form equals expected, or no form
// where expected is none.
static void
test_reader (gconstpointer data)
{
  const ReaderCase *c = static_cast<const ReaderCase *> (data);
  g_autoptr (GError) error = NULL;
  // A row without a form gives NULL here, so each such reader is also run on no input.
  g_autoptr (GVariant) form = parse_form (c->form);
  g_autoptr (GObject) record = c->read (form, &error);

  if (c->code >= 0) {
    // The error must carry the core domain, the row's code and its exact message.
    kx::test::assert_error (error, KX_CORE_ERROR, c->code, c->expected);
    g_assert_null (record);
    return;
  }
  g_assert_no_error (error);
  if (c->code == NO_RECORD) {
    g_assert_null (record);
    return;
  }
  g_assert_nonnull (record);

  GVariant *written = c->write (record);
  // When no form is expected the writer must return NULL. In 3gpp/incomplete, for example, LAC and
  // TAC are both 0, so there is no text even though the reading succeeded.
  if (!c->expected)
    g_assert_null (written);
  else
    assert_form (written, c->expected);
}

/* A reader's failure after good entries leaves nothing behind (the
 * sanitizers see a leak otherwise), and a later entry cannot rescue it. */
static void
test_failure_keeps_nothing (void)
{
  g_autoptr (GError) error = NULL;
  // Valid text and data come first, then the unknown key 'foo', then a number.
  g_autoptr (GVariant) form = parse_form ("{'text': <'x'>, 'data': <[byte 1, 2]>, 'foo': <1>, 'number': <'1'>}");
  // The reader stops at 'foo' and returns NULL even though text and data were already read.
  g_assert_null (kx_sms_properties_new_from_dictionary (form, &error));
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS);
  // Without an error location it fails the same way, so the number after 'foo' makes no
  // difference.
  g_assert_null (kx_sms_properties_new_from_dictionary (form, NULL));
}

/* Warnings the readers document: the record is still made. */
static void
test_reader_warnings (void)
{
  // Validity type 2, named 'absolute' in the warning, is read but not supported.
  g_autoptr (GVariant) validity = parse_form ("{'validity': <(uint32 2, <uint32 5>)>}");
  // Type 9 has no nick, so the warning prints its number.
  g_autoptr (GVariant) unnamed = parse_form ("{'validity': <(uint32 9, <uint32 5>)>}");
  // The SID is above the maximum of the cdma-sid property.
  g_autoptr (GVariant) sid = parse_form ("{'state': <uint32 11>, 'cdma-sid': <uint32 100000>}");

  // assert_warning runs the lambda, checks that the warning was logged, and returns the record the
  // lambda made.
  g_autoptr (KXSmsProperties) sms = kx::test::assert_warning (
    "SMS validity type 'absolute' not supported yet",
    [&] { return kx_sms_properties_new_from_dictionary (validity, NULL); });
  // The unsupported type leaves the validity type unknown.
  g_assert_cmpuint (kx_sms_properties_get_validity_type (sms), ==, KX_SMS_VALIDITY_TYPE_UNKNOWN);

  /* A type without a nick is named by its number. */
  g_autoptr (KXSmsProperties) sms_unnamed = kx::test::assert_warning (
    "SMS validity type '9' not supported yet",
    [&] { return kx_sms_properties_new_from_dictionary (unnamed, NULL); });
  g_assert_nonnull (sms_unnamed);

  /* The property refuses a SID above 99999 and keeps the unknown one. */
  g_test_expect_message ("GLib-GObject", G_LOG_LEVEL_WARNING, "*cdma-sid*");
  g_autoptr (KXSimpleStatus) status = kx_simple_status_new_from_dictionary (sid, NULL);
  g_test_assert_expected_messages ();
  // The SID stays 99999, and the state given alongside it is still read: 11 is CONNECTED.
  g_assert_cmpuint (kx_simple_status_get_cdma_sid (status), ==, 99999);
  g_assert_cmpint (kx_simple_status_get_state (status), ==, KX_MODEM_STATE_CONNECTED);

  /* So are variants of another type than the property's: each keeps what
   * it held, and the entries after them are still read. */
  g_autoptr (GVariant) variants = parse_form ("{'signal-quality': <uint32 70>, 'current-bands': <[int32 31]>, "
                                              "'state': <uint32 11>}");
  g_test_expect_message ("GLib-GObject", G_LOG_LEVEL_WARNING, "*signal-quality*");
  g_test_expect_message ("GLib-GObject", G_LOG_LEVEL_WARNING, "*current-bands*");
  g_autoptr (KXSimpleStatus) kept = kx_simple_status_new_from_dictionary (variants, NULL);
  g_test_assert_expected_messages ();
  // Both properties keep their defaults, (0, false) and [0], while the state 11 that follows them
  // is read.
  assert_form (kx_simple_status_get_dictionary (kept),
               "{'state': <uint32 11>, 'signal-quality': <(uint32 0, false)>, 'current-bands': <[uint32 0]>, "
               "'access-technologies': <uint32 0>, 'm3gpp-registration-state': <uint32 4>}");
}

/* A PRL beyond 16384 bytes in a dictionary fails the reading. */
static void
test_prl_limit (void)
{
  // The largest size that is taken, and one byte more.
  for (gsize size : { 16384u, 16385u }) {
    // The content does not matter; only the length is checked.
    std::vector<guint8> prl (size, 0x5A);
    g_autoptr (GError) error = NULL;
    // %v places the byte array as the PRL value, and ref_sink turns the floating result into the
    // reference that g_autoptr releases.
    g_autoptr (GVariant) form = g_variant_ref_sink (g_variant_new_parsed (
        "{'spc': <'012345'>, 'sid': <uint16 1>, 'mdn': <'1'>, 'min': <'2'>, 'prl': %v}",
        g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, prl.data (), size, 1)));
    g_autoptr (KXCdmaManualActivationProperties) r =
        kx_cdma_manual_activation_properties_new_from_dictionary (form, &error);
    if (size == 16384) {
      g_assert_no_error (error);
      gsize length = 0;
      kx_cdma_manual_activation_properties_get_prl (r, &length);
      // The PRL is kept at its full length.
      g_assert_cmpuint (length, ==, 16384);
    } else {
      // One byte over the limit fails with this exact message, and no record is returned.
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                              "PRL must be maximum 16384 bytes long");
      g_assert_null (r);
    }
  }
}

/* Unlock retries report nothing: a wrong payload reads as no entries. */
static void
test_unlock_retries_reader (void)
{
  // Keys are lock numbers. Key 2 appears twice and its later count, 0, wins; 4 is SIM PUK with 10.
  g_autoptr (GVariant) form = parse_form ("{uint32 2: uint32 3, 4: 10, 2: 0}");
  g_autoptr (GVariant) other = parse_form ("{'sim-pin': <uint32 3>}");
  g_autoptr (KXUnlockRetries) retries = kx_unlock_retries_new_from_dictionary (form);
  // NULL gives a record with no entries rather than NULL, which is why it can be compared below;
  // this reader takes no error location.
  g_autoptr (KXUnlockRetries) none = kx_unlock_retries_new_from_dictionary (NULL);
  // A dictionary of the wrong type also gives an empty record instead of failing.
  g_autoptr (KXUnlockRetries) wrong = kx_unlock_retries_new_from_dictionary (other);

  g_assert_cmpuint (kx_unlock_retries_get (retries, KX_MODEM_LOCK_SIM_PIN), ==, 0);
  g_assert_cmpuint (kx_unlock_retries_get (retries, KX_MODEM_LOCK_SIM_PUK), ==, 10);
  // Both records are empty, so they compare equal.
  g_assert_true (kx_unlock_retries_cmp (none, wrong));
  // An empty record differs from one with entries.
  g_assert_false (kx_unlock_retries_cmp (none, retries));
}

int
main (int argc, char *argv[])
{
  g_test_init (&argc, &argv, NULL);
  for (const ReaderCase &c : reader_cases) {
    g_autofree char *path = g_strdup_printf ("/records/reader/%s", c.path);
    // &c points into the static table, so it stays valid for the whole of g_test_run.
    g_test_add_data_func (path, &c, test_reader);
  }
  // These tests read more than once or expect warnings, so they are registered outside the table.
  g_test_add_func ("/records/reader/failure-keeps-nothing", test_failure_keeps_nothing);
  g_test_add_func ("/records/reader/warnings", test_reader_warnings);
  g_test_add_func ("/records/reader/prl-limit", test_prl_limit);
  g_test_add_func ("/records/reader/unlock-retries", test_unlock_retries_reader);
  return g_test_run ();
}
