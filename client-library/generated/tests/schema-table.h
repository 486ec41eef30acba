/*
 * Describes each interface as plain data: one IfaceRow per interface, holding the functions that
 * return its introspection data, its interface type and its skeleton type, plus one MemberRow per
 * method, signal and property. The M, S and P helpers fill the fields that fit their kind and
 * leave the others empty, and SLOT turns a class-structure member into its byte offset. Each
 * interface lists its methods, then its signals, then its properties. The slot numbers follow a
 * different order from the list order; the comment on the schema table shows it.
 */
#pragma once

/* The schema of the service's interfaces as the binding tests expect it:
 * per interface its members in schema order, with argument names and
 * signatures, GObject names, raw flags and class-structure slots. */

#include "kx-gdbus-bearer.h"
#include "kx-gdbus-call.h"
#include "kx-gdbus-manager.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"
#include "kx-gdbus-sms.h"
#include "kx-gdbus-test.h"

#include <cstddef>
#include <vector>

/* Decides which MemberRow fields mean anything: only methods use out, only properties use
   signature and raw, and in holds method in-arguments or signal arguments. */
enum class Kind { Method, Signal, Property };

/* One argument of a method or signal, as it appears in the schema. */
struct ArgRow {
  /* The argument name exactly as written in the schema, with underscores kept ("old_pin",
     "sim_slot"). */
  const char *name;
  /* A D-Bus type signature, from single types ("s", "u") to containers such as "a{sv}", "(uu)" or
     "aa{sv}". */
  const char *signature;
  /* True only for the "ay" arguments that are handed over as a variant of their signature instead
     of being converted; in this table only the "data" argument of InjectAssistanceData is raw. */
  bool raw;
};

/* One member of an interface. The fields a kind does not use are empty: no arguments for a
   property, and a NULL signature with raw false for a method or signal. */
struct MemberRow {
  /* Chosen by the helper that builds the row (M, S or P), never set by hand in the table. */
  Kind kind;
  /* The D-Bus member name in the schema's own capitalisation, such as "SetPowerState" or "SMSC". */
  const char *name;
  /* Formed by hyphenating the D-Bus name at each capital that follows a lower-case letter or
     digit, and lower-casing it: "SetPowerState" gives "handle-set-power-state", "Ip4Config" gives
     "ip4-config", "Cdma1xRegistrationState" gives "cdma1x-registration-state". A run of capitals
     stays together, so "SMSC" gives "smsc". */
  const char *hyphen;           /* handle signal, GObject signal or GObject property name */
  /* Kept in argument order, since that is the order of the values in the D-Bus tuple. */
  std::vector<ArgRow> in;       /* method in-arguments, or signal arguments */
  /* Method out-arguments, in reply order; empty for methods that return nothing and for every
     signal and property. */
  std::vector<ArgRow> out;
  /* NULL for methods and signals. */
  const char *signature;        /* property */
  /* In this table only the Sms property "Data" ("ay") is raw. */
  bool raw;                     /* property */
  /* A byte offset from SLOT, so it depends on the layout of the generated class structure. */
  size_t offset;                /* of the member's slot in the class structure */
  /* In every row the numbering puts the handle_ slots of the methods first, then the get_ slots of
     the properties, then the signal slots, each group sorted by C member name. For Bearer:
     handle_connect 1 and handle_disconnect 2, then get_bearer_type 3 through get_suspended 11. For
     Call: the properties end at get_state_reason 14, so the signals follow as dtmf_received 15 and
     state_changed 16. */
  unsigned slot;                /* counted from 1 after the type header */
};

/* One D-Bus interface with the accessors that the generated header declares for it. */
struct IfaceRow {
  /* The full D-Bus interface name. */
  const char *name;
  /* The generated name: the root interface hyphenates its whole name ("org-freedesktop-kolvex1"),
     while the others drop the "org.freedesktop.Kolvex1." prefix and hyphenate what remains
     ("Modem.Modem3gpp.Ussd" gives "modem3gpp-ussd"). */
  const char *hyphen;
  /* Returns the interface's static introspection data, which can be compared member by member
     against the rows. */
  GDBusInterfaceInfo *(*info) (void);
  /* The interface type's get_type function; called lazily, so no type is registered until a test
     asks for it. */
  GType (*type) (void);
  /* The skeleton type's get_type function, which registers the skeleton side on its first call. */
  GType (*skeleton_type) (void);
  /* Methods first, then signals, then properties; within each group the schema's order is kept,
     not the sorted slot order. */
  std::vector<MemberRow> members;
};

/* Builds a method row; signature stays NULL and raw false because they describe properties only. */
inline MemberRow
M (const char *name, const char *hyphen, std::vector<ArgRow> in, std::vector<ArgRow> out,
   size_t offset, unsigned slot)
{
  /* Aggregate initialisation in the field order of MemberRow, so adding or reordering a field
     there means changing all three builders. */
  return { Kind::Method, name, hyphen, in, out, NULL, false, offset, slot };
}

/* Builds a signal row; its arguments go into in, and out is left empty because signals have no
   reply. */
inline MemberRow
S (const char *name, const char *hyphen, std::vector<ArgRow> args, size_t offset, unsigned slot)
{
  /* Signal rows hold no signature or raw flag of their own; the signatures of their arguments are
     in the ArgRows. */
  return { Kind::Signal, name, hyphen, args, {}, NULL, false, offset, slot };
}

/* Builds a property row with no arguments; signature and raw describe the property's own value. */
inline MemberRow
P (const char *name, const char *hyphen, const char *signature, bool raw, size_t offset,
   unsigned slot)
{
  /* Both argument lists stay empty, so a test that walks in or out sees nothing for a property. */
  return { Kind::Property, name, hyphen, {}, {}, signature, raw, offset, slot };
}

/* Pastes the type name into the generated class-structure name, so SLOT (Bearer, get_connected) is
   offsetof (KxGdbusBearerIface, get_connected) and SLOT (ModemCdma, handle_activate) uses
   KxGdbusModemCdmaIface. A wrong member name fails to compile instead of giving a bad offset. */
#define SLOT(T, member) offsetof (KxGdbus##T##Iface, member)

/* An inline variable, so every test source that includes the header shares one table. It is built
   during dynamic initialisation, and the type functions in it are only stored there, not called,
   so building it registers no types. */
inline const std::vector<IfaceRow> schema = {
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
