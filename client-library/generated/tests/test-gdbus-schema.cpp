/* The generated bindings against the schema, interface by interface: member
 * order, signatures, argument names, GObject names, raw flags, the slot of
 * each member in the class structure, and what the interface type installs. */

#include "kx-gdbus-bearer.h"
#include "kx-gdbus-call.h"
#include "kx-gdbus-manager.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-runtime.h"
#include "kx-gdbus-sim.h"
#include "kx-gdbus-sms.h"
#include "kx-gdbus-test.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

enum class Kind { Method, Signal, Property };

struct ArgRow {
  const char *name;
  const char *signature;
  bool raw;
};

struct MemberRow {
  Kind kind;
  const char *name;
  const char *hyphen;           /* handle signal, GObject signal or GObject property name */
  std::vector<ArgRow> in;       /* method in-arguments, or signal arguments */
  std::vector<ArgRow> out;
  const char *signature;        /* property */
  bool raw;                     /* property */
  size_t offset;                /* of the member's slot in the class structure */
  unsigned slot;                /* counted from 1 after the type header */
};

struct IfaceRow {
  const char *name;
  const char *hyphen;
  GDBusInterfaceInfo *(*info) (void);
  GType (*type) (void);
  GType (*skeleton_type) (void);
  std::vector<MemberRow> members;
};

MemberRow
M (const char *name, const char *hyphen, std::vector<ArgRow> in, std::vector<ArgRow> out,
   size_t offset, unsigned slot)
{
  return { Kind::Method, name, hyphen, in, out, NULL, false, offset, slot };
}

MemberRow
S (const char *name, const char *hyphen, std::vector<ArgRow> args, size_t offset, unsigned slot)
{
  return { Kind::Signal, name, hyphen, args, {}, NULL, false, offset, slot };
}

MemberRow
P (const char *name, const char *hyphen, const char *signature, bool raw, size_t offset,
   unsigned slot)
{
  return { Kind::Property, name, hyphen, {}, {}, signature, raw, offset, slot };
}

#define SLOT(T, member) offsetof (KxGdbus##T##Iface, member)

