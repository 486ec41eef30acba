/* The u-blox model-table parsers on truncated, mutated, foreign and oversized
 * replies (and model names: they come from the modem too). */

#include "kx-ublox-models.h"

#include "kx-test-robustness.h"

using kx::test::check_outcome;

namespace {

// Each entry names a parser, gives a callback that receives one reply or model name, and lists
// seed inputs; the callbacks check only rules that every input must keep, never particular values.
const kx::test::RobustnessCase parsers[] = {
  { "urat-test", [] (const char *reply) {
      for (const char *model : { "TOBY-L201", "SARA-U280", "TOBY-L4006" }) {
        g_autoptr (GError) error = NULL;
        // Kept as a plain pointer: the filter call takes the array over and may return the very
        // same one, so an autoptr here would free it twice.
        GArray *combinations = kx_ublox_parse_urat_test_response (reply, NULL, &error);
        check_outcome (combinations != NULL, &error);
        if (!combinations)
          continue;
        g_autoptr (GArray) filtered = kx_ublox_filter_supported_modes (model, combinations, NULL, &error);
        check_outcome (filtered != NULL, &error);
        // A list that survives filtering must still yield a mode from kx_ublox_get_modem_mode_any,
        // which gives NONE for an empty list.
        if (filtered)
          g_assert_cmpuint (kx_ublox_get_modem_mode_any (filtered), !=, KX_MODEM_MODE_NONE);
      }
    },
    { "+URAT: (0-6),(0,2,3)", "+URAT: (0,1,2),(0,2)", "+URAT: 0,0" } },
  { "urat-read", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      KXModemMode allowed, preferred;
      check_outcome (kx_ublox_parse_urat_read_response (reply, NULL, &allowed, &preferred, &error), &error);
    },
    { "+URAT: 1,2\r\n", "+URAT: 6\r\n" } },
  { "ubandsel", [] (const char *reply) {
      for (const char *model : { "TOBY-R200", "SARA-G310", "XYZ" }) {
        g_autoptr (GError) error = NULL;
        g_autoptr (GArray) bands = kx_ublox_parse_ubandsel_response (reply, model, NULL, &error);
        // A returned list and a set error never come together, and a returned list is never empty.
        g_assert_true (bands == NULL || error == NULL);
        g_assert_true (bands == NULL || bands->len > 0);
      }
    },
    { "+UBANDSEL: 850,1700,1900\r\n", "+UBANDSEL: 800,850,900,1900,2100\r\n" } },
  { "model", [] (const char *model) {
      g_autoptr (GError) error = NULL;
      KXUbloxSupportConfig config;
      check_outcome (kx_ublox_get_support_config (model, &config, &error), &error);
      // Cleared so the second call gets a NULL error slot, as GError requires.
      g_clear_error (&error);
      g_autoptr (GArray) bands = kx_ublox_get_supported_bands (model, NULL, &error);
      g_assert_true (bands == NULL || error == NULL);
    },
    { "SARA-R410M-02B-00", "TOBY-L2010", "LARA-R211" } },
};

} // namespace

int
main (int argc, char **argv)
{
  /* Not verbose: log lines of thousands of malformed replies are noise. */
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/ublox/models/robustness", parsers);
  return g_test_run ();
}
