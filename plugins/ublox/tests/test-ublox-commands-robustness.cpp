/* The u-blox command parsers on truncated, mutated, foreign and oversized
 * replies. */

#include "kx-ublox-commands.h"

#include "kx-test-robustness.h"

using kx::test::check_outcome;

namespace {

// Each case pairs a parser family with a lambda that feeds one reply to its parsers, and with the
// seed replies that add_robustness_cases builds its truncated, mutated, foreign and oversized
// inputs from.
const kx::test::RobustnessCase parsers[] = {
  { "upincnt", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      guint pin, pin2, puk, puk2;
      // Each lambda passes its parser's verdict and its error slot to check_outcome, so success
      // and failure are judged together with whether an error was set.
      check_outcome (kx_ublox_parse_upincnt_response (reply, &pin, &pin2, &puk, &puk2, &error), &error);
    },
    { "+UPINCNT: 3,3,10,10\r\n" } },
  { "uusbconf-ubmconf", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      KXUbloxUsbProfile profile;
      check_outcome (kx_ublox_parse_uusbconf_response (reply, &profile, &error), &error);
      // Cleared before the second parser because a GError slot must be NULL when passed in; the
      // same reply feeds both the +UUSBCONF and the +UBMCONF parser, so each also meets the
      // other's line as foreign input.
      g_clear_error (&error);
      KXUbloxNetworkingMode mode;
      check_outcome (kx_ublox_parse_ubmconf_response (reply, &mode, &error), &error);
    },
    { "+UUSBCONF: 3,\"RNDIS\",,\"0x1146\"\r\n", "+UUSBCONF: 0,\"\",,\"0x1141\"\r\n", "+UBMCONF: 2\r\n" } },
  { "uipaddr", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      guint cid;
      g_autofree char *name = NULL, *v4 = NULL, *subnet = NULL, *global = NULL, *link_local = NULL;
      check_outcome (kx_ublox_parse_uipaddr_response (reply, &cid, &name, &v4, &subnet, &global, &link_local,
                                                      &error), &error);
      g_clear_error (&error);
      // A second pass with every output NULL exercises the path where no field is requested at
      // all.
      check_outcome (kx_ublox_parse_uipaddr_response (reply, NULL, NULL, NULL, NULL, NULL, NULL, &error), &error);
    },
    { "+UIPADDR: 3,\"ccinet2\",\"5.10.100.2\",\"255.255.255.0\",\"2001::1:200:FF:FE00:0/64\",\"FE80::200:FF:FE00:0/64\"" } },
  { "cfun", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      KXModemPowerState state;
      check_outcome (kx_ublox_parse_cfun_response (reply, &state, &error), &error);
    },
    { "+CFUN: 19,0" } },
  { "uact", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      g_autoptr (GArray) current = kx_ublox_parse_uact_response (reply, &error);
      check_outcome (current != NULL, &error);
      g_clear_error (&error);
      // Set to NULL first so a list the parser does not fill is simply skipped by the loop below.
      GArray *bands[3] = { NULL, NULL, NULL };
      const gboolean ok = kx_ublox_parse_uact_test (reply, NULL, &bands[0], &bands[1], &bands[2], &error);
      check_outcome (ok, &error);
      for (GArray *list : bands) {
        /* A technology without bands has no list, never an empty one. */
        g_assert_true (list == NULL || list->len > 0);
        // Each list returned belongs to the caller and is released here.
        if (list)
          g_array_unref (list);
      }
    },
    { "+UACT: ,,,900,1800,1900,850,1,2,3,4,5,6,7,8,9,101,102,103\r\n",
      "+UACT: ,,,(900,1800),(1,8),(101,103,107,108,120),(138)\r\n" } },
  { "uauthreq", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      check_outcome (kx_ublox_parse_uauthreq_test (reply, NULL, &error) != 0, &error);
    },
    { "+UAUTHREQ: (1-4),(0-2),,", "+UAUTHREQ: (1-4),(0-3)" } },
  { "ugcntrd", [] (const char *reply) {
      // CID 1 and 31 exist only in the first seed and CID 2 only in the second, so every reply is
      // queried for both a present and an absent CID.
      for (guint cid : { 1u, 2u, 31u }) {
        g_autoptr (GError) error = NULL;
        guint64 a, b, c, d;
        check_outcome (kx_ublox_parse_ugcntrd_response_for_cid (reply, cid, &a, &b, &c, &d, &error), &error);
      }
    },
    { "+UGCNTRD: 1, 100, 0, 100, 0\r\n+UGCNTRD: 31,2704,1819,2724,1839\r\n",
      "+UGCNTRD: 2,1397316870,113728263578,1397316870,113728263578\r\n" } },
};

} // namespace

int
main (int argc, char **argv)
{
  /* Not verbose: log lines of thousands of malformed replies are noise. */
  g_test_init (&argc, &argv, NULL);
  // All cases are registered under this one prefix.
  kx::test::add_robustness_cases ("/ublox/commands/robustness", parsers);
  return g_test_run ();
}