const std::vector<IfaceRow> schema = {
  { "org.freedesktop.Kolvex1", "org-freedesktop-kolvex1", kx_gdbus_org_freedesktop_kolvex1_interface_info, kx_gdbus_org_freedesktop_kolvex1_get_type, kx_gdbus_org_freedesktop_kolvex1_skeleton_get_type,
    {
      M ("ScanDevices", "handle-scan-devices", {}, {}, SLOT (OrgFreedesktopKolvex1, handle_scan_devices), 3),
      M ("SetLogging", "handle-set-logging", { { "level", "s", false } }, {}, SLOT (OrgFreedesktopKolvex1, handle_set_logging), 4),
      M ("ReportKernelEvent", "handle-report-kernel-event", { { "properties", "a{sv}", false } }, {}, SLOT (OrgFreedesktopKolvex1, handle_report_kernel_event), 2),
      M ("InhibitDevice", "handle-inhibit-device", { { "uid", "s", false }, { "inhibit", "b", false } }, {}, SLOT (OrgFreedesktopKolvex1, handle_inhibit_device), 1),
      P ("Version", "version", "s", false, SLOT (OrgFreedesktopKolvex1, get_version), 5),
    } },
  { "org.freedesktop.Kolvex1.Bearer", "bearer", kx_gdbus_bearer_interface_info, kx_gdbus_bearer_get_type, kx_gdbus_bearer_skeleton_get_type,
    {
      M ("Connect", "handle-connect", {}, {}, SLOT (Bearer, handle_connect), 1),
      M ("Disconnect", "handle-disconnect", {}, {}, SLOT (Bearer, handle_disconnect), 2),
      P ("Interface", "interface", "s", false, SLOT (Bearer, get_interface), 5),
      P ("Connected", "connected", "b", false, SLOT (Bearer, get_connected), 4),
      P ("Suspended", "suspended", "b", false, SLOT (Bearer, get_suspended), 11),
      P ("Ip4Config", "ip4-config", "a{sv}", false, SLOT (Bearer, get_ip4_config), 6),
      P ("Ip6Config", "ip6-config", "a{sv}", false, SLOT (Bearer, get_ip6_config), 7),
      P ("Stats", "stats", "a{sv}", false, SLOT (Bearer, get_stats), 10),
      P ("IpTimeout", "ip-timeout", "u", false, SLOT (Bearer, get_ip_timeout), 8),
      P ("BearerType", "bearer-type", "u", false, SLOT (Bearer, get_bearer_type), 3),
      P ("Properties", "properties", "a{sv}", false, SLOT (Bearer, get_properties), 9),
    } },
  { "org.freedesktop.Kolvex1.Sim", "sim", kx_gdbus_sim_interface_info, kx_gdbus_sim_get_type, kx_gdbus_sim_skeleton_get_type,
    {
      M ("SendPin", "handle-send-pin", { { "pin", "s", false } }, {}, SLOT (Sim, handle_send_pin), 3),
      M ("SendPuk", "handle-send-puk", { { "puk", "s", false }, { "pin", "s", false } }, {}, SLOT (Sim, handle_send_puk), 4),
      M ("EnablePin", "handle-enable-pin", { { "pin", "s", false }, { "enabled", "b", false } }, {}, SLOT (Sim, handle_enable_pin), 2),
      M ("ChangePin", "handle-change-pin", { { "old_pin", "s", false }, { "new_pin", "s", false } }, {}, SLOT (Sim, handle_change_pin), 1),
      P ("Active", "active", "b", false, SLOT (Sim, get_active), 5),
      P ("SimIdentifier", "sim-identifier", "s", false, SLOT (Sim, get_sim_identifier), 11),
      P ("Imsi", "imsi", "s", false, SLOT (Sim, get_imsi), 8),
      P ("Eid", "eid", "s", false, SLOT (Sim, get_eid), 6),
      P ("OperatorIdentifier", "operator-identifier", "s", false, SLOT (Sim, get_operator_identifier), 9),
      P ("OperatorName", "operator-name", "s", false, SLOT (Sim, get_operator_name), 10),
      P ("EmergencyNumbers", "emergency-numbers", "as", false, SLOT (Sim, get_emergency_numbers), 7),
    } },
  { "org.freedesktop.Kolvex1.Sms", "sms", kx_gdbus_sms_interface_info, kx_gdbus_sms_get_type, kx_gdbus_sms_skeleton_get_type,
    {
      M ("Send", "handle-send", {}, {}, SLOT (Sms, handle_send), 1),
      M ("Store", "handle-store", { { "storage", "u", false } }, {}, SLOT (Sms, handle_store), 2),
      P ("State", "state", "u", false, SLOT (Sms, get_state), 13),
      P ("PduType", "pdu-type", "u", false, SLOT (Sms, get_pdu_type), 10),
      P ("Number", "number", "s", false, SLOT (Sms, get_number), 9),
      P ("Text", "text", "s", false, SLOT (Sms, get_text), 16),
      P ("Data", "data", "ay", true, SLOT (Sms, get_data), 4),
      P ("SMSC", "smsc", "s", false, SLOT (Sms, get_smsc), 12),
      P ("Validity", "validity", "(uv)", false, SLOT (Sms, get_validity), 18),
      P ("Class", "class", "i", false, SLOT (Sms, get_class), 3),
      P ("TeleserviceId", "teleservice-id", "u", false, SLOT (Sms, get_teleservice_id), 15),
      P ("ServiceCategory", "service-category", "u", false, SLOT (Sms, get_service_category), 11),
      P ("DeliveryReportRequest", "delivery-report-request", "b", false, SLOT (Sms, get_delivery_report_request), 5),
      P ("MessageReference", "message-reference", "u", false, SLOT (Sms, get_message_reference), 8),
      P ("Timestamp", "timestamp", "s", false, SLOT (Sms, get_timestamp), 17),
      P ("DischargeTimestamp", "discharge-timestamp", "s", false, SLOT (Sms, get_discharge_timestamp), 7),
      P ("DeliveryState", "delivery-state", "u", false, SLOT (Sms, get_delivery_state), 6),
      P ("Storage", "storage", "u", false, SLOT (Sms, get_storage), 14),
    } },
  { "org.freedesktop.Kolvex1.Call", "call", kx_gdbus_call_interface_info, kx_gdbus_call_get_type, kx_gdbus_call_skeleton_get_type,
    {
      M ("Start", "handle-start", {}, {}, SLOT (Call, handle_start), 7),
      M ("Accept", "handle-accept", {}, {}, SLOT (Call, handle_accept), 1),
      M ("Deflect", "handle-deflect", { { "number", "s", false } }, {}, SLOT (Call, handle_deflect), 2),
      M ("JoinMultiparty", "handle-join-multiparty", {}, {}, SLOT (Call, handle_join_multiparty), 4),
      M ("LeaveMultiparty", "handle-leave-multiparty", {}, {}, SLOT (Call, handle_leave_multiparty), 5),
      M ("Hangup", "handle-hangup", {}, {}, SLOT (Call, handle_hangup), 3),
      M ("SendDtmf", "handle-send-dtmf", { { "dtmf", "s", false } }, {}, SLOT (Call, handle_send_dtmf), 6),
      S ("DtmfReceived", "dtmf-received", { { "dtmf", "s", false } }, SLOT (Call, dtmf_received), 15),
      S ("StateChanged", "state-changed", { { "old", "i", false }, { "new", "i", false }, { "reason", "u", false } }, SLOT (Call, state_changed), 16),
      P ("State", "state", "i", false, SLOT (Call, get_state), 13),
      P ("StateReason", "state-reason", "i", false, SLOT (Call, get_state_reason), 14),
      P ("Direction", "direction", "i", false, SLOT (Call, get_direction), 10),
      P ("Number", "number", "s", false, SLOT (Call, get_number), 12),
      P ("Multiparty", "multiparty", "b", false, SLOT (Call, get_multiparty), 11),
      P ("AudioPort", "audio-port", "s", false, SLOT (Call, get_audio_port), 9),
      P ("AudioFormat", "audio-format", "a{sv}", false, SLOT (Call, get_audio_format), 8),
    } },
  { "org.freedesktop.Kolvex1.Test", "test", kx_gdbus_test_interface_info, kx_gdbus_test_get_type, kx_gdbus_test_skeleton_get_type,
    {
      M ("SetProfile", "handle-set-profile", { { "id", "s", false }, { "plugin", "s", false }, { "ports", "as", false } }, {}, SLOT (Test, handle_set_profile), 1),
    } },
  { "org.freedesktop.Kolvex1.Modem", "modem", kx_gdbus_modem_interface_info, kx_gdbus_modem_get_type, kx_gdbus_modem_skeleton_get_type,
    {
      M ("Enable", "handle-enable", { { "enable", "b", false } }, {}, SLOT (Modem, handle_enable), 4),
      M ("ListBearers", "handle-list-bearers", {}, { { "bearers", "ao", false } }, SLOT (Modem, handle_list_bearers), 6),
      M ("CreateBearer", "handle-create-bearer", { { "properties", "a{sv}", false } }, { { "path", "o", false } }, SLOT (Modem, handle_create_bearer), 2),
      M ("DeleteBearer", "handle-delete-bearer", { { "bearer", "o", false } }, {}, SLOT (Modem, handle_delete_bearer), 3),
      M ("Reset", "handle-reset", {}, {}, SLOT (Modem, handle_reset), 7),
      M ("FactoryReset", "handle-factory-reset", { { "code", "s", false } }, {}, SLOT (Modem, handle_factory_reset), 5),
      M ("SetPowerState", "handle-set-power-state", { { "state", "u", false } }, {}, SLOT (Modem, handle_set_power_state), 11),
      M ("SetCurrentCapabilities", "handle-set-current-capabilities", { { "capabilities", "u", false } }, {}, SLOT (Modem, handle_set_current_capabilities), 9),
      M ("SetCurrentModes", "handle-set-current-modes", { { "modes", "(uu)", false } }, {}, SLOT (Modem, handle_set_current_modes), 10),
      M ("SetCurrentBands", "handle-set-current-bands", { { "bands", "au", false } }, {}, SLOT (Modem, handle_set_current_bands), 8),
      M ("SetPrimarySimSlot", "handle-set-primary-sim-slot", { { "sim_slot", "u", false } }, {}, SLOT (Modem, handle_set_primary_sim_slot), 12),
      M ("Command", "handle-command", { { "cmd", "s", false }, { "timeout", "u", false } }, { { "response", "s", false } }, SLOT (Modem, handle_command), 1),
      S ("StateChanged", "state-changed", { { "old", "i", false }, { "new", "i", false }, { "reason", "u", false } }, SLOT (Modem, state_changed), 47),
      P ("Sim", "sim", "o", false, SLOT (Modem, get_sim), 37),
      P ("SimSlots", "sim-slots", "ao", false, SLOT (Modem, get_sim_slots), 38),
      P ("PrimarySimSlot", "primary-sim-slot", "u", false, SLOT (Modem, get_primary_sim_slot), 34),
      P ("Bearers", "bearers", "ao", false, SLOT (Modem, get_bearers), 14),
      P ("SupportedCapabilities", "supported-capabilities", "au", false, SLOT (Modem, get_supported_capabilities), 42),
      P ("CurrentCapabilities", "current-capabilities", "u", false, SLOT (Modem, get_current_capabilities), 18),
      P ("MaxBearers", "max-bearers", "u", false, SLOT (Modem, get_max_bearers), 27),
      P ("MaxActiveBearers", "max-active-bearers", "u", false, SLOT (Modem, get_max_active_bearers), 26),
      P ("Manufacturer", "manufacturer", "s", false, SLOT (Modem, get_manufacturer), 25),
      P ("Model", "model", "s", false, SLOT (Modem, get_model), 28),
      P ("Revision", "revision", "s", false, SLOT (Modem, get_revision), 35),
      P ("CarrierConfiguration", "carrier-configuration", "s", false, SLOT (Modem, get_carrier_configuration), 15),
      P ("CarrierConfigurationRevision", "carrier-configuration-revision", "s", false, SLOT (Modem, get_carrier_configuration_revision), 16),
      P ("HardwareRevision", "hardware-revision", "s", false, SLOT (Modem, get_hardware_revision), 24),
      P ("DeviceIdentifier", "device-identifier", "s", false, SLOT (Modem, get_device_identifier), 21),
      P ("Device", "device", "s", false, SLOT (Modem, get_device), 20),
      P ("Drivers", "drivers", "as", false, SLOT (Modem, get_drivers), 22),
      P ("Plugin", "plugin", "s", false, SLOT (Modem, get_plugin), 30),
      P ("PrimaryPort", "primary-port", "s", false, SLOT (Modem, get_primary_port), 33),
      P ("Ports", "ports", "a(su)", false, SLOT (Modem, get_ports), 31),
      P ("EquipmentIdentifier", "equipment-identifier", "s", false, SLOT (Modem, get_equipment_identifier), 23),
      P ("UnlockRequired", "unlock-required", "u", false, SLOT (Modem, get_unlock_required), 45),
      P ("UnlockRetries", "unlock-retries", "a{uu}", false, SLOT (Modem, get_unlock_retries), 46),
      P ("State", "state", "i", false, SLOT (Modem, get_state), 39),
      P ("StateFailedReason", "state-failed-reason", "u", false, SLOT (Modem, get_state_failed_reason), 40),
      P ("AccessTechnologies", "access-technologies", "u", false, SLOT (Modem, get_access_technologies), 13),
      P ("SignalQuality", "signal-quality", "(ub)", false, SLOT (Modem, get_signal_quality), 36),
      P ("OwnNumbers", "own-numbers", "as", false, SLOT (Modem, get_own_numbers), 29),
      P ("PowerState", "power-state", "u", false, SLOT (Modem, get_power_state), 32),
      P ("SupportedModes", "supported-modes", "a(uu)", false, SLOT (Modem, get_supported_modes), 44),
      P ("CurrentModes", "current-modes", "(uu)", false, SLOT (Modem, get_current_modes), 19),
      P ("SupportedBands", "supported-bands", "au", false, SLOT (Modem, get_supported_bands), 41),
      P ("CurrentBands", "current-bands", "au", false, SLOT (Modem, get_current_bands), 17),
      P ("SupportedIpFamilies", "supported-ip-families", "u", false, SLOT (Modem, get_supported_ip_families), 43),
    } },
  { "org.freedesktop.Kolvex1.Modem.Firmware", "modem-firmware", kx_gdbus_modem_firmware_interface_info, kx_gdbus_modem_firmware_get_type, kx_gdbus_modem_firmware_skeleton_get_type,
    {
      M ("List", "handle-list", {}, { { "selected", "s", false }, { "installed", "aa{sv}", false } }, SLOT (ModemFirmware, handle_list), 1),
      M ("Select", "handle-select", { { "uniqueid", "s", false } }, {}, SLOT (ModemFirmware, handle_select), 2),
      P ("UpdateSettings", "update-settings", "(ua{sv})", false, SLOT (ModemFirmware, get_update_settings), 3),
    } },
  { "org.freedesktop.Kolvex1.Modem.Location", "modem-location", kx_gdbus_modem_location_interface_info, kx_gdbus_modem_location_get_type, kx_gdbus_modem_location_skeleton_get_type,
    {
      M ("Setup", "handle-setup", { { "sources", "u", false }, { "signal_location", "b", false } }, {}, SLOT (ModemLocation, handle_setup), 5),
      M ("GetLocation", "handle-get-location", {}, { { "Location", "a{uv}", false } }, SLOT (ModemLocation, handle_get_location), 1),
      M ("SetSuplServer", "handle-set-supl-server", { { "supl", "s", false } }, {}, SLOT (ModemLocation, handle_set_supl_server), 4),
      M ("InjectAssistanceData", "handle-inject-assistance-data", { { "data", "ay", true } }, {}, SLOT (ModemLocation, handle_inject_assistance_data), 2),
      M ("SetGpsRefreshRate", "handle-set-gps-refresh-rate", { { "rate", "u", false } }, {}, SLOT (ModemLocation, handle_set_gps_refresh_rate), 3),
      P ("Capabilities", "capabilities", "u", false, SLOT (ModemLocation, get_capabilities), 7),
      P ("SupportedAssistanceData", "supported-assistance-data", "u", false, SLOT (ModemLocation, get_supported_assistance_data), 13),
      P ("Enabled", "enabled", "u", false, SLOT (ModemLocation, get_enabled), 8),
      P ("SignalsLocation", "signals-location", "b", false, SLOT (ModemLocation, get_signals_location), 11),
      P ("Location", "location", "a{uv}", false, SLOT (ModemLocation, get_location), 10),
      P ("SuplServer", "supl-server", "s", false, SLOT (ModemLocation, get_supl_server), 12),
      P ("AssistanceDataServers", "assistance-data-servers", "as", false, SLOT (ModemLocation, get_assistance_data_servers), 6),
      P ("GpsRefreshRate", "gps-refresh-rate", "u", false, SLOT (ModemLocation, get_gps_refresh_rate), 9),
    } },
  { "org.freedesktop.Kolvex1.Modem.Messaging", "modem-messaging", kx_gdbus_modem_messaging_interface_info, kx_gdbus_modem_messaging_get_type, kx_gdbus_modem_messaging_skeleton_get_type,
    {
      M ("List", "handle-list", {}, { { "result", "ao", false } }, SLOT (ModemMessaging, handle_list), 3),
      M ("Delete", "handle-delete", { { "path", "o", false } }, {}, SLOT (ModemMessaging, handle_delete), 2),
      M ("Create", "handle-create", { { "properties", "a{sv}", false } }, { { "path", "o", false } }, SLOT (ModemMessaging, handle_create), 1),
      S ("Added", "added", { { "path", "o", false }, { "received", "b", false } }, SLOT (ModemMessaging, added), 7),
      S ("Deleted", "deleted", { { "path", "o", false } }, SLOT (ModemMessaging, deleted), 8),
      P ("Messages", "messages", "ao", false, SLOT (ModemMessaging, get_messages), 5),
      P ("SupportedStorages", "supported-storages", "au", false, SLOT (ModemMessaging, get_supported_storages), 6),
      P ("DefaultStorage", "default-storage", "u", false, SLOT (ModemMessaging, get_default_storage), 4),
    } },
  { "org.freedesktop.Kolvex1.Modem.Modem3gpp", "modem3gpp", kx_gdbus_modem3gpp_interface_info, kx_gdbus_modem3gpp_get_type, kx_gdbus_modem3gpp_skeleton_get_type,
    {
      M ("Register", "handle-register", { { "operator_id", "s", false } }, {}, SLOT (Modem3gpp, handle_register), 1),
      M ("Scan", "handle-scan", {}, { { "results", "aa{sv}", false } }, SLOT (Modem3gpp, handle_scan), 2),
      M ("SetEpsUeModeOperation", "handle-set-eps-ue-mode-operation", { { "mode", "u", false } }, {}, SLOT (Modem3gpp, handle_set_eps_ue_mode_operation), 3),
      M ("SetInitialEpsBearerSettings", "handle-set-initial-eps-bearer-settings", { { "settings", "a{sv}", false } }, {}, SLOT (Modem3gpp, handle_set_initial_eps_bearer_settings), 4),
      P ("Imei", "imei", "s", false, SLOT (Modem3gpp, get_imei), 7),
      P ("RegistrationState", "registration-state", "u", false, SLOT (Modem3gpp, get_registration_state), 13),
      P ("OperatorCode", "operator-code", "s", false, SLOT (Modem3gpp, get_operator_code), 10),
      P ("OperatorName", "operator-name", "s", false, SLOT (Modem3gpp, get_operator_name), 11),
      P ("EnabledFacilityLocks", "enabled-facility-locks", "u", false, SLOT (Modem3gpp, get_enabled_facility_locks), 5),
      P ("SubscriptionState", "subscription-state", "u", false, SLOT (Modem3gpp, get_subscription_state), 14),
      P ("EpsUeModeOperation", "eps-ue-mode-operation", "u", false, SLOT (Modem3gpp, get_eps_ue_mode_operation), 6),
      P ("Pco", "pco", "a(ubay)", false, SLOT (Modem3gpp, get_pco), 12),
      P ("InitialEpsBearer", "initial-eps-bearer", "o", false, SLOT (Modem3gpp, get_initial_eps_bearer), 8),
      P ("InitialEpsBearerSettings", "initial-eps-bearer-settings", "a{sv}", false, SLOT (Modem3gpp, get_initial_eps_bearer_settings), 9),
    } },
  { "org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd", "modem3gpp-ussd", kx_gdbus_modem3gpp_ussd_interface_info, kx_gdbus_modem3gpp_ussd_get_type, kx_gdbus_modem3gpp_ussd_skeleton_get_type,
    {
      M ("Initiate", "handle-initiate", { { "command", "s", false } }, { { "reply", "s", false } }, SLOT (Modem3gppUssd, handle_initiate), 2),
      M ("Respond", "handle-respond", { { "response", "s", false } }, { { "reply", "s", false } }, SLOT (Modem3gppUssd, handle_respond), 3),
      M ("Cancel", "handle-cancel", {}, {}, SLOT (Modem3gppUssd, handle_cancel), 1),
      P ("State", "state", "u", false, SLOT (Modem3gppUssd, get_state), 6),
      P ("NetworkNotification", "network-notification", "s", false, SLOT (Modem3gppUssd, get_network_notification), 4),
      P ("NetworkRequest", "network-request", "s", false, SLOT (Modem3gppUssd, get_network_request), 5),
    } },
  { "org.freedesktop.Kolvex1.Modem.ModemCdma", "modem-cdma", kx_gdbus_modem_cdma_interface_info, kx_gdbus_modem_cdma_get_type, kx_gdbus_modem_cdma_skeleton_get_type,
    {
      M ("Activate", "handle-activate", { { "carrier_code", "s", false } }, {}, SLOT (ModemCdma, handle_activate), 1),
      M ("ActivateManual", "handle-activate-manual", { { "properties", "a{sv}", false } }, {}, SLOT (ModemCdma, handle_activate_manual), 2),
      S ("ActivationStateChanged", "activation-state-changed", { { "activation_state", "u", false }, { "activation_error", "u", false }, { "status_changes", "a{sv}", false } }, SLOT (ModemCdma, activation_state_changed), 10),
      P ("ActivationState", "activation-state", "u", false, SLOT (ModemCdma, get_activation_state), 3),
      P ("Meid", "meid", "s", false, SLOT (ModemCdma, get_meid), 7),
      P ("Esn", "esn", "s", false, SLOT (ModemCdma, get_esn), 5),
      P ("Sid", "sid", "u", false, SLOT (ModemCdma, get_sid), 9),
      P ("Nid", "nid", "u", false, SLOT (ModemCdma, get_nid), 8),
      P ("Cdma1xRegistrationState", "cdma1x-registration-state", "u", false, SLOT (ModemCdma, get_cdma1x_registration_state), 4),
      P ("EvdoRegistrationState", "evdo-registration-state", "u", false, SLOT (ModemCdma, get_evdo_registration_state), 6),
    } },
  { "org.freedesktop.Kolvex1.Modem.Oma", "modem-oma", kx_gdbus_modem_oma_interface_info, kx_gdbus_modem_oma_get_type, kx_gdbus_modem_oma_skeleton_get_type,
    {
      M ("Setup", "handle-setup", { { "features", "u", false } }, {}, SLOT (ModemOma, handle_setup), 3),
      M ("StartClientInitiatedSession", "handle-start-client-initiated-session", { { "session_type", "u", false } }, {}, SLOT (ModemOma, handle_start_client_initiated_session), 4),
      M ("AcceptNetworkInitiatedSession", "handle-accept-network-initiated-session", { { "session_id", "u", false }, { "accept", "b", false } }, {}, SLOT (ModemOma, handle_accept_network_initiated_session), 1),
      M ("CancelSession", "handle-cancel-session", {}, {}, SLOT (ModemOma, handle_cancel_session), 2),
      S ("SessionStateChanged", "session-state-changed", { { "old_session_state", "i", false }, { "new_session_state", "i", false }, { "session_state_failed_reason", "u", false } }, SLOT (ModemOma, session_state_changed), 9),
      P ("Features", "features", "u", false, SLOT (ModemOma, get_features), 5),
      P ("PendingNetworkInitiatedSessions", "pending-network-initiated-sessions", "a(uu)", false, SLOT (ModemOma, get_pending_network_initiated_sessions), 6),
      P ("SessionType", "session-type", "u", false, SLOT (ModemOma, get_session_type), 8),
      P ("SessionState", "session-state", "i", false, SLOT (ModemOma, get_session_state), 7),
    } },
  { "org.freedesktop.Kolvex1.Modem.Signal", "modem-signal", kx_gdbus_modem_signal_interface_info, kx_gdbus_modem_signal_get_type, kx_gdbus_modem_signal_skeleton_get_type,
    {
      M ("Setup", "handle-setup", { { "rate", "u", false } }, {}, SLOT (ModemSignal, handle_setup), 1),
      P ("Rate", "rate", "u", false, SLOT (ModemSignal, get_rate), 7),
      P ("Cdma", "cdma", "a{sv}", false, SLOT (ModemSignal, get_cdma), 2),
      P ("Evdo", "evdo", "a{sv}", false, SLOT (ModemSignal, get_evdo), 3),
      P ("Gsm", "gsm", "a{sv}", false, SLOT (ModemSignal, get_gsm), 4),
      P ("Umts", "umts", "a{sv}", false, SLOT (ModemSignal, get_umts), 8),
      P ("Lte", "lte", "a{sv}", false, SLOT (ModemSignal, get_lte), 5),
      P ("Nr5g", "nr5g", "a{sv}", false, SLOT (ModemSignal, get_nr5g), 6),
    } },
  { "org.freedesktop.Kolvex1.Modem.Simple", "modem-simple", kx_gdbus_modem_simple_interface_info, kx_gdbus_modem_simple_get_type, kx_gdbus_modem_simple_skeleton_get_type,
    {
      M ("Connect", "handle-connect", { { "properties", "a{sv}", false } }, { { "bearer", "o", false } }, SLOT (ModemSimple, handle_connect), 1),
      M ("Disconnect", "handle-disconnect", { { "bearer", "o", false } }, {}, SLOT (ModemSimple, handle_disconnect), 2),
      M ("GetStatus", "handle-get-status", {}, { { "properties", "a{sv}", false } }, SLOT (ModemSimple, handle_get_status), 3),
    } },
  { "org.freedesktop.Kolvex1.Modem.Time", "modem-time", kx_gdbus_modem_time_interface_info, kx_gdbus_modem_time_get_type, kx_gdbus_modem_time_skeleton_get_type,
    {
      M ("GetNetworkTime", "handle-get-network-time", {}, { { "time", "s", false } }, SLOT (ModemTime, handle_get_network_time), 1),
      S ("NetworkTimeChanged", "network-time-changed", { { "time", "s", false } }, SLOT (ModemTime, network_time_changed), 3),
      P ("NetworkTimezone", "network-timezone", "a{sv}", false, SLOT (ModemTime, get_network_timezone), 2),
    } },
  { "org.freedesktop.Kolvex1.Modem.Voice", "modem-voice", kx_gdbus_modem_voice_interface_info, kx_gdbus_modem_voice_get_type, kx_gdbus_modem_voice_skeleton_get_type,
    {
      M ("ListCalls", "handle-list-calls", {}, { { "result", "ao", false } }, SLOT (ModemVoice, handle_list_calls), 8),
      M ("DeleteCall", "handle-delete-call", { { "path", "o", false } }, {}, SLOT (ModemVoice, handle_delete_call), 4),
      M ("CreateCall", "handle-create-call", { { "properties", "a{sv}", false } }, { { "path", "o", false } }, SLOT (ModemVoice, handle_create_call), 3),
      M ("HoldAndAccept", "handle-hold-and-accept", {}, {}, SLOT (ModemVoice, handle_hold_and_accept), 7),
      M ("HangupAndAccept", "handle-hangup-and-accept", {}, {}, SLOT (ModemVoice, handle_hangup_and_accept), 6),
      M ("HangupAll", "handle-hangup-all", {}, {}, SLOT (ModemVoice, handle_hangup_all), 5),
      M ("Transfer", "handle-transfer", {}, {}, SLOT (ModemVoice, handle_transfer), 9),
      M ("CallWaitingSetup", "handle-call-waiting-setup", { { "enable", "b", false } }, {}, SLOT (ModemVoice, handle_call_waiting_setup), 2),
      M ("CallWaitingQuery", "handle-call-waiting-query", {}, { { "status", "b", false } }, SLOT (ModemVoice, handle_call_waiting_query), 1),
      S ("CallAdded", "call-added", { { "path", "o", false } }, SLOT (ModemVoice, call_added), 12),
      S ("CallDeleted", "call-deleted", { { "path", "o", false } }, SLOT (ModemVoice, call_deleted), 13),
      P ("Calls", "calls", "ao", false, SLOT (ModemVoice, get_calls), 10),
      P ("EmergencyOnly", "emergency-only", "b", false, SLOT (ModemVoice, get_emergency_only), 11),
    } },
};

