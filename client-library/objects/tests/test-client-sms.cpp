/* KXSms against the stand-in service: its reads follow the message's
 * properties (texts, bytes, validity, numbers with their neutral values),
 * Send and Store reach the wire in both forms, errors come back in their
 * domains. */

#include "client-test-private.h"
#include "kx-sms.h"

using kx::test::ModemService;
using kx::test::Operation;

// The skeleton and sms_new share this path; test_absent_properties deliberately uses another one.
static const char sms_path[] = "/org/freedesktop/Kolvex1/SMS/3";

/* The message's skeleton, given its first values by setup before export. */
static KxGdbusSms *
add_sms (ModemService &service, void (*setup) (KxGdbusSms *) = NULL)
{
  // The callback receives the new skeleton and applies setup to it, so the values are present from
  // the first moment the client can see the object.
  GDBusInterfaceSkeleton *skeleton = service.add_interface (
    sms_path, KX_GDBUS_TYPE_SMS_SKELETON, [&] (GDBusInterfaceSkeleton *fresh) {
      // setup defaults to NULL, which leaves every property at the skeleton's defaults, as the
      // validity and operation tests need.
      if (setup != NULL)
        setup (KX_GDBUS_SMS (fresh));
    });
  return KX_GDBUS_SMS (skeleton);
}

static KXSms *
sms_new (ModemService &service)
{
  // Same pattern as the other client objects: path plus the Sms interface name, after add_sms.
  return kx::test::client_object_new<KXSms> (service, KX_TYPE_SMS, sms_path,
                                             "org.freedesktop.Kolvex1.Sms");
}

static GVariant *
bytes_variant (const guint8 *bytes, gsize n)
{
  // Element size 1 builds an "ay" byte array from n bytes, copying them; NULL with 0 gives the
  // empty array used in test_data.
  return g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, bytes, n, 1);
}

static void
test_properties (void)
{
  ModemService service;
  // The lambda captures nothing, so it converts to the plain function pointer add_sms takes.
  KxGdbusSms *skeleton = add_sms (service, [] (KxGdbusSms *skeleton) {
    kx_gdbus_sms_set_state (skeleton, KX_SMS_STATE_RECEIVED);
    kx_gdbus_sms_set_pdu_type (skeleton, KX_SMS_PDU_TYPE_DELIVER);
    kx_gdbus_sms_set_number (skeleton, "+15550100");
    kx_gdbus_sms_set_text (skeleton, "Hello, world");
    // Empty rather than unset, so the text table checks that an empty SMSC reads NULL.
    kx_gdbus_sms_set_smsc (skeleton, "");
    kx_gdbus_sms_set_class (skeleton, 2);
    kx_gdbus_sms_set_teleservice_id (skeleton, KX_SMS_CDMA_TELESERVICE_ID_WMT);
    kx_gdbus_sms_set_service_category (skeleton, KX_SMS_CDMA_SERVICE_CATEGORY_EMERGENCY_BROADCAST);
    kx_gdbus_sms_set_delivery_report_request (skeleton, TRUE);
    kx_gdbus_sms_set_message_reference (skeleton, 77);
    kx_gdbus_sms_set_timestamp (skeleton, "2026-12-14T13:00:00+00");
    kx_gdbus_sms_set_discharge_timestamp (skeleton, "2026-12-14T13:00:05+00");
    kx_gdbus_sms_set_delivery_state (skeleton, KX_SMS_DELIVERY_STATE_COMPLETED_RECEIVED);
    kx_gdbus_sms_set_storage (skeleton, KX_SMS_STORAGE_ME);
  });
  g_autoptr (KXSms) sms = sms_new (service);

  g_assert_cmpstr (kx_sms_get_path (sms), ==, sms_path);
  g_autofree gchar *path = kx_sms_dup_path (sms);
  g_assert_cmpstr (path, ==, sms_path);

  /* Texts: get_ borrowed, dup_ copied; the empty SMSC reads NULL for both. */
  const struct {
    const gchar *(*get) (KXSms *);
    gchar *(*dup) (KXSms *);
    const char *expected;
  } texts[] = {
    { kx_sms_get_number, kx_sms_dup_number, "+15550100" },
    { kx_sms_get_text, kx_sms_dup_text, "Hello, world" },
    { kx_sms_get_smsc, kx_sms_dup_smsc, NULL },
    { kx_sms_get_timestamp, kx_sms_dup_timestamp, "2026-12-14T13:00:00+00" },
    { kx_sms_get_discharge_timestamp, kx_sms_dup_discharge_timestamp, "2026-12-14T13:00:05+00" },
  };
  for (const auto &row : texts) {
    g_assert_cmpstr (row.get (sms), ==, row.expected);
    g_autofree gchar *copy = row.dup (sms);
    g_assert_cmpstr (copy, ==, row.expected);
  }

  // gint64 columns hold enums, a boolean and unsigned counts in one table; each got is read once,
  // when the table is built.
  const struct {
    const char *name;
    gint64 got;
    gint64 expected;
  } numbers[] = {
    { "state", kx_sms_get_state (sms), KX_SMS_STATE_RECEIVED },
    { "pdu-type", kx_sms_get_pdu_type (sms), KX_SMS_PDU_TYPE_DELIVER },
    { "class", kx_sms_get_class (sms), 2 },
    { "teleservice-id", kx_sms_get_teleservice_id (sms), KX_SMS_CDMA_TELESERVICE_ID_WMT },
    { "service-category", kx_sms_get_service_category (sms),
      KX_SMS_CDMA_SERVICE_CATEGORY_EMERGENCY_BROADCAST },
    { "delivery-report-request", kx_sms_get_delivery_report_request (sms), TRUE },
    { "message-reference", kx_sms_get_message_reference (sms), 77 },
    /* 0 is a delivery state of its own, not the unknown one. */
    { "delivery-state", kx_sms_get_delivery_state (sms), KX_SMS_DELIVERY_STATE_COMPLETED_RECEIVED },
    { "storage", kx_sms_get_storage (sms), KX_SMS_STORAGE_ME },
  };
  for (const auto &row : numbers) {
    // The row name goes to the test log so a failing comparison shows which property it was.
    g_test_message ("%s", row.name);
    g_assert_cmpint (row.got, ==, row.expected);
  }

  /* A change on the service reaches the reads, with no call. */
  service.run ([&] {
    kx_gdbus_sms_set_state (skeleton, KX_SMS_STATE_SENT);
    kx_gdbus_sms_set_text (skeleton, "");
  });
  // Only the state notification is awaited; the cleared text, set in the same run, is then
  // expected to read NULL as well.
  kx::test::wait_notify (sms, "state");
  g_assert_cmpint (kx_sms_get_state (sms), ==, KX_SMS_STATE_SENT);
  g_assert_null (kx_sms_get_text (sms));
  g_autofree gchar *none = kx_sms_dup_text (sms);
  g_assert_null (none);
  // Reads after the change still cost no method call.
  service.assert_calls ({});
}

