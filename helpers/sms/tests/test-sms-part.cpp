/* The SMS part record: defaults, text and data ownership, the concat flag. */

#include "kx-sms-part.h"

namespace {

// Groups the getter, setter and take function of one string field so that test_text_field can run
// the same ownership checks on every field listed in text_fields.
struct TextField {
  const char  *name;
  // Returns the part's own pointer without copying; test_text_field relies on this when it
  // compares pointers after take.
  const char *(*get) (const KXSmsPart *);
  void        (*set) (KXSmsPart *, const char *);
  // Hands the string to the part, which frees it when it is replaced or when the part is freed.
  void        (*take) (KXSmsPart *, char *);
};

} // namespace

// Each row is registered as its own test under /sms-part/text/<name>; another string field needs a
// row here to be covered.
static const TextField text_fields[] = {
  { "smsc", kx_sms_part_get_smsc, kx_sms_part_set_smsc, kx_sms_part_take_smsc },
  { "number", kx_sms_part_get_number, kx_sms_part_set_number, kx_sms_part_take_number },
  { "timestamp", kx_sms_part_get_timestamp, kx_sms_part_set_timestamp, kx_sms_part_take_timestamp },
  { "discharge-timestamp", kx_sms_part_get_discharge_timestamp, kx_sms_part_set_discharge_timestamp,
    kx_sms_part_take_discharge_timestamp },
  { "text", kx_sms_part_get_text, kx_sms_part_set_text, kx_sms_part_take_text },
};

static void
test_new_defaults (void)
{
  // The index 12 is arbitrary and is only read back below.
  g_autoptr (KXSmsPart) part = kx_sms_part_new (12, KX_SMS_PDU_TYPE_SUBMIT);

  g_assert_cmpuint (kx_sms_part_get_index (part), ==, 12);
  g_assert_cmpint (kx_sms_part_get_pdu_type (part), ==, KX_SMS_PDU_TYPE_SUBMIT);
  // Every string field of a new part starts as NULL.
  for (const auto &field : text_fields)
    g_assert_null (field.get (part));
  g_assert_null (kx_sms_part_get_data (part));
  g_assert_cmpint (kx_sms_part_get_encoding (part), ==, KX_SMS_ENCODING_UNKNOWN);
  // -1 is the "no class" value; decoded parts without a class report the same value.
  g_assert_cmpint (kx_sms_part_get_class (part), ==, -1);
  g_assert_cmpuint (kx_sms_part_get_validity_relative (part), ==, 0);
  g_assert_false (kx_sms_part_get_delivery_report_request (part));
  g_assert_cmpuint (kx_sms_part_get_message_reference (part), ==, 0);
  g_assert_cmpuint (kx_sms_part_get_delivery_state (part), ==, KX_SMS_DELIVERY_STATE_UNKNOWN);
  // A new part does not concatenate, even though its reference already reads 0. The flag is
  // therefore kept separately from the reference value, as test_concat_and_unchecked_values shows.
  g_assert_false (kx_sms_part_should_concat (part));
  g_assert_cmpuint (kx_sms_part_get_concat_reference (part), ==, 0);
  g_assert_cmpuint (kx_sms_part_get_concat_max (part), ==, 0);
  g_assert_cmpuint (kx_sms_part_get_concat_sequence (part), ==, 0);
  g_assert_cmpint (kx_sms_part_get_cdma_teleservice_id (part), ==, KX_SMS_CDMA_TELESERVICE_ID_UNKNOWN);
  g_assert_cmpint (kx_sms_part_get_cdma_service_category (part), ==, KX_SMS_CDMA_SERVICE_CATEGORY_UNKNOWN);

  /* A part with nothing set frees cleanly. */
  kx_sms_part_free (kx_sms_part_new (KX_SMS_PART_INVALID_INDEX, KX_SMS_PDU_TYPE_UNKNOWN));
}