/* The GObject type a value of this signature travels as. */
GType
value_type (const char *signature, bool raw)
{
  if (raw)
    return G_TYPE_VARIANT;
  if (strcmp (signature, "b") == 0)
    return G_TYPE_BOOLEAN;
  if (strcmp (signature, "i") == 0)
    return G_TYPE_INT;
  if (strcmp (signature, "u") == 0)
    return G_TYPE_UINT;
  if (strcmp (signature, "s") == 0 || strcmp (signature, "o") == 0)
    return G_TYPE_STRING;
  if (strcmp (signature, "as") == 0 || strcmp (signature, "ao") == 0)
    return G_TYPE_STRV;
  return G_TYPE_VARIANT;
}

void
check_args (GDBusArgInfo **args, const std::vector<ArgRow> &expected)
{
  gsize n = 0;
  for (; args != NULL && args[n] != NULL; n++) {
    g_assert_cmpuint (n, <, expected.size ());
    auto arg = reinterpret_cast<const KxGdbusArgInfo *> (args[n]);
    g_assert_cmpstr (arg->parent.name, ==, expected[n].name);
    g_assert_cmpstr (arg->parent.signature, ==, expected[n].signature);
    g_assert_null (arg->parent.annotations);
    g_assert_cmpint (arg->use_gvariant, ==, expected[n].raw);
  }
  g_assert_cmpuint (n, ==, expected.size ());
}

