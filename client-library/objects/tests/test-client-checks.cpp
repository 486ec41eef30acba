/* The type check of every public client function: given a value of another
 * type (or NULL), each logs the critical message that names the function and
 * the documented condition, returns its neutral value, and an asynchronous
 * starter never calls its callback. */

#include "kx-bearer.h"
#include "kx-manager.h"
#include "kx-modem.h"
#include "kx-object.h"
#include "kx-modem-3gpp-ussd.h"
#include "kx-modem-cdma.h"
#include "kx-modem-time.h"
#include "kx-modem-simple.h"
#include "kx-modem-3gpp.h"
#include "kx-sim.h"
#include "kx-modem-firmware.h"
#include "kx-modem-location.h"
#include "kx-modem-signal.h"
#include "kx-modem-oma.h"
#include "kx-sms.h"
#include "kx-call.h"
#include "kx-modem-messaging.h"
#include "kx-modem-voice.h"
#include "kx-test-errors.h"

#include <functional>

namespace {

// Pairs one expected critical message with a call that provokes it. run_checks hands each call
// first NULL and then an object of another type, and passes the pattern and the call to
// assert_critical. An entry keeps no state between calls, so entries can run in any order and each
// can run twice. Both tables below are arrays of this struct. They are filled during static
// initialization, because each call field is built from a captureless lambda.
struct Check {
  // Built by joining string literals at compile time: the function name, a colon and a space, then
  // one of the condition macros. For example, "kx_sim_get_path: " SIM becomes "kx_sim_get_path:
  // assertion 'KX_IS_SIM (self)' failed". The same text is printed by g_test_message before each
  // call, so it also names the entry in the test log.
  const char *pattern;          /* "FUNCTION: assertion 'CONDITION' failed" */
  // Receives the wrong value as an untyped pointer and casts it to the type the function under
  // test takes. It returns true when the returned value, and any out-argument it primes, are
  // neutral. Starters return void, so their lambdas return true unconditionally and never_called
  // is left as their only check.
  std::function<bool (gpointer wrong)> call;  /* true when the result is neutral */
};

} // namespace

// The callback given to every asynchronous starter in both tables. Each starter is called with an
// invalid self, so no completion should ever be scheduled. run_checks drains the default main
// context after its loop, which gives any wrongly queued completion the chance to reach this
// function.
static void
never_called (GObject *, GAsyncResult *, gpointer)
{
  // Aborts the whole test program rather than failing one entry. A starter that queues its
  // callback is therefore caught, even though its table entry already returned true.
  g_assert_not_reached ();
}

// The condition tail for the SIM functions. Each macro in this group is the full "assertion ...
// failed" text, joined after a function name. These five are defined before the table because the
// SIM, SMS, call, messaging and voice entries cast inline. The other sections define their
// condition and cast macros inside the initializer, just before their entries.
#define SIM "assertion 'KX_IS_SIM (self)' failed"
// The condition tail for the SMS entries, whose lambdas cast the wrong value to KXSms * inline
// instead of through a short macro.
#define SMS "assertion 'KX_IS_SMS (self)' failed"
// The condition tail for the call entries. Like most tails here it names the parameter self; the
// manager section below expects the name manager instead, so a wrong parameter name in a tail
// makes every entry of its group fail.
#define CALL "assertion 'KX_IS_CALL (self)' failed"
// The condition tail for the messaging interface entries, which cast to KXModemMessaging * inline.
#define MESSAGING "assertion 'KX_IS_MODEM_MESSAGING (self)' failed"
// The condition tail for the voice interface entries, which cast to KXModemVoice * inline. Both
// the messaging and voice sections follow the SMS and call sections at the end of the table.
#define VOICE "assertion 'KX_IS_MODEM_VOICE (self)' failed"

