/* Decoding of SMS PDUs: fields of each PDU kind, the exact errors of short
 * and malformed PDUs. */

#include <cstring>

#include "kx-common.h"
#include "kx-sms-part-3gpp.h"

#include "kx-test-errors.h"

/* Deliver PDU pieces without a service centre: first octet, originator
 * +31641600986, PID, and the time stamp 2002-08-26T19:37:41+00:00. */
#define ORIG "0B911346610089F6"
// Seven octets, each holding two digits in swapped order; this is the time stamp written as TS.
// The status-report cases use it for both of their time stamps.
#define SCTS "20806291731408"
// The expected ISO 8601 form with its zone offset, as the decoder reports it.
#define TS   "2002-08-26T19:37:41+00:00"

// The default expected delivery state for every row that is not a status report.
static constexpr guint NO_STATE = KX_SMS_DELIVERY_STATE_UNKNOWN;

namespace {

/* A row names the PDU, its kind, originator or recipient and encoding, and
 * the other fields where they differ from the defaults written here. */
struct DecodeCase {
  // Rows use designated initializers, which must follow this declaration order. A member that is
  // left out takes its default here, or zero and NULL where no default is written.
  const char   *name;
  const char   *hex;
  KXSmsPduType  pdu_type;
  const char   *smsc = NULL;
  // Has no default, so every row must name the originator or recipient.
  const char   *number;
  const char   *timestamp = NULL;
  // Has no default either; a row without it expects the enum's zero value.
  KXSmsEncoding encoding;
  const char   *text = NULL;
  const char   *data = NULL;   /* hex, "" for an empty array, NULL for none */
  // Spelled klass because class is a keyword.
  gint          klass = -1;    /* no class */
  guint         validity = 0;
  gboolean      report = FALSE;
  guint         message_reference = 0;
  // test_decode expects should_concat exactly when concat_sequence is nonzero. A row whose header
  // the decoder ignores therefore leaves all three concat fields at 0.
  guint         concat_reference = 0;
  guint         concat_max = 0;
  guint         concat_sequence = 0;
  const char   *discharge = NULL;
  // Only the status-report rows set this field.
  guint         delivery_state = NO_STATE;
};

} // namespace

