/* The type check of every public client function: given a value of another
 * type (or NULL), each logs the critical message that names the function and
 * the documented condition, returns its neutral value, and an asynchronous
 * starter never calls its callback. */

#include "kx-sim.h"
#include "kx-modem-firmware.h"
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
