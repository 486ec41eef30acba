/* The enumeration and flag types: registration under the documented names,
 * row counts, the C-name rule, and the text forms. */

#include "kx-enums.h"

#include <cstring>

namespace {

// One expected type: its getter, registered name, whether it is a flags or an enum type, how many
// values it registers, and the prefix every value's C name must start with.
struct TypeCase {
  GType (*get_type) (void);
  const char *name;
  gboolean    is_flags;
  // Compared with the class's n_values, so adding or removing a value means changing this count.
  guint       n_rows;
  const char *prefix;  /* enumerator prefix the C names must follow */
};

// The number of rows is asserted in test_registration, so a new type needs both a row here and a
// change to that count.
const TypeCase type_cases[] = {
  { kx_modem_capability_get_type, "KXModemCapability", TRUE, 8, "KX_MODEM_CAPABILITY_" },
  { kx_modem_lock_get_type, "KXModemLock", FALSE, 17, "KX_MODEM_LOCK_" },
  { kx_modem_state_get_type, "KXModemState", FALSE, 13, "KX_MODEM_STATE_" },
  { kx_modem_state_failed_reason_get_type, "KXModemStateFailedReason", FALSE, 4, "KX_MODEM_STATE_FAILED_REASON_" },
  { kx_modem_power_state_get_type, "KXModemPowerState", FALSE, 4, "KX_MODEM_POWER_STATE_" },
  { kx_modem_state_change_reason_get_type, "KXModemStateChangeReason", FALSE, 4, "KX_MODEM_STATE_CHANGE_REASON_" },
  { kx_modem_access_technology_get_type, "KXModemAccessTechnology", TRUE, 18, "KX_MODEM_ACCESS_TECHNOLOGY_" },
  { kx_modem_mode_get_type, "KXModemMode", TRUE, 7, "KX_MODEM_MODE_" },
  { kx_modem_band_get_type, "KXModemBand", FALSE, 123, "KX_MODEM_BAND_" },
  { kx_modem_port_type_get_type, "KXModemPortType", FALSE, 9, "KX_MODEM_PORT_TYPE_" },
  { kx_sms_pdu_type_get_type, "KXSmsPduType", FALSE, 10, "KX_SMS_PDU_TYPE_" },
  { kx_sms_state_get_type, "KXSmsState", FALSE, 6, "KX_SMS_STATE_" },
  { kx_sms_delivery_state_get_type, "KXSmsDeliveryState", FALSE, 82, "KX_SMS_DELIVERY_STATE_" },
  { kx_sms_storage_get_type, "KXSmsStorage", FALSE, 7, "KX_SMS_STORAGE_" },
  { kx_sms_validity_type_get_type, "KXSmsValidityType", FALSE, 4, "KX_SMS_VALIDITY_TYPE_" },
  { kx_sms_cdma_teleservice_id_get_type, "KXSmsCdmaTeleserviceId", FALSE, 9, "KX_SMS_CDMA_TELESERVICE_ID_" },
  { kx_sms_cdma_service_category_get_type, "KXSmsCdmaServiceCategory", FALSE, 37, "KX_SMS_CDMA_SERVICE_CATEGORY_" },
  { kx_modem_location_source_get_type, "KXModemLocationSource", TRUE, 8, "KX_MODEM_LOCATION_SOURCE_" },
  { kx_modem_location_assistance_data_type_get_type, "KXModemLocationAssistanceDataType", TRUE, 2, "KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_" },
  { kx_modem_contacts_storage_get_type, "KXModemContactsStorage", FALSE, 4, "KX_MODEM_CONTACTS_STORAGE_" },
  { kx_bearer_type_get_type, "KXBearerType", FALSE, 4, "KX_BEARER_TYPE_" },
  { kx_bearer_ip_method_get_type, "KXBearerIpMethod", FALSE, 4, "KX_BEARER_IP_METHOD_" },
  { kx_bearer_ip_family_get_type, "KXBearerIpFamily", TRUE, 5, "KX_BEARER_IP_FAMILY_" },
  { kx_bearer_allowed_auth_get_type, "KXBearerAllowedAuth", TRUE, 7, "KX_BEARER_ALLOWED_AUTH_" },
  { kx_modem_cdma_registration_state_get_type, "KXModemCdmaRegistrationState", FALSE, 4, "KX_MODEM_CDMA_REGISTRATION_STATE_" },
  { kx_modem_cdma_activation_state_get_type, "KXModemCdmaActivationState", FALSE, 5, "KX_MODEM_CDMA_ACTIVATION_STATE_" },
  { kx_modem_cdma_rm_protocol_get_type, "KXModemCdmaRmProtocol", FALSE, 6, "KX_MODEM_CDMA_RM_PROTOCOL_" },
  { kx_modem_3gpp_registration_state_get_type, "KXModem3gppRegistrationState", FALSE, 12, "KX_MODEM_3GPP_REGISTRATION_STATE_" },
  { kx_modem_3gpp_facility_get_type, "KXModem3gppFacility", TRUE, 9, "KX_MODEM_3GPP_FACILITY_" },
  { kx_modem_3gpp_network_availability_get_type, "KXModem3gppNetworkAvailability", FALSE, 4, "KX_MODEM_3GPP_NETWORK_AVAILABILITY_" },
  { kx_modem_3gpp_subscription_state_get_type, "KXModem3gppSubscriptionState", FALSE, 4, "KX_MODEM_3GPP_SUBSCRIPTION_STATE_" },
  { kx_modem_3gpp_ussd_session_state_get_type, "KXModem3gppUssdSessionState", FALSE, 4, "KX_MODEM_3GPP_USSD_SESSION_STATE_" },
  { kx_modem_3gpp_eps_ue_mode_operation_get_type, "KXModem3gppEpsUeModeOperation", FALSE, 5, "KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_" },
  { kx_firmware_image_type_get_type, "KXFirmwareImageType", FALSE, 3, "KX_FIRMWARE_IMAGE_TYPE_" },
  { kx_oma_feature_get_type, "KXOmaFeature", TRUE, 4, "KX_OMA_FEATURE_" },
  { kx_oma_session_type_get_type, "KXOmaSessionType", FALSE, 8, "KX_OMA_SESSION_TYPE_" },
  { kx_oma_session_state_get_type, "KXOmaSessionState", FALSE, 12, "KX_OMA_SESSION_STATE_" },
  { kx_oma_session_state_failed_reason_get_type, "KXOmaSessionStateFailedReason", FALSE, 6, "KX_OMA_SESSION_STATE_FAILED_REASON_" },
  { kx_call_state_get_type, "KXCallState", FALSE, 8, "KX_CALL_STATE_" },
  { kx_call_state_reason_get_type, "KXCallStateReason", FALSE, 10, "KX_CALL_STATE_REASON_" },
  { kx_call_direction_get_type, "KXCallDirection", FALSE, 3, "KX_CALL_DIRECTION_" },
  { kx_modem_firmware_update_method_get_type, "KXModemFirmwareUpdateMethod", TRUE, 3, "KX_MODEM_FIRMWARE_UPDATE_METHOD_" },
};

/* C name = prefix + nick in upper case with "-" turned into "_". */
void
check_c_name (const char *prefix, const char *c_name, const char *nick)
{
  // For example, prefix "KX_MODEM_CAPABILITY_" and nick "gsm-umts" give "GSM-UMTS", then
  // "GSM_UMTS", then "KX_MODEM_CAPABILITY_GSM_UMTS".
  g_autofree char *upper = g_ascii_strup (nick, -1);
  // Changes the upper-cased copy in place, leaving the nick itself untouched.
  g_strdelimit (upper, "-", '_');
  g_autofree char *expected = g_strconcat (prefix, upper, NULL);
  g_assert_cmpstr (c_name, ==, expected);
}

void
test_registration (void)
{
  // Fails if a row is added or dropped without changing this count.
  g_assert_cmpuint (G_N_ELEMENTS (type_cases), ==, 42);
  for (const TypeCase &tc : type_cases) {
    GType type = tc.get_type ();
    // A second call must return the same GType rather than register another.
    g_assert_cmpuint (type, ==, tc.get_type ());
    g_assert_cmpstr (g_type_name (type), ==, tc.name);
    // The registered kind must match is_flags, so a flags type registered as an enum fails here.
    g_assert_true (tc.is_flags ? G_TYPE_IS_FLAGS (type) : G_TYPE_IS_ENUM (type));

    // Referencing the class creates it if needed, which fills the value array read below;
    // g_autoptr drops the reference at the end of each iteration.
    g_autoptr (GTypeClass) klass = (GTypeClass *) g_type_class_ref (type);
    if (tc.is_flags) {
      GFlagsClass *fc = G_FLAGS_CLASS (klass);
      // Only n_values entries are visited, so the array's terminating entry is never passed to
      // check_c_name.
      g_assert_cmpuint (fc->n_values, ==, tc.n_rows);
      for (guint i = 0; i < fc->n_values; i++)
        check_c_name (tc.prefix, fc->values[i].value_name, fc->values[i].value_nick);
    } else {
      GEnumClass *ec = G_ENUM_CLASS (klass);
      g_assert_cmpuint (ec->n_values, ==, tc.n_rows);
      for (guint i = 0; i < ec->n_values; i++)
        check_c_name (tc.prefix, ec->values[i].value_name, ec->values[i].value_nick);
    }
  }
}

// One string-building call: a builder, the mask handed to it and the expected text, where NULL
// means the builder must return NULL.
struct MaskCase {
  char *(*build) (guint mask);
  guint       mask;
  const char *expected;
};

// Adapts a builder that takes enum T to take a guint, so builders of different types fit one
// field; the cast lets masks such as 0xFFFFFFFF, which name no single enumerator, be passed.
template <typename T, char *(*F) (T)>
char *
build_as_uint (guint mask)
{
  return F (static_cast<T> (mask));
}

void
test_mask_text (void)
{
  // Several names are joined with ", ", so 6 gives "2g, 3g". A zero mask reads "none" for modes
  // but "unknown" for access technologies and allowed auth. An all-ones mode mask reads "any". For
  // capabilities, 16 alone yields NULL while 16 + 4 yields the one name "gsm-umts", so a mask may
  // come out as one name rather than one per bit.
  const MaskCase cases[] = {
    { build_as_uint<KXModemMode, kx_modem_mode_build_string_from_mask>, 6, "2g, 3g" },
    { build_as_uint<KXModemMode, kx_modem_mode_build_string_from_mask>, 0, "none" },
    { build_as_uint<KXModemMode, kx_modem_mode_build_string_from_mask>, 0xFFFFFFFF, "any" },
    { build_as_uint<KXModemMode, kx_modem_mode_build_string_from_mask>, 8, "4g" },
    { build_as_uint<KXModemAccessTechnology, kx_modem_access_technology_build_string_from_mask>, 0, "unknown" },
    { build_as_uint<KXModemAccessTechnology, kx_modem_access_technology_build_string_from_mask>, 16384 + 2, "gsm, lte" },
    { build_as_uint<KXModemCapability, kx_modem_capability_build_string_from_mask>, 16, NULL },
    { build_as_uint<KXModemCapability, kx_modem_capability_build_string_from_mask>, 16 + 4, "gsm-umts" },
    { build_as_uint<KXBearerIpFamily, kx_bearer_ip_family_build_string_from_mask>, 7, "ipv4, ipv6, ipv4v6" },
    { build_as_uint<KXBearerAllowedAuth, kx_bearer_allowed_auth_build_string_from_mask>, 0, "unknown" },
    { build_as_uint<KXModemLocationSource, kx_modem_location_source_build_string_from_mask>, 1 | 8, "3gpp-lac-ci, cdma-bs" },
  };
  for (const MaskCase &c : cases) {
    // The built string is freed each iteration; g_assert_cmpstr treats two NULLs as equal, which
    // the NULL row relies on.
    g_autofree char *text = c.build (c.mask);
    g_assert_cmpstr (text, ==, c.expected);
  }
}

void
test_value_text (void)
{
  // Values with no registered name read back as NULL, here for two unnamed band numbers.
  g_assert_cmpstr (kx_modem_band_get_string ((KXModemBand) 45), ==, NULL);
  g_assert_cmpstr (kx_modem_band_get_string ((KXModemBand) 133), ==, NULL);
  // ANY has the value 256 yet still reads back as "any".
  g_assert_cmpstr (kx_modem_band_get_string (KX_MODEM_BAND_ANY), ==, "any");
  g_assert_cmpint (KX_MODEM_BAND_ANY, ==, 256);
  g_assert_cmpstr (kx_modem_state_get_string (KX_MODEM_STATE_FAILED), ==, "failed");
  // 12 is not a named modem state, so it reads back as NULL.
  g_assert_cmpstr (kx_modem_state_get_string ((KXModemState) 12), ==, NULL);
  // A negative value is named for OMA session states and reads back as "failed".
  g_assert_cmpstr (kx_oma_session_state_get_string ((KXOmaSessionState) -1), ==, "failed");
  // Zero names no port type, so it reads back as NULL.
  g_assert_cmpstr (kx_modem_port_type_get_string ((KXModemPortType) 0), ==, NULL);
  g_assert_cmpstr (kx_sms_delivery_state_get_string ((KXSmsDeliveryState) 3), ==, NULL);
  g_assert_cmpstr (kx_sms_delivery_state_get_string (KX_SMS_DELIVERY_STATE_UNKNOWN), ==, "unknown");
  // Like KX_MODEM_BAND_ANY, the unknown delivery state sits at 256, while 3 has no name.
  g_assert_cmpint (KX_SMS_DELIVERY_STATE_UNKNOWN, ==, 256);
  g_assert_cmpint (KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN, ==, 4);
  // A mask with a single bit set yields just that name, with no separator.
  g_autofree char *rtt = kx_modem_access_technology_build_string_from_mask (KX_MODEM_ACCESS_TECHNOLOGY_1XRTT);
  g_assert_cmpstr (rtt, ==, "1xrtt");
}

// Thread body: calls the getter and returns the GType packed into the thread's result pointer,
// which GSIZE_TO_POINTER can hold since GType is gsize-sized.
gpointer
register_in_thread (gpointer)
{
  return GSIZE_TO_POINTER (kx_sms_cdma_service_category_get_type ());
}

/* Concurrent first calls register the type once and agree on it. */
void
test_concurrent_registration (void)
{
  // Eight threads are started back to back so their first calls to the getter can overlap.
  GThread *threads[8];
  for (GThread *&t : threads)
    t = g_thread_new ("register", register_in_thread, NULL);
  // 0 is G_TYPE_INVALID, never a registered type, so it marks that no result has been taken yet.
  GType first = 0;
  for (GThread *t : threads) {
    // Joining waits for the thread, releases it and gives back the GType it returned.
    GType type = GPOINTER_TO_SIZE (g_thread_join (t));
    if (!first)
      first = type;
    g_assert_cmpuint (type, ==, first);
  }
  // The agreed type must also carry the expected name, so every thread saw a fully registered
  // type.
  g_assert_cmpstr (g_type_name (first), ==, "KXSmsCdmaServiceCategory");
}

} // namespace

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Added before /enums/registration, which calls the same getter, so that when tests run in the
  // order added the threads make the first calls.
  g_test_add_func ("/enums/concurrent-registration", test_concurrent_registration);
  g_test_add_func ("/enums/registration", test_registration);
  g_test_add_func ("/enums/mask-text", test_mask_text);
  g_test_add_func ("/enums/value-text", test_value_text);
  return g_test_run ();
}
