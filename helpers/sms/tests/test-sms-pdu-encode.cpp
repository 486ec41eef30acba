/* Submit PDUs: exact octets, address encoding, refusals, and the round trip
 * through the decoder. */

#include <cstring>

#include "kx-common.h"
#include "kx-sms-part-3gpp.h"

#include "kx-test-errors.h"

static KXSmsPart *
new_submit (const char *number, KXSmsEncoding encoding, const char *text)
{
  KXSmsPart *part = kx_sms_part_new (KX_SMS_PART_INVALID_INDEX, KX_SMS_PDU_TYPE_SUBMIT);
  kx_sms_part_set_number (part, number);
  kx_sms_part_set_encoding (part, encoding);
  kx_sms_part_set_text (part, text);
  return part;
}

// Sets all three concatenation fields together; a part counts as concatenated only when the
// sequence is non-zero, so a sequence of 0 leaves it unconcatenated.
static void
set_concat (KXSmsPart *part, guint reference, guint max, guint sequence)
{
  kx_sms_part_set_concat_reference (part, reference);
  kx_sms_part_set_concat_max (part, max);
  kx_sms_part_set_concat_sequence (part, sequence);
}

// Returns the submit PDU as upper-case hex, or NULL with `error` set when the encoder refuses the
// part; `msgstart` may be NULL when the caller does not need the TPDU offset.
static char *
submit_hex (KXSmsPart *part, guint32 *msgstart, GError **error)
{
  guint32 len = 0;
  // The PDU is freed on return whatever happens, so only the hex copy leaves this function.
  g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, msgstart, NULL, error);
  return pdu ? kx_utils_bin2hexstr (pdu, len) : NULL;
}

