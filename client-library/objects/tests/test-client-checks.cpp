/* The type check of every public client function: given a value of another
 * type (or NULL), each logs the critical message that names the function and
 * the documented condition, returns its neutral value, and an asynchronous
 * starter never calls its callback. */

#include "kx-sim.h"
#include "kx-modem-firmware.h"
#include "kx-modem-location.h"
#include "kx-modem-signal.h"
#include "kx-modem-oma.h"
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

#define FIRMWARE "assertion 'KX_IS_MODEM_FIRMWARE (self)' failed"
#define FW(w) ((KXModemFirmware *) (w))
  { "kx_modem_firmware_get_path: " FIRMWARE, [] (gpointer w) { return kx_modem_firmware_get_path (FW (w)) == NULL; } },
  { "kx_modem_firmware_dup_path: " FIRMWARE, [] (gpointer w) { return kx_modem_firmware_dup_path (FW (w)) == NULL; } },
  { "kx_modem_firmware_get_update_settings: " FIRMWARE, [] (gpointer w) { return kx_modem_firmware_get_update_settings (FW (w)) == NULL; } },
  { "kx_modem_firmware_peek_update_settings: " FIRMWARE, [] (gpointer w) { return kx_modem_firmware_peek_update_settings (FW (w)) == NULL; } },
  { "kx_modem_firmware_select: " FIRMWARE, [] (gpointer w) { kx_modem_firmware_select (FW (w), "fw", NULL, never_called, NULL); return true; } },
  { "kx_modem_firmware_select_finish: " FIRMWARE, [] (gpointer w) { return !kx_modem_firmware_select_finish (FW (w), NULL, NULL); } },
  { "kx_modem_firmware_select_sync: " FIRMWARE, [] (gpointer w) { return !kx_modem_firmware_select_sync (FW (w), "fw", NULL, NULL); } },
  { "kx_modem_firmware_list: " FIRMWARE, [] (gpointer w) { kx_modem_firmware_list (FW (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_firmware_list_finish: " FIRMWARE, [] (gpointer w) {
      KXFirmwareProperties *selected = NULL;
      GList *installed = NULL;
      return !kx_modem_firmware_list_finish (FW (w), NULL, &selected, &installed, NULL) && selected == NULL && installed == NULL;
    } },
  { "kx_modem_firmware_list_sync: " FIRMWARE, [] (gpointer w) {
      KXFirmwareProperties *selected = NULL;
      GList *installed = NULL;
      return !kx_modem_firmware_list_sync (FW (w), &selected, &installed, NULL, NULL) && selected == NULL && installed == NULL;
    } },

/* The location object's single-source forms are the full form: their
 * criticals are checked in its own test. */
#define LOCATION "assertion 'KX_IS_MODEM_LOCATION (self)' failed"
#define LOC(w) ((KXModemLocation *) (w))
  { "kx_modem_location_get_path: " LOCATION, [] (gpointer w) { return kx_modem_location_get_path (LOC (w)) == NULL; } },
  { "kx_modem_location_dup_path: " LOCATION, [] (gpointer w) { return kx_modem_location_dup_path (LOC (w)) == NULL; } },
  { "kx_modem_location_get_capabilities: " LOCATION, [] (gpointer w) { return kx_modem_location_get_capabilities (LOC (w)) == 0; } },
  { "kx_modem_location_get_supported_assistance_data: " LOCATION, [] (gpointer w) { return kx_modem_location_get_supported_assistance_data (LOC (w)) == 0; } },
  { "kx_modem_location_get_enabled: " LOCATION, [] (gpointer w) { return kx_modem_location_get_enabled (LOC (w)) == 0; } },
  { "kx_modem_location_signals_location: " LOCATION, [] (gpointer w) { return !kx_modem_location_signals_location (LOC (w)); } },
  { "kx_modem_location_get_supl_server: " LOCATION, [] (gpointer w) { return kx_modem_location_get_supl_server (LOC (w)) == NULL; } },
  { "kx_modem_location_dup_supl_server: " LOCATION, [] (gpointer w) { return kx_modem_location_dup_supl_server (LOC (w)) == NULL; } },
  { "kx_modem_location_get_assistance_data_servers: " LOCATION, [] (gpointer w) { return kx_modem_location_get_assistance_data_servers (LOC (w)) == NULL; } },
  { "kx_modem_location_dup_assistance_data_servers: " LOCATION, [] (gpointer w) { return kx_modem_location_dup_assistance_data_servers (LOC (w)) == NULL; } },
  { "kx_modem_location_get_gps_refresh_rate: " LOCATION, [] (gpointer w) { return kx_modem_location_get_gps_refresh_rate (LOC (w)) == 0; } },
  { "kx_modem_location_setup: " LOCATION, [] (gpointer w) { kx_modem_location_setup (LOC (w), KX_MODEM_LOCATION_SOURCE_GPS_NMEA, TRUE, NULL, never_called, NULL); return true; } },
  { "kx_modem_location_setup_finish: " LOCATION, [] (gpointer w) { return !kx_modem_location_setup_finish (LOC (w), NULL, NULL); } },
  { "kx_modem_location_setup_sync: " LOCATION, [] (gpointer w) { return !kx_modem_location_setup_sync (LOC (w), KX_MODEM_LOCATION_SOURCE_GPS_NMEA, TRUE, NULL, NULL); } },
  { "kx_modem_location_set_supl_server: " LOCATION, [] (gpointer w) { kx_modem_location_set_supl_server (LOC (w), "s", NULL, never_called, NULL); return true; } },
  { "kx_modem_location_set_supl_server_finish: " LOCATION, [] (gpointer w) { return !kx_modem_location_set_supl_server_finish (LOC (w), NULL, NULL); } },
  { "kx_modem_location_set_supl_server_sync: " LOCATION, [] (gpointer w) { return !kx_modem_location_set_supl_server_sync (LOC (w), "s", NULL, NULL); } },
  { "kx_modem_location_inject_assistance_data: " LOCATION, [] (gpointer w) { kx_modem_location_inject_assistance_data (LOC (w), (const guint8 *) "ab", 2, NULL, never_called, NULL); return true; } },
  { "kx_modem_location_inject_assistance_data_finish: " LOCATION, [] (gpointer w) { return !kx_modem_location_inject_assistance_data_finish (LOC (w), NULL, NULL); } },
  { "kx_modem_location_inject_assistance_data_sync: " LOCATION, [] (gpointer w) { return !kx_modem_location_inject_assistance_data_sync (LOC (w), (const guint8 *) "ab", 2, NULL, NULL); } },
  { "kx_modem_location_set_gps_refresh_rate: " LOCATION, [] (gpointer w) { kx_modem_location_set_gps_refresh_rate (LOC (w), 1, NULL, never_called, NULL); return true; } },
  { "kx_modem_location_set_gps_refresh_rate_finish: " LOCATION, [] (gpointer w) { return !kx_modem_location_set_gps_refresh_rate_finish (LOC (w), NULL, NULL); } },
  { "kx_modem_location_set_gps_refresh_rate_sync: " LOCATION, [] (gpointer w) { return !kx_modem_location_set_gps_refresh_rate_sync (LOC (w), 1, NULL, NULL); } },
  { "kx_modem_location_get_full: " LOCATION, [] (gpointer w) { kx_modem_location_get_full (LOC (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_location_get_full_finish: " LOCATION, [] (gpointer w) {
      KXLocation3gpp *a = NULL;
      KXLocationGpsNmea *b = NULL;
      return !kx_modem_location_get_full_finish (LOC (w), NULL, &a, &b, NULL, NULL, NULL) && a == NULL && b == NULL;
    } },
  { "kx_modem_location_get_full_sync: " LOCATION, [] (gpointer w) {
      KXLocationGpsRaw *c = NULL;
      KXLocationCdmaBs *d = NULL;
      return !kx_modem_location_get_full_sync (LOC (w), NULL, NULL, &c, &d, NULL, NULL) && c == NULL && d == NULL;
    } },

#define SIGNAL "assertion 'KX_IS_MODEM_SIGNAL (self)' failed"
#define SIG(w) ((KXModemSignal *) (w))
  { "kx_modem_signal_get_path: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_path (SIG (w)) == NULL; } },
  { "kx_modem_signal_dup_path: " SIGNAL, [] (gpointer w) { return kx_modem_signal_dup_path (SIG (w)) == NULL; } },
  { "kx_modem_signal_get_rate: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_rate (SIG (w)) == 0; } },
  { "kx_modem_signal_get_cdma: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_cdma (SIG (w)) == NULL; } },
  { "kx_modem_signal_peek_cdma: " SIGNAL, [] (gpointer w) { return kx_modem_signal_peek_cdma (SIG (w)) == NULL; } },
  { "kx_modem_signal_get_evdo: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_evdo (SIG (w)) == NULL; } },
  { "kx_modem_signal_peek_evdo: " SIGNAL, [] (gpointer w) { return kx_modem_signal_peek_evdo (SIG (w)) == NULL; } },
  { "kx_modem_signal_get_gsm: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_gsm (SIG (w)) == NULL; } },
  { "kx_modem_signal_peek_gsm: " SIGNAL, [] (gpointer w) { return kx_modem_signal_peek_gsm (SIG (w)) == NULL; } },
  { "kx_modem_signal_get_umts: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_umts (SIG (w)) == NULL; } },
  { "kx_modem_signal_peek_umts: " SIGNAL, [] (gpointer w) { return kx_modem_signal_peek_umts (SIG (w)) == NULL; } },
  { "kx_modem_signal_get_lte: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_lte (SIG (w)) == NULL; } },
  { "kx_modem_signal_peek_lte: " SIGNAL, [] (gpointer w) { return kx_modem_signal_peek_lte (SIG (w)) == NULL; } },
  { "kx_modem_signal_get_nr5g: " SIGNAL, [] (gpointer w) { return kx_modem_signal_get_nr5g (SIG (w)) == NULL; } },
  { "kx_modem_signal_peek_nr5g: " SIGNAL, [] (gpointer w) { return kx_modem_signal_peek_nr5g (SIG (w)) == NULL; } },
  { "kx_modem_signal_setup: " SIGNAL, [] (gpointer w) { kx_modem_signal_setup (SIG (w), 1, NULL, never_called, NULL); return true; } },
  { "kx_modem_signal_setup_finish: " SIGNAL, [] (gpointer w) { return !kx_modem_signal_setup_finish (SIG (w), NULL, NULL); } },
  { "kx_modem_signal_setup_sync: " SIGNAL, [] (gpointer w) { return !kx_modem_signal_setup_sync (SIG (w), 1, NULL, NULL); } },

#define OMA "assertion 'KX_IS_MODEM_OMA (self)' failed"
#define OM(w) ((KXModemOma *) (w))
  { "kx_modem_oma_get_path: " OMA, [] (gpointer w) { return kx_modem_oma_get_path (OM (w)) == NULL; } },
  { "kx_modem_oma_dup_path: " OMA, [] (gpointer w) { return kx_modem_oma_dup_path (OM (w)) == NULL; } },
  { "kx_modem_oma_get_features: " OMA, [] (gpointer w) { return kx_modem_oma_get_features (OM (w)) == 0; } },
  { "kx_modem_oma_get_session_type: " OMA, [] (gpointer w) { return kx_modem_oma_get_session_type (OM (w)) == 0; } },
  { "kx_modem_oma_get_session_state: " OMA, [] (gpointer w) { return kx_modem_oma_get_session_state (OM (w)) == 0; } },
  { "kx_modem_get_pending_network_initiated_sessions: " OMA, [] (gpointer w) {
      KXOmaPendingSession *sessions = NULL;
      guint n = 5;
      return !kx_modem_get_pending_network_initiated_sessions (OM (w), &sessions, &n) && sessions == NULL && n == 5;
    } },
  { "kx_modem_peek_pending_network_initiated_sessions: " OMA, [] (gpointer w) {
      const KXOmaPendingSession *sessions = NULL;
      guint n = 5;
      return !kx_modem_peek_pending_network_initiated_sessions (OM (w), &sessions, &n) && sessions == NULL && n == 5;
    } },
  { "kx_modem_oma_setup: " OMA, [] (gpointer w) { kx_modem_oma_setup (OM (w), KX_OMA_FEATURE_PRL_UPDATE, NULL, never_called, NULL); return true; } },
  { "kx_modem_oma_setup_finish: " OMA, [] (gpointer w) { return !kx_modem_oma_setup_finish (OM (w), NULL, NULL); } },
  { "kx_modem_oma_setup_sync: " OMA, [] (gpointer w) { return !kx_modem_oma_setup_sync (OM (w), KX_OMA_FEATURE_PRL_UPDATE, NULL, NULL); } },
  { "kx_modem_oma_start_client_initiated_session: " OMA, [] (gpointer w) { kx_modem_oma_start_client_initiated_session (OM (w), KX_OMA_SESSION_TYPE_CLIENT_INITIATED_PRL_UPDATE, NULL, never_called, NULL); return true; } },
  { "kx_modem_oma_start_client_initiated_session_finish: " OMA, [] (gpointer w) { return !kx_modem_oma_start_client_initiated_session_finish (OM (w), NULL, NULL); } },
  { "kx_modem_oma_start_client_initiated_session_sync: " OMA, [] (gpointer w) { return !kx_modem_oma_start_client_initiated_session_sync (OM (w), KX_OMA_SESSION_TYPE_CLIENT_INITIATED_PRL_UPDATE, NULL, NULL); } },
  { "kx_modem_oma_accept_network_initiated_session: " OMA, [] (gpointer w) { kx_modem_oma_accept_network_initiated_session (OM (w), 1, TRUE, NULL, never_called, NULL); return true; } },
  { "kx_modem_oma_accept_network_initiated_session_finish: " OMA, [] (gpointer w) { return !kx_modem_oma_accept_network_initiated_session_finish (OM (w), NULL, NULL); } },
  { "kx_modem_oma_accept_network_initiated_session_sync: " OMA, [] (gpointer w) { return !kx_modem_oma_accept_network_initiated_session_sync (OM (w), 1, TRUE, NULL, NULL); } },
  { "kx_modem_oma_cancel_session: " OMA, [] (gpointer w) { kx_modem_oma_cancel_session (OM (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_oma_cancel_session_finish: " OMA, [] (gpointer w) { return !kx_modem_oma_cancel_session_finish (OM (w), NULL, NULL); } },
  { "kx_modem_oma_cancel_session_sync: " OMA, [] (gpointer w) { return !kx_modem_oma_cancel_session_sync (OM (w), NULL, NULL); } },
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