static void
test_text_field (gconstpointer data)
{
  // The data pointer is a row of the static text_fields array, so it stays valid for the whole
  // test run.
  const TextField *field = (const TextField *) data;
  // DELIVER is used here to show that the string fields are independent of the PDU type.
  g_autoptr (KXSmsPart) part = kx_sms_part_new (0, KX_SMS_PDU_TYPE_DELIVER);

  /* The setter copies. */
  char buffer[] = "first";
  // The buffer is changed right after the call; the getter still returning "first" proves that the
  // setter stored a copy.
  field->set (part, buffer);
  buffer[0] = 'X';
  g_assert_cmpstr (field->get (part), ==, "first");

  /* Its own text handed back stays valid through the call. */
  field->set (part, field->get (part));
  g_assert_cmpstr (field->get (part), ==, "first");

  // NULL clears the field and frees the stored string.
  field->set (part, NULL);
  g_assert_null (field->get (part));

  /* take adopts the pointer; the part frees it (leaks and double frees
   * show up under the sanitizers). */
  char *owned = g_strdup ("second");
  // The pointer comparison below proves that take stores the pointer itself rather than a copy.
  field->take (part, owned);
  g_assert_true (field->get (part) == owned);
  // Taking the pointer that is already stored must not free it, because the field goes on holding
  // it.
  field->take (part, owned);
  g_assert_true (field->get (part) == owned);
  // This replaces and frees "second", so owned points to freed memory from here on and must not be
  // used.
  field->take (part, g_strdup ("third"));
  g_assert_cmpstr (field->get (part), ==, "third");
}

static void
test_data_references (void)
{
  g_autoptr (KXSmsPart) part = kx_sms_part_new (0, KX_SMS_PDU_TYPE_SUBMIT);
  // The test holds the only reference until the array is given to the part.
  GByteArray *array = g_byte_array_new ();
  const guint8 bytes[] = { 1, 2, 3 };
  g_byte_array_append (array, bytes, sizeof bytes);

  /* set shares the array: the caller's reference stays its own. */
  kx_sms_part_set_data (part, array);
  g_assert_true (kx_sms_part_get_data (part) == array);
  // Setting the array that is already stored must take the new reference before dropping the old
  // one, or the array would be freed on the spot.
  kx_sms_part_set_data (part, kx_sms_part_get_data (part));
  // The test drops its own reference; the part's reference keeps the array and its three bytes
  // alive.
  g_byte_array_unref (array);
  g_assert_cmpuint (kx_sms_part_get_data (part)->len, ==, 3);

  // NULL releases the part's reference and clears the field.
  kx_sms_part_set_data (part, NULL);
  g_assert_null (kx_sms_part_get_data (part));

  /* take adopts the caller's reference. */
  kx_sms_part_take_data (part, g_byte_array_new ());
  // The extra reference passed here is adopted while the old one is dropped, so exactly one
  // reference remains; the array is the empty one from the line above, hence length 0.
  kx_sms_part_take_data (part, g_byte_array_ref (kx_sms_part_get_data (part)));
  g_assert_cmpuint (kx_sms_part_get_data (part)->len, ==, 0);
}

static void
test_concat_and_unchecked_values (void)
{
  // A fresh part, so the concat flag starts off.
  g_autoptr (KXSmsPart) part = kx_sms_part_new (0, KX_SMS_PDU_TYPE_SUBMIT);

  // A reference of 0 still turns on concatenation: the setter itself sets the flag, whatever value
  // it stores.
  kx_sms_part_set_concat_reference (part, 0);
  g_assert_true (kx_sms_part_should_concat (part));
  // 300 does not fit in one octet and is kept whole; the decoder reports the same value from a
  // 16-bit reference header.
  kx_sms_part_set_concat_reference (part, 300);
  g_assert_cmpuint (kx_sms_part_get_concat_reference (part), ==, 300);
  g_assert_true (kx_sms_part_should_concat (part));

  /* Setters store without range checks; the encoder decides what it uses. */
  kx_sms_part_set_class (part, 7);
  kx_sms_part_set_concat_max (part, 2);
  kx_sms_part_set_concat_sequence (part, 5);
  kx_sms_part_set_delivery_state (part, 600);
  g_assert_cmpint (kx_sms_part_get_class (part), ==, 7);
  g_assert_cmpuint (kx_sms_part_get_concat_sequence (part), ==, 5);
  g_assert_cmpuint (kx_sms_part_get_delivery_state (part), ==, 600);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/sms-part/new-defaults", test_new_defaults);
  // Each text field gets its own test path; &field points into the static array, so the data
  // outlives registration.
  for (const auto &field : text_fields) {
    g_autofree char *path = g_strdup_printf ("/sms-part/text/%s", field.name);
    g_test_add_data_func (path, &field, test_text_field);
  }
  g_test_add_func ("/sms-part/data-references", test_data_references);
  g_test_add_func ("/sms-part/concat-and-unchecked-values", test_concat_and_unchecked_values);

  // Runs every registered test and returns the exit status.
  return g_test_run ();
}