static void
assert_submit_hex (KXSmsPart *part, const char *expected)
{
  g_autoptr (GError) error = NULL;
  g_autofree char *hex = submit_hex (part, NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (hex, ==, expected);
}

// Exact octets for one plain GSM-7 part, one concatenated GSM-7 part, one concatenated UCS-2 part
// and one 8-bit part with a class and an SMSC.
static void
test_vectors (void)
{
  g_autoptr (KXSmsPart) hello = new_submit ("+447700900", KX_SMS_ENCODING_GSM7, "hello");
  // Starts at 99 so the check below proves the encoder wrote the offset rather than leaving it
  // alone.
  guint32 msgstart = 99;
  g_autoptr (GError) error = NULL;
  g_autofree char *hex = submit_hex (hello, &msgstart, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (hex, ==, "000100099144770009F0000005E8329BFD06");
  // With no SMSC the PDU opens with a single zero length octet, so the TPDU starts at offset 1.
  g_assert_cmpuint (msgstart, ==, 1);

  g_autoptr (KXSmsPart) hi = new_submit ("+447700900", KX_SMS_ENCODING_GSM7, "Hi");
  set_concat (hi, 42, 2, 1);
  // Reference 42 is 0x2A, which shows up in the concatenation header right after its 05 00 03
  // lead-in, followed by max 02 and sequence 01.
  assert_submit_hex (hi, "004100099144770009F00000090500032A02019069");

  /* The header carries the low 8 bits of the reference. */
  g_autoptr (KXSmsPart) ucs2 = new_submit ("+447700900", KX_SMS_ENCODING_UCS2, "Hi");
  // 325 is 256 + 69, so only 0x45 reaches the header.
  set_concat (ucs2, 325, 3, 2);
  assert_submit_hex (ucs2, "004100099144770009F000080A0500034503020048" "0069");

  g_autoptr (KXSmsPart) data = new_submit ("123", KX_SMS_ENCODING_8BIT, NULL);
  const guint8 bytes[] = { 0x00, 0xFF };
  // g_byte_array_append returns the array it appended to, and take_data takes ownership of it, so
  // the part frees it.
  kx_sms_part_take_data (data, g_byte_array_append (g_byte_array_new (), bytes, sizeof bytes));
  kx_sms_part_set_class (data, 3);
  kx_sms_part_set_smsc (data, "+447785");
  // The SMSC octets match the "+447785" SMSC row of the address table, and the 8-bit data follows
  // a length octet of 02.
  assert_submit_hex (data, "0491447758" "0100" "038121F3" "0017" "0200FF");
}

// Each row maps a requested relative validity in minutes to the single octet the encoder writes;
// requests that fall between steps round up to the next expressible period (1 and 5 both give 0, 7
// and 10 both give 1, 721 gives 144), and anything past the top step stays at 255.
static void
test_validity (void)
{
  static const struct {
    guint  minutes;
    guint8 octet;
  } rows[] = {
    { 1, 0 }, { 5, 0 }, { 7, 1 }, { 10, 1 }, { 720, 143 }, { 721, 144 }, { 1440, 167 },
    { 1441, 168 }, { 43200, 196 }, { 43201, 197 }, { 635040, 255 }, { 635041, 255 },
  };

  for (const auto &row : rows) {
    g_autoptr (KXSmsPart) part = new_submit ("+447700900", KX_SMS_ENCODING_GSM7, "hello");
    kx_sms_part_set_validity_relative (part, row.minutes);
    // Same octets as the plain hello vector, except the first octet changes from 01 to 11 and the
    // validity octet sits between the coding octet and the user-data length.
    g_autofree char *expected = g_strdup_printf ("001100099144770009F00000%02X05E8329BFD06", row.octet);
    assert_submit_hex (part, expected);
  }
}

// Only the first TPDU octet is checked: 0x20 is the report request, 0x40 marks a user-data header,
// and the rows show the request dropped from every part except the last.
static void
test_delivery_report (void)
{
  static const struct {
    guint sequence;
    guint max;
    const char *first_octet;
  } rows[] = {
    { 0, 0, "21" },  /* not concatenated */
    { 1, 3, "41" },  /* only the last part asks */
    { 3, 3, "61" },
  };

  for (const auto &row : rows) {
    g_autoptr (KXSmsPart) part = new_submit ("1", KX_SMS_ENCODING_8BIT, NULL);
    // An empty array is still data, which satisfies the encoder's requirement that an 8-bit part
    // carries data.
    kx_sms_part_take_data (part, g_byte_array_new ());
    kx_sms_part_set_delivery_report_request (part, TRUE);
    if (row.sequence)
      set_concat (part, 1, row.max, row.sequence);
    guint32 len = 0;
    g_autoptr (GError) error = NULL;
    g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, NULL, NULL, &error);
    g_assert_no_error (error);
    // With no SMSC, octet 0 is the SMSC length, so octet 1 is the first TPDU octet.
    g_autofree char *first = kx_utils_bin2hexstr (pdu + 1, 1);
    g_assert_cmpstr (first, ==, row.first_octet);
  }
}

// For an SMSC the length octet counts the octets after it (04), for a destination it counts digits
// (06); the result is 2 header octets plus the digits packed two per octet, e.g. six digits give 2
// + 3 = 5 and twenty give 2 + 10 = 12.
static void
test_encode_address (void)
{
  static const struct {
    const char *address;
    gboolean    is_smsc;
    guint       result;
    const char *octets;
  } rows[] = {
    { "+447785", TRUE, 5, "0491447758" },
    { "+447785", FALSE, 5, "0691447758" },
    { "*#abc", FALSE, 5, "0581BADCFE" },
    { "12345678901234567890", FALSE, 12, "148121436587092143658709" },
    { "+12345678901234567890", TRUE, 12, "0B9121436587092143658709" },
    /* Refused: no digits, an upper-case letter, more than 20 digits. */
    { "+", FALSE, 0, NULL },
    { "", TRUE, 0, NULL },
    { "12a4B", FALSE, 0, NULL },
    { "123456789012345678901", FALSE, 0, NULL },
    { "+1234567890123456789012345678901234567890", TRUE, 0, NULL },
  };

  for (const auto &row : rows) {
    guint8 buf[25];
    // Filling with 0xAA and passing only 24 of the 25 octets lets the check on buf[24] catch any
    // write past the length given.
    memset (buf, 0xAA, sizeof buf);
    const guint n = kx_sms_part_3gpp_encode_address (row.address, buf, 24, row.is_smsc);
    g_assert_cmpuint (n, ==, row.result);
    g_assert_cmpuint (buf[24], ==, 0xAA);
    if (row.octets) {
      g_autofree char *hex = kx_utils_bin2hexstr (buf, n);
      g_assert_cmpstr (hex, ==, row.octets);
    }
  }
}

// Each case must log the given critical and return 0 instead of writing.
static void
test_encode_address_preconditions (void)
{
  guint8 buf[4];

  kx::test::assert_critical ("kx_sms_part_3gpp_encode_address: assertion 'address != NULL' failed", [&] {
    g_assert_cmpuint (kx_sms_part_3gpp_encode_address (NULL, buf, sizeof buf, FALSE), ==, 0);
  });
  kx::test::assert_critical ("kx_sms_part_3gpp_encode_address: assertion 'buflen >= 2' failed",
                             [&] { g_assert_cmpuint (kx_sms_part_3gpp_encode_address ("1", buf, 1, FALSE), ==, 0); });
  /* Six digits need 2 + 3 octets. */
  kx::test::assert_critical ("sms_string_to_bcd_semi_octets: assertion 'buflen >= addrlen' failed", [&] {
    g_assert_cmpuint (kx_sms_part_3gpp_encode_address ("123456", buf, sizeof buf, FALSE), ==, 0);
  });
}

namespace {

// One refused submit: the part's fields, the expected error domain, code and, when set, exact
// message.
struct ErrorCase {
  const char   *name;
  KXSmsPduType  pdu_type;
  const char   *smsc;
  const char   *number;
  KXSmsEncoding encoding;
  const char   *text;
  guint         text_repeat;   /* the text is repeated this many times */
  guint         data_len;
  guint         concat_sequence;
  // A function rather than a GQuark because a quark is only known at run time and cannot sit in a
  // static initializer.
  GQuark      (*domain) (void);
  gint          code;
  const char   *message;
};

} // namespace

// Expands to two initializers, filling both the domain and the code fields.
#define MSG_ERR kx_message_error_quark, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER

static const ErrorCase error_cases[] = {
  { "deliver-type", KX_SMS_PDU_TYPE_DELIVER, NULL, "123", KX_SMS_ENCODING_GSM7, "hi", 1, 0, 0, MSG_ERR,
    "Invalid PDU type to generate a 'submit' PDU: 'deliver'" },
  { "plus-alone", KX_SMS_PDU_TYPE_SUBMIT, NULL, "+", KX_SMS_ENCODING_GSM7, "hi", 1, 0, 0, MSG_ERR,
    "Invalid number '+'" },
  { "upper-case-digit", KX_SMS_PDU_TYPE_SUBMIT, NULL, "12a4B", KX_SMS_ENCODING_GSM7, "hi", 1, 0, 0, MSG_ERR,
    "Invalid number '12a4B'" },
  { "number-21-digits", KX_SMS_PDU_TYPE_SUBMIT, NULL, "+123456789012345678901", KX_SMS_ENCODING_GSM7,
    "hi", 1, 0, 0, MSG_ERR, "Invalid number '+123456789012345678901'" },
  { "smsc", KX_SMS_PDU_TYPE_SUBMIT, "+44x", "123", KX_SMS_ENCODING_GSM7, "hi", 1, 0, 0, MSG_ERR,
    "Invalid SMSC address '+44x'" },
  { "smsc-21-digits", KX_SMS_PDU_TYPE_SUBMIT, "123456789012345678901", "123", KX_SMS_ENCODING_GSM7, "hi",
    1, 0, 0, MSG_ERR, "Invalid SMSC address '123456789012345678901'" },
  { "gsm7-empty", KX_SMS_PDU_TYPE_SUBMIT, NULL, "123", KX_SMS_ENCODING_GSM7, "", 1, 0, 0, MSG_ERR,
    "Failed to convert message text to GSM" },
  { "gsm7-not-gsm", KX_SMS_PDU_TYPE_SUBMIT, NULL, "123", KX_SMS_ENCODING_GSM7, "\xe4\xb8\xad", 1, 0, 0,
    kx_core_error_quark, KX_CORE_ERROR_INVALID_ARGS, "Couldn't convert UTF-8 char to GSM" },
  /* User data beyond one SMS (and the 200-octet buffer) is refused. */
  { "gsm7-extension-162-septets", KX_SMS_PDU_TYPE_SUBMIT, NULL, "123", KX_SMS_ENCODING_GSM7, "[", 81, 0, 0,
    MSG_ERR, "Message text too long for one part: 162 septets (at most 160)" },
  { "gsm7-154-septets-with-header", KX_SMS_PDU_TYPE_SUBMIT, NULL, "123", KX_SMS_ENCODING_GSM7, "x", 154, 0, 1,
    MSG_ERR, "Message text too long for one part: 161 septets (at most 160)" },
  { "ucs2-71-characters", KX_SMS_PDU_TYPE_SUBMIT, NULL, "123", KX_SMS_ENCODING_UCS2, "x", 71, 0, 0,
    MSG_ERR, "User data too long for one part: 142 octets (at most 140)" },
  { "8bit-135-with-header", KX_SMS_PDU_TYPE_SUBMIT, NULL, "123", KX_SMS_ENCODING_8BIT, NULL, 0, 135, 1,
    MSG_ERR, "User data too long for one part: 141 octets (at most 140)" },
  { "8bit-4000", KX_SMS_PDU_TYPE_SUBMIT, "+12345678901234567890", "12345678901234567890",
    KX_SMS_ENCODING_8BIT, NULL, 0, 4000, 1, MSG_ERR,
    "User data too long for one part: 4006 octets (at most 140)" },
};

static void
test_error (gconstpointer data)
{
  const ErrorCase *c = (const ErrorCase *) data;
  g_autoptr (KXSmsPart) part = kx_sms_part_new (0, c->pdu_type);
  kx_sms_part_set_smsc (part, c->smsc);
  kx_sms_part_set_number (part, c->number);
  kx_sms_part_set_encoding (part, c->encoding);
  if (c->text) {
    GString *text = g_string_new (NULL);
    for (guint i = 0; i < c->text_repeat; i++)
      g_string_append (text, c->text);
    // g_string_free with FALSE hands back the character buffer, whose ownership passes to the
    // part.
    kx_sms_part_take_text (part, g_string_free (text, FALSE));
  }
  // Only 8-bit cases get data; a data_len of 0 still gives an empty, non-NULL array.
  if (c->encoding == KX_SMS_ENCODING_8BIT) {
    GByteArray *bytes = g_byte_array_new ();
    g_byte_array_set_size (bytes, c->data_len);
    memset (bytes->data, 0x55, c->data_len);
    kx_sms_part_take_data (part, bytes);
  }
  if (c->concat_sequence)
    set_concat (part, 1, 2, c->concat_sequence);

  // Left at 77 to prove a refused part does not touch the length output.
  guint32 len = 77;
  g_autoptr (GError) error = NULL;
  g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, NULL, NULL, &error);
  g_assert_null (pdu);
  g_assert_cmpuint (len, ==, 77);
  g_assert_error (error, c->domain (), c->code);
  if (c->message)
    g_assert_cmpstr (error->message, ==, c->message);
}