void
check_signal_params (GType itype, const char *name, GType return_type, bool with_invocation,
                     const std::vector<ArgRow> &args)
{
  GSignalQuery query;
  g_signal_query (g_signal_lookup (name, itype), &query);
  g_assert_cmpstr (query.signal_name, ==, name);
  g_assert_true (query.signal_flags & G_SIGNAL_RUN_LAST);
  g_assert_true (query.return_type == return_type);
  g_assert_cmpuint (query.n_params, ==, args.size () + (with_invocation ? 1 : 0));
  guint i = 0;
  if (with_invocation)
    g_assert_true (query.param_types[i++] == G_TYPE_DBUS_METHOD_INVOCATION);
  for (const ArgRow &arg : args)
    g_assert_true (query.param_types[i++] == value_type (arg.signature, arg.raw));
}

void
check_property_spec (gpointer iface, const MemberRow &row)
{
  GParamSpec *pspec = g_object_interface_find_property (iface, row.hyphen);
  g_assert_nonnull (pspec);
  g_assert_true (pspec->value_type == value_type (row.signature, row.raw));
  g_assert_cmpint (pspec->flags, ==, 227);
  g_assert_cmpstr (g_param_spec_get_nick (pspec), ==, row.name);
  g_assert_cmpstr (g_param_spec_get_blurb (pspec), ==, row.name);
  if (pspec->value_type == G_TYPE_UINT)
    g_assert_cmpuint (G_PARAM_SPEC_UINT (pspec)->maximum, ==, G_MAXUINT32);
  if (pspec->value_type == G_TYPE_INT)
    g_assert_cmpint (G_PARAM_SPEC_INT (pspec)->minimum, ==, G_MININT32);
  if (pspec->value_type == G_TYPE_VARIANT)
    g_assert_true (g_variant_type_equal (G_PARAM_SPEC_VARIANT (pspec)->type,
                                         G_VARIANT_TYPE (row.signature)));
}

