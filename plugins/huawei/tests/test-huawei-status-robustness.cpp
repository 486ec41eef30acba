/* The Huawei status parsers on truncated and mutated recorded answers: a
 * clear result or error, never a crash, over-read or spin. */

#include "kx-huawei-status.h"
#include "kx-test-robustness.h"

using kx::test::check_outcome;

// Each entry gives a group name, a callback that runs that group's parsers on one text, and the
// recorded answers the group starts from; every callback hands each parser's result and its error
// to check_outcome.
static const kx::test::RobustnessCase cases[] = {
  { "ndisstatqry", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      gboolean v4 = FALSE, v4_connected = FALSE, v6 = FALSE, v6_connected = FALSE;
      check_outcome (kx_huawei_parse_ndisstatqry_response (text, &v4, &v4_connected, &v6, &v6_connected, &error),
                     &error);
    },
    { "^NDISSTAT: 1,,,IPV4\r\n^NDISSTAT: 0,,,IPV6\r\n", "^NDISSTATQRY: 0,,,\"IPV4\",1,,,\"IPV6\"",
      "^NDISSTATQry:1\r\n" } },
  { "dhcp", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      // Left uninitialized: the callback never reads these, only the parser's return value and
      // error.
      guint address, prefix, gateway, dns1, dns2;
      check_outcome (kx_huawei_parse_dhcp_response (text, &address, &prefix, &gateway, &dns1, &dns2, &error),
                     &error);
    },
    { "^DHCP:a3ec5c64,f8ffffff,a1ec5c64,a1ec5c64,2200b10a,74bba80a,236800,236800\r\n",
      "^DHCP: 0X1010A0A,0XFCFFFFFF,2010A0A,2010A0A,0,0,150000000,150000000\r\n" } },
  { "sysinfo", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      // Six slots serve both parsers: ^SYSINFO writes five of them plus the submode into the last,
      // and ^SYSINFOEX writes all six.
      guint v[6];
      gboolean submode_valid = FALSE;
      check_outcome (kx_huawei_parse_sysinfo_response (text, &v[0], &v[1], &v[2], &v[3], &v[4], &submode_valid,
                                                       &v[5], &error), &error);
      // A GError must be NULL before it is set again, so the first parser's error is cleared
      // before the second parser runs on the same text.
      g_clear_error (&error);
      check_outcome (kx_huawei_parse_sysinfoex_response (text, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &error),
                     &error);
    },
    { "^SYSINFO: 2,4,5,3,1,0,6", "^SYSINFOEX:2,4,5,1,,3,\"WCDMA\",41,\"HSPA+\"" } },
  { "time", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      g_autofree char *iso8601 = NULL;
      g_autoptr (KXNetworkTimezone) tz = NULL;
      check_outcome (kx_huawei_parse_nwtime_response (text, &iso8601, &tz, &error), &error);
      g_clear_error (&error);
      // Any string the ^NWTIME parser wrote is freed and reset, so the ^TIME parser gets an empty
      // slot and nothing leaks.
      g_clear_pointer (&iso8601, g_free);
      // No timezone is asked of ^TIME, which fails as unsupported whenever one is.
      check_outcome (kx_huawei_parse_time_response (text, &iso8601, NULL, &error), &error);
    },
    { "^NWTIME: 14/08/05,04:00:21+40,01", "^NWTIME: 2014/08/05,04:00:21-20,00", "^TIME: 14/08/05 04:00:21" } },
  { "hcsq-cvoice", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      KXModemAccessTechnology act;
      guint v[5];
      check_outcome (kx_huawei_parse_hcsq_response (text, &act, &v[0], &v[1], &v[2], &v[3], &v[4], &error), &error);
      g_clear_error (&error);
      // The voice parser reuses the first two slots for its rate and bit count.
      check_outcome (kx_huawei_parse_cvoice_response (text, &v[0], &v[1], &error), &error);
    },
    { "^HCSQ:\"LTE\",30,19,66,0\r\n", "^HCSQ: GSM,36,255", "^CVOICE:0,8000,16,20" } },
  { "getportmode", [] (const char *text) {
      g_autoptr (GError) error = NULL;
      g_autoptr (GArray) modes = kx_huawei_parse_getportmode_response (text, NULL, &error);
      // The port mode parser returns an array or NULL, so NULL stands for failure here.
      check_outcome (modes != NULL, &error);
    },
    { "^GETPORTMODE: TYPE: WCDMA: huawei ,, rndis: 0, pcui: 1, c_shell: 2, a_shell: 3,3g_diag: 4, gps: 5, "
      "4g_diag: 6, mass_two: 7",
      "^getportmode:type:WCDMA:Qualcomm,NDIS:0,DIAG:1,PCUI:2,MDM:3,SD:4" } },
};

int
main (int argc, char **argv)
{
  /* Not verbose: the log lines of thousands of broken answers are noise. */
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/huawei/status/robustness", cases);
  return g_test_run ();
}
