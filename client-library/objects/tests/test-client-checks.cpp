/* The type check of every public client function: given a value of another
 * type (or NULL), each logs the critical message that names the function and
 * the documented condition, returns its neutral value, and an asynchronous
 * starter never calls its callback. */

#include "kx-sim.h"
#include "kx-sms.h"
#include "kx-call.h"
#include "kx-modem-messaging.h"
#include "kx-modem-voice.h"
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
#define SMS "assertion 'KX_IS_SMS (self)' failed"
#define CALL "assertion 'KX_IS_CALL (self)' failed"
#define MESSAGING "assertion 'KX_IS_MODEM_MESSAGING (self)' failed"
#define VOICE "assertion 'KX_IS_MODEM_VOICE (self)' failed"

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
