/* The type check of every public client function: given a value of another
 * type (or NULL), each logs the critical message that names the function and
 * the documented condition, returns its neutral value, and an asynchronous
 * starter never calls its callback. */

#include "kx-bearer.h"
#include "kx-modem-3gpp-ussd.h"
#include "kx-modem-cdma.h"
#include "kx-modem-time.h"
#include "kx-modem-simple.h"
#include "kx-modem-3gpp.h"
#include "kx-sim.h"
#include "kx-test-errors.h"

#include <functional>

namespace {

struct Check {
  const char *pattern;          /* "FUNCTION: assertion 'CONDITION' failed" */
  std::function<bool (gpointer wrong)> call;  /* true when the result is neutral */
};

} // namespace

static void
never_called (GObject *, GAsyncResult *, gpointer)
{
  g_assert_not_reached ();
}

#define SIM "assertion 'KX_IS_SIM (self)' failed"

static const Check checks[] = {
  { "kx_sim_get_path: " SIM, [] (gpointer w) { return kx_sim_get_path ((KXSim *) w) == NULL; } },
  { "kx_sim_dup_path: " SIM, [] (gpointer w) { return kx_sim_dup_path ((KXSim *) w) == NULL; } },
  { "kx_sim_get_active: " SIM, [] (gpointer w) { return !kx_sim_get_active ((KXSim *) w); } },
  { "kx_sim_get_identifier: " SIM, [] (gpointer w) { return kx_sim_get_identifier ((KXSim *) w) == NULL; } },
  { "kx_sim_dup_identifier: " SIM, [] (gpointer w) { return kx_sim_dup_identifier ((KXSim *) w) == NULL; } },
  { "kx_sim_get_imsi: " SIM, [] (gpointer w) { return kx_sim_get_imsi ((KXSim *) w) == NULL; } },
  { "kx_sim_dup_imsi: " SIM, [] (gpointer w) { return kx_sim_dup_imsi ((KXSim *) w) == NULL; } },
  { "kx_sim_get_eid: " SIM, [] (gpointer w) { return kx_sim_get_eid ((KXSim *) w) == NULL; } },
  { "kx_sim_dup_eid: " SIM, [] (gpointer w) { return kx_sim_dup_eid ((KXSim *) w) == NULL; } },
  { "kx_sim_get_operator_identifier: " SIM, [] (gpointer w) { return kx_sim_get_operator_identifier ((KXSim *) w) == NULL; } },
  { "kx_sim_dup_operator_identifier: " SIM, [] (gpointer w) { return kx_sim_dup_operator_identifier ((KXSim *) w) == NULL; } },
  { "kx_sim_get_operator_name: " SIM, [] (gpointer w) { return kx_sim_get_operator_name ((KXSim *) w) == NULL; } },
  { "kx_sim_dup_operator_name: " SIM, [] (gpointer w) { return kx_sim_dup_operator_name ((KXSim *) w) == NULL; } },
  { "kx_sim_get_emergency_numbers: " SIM, [] (gpointer w) { return kx_sim_get_emergency_numbers ((KXSim *) w) == NULL; } },
  { "kx_sim_dup_emergency_numbers: " SIM, [] (gpointer w) { return kx_sim_dup_emergency_numbers ((KXSim *) w) == NULL; } },
  { "kx_sim_send_pin: " SIM, [] (gpointer w) { kx_sim_send_pin ((KXSim *) w, "1", NULL, never_called, NULL); return true; } },
  { "kx_sim_send_pin_finish: " SIM, [] (gpointer w) { return !kx_sim_send_pin_finish ((KXSim *) w, NULL, NULL); } },
  { "kx_sim_send_pin_sync: " SIM, [] (gpointer w) { return !kx_sim_send_pin_sync ((KXSim *) w, "1", NULL, NULL); } },
  { "kx_sim_send_puk: " SIM, [] (gpointer w) { kx_sim_send_puk ((KXSim *) w, "1", "2", NULL, never_called, NULL); return true; } },
  { "kx_sim_send_puk_finish: " SIM, [] (gpointer w) { return !kx_sim_send_puk_finish ((KXSim *) w, NULL, NULL); } },
  { "kx_sim_send_puk_sync: " SIM, [] (gpointer w) { return !kx_sim_send_puk_sync ((KXSim *) w, "1", "2", NULL, NULL); } },
  { "kx_sim_enable_pin: " SIM, [] (gpointer w) { kx_sim_enable_pin ((KXSim *) w, "1", NULL, never_called, NULL); return true; } },
  { "kx_sim_enable_pin_finish: " SIM, [] (gpointer w) { return !kx_sim_enable_pin_finish ((KXSim *) w, NULL, NULL); } },
  { "kx_sim_enable_pin_sync: " SIM, [] (gpointer w) { return !kx_sim_enable_pin_sync ((KXSim *) w, "1", NULL, NULL); } },
  { "kx_sim_disable_pin: " SIM, [] (gpointer w) { kx_sim_disable_pin ((KXSim *) w, "1", NULL, never_called, NULL); return true; } },
  { "kx_sim_disable_pin_finish: " SIM, [] (gpointer w) { return !kx_sim_disable_pin_finish ((KXSim *) w, NULL, NULL); } },
  { "kx_sim_disable_pin_sync: " SIM, [] (gpointer w) { return !kx_sim_disable_pin_sync ((KXSim *) w, "1", NULL, NULL); } },
  { "kx_sim_change_pin: " SIM, [] (gpointer w) { kx_sim_change_pin ((KXSim *) w, "1", "2", NULL, never_called, NULL); return true; } },
  { "kx_sim_change_pin_finish: " SIM, [] (gpointer w) { return !kx_sim_change_pin_finish ((KXSim *) w, NULL, NULL); } },
  { "kx_sim_change_pin_sync: " SIM, [] (gpointer w) { return !kx_sim_change_pin_sync ((KXSim *) w, "1", "2", NULL, NULL); } },

#define BEARER "assertion 'KX_IS_BEARER (self)' failed"
#define B(w) ((KXBearer *) (w))
  { "kx_bearer_get_path: " BEARER, [] (gpointer w) { return kx_bearer_get_path (B (w)) == NULL; } },
  { "kx_bearer_dup_path: " BEARER, [] (gpointer w) { return kx_bearer_dup_path (B (w)) == NULL; } },
  { "kx_bearer_get_interface: " BEARER, [] (gpointer w) { return kx_bearer_get_interface (B (w)) == NULL; } },
  { "kx_bearer_dup_interface: " BEARER, [] (gpointer w) { return kx_bearer_dup_interface (B (w)) == NULL; } },
  { "kx_bearer_get_connected: " BEARER, [] (gpointer w) { return !kx_bearer_get_connected (B (w)); } },
  { "kx_bearer_get_suspended: " BEARER, [] (gpointer w) { return !kx_bearer_get_suspended (B (w)); } },
  { "kx_bearer_get_ip_timeout: " BEARER, [] (gpointer w) { return kx_bearer_get_ip_timeout (B (w)) == 0; } },
  { "kx_bearer_get_bearer_type: " BEARER, [] (gpointer w) { return kx_bearer_get_bearer_type (B (w)) == KX_BEARER_TYPE_UNKNOWN; } },
  { "kx_bearer_get_ipv4_config: " BEARER, [] (gpointer w) { return kx_bearer_get_ipv4_config (B (w)) == NULL; } },
  { "kx_bearer_peek_ipv4_config: " BEARER, [] (gpointer w) { return kx_bearer_peek_ipv4_config (B (w)) == NULL; } },
  { "kx_bearer_get_ipv6_config: " BEARER, [] (gpointer w) { return kx_bearer_get_ipv6_config (B (w)) == NULL; } },
  { "kx_bearer_peek_ipv6_config: " BEARER, [] (gpointer w) { return kx_bearer_peek_ipv6_config (B (w)) == NULL; } },
  { "kx_bearer_get_properties: " BEARER, [] (gpointer w) { return kx_bearer_get_properties (B (w)) == NULL; } },
  { "kx_bearer_peek_properties: " BEARER, [] (gpointer w) { return kx_bearer_peek_properties (B (w)) == NULL; } },
  { "kx_bearer_get_stats: " BEARER, [] (gpointer w) { return kx_bearer_get_stats (B (w)) == NULL; } },
  { "kx_bearer_peek_stats: " BEARER, [] (gpointer w) { return kx_bearer_peek_stats (B (w)) == NULL; } },
  { "kx_bearer_connect: " BEARER, [] (gpointer w) { kx_bearer_connect (B (w), NULL, never_called, NULL); return true; } },
  { "kx_bearer_connect_finish: " BEARER, [] (gpointer w) { return !kx_bearer_connect_finish (B (w), NULL, NULL); } },
  { "kx_bearer_connect_sync: " BEARER, [] (gpointer w) { return !kx_bearer_connect_sync (B (w), NULL, NULL); } },
  { "kx_bearer_disconnect: " BEARER, [] (gpointer w) { kx_bearer_disconnect (B (w), NULL, never_called, NULL); return true; } },
  { "kx_bearer_disconnect_finish: " BEARER, [] (gpointer w) { return !kx_bearer_disconnect_finish (B (w), NULL, NULL); } },
  { "kx_bearer_disconnect_sync: " BEARER, [] (gpointer w) { return !kx_bearer_disconnect_sync (B (w), NULL, NULL); } },

#define USSD "assertion 'KX_IS_MODEM_3GPP_USSD (self)' failed"
#define U(w) ((KXModem3gppUssd *) (w))
  { "kx_modem_3gpp_ussd_get_path: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_get_path (U (w)) == NULL; } },
  { "kx_modem_3gpp_ussd_dup_path: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_dup_path (U (w)) == NULL; } },
  { "kx_modem_3gpp_ussd_get_network_request: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_get_network_request (U (w)) == NULL; } },
  { "kx_modem_3gpp_ussd_dup_network_request: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_dup_network_request (U (w)) == NULL; } },
  { "kx_modem_3gpp_ussd_get_network_notification: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_get_network_notification (U (w)) == NULL; } },
  { "kx_modem_3gpp_ussd_dup_network_notification: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_dup_network_notification (U (w)) == NULL; } },
  { "kx_modem_3gpp_ussd_get_state: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_get_state (U (w)) == KX_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN; } },
  { "kx_modem_3gpp_ussd_initiate: " USSD, [] (gpointer w) { kx_modem_3gpp_ussd_initiate (U (w), "*100#", NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_ussd_initiate_finish: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_initiate_finish (U (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_ussd_initiate_sync: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_initiate_sync (U (w), "*100#", NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_ussd_respond: " USSD, [] (gpointer w) { kx_modem_3gpp_ussd_respond (U (w), "1", NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_ussd_respond_finish: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_respond_finish (U (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_ussd_respond_sync: " USSD, [] (gpointer w) { return kx_modem_3gpp_ussd_respond_sync (U (w), "1", NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_ussd_cancel: " USSD, [] (gpointer w) { kx_modem_3gpp_ussd_cancel (U (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_ussd_cancel_finish: " USSD, [] (gpointer w) { return !kx_modem_3gpp_ussd_cancel_finish (U (w), NULL, NULL); } },
  { "kx_modem_3gpp_ussd_cancel_sync: " USSD, [] (gpointer w) { return !kx_modem_3gpp_ussd_cancel_sync (U (w), NULL, NULL); } },

#define CDMA "assertion 'KX_IS_MODEM_CDMA (self)' failed"
#define C(w) ((KXModemCdma *) (w))
  { "kx_modem_cdma_get_path: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_path (C (w)) == NULL; } },
  { "kx_modem_cdma_dup_path: " CDMA, [] (gpointer w) { return kx_modem_cdma_dup_path (C (w)) == NULL; } },
  { "kx_modem_cdma_get_meid: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_meid (C (w)) == NULL; } },
  { "kx_modem_cdma_dup_meid: " CDMA, [] (gpointer w) { return kx_modem_cdma_dup_meid (C (w)) == NULL; } },
  { "kx_modem_cdma_get_esn: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_esn (C (w)) == NULL; } },
  { "kx_modem_cdma_dup_esn: " CDMA, [] (gpointer w) { return kx_modem_cdma_dup_esn (C (w)) == NULL; } },
  { "kx_modem_cdma_get_sid: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_sid (C (w)) == 99999; } },
  { "kx_modem_cdma_get_nid: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_nid (C (w)) == 99999; } },
  { "kx_modem_cdma_get_cdma1x_registration_state: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_cdma1x_registration_state (C (w)) == KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN; } },
  { "kx_modem_cdma_get_evdo_registration_state: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_evdo_registration_state (C (w)) == KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN; } },
  { "kx_modem_cdma_get_activation_state: " CDMA, [] (gpointer w) { return kx_modem_cdma_get_activation_state (C (w)) == KX_MODEM_CDMA_ACTIVATION_STATE_UNKNOWN; } },
  { "kx_modem_cdma_activate: " CDMA, [] (gpointer w) { kx_modem_cdma_activate (C (w), "1", NULL, never_called, NULL); return true; } },
  { "kx_modem_cdma_activate_finish: " CDMA, [] (gpointer w) { return !kx_modem_cdma_activate_finish (C (w), NULL, NULL); } },
  { "kx_modem_cdma_activate_sync: " CDMA, [] (gpointer w) { return !kx_modem_cdma_activate_sync (C (w), "1", NULL, NULL); } },
  { "kx_modem_cdma_activate_manual: " CDMA, [] (gpointer w) {
      g_autoptr (KXCdmaManualActivationProperties) p = kx_cdma_manual_activation_properties_new ();
      kx_modem_cdma_activate_manual (C (w), p, NULL, never_called, NULL);
      return true;
    } },
  { "kx_modem_cdma_activate_manual_finish: " CDMA, [] (gpointer w) { return !kx_modem_cdma_activate_manual_finish (C (w), NULL, NULL); } },
  { "kx_modem_cdma_activate_manual_sync: " CDMA, [] (gpointer w) {
      g_autoptr (KXCdmaManualActivationProperties) p = kx_cdma_manual_activation_properties_new ();
      return !kx_modem_cdma_activate_manual_sync (C (w), p, NULL, NULL);
    } },

#define TIME "assertion 'KX_IS_MODEM_TIME (self)' failed"
#define T(w) ((KXModemTime *) (w))
  { "kx_modem_time_get_path: " TIME, [] (gpointer w) { return kx_modem_time_get_path (T (w)) == NULL; } },
  { "kx_modem_time_dup_path: " TIME, [] (gpointer w) { return kx_modem_time_dup_path (T (w)) == NULL; } },
  { "kx_modem_time_get_network_timezone: " TIME, [] (gpointer w) { return kx_modem_time_get_network_timezone (T (w)) == NULL; } },
  { "kx_modem_time_peek_network_timezone: " TIME, [] (gpointer w) { return kx_modem_time_peek_network_timezone (T (w)) == NULL; } },
  { "kx_modem_time_get_network_time: " TIME, [] (gpointer w) { kx_modem_time_get_network_time (T (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_time_get_network_time_finish: " TIME, [] (gpointer w) { return kx_modem_time_get_network_time_finish (T (w), NULL, NULL) == NULL; } },
  { "kx_modem_time_get_network_time_sync: " TIME, [] (gpointer w) { return kx_modem_time_get_network_time_sync (T (w), NULL, NULL) == NULL; } },

#define SIMPLE "assertion 'KX_IS_MODEM_SIMPLE (self)' failed"
#define S(w) ((KXModemSimple *) (w))
  { "kx_modem_simple_get_path: " SIMPLE, [] (gpointer w) { return kx_modem_simple_get_path (S (w)) == NULL; } },
  { "kx_modem_simple_dup_path: " SIMPLE, [] (gpointer w) { return kx_modem_simple_dup_path (S (w)) == NULL; } },
  { "kx_modem_simple_connect: " SIMPLE, [] (gpointer w) {
      g_autoptr (KXSimpleConnectProperties) p = kx_simple_connect_properties_new ();
      kx_modem_simple_connect (S (w), p, NULL, never_called, NULL);
      return true;
    } },
  { "kx_modem_simple_connect_finish: " SIMPLE, [] (gpointer w) { return kx_modem_simple_connect_finish (S (w), NULL, NULL) == NULL; } },
  { "kx_modem_simple_connect_sync: " SIMPLE, [] (gpointer w) {
      g_autoptr (KXSimpleConnectProperties) p = kx_simple_connect_properties_new ();
      return kx_modem_simple_connect_sync (S (w), p, NULL, NULL) == NULL;
    } },
  { "kx_modem_simple_disconnect: " SIMPLE, [] (gpointer w) { kx_modem_simple_disconnect (S (w), NULL, NULL, never_called, NULL); return true; } },
  { "kx_modem_simple_disconnect_finish: " SIMPLE, [] (gpointer w) { return !kx_modem_simple_disconnect_finish (S (w), NULL, NULL); } },
  { "kx_modem_simple_disconnect_sync: " SIMPLE, [] (gpointer w) { return !kx_modem_simple_disconnect_sync (S (w), NULL, NULL, NULL); } },
  { "kx_modem_simple_get_status: " SIMPLE, [] (gpointer w) { kx_modem_simple_get_status (S (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_simple_get_status_finish: " SIMPLE, [] (gpointer w) { return kx_modem_simple_get_status_finish (S (w), NULL, NULL) == NULL; } },
  { "kx_modem_simple_get_status_sync: " SIMPLE, [] (gpointer w) { return kx_modem_simple_get_status_sync (S (w), NULL, NULL) == NULL; } },

#define M3GPP "assertion 'KX_IS_MODEM_3GPP (self)' failed"
#define M(w) ((KXModem3gpp *) (w))
  { "kx_modem_3gpp_get_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_path (M (w)) == NULL; } },
  { "kx_modem_3gpp_dup_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_path (M (w)) == NULL; } },
  { "kx_modem_3gpp_get_imei: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_imei (M (w)) == NULL; } },
  { "kx_modem_3gpp_dup_imei: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_imei (M (w)) == NULL; } },
  { "kx_modem_3gpp_get_operator_code: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_operator_code (M (w)) == NULL; } },
  { "kx_modem_3gpp_dup_operator_code: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_operator_code (M (w)) == NULL; } },
  { "kx_modem_3gpp_get_operator_name: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_operator_name (M (w)) == NULL; } },
  { "kx_modem_3gpp_dup_operator_name: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_operator_name (M (w)) == NULL; } },
  { "kx_modem_3gpp_get_registration_state: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_registration_state (M (w)) == KX_MODEM_3GPP_REGISTRATION_STATE_IDLE; } },
  { "kx_modem_3gpp_get_enabled_facility_locks: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_enabled_facility_locks (M (w)) == KX_MODEM_3GPP_FACILITY_NONE; } },
  { "kx_modem_3gpp_get_eps_ue_mode_operation: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_eps_ue_mode_operation (M (w)) == KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_path (M (w)) == NULL; } },
  { "kx_modem_3gpp_dup_initial_eps_bearer_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_initial_eps_bearer_path (M (w)) == NULL; } },
  { "kx_modem_3gpp_get_pco: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_pco (M (w)) == NULL; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_settings: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_settings (M (w)) == NULL; } },
  { "kx_modem_3gpp_peek_initial_eps_bearer_settings: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_peek_initial_eps_bearer_settings (M (w)) == NULL; } },
  { "kx_modem_3gpp_register: " M3GPP, [] (gpointer w) { kx_modem_3gpp_register (M (w), "1", NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_register_finish: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_register_finish (M (w), NULL, NULL); } },
  { "kx_modem_3gpp_register_sync: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_register_sync (M (w), "1", NULL, NULL); } },
  { "kx_modem_3gpp_scan: " M3GPP, [] (gpointer w) { kx_modem_3gpp_scan (M (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_scan_finish: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_scan_finish (M (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_scan_sync: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_scan_sync (M (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_set_eps_ue_mode_operation: " M3GPP, [] (gpointer w) { kx_modem_3gpp_set_eps_ue_mode_operation (M (w), KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_1, NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_set_eps_ue_mode_operation_finish: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_set_eps_ue_mode_operation_finish (M (w), NULL, NULL); } },
  { "kx_modem_3gpp_set_eps_ue_mode_operation_sync: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_set_eps_ue_mode_operation_sync (M (w), KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_1, NULL, NULL); } },
  { "kx_modem_3gpp_set_initial_eps_bearer_settings: " M3GPP, [] (gpointer w) {
      g_autoptr (KXBearerProperties) p = kx_bearer_properties_new ();
      kx_modem_3gpp_set_initial_eps_bearer_settings (M (w), p, NULL, never_called, NULL);
      return true;
    } },
  { "kx_modem_3gpp_set_initial_eps_bearer_settings_finish: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_set_initial_eps_bearer_settings_finish (M (w), NULL, NULL); } },
  { "kx_modem_3gpp_set_initial_eps_bearer_settings_sync: " M3GPP, [] (gpointer w) {
      g_autoptr (KXBearerProperties) p = kx_bearer_properties_new ();
      return !kx_modem_3gpp_set_initial_eps_bearer_settings_sync (M (w), p, NULL, NULL);
    } },
  { "kx_modem_3gpp_get_initial_eps_bearer: " M3GPP, [] (gpointer w) { kx_modem_3gpp_get_initial_eps_bearer (M (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_finish: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_finish (M (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_sync: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_sync (M (w), NULL, NULL) == NULL; } },
};

/* NULL, and an object of another type, draw the critical. */
static void
test_type_checks (void)
{
  g_autoptr (GObject) other = G_OBJECT (g_object_new (G_TYPE_OBJECT, NULL));

  for (const Check &check : checks)
    for (gpointer wrong : { (gpointer) NULL, (gpointer) other }) {
      g_test_message ("%s", check.pattern);
      g_assert_true (kx::test::assert_critical (check.pattern, [&] { return check.call (wrong); }));
    }
  /* Let any wrongly scheduled callback show itself. */
  while (g_main_context_iteration (NULL, FALSE))
    ;
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/client/checks/type-checks", test_type_checks);
  return g_test_run ();
}