/* Nothing cached: the numbers read the generated getters' 0 (the class too,
 * whose -1 is for a wrong object only), texts and bytes NULL. */
static void
test_absent_properties (void)
{
  ModemService service;
  add_sms (service);
  // The client is made for SMS/99 while the skeleton sits at SMS/3, so nothing reaches its cache.
  g_autoptr (KXSms) sms = kx::test::client_object_new<KXSms> (
    service, KX_TYPE_SMS, "/org/freedesktop/Kolvex1/SMS/99", "org.freedesktop.Kolvex1.Sms");

  g_assert_cmpint (kx_sms_get_class (sms), ==, 0);
  g_assert_cmpint (kx_sms_get_delivery_state (sms), ==, 0);
  g_assert_cmpint (kx_sms_get_state (sms), ==, KX_SMS_STATE_UNKNOWN);
  g_assert_cmpint (kx_sms_get_validity_type (sms), ==, KX_SMS_VALIDITY_TYPE_UNKNOWN);
  g_assert_cmpuint (kx_sms_get_validity_relative (sms), ==, 0);
  g_assert_null (kx_sms_get_text (sms));
  // Preset to 99 so the later check proves that reads with nothing cached leave the length
  // untouched.
  gsize len = 99;
  g_assert_null (kx_sms_get_data (sms, &len));
  g_assert_null (kx_sms_dup_data (sms, &len));
  g_assert_cmpuint (len, ==, 99);
}