// The steps build on one part in order: first no number, then a number but neither text nor data,
// then text with 8-bit encoding and still no data.
static void
test_submit_preconditions (void)
{
  g_autoptr (KXSmsPart) part = kx_sms_part_new (0, KX_SMS_PDU_TYPE_SUBMIT);

  kx::test::assert_critical ("kx_sms_part_3gpp_get_submit_pdu: assertion "
                             "'kx_sms_part_get_number (part) != NULL' failed",
                             [&] { g_assert_null (kx_sms_part_3gpp_get_submit_pdu (part, NULL, NULL, NULL, NULL)); });
  kx_sms_part_set_number (part, "1");
  kx::test::assert_critical ("kx_sms_part_3gpp_get_submit_pdu: assertion 'kx_sms_part_get_text (part) != NULL"
                             " || kx_sms_part_get_data (part) != NULL' failed",
                             [&] { g_assert_null (kx_sms_part_3gpp_get_submit_pdu (part, NULL, NULL, NULL, NULL)); });
  /* 8-bit data asked for, but only a text given. */
  kx_sms_part_set_text (part, "x");
  kx_sms_part_set_encoding (part, KX_SMS_ENCODING_8BIT);
  kx::test::assert_critical ("kx_sms_part_3gpp_get_submit_pdu: assertion "
                             "'kx_sms_part_get_data (part) != NULL' failed",
                             [&] { g_assert_null (kx_sms_part_3gpp_get_submit_pdu (part, NULL, NULL, NULL, NULL)); });
}