/* A value of any signature, told apart by n from the default and from the
 * values made for other properties. */
GVariant *
sample_value (const GVariantType *type, int n)
{
  if (g_variant_type_is_dict_entry (type))
    return g_variant_new_dict_entry (sample_value (g_variant_type_key (type), n),
                                     sample_value (g_variant_type_value (type), n));
  if (g_variant_type_is_tuple (type)) {
    std::vector<GVariant *> children;
    for (const GVariantType *t = g_variant_type_first (type); t != NULL; t = g_variant_type_next (t))
      children.push_back (sample_value (t, n));
    return g_variant_new_tuple (children.data (), children.size ());
  }
  if (g_variant_type_is_array (type)) {
    GVariant *element = sample_value (g_variant_type_element (type), n);
    return g_variant_new_array (NULL, &element, 1);
  }
  if (g_variant_type_is_variant (type))
    return g_variant_new_variant (g_variant_new_int32 (n));
  switch (g_variant_type_peek_string (type)[0]) {
  case 'b': return g_variant_new_boolean (TRUE);
  case 'y': return g_variant_new_byte (n);
  case 'i': return g_variant_new_int32 (-n);
  case 'u': return g_variant_new_uint32 (n);
  case 'o': {
    g_autofree gchar *path = g_strdup_printf ("/p%d", n);
    return g_variant_new_object_path (path);
  }
  default: return g_variant_new_take_string (g_strdup_printf ("p%d", n));
  }
}

