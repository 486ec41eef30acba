/* The enumeration and flag types: registration under the documented names,
 * row counts, the C-name rule, and the text forms. */

#include "kx-enums.h"
#include "kx-test-rows.h"
#include "kx-test-threads.h"

#include <cstring>

namespace {

// One row per registered type. is_flags decides whether both tests read the class as GFlagsClass
// or GEnumClass. n_rows must equal the class's n_values and also the item count of the RowsCase
// with the same name.
struct TypeCase {
  // Called more than once per type: test_registration requires a second call to return the GType
  // the first call returned.
  GType (*get_type) (void);
  const char *name;
  gboolean    is_flags;
  // Counts every registered row, including any "none", "unknown" or "any" row; for example
  // KXModemMode has 7: none, cs, 2g, 3g, 4g, 5g, any.
  guint       n_rows;
  // check_c_name requires each value_name to be this prefix followed by the upper-cased nick.
  const char *prefix;  /* enumerator prefix the C names must follow */
};

} // namespace

// test_rows finds entries here by name, so this order need not match rows_cases. A new type needs
// an entry here and a RowsCase of the same name; otherwise the size check in test_rows or its name
// lookup fails.
static const TypeCase type_cases[] = {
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

namespace {

/* Every row, value and nick, in registration order: written out apart from
 * the tables of the headers, so a slip in those shows here. */
struct RowsCase {
  // Must equal a TypeCase name exactly; test_rows asserts that a match exists.
  const char *type_name;
  // Items must be in the same order as the class's values array, because test_rows compares item i
  // with values[i] by position. A nick containing ", " would be split apart.
  const char *rows;  /* "value \"nick\"" items joined by ", " */
};

} // namespace

// Matched to type_cases by name, not by position. The per-type item counts here are checked
// against n_rows, and each item's value and nick against the registered class.
static const RowsCase rows_cases[] = {
  { "KXModemCapability",
    "0 \"none\", 1 \"pots\", 2 \"cdma-evdo\", 4 \"gsm-umts\", 8 \"lte\", 32 \"iridium\", 64 \"5gnr\","
    " 0xFFFFFFFF \"any\"" },
  { "KXModemLock",
    "0 \"unknown\", 1 \"none\", 2 \"sim-pin\", 3 \"sim-pin2\", 4 \"sim-puk\", 5 \"sim-puk2\","
    " 6 \"ph-sp-pin\", 7 \"ph-sp-puk\", 8 \"ph-net-pin\", 9 \"ph-net-puk\", 10 \"ph-sim-pin\","
    " 11 \"ph-corp-pin\", 12 \"ph-corp-puk\", 13 \"ph-fsim-pin\", 14 \"ph-fsim-puk\","
    " 15 \"ph-netsub-pin\", 16 \"ph-netsub-puk\"" },
  { "KXModemState",
    "-1 \"failed\", 0 \"unknown\", 1 \"initializing\", 2 \"locked\", 3 \"disabled\", 4 \"disabling\","
    " 5 \"enabling\", 6 \"enabled\", 7 \"searching\", 8 \"registered\", 9 \"disconnecting\","
    " 10 \"connecting\", 11 \"connected\"" },
  { "KXModemStateFailedReason",
    "0 \"none\", 1 \"unknown\", 2 \"sim-missing\", 3 \"sim-error\"" },
  { "KXModemPowerState",
    "0 \"unknown\", 1 \"off\", 2 \"low\", 3 \"on\"" },
  { "KXModemStateChangeReason",
    "0 \"unknown\", 1 \"user-requested\", 2 \"suspend\", 3 \"failure\"" },
  { "KXModemAccessTechnology",
    "0 \"unknown\", 1 \"pots\", 2 \"gsm\", 4 \"gsm-compact\", 8 \"gprs\", 16 \"edge\", 32 \"umts\","
    " 64 \"hsdpa\", 128 \"hsupa\", 256 \"hspa\", 512 \"hspa-plus\", 1024 \"1xrtt\", 2048 \"evdo0\","
    " 4096 \"evdoa\", 8192 \"evdob\", 16384 \"lte\", 32768 \"5gnr\", 0xFFFFFFFF \"any\"" },
  { "KXModemMode",
    "0 \"none\", 1 \"cs\", 2 \"2g\", 4 \"3g\", 8 \"4g\", 16 \"5g\", 0xFFFFFFFF \"any\"" },
  { "KXModemBand",
    "0 \"unknown\", 1 \"egsm\", 2 \"dcs\", 3 \"pcs\", 4 \"g850\", 5 \"utran-1\", 6 \"utran-3\", 7 \"utran-4\","
    " 8 \"utran-6\", 9 \"utran-5\", 10 \"utran-8\", 11 \"utran-9\", 12 \"utran-2\", 13 \"utran-7\","
    " 14 \"g450\", 15 \"g480\", 16 \"g750\", 17 \"g380\", 18 \"g410\", 19 \"g710\", 20 \"g810\","
    " 31 \"eutran-1\", 32 \"eutran-2\", 33 \"eutran-3\", 34 \"eutran-4\", 35 \"eutran-5\","
    " 36 \"eutran-6\", 37 \"eutran-7\", 38 \"eutran-8\", 39 \"eutran-9\", 40 \"eutran-10\","
    " 41 \"eutran-11\", 42 \"eutran-12\", 43 \"eutran-13\", 44 \"eutran-14\", 47 \"eutran-17\","
    " 48 \"eutran-18\", 49 \"eutran-19\", 50 \"eutran-20\", 51 \"eutran-21\", 52 \"eutran-22\","
    " 53 \"eutran-23\", 54 \"eutran-24\", 55 \"eutran-25\", 56 \"eutran-26\", 57 \"eutran-27\","
    " 58 \"eutran-28\", 59 \"eutran-29\", 60 \"eutran-30\", 61 \"eutran-31\", 62 \"eutran-32\","
    " 63 \"eutran-33\", 64 \"eutran-34\", 65 \"eutran-35\", 66 \"eutran-36\", 67 \"eutran-37\","
    " 68 \"eutran-38\", 69 \"eutran-39\", 70 \"eutran-40\", 71 \"eutran-41\", 72 \"eutran-42\","
    " 73 \"eutran-43\", 74 \"eutran-44\", 75 \"eutran-45\", 76 \"eutran-46\", 77 \"eutran-47\","
    " 78 \"eutran-48\", 79 \"eutran-49\", 80 \"eutran-50\", 81 \"eutran-51\", 82 \"eutran-52\","
    " 83 \"eutran-53\", 84 \"eutran-54\", 85 \"eutran-55\", 86 \"eutran-56\", 87 \"eutran-57\","
    " 88 \"eutran-58\", 89 \"eutran-59\", 90 \"eutran-60\", 91 \"eutran-61\", 92 \"eutran-62\","
    " 93 \"eutran-63\", 94 \"eutran-64\", 95 \"eutran-65\", 96 \"eutran-66\", 97 \"eutran-67\","
    " 98 \"eutran-68\", 99 \"eutran-69\", 100 \"eutran-70\", 101 \"eutran-71\", 128 \"cdma-bc0\","
    " 129 \"cdma-bc1\", 130 \"cdma-bc2\", 131 \"cdma-bc3\", 132 \"cdma-bc4\", 134 \"cdma-bc5\","
    " 135 \"cdma-bc6\", 136 \"cdma-bc7\", 137 \"cdma-bc8\", 138 \"cdma-bc9\", 139 \"cdma-bc10\","
    " 140 \"cdma-bc11\", 141 \"cdma-bc12\", 142 \"cdma-bc13\", 143 \"cdma-bc14\", 144 \"cdma-bc15\","
    " 145 \"cdma-bc16\", 146 \"cdma-bc17\", 147 \"cdma-bc18\", 148 \"cdma-bc19\", 210 \"utran-10\","
    " 211 \"utran-11\", 212 \"utran-12\", 213 \"utran-13\", 214 \"utran-14\", 219 \"utran-19\","
    " 220 \"utran-20\", 221 \"utran-21\", 222 \"utran-22\", 225 \"utran-25\", 226 \"utran-26\","
    " 232 \"utran-32\", 256 \"any\"" },
  { "KXModemPortType",
    "1 \"unknown\", 2 \"net\", 3 \"at\", 4 \"qcdm\", 5 \"gps\", 6 \"qmi\", 7 \"mbim\", 8 \"audio\","
    " 9 \"ignored\"" },
  { "KXSmsPduType",
    "0 \"unknown\", 1 \"deliver\", 2 \"submit\", 3 \"status-report\", 32 \"cdma-deliver\","
    " 33 \"cdma-submit\", 34 \"cdma-cancellation\", 35 \"cdma-delivery-acknowledgement\","
    " 36 \"cdma-user-acknowledgement\", 37 \"cdma-read-acknowledgement\"" },
  { "KXSmsState",
    "0 \"unknown\", 1 \"stored\", 2 \"receiving\", 3 \"received\", 4 \"sending\", 5 \"sent\"" },
  { "KXSmsDeliveryState",
    "0 \"completed-received\", 1 \"completed-forwarded-unconfirmed\","
    " 2 \"completed-replaced-by-sc\", 32 \"temporary-error-congestion\","
    " 33 \"temporary-error-sme-busy\", 34 \"temporary-error-no-response-from-sme\","
    " 35 \"temporary-error-service-rejected\", 36 \"temporary-error-qos-not-available\","
    " 37 \"temporary-error-in-sme\", 64 \"error-remote-procedure\","
    " 65 \"error-incompatible-destination\", 66 \"error-connection-rejected\","
    " 67 \"error-not-obtainable\", 68 \"error-qos-not-available\","
    " 69 \"error-no-interworking-available\", 70 \"error-validity-period-expired\","
    " 71 \"error-deleted-by-originating-sme\", 72 \"error-deleted-by-sc-administration\","
    " 73 \"error-message-does-not-exist\", 96 \"temporary-fatal-error-congestion\","
    " 97 \"temporary-fatal-error-sme-busy\", 98 \"temporary-fatal-error-no-response-from-sme\","
    " 99 \"temporary-fatal-error-service-rejected\","
    " 100 \"temporary-fatal-error-qos-not-available\", 101 \"temporary-fatal-error-in-sme\","
    " 256 \"unknown\", 512 \"network-problem-address-vacant\","
    " 513 \"network-problem-address-translation-failure\","
    " 514 \"network-problem-network-resource-outage\", 515 \"network-problem-network-failure\","
    " 516 \"network-problem-invalid-teleservice-id\", 517 \"network-problem-other\","
    " 544 \"terminal-problem-no-page-response\", 545 \"terminal-problem-destination-busy\","
    " 546 \"terminal-problem-no-acknowledgment\","
    " 547 \"terminal-problem-destination-resource-shortage\","
    " 548 \"terminal-problem-sms-delivery-postponed\","
    " 549 \"terminal-problem-destination-out-of-service\","
    " 550 \"terminal-problem-destination-no-longer-at-this-address\","
    " 551 \"terminal-problem-other\", 576 \"radio-interface-problem-resource-shortage\","
    " 577 \"radio-interface-problem-incompatibility\", 578 \"radio-interface-problem-other\","
    " 608 \"general-problem-encoding\", 609 \"general-problem-sms-origination-denied\","
    " 610 \"general-problem-sms-termination-denied\","
    " 611 \"general-problem-supplementary-service-not-supported\","
    " 612 \"general-problem-sms-not-supported\","
    " 614 \"general-problem-missing-expected-parameter\","
    " 615 \"general-problem-missing-mandatory-parameter\","
    " 616 \"general-problem-unrecognized-parameter-value\","
    " 617 \"general-problem-unexpected-parameter-value\","
    " 618 \"general-problem-user-data-size-error\", 619 \"general-problem-other\","
    " 768 \"temporary-network-problem-address-vacant\","
    " 769 \"temporary-network-problem-address-translation-failure\","
    " 770 \"temporary-network-problem-network-resource-outage\","
    " 771 \"temporary-network-problem-network-failure\","
    " 772 \"temporary-network-problem-invalid-teleservice-id\","
    " 773 \"temporary-network-problem-other\","
    " 800 \"temporary-terminal-problem-no-page-response\","
    " 801 \"temporary-terminal-problem-destination-busy\","
    " 802 \"temporary-terminal-problem-no-acknowledgment\","
    " 803 \"temporary-terminal-problem-destination-resource-shortage\","
    " 804 \"temporary-terminal-problem-sms-delivery-postponed\","
    " 805 \"temporary-terminal-problem-destination-out-of-service\","
    " 806 \"temporary-terminal-problem-destination-no-longer-at-this-address\","
    " 807 \"temporary-terminal-problem-other\","
    " 832 \"temporary-radio-interface-problem-resource-shortage\","
    " 833 \"temporary-radio-interface-problem-incompatibility\","
    " 834 \"temporary-radio-interface-problem-other\", 864 \"temporary-general-problem-encoding\","
    " 865 \"temporary-general-problem-sms-origination-denied\","
    " 866 \"temporary-general-problem-sms-termination-denied\","
    " 867 \"temporary-general-problem-supplementary-service-not-supported\","
    " 868 \"temporary-general-problem-sms-not-supported\","
    " 870 \"temporary-general-problem-missing-expected-parameter\","
    " 871 \"temporary-general-problem-missing-mandatory-parameter\","
    " 872 \"temporary-general-problem-unrecognized-parameter-value\","
    " 873 \"temporary-general-problem-unexpected-parameter-value\","
    " 874 \"temporary-general-problem-user-data-size-error\","
    " 875 \"temporary-general-problem-other\"" },
  { "KXSmsStorage",
    "0 \"unknown\", 1 \"sm\", 2 \"me\", 3 \"mt\", 4 \"sr\", 5 \"bm\", 6 \"ta\"" },
  { "KXSmsValidityType",
    "0 \"unknown\", 1 \"relative\", 2 \"absolute\", 3 \"enhanced\"" },
  { "KXSmsCdmaTeleserviceId",
    "0 \"unknown\", 4096 \"cmt91\", 4097 \"wpt\", 4098 \"wmt\", 4099 \"vmn\", 4100 \"wap\", 4101 \"wemt\","
    " 4102 \"scpt\", 4103 \"catpt\"" },
  { "KXSmsCdmaServiceCategory",
    "0 \"unknown\", 1 \"emergency-broadcast\", 2 \"administrative\", 3 \"maintenance\","
    " 4 \"general-news-local\", 5 \"general-news-regional\", 6 \"general-news-national\","
    " 7 \"general-news-international\", 8 \"business-news-local\", 9 \"business-news-regional\","
    " 10 \"business-news-national\", 11 \"business-news-international\", 12 \"sports-news-local\","
    " 13 \"sports-news-regional\", 14 \"sports-news-national\", 15 \"sports-news-international\","
    " 16 \"entertainment-news-local\", 17 \"entertainment-news-regional\","
    " 18 \"entertainment-news-national\", 19 \"entertainment-news-international\","
    " 20 \"local-weather\", 21 \"traffic-report\", 22 \"flight-schedules\", 23 \"restaurants\","
    " 24 \"lodgings\", 25 \"retail-directory\", 26 \"advertisements\", 27 \"stock-quotes\","
    " 28 \"employment\", 29 \"hospitals\", 30 \"technology-news\", 31 \"multicategory\","
    " 4096 \"cmas-presidential-alert\", 4097 \"cmas-extreme-threat\", 4098 \"cmas-severe-threat\","
    " 4099 \"cmas-child-abduction-emergency\", 4100 \"cmas-test\"" },
  { "KXModemLocationSource",
    "0 \"none\", 1 \"3gpp-lac-ci\", 2 \"gps-raw\", 4 \"gps-nmea\", 8 \"cdma-bs\", 16 \"gps-unmanaged\","
    " 32 \"agps-msa\", 64 \"agps-msb\"" },
  { "KXModemLocationAssistanceDataType",
    "0 \"none\", 1 \"xtra\"" },
  { "KXModemContactsStorage",
    "0 \"unknown\", 1 \"me\", 2 \"sm\", 3 \"mt\"" },
  { "KXBearerType",
    "0 \"unknown\", 1 \"default\", 2 \"default-attach\", 3 \"dedicated\"" },
  { "KXBearerIpMethod",
    "0 \"unknown\", 1 \"ppp\", 2 \"static\", 3 \"dhcp\"" },
  { "KXBearerIpFamily",
    "0 \"none\", 1 \"ipv4\", 2 \"ipv6\", 4 \"ipv4v6\", 0xFFFFFFFF \"any\"" },
  { "KXBearerAllowedAuth",
    "0 \"unknown\", 1 \"none\", 2 \"pap\", 4 \"chap\", 8 \"mschap\", 16 \"mschapv2\", 32 \"eap\"" },
  { "KXModemCdmaRegistrationState",
    "0 \"unknown\", 1 \"registered\", 2 \"home\", 3 \"roaming\"" },
  { "KXModemCdmaActivationState",
    "0 \"unknown\", 1 \"not-activated\", 2 \"activating\", 3 \"partially-activated\", 4 \"activated\"" },
  { "KXModemCdmaRmProtocol",
    "0 \"unknown\", 1 \"async\", 2 \"packet-relay\", 3 \"packet-network-ppp\","
    " 4 \"packet-network-slip\", 5 \"stu-iii\"" },
  { "KXModem3gppRegistrationState",
    "0 \"idle\", 1 \"home\", 2 \"searching\", 3 \"denied\", 4 \"unknown\", 5 \"roaming\","
    " 6 \"home-sms-only\", 7 \"roaming-sms-only\", 8 \"emergency-only\","
    " 9 \"home-csfb-not-preferred\", 10 \"roaming-csfb-not-preferred\", 11 \"attached-rlos\"" },
  { "KXModem3gppFacility",
    "0 \"none\", 1 \"sim\", 2 \"fixed-dialing\", 4 \"ph-sim\", 8 \"ph-fsim\", 16 \"net-pers\","
    " 32 \"net-sub-pers\", 64 \"provider-pers\", 128 \"corp-pers\"" },
  { "KXModem3gppNetworkAvailability",
    "0 \"unknown\", 1 \"available\", 2 \"current\", 3 \"forbidden\"" },
  { "KXModem3gppSubscriptionState",
    "0 \"unknown\", 1 \"unprovisioned\", 2 \"provisioned\", 3 \"out-of-data\"" },
  { "KXModem3gppUssdSessionState",
    "0 \"unknown\", 1 \"idle\", 2 \"active\", 3 \"user-response\"" },
  { "KXModem3gppEpsUeModeOperation",
    "0 \"unknown\", 1 \"ps-1\", 2 \"ps-2\", 3 \"csps-1\", 4 \"csps-2\"" },
  { "KXFirmwareImageType",
    "0 \"unknown\", 1 \"generic\", 2 \"gobi\"" },
  { "KXOmaFeature",
    "0 \"none\", 1 \"device-provisioning\", 2 \"prl-update\", 4 \"hands-free-activation\"" },
  { "KXOmaSessionType",
    "0 \"unknown\", 10 \"client-initiated-device-configure\", 11 \"client-initiated-prl-update\","
    " 12 \"client-initiated-hands-free-activation\", 20 \"network-initiated-device-configure\","
    " 21 \"network-initiated-prl-update\", 30 \"device-initiated-prl-update\","
    " 31 \"device-initiated-hands-free-activation\"" },
  { "KXOmaSessionState",
    "-1 \"failed\", 0 \"unknown\", 1 \"started\", 2 \"retrying\", 3 \"connecting\", 4 \"connected\","
    " 5 \"authenticated\", 10 \"mdn-downloaded\", 11 \"msid-downloaded\", 12 \"prl-downloaded\","
    " 13 \"mip-profile-downloaded\", 20 \"completed\"" },
  { "KXOmaSessionStateFailedReason",
    "0 \"unknown\", 1 \"network-unavailable\", 2 \"server-unavailable\", 3 \"authentication-failed\","
    " 4 \"max-retry-exceeded\", 5 \"session-cancelled\"" },
  { "KXCallState",
    "0 \"unknown\", 1 \"dialing\", 2 \"ringing-out\", 3 \"ringing-in\", 4 \"active\", 5 \"held\","
    " 6 \"waiting\", 7 \"terminated\"" },
  { "KXCallStateReason",
    "0 \"unknown\", 1 \"outgoing-started\", 2 \"incoming-new\", 3 \"accepted\", 4 \"terminated\","
    " 5 \"refused-or-busy\", 6 \"error\", 7 \"audio-setup-failed\", 8 \"transferred\", 9 \"deflected\"" },
  { "KXCallDirection",
    "0 \"unknown\", 1 \"incoming\", 2 \"outgoing\"" },
  { "KXModemFirmwareUpdateMethod",
    "0 \"none\", 1 \"fastboot\", 2 \"qmi-pdc\"" },
};

// For each RowsCase this finds its TypeCase with a linear scan, splits the row text into items and
// checks each item by position against the class's values array. It then checks that the library's
// own lookup helper maps the value back to the same nick.
static void
test_rows (void)
{
  // Equal table sizes make a type added to type_cases without a rows entry fail here. The name
  // lookup below then checks each rows entry against a type.
  g_assert_cmpuint (G_N_ELEMENTS (rows_cases), ==, G_N_ELEMENTS (type_cases));
  for (const RowsCase &rc : rows_cases) {
    const TypeCase *tc = NULL;
    // The scan does not stop at the first hit, so with duplicate names the last match wins.
    for (const TypeCase &candidate : type_cases)
      if (g_str_equal (candidate.name, rc.type_name))
        tc = &candidate;
    // A rows entry whose name matches no TypeCase stops here, before tc is dereferenced.
    g_assert_nonnull (tc);
    // Logs the type under test, so a failing assertion below can be traced to its table entry.
    g_test_message ("%s", rc.type_name);

    // With a limit of -1, g_strsplit splits at every ", " and returns a NULL-terminated vector,
    // which g_auto frees on scope exit.
    g_auto (GStrv) items = g_strsplit (rc.rows, ", ", -1);
    // The values arrays live in the class structure, so the class must be referenced while they
    // are read; g_autoptr unrefs it on scope exit.
    g_autoptr (GTypeClass) klass = (GTypeClass *) g_type_class_ref (tc->get_type ());
    // For example, KXModemMode's row text splits into 7 items and its n_rows is 7.
    g_assert_cmpuint (g_strv_length (items), ==, tc->n_rows);
    // Stops at the vector's NULL terminator. Indexing values[i] relies on n_values matching
    // n_rows, which test_registration checks.
    for (guint i = 0; items[i]; i++) {
      gint64 value;
      // parse_row returns a newly allocated nick, freed by g_autofree, and stores the row's number
      // in value.
      g_autofree char *nick = kx::test::parse_row (items[i], &value);
      if (tc->is_flags) {
        const GFlagsValue *values = G_FLAGS_CLASS (klass)->values;
        // The cast to guint lets a row written as 0xFFFFFFFF compare with a flags value that has
        // all bits set.
        g_assert_cmpint (values[i].value, ==, (guint) value);
        g_assert_cmpstr (values[i].value_nick, ==, nick);
        /* A mask of exactly one row reads as that row's nick. */
        g_autofree char *text = kx_flags_table_build_string (values, (guint) value);
        // This also covers the zero row: a mask of 0 must read as the nick of the row valued 0
        // (for example "none"), and an all-bits mask must read as "any" rather than a list of
        // every bit.
        g_assert_cmpstr (text, ==, nick);
      } else {
        const GEnumValue *values = G_ENUM_CLASS (klass)->values;
        // Enum rows can be negative, for example -1 "failed" in KXModemState. gint64 holds the
        // value and the comparison is signed.
        g_assert_cmpint (values[i].value, ==, value);
        g_assert_cmpstr (values[i].value_nick, ==, nick);
        // kx_enum_table_get_nick searches the same values table by number and must return exactly
        // the nick registered for that row.
        g_assert_cmpstr (kx_enum_table_get_nick (values, (gint) value), ==, nick);
      }
    }
  }
}

/* C name = prefix + nick in upper case with "-" turned into "_". */
static void
check_c_name (const char *prefix, const char *c_name, const char *nick)
{
  // g_ascii_strup returns an upper-cased copy, so the class's nick is left untouched.
  g_autofree char *upper = g_ascii_strup (nick, -1);
  // g_strdelimit rewrites the copy in place. For example, with prefix "KX_MODEM_BAND_", nick
  // "eutran-1" becomes "EUTRAN_1" and the expected name is "KX_MODEM_BAND_EUTRAN_1".
  g_strdelimit (upper, "-", '_');
  g_autofree char *expected = g_strconcat (prefix, upper, NULL);
  // g_assert_cmpstr reports both strings on mismatch, showing which enumerator breaks the rule.
  g_assert_cmpstr (c_name, ==, expected);
}

// Walks type_cases in order. Each type is checked for a stable GType, its registered name, its
// fundamental kind, its row count and the C name of every row.
static void
test_registration (void)
{
  for (const TypeCase &tc : type_cases) {
    GType type = tc.get_type ();
    // The second call must return the GType the first call registered, not register a new one.
    g_assert_cmpuint (type, ==, tc.get_type ());
    // The registered type name must be exactly the one recorded in the table.
    g_assert_cmpstr (g_type_name (type), ==, tc.name);
    // A type registered as an enum where flags are expected, or the reverse, fails here before any
    // cast below.
    g_assert_true (tc.is_flags ? G_TYPE_IS_FLAGS (type) : G_TYPE_IS_ENUM (type));

    // The class reference keeps values readable for the loop; g_autoptr drops it when this
    // iteration ends.
    g_autoptr (GTypeClass) klass = (GTypeClass *) g_type_class_ref (type);
    if (tc.is_flags) {
      GFlagsClass *fc = G_FLAGS_CLASS (klass);
      // Checks the row count, then the C name of every row against tc.prefix.
      g_assert_cmpuint (fc->n_values, ==, tc.n_rows);
      for (guint i = 0; i < fc->n_values; i++)
        check_c_name (tc.prefix, fc->values[i].value_name, fc->values[i].value_nick);
    } else {
      GEnumClass *ec = G_ENUM_CLASS (klass);
      // Same checks as the flags branch, read through GEnumClass.
      g_assert_cmpuint (ec->n_values, ==, tc.n_rows);
      for (guint i = 0; i < ec->n_values; i++)
        check_c_name (tc.prefix, ec->values[i].value_name, ec->values[i].value_nick);
    }
  }
}

namespace {

// Wraps each typed build_string_from_mask function behind one guint signature so a single table
// can mix flag types. An expected value of NULL means the function must return NULL.
struct MaskCase {
  char *(*build) (guint mask);
  guint       mask;
  const char *expected;
};

} // namespace

// One instance is generated per (type, function) pair. It casts the guint mask to the function's
// parameter type and forwards the returned string, which the caller frees.
template <typename T, char *(*F) (T)>
static char *
build_as_uint (guint mask)
{
  return F (static_cast<T> (mask));
}

static void
test_mask_text (void)
{
  // Traced: KXModemMode 6 = 2|4 gives "2g, 3g". 0 gives the zero row "none", and 0xFFFFFFFF gives
  // "any". KXModemCapability 16 matches no row (rows are 0,1,2,4,8,32,64,any), so the result is
  // NULL. 16|4 keeps only the named bit, giving "gsm-umts". KXBearerIpFamily 7 = 1|2|4 lists
  // ipv4v6 as its own bit. Zero masks for access technology and allowed auth read as "unknown",
  // their zero rows.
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
  // Each case is one call: the returned string is freed by g_autofree, and g_assert_cmpstr also
  // accepts NULL on either side.
  for (const MaskCase &c : cases) {
    g_autofree char *text = c.build (c.mask);
    g_assert_cmpstr (text, ==, c.expected);
  }
}

// Covers single-value lookups: the get_string functions return text the caller does not free, and
// NULL for numbers that have no row.
static void
test_value_text (void)
{
  // 45 lies in the gap between eutran-14 (44) and eutran-17 (47), so there is no nick.
  g_assert_cmpstr (kx_modem_band_get_string ((KXModemBand) 45), ==, NULL);
  // 133 lies between cdma-bc4 (132) and cdma-bc5 (134).
  g_assert_cmpstr (kx_modem_band_get_string ((KXModemBand) 133), ==, NULL);
  g_assert_cmpstr (kx_modem_band_get_string (KX_MODEM_BAND_ANY), ==, "any");
  // For bands, "any" is the plain value 256, not an all-bits mask, because KXModemBand is an enum.
  g_assert_cmpint (KX_MODEM_BAND_ANY, ==, 256);
  g_assert_cmpstr (kx_modem_state_get_string (KX_MODEM_STATE_FAILED), ==, "failed");
  // 12 is one past the last row, connected (11).
  g_assert_cmpstr (kx_modem_state_get_string ((KXModemState) 12), ==, NULL);
  // Negative values are looked up too: -1 is "failed" in KXOmaSessionState.
  g_assert_cmpstr (kx_oma_session_state_get_string ((KXOmaSessionState) -1), ==, "failed");
  // Port type rows start at 1, so 0 has no name.
  g_assert_cmpstr (kx_modem_port_type_get_string ((KXModemPortType) 0), ==, NULL);
  // 3 falls in the gap between 2 and 32.
  g_assert_cmpstr (kx_sms_delivery_state_get_string ((KXSmsDeliveryState) 3), ==, NULL);
  g_assert_cmpstr (kx_sms_delivery_state_get_string (KX_SMS_DELIVERY_STATE_UNKNOWN), ==, "unknown");
  // Here "unknown" is 256, not 0; row 0 is "completed-received".
  g_assert_cmpint (KX_SMS_DELIVERY_STATE_UNKNOWN, ==, 256);
  // In 3GPP registration state, "unknown" is 4 and row 0 is "idle".
  g_assert_cmpint (KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN, ==, 4);
  // A single-bit mask whose nick starts with a digit must come back unchanged.
  g_autofree char *rtt = kx_modem_access_technology_build_string_from_mask (KX_MODEM_ACCESS_TECHNOLOGY_1XRTT);
  g_assert_cmpstr (rtt, ==, "1xrtt");
}

/* Concurrent first calls register the type once and agree on it. */
static void
test_concurrent_registration (void)
{
  // The lambda widens the GType to guintptr. The value handed back is assigned to a GType for the
  // name check.
  GType type = kx::test::assert_first_calls_agree ([] () -> guintptr {
    return kx_sms_cdma_service_category_get_type ();
  });
  // The agreed value must be the type registered under the documented name.
  g_assert_cmpstr (g_type_name (type), ==, "KXSmsCdmaServiceCategory");
}

int
main (int argc, char **argv)
{
  // Parses the standard test options before any test is added.
  g_test_init (&argc, &argv, NULL);
  // Added first, so that in a full run no earlier test in this process has already registered the
  // type under test.
  g_test_add_func ("/enums/concurrent-registration", test_concurrent_registration);
  g_test_add_func ("/enums/registration", test_registration);
  g_test_add_func ("/enums/rows", test_rows);
  g_test_add_func ("/enums/mask-text", test_mask_text);
  g_test_add_func ("/enums/value-text", test_value_text);
  // The result of g_test_run becomes the process exit status.
  return g_test_run ();
}