namespace {

/* Encoding a part and decoding its PDU gives back what was put in. */
struct RoundTrip {
  const char   *name;
  KXSmsEncoding encoding;
  const char   *text;
  const char   *data_hex;
  const char   *smsc;
  const char   *number;
  gint          klass;
  // Only values the validity octet can hold exactly are used, since any other request would be
  // rounded up and decode to a different number.
  guint         validity;  /* expressible exactly */
  guint         reference;
  guint         max;
  guint         sequence;
};

} // namespace

static const RoundTrip round_trips[] = {
  { "gsm7", KX_SMS_ENCODING_GSM7, "How are you?", NULL, NULL, "+31641600986", -1, 0, 0, 0, 0 },
  { "gsm7-extension-characters", KX_SMS_ENCODING_GSM7, "{[x]} ~ \\ ^ | \xe2\x82\xac \x0c end@", NULL,
    "+447785016005", "0612345678", 1, 1440, 0, 0, 0 },
  { "gsm7-concat", KX_SMS_ENCODING_GSM7, "[]\n\r", NULL, NULL, "+123", 0, 10, 200, 4, 2 },
  { "gsm7-at-signs", KX_SMS_ENCODING_GSM7, "@@@", NULL, NULL, "*#abc", -1, 0, 9, 1, 1 },
  { "ucs2-outside-basic-plane", KX_SMS_ENCODING_UCS2, "caf\xc3\xa9 \xf0\x9f\x98\x80 \xe4\xb8\xad", NULL,
    "+447785016005", "+31641600986", 2, 635040, 0, 0, 0 },
  { "ucs2-concat", KX_SMS_ENCODING_UCS2, "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", NULL, NULL,
    "+7", -1, 0, 255, 255, 255 },
  { "8bit", KX_SMS_ENCODING_8BIT, NULL, "00FF1B7F80", NULL, "5551234", 3, 50400, 0, 0, 0 },
  { "8bit-concat", KX_SMS_ENCODING_8BIT, NULL, "DEADBEEF", "+1", "+1", -1, 0, 3, 2, 2 },
};