void
check_slot_reads_property (GObject *skeleton, gpointer vtable, const MemberRow &member, int n)
{
  g_autoptr (GVariant) sample = g_variant_ref_sink (sample_value (G_VARIANT_TYPE (member.signature), n));
  GValue value = G_VALUE_INIT;
  if (member.raw) {
    g_value_init (&value, G_TYPE_VARIANT);
    g_value_set_variant (&value, sample);
  } else {
    g_dbus_gvariant_to_gvalue (sample, &value);
  }
  g_object_set_property (skeleton, member.hyphen, &value);

  gpointer slot = *reinterpret_cast<gpointer *> (static_cast<char *> (vtable) + member.offset);
  GType type = value_type (member.signature, member.raw);
  if (type == G_TYPE_BOOLEAN)
    g_assert_true (reinterpret_cast<gboolean (*) (GObject *)> (slot) (skeleton));
  else if (type == G_TYPE_INT)
    g_assert_cmpint (reinterpret_cast<gint (*) (GObject *)> (slot) (skeleton), ==, -n);
  else if (type == G_TYPE_UINT)
    g_assert_cmpuint (reinterpret_cast<guint (*) (GObject *)> (slot) (skeleton), ==, n);
  else if (type == G_TYPE_STRING)
    g_assert_cmpstr (reinterpret_cast<const gchar *(*) (GObject *)> (slot) (skeleton), ==,
                     g_value_get_string (&value));
  else if (type == G_TYPE_STRV)
    g_assert_cmpstrv (reinterpret_cast<const gchar *const *(*) (GObject *)> (slot) (skeleton),
                      static_cast<const gchar *const *> (g_value_get_boxed (&value)));
  else
    g_assert_true (g_variant_equal (reinterpret_cast<GVariant *(*) (GObject *)> (slot) (skeleton),
                                    sample));
  g_value_unset (&value);
}