static void
test_data (void)
{
  ModemService service;
  // Static so that the capture-less setup lambda can refer to it.
  static const guint8 bytes[] = { 0x01, 0x02, 0x03 };
  KxGdbusSms *skeleton = add_sms (service, [] (KxGdbusSms *skeleton) {
    kx_gdbus_sms_set_data (skeleton, bytes_variant (bytes, sizeof bytes));
  });
  g_autoptr (KXSms) sms = sms_new (service);

  gsize len = 0;
  const guint8 *data = kx_sms_get_data (sms, &len);
  g_assert_cmpmem (data, len, bytes, sizeof bytes);
  g_autofree guint8 *copy = kx_sms_dup_data (sms, &len);
  g_assert_cmpmem (copy, len, bytes, sizeof bytes);
  // dup_ returns a fresh allocation, not the cached bytes get_ borrows.
  g_assert_true (copy != data);
  // A NULL length location is accepted by dup_; the test supplies the count of 3 itself.
  g_autofree guint8 *copy_without_length = kx_sms_dup_data (sms, NULL);
  g_assert_cmpmem (copy_without_length, 3, bytes, sizeof bytes);
  /* get_ has nowhere to put the count without a length location. */
  g_assert_null (kx::test::assert_critical ("kx_sms_get_data: assertion 'data_len != NULL' failed",
                                            [&] { return kx_sms_get_data (sms, NULL); }));

  /* No bytes at all: NULL, and a length of 0 this time. */
  service.run ([&] { kx_gdbus_sms_set_data (skeleton, bytes_variant (NULL, 0)); });
  // Waiting for the data notification ensures the empty array has replaced the three bytes before
  // the reads.
  kx::test::wait_notify (sms, "data");
  // Reset to 99 each time so that 0 afterwards proves the call wrote it, unlike the absent case
  // where 99 survives.
  len = 99;
  g_assert_null (kx_sms_get_data (sms, &len));
  g_assert_cmpuint (len, ==, 0);
  len = 99;
  g_assert_null (kx_sms_dup_data (sms, &len));
  g_assert_cmpuint (len, ==, 0);
}

/* Validity (type, value): only the relative type's unsigned value is read;
 * a value of another type under the relative type reads 0, not a crash. */
static void
test_validity (void)
{
  // Each row is a validity pair in GVariant text with the expected type and relative value; for
  // example (uint32 1, <uint32 167>) gives relative with 167, while (uint32 1, <'167'>) keeps the
  // relative type but reads 0.
  static const struct {
    const char *validity;
    KXSmsValidityType type;
    guint relative;
  } rows[] = {
    { "(uint32 1, <uint32 167>)", KX_SMS_VALIDITY_TYPE_RELATIVE, 167 },
    { "(uint32 2, <uint64 1765000000>)", KX_SMS_VALIDITY_TYPE_ABSOLUTE, 0 },
    { "(uint32 3, <uint32 5>)", KX_SMS_VALIDITY_TYPE_ENHANCED, 0 },
    { "(uint32 1, <'167'>)", KX_SMS_VALIDITY_TYPE_RELATIVE, 0 },
  };
  ModemService service;
  KxGdbusSms *skeleton = add_sms (service);
  g_autoptr (KXSms) sms = sms_new (service);

  // Rows reuse one client in order, each waiting for its validity notification before reading.
  for (const auto &row : rows) {
    g_test_message ("%s", row.validity);
    service.run ([&] {
      kx_gdbus_sms_set_validity (skeleton, g_variant_new_parsed (row.validity));
    });
    kx::test::wait_notify (sms, "validity");
    g_assert_cmpint (kx_sms_get_validity_type (sms), ==, row.type);
    g_assert_cmpuint (kx_sms_get_validity_relative (sms), ==, row.relative);
  }
}

// Send takes no arguments; Store's storage argument goes on the wire as a uint32.
static const Operation<KXSms> operations[] = {
  { "send", "Send", "Send ()",
    [] (KXSms *s, GAsyncReadyCallback cb, gpointer d) { kx_sms_send (s, NULL, cb, d); },
    kx_sms_send_finish,
    [] (KXSms *s, GError **e) { return kx_sms_send_sync (s, NULL, e); } },
  { "store", "Store", "Store (uint32 2,)",
    [] (KXSms *s, GAsyncReadyCallback cb, gpointer d) {
      kx_sms_store (s, KX_SMS_STORAGE_ME, NULL, cb, d);
    },
    kx_sms_store_finish,
    [] (KXSms *s, GError **e) { return kx_sms_store_sync (s, KX_SMS_STORAGE_ME, NULL, e); } },
};

static void
test_operations (void)
{
  ModemService service;
  add_sms (service);
  g_autoptr (KXSms) sms = sms_new (service);

  for (const Operation<KXSms> &op : operations)
    kx::test::check_operation (service, sms, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  add_sms (service);
  // Send's reply is held so the call is still waiting when check_cancelled cancels it.
  service.hold ("Send");
  g_autoptr (KXSms) sms = sms_new (service);

  kx::test::check_cancelled<KXSms> (
    sms,
    [] (KXSms *s, GCancellable *c, GAsyncReadyCallback cb, gpointer d) { kx_sms_send (s, c, cb, d); },
    kx_sms_send_finish);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Domains are registered before g_test_run, ahead of any failing call.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/sms/properties", test_properties);
  g_test_add_func ("/client/sms/absent-properties", test_absent_properties);
  g_test_add_func ("/client/sms/data", test_data);
  g_test_add_func ("/client/sms/validity", test_validity);
  g_test_add_func ("/client/sms/operations", test_operations);
  g_test_add_func ("/client/sms/cancelled", test_cancelled);
  return g_test_run ();
}