// Each row is registered as /sms-pdu-decode/parts/<name> and decoded with index 7. In the
// "ignored" rows the header has sequence 0 or a sequence above its maximum; they expect no
// concatenation at all. In later-concat-element-wins the last concatenation element of the header
// supplies the values, and an unknown element is skipped. header-fills-user-data expects an empty,
// non-NULL text.
static const DecodeCase decode_cases[] = {
  { .name = "deliver-with-smsc",
    .hex = "07914477581006500" "4" ORIG "0000" SCTS "0CC8F71D14969741F977FD07",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .smsc = "+447785016005", .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "How are you?" },
  { .name = "deliver-without-smsc",
    .hex = "0004" ORIG "0000" SCTS "0CC8F71D14969741F977FD07",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "How are you?" },
  { .name = "deliver-report-indicated-class-1",
    .hex = "0024" ORIG "0011" SCTS "02C834",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi", .klass = 1, .report = TRUE },
  /* The septet count comes from UDL, so final "@" characters stay. */
  { .name = "trailing-at-kept",
    .hex = "0004" ORIG "0000" SCTS "03C83400",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi@" },
  { .name = "only-at-signs",
    .hex = "0004" ORIG "0000" SCTS "020000",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "@@" },
  { .name = "gsm7-extension-characters",
    /* "[1]" then the euro sign: 1B 3C 31 1B 3E 1B 65, seven septets. */
    .hex = "0004" ORIG "0000" SCTS "071B5E6CE3DB9401",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "[1]\xe2\x82\xac" },
  { .name = "concat-8bit-reference",
    .hex = "0044" ORIG "0000" SCTS "090500032A02019069",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi",
    .concat_reference = 42, .concat_max = 2, .concat_sequence = 1 },
  { .name = "concat-16bit-reference",
    .hex = "0044" ORIG "0000" SCTS "0A060804012C0201C834",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi",
    .concat_reference = 300, .concat_max = 2, .concat_sequence = 1 },
  { .name = "concat-sequence-above-max-ignored",
    .hex = "0044" ORIG "0000" SCTS "090500032A03049069",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi" },
  { .name = "concat-sequence-zero-ignored",
    .hex = "0044" ORIG "0000" SCTS "090500032A03009069",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi" },
  { .name = "later-concat-element-wins-unknown-skipped",
    .hex = "0044" ORIG "0000" SCTS "140E00032A020122010008040105030300320D",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi",
    .concat_reference = 0x0105, .concat_max = 3, .concat_sequence = 3 },
  { .name = "header-fills-user-data",
    .hex = "0044" ORIG "0000" SCTS "070500032A020100",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "", .concat_reference = 42, .concat_max = 2, .concat_sequence = 1 },
  { .name = "ucs2-outside-basic-plane",
    .hex = "0004" ORIG "0008" SCTS "0800480069D83DDE00",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_UCS2, .text = "Hi\xf0\x9f\x98\x80" },
  { .name = "ucs2-concat",
    .hex = "0044" ORIG "0008" SCTS "0A05000345030200480069",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_UCS2, .text = "Hi",
    .concat_reference = 0x45, .concat_max = 3, .concat_sequence = 2 },
  { .name = "8bit-data",
    .hex = "0004" ORIG "0004" SCTS "030102FF",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_8BIT, .data = "0102FF" },
  { .name = "8bit-concat-empty-class-2",
    .hex = "0044" ORIG "00F6" SCTS "060500032A0202",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_8BIT, .data = "", .klass = 2,
    .concat_reference = 42, .concat_max = 2, .concat_sequence = 2 },
  { .name = "alphanumeric-originator",
    .hex = "00040ED0CB37DB5EC6C7640000" SCTS "00",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "Kolvex12", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "" },
  { .name = "special-digits",
    .hex = "00040581BADCFE0000" SCTS "00",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "*#abc", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "" },
  { .name = "filler-nibble-ends-number",
    .hex = "0004069121F3650000" SCTS "00",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "+123", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "" },
  { .name = "international-other-plan-no-plus",
    .hex = "0004049221430000" SCTS "00",
    .pdu_type = KX_SMS_PDU_TYPE_DELIVER, .number = "1234", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "" },
  { .name = "submit-relative-validity",
    .hex = "00112A" ORIG "0000A702C834",
    .pdu_type = KX_SMS_PDU_TYPE_SUBMIT, .number = "+31641600986", .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi",
    .validity = 1440, .message_reference = 42 },
  { .name = "submit-enhanced-validity-skipped",
    .hex = "000900" ORIG "0000" "01020304050607" "02C834",
    .pdu_type = KX_SMS_PDU_TYPE_SUBMIT, .number = "+31641600986", .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi" },
  { .name = "submit-absolute-validity-skipped",
    .hex = "001900" ORIG "0000" SCTS "02C834",
    .pdu_type = KX_SMS_PDU_TYPE_SUBMIT, .number = "+31641600986", .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi" },
  { .name = "status-report-without-parameters",
    .hex = "00062A" ORIG "20806291731480" "2080629173142B" "00",
    .pdu_type = KX_SMS_PDU_TYPE_STATUS_REPORT, .number = "+31641600986", .timestamp = "2002-08-26T19:37:41+02:00",
    .encoding = KX_SMS_ENCODING_UNKNOWN, .message_reference = 42, .discharge = "2002-08-26T19:37:41-08:00",
    .delivery_state = 0 },
  { .name = "status-report-with-dcs-and-udl",
    .hex = "00062A" ORIG SCTS SCTS "46" "06" "00" "02C834",
    .pdu_type = KX_SMS_PDU_TYPE_STATUS_REPORT, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_GSM7, .text = "Hi", .message_reference = 42, .discharge = TS,
    .delivery_state = 0x46 },
  { .name = "status-report-udl-without-dcs",
    .hex = "00062A" ORIG SCTS SCTS "20" "05" "7F" "020102",
    .pdu_type = KX_SMS_PDU_TYPE_STATUS_REPORT, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_UNKNOWN, .data = "0102", .message_reference = 42, .discharge = TS,
    .delivery_state = 0x20 },
  { .name = "status-report-indicator-empty",
    .hex = "00062A" ORIG SCTS SCTS "00" "00",
    .pdu_type = KX_SMS_PDU_TYPE_STATUS_REPORT, .number = "+31641600986", .timestamp = TS,
    .encoding = KX_SMS_ENCODING_UNKNOWN, .message_reference = 42, .discharge = TS, .delivery_state = 0 },
};

// Every field is asserted, including those a row leaves at their defaults, so a decoder that sets
// an unexpected field also fails.
static void
test_decode (gconstpointer data)
{
  const DecodeCase *c = (const DecodeCase *) data;
  g_autoptr (GError) error = NULL;
  // Index 7 is passed in and must come back unchanged.
  g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (7, c->hex, NULL, &error);

  g_assert_no_error (error);
  g_assert_nonnull (part);
  g_assert_cmpuint (kx_sms_part_get_index (part), ==, 7);
  g_assert_cmpint (kx_sms_part_get_pdu_type (part), ==, c->pdu_type);
  // g_assert_cmpstr accepts NULL on either side, so a NULL expectation asserts that the field is
  // absent.
  g_assert_cmpstr (kx_sms_part_get_smsc (part), ==, c->smsc);
  g_assert_cmpstr (kx_sms_part_get_number (part), ==, c->number);
  g_assert_cmpstr (kx_sms_part_get_timestamp (part), ==, c->timestamp);
  g_assert_cmpstr (kx_sms_part_get_discharge_timestamp (part), ==, c->discharge);
  g_assert_cmpint (kx_sms_part_get_encoding (part), ==, c->encoding);
  g_assert_cmpstr (kx_sms_part_get_text (part), ==, c->text);
  // Borrowed from the part, so it is not unreferenced here.
  GByteArray *bytes = kx_sms_part_get_data (part);
  if (!c->data)
    g_assert_null (bytes);
  else {
    g_assert_nonnull (bytes);
    // Empty arrays are compared as "", so bin2hexstr is never called with length 0; its output is
    // compared with the upper-case hex of the rows.
    g_autofree char *hex = bytes->len ? kx_utils_bin2hexstr (bytes->data, bytes->len) : g_strdup ("");
    g_assert_cmpstr (hex, ==, c->data);
  }
  g_assert_cmpint (kx_sms_part_get_class (part), ==, c->klass);
  g_assert_cmpuint (kx_sms_part_get_validity_relative (part), ==, c->validity);
  // gboolean is compared as an int, so the decoder must store exactly TRUE and not some other
  // nonzero value.
  g_assert_cmpint (kx_sms_part_get_delivery_report_request (part), ==, c->report);
  g_assert_cmpuint (kx_sms_part_get_message_reference (part), ==, c->message_reference);
  // The expected flag comes from concat_sequence, so no row needs a separate field for it.
  g_assert_cmpint (kx_sms_part_should_concat (part), ==, c->concat_sequence != 0);
  g_assert_cmpuint (kx_sms_part_get_concat_reference (part), ==, c->concat_reference);
  g_assert_cmpuint (kx_sms_part_get_concat_max (part), ==, c->concat_max);
  g_assert_cmpuint (kx_sms_part_get_concat_sequence (part), ==, c->concat_sequence);
  g_assert_cmpuint (kx_sms_part_get_delivery_state (part), ==, c->delivery_state);
}

namespace {

/* Each failure with its exact message, in the order of the decoding steps. */
struct ErrorCase {
  // One decoding failure: the input hex and the error it must raise.
  const char *name;
  const char *hex;
  // Stored as a function because quark values are only known at run time and cannot sit in a
  // static initializer; test_decode_error calls it.
  GQuark    (*domain) (void);
  gint        code;
  // NULL means only the domain and code are checked, for errors whose wording comes from a library
  // conversion.
  const char *message;
};

} // namespace

// In the short-PDU messages, the first number is the PDU length in octets and the second is what
// the step needed. "0791447758" is 5 octets, but its first octet asks for 7 more, so 8 are needed,
// giving "5 < 8". The header-too-long rows show that a header larger than the UDL is rejected
// before any unpacking. The hex rows are rejected before any field is read.
static const ErrorCase error_cases[] = {
  { "smsc-address", "0791447758", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read SMSC address: 5 < 8" },
  { "tp-mti", "00", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read TP-MTI: 1 < 2" },
  { "message-reference", "0001", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read message reference: 2 < 3" },
  { "number-digits", "0004", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read number of digits in number: 2 < 3" },
  { "number", "00040B9113", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read number: 5 < 10" },
  { "deliver-fields", "0004" ORIG "00002080", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read PID/DCS/Timestamp: 14 < 19" },
  { "submit-fields", "001100" ORIG "0000", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read PID/DCS/Validity: 13 < 14" },
  { "submit-fields-no-validity", "000100" ORIG "00", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read PID/DCS/Validity: 12 < 13" },
  { "status-fields", "00062A" ORIG SCTS, kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read Timestamps/TP-STATUS: 18 < 26" },
  { "tp-pid", "00062A" ORIG SCTS SCTS "0001", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read TP-PID: 27 < 28" },
  { "tp-dcs", "00062A" ORIG SCTS SCTS "0002", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read TP-DCS: 27 < 28" },
  { "tp-udl", "0004" ORIG "0000" SCTS, kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read TP-UDL: 19 < 20" },
  { "tp-ud", "0004" ORIG "0000" SCTS "0CC8F7", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read TP-UD: 22 < 31" },
  { "udh-length", "0044" ORIG "0000" SCTS "00", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read UDH: 20 < 21" },
  { "udh", "0044" ORIG "0004" SCTS "020A00", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "PDU too short, cannot read UDH: 22 < 31" },
  /* A header that leaves less room than UDL claims must not be unpacked
   * past the end of the PDU: 7 septets of header in 2 septets of data. */
  { "gsm7-header-larger-than-data", "0044" ORIG "0000" SCTS "020500032A0201",
    kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "User data header too long: 6 octets, user data holds 2 septets" },
  { "gsm7-header-one-septet-over", "0044" ORIG "0000" SCTS "060500032A0201",
    kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "User data header too long: 6 octets, user data holds 6 septets" },
  { "ucs2-header-larger-than-data", "0044" ORIG "0008" SCTS "030500032A0201",
    kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "User data header too long: 6 octets, user data holds 3 octets" },
  { "8bit-header-larger-than-data", "0044" ORIG "0004" SCTS "0505000300000000",
    kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "User data header too long: 6 octets, user data holds 5 octets" },
  { "message-type-3", "0003", kx_core_error_quark, KX_CORE_ERROR_FAILED,
    "Unhandled message type: 0x03" },
  { "empty-hex", "", kx_core_error_quark, KX_CORE_ERROR_INVALID_ARGS,
    "Couldn't convert 3GPP PDU from hex to binary: Hex conversion failed: empty string" },
  { "odd-hex", "000", kx_core_error_quark, KX_CORE_ERROR_INVALID_ARGS,
    "Couldn't convert 3GPP PDU from hex to binary: Hex conversion failed: invalid input length" },
  { "bad-hex", "0G", kx_core_error_quark, KX_CORE_ERROR_INVALID_ARGS,
    "Couldn't convert 3GPP PDU from hex to binary: Hex byte conversion from '0G' failed" },
  { "odd-ucs2", "0004" ORIG "0008" SCTS "03004800", g_convert_error_quark, G_CONVERT_ERROR_PARTIAL_INPUT,
    NULL },
  { "gsm7-escape-at-end", "0004" ORIG "0000" SCTS "011B", kx_core_error_quark, KX_CORE_ERROR_INVALID_ARGS,
    NULL },
};

// The part must be NULL and the error must match; the message is checked only where a row gives
// one.
static void
test_decode_error (gconstpointer data)
{
  const ErrorCase *c = (const ErrorCase *) data;
  g_autoptr (GError) error = NULL;
  // Index 0 is used because no part is expected back.
  g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (0, c->hex, NULL, &error);

  g_assert_null (part);
  g_assert_error (error, c->domain (), c->code);
  if (c->message)
    g_assert_cmpstr (error->message, ==, c->message);
}

// NULL with length 0 goes through the binary entry, so it fails at the first read, the
// service-centre length octet, with "0 < 1". The hex entry reports an empty-string conversion
// error instead.
static void
test_decode_empty_binary (void)
{
  g_autoptr (GError) error = NULL;
  // FALSE means the PDU starts with a service-centre field, unlike the transfer-route test below.
  g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_binary_pdu (0, NULL, 0, NULL, FALSE, &error);

  g_assert_null (part);
  // Checks the domain, the code and the exact message together.
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                          "PDU too short, cannot read SMSC address length: 0 < 1");
}

static void
test_decode_transfer_route (void)
{
  /* No service-centre field: the TPDU starts at octet 0. */
  gsize len = 0;
  // This is deliver-without-smsc minus its leading service-centre length octet, with the user data
  // "Hi" from the class-1 row; -1 converts the whole string.
  g_autofree guint8 *pdu = kx_utils_hexstr2bin ("04" ORIG "0000" SCTS "02C834", -1, &len, NULL);
  g_autoptr (GError) error = NULL;
  // TRUE tells the decoder that there is no service-centre field, and the invalid index must pass
  // through unchanged.
  g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_binary_pdu (KX_SMS_PART_INVALID_INDEX, pdu, len,
                                                                     NULL, TRUE, &error);

  g_assert_no_error (error);
  g_assert_cmpuint (kx_sms_part_get_index (part), ==, KX_SMS_PART_INVALID_INDEX);
  // With no service-centre field, the service centre stays NULL.
  g_assert_null (kx_sms_part_get_smsc (part));
  g_assert_cmpstr (kx_sms_part_get_number (part), ==, "+31641600986");
  g_assert_cmpstr (kx_sms_part_get_text (part), ==, "Hi");
}

// Each row decodes a deliver PDU with no user data and checks the alphabet and class chosen by its
// DCS. For example, 0x1A is 0x10 | 0x08 | 0x02: the class bit, the UCS2 bit and class 2. 0x0C sets
// both alphabet bits and decodes as GSM7.
static void
test_decode_coding_schemes (void)
{
  static const struct {
    guint8        dcs;
    KXSmsEncoding encoding;
    gint          klass;
  } rows[] = {
    { 0x00, KX_SMS_ENCODING_GSM7, -1 }, { 0x04, KX_SMS_ENCODING_8BIT, -1 },
    { 0x08, KX_SMS_ENCODING_UCS2, -1 }, { 0x0C, KX_SMS_ENCODING_GSM7, -1 },
    { 0x11, KX_SMS_ENCODING_GSM7, 1 },  { 0x1A, KX_SMS_ENCODING_UCS2, 2 },
    { 0x40, KX_SMS_ENCODING_GSM7, -1 }, { 0xC8, KX_SMS_ENCODING_GSM7, -1 },
    { 0xE5, KX_SMS_ENCODING_UCS2, -1 }, { 0xF2, KX_SMS_ENCODING_GSM7, 2 },
    { 0xF6, KX_SMS_ENCODING_8BIT, 2 },  { 0xF7, KX_SMS_ENCODING_8BIT, 3 },
  };

  for (const auto &row : rows) {
    // Only the DCS octet changes between rows; the UDL of 00 means no user data has to match the
    // alphabet.
    g_autofree char *hex = g_strdup_printf ("0004" ORIG "00%02X" SCTS "00", row.dcs);
    g_autoptr (GError) error = NULL;
    g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (0, hex, NULL, &error);

    g_assert_no_error (error);
    g_assert_cmpint (kx_sms_part_get_encoding (part), ==, row.encoding);
    g_assert_cmpint (kx_sms_part_get_class (part), ==, row.klass);
  }
}

// The expected minutes follow the relative-validity bands, with rows at each band edge. 0-143
// gives (v+1)*5, so 143 is 720. 144-167 gives 720+(v-143)*30, so 167 is 1440. 168-196 gives v-166
// days, so 168 is 2880. 197-255 gives v-192 weeks, so 255 is 63*10080 = 635040.
static void
test_decode_relative_validity (void)
{
  static const struct {
    guint8 octet;
    guint  minutes;
  } rows[] = {
    { 0, 5 }, { 143, 720 }, { 144, 750 }, { 167, 1440 },
    { 168, 2880 }, { 196, 43200 }, { 197, 50400 }, { 255, 635040 },
  };

  for (const auto &row : rows) {
    // First octet 11 is FO_MTI_SUBMIT | FO_VPF_RELATIVE, so the octet after PID and DCS is read as
    // the validity; the final 00 is an empty UDL.
    g_autofree char *hex = g_strdup_printf ("001100" ORIG "0000%02X00", row.octet);
    g_autoptr (GError) error = NULL;
    g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (0, hex, NULL, &error);

    g_assert_no_error (error);
    g_assert_cmpuint (kx_sms_part_get_validity_relative (part), ==, row.minutes);
  }
}

// Registers one test per decode row and one per error row, under paths built from their names; the
// data pointers refer to the static tables.
int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  for (const auto &c : decode_cases) {
    g_autofree char *path = g_strdup_printf ("/sms-pdu-decode/parts/%s", c.name);
    g_test_add_data_func (path, &c, test_decode);
  }
  for (const auto &c : error_cases) {
    g_autofree char *path = g_strdup_printf ("/sms-pdu-decode/errors/%s", c.name);
    g_test_add_data_func (path, &c, test_decode_error);
  }
  g_test_add_func ("/sms-pdu-decode/errors/empty-binary", test_decode_empty_binary);
  g_test_add_func ("/sms-pdu-decode/transfer-route", test_decode_transfer_route);
  g_test_add_func ("/sms-pdu-decode/coding-schemes", test_decode_coding_schemes);
  g_test_add_func ("/sms-pdu-decode/relative-validity", test_decode_relative_validity);

  // Runs all registered tests and returns the exit status.
  return g_test_run ();
}