void
test_interface (gconstpointer data)
{
  auto row = static_cast<const IfaceRow *> (data);
  auto info = reinterpret_cast<const KxGdbusInterfaceInfo *> (row->info ());
  GType itype = row->type ();
  gpointer iface = g_type_default_interface_ref (itype);
  gsize m = 0, s = 0, p = 0;
  unsigned n_slots = 0;

  g_assert_cmpstr (info->parent.name, ==, row->name);
  g_assert_cmpstr (info->hyphen_name, ==, row->hyphen);
  g_assert_null (info->parent.annotations);
  g_assert_cmpint (info->parent.ref_count, ==, -1);

  for (const MemberRow &member : row->members) {
    /* The slot: counted from 1 after the type header. */
    g_assert_cmpuint (member.offset, ==, sizeof (GTypeInterface) + (member.slot - 1) * sizeof (gpointer));
    n_slots++;

    if (member.kind == Kind::Method) {
      auto method = reinterpret_cast<const KxGdbusMethodInfo *> (info->parent.methods[m++]);
      g_assert_nonnull (method);
      g_assert_cmpstr (method->parent.name, ==, member.name);
      g_assert_cmpstr (method->signal_name, ==, member.hyphen);
      g_assert_false (method->pass_fdlist);
      g_assert_null (method->parent.annotations);
      check_args (method->parent.in_args, member.in);
      check_args (method->parent.out_args, member.out);
      check_signal_params (itype, member.hyphen, G_TYPE_BOOLEAN, true, member.in);
    } else if (member.kind == Kind::Signal) {
      auto signal = reinterpret_cast<const KxGdbusSignalInfo *> (info->parent.signals[s++]);
      g_assert_nonnull (signal);
      g_assert_cmpstr (signal->parent.name, ==, member.name);
      g_assert_cmpstr (signal->signal_name, ==, member.hyphen);
      g_assert_null (signal->parent.annotations);
      check_args (signal->parent.args, member.in);
      check_signal_params (itype, member.hyphen, G_TYPE_NONE, false, member.in);
    } else {
      auto property = reinterpret_cast<const KxGdbusPropertyInfo *> (info->parent.properties[p++]);
      g_assert_nonnull (property);
      g_assert_cmpstr (property->parent.name, ==, member.name);
      g_assert_cmpstr (property->parent.signature, ==, member.signature);
      g_assert_cmpint (property->parent.flags, ==, G_DBUS_PROPERTY_INFO_FLAGS_READABLE);
      g_assert_null (property->parent.annotations);
      g_assert_cmpstr (property->hyphen_name, ==, member.hyphen);
      g_assert_cmpint (property->use_gvariant, ==, member.raw);
      g_assert_true (property->emits_changed_signal);
      check_property_spec (iface, member);
    }
  }
  g_assert_null (info->parent.methods[m]);
  g_assert_null (info->parent.signals[s]);
  g_assert_null (info->parent.properties[p]);

  /* The slots are the members, each once. */
  std::vector<bool> seen (n_slots + 1, false);
  for (const MemberRow &member : row->members) {
    g_assert_cmpuint (member.slot, >=, 1);
    g_assert_cmpuint (member.slot, <=, n_slots);
    g_assert_false (seen[member.slot]);
    seen[member.slot] = true;
  }

  /* Property n of the schema is GObject property n of the skeleton, so a
   * value set by name comes back through that property's own slot. */
  g_autoptr (GObject) skeleton = G_OBJECT (g_object_new (row->skeleton_type (), NULL));
  gpointer vtable = g_type_interface_peek (G_OBJECT_GET_CLASS (skeleton), itype);
  int index = 0;
  for (const MemberRow &member : row->members)
    if (member.kind == Kind::Property)
      check_slot_reads_property (skeleton, vtable, member, ++index);
  g_type_default_interface_unref (iface);
}