// Entries are grouped by the type whose check they exercise. Most operations appear as three
// entries: the starter, its _finish form and its _sync form. Getters are compared against NULL,
// FALSE, zero or a named enum value; a few are compared against other fixed numbers, which the
// table takes as given. Where a function fills out-arguments, the entry primes them with sentinel
// values and also requires that they come back unchanged. A new public function needs an entry
// here with its exact name and condition text.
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
      // A real properties object is built so that self is the only wrong argument. g_autoptr
      // releases the lambda's reference when the lambda returns.
      g_autoptr (KXCdmaManualActivationProperties) p = kx_cdma_manual_activation_properties_new ();
      // NULL is passed for the cancellable and for the user data. The expected effects are the
      // critical message and no queued completion; never_called guards the second.
      kx_modem_cdma_activate_manual (C (w), p, NULL, never_called, NULL);
      // The starter returns nothing to compare, so the entry reports success and leaves the
      // verdict to assert_critical and never_called.
      return true;
    } },
  { "kx_modem_cdma_activate_manual_finish: " CDMA, [] (gpointer w) { return !kx_modem_cdma_activate_manual_finish (C (w), NULL, NULL); } },
  { "kx_modem_cdma_activate_manual_sync: " CDMA, [] (gpointer w) {
      // Built the same way as in the asynchronous entry above, so the sync form is also checked
      // with a valid properties argument and only self is wrong.
      g_autoptr (KXCdmaManualActivationProperties) p = kx_cdma_manual_activation_properties_new ();
      // The sync call is expected to return FALSE, and the negation turns that into the true the
      // table requires. NULL for the cancellable and the error means no GError is requested.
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
      // A fresh connect properties object, so the only argument wrong here is the self pointer.
      // g_autoptr releases it as the lambda returns.
      g_autoptr (KXSimpleConnectProperties) p = kx_simple_connect_properties_new ();
      // The two NULLs are the cancellable and the user data; never_called is the callback that
      // must not run once the self check fails.
      kx_modem_simple_connect (S (w), p, NULL, never_called, NULL);
      // A void starter, so the entry succeeds as soon as it returns; the critical message is
      // checked by assert_critical around this lambda.
      return true;
    } },
  { "kx_modem_simple_connect_finish: " SIMPLE, [] (gpointer w) { return kx_modem_simple_connect_finish (S (w), NULL, NULL) == NULL; } },
  { "kx_modem_simple_connect_sync: " SIMPLE, [] (gpointer w) {
      // Built just as for the asynchronous starter above, keeping the sync form's properties
      // argument valid so only self is wrong.
      g_autoptr (KXSimpleConnectProperties) p = kx_simple_connect_properties_new ();
      // This sync form returns a pointer, so the neutral value is NULL rather than FALSE. The
      // comparison turns a NULL return into true.
      return kx_modem_simple_connect_sync (S (w), p, NULL, NULL) == NULL;
    } },
  { "kx_modem_simple_disconnect: " SIMPLE, [] (gpointer w) { kx_modem_simple_disconnect (S (w), NULL, NULL, never_called, NULL); return true; } },
  { "kx_modem_simple_disconnect_finish: " SIMPLE, [] (gpointer w) { return !kx_modem_simple_disconnect_finish (S (w), NULL, NULL); } },
  { "kx_modem_simple_disconnect_sync: " SIMPLE, [] (gpointer w) { return !kx_modem_simple_disconnect_sync (S (w), NULL, NULL, NULL); } },
  { "kx_modem_simple_get_status: " SIMPLE, [] (gpointer w) { kx_modem_simple_get_status (S (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_simple_get_status_finish: " SIMPLE, [] (gpointer w) { return kx_modem_simple_get_status_finish (S (w), NULL, NULL) == NULL; } },
  { "kx_modem_simple_get_status_sync: " SIMPLE, [] (gpointer w) { return kx_modem_simple_get_status_sync (S (w), NULL, NULL) == NULL; } },

#define M3GPP "assertion 'KX_IS_MODEM_3GPP (self)' failed"
#define G3(w) ((KXModem3gpp *) (w))
  { "kx_modem_3gpp_get_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_path (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_dup_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_path (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_get_imei: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_imei (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_dup_imei: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_imei (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_get_operator_code: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_operator_code (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_dup_operator_code: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_operator_code (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_get_operator_name: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_operator_name (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_dup_operator_name: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_operator_name (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_get_registration_state: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_registration_state (G3 (w)) == KX_MODEM_3GPP_REGISTRATION_STATE_IDLE; } },
  { "kx_modem_3gpp_get_enabled_facility_locks: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_enabled_facility_locks (G3 (w)) == KX_MODEM_3GPP_FACILITY_NONE; } },
  { "kx_modem_3gpp_get_eps_ue_mode_operation: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_eps_ue_mode_operation (G3 (w)) == KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_path (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_dup_initial_eps_bearer_path: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_dup_initial_eps_bearer_path (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_get_pco: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_pco (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_settings: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_settings (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_peek_initial_eps_bearer_settings: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_peek_initial_eps_bearer_settings (G3 (w)) == NULL; } },
  { "kx_modem_3gpp_register: " M3GPP, [] (gpointer w) { kx_modem_3gpp_register (G3 (w), "1", NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_register_finish: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_register_finish (G3 (w), NULL, NULL); } },
  { "kx_modem_3gpp_register_sync: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_register_sync (G3 (w), "1", NULL, NULL); } },
  { "kx_modem_3gpp_scan: " M3GPP, [] (gpointer w) { kx_modem_3gpp_scan (G3 (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_scan_finish: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_scan_finish (G3 (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_scan_sync: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_scan_sync (G3 (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_set_eps_ue_mode_operation: " M3GPP, [] (gpointer w) { kx_modem_3gpp_set_eps_ue_mode_operation (G3 (w), KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_1, NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_set_eps_ue_mode_operation_finish: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_set_eps_ue_mode_operation_finish (G3 (w), NULL, NULL); } },
  { "kx_modem_3gpp_set_eps_ue_mode_operation_sync: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_set_eps_ue_mode_operation_sync (G3 (w), KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_1, NULL, NULL); } },
  { "kx_modem_3gpp_set_initial_eps_bearer_settings: " M3GPP, [] (gpointer w) {
      // Bearer properties, made fresh so that the settings argument is valid and self is the only
      // wrong value handed to the starter.
      g_autoptr (KXBearerProperties) p = kx_bearer_properties_new ();
      // Starts the operation with the wrong self, no cancellable, never_called as the callback and
      // no user data.
      kx_modem_3gpp_set_initial_eps_bearer_settings (G3 (w), p, NULL, never_called, NULL);
      // Nothing is returned by the starter, so true is reported and any wrongly scheduled
      // completion is left to never_called.
      return true;
    } },
  { "kx_modem_3gpp_set_initial_eps_bearer_settings_finish: " M3GPP, [] (gpointer w) { return !kx_modem_3gpp_set_initial_eps_bearer_settings_finish (G3 (w), NULL, NULL); } },
  { "kx_modem_3gpp_set_initial_eps_bearer_settings_sync: " M3GPP, [] (gpointer w) {
      // Built as for the asynchronous entry above, so the sync call receives the same valid
      // settings object.
      g_autoptr (KXBearerProperties) p = kx_bearer_properties_new ();
      // The sync form returns a gboolean, so FALSE is the neutral value and the negation makes it
      // the table's true.
      return !kx_modem_3gpp_set_initial_eps_bearer_settings_sync (G3 (w), p, NULL, NULL);
    } },
  { "kx_modem_3gpp_get_initial_eps_bearer: " M3GPP, [] (gpointer w) { kx_modem_3gpp_get_initial_eps_bearer (G3 (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_finish: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_finish (G3 (w), NULL, NULL) == NULL; } },
  { "kx_modem_3gpp_get_initial_eps_bearer_sync: " M3GPP, [] (gpointer w) { return kx_modem_3gpp_get_initial_eps_bearer_sync (G3 (w), NULL, NULL) == NULL; } },

#define MANAGER "assertion 'KX_IS_MANAGER (manager)' failed"
#define M(w) ((KXManager *) (w))
  { "kx_manager_get_proxy: " MANAGER, [] (gpointer w) { return kx_manager_get_proxy (M (w)) == NULL; } },
  { "kx_manager_peek_proxy: " MANAGER, [] (gpointer w) { return kx_manager_peek_proxy (M (w)) == NULL; } },
  { "kx_manager_get_version: " MANAGER, [] (gpointer w) { return kx_manager_get_version (M (w)) == NULL; } },
  { "kx_manager_set_logging: " MANAGER, [] (gpointer w) { kx_manager_set_logging (M (w), "debug", NULL, never_called, NULL); return true; } },
  { "kx_manager_set_logging_finish: " MANAGER, [] (gpointer w) { return !kx_manager_set_logging_finish (M (w), NULL, NULL); } },
  { "kx_manager_set_logging_sync: " MANAGER, [] (gpointer w) { return !kx_manager_set_logging_sync (M (w), "debug", NULL, NULL); } },
  { "kx_manager_scan_devices: " MANAGER, [] (gpointer w) { kx_manager_scan_devices (M (w), NULL, never_called, NULL); return true; } },
  { "kx_manager_scan_devices_finish: " MANAGER, [] (gpointer w) { return !kx_manager_scan_devices_finish (M (w), NULL, NULL); } },
  { "kx_manager_scan_devices_sync: " MANAGER, [] (gpointer w) { return !kx_manager_scan_devices_sync (M (w), NULL, NULL); } },
  { "kx_manager_report_kernel_event: " MANAGER, [] (gpointer w) { kx_manager_report_kernel_event (M (w), NULL, NULL, never_called, NULL); return true; } },
  { "kx_manager_report_kernel_event_finish: " MANAGER, [] (gpointer w) { return !kx_manager_report_kernel_event_finish (M (w), NULL, NULL); } },
  { "kx_manager_report_kernel_event_sync: " MANAGER, [] (gpointer w) { return !kx_manager_report_kernel_event_sync (M (w), NULL, NULL, NULL); } },
  { "kx_manager_inhibit_device: " MANAGER, [] (gpointer w) { kx_manager_inhibit_device (M (w), "u", NULL, never_called, NULL); return true; } },
  { "kx_manager_inhibit_device_finish: " MANAGER, [] (gpointer w) { return !kx_manager_inhibit_device_finish (M (w), NULL, NULL); } },
  { "kx_manager_inhibit_device_sync: " MANAGER, [] (gpointer w) { return !kx_manager_inhibit_device_sync (M (w), "u", NULL, NULL); } },
  { "kx_manager_uninhibit_device: " MANAGER, [] (gpointer w) { kx_manager_uninhibit_device (M (w), "u", NULL, never_called, NULL); return true; } },
  { "kx_manager_uninhibit_device_finish: " MANAGER, [] (gpointer w) { return !kx_manager_uninhibit_device_finish (M (w), NULL, NULL); } },
  { "kx_manager_uninhibit_device_sync: " MANAGER, [] (gpointer w) { return !kx_manager_uninhibit_device_sync (M (w), "u", NULL, NULL); } },

#define MODEM "assertion 'KX_IS_MODEM (self)' failed"
#define MD(w) ((KXModem *) (w))
  { "kx_modem_get_path: " MODEM, [] (gpointer w) { return kx_modem_get_path (MD (w)) == NULL; } },
  { "kx_modem_dup_path: " MODEM, [] (gpointer w) { return kx_modem_dup_path (MD (w)) == NULL; } },
  { "kx_modem_get_sim_path: " MODEM, [] (gpointer w) { return kx_modem_get_sim_path (MD (w)) == NULL; } },
  { "kx_modem_dup_sim_path: " MODEM, [] (gpointer w) { return kx_modem_dup_sim_path (MD (w)) == NULL; } },
  { "kx_modem_get_manufacturer: " MODEM, [] (gpointer w) { return kx_modem_get_manufacturer (MD (w)) == NULL; } },
  { "kx_modem_dup_manufacturer: " MODEM, [] (gpointer w) { return kx_modem_dup_manufacturer (MD (w)) == NULL; } },
  { "kx_modem_get_model: " MODEM, [] (gpointer w) { return kx_modem_get_model (MD (w)) == NULL; } },
  { "kx_modem_dup_model: " MODEM, [] (gpointer w) { return kx_modem_dup_model (MD (w)) == NULL; } },
  { "kx_modem_get_revision: " MODEM, [] (gpointer w) { return kx_modem_get_revision (MD (w)) == NULL; } },
  { "kx_modem_dup_revision: " MODEM, [] (gpointer w) { return kx_modem_dup_revision (MD (w)) == NULL; } },
  { "kx_modem_get_carrier_configuration: " MODEM, [] (gpointer w) { return kx_modem_get_carrier_configuration (MD (w)) == NULL; } },
  { "kx_modem_dup_carrier_configuration: " MODEM, [] (gpointer w) { return kx_modem_dup_carrier_configuration (MD (w)) == NULL; } },
  { "kx_modem_get_carrier_configuration_revision: " MODEM, [] (gpointer w) { return kx_modem_get_carrier_configuration_revision (MD (w)) == NULL; } },
  { "kx_modem_dup_carrier_configuration_revision: " MODEM, [] (gpointer w) { return kx_modem_dup_carrier_configuration_revision (MD (w)) == NULL; } },
  { "kx_modem_get_hardware_revision: " MODEM, [] (gpointer w) { return kx_modem_get_hardware_revision (MD (w)) == NULL; } },
  { "kx_modem_dup_hardware_revision: " MODEM, [] (gpointer w) { return kx_modem_dup_hardware_revision (MD (w)) == NULL; } },
  { "kx_modem_get_device_identifier: " MODEM, [] (gpointer w) { return kx_modem_get_device_identifier (MD (w)) == NULL; } },
  { "kx_modem_dup_device_identifier: " MODEM, [] (gpointer w) { return kx_modem_dup_device_identifier (MD (w)) == NULL; } },
  { "kx_modem_get_device: " MODEM, [] (gpointer w) { return kx_modem_get_device (MD (w)) == NULL; } },
  { "kx_modem_dup_device: " MODEM, [] (gpointer w) { return kx_modem_dup_device (MD (w)) == NULL; } },
  { "kx_modem_get_plugin: " MODEM, [] (gpointer w) { return kx_modem_get_plugin (MD (w)) == NULL; } },
  { "kx_modem_dup_plugin: " MODEM, [] (gpointer w) { return kx_modem_dup_plugin (MD (w)) == NULL; } },
  { "kx_modem_get_primary_port: " MODEM, [] (gpointer w) { return kx_modem_get_primary_port (MD (w)) == NULL; } },
  { "kx_modem_dup_primary_port: " MODEM, [] (gpointer w) { return kx_modem_dup_primary_port (MD (w)) == NULL; } },
  { "kx_modem_get_equipment_identifier: " MODEM, [] (gpointer w) { return kx_modem_get_equipment_identifier (MD (w)) == NULL; } },
  { "kx_modem_dup_equipment_identifier: " MODEM, [] (gpointer w) { return kx_modem_dup_equipment_identifier (MD (w)) == NULL; } },
  { "kx_modem_get_sim_slot_paths: " MODEM, [] (gpointer w) { return kx_modem_get_sim_slot_paths (MD (w)) == NULL; } },
  { "kx_modem_dup_sim_slot_paths: " MODEM, [] (gpointer w) { return kx_modem_dup_sim_slot_paths (MD (w)) == NULL; } },
  { "kx_modem_get_bearer_paths: " MODEM, [] (gpointer w) { return kx_modem_get_bearer_paths (MD (w)) == NULL; } },
  { "kx_modem_dup_bearer_paths: " MODEM, [] (gpointer w) { return kx_modem_dup_bearer_paths (MD (w)) == NULL; } },
  { "kx_modem_get_drivers: " MODEM, [] (gpointer w) { return kx_modem_get_drivers (MD (w)) == NULL; } },
  { "kx_modem_dup_drivers: " MODEM, [] (gpointer w) { return kx_modem_dup_drivers (MD (w)) == NULL; } },
  { "kx_modem_get_own_numbers: " MODEM, [] (gpointer w) { return kx_modem_get_own_numbers (MD (w)) == NULL; } },
  { "kx_modem_dup_own_numbers: " MODEM, [] (gpointer w) { return kx_modem_dup_own_numbers (MD (w)) == NULL; } },
  { "kx_modem_get_primary_sim_slot: " MODEM, [] (gpointer w) { return kx_modem_get_primary_sim_slot (MD (w)) == 0; } },
  { "kx_modem_get_current_capabilities: " MODEM, [] (gpointer w) { return kx_modem_get_current_capabilities (MD (w)) == 0; } },
  { "kx_modem_get_max_bearers: " MODEM, [] (gpointer w) { return kx_modem_get_max_bearers (MD (w)) == 0; } },
  { "kx_modem_get_max_active_bearers: " MODEM, [] (gpointer w) { return kx_modem_get_max_active_bearers (MD (w)) == 0; } },
  { "kx_modem_get_unlock_required: " MODEM, [] (gpointer w) { return kx_modem_get_unlock_required (MD (w)) == 0; } },
  { "kx_modem_get_state: " MODEM, [] (gpointer w) { return kx_modem_get_state (MD (w)) == 0; } },
  { "kx_modem_get_access_technologies: " MODEM, [] (gpointer w) { return kx_modem_get_access_technologies (MD (w)) == 0; } },
  { "kx_modem_get_power_state: " MODEM, [] (gpointer w) { return kx_modem_get_power_state (MD (w)) == 0; } },
  { "kx_modem_get_supported_ip_families: " MODEM, [] (gpointer w) { return kx_modem_get_supported_ip_families (MD (w)) == 0; } },
  { "kx_modem_get_state_failed_reason: " MODEM, [] (gpointer w) { return kx_modem_get_state_failed_reason (MD (w)) == KX_MODEM_STATE_FAILED_REASON_UNKNOWN; } },
  { "kx_modem_get_signal_quality: " MODEM, [] (gpointer w) { gboolean recent = TRUE; return kx_modem_get_signal_quality (MD (w), &recent) == 0 && recent; } },
  { "kx_modem_get_current_modes: " MODEM, [] (gpointer w) { KXModemMode a, p; return !kx_modem_get_current_modes (MD (w), &a, &p); } },
  { "kx_modem_get_ports: " MODEM, [] (gpointer w) { KXPortEntry *e = NULL; guint n = 0; return !kx_modem_get_ports (MD (w), &e, &n); } },
  { "kx_modem_peek_ports: " MODEM, [] (gpointer w) { const KXPortEntry *e = NULL; guint n = 0; return !kx_modem_peek_ports (MD (w), &e, &n); } },
  { "kx_modem_get_supported_modes: " MODEM, [] (gpointer w) { KXModeCombination *e = NULL; guint n = 0; return !kx_modem_get_supported_modes (MD (w), &e, &n); } },
  { "kx_modem_peek_supported_modes: " MODEM, [] (gpointer w) { const KXModeCombination *e = NULL; guint n = 0; return !kx_modem_peek_supported_modes (MD (w), &e, &n); } },
  { "kx_modem_get_supported_capabilities: " MODEM, [] (gpointer w) { KXModemCapability *e = NULL; guint n = 0; return !kx_modem_get_supported_capabilities (MD (w), &e, &n); } },
  { "kx_modem_peek_supported_capabilities: " MODEM, [] (gpointer w) { const KXModemCapability *e = NULL; guint n = 0; return !kx_modem_peek_supported_capabilities (MD (w), &e, &n); } },
  { "kx_modem_get_supported_bands: " MODEM, [] (gpointer w) { KXModemBand *e = NULL; guint n = 0; return !kx_modem_get_supported_bands (MD (w), &e, &n); } },
  { "kx_modem_peek_supported_bands: " MODEM, [] (gpointer w) { const KXModemBand *e = NULL; guint n = 0; return !kx_modem_peek_supported_bands (MD (w), &e, &n); } },
  { "kx_modem_get_current_bands: " MODEM, [] (gpointer w) { KXModemBand *e = NULL; guint n = 0; return !kx_modem_get_current_bands (MD (w), &e, &n); } },
  { "kx_modem_peek_current_bands: " MODEM, [] (gpointer w) { const KXModemBand *e = NULL; guint n = 0; return !kx_modem_peek_current_bands (MD (w), &e, &n); } },
  { "kx_modem_get_unlock_retries: " MODEM, [] (gpointer w) { return kx_modem_get_unlock_retries (MD (w)) == NULL; } },
  { "kx_modem_peek_unlock_retries: " MODEM, [] (gpointer w) { return kx_modem_peek_unlock_retries (MD (w)) == NULL; } },
  { "kx_modem_enable: " MODEM, [] (gpointer w) { kx_modem_enable (MD (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_enable_finish: " MODEM, [] (gpointer w) { return !kx_modem_enable_finish (MD (w), NULL, NULL); } },
  { "kx_modem_enable_sync: " MODEM, [] (gpointer w) { return !kx_modem_enable_sync (MD (w), NULL, NULL); } },
  { "kx_modem_disable: " MODEM, [] (gpointer w) { kx_modem_disable (MD (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_disable_finish: " MODEM, [] (gpointer w) { return !kx_modem_disable_finish (MD (w), NULL, NULL); } },
  { "kx_modem_disable_sync: " MODEM, [] (gpointer w) { return !kx_modem_disable_sync (MD (w), NULL, NULL); } },
  { "kx_modem_delete_bearer: " MODEM, [] (gpointer w) { kx_modem_delete_bearer (MD (w), "/b", NULL, never_called, NULL); return true; } },
  { "kx_modem_delete_bearer_finish: " MODEM, [] (gpointer w) { return !kx_modem_delete_bearer_finish (MD (w), NULL, NULL); } },
  { "kx_modem_delete_bearer_sync: " MODEM, [] (gpointer w) { return !kx_modem_delete_bearer_sync (MD (w), "/b", NULL, NULL); } },
  { "kx_modem_reset: " MODEM, [] (gpointer w) { kx_modem_reset (MD (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_reset_finish: " MODEM, [] (gpointer w) { return !kx_modem_reset_finish (MD (w), NULL, NULL); } },
  { "kx_modem_reset_sync: " MODEM, [] (gpointer w) { return !kx_modem_reset_sync (MD (w), NULL, NULL); } },
  { "kx_modem_factory_reset: " MODEM, [] (gpointer w) { kx_modem_factory_reset (MD (w), "c", NULL, never_called, NULL); return true; } },
  { "kx_modem_factory_reset_finish: " MODEM, [] (gpointer w) { return !kx_modem_factory_reset_finish (MD (w), NULL, NULL); } },
  { "kx_modem_factory_reset_sync: " MODEM, [] (gpointer w) { return !kx_modem_factory_reset_sync (MD (w), "c", NULL, NULL); } },
  { "kx_modem_set_power_state: " MODEM, [] (gpointer w) { kx_modem_set_power_state (MD (w), KX_MODEM_POWER_STATE_ON, NULL, never_called, NULL); return true; } },
  { "kx_modem_set_power_state_finish: " MODEM, [] (gpointer w) { return !kx_modem_set_power_state_finish (MD (w), NULL, NULL); } },
  { "kx_modem_set_power_state_sync: " MODEM, [] (gpointer w) { return !kx_modem_set_power_state_sync (MD (w), KX_MODEM_POWER_STATE_ON, NULL, NULL); } },
  { "kx_modem_set_current_capabilities: " MODEM, [] (gpointer w) { kx_modem_set_current_capabilities (MD (w), KX_MODEM_CAPABILITY_LTE, NULL, never_called, NULL); return true; } },
  { "kx_modem_set_current_capabilities_finish: " MODEM, [] (gpointer w) { return !kx_modem_set_current_capabilities_finish (MD (w), NULL, NULL); } },
  { "kx_modem_set_current_capabilities_sync: " MODEM, [] (gpointer w) { return !kx_modem_set_current_capabilities_sync (MD (w), KX_MODEM_CAPABILITY_LTE, NULL, NULL); } },
  { "kx_modem_set_current_modes: " MODEM, [] (gpointer w) { kx_modem_set_current_modes (MD (w), KX_MODEM_MODE_ANY, KX_MODEM_MODE_NONE, NULL, never_called, NULL); return true; } },
  { "kx_modem_set_current_modes_finish: " MODEM, [] (gpointer w) { return !kx_modem_set_current_modes_finish (MD (w), NULL, NULL); } },
  { "kx_modem_set_current_modes_sync: " MODEM, [] (gpointer w) { return !kx_modem_set_current_modes_sync (MD (w), KX_MODEM_MODE_ANY, KX_MODEM_MODE_NONE, NULL, NULL); } },
  { "kx_modem_set_current_bands: " MODEM, [] (gpointer w) { kx_modem_set_current_bands (MD (w), NULL, 0, NULL, never_called, NULL); return true; } },
  { "kx_modem_set_current_bands_finish: " MODEM, [] (gpointer w) { return !kx_modem_set_current_bands_finish (MD (w), NULL, NULL); } },
  { "kx_modem_set_current_bands_sync: " MODEM, [] (gpointer w) { return !kx_modem_set_current_bands_sync (MD (w), NULL, 0, NULL, NULL); } },
  { "kx_modem_set_primary_sim_slot: " MODEM, [] (gpointer w) { kx_modem_set_primary_sim_slot (MD (w), 1, NULL, never_called, NULL); return true; } },
  { "kx_modem_set_primary_sim_slot_finish: " MODEM, [] (gpointer w) { return !kx_modem_set_primary_sim_slot_finish (MD (w), NULL, NULL); } },
  { "kx_modem_set_primary_sim_slot_sync: " MODEM, [] (gpointer w) { return !kx_modem_set_primary_sim_slot_sync (MD (w), 1, NULL, NULL); } },
  { "kx_modem_command: " MODEM, [] (gpointer w) { kx_modem_command (MD (w), "AT", 1, NULL, never_called, NULL); return true; } },
  { "kx_modem_command_finish: " MODEM, [] (gpointer w) { return kx_modem_command_finish (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_command_sync: " MODEM, [] (gpointer w) { return kx_modem_command_sync (MD (w), "AT", 1, NULL, NULL) == NULL; } },
  { "kx_modem_list_bearers: " MODEM, [] (gpointer w) { kx_modem_list_bearers (MD (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_list_bearers_finish: " MODEM, [] (gpointer w) { return kx_modem_list_bearers_finish (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_list_bearers_sync: " MODEM, [] (gpointer w) { return kx_modem_list_bearers_sync (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_get_sim: " MODEM, [] (gpointer w) { kx_modem_get_sim (MD (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_get_sim_finish: " MODEM, [] (gpointer w) { return kx_modem_get_sim_finish (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_get_sim_sync: " MODEM, [] (gpointer w) { return kx_modem_get_sim_sync (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_list_sim_slots: " MODEM, [] (gpointer w) { kx_modem_list_sim_slots (MD (w), NULL, never_called, NULL); return true; } },
  { "kx_modem_list_sim_slots_finish: " MODEM, [] (gpointer w) { return kx_modem_list_sim_slots_finish (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_list_sim_slots_sync: " MODEM, [] (gpointer w) { return kx_modem_list_sim_slots_sync (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_create_bearer: " MODEM, [] (gpointer w) { kx_modem_create_bearer (MD (w), NULL, NULL, never_called, NULL); return true; } },
  { "kx_modem_create_bearer_finish: " MODEM, [] (gpointer w) { return kx_modem_create_bearer_finish (MD (w), NULL, NULL) == NULL; } },
  { "kx_modem_create_bearer_sync: " MODEM, [] (gpointer w) { return kx_modem_create_bearer_sync (MD (w), NULL, NULL, NULL) == NULL; } },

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
      // Primed to NULL so that the conjunction below notices if the function writes a
      // selected-firmware pointer on its failing path.
      KXFirmwareProperties *selected = NULL;
      // Primed the same way for the installed list; any non-NULL value after the call means this
      // out-argument was touched.
      GList *installed = NULL;
      // Passes only when the call returns FALSE and both out-arguments are still NULL. The two
      // NULL arguments around them are passed where the _finish form takes its result and its
      // error.
      return !kx_modem_firmware_list_finish (FW (w), NULL, &selected, &installed, NULL) && selected == NULL && installed == NULL;
    } },
  { "kx_modem_firmware_list_sync: " FIRMWARE, [] (gpointer w) {
      // The sync entry primes the same two out-arguments. Here they come before the cancellable
      // and error arguments, matching this form's parameter order.
      KXFirmwareProperties *selected = NULL;
      // Starts as NULL; the check below requires it to stay NULL.
      GList *installed = NULL;
      // Same three-part condition as the _finish entry: a FALSE return and two untouched
      // out-arguments. Because of the && chain, a non-neutral return skips the out-argument tests
      // and fails the entry at once.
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
      // The _finish entry primes two of the location out-arguments and passes NULL for the rest,
      // so only these two can be checked for untouched values.
      KXLocation3gpp *a = NULL;
      // Primed to NULL for the same reason as the 3GPP pointer above.
      KXLocationGpsNmea *b = NULL;
      // Requires a FALSE return with both primed pointers still NULL. The other pointer arguments
      // are NULL, which asks for no output there.
      return !kx_modem_location_get_full_finish (LOC (w), NULL, &a, &b, NULL, NULL, NULL) && a == NULL && b == NULL;
    } },
  { "kx_modem_location_get_full_sync: " LOCATION, [] (gpointer w) {
      // The _sync entry primes the two out-arguments the _finish entry left NULL. Between the two
      // entries, four different out-argument types are covered.
      KXLocationGpsRaw *c = NULL;
      // Primed to NULL; the condition below requires the function to leave it so.
      KXLocationCdmaBs *d = NULL;
      // Passes only if the call returns FALSE and neither primed pointer was written. The trailing
      // NULLs are the cancellable and the error.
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
      // The pointer is primed to NULL and the count to a non-zero value, so a write to either on
      // the failing path is detectable.
      KXOmaPendingSession *sessions = NULL;
      // 5 has no meaning of its own. If the function set the count while failing its check, n
      // would no longer equal 5 and the entry would fail.
      guint n = 5;
      // A FALSE return, an untouched pointer and an untouched count are all required. The pattern
      // names this function exactly as it is called here.
      return !kx_modem_get_pending_network_initiated_sessions (OM (w), &sessions, &n) && sessions == NULL && n == 5;
    } },
  { "kx_modem_peek_pending_network_initiated_sessions: " OMA, [] (gpointer w) {
      // The peek variant fills a const pointer, so the sentinel pointer is declared const to
      // match; it starts at NULL.
      const KXOmaPendingSession *sessions = NULL;
      // The same arbitrary sentinel as in the get variant; it must survive the call unchanged.
      guint n = 5;
      // Same three-part condition as the get variant above, applied to the peek form.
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

  { "kx_sms_get_text: " SMS, [] (gpointer w) { return kx_sms_get_text ((KXSms *) w) == NULL; } },
  { "kx_sms_dup_text: " SMS, [] (gpointer w) { return kx_sms_dup_text ((KXSms *) w) == NULL; } },
  { "kx_sms_get_number: " SMS, [] (gpointer w) { return kx_sms_get_number ((KXSms *) w) == NULL; } },
  { "kx_sms_dup_number: " SMS, [] (gpointer w) { return kx_sms_dup_number ((KXSms *) w) == NULL; } },
  { "kx_sms_get_smsc: " SMS, [] (gpointer w) { return kx_sms_get_smsc ((KXSms *) w) == NULL; } },
  { "kx_sms_dup_smsc: " SMS, [] (gpointer w) { return kx_sms_dup_smsc ((KXSms *) w) == NULL; } },
  { "kx_sms_get_timestamp: " SMS, [] (gpointer w) { return kx_sms_get_timestamp ((KXSms *) w) == NULL; } },
  { "kx_sms_dup_timestamp: " SMS, [] (gpointer w) { return kx_sms_dup_timestamp ((KXSms *) w) == NULL; } },
  { "kx_sms_get_discharge_timestamp: " SMS, [] (gpointer w) { return kx_sms_get_discharge_timestamp ((KXSms *) w) == NULL; } },
  { "kx_sms_dup_discharge_timestamp: " SMS, [] (gpointer w) { return kx_sms_dup_discharge_timestamp ((KXSms *) w) == NULL; } },
  { "kx_sms_get_path: " SMS, [] (gpointer w) { return kx_sms_get_path ((KXSms *) w) == NULL; } },
  { "kx_sms_dup_path: " SMS, [] (gpointer w) { return kx_sms_dup_path ((KXSms *) w) == NULL; } },
  { "kx_sms_get_data: " SMS, [] (gpointer w) { gsize n = 7; return kx_sms_get_data ((KXSms *) w, &n) == NULL && n == 7; } },
  { "kx_sms_dup_data: " SMS, [] (gpointer w) { gsize n = 7; return kx_sms_dup_data ((KXSms *) w, &n) == NULL && n == 7; } },
  { "kx_sms_get_validity_type: " SMS, [] (gpointer w) { return kx_sms_get_validity_type ((KXSms *) w) == 0; } },
  { "kx_sms_get_validity_relative: " SMS, [] (gpointer w) { return kx_sms_get_validity_relative ((KXSms *) w) == 0; } },
  { "kx_sms_get_class: " SMS, [] (gpointer w) { return kx_sms_get_class ((KXSms *) w) == -1; } },
  { "kx_sms_get_message_reference: " SMS, [] (gpointer w) { return kx_sms_get_message_reference ((KXSms *) w) == 0; } },
  { "kx_sms_get_delivery_report_request: " SMS, [] (gpointer w) { return kx_sms_get_delivery_report_request ((KXSms *) w) == FALSE; } },
  { "kx_sms_get_delivery_state: " SMS, [] (gpointer w) { return kx_sms_get_delivery_state ((KXSms *) w) == 256; } },
  { "kx_sms_get_state: " SMS, [] (gpointer w) { return kx_sms_get_state ((KXSms *) w) == 0; } },
  { "kx_sms_get_storage: " SMS, [] (gpointer w) { return kx_sms_get_storage ((KXSms *) w) == 0; } },
  { "kx_sms_get_pdu_type: " SMS, [] (gpointer w) { return kx_sms_get_pdu_type ((KXSms *) w) == 0; } },
  { "kx_sms_get_teleservice_id: " SMS, [] (gpointer w) { return kx_sms_get_teleservice_id ((KXSms *) w) == 0; } },
  { "kx_sms_get_service_category: " SMS, [] (gpointer w) { return kx_sms_get_service_category ((KXSms *) w) == 0; } },
  { "kx_sms_send: " SMS, [] (gpointer w) { kx_sms_send ((KXSms *) w, NULL, never_called, NULL); return true; } },
  { "kx_sms_send_finish: " SMS, [] (gpointer w) { return !kx_sms_send_finish ((KXSms *) w, NULL, NULL); } },
  { "kx_sms_send_sync: " SMS, [] (gpointer w) { return !kx_sms_send_sync ((KXSms *) w, NULL, NULL); } },
  { "kx_sms_store: " SMS, [] (gpointer w) { kx_sms_store ((KXSms *) w, KX_SMS_STORAGE_ME, NULL, never_called, NULL); return true; } },
  { "kx_sms_store_finish: " SMS, [] (gpointer w) { return !kx_sms_store_finish ((KXSms *) w, NULL, NULL); } },
  { "kx_sms_store_sync: " SMS, [] (gpointer w) { return !kx_sms_store_sync ((KXSms *) w, KX_SMS_STORAGE_ME, NULL, NULL); } },
  { "kx_call_get_path: " CALL, [] (gpointer w) { return kx_call_get_path ((KXCall *) w) == NULL; } },
  { "kx_call_dup_path: " CALL, [] (gpointer w) { return kx_call_dup_path ((KXCall *) w) == NULL; } },
  { "kx_call_get_number: " CALL, [] (gpointer w) { return kx_call_get_number ((KXCall *) w) == NULL; } },
  { "kx_call_dup_number: " CALL, [] (gpointer w) { return kx_call_dup_number ((KXCall *) w) == NULL; } },
  { "kx_call_get_audio_port: " CALL, [] (gpointer w) { return kx_call_get_audio_port ((KXCall *) w) == NULL; } },
  { "kx_call_dup_audio_port: " CALL, [] (gpointer w) { return kx_call_dup_audio_port ((KXCall *) w) == NULL; } },
  { "kx_call_get_direction: " CALL, [] (gpointer w) { return kx_call_get_direction ((KXCall *) w) == KX_CALL_DIRECTION_INCOMING; } },
  { "kx_call_get_multiparty: " CALL, [] (gpointer w) { return kx_call_get_multiparty ((KXCall *) w) == FALSE; } },
  { "kx_call_get_state: " CALL, [] (gpointer w) { return kx_call_get_state ((KXCall *) w) == 0; } },
  { "kx_call_get_state_reason: " CALL, [] (gpointer w) { return kx_call_get_state_reason ((KXCall *) w) == 0; } },
  { "kx_call_get_audio_format: " CALL, [] (gpointer w) { return kx_call_get_audio_format ((KXCall *) w) == NULL; } },
  { "kx_call_peek_audio_format: " CALL, [] (gpointer w) { return kx_call_peek_audio_format ((KXCall *) w) == NULL; } },
  { "kx_call_start: " CALL, [] (gpointer w) { kx_call_start ((KXCall *) w, NULL, never_called, NULL); return true; } },
  { "kx_call_start_finish: " CALL, [] (gpointer w) { return !kx_call_start_finish ((KXCall *) w, NULL, NULL); } },
  { "kx_call_start_sync: " CALL, [] (gpointer w) { return !kx_call_start_sync ((KXCall *) w, NULL, NULL); } },
  { "kx_call_accept: " CALL, [] (gpointer w) { kx_call_accept ((KXCall *) w, NULL, never_called, NULL); return true; } },
  { "kx_call_accept_finish: " CALL, [] (gpointer w) { return !kx_call_accept_finish ((KXCall *) w, NULL, NULL); } },
  { "kx_call_accept_sync: " CALL, [] (gpointer w) { return !kx_call_accept_sync ((KXCall *) w, NULL, NULL); } },
  { "kx_call_deflect: " CALL, [] (gpointer w) { kx_call_deflect ((KXCall *) w, "1", NULL, never_called, NULL); return true; } },
  { "kx_call_deflect_finish: " CALL, [] (gpointer w) { return !kx_call_deflect_finish ((KXCall *) w, NULL, NULL); } },
  { "kx_call_deflect_sync: " CALL, [] (gpointer w) { return !kx_call_deflect_sync ((KXCall *) w, "1", NULL, NULL); } },
  { "kx_call_join_multiparty: " CALL, [] (gpointer w) { kx_call_join_multiparty ((KXCall *) w, NULL, never_called, NULL); return true; } },
  { "kx_call_join_multiparty_finish: " CALL, [] (gpointer w) { return !kx_call_join_multiparty_finish ((KXCall *) w, NULL, NULL); } },
  { "kx_call_join_multiparty_sync: " CALL, [] (gpointer w) { return !kx_call_join_multiparty_sync ((KXCall *) w, NULL, NULL); } },
  { "kx_call_leave_multiparty: " CALL, [] (gpointer w) { kx_call_leave_multiparty ((KXCall *) w, NULL, never_called, NULL); return true; } },
  { "kx_call_leave_multiparty_finish: " CALL, [] (gpointer w) { return !kx_call_leave_multiparty_finish ((KXCall *) w, NULL, NULL); } },
  { "kx_call_leave_multiparty_sync: " CALL, [] (gpointer w) { return !kx_call_leave_multiparty_sync ((KXCall *) w, NULL, NULL); } },
  { "kx_call_hangup: " CALL, [] (gpointer w) { kx_call_hangup ((KXCall *) w, NULL, never_called, NULL); return true; } },
  { "kx_call_hangup_finish: " CALL, [] (gpointer w) { return !kx_call_hangup_finish ((KXCall *) w, NULL, NULL); } },
  { "kx_call_hangup_sync: " CALL, [] (gpointer w) { return !kx_call_hangup_sync ((KXCall *) w, NULL, NULL); } },
  { "kx_call_send_dtmf: " CALL, [] (gpointer w) { kx_call_send_dtmf ((KXCall *) w, "1", NULL, never_called, NULL); return true; } },
  { "kx_call_send_dtmf_finish: " CALL, [] (gpointer w) { return !kx_call_send_dtmf_finish ((KXCall *) w, NULL, NULL); } },
  { "kx_call_send_dtmf_sync: " CALL, [] (gpointer w) { return !kx_call_send_dtmf_sync ((KXCall *) w, "1", NULL, NULL); } },
  { "kx_modem_messaging_get_path: " MESSAGING, [] (gpointer w) { return kx_modem_messaging_get_path ((KXModemMessaging *) w) == NULL; } },
  { "kx_modem_messaging_dup_path: " MESSAGING, [] (gpointer w) { return kx_modem_messaging_dup_path ((KXModemMessaging *) w) == NULL; } },
  { "kx_modem_messaging_get_supported_storages: " MESSAGING, [] (gpointer w) { KXSmsStorage *s = NULL; guint n = 7; return !kx_modem_messaging_get_supported_storages ((KXModemMessaging *) w, &s, &n) && s == NULL && n == 7; } },
  { "kx_modem_messaging_peek_supported_storages: " MESSAGING, [] (gpointer w) { const KXSmsStorage *s = NULL; guint n = 7; return !kx_modem_messaging_peek_supported_storages ((KXModemMessaging *) w, &s, &n) && s == NULL && n == 7; } },
  { "kx_modem_messaging_get_default_storage: " MESSAGING, [] (gpointer w) { return kx_modem_messaging_get_default_storage ((KXModemMessaging *) w) == KX_SMS_STORAGE_UNKNOWN; } },
  { "kx_modem_messaging_list: " MESSAGING, [] (gpointer w) { kx_modem_messaging_list ((KXModemMessaging *) w, NULL, never_called, NULL); return true; } },
  { "kx_modem_messaging_list_finish: " MESSAGING, [] (gpointer w) { return kx_modem_messaging_list_finish ((KXModemMessaging *) w, NULL, NULL) == NULL; } },
  { "kx_modem_messaging_list_sync: " MESSAGING, [] (gpointer w) { return kx_modem_messaging_list_sync ((KXModemMessaging *) w, NULL, NULL) == NULL; } },
  { "kx_modem_messaging_create: " MESSAGING, [] (gpointer w) { g_autoptr (KXSmsProperties) p = kx_sms_properties_new (); kx_modem_messaging_create ((KXModemMessaging *) w, p, NULL, never_called, NULL); return true; } },
  { "kx_modem_messaging_create_finish: " MESSAGING, [] (gpointer w) { return kx_modem_messaging_create_finish ((KXModemMessaging *) w, NULL, NULL) == NULL; } },
  { "kx_modem_messaging_create_sync: " MESSAGING, [] (gpointer w) { g_autoptr (KXSmsProperties) p = kx_sms_properties_new (); return kx_modem_messaging_create_sync ((KXModemMessaging *) w, p, NULL, NULL) == NULL; } },
  { "kx_modem_messaging_delete: " MESSAGING, [] (gpointer w) { kx_modem_messaging_delete ((KXModemMessaging *) w, "/", NULL, never_called, NULL); return true; } },
  { "kx_modem_messaging_delete_finish: " MESSAGING, [] (gpointer w) { return !kx_modem_messaging_delete_finish ((KXModemMessaging *) w, NULL, NULL); } },
  { "kx_modem_messaging_delete_sync: " MESSAGING, [] (gpointer w) { return !kx_modem_messaging_delete_sync ((KXModemMessaging *) w, "/", NULL, NULL); } },
  { "kx_modem_voice_get_path: " VOICE, [] (gpointer w) { return kx_modem_voice_get_path ((KXModemVoice *) w) == NULL; } },
  { "kx_modem_voice_dup_path: " VOICE, [] (gpointer w) { return kx_modem_voice_dup_path ((KXModemVoice *) w) == NULL; } },
  { "kx_modem_voice_get_emergency_only: " VOICE, [] (gpointer w) { return !kx_modem_voice_get_emergency_only ((KXModemVoice *) w); } },
  { "kx_modem_voice_list_calls: " VOICE, [] (gpointer w) { kx_modem_voice_list_calls ((KXModemVoice *) w, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_list_calls_finish: " VOICE, [] (gpointer w) { return kx_modem_voice_list_calls_finish ((KXModemVoice *) w, NULL, NULL) == NULL; } },
  { "kx_modem_voice_list_calls_sync: " VOICE, [] (gpointer w) { return kx_modem_voice_list_calls_sync ((KXModemVoice *) w, NULL, NULL) == NULL; } },
  { "kx_modem_voice_create_call: " VOICE, [] (gpointer w) { g_autoptr (KXCallProperties) p = kx_call_properties_new (); kx_modem_voice_create_call ((KXModemVoice *) w, p, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_create_call_finish: " VOICE, [] (gpointer w) { return kx_modem_voice_create_call_finish ((KXModemVoice *) w, NULL, NULL) == NULL; } },
  { "kx_modem_voice_create_call_sync: " VOICE, [] (gpointer w) { g_autoptr (KXCallProperties) p = kx_call_properties_new (); return kx_modem_voice_create_call_sync ((KXModemVoice *) w, p, NULL, NULL) == NULL; } },
  { "kx_modem_voice_delete_call: " VOICE, [] (gpointer w) { kx_modem_voice_delete_call ((KXModemVoice *) w, "/", NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_delete_call_finish: " VOICE, [] (gpointer w) { return !kx_modem_voice_delete_call_finish ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_delete_call_sync: " VOICE, [] (gpointer w) { return !kx_modem_voice_delete_call_sync ((KXModemVoice *) w, "/", NULL, NULL); } },
  { "kx_modem_voice_hold_and_accept: " VOICE, [] (gpointer w) { kx_modem_voice_hold_and_accept ((KXModemVoice *) w, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_hold_and_accept_finish: " VOICE, [] (gpointer w) { return !kx_modem_voice_hold_and_accept_finish ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_hold_and_accept_sync: " VOICE, [] (gpointer w) { return !kx_modem_voice_hold_and_accept_sync ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_hangup_and_accept: " VOICE, [] (gpointer w) { kx_modem_voice_hangup_and_accept ((KXModemVoice *) w, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_hangup_and_accept_finish: " VOICE, [] (gpointer w) { return !kx_modem_voice_hangup_and_accept_finish ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_hangup_and_accept_sync: " VOICE, [] (gpointer w) { return !kx_modem_voice_hangup_and_accept_sync ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_hangup_all: " VOICE, [] (gpointer w) { kx_modem_voice_hangup_all ((KXModemVoice *) w, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_hangup_all_finish: " VOICE, [] (gpointer w) { return !kx_modem_voice_hangup_all_finish ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_hangup_all_sync: " VOICE, [] (gpointer w) { return !kx_modem_voice_hangup_all_sync ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_transfer: " VOICE, [] (gpointer w) { kx_modem_voice_transfer ((KXModemVoice *) w, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_transfer_finish: " VOICE, [] (gpointer w) { return !kx_modem_voice_transfer_finish ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_transfer_sync: " VOICE, [] (gpointer w) { return !kx_modem_voice_transfer_sync ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_call_waiting_setup: " VOICE, [] (gpointer w) { kx_modem_voice_call_waiting_setup ((KXModemVoice *) w, TRUE, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_call_waiting_setup_finish: " VOICE, [] (gpointer w) { return !kx_modem_voice_call_waiting_setup_finish ((KXModemVoice *) w, NULL, NULL); } },
  { "kx_modem_voice_call_waiting_setup_sync: " VOICE, [] (gpointer w) { return !kx_modem_voice_call_waiting_setup_sync ((KXModemVoice *) w, TRUE, NULL, NULL); } },
  { "kx_modem_voice_call_waiting_query: " VOICE, [] (gpointer w) { kx_modem_voice_call_waiting_query ((KXModemVoice *) w, NULL, never_called, NULL); return true; } },
  { "kx_modem_voice_call_waiting_query_finish: " VOICE, [] (gpointer w) { gboolean s = 7; return !kx_modem_voice_call_waiting_query_finish ((KXModemVoice *) w, NULL, &s, NULL) && s == 7; } },
  { "kx_modem_voice_call_waiting_query_sync: " VOICE, [] (gpointer w) { gboolean s = 7; return !kx_modem_voice_call_waiting_query_sync ((KXModemVoice *) w, NULL, &s, NULL) && s == 7; } },
};

/* KXObject's functions; their wrong values are a plain generated object
 * proxy and NULL (anything else draws GLib's invalid-cast warning first). */
#define OBJECT_PATH "assertion 'KX_IS_OBJECT (self)' failed"
// The condition tail for the per-interface getters of the object. It names a nested check, so it
// differs from OBJECT_PATH. The two tails are kept apart because the pattern must match the logged
// text exactly; in the table below, get_path and dup_path use the plain form and every interface
// getter uses this one.
#define OBJECT "assertion 'KX_IS_OBJECT (KX_GDBUS_OBJECT (self))' failed"
// Casts the wrong value to KXObject * for the object table, as the short cast macros do for the
// sections of the main table.
#define O(w) ((KXObject *) (w))
// Expands to two table entries, one for kx_object_get_<suffix> and one for
// kx_object_peek_<suffix>, both expecting NULL under the nested condition. For example,
// OBJECT_PAIR (modem) produces the patterns "kx_object_get_modem: " OBJECT and
// "kx_object_peek_modem: " OBJECT, and calls kx_object_get_modem and kx_object_peek_modem. #suffix
// builds the name string and ## builds the function name.
#define OBJECT_PAIR(suffix)                                                                       \
  { "kx_object_get_" #suffix ": " OBJECT, [] (gpointer w) { return kx_object_get_##suffix (O (w)) == NULL; } }, \
  { "kx_object_peek_" #suffix ": " OBJECT, [] (gpointer w) { return kx_object_peek_##suffix (O (w)) == NULL; } }

// Kept apart from the main table because it runs against a different wrong object. It holds the
// two path entries plus twelve OBJECT_PAIR expansions, 26 entries in all, so run_checks makes 52
// calls for it. Adding an interface accessor to the object means adding one OBJECT_PAIR line here.
static const Check object_checks[] = {
  { "kx_object_get_path: " OBJECT_PATH, [] (gpointer w) { return kx_object_get_path (O (w)) == NULL; } },
  { "kx_object_dup_path: " OBJECT_PATH, [] (gpointer w) { return kx_object_dup_path (O (w)) == NULL; } },
  OBJECT_PAIR (modem),
  OBJECT_PAIR (modem_3gpp),
  OBJECT_PAIR (modem_3gpp_ussd),
  OBJECT_PAIR (modem_cdma),
  OBJECT_PAIR (modem_simple),
  OBJECT_PAIR (modem_location),
  OBJECT_PAIR (modem_messaging),
  OBJECT_PAIR (modem_voice),
  OBJECT_PAIR (modem_time),
  OBJECT_PAIR (modem_firmware),
  OBJECT_PAIR (modem_signal),
  OBJECT_PAIR (modem_oma),
};

/* NULL, and an object of another type, draw the critical. */
static void
run_checks (const Check *table, gsize n, gpointer other)
{
  // Each entry runs twice, first with NULL and then with the other object. A table of n entries
  // therefore yields 2n checks; for example, the 26 object entries give 52.
  for (gsize i = 0; i < n; i++)
    for (gpointer wrong : { (gpointer) NULL, other }) {
      // Printing the pattern first means that, when an assertion fails, the last message in a
      // verbose log names the entry that was running.
      g_test_message ("%s", table[i].pattern);
      // The inner lambda captures i and wrong by reference and is only used within this statement,
      // so both are still valid when it runs. Its boolean is the entry's neutral-value verdict,
      // and g_assert_true fails the test case unless assert_critical returns true for this pattern
      // and call.
      g_assert_true (kx::test::assert_critical (table[i].pattern, [&] { return table[i].call (wrong); }));
    }
  /* Let any wrongly scheduled callback show itself. */
  while (g_main_context_iteration (NULL, FALSE))
    ;
}

// Runs the main table against a plain GObject, whose type is none of the client types, so every
// KX_IS_* check in the table rejects it.
static void
test_type_checks (void)
{
  // g_object_new with G_TYPE_OBJECT and no properties. g_autoptr drops the reference when the test
  // function returns, which is after run_checks has drained the main context.
  g_autoptr (GObject) other = G_OBJECT (g_object_new (G_TYPE_OBJECT, NULL));
  // G_N_ELEMENTS takes the count from the array's size, so entries added to the table are run
  // without any other change.
  run_checks (checks, G_N_ELEMENTS (checks), other);
}

// Runs the object table against a generated object proxy. Its patterns name the object checks, so
// each call must log the object-specific critical message.
static void
test_object_type_checks (void)
{
  // The proxy is built directly with g_object_new, with an object path set through its
  // g-object-path property; the tests make no D-Bus connection.
  g_autoptr (GObject) other =
    G_OBJECT (g_object_new (KX_GDBUS_TYPE_OBJECT_PROXY, "g-object-path", "/x", NULL));
  // The count again comes from the array's size; the proxy's reference is released by g_autoptr
  // when this function returns.
  run_checks (object_checks, G_N_ELEMENTS (object_checks), other);
}

// Registers the two table-driven test cases and runs them under the GLib test framework.
int
main (int argc, char **argv)
{
  // Lets the GLib test framework parse its own command-line options, such as test-path selection,
  // before any case is added.
  g_test_init (&argc, &argv, NULL);
  // The main table; it can be selected on its own by passing this path to the test binary's -p
  // option.
  g_test_add_func ("/client/checks/type-checks", test_type_checks);
  // The object table, under a separate path so that its failures are reported apart from the main
  // table's.
  g_test_add_func ("/client/checks/object-type-checks", test_object_type_checks);
  // The exit status is the one g_test_run returns, so test harnesses see a failing check as a
  // failing program.
  return g_test_run ();
}
