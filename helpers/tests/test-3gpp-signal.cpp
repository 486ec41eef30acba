/* +CESQ and the conversions of its levels. */

#include "kx-3gpp-signal.h"
#include "kx-errors.h"

#include "kx-3gpp-test-log.h"

namespace {

// Each reply goes to the parser with six outputs all preset to 7. A failing reply must return
// FALSE with KX_CORE_ERROR_FAILED and the exact message, and leave all six outputs untouched.
// Replies with five fields, or with no space after the colon, fail as a whole. 4294967296, one
// past the largest guint, fails with a message that names the field it sits in, and a trailing
// "\r\n" is accepted.
void
test_cesq (void)
{
  static const struct {
    const char *reply;
    guint       values[6];
    const char *message;
  } cases[] = {
    { "+CESQ: 99,99,255,255,20,80", { 99, 99, 255, 255, 20, 80 }, NULL },
    { "+CESQ: 33,0,255,255,255,255\r\n", { 33, 0, 255, 255, 255, 255 }, NULL },
    { "+CESQ: 99,99,60,30,255,255", { 99, 99, 60, 30, 255, 255 }, NULL },
    { "+CESQ: 99,99,255,255,20", {}, "Couldn't parse +CESQ response: +CESQ: 99,99,255,255,20" },
    { "+CESQ:99,99,255,255,20,80", {}, "Couldn't parse +CESQ response: +CESQ:99,99,255,255,20,80" },
    { "+CESQ: 4294967296,99,255,255,20,80", {}, "Couldn't read RXLEV" },
    { "+CESQ: 1,4294967296,255,255,20,80", {}, "Couldn't read BER" },
    { "+CESQ: 1,1,4294967296,255,20,80", {}, "Couldn't read RSCP" },
    { "+CESQ: 1,1,1,4294967296,20,80", {}, "Couldn't read Ec/N0" },
    { "+CESQ: 1,1,1,1,4294967296,80", {}, "Couldn't read RSRQ" },
    { "+CESQ: 1,1,1,1,1,4294967296", {}, "Couldn't read RSRP" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // 7 is in no successful row, so any write made on a failure shows up.
    guint v[6] = { 7, 7, 7, 7, 7, 7 };
    const gboolean ok = kx_3gpp_parse_cesq_response (c.reply, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &error);
    if (c.message) {
      g_assert_false (ok);
      g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
      g_assert_cmpstr (error->message, ==, c.message);
      for (guint i = 0; i < 6; i++)
        g_assert_cmpuint (v[i], ==, 7);
      continue;
    }
    g_assert_true (ok);
    g_assert_no_error (error);
    for (guint i = 0; i < 6; i++)
      g_assert_cmpuint (v[i], ==, c.values[i]);
  }
}

using Conversion = gboolean (*) (guint, gpointer, gdouble *);

// In-range levels convert in fixed steps: rxlev is -111 + level (63 gives -48), RSCP is -121 +
// level, RSRP is -141 + level (80 gives -61). Ec/N0 is -24.5 + level/2 (49 gives 0), and RSRQ is
// -20 + level/2 (34 gives -3). The "not known" markers, 99 for rxlev and 255 for the rest, return
// FALSE and log nothing. The first value past the range returns FALSE and logs exactly one line.
void
test_level_conversions (void)
{
  static const struct {
    Conversion  convert;
    guint       level;
    gboolean    valid;
    gdouble     value;
    const char *log_line;   /* NULL: nothing may be logged */
  } cases[] = {
    { kx_3gpp_rxlev_to_rssi, 0, TRUE, -111, NULL },
    { kx_3gpp_rxlev_to_rssi, 63, TRUE, -48, NULL },
    { kx_3gpp_rxlev_to_rssi, 99, FALSE, 0, NULL },
    { kx_3gpp_rxlev_to_rssi, 64, FALSE, 0, "unexpected rxlev: 64" },
    { kx_3gpp_rscp_level_to_rscp, 0, TRUE, -121, NULL },
    { kx_3gpp_rscp_level_to_rscp, 96, TRUE, -25, NULL },
    { kx_3gpp_rscp_level_to_rscp, 255, FALSE, 0, NULL },
    { kx_3gpp_rscp_level_to_rscp, 97, FALSE, 0, "unexpected rscp level: 97" },
    { kx_3gpp_ecn0_level_to_ecio, 0, TRUE, -24.5, NULL },
    { kx_3gpp_ecn0_level_to_ecio, 49, TRUE, 0, NULL },
    { kx_3gpp_ecn0_level_to_ecio, 255, FALSE, 0, NULL },
    { kx_3gpp_ecn0_level_to_ecio, 50, FALSE, 0, "unexpected Ec/N0 level: 50" },
    { kx_3gpp_rsrq_level_to_rsrq, 0, TRUE, -20, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 20, TRUE, -10, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 34, TRUE, -3, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 255, FALSE, 0, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 35, FALSE, 0, "unexpected RSRQ level: 35" },
    { kx_3gpp_rsrp_level_to_rsrp, 0, TRUE, -141, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 80, TRUE, -61, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 97, TRUE, -44, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 255, FALSE, 0, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 98, FALSE, 0, "unexpected RSRP level: 98" },
  };

  for (const auto &c : cases) {
    // It is made inside the loop before the call, so the counts checked belong to this case.
    kx_test::LogCapture log;
    // A FALSE return must leave the output at this marker.
    gdouble value = 12345;
    g_assert_cmpint (c.convert (c.level, NULL, &value), ==, c.valid);
    g_assert_cmpfloat (value, ==, c.valid ? c.value : 12345);
    if (c.log_line) {
      g_assert_cmpuint (log.count (), ==, 1);
      g_assert_true (log.has (c.log_line));
    } else {
      g_assert_cmpuint (log.count (), ==, 0);
    }
  }
}

} // namespace

int
main (int argc, char **argv)
{
  kx_test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/cesq", test_cesq);
  g_test_add_func ("/3gpp/cesq/level-conversions", test_level_conversions);
  return g_test_run ();
}