static void
test_round_trip (gconstpointer data)
{
  const RoundTrip *c = (const RoundTrip *) data;
  g_autoptr (KXSmsPart) part = new_submit (c->number, c->encoding, c->text);
  kx_sms_part_set_smsc (part, c->smsc);
  kx_sms_part_set_class (part, c->klass);
  kx_sms_part_set_validity_relative (part, c->validity);
  if (c->data_hex) {
    gsize len = 0;
    guint8 *bytes = kx_utils_hexstr2bin (c->data_hex, -1, &len, NULL);
    kx_sms_part_take_data (part, g_byte_array_new_take (bytes, len));
  }
  if (c->sequence)
    set_concat (part, c->reference, c->max, c->sequence);

  guint32 len = 0, msgstart = 0;
  g_autoptr (GError) error = NULL;
  g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, &msgstart, NULL, &error);
  g_assert_no_error (error);
  // The encoder works inside a 200-octet buffer.
  g_assert_cmpuint (len, <=, 200);

  // FALSE here means the PDU is decoded with its leading SMSC field, unlike the TPDU-only decode
  // below.
  g_autoptr (KXSmsPart) back = kx_sms_part_3gpp_new_from_binary_pdu (3, pdu, len, NULL, FALSE, &error);
  g_assert_no_error (error);
  g_assert_cmpint (kx_sms_part_get_pdu_type (back), ==, KX_SMS_PDU_TYPE_SUBMIT);
  g_assert_cmpstr (kx_sms_part_get_smsc (back), ==, c->smsc);
  g_assert_cmpstr (kx_sms_part_get_number (back), ==, c->number);
  g_assert_cmpint (kx_sms_part_get_encoding (back), ==, c->encoding);
  g_assert_cmpstr (kx_sms_part_get_text (back), ==, c->text);
  if (c->data_hex) {
    GByteArray *bytes = kx_sms_part_get_data (back);
    g_autofree char *hex = kx_utils_bin2hexstr (bytes->data, bytes->len);
    g_assert_cmpstr (hex, ==, c->data_hex);
  } else
    g_assert_null (kx_sms_part_get_data (back));
  g_assert_cmpint (kx_sms_part_get_class (back), ==, c->klass);
  g_assert_cmpuint (kx_sms_part_get_validity_relative (back), ==, c->validity);
  // A part decoded without a concatenation header must report reference, max and sequence as 0,
  // matching the rows that never set them.
  g_assert_cmpint (kx_sms_part_should_concat (back), ==, c->sequence != 0);
  g_assert_cmpuint (kx_sms_part_get_concat_reference (back), ==, c->reference);
  g_assert_cmpuint (kx_sms_part_get_concat_max (back), ==, c->max);
  g_assert_cmpuint (kx_sms_part_get_concat_sequence (back), ==, c->sequence);

  /* The TPDU alone decodes the same as a transfer-route message. */
  g_autoptr (KXSmsPart) tpdu = kx_sms_part_3gpp_new_from_binary_pdu (3, pdu + msgstart, len - msgstart,
                                                                     NULL, TRUE, &error);
  g_assert_no_error (error);
  g_assert_cmpstr (kx_sms_part_get_number (tpdu), ==, c->number);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/sms-pdu-encode/vectors", test_vectors);
  g_test_add_func ("/sms-pdu-encode/validity", test_validity);
  g_test_add_func ("/sms-pdu-encode/delivery-report", test_delivery_report);
  g_test_add_func ("/sms-pdu-encode/address", test_encode_address);
  g_test_add_func ("/sms-pdu-encode/address-preconditions", test_encode_address_preconditions);
  g_test_add_func ("/sms-pdu-encode/preconditions", test_submit_preconditions);
  for (const auto &c : error_cases) {
    g_autofree char *path = g_strdup_printf ("/sms-pdu-encode/errors/%s", c.name);
    // Each test gets a pointer into a static array, so the data stays valid for the whole of
    // g_test_run.
    g_test_add_data_func (path, &c, test_error);
  }
  for (const auto &c : round_trips) {
    g_autofree char *path = g_strdup_printf ("/sms-pdu-encode/round-trip/%s", c.name);
    g_test_add_data_func (path, &c, test_round_trip);
  }

  return g_test_run ();
}