void
test_totals (void)
{
  gsize counts[4] = { schema.size (), 0, 0, 0 };
  for (const IfaceRow &row : schema)
    for (const MemberRow &member : row.members)
      counts[1 + static_cast<int> (member.kind)]++;
  g_assert_cmpuint (counts[0], ==, 18);
  g_assert_cmpuint (counts[1], ==, 69);
  g_assert_cmpuint (counts[2], ==, 10);
  g_assert_cmpuint (counts[3], ==, 120);
}

void
test_override_properties (void)
{
  struct {
    guint (*override) (GObjectClass *, guint);
    GType (*skeleton) (void);
    guint first;
    guint last;
  } cases[] = {
    { kx_gdbus_bearer_override_properties, kx_gdbus_bearer_skeleton_get_type, 1, 9 },
    { kx_gdbus_modem_override_properties, kx_gdbus_modem_skeleton_get_type, 1, 34 },
    { kx_gdbus_modem_oma_override_properties, kx_gdbus_modem_oma_skeleton_get_type, 1, 4 },
    { kx_gdbus_modem_simple_override_properties, kx_gdbus_modem_simple_skeleton_get_type, 1, 0 },
    { kx_gdbus_test_override_properties, kx_gdbus_test_skeleton_get_type, 1, 0 },
    { kx_gdbus_sms_override_properties, kx_gdbus_sms_skeleton_get_type, 10, 25 },
    { kx_gdbus_sim_override_properties, kx_gdbus_sim_skeleton_get_type, 10, 16 },
    { kx_gdbus_org_freedesktop_kolvex1_override_properties,
      kx_gdbus_org_freedesktop_kolvex1_skeleton_get_type, 5, 5 },
  };

  /* A fresh class that implements the interface through its skeleton parent. */
  for (const auto &c : cases) {
    GTypeInfo info = {};
    GTypeQuery query;
    g_type_query (c.skeleton (), &query);
    info.class_size = query.class_size;
    info.instance_size = query.instance_size;
    /* GObject resets the property handlers of every new class. */
    info.class_init = [] (gpointer klass, gpointer) {
      G_OBJECT_CLASS (klass)->get_property = [] (GObject *, guint, GValue *, GParamSpec *) {};
      G_OBJECT_CLASS (klass)->set_property = [] (GObject *, guint, const GValue *, GParamSpec *) {};
    };
    g_autofree gchar *name = g_strdup_printf ("TestOverride%s", g_type_name (c.skeleton ()));
    GType type = g_type_register_static (c.skeleton (), name, &info, GTypeFlags (0));
    GObjectClass *klass = G_OBJECT_CLASS (g_type_class_ref (type));
    g_assert_cmpuint (c.override (klass, c.first), ==, c.last);
    g_type_class_unref (klass);
  }
}

} // namespace

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/bindings/schema/totals", test_totals);
  g_test_add_func ("/bindings/schema/override-properties", test_override_properties);
  for (const IfaceRow &row : schema) {
    g_autofree gchar *path = g_strdup_printf ("/bindings/schema/%s", row.hyphen);
    g_test_add_data_func (path, &row, test_interface);
  }
  return g_test_run ();
}
