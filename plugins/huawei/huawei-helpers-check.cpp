/* huawei-helpers-check: the Huawei parsers against recorded modem answers
 * and the values each must yield. */

#include <arpa/inet.h>
#include <netinet/in.h>

#include "kx-huawei-mode.h"
#include "kx-huawei-status.h"
#include "kx-log.h"
#include "kx-test-helpers-private.h"
#include "kx-test-same-set.h"
#include "kx-test-self-check.h"

// Short names for the mode flags used in the tables below. The rows combine them with | into
// allowed-mode masks, and MODE_NONE fills the preferred column when no mode is preferred.
static constexpr KXModemMode MODE_2G = KX_MODEM_MODE_2G;
static constexpr KXModemMode MODE_3G = KX_MODEM_MODE_3G;
static constexpr KXModemMode MODE_4G = KX_MODEM_MODE_4G;
static constexpr KXModemMode MODE_NONE = KX_MODEM_MODE_NONE;

/* ^NDISSTAT and ^NDISSTATQRY ***********************************************/

namespace {

// One recorded ^NDISSTAT or ^NDISSTATQRY answer and the four flags the parser must report for it.
// A context's connected flag is compared only when that context is reported available.
struct NdisstatqryTest {
  const char *str;
  gboolean    expected_ipv4_available;
  gboolean    expected_ipv4_connected;
  gboolean    expected_ipv6_available;
  gboolean    expected_ipv6_connected;
};

} // namespace

/* The 24 rows of one tag: single contexts, then two lines, each with and
 * without the final line end, then both contexts quoted on one line. */
#define NDISSTAT_ROWS(TAG) \
  { TAG "1,,,IPV4\r\n", TRUE, TRUE, FALSE, FALSE }, \
  { TAG "0,,,IPV4\r\n", TRUE, FALSE, FALSE, FALSE }, \
  { TAG "1,,,IPV6\r\n", FALSE, FALSE, TRUE, TRUE }, \
  { TAG "0,,,IPV6\r\n", FALSE, FALSE, TRUE, FALSE }, \
  { TAG "1,,,IPV4\r\n" TAG "1,,,IPV6\r\n", TRUE, TRUE, TRUE, TRUE }, \
  { TAG "1,,,IPV4\r\n" TAG "0,,,IPV6\r\n", TRUE, TRUE, TRUE, FALSE }, \
  { TAG "0,,,IPV4\r\n" TAG "1,,,IPV6\r\n", TRUE, FALSE, TRUE, TRUE }, \
  { TAG "0,,,IPV4\r\n" TAG "0,,,IPV6\r\n", TRUE, FALSE, TRUE, FALSE }, \
  { TAG "1,,,IPV4", TRUE, TRUE, FALSE, FALSE }, \
  { TAG "0,,,IPV4", TRUE, FALSE, FALSE, FALSE }, \
  { TAG "1,,,IPV6", FALSE, FALSE, TRUE, TRUE }, \
  { TAG "0,,,IPV6", FALSE, FALSE, TRUE, FALSE }, \
  { TAG "1,,,IPV4\r\n" TAG "1,,,IPV6", TRUE, TRUE, TRUE, TRUE }, \
  { TAG "1,,,IPV4\r\n" TAG "0,,,IPV6", TRUE, TRUE, TRUE, FALSE }, \
  { TAG "0,,,IPV4\r\n" TAG "1,,,IPV6", TRUE, FALSE, TRUE, TRUE }, \
  { TAG "0,,,IPV4\r\n" TAG "0,,,IPV6", TRUE, FALSE, TRUE, FALSE }, \
  { TAG "1,,,\"IPV4\",1,,,\"IPV6\"", TRUE, TRUE, TRUE, TRUE }, \
  { TAG "1,,,\"IPV4\",0,,,\"IPV6\"", TRUE, TRUE, TRUE, FALSE }, \
  { TAG "0,,,\"IPV4\",1,,,\"IPV6\"", TRUE, FALSE, TRUE, TRUE }, \
  { TAG "0,,,\"IPV4\",0,,,\"IPV6\"", TRUE, FALSE, TRUE, FALSE }, \
  { TAG "1,,,\"IPV4\",1,,,\"IPV6\"\r\n", TRUE, TRUE, TRUE, TRUE }, \
  { TAG "1,,,\"IPV4\",0,,,\"IPV6\"\r\n", TRUE, TRUE, TRUE, FALSE }, \
  { TAG "0,,,\"IPV4\",1,,,\"IPV6\"\r\n", TRUE, FALSE, TRUE, TRUE }, \
  { TAG "0,,,\"IPV4\",0,,,\"IPV6\"\r\n", TRUE, FALSE, TRUE, FALSE },

// Holds the 24 rows under each of the two tags, then four rows whose tag is spelled with
// lower-case "Qry", has no space after the colon and carries no context name. Each of those four
// is expected to report an available IPv4 context, connected or not, and no IPv6 context.
static const NdisstatqryTest ndisstatqry_tests[] = {
  NDISSTAT_ROWS ("^NDISSTAT: ")
  NDISSTAT_ROWS ("^NDISSTATQRY: ")
  { "^NDISSTATQry:1", TRUE, TRUE, FALSE, FALSE },
  { "^NDISSTATQry:1\r\n", TRUE, TRUE, FALSE, FALSE },
  { "^NDISSTATQry:0", TRUE, FALSE, FALSE, FALSE },
  { "^NDISSTATQry:0\r\n", TRUE, FALSE, FALSE, FALSE },
};

// Runs every row through kx_huawei_parse_ndisstatqry_response. The call must return TRUE without
// setting an error, and the flags it fills in must match the row.
static void
test_ndisstatqry (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (ndisstatqry_tests); i++) {
    g_autoptr (GError) error = NULL;
    // The outputs start FALSE, so an output the parser does not touch reads as unavailable and not
    // connected.
    gboolean ipv4_available = FALSE;
    gboolean ipv4_connected = FALSE;
    gboolean ipv6_available = FALSE;
    gboolean ipv6_connected = FALSE;

    g_assert_true (kx_huawei_parse_ndisstatqry_response (ndisstatqry_tests[i].str,
                                                         &ipv4_available, &ipv4_connected,
                                                         &ipv6_available, &ipv6_connected, &error));
    g_assert_no_error (error);
    g_assert_cmpuint (ipv4_available, ==, ndisstatqry_tests[i].expected_ipv4_available);
    // The connected flag of an unavailable context is not compared, so the parser may leave any
    // value there. For "^NDISSTAT: 1,,,IPV6\r\n" only ipv6_connected is checked.
    if (ipv4_available)
      g_assert_cmpuint (ipv4_connected, ==, ndisstatqry_tests[i].expected_ipv4_connected);
    g_assert_cmpuint (ipv6_available, ==, ndisstatqry_tests[i].expected_ipv6_available);
    if (ipv6_available)
      g_assert_cmpuint (ipv6_connected, ==, ndisstatqry_tests[i].expected_ipv6_connected);
  }
}

/* ^DHCP ********************************************************************/

namespace {

// One ^DHCP answer with the dotted text expected for the address, the gateway and both DNS
// servers, plus the prefix length expected from the mask field. The last two numbers of each
// answer are never checked.
struct DhcpTest {
  const char *str;
  const char *expected_addr;
  guint       expected_prefix;
  const char *expected_gateway;
  const char *expected_dns1;
  const char *expected_dns2;
};

} // namespace

static const DhcpTest dhcp_tests[] = {
  { "^DHCP:a3ec5c64,f8ffffff,a1ec5c64,a1ec5c64,2200b10a,74bba80a,236800,236800\r\n",
    "100.92.236.163", 29, "100.92.236.161", "10.177.0.34", "10.168.187.116" },
  { "^DHCP:0xa3ec5c64,0xf8ffffff,0xa1ec5c64,0xa1ec5c64,0x2200b10a,0x74bba80a,236800,236800\r\n",
    "100.92.236.163", 29, "100.92.236.161", "10.177.0.34", "10.168.187.116" },
  { "^DHCP: 1010A0A,FCFFFFFF,2010A0A,2010A0A,0,0,150000000,150000000\r\n",
    "10.10.1.1", 30, "10.10.1.2", "0.0.0.0", "0.0.0.0" },
  { "^DHCP: CCDB080A,F8FFFFFF,C9DB080A,C9DB080A,E67B59C0,E77B59C0,85600,85600\r\n",
    "10.8.219.204", 29, "10.8.219.201", "192.89.123.230", "192.89.123.231" },
  { "^DHCP: 0xCCDB080A,0xF8FFFFFF,0xC9DB080A,0xC9DB080A,0xE67B59C0,0xE77B59C0,85600,85600\r\n",
    "10.8.219.204", 29, "10.8.219.201", "192.89.123.230", "192.89.123.231" },
  { "^DHCP: 0XCCDB080A,0XF8FFFFFF,0XC9DB080A,0XC9DB080A,0XE67B59C0,0XE77B59C0,85600,85600\r\n",
    "10.8.219.204", 29, "10.8.219.201", "192.89.123.230", "192.89.123.231" },
};

/* Dotted text of a ^DHCP value: its least significant byte first, as the
 * address-to-text function shows the value held in little-endian order. */
static const char *
dotted (guint value)
{
  struct in_addr addr;
  addr.s_addr = GUINT32_TO_LE (value);
  // inet_ntoa returns a buffer that its next call overwrites. Each result must therefore be
  // compared before dotted is called again, which is why test_dhcp makes one dotted call per
  // assertion.
  return inet_ntoa (addr);
}

// Each answer must parse without error. The address, gateway and DNS outputs are then compared as
// dotted text, and the prefix as a number.
static void
test_dhcp (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (dhcp_tests); i++) {
    g_autoptr (GError) error = NULL;
    guint addr = 0;
    guint prefix = 0;
    guint gateway = 0;
    guint dns1 = 0;
    guint dns2 = 0;

    g_assert_true (kx_huawei_parse_dhcp_response (dhcp_tests[i].str, &addr, &prefix, &gateway,
                                                  &dns1, &dns2, &error));
    g_assert_no_error (error);
    g_assert_cmpstr (dotted (addr), ==, dhcp_tests[i].expected_addr);
    // The prefix is a plain bit count taken from the mask, so it is compared numerically rather
    // than through dotted.
    g_assert_cmpuint (prefix, ==, dhcp_tests[i].expected_prefix);
    g_assert_cmpstr (dotted (gateway), ==, dhcp_tests[i].expected_gateway);
    g_assert_cmpstr (dotted (dns1), ==, dhcp_tests[i].expected_dns1);
    g_assert_cmpstr (dotted (dns2), ==, dhcp_tests[i].expected_dns2);
  }
}

/* ^SYSINFO and ^SYSINFOEX **************************************************/

namespace {

// One ^SYSINFO answer with its five leading fields in the order they appear, whether the submode
// must be reported valid, and the submode value to check when it is valid.
struct SysinfoTest {
  const char *str;
  guint       expected_srv_status;
  guint       expected_srv_domain;
  guint       expected_roam_status;
  guint       expected_sys_mode;
  guint       expected_sim_state;
  gboolean    expected_sys_submode_valid;
  guint       expected_sys_submode;
};

// The ^SYSINFOEX answer puts the SIM state fourth and the system mode sixth, after a fifth field
// that the rows leave empty or set to 0 and that is not checked. The textual names after the
// numbers are not checked either; only the numeric submode is.
struct SysinfoexTest {
  const char *str;
  guint       expected_srv_status;
  guint       expected_srv_domain;
  guint       expected_roam_status;
  guint       expected_sim_state;
  guint       expected_sys_mode;
  guint       expected_sys_submode;
};

} // namespace

// These rows show that the submode comes from the seventh field. A sixth field alone, even "6",
// leaves the submode invalid, and its expected 6 is then never compared. "1,,6" or "1,0,6" makes
// it valid with value 6. Trailing empty fields and a space after the colon are accepted.
static const SysinfoTest sysinfo_tests[] = {
  { "^SYSINFO:2,4,5,3,1", 2, 4, 5, 3, 1, FALSE, 0 },
  { "^SYSINFO:2,4,5,3,1,", 2, 4, 5, 3, 1, FALSE, 0 },
  { "^SYSINFO:2,4,5,3,1,,", 2, 4, 5, 3, 1, FALSE, 0 },
  { "^SYSINFO:2,4,5,3,1,6", 2, 4, 5, 3, 1, FALSE, 6 },
  { "^SYSINFO:2,4,5,3,1,6,", 2, 4, 5, 3, 1, FALSE, 6 },
  { "^SYSINFO:2,4,5,3,1,,6", 2, 4, 5, 3, 1, TRUE, 6 },
  { "^SYSINFO:2,4,5,3,1,0,6", 2, 4, 5, 3, 1, TRUE, 6 },
  { "^SYSINFO: 2,4,5,3,1,0,6", 2, 4, 5, 3, 1, TRUE, 6 },
};

// The same numbers appear with names unquoted, with names quoted, and with a 0 instead of an empty
// fifth field plus a space after the colon. All three must yield 2, 4, 5, 1, 3 and 41.
static const SysinfoexTest sysinfoex_tests[] = {
  { "^SYSINFOEX:2,4,5,1,,3,WCDMA,41,HSPA+", 2, 4, 5, 1, 3, 41 },
  { "^SYSINFOEX:2,4,5,1,,3,\"WCDMA\",41,\"HSPA+\"", 2, 4, 5, 1, 3, 41 },
  { "^SYSINFOEX: 2,4,5,1,0,3,\"WCDMA\",41,\"HSPA+\"", 2, 4, 5, 1, 3, 41 },
};

// Every row must parse with no error. The five fields and the validity flag are always compared;
// the submode is compared only when the parser marks it valid.
static void
test_sysinfo (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (sysinfo_tests); i++) {
    g_autoptr (GError) error = NULL;
    guint srv_status = 0;
    guint srv_domain = 0;
    guint roam_status = 0;
    guint sys_mode = 0;
    guint sim_state = 0;
    gboolean sys_submode_valid = FALSE;
    guint sys_submode = 0;

    g_assert_true (kx_huawei_parse_sysinfo_response (sysinfo_tests[i].str, &srv_status, &srv_domain,
                                                     &roam_status, &sys_mode, &sim_state,
                                                     &sys_submode_valid, &sys_submode, &error));
    g_assert_no_error (error);
    g_assert_cmpuint (srv_status, ==, sysinfo_tests[i].expected_srv_status);
    g_assert_cmpuint (srv_domain, ==, sysinfo_tests[i].expected_srv_domain);
    g_assert_cmpuint (roam_status, ==, sysinfo_tests[i].expected_roam_status);
    g_assert_cmpuint (sys_mode, ==, sysinfo_tests[i].expected_sys_mode);
    g_assert_cmpuint (sim_state, ==, sysinfo_tests[i].expected_sim_state);
    g_assert_cmpuint (sys_submode_valid, ==, sysinfo_tests[i].expected_sys_submode_valid);
    if (sys_submode_valid)
      g_assert_cmpuint (sys_submode, ==, sysinfo_tests[i].expected_sys_submode);
  }
}

// Unlike ^SYSINFO there is no validity flag here, so the submode is compared on every row.
static void
test_sysinfoex (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (sysinfoex_tests); i++) {
    g_autoptr (GError) error = NULL;
    guint srv_status = 0;
    guint srv_domain = 0;
    guint roam_status = 0;
    guint sim_state = 0;
    guint sys_mode = 0;
    guint sys_submode = 0;

    // The outputs are passed in the answer's field order, with sim_state before sys_mode, which is
    // the reverse of the ^SYSINFO call above.
    g_assert_true (kx_huawei_parse_sysinfoex_response (sysinfoex_tests[i].str, &srv_status, &srv_domain,
                                                       &roam_status, &sim_state, &sys_mode,
                                                       &sys_submode, &error));
    g_assert_no_error (error);
    g_assert_cmpuint (srv_status, ==, sysinfoex_tests[i].expected_srv_status);
    g_assert_cmpuint (srv_domain, ==, sysinfoex_tests[i].expected_srv_domain);
    g_assert_cmpuint (roam_status, ==, sysinfoex_tests[i].expected_roam_status);
    g_assert_cmpuint (sim_state, ==, sysinfoex_tests[i].expected_sim_state);
    g_assert_cmpuint (sys_mode, ==, sysinfoex_tests[i].expected_sys_mode);
    g_assert_cmpuint (sys_submode, ==, sysinfoex_tests[i].expected_sys_submode);
  }
}

/* ^PREFMODE ****************************************************************/

namespace {

// A ^PREFMODE list answer and the combinations its parse must produce, each a prefmode value with
// an allowed mask and a preferred mode. A row holds at most three.
struct PrefmodeTest {
  const char                  *str;
  KXHuaweiPrefmodeCombination  expected[3];
  guint                        n_expected;
};

// Shared by the ^PREFMODE, ^SYSCFG and ^SYSCFGEX response checks. The list answer in format is
// parsed first. The current-setting answer in str must then select a combination whose masks equal
// allowed and preferred.
struct ModeResponseTest {
  const char  *str;
  const char  *format;
  KXModemMode  allowed;
  KXModemMode  preferred;
};

} // namespace

// With 2, 4 and 8 all listed, 2 and 4 are 2G plus 3G preferring 2G or 3G, and 8 is both without
// preference. When 2 is the only value it becomes 2G alone with no preference, so a value's
// meaning depends on the whole list.
static const PrefmodeTest prefmode_tests[] = {
  { "^PREFMODE:(2,4,8)\r\n",
    { { 8, MODE_2G | MODE_3G, MODE_NONE }, { 4, MODE_2G | MODE_3G, MODE_3G }, { 2, MODE_2G | MODE_3G, MODE_2G } }, 3 },
  { "^PREFMODE:(2,4)\r\n",
    { { 4, MODE_2G | MODE_3G, MODE_3G }, { 2, MODE_2G | MODE_3G, MODE_2G } }, 2 },
  { "^PREFMODE:(2)\r\n",
    { { 2, MODE_2G, MODE_NONE } }, 1 },
};

// Each current value is looked up among the combinations parsed from the full (2,4,8) list, so 8
// must resolve to 2G plus 3G with no preference.
static const ModeResponseTest prefmode_response_tests[] = {
  { "^PREFMODE:2\r\n", "^PREFMODE:(2,4,8)\r\n", MODE_2G | MODE_3G, MODE_2G },
  { "^PREFMODE:4\r\n", "^PREFMODE:(2,4,8)\r\n", MODE_2G | MODE_3G, MODE_3G },
  { "^PREFMODE:8\r\n", "^PREFMODE:(2,4,8)\r\n", MODE_2G | MODE_3G, MODE_NONE },
};

// For each row, parses the list, logs every combination it returned, and then passes the parsed
// array and the expected rows to assert_same_set.
static void
test_prefmode (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (prefmode_tests); i++) {
    g_autoptr (GError) error = NULL;
    // Only the first n_expected entries of expected are meaningful. The remaining entries are
    // zero-filled and are cut off by the span passed below.
    const guint n_expected_combinations = prefmode_tests[i].n_expected;

    g_autoptr (GArray) combinations = kx_huawei_parse_prefmode_test (prefmode_tests[i].str, NULL, &error);
    g_assert_no_error (error);
    g_assert_true (combinations != NULL);

    // Logs each parsed combination with its masks as text, so a failing set check can be read
    // against what the parser actually produced.
    for (guint j = 0; j < combinations->len; j++) {
      const auto *single = &g_array_index (combinations, KXHuaweiPrefmodeCombination, j);
      g_autofree char *allowed = kx_modem_mode_build_string_from_mask (single->allowed);
      g_autofree char *preferred = kx_modem_mode_build_string_from_mask (single->preferred);
      kx_dbg ("test[%u], combination[%u]: %u, \"%s\", \"%s\"", i, j, single->prefmode, allowed, preferred);
    }
    // The third argument builds a newly allocated description of one combination. The fourth says
    // whether a parsed and an expected combination agree on all three fields.
    kx::test::assert_same_set (
      kx::test::array_elements<KXHuaweiPrefmodeCombination> (combinations),
      std::span (prefmode_tests[i].expected, n_expected_combinations),
      [] (const KXHuaweiPrefmodeCombination &c) {
        g_autofree char *modes = kx::test::describe_modes (c.allowed, c.preferred);
        return g_strdup_printf ("prefmode %u, %s", c.prefmode, modes);
      },
      [] (const KXHuaweiPrefmodeCombination &a, const KXHuaweiPrefmodeCombination &b) {
        return a.prefmode == b.prefmode && a.allowed == b.allowed && a.preferred == b.preferred;
      });
  }
}

// The list is parsed with no error argument, and only its non-NULL result is asserted. The
// response is then resolved against that list, and found is read before combinations is freed at
// the end of the loop body.
static void
test_prefmode_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (prefmode_response_tests); i++) {
    g_autoptr (GError) error = NULL;

    // A NULL error pointer here means a list parse failure shows up only as a NULL result. The
    // error variable is reserved for the response parse.
    g_autoptr (GArray) combinations = kx_huawei_parse_prefmode_test (prefmode_response_tests[i].format, NULL, NULL);
    g_assert_true (combinations != NULL);

    const KXHuaweiPrefmodeCombination *found =
      kx_huawei_parse_prefmode_response (prefmode_response_tests[i].str, combinations, &error);
    g_assert_no_error (error);
    // found must be non-NULL before its masks are read; a response matching no combination would
    // otherwise dereference NULL.
    g_assert_true (found != NULL);
    g_assert_cmpuint (found->allowed, ==, prefmode_response_tests[i].allowed);
    g_assert_cmpuint (found->preferred, ==, prefmode_response_tests[i].preferred);
  }
}

/* ^SYSCFG ******************************************************************/

namespace {

// Up to five expected ^SYSCFG combinations, each a mode, an acquisition order, an allowed mask and
// a preferred mode.
struct SyscfgTest {
  const char                *str;
  KXHuaweiSyscfgCombination  expected[5];
  guint                      n_expected;
};

} // namespace

// Expected from a list offering modes 2, 13, 14 and 16 with orders 0 to 3. Mode 2 yields orders 0,
// 1 and 2: no preference, 2G first and 3G first. Modes 13 and 14 yield only order 0. Neither mode
// 16 nor order 3 yields any combination.
#define SYSCFG_ALL_ORDERS \
  { 2, 0, MODE_2G | MODE_3G, MODE_NONE }, \
  { 2, 1, MODE_2G | MODE_3G, MODE_2G }, \
  { 2, 2, MODE_2G | MODE_3G, MODE_3G }, \
  { 13, 0, MODE_2G, MODE_NONE }, \
  { 14, 0, MODE_3G, MODE_NONE }

// The first two rows show that empty trailing groups and the band groups leave the result
// unchanged. The third offers only order 0, which drops mode 2's orders 1 and 2. The fourth offers
// mode 13 alone.
static const SyscfgTest syscfg_tests[] = {
  { "^SYSCFG:(2,13,14,16),(0-3),,,", { SYSCFG_ALL_ORDERS }, 5 },
  { "^SYSCFG:(2,13,14,16),(0-3),((400000,\"WCDMA2100\")),(0-2),(0-4)\r\n", { SYSCFG_ALL_ORDERS }, 5 },
  { "^SYSCFG:(2,13,14,16),(0),((400000,\"WCDMA2100\")),(0-2),(0-4)\r\n",
    { { 2, 0, MODE_2G | MODE_3G, MODE_NONE }, { 13, 0, MODE_2G, MODE_NONE }, { 14, 0, MODE_3G, MODE_NONE } }, 3 },
  { "^SYSCFG:(13),(0),((400000,\"WCDMA2100\")),(0-2),(0-4)\r\n",
    { { 13, 0, MODE_2G, MODE_NONE } }, 1 },
};

// The list answer that every ^SYSCFG response row is matched against.
#define SYSCFG_FORMAT "^SYSCFG:(2,13,14,16),(0-3),((400000,\"WCDMA2100\")),(0-2),(0-4)\r\n"

// The last two rows pair a single-technology mode with a non-zero order. 14,2 and 13,1 must
// resolve to the 3G-only and 2G-only combinations with no preference, so the order is not expected
// to matter for those modes.
static const ModeResponseTest syscfg_response_tests[] = {
  { "^SYSCFG: 2,0,400000,0,3\r\n", SYSCFG_FORMAT, MODE_2G | MODE_3G, MODE_NONE },
  { "^SYSCFG: 2,1,400000,0,3\r\n", SYSCFG_FORMAT, MODE_2G | MODE_3G, MODE_2G },
  { "^SYSCFG: 2,2,400000,0,3\r\n", SYSCFG_FORMAT, MODE_2G | MODE_3G, MODE_3G },
  { "^SYSCFG: 13,0,400000,0,3\r\n", SYSCFG_FORMAT, MODE_2G, MODE_NONE },
  { "^SYSCFG: 14,0,400000,0,3\r\n", SYSCFG_FORMAT, MODE_3G, MODE_NONE },
  { "^SYSCFG: 14,2,400000,0,3\r\n", SYSCFG_FORMAT, MODE_3G, MODE_NONE },
  { "^SYSCFG: 13,1,400000,0,3\r\n", SYSCFG_FORMAT, MODE_2G, MODE_NONE },
};

// Same shape as test_prefmode: parse the list, log each combination with its mode and order, then
// compare using the two lambdas.
static void
test_syscfg (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (syscfg_tests); i++) {
    g_autoptr (GError) error = NULL;
    const guint n_expected_combinations = syscfg_tests[i].n_expected;

    g_autoptr (GArray) combinations = kx_huawei_parse_syscfg_test (syscfg_tests[i].str, NULL, &error);
    g_assert_no_error (error);
    g_assert_true (combinations != NULL);

    for (guint j = 0; j < combinations->len; j++) {
      const auto *single = &g_array_index (combinations, KXHuaweiSyscfgCombination, j);
      g_autofree char *allowed = kx_modem_mode_build_string_from_mask (single->allowed);
      g_autofree char *preferred = kx_modem_mode_build_string_from_mask (single->preferred);
      kx_dbg ("test[%u], combination[%u]: %u, %u, \"%s\", \"%s\"",
              i, j, single->mode, single->acqorder, allowed, preferred);
    }
    kx::test::assert_same_set (
      kx::test::array_elements<KXHuaweiSyscfgCombination> (combinations),
      std::span (syscfg_tests[i].expected, n_expected_combinations),
      [] (const KXHuaweiSyscfgCombination &c) {
        g_autofree char *modes = kx::test::describe_modes (c.allowed, c.preferred);
        return g_strdup_printf ("mode %u, acqorder %u, %s", c.mode, c.acqorder, modes);
      },
      [] (const KXHuaweiSyscfgCombination &a, const KXHuaweiSyscfgCombination &b) {
        return a.mode == b.mode && a.acqorder == b.acqorder && a.allowed == b.allowed &&
               a.preferred == b.preferred;
      });
  }
}

// Same as test_prefmode_response, over ^SYSCFG answers whose band and trailing fields are
// identical in every row.
static void
test_syscfg_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (syscfg_response_tests); i++) {
    g_autoptr (GError) error = NULL;

    g_autoptr (GArray) combinations = kx_huawei_parse_syscfg_test (syscfg_response_tests[i].format, NULL, NULL);
    g_assert_true (combinations != NULL);

    const KXHuaweiSyscfgCombination *found =
      kx_huawei_parse_syscfg_response (syscfg_response_tests[i].str, combinations, &error);
    g_assert_no_error (error);
    g_assert_true (found != NULL);
    g_assert_cmpuint (found->allowed, ==, syscfg_response_tests[i].allowed);
    g_assert_cmpuint (found->preferred, ==, syscfg_response_tests[i].preferred);
  }
}

/* ^SYSCFGEX ****************************************************************/

namespace {

// The expected side of a ^SYSCFGEX combination: the mode text as it appears inside the quotes of
// the answer, plus its two masks.
struct SyscfgexExpected {
  const char  *mode;
  KXModemMode  allowed;
  KXModemMode  preferred;
};

// One ^SYSCFGEX list answer with up to five expected combinations, of which only the first
// n_expected are compared.
struct SyscfgexTest {
  const char       *str;
  SyscfgexExpected  expected[5];
  guint             n_expected;
};

} // namespace

/* The answers of one modem that differ only in their first group. */
#define SYSCFGEX_ANSWER(FIRST_GROUP) \
  "^SYSCFGEX: " FIRST_GROUP ",((2000004e80380,\"GSM850/GSM900/GSM1800/GSM1900/WCDMA850/WCDMA900/WCDMA1900/WCDMA2100\")," \
  "(3fffffff,\"All Bands\")),(0-3),(0-4),((800c5,\"LTE2100/LTE1800/LTE2600/LTE900/LTE800\")," \
  "(7fffffffffffffff,\"All bands\"))\r\n"
// The first answer offers "00", "03", "02", "01" and "99". "99" is expected to yield no
// combination.
#define SYSCFGEX_FIRST SYSCFGEX_ANSWER ("(\"00\",\"03\",\"02\",\"01\",\"99\")")
// An answer with other mode strings, three band entries in its first band group, and an empty last
// group.
#define SYSCFGEX_FOURTH \
  "^SYSCFGEX: (\"00\",\"01\",\"02\",\"0102\",\"0201\"),((3fffffff,\"All Bands\")," \
  "(2000000400180,\"GSM900/GSM1800/WCDMA900/WCDMA2100\"),(6A80000,\"GSM850/GSM1900/WCDMA850/AWS/WCDMA1900\"))," \
  "(0-2),(0-4),,\r\n"

// Each two-digit pair in a mode string names one technology: "01" is 2G, "02" 3G and "03" 4G. The
// first pair is the preferred one, so "0302" is 3G and 4G preferring 4G, and "0102" prefers 2G. A
// single pair has no preference. "00" is all three in the first answer but only 2G and 3G in the
// fourth, whose last group is empty.
static const SyscfgexTest syscfgex_tests[] = {
  { SYSCFGEX_FIRST,
    { { "00", MODE_2G | MODE_3G | MODE_4G, MODE_NONE }, { "03", MODE_4G, MODE_NONE },
      { "02", MODE_3G, MODE_NONE }, { "01", MODE_2G, MODE_NONE } }, 4 },
  { SYSCFGEX_ANSWER ("(\"030201\",\"0302\",\"03\",\"99\")"),
    { { "030201", MODE_2G | MODE_3G | MODE_4G, MODE_4G }, { "0302", MODE_3G | MODE_4G, MODE_4G },
      { "03", MODE_4G, MODE_NONE } }, 3 },
  { SYSCFGEX_ANSWER ("(\"03\")"),
    { { "03", MODE_4G, MODE_NONE } }, 1 },
  { SYSCFGEX_FOURTH,
    { { "00", MODE_2G | MODE_3G, MODE_NONE }, { "01", MODE_2G, MODE_NONE }, { "02", MODE_3G, MODE_NONE },
      { "0102", MODE_2G | MODE_3G, MODE_2G }, { "0201", MODE_2G | MODE_3G, MODE_3G } }, 5 },
};

// Responses are matched on their quoted mode string. The band masks differ in case between the two
// answer sets, and the fourth set's responses leave the last field empty.
static const ModeResponseTest syscfgex_response_tests[] = {
  { "^SYSCFGEX: \"00\",3FFFFFFF,1,2,7FFFFFFFFFFFFFFF", SYSCFGEX_FIRST, MODE_2G | MODE_3G | MODE_4G, MODE_NONE },
  { "^SYSCFGEX: \"03\",3FFFFFFF,1,2,7FFFFFFFFFFFFFFF", SYSCFGEX_FIRST, MODE_4G, MODE_NONE },
  { "^SYSCFGEX: \"02\",3FFFFFFF,1,2,7FFFFFFFFFFFFFFF", SYSCFGEX_FIRST, MODE_3G, MODE_NONE },
  { "^SYSCFGEX: \"01\",3FFFFFFF,1,2,7FFFFFFFFFFFFFFF", SYSCFGEX_FIRST, MODE_2G, MODE_NONE },
  { "^SYSCFGEX: \"00\",3fffffff,1,2,", SYSCFGEX_FOURTH, MODE_2G | MODE_3G, MODE_NONE },
  { "^SYSCFGEX: \"01\",3fffffff,1,2,", SYSCFGEX_FOURTH, MODE_2G, MODE_NONE },
  { "^SYSCFGEX: \"02\",3fffffff,1,2,", SYSCFGEX_FOURTH, MODE_3G, MODE_NONE },
  { "^SYSCFGEX: \"0102\",3fffffff,1,2,", SYSCFGEX_FOURTH, MODE_2G | MODE_3G, MODE_2G },
  { "^SYSCFGEX: \"0201\",3fffffff,1,2,", SYSCFGEX_FOURTH, MODE_2G | MODE_3G, MODE_3G },
};

// Same outline as the ^SYSCFG check, except that the list parser here takes only the answer and
// the error.
static void
test_syscfgex (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (syscfgex_tests); i++) {
    g_autoptr (GError) error = NULL;
    const guint n_expected_combinations = syscfgex_tests[i].n_expected;

    g_autoptr (GArray) combinations = kx_huawei_parse_syscfgex_test (syscfgex_tests[i].str, &error);
    g_assert_no_error (error);
    g_assert_true (combinations != NULL);

    for (guint j = 0; j < combinations->len; j++) {
      const auto *single = &g_array_index (combinations, KXHuaweiSyscfgexCombination, j);
      g_autofree char *allowed = kx_modem_mode_build_string_from_mask (single->allowed);
      g_autofree char *preferred = kx_modem_mode_build_string_from_mask (single->preferred);
      kx_dbg ("test[%u], combination[%u]: \"%s\", \"%s\", \"%s\"", i, j, single->mode, allowed, preferred);
    }
    /* A parsed combination or an expected one: the same fields. */
    kx::test::assert_same_set (
      kx::test::array_elements<KXHuaweiSyscfgexCombination> (combinations),
      std::span (syscfgex_tests[i].expected, n_expected_combinations),
      [] (const auto &c) {
        g_autofree char *modes = kx::test::describe_modes (c.allowed, c.preferred);
        return g_strdup_printf ("mode \"%s\", %s", c.mode, modes);
      },
      [] (const KXHuaweiSyscfgexCombination &a, const SyscfgexExpected &b) {
        return g_str_equal (a.mode, b.mode) && a.allowed == b.allowed && a.preferred == b.preferred;
      });
  }
}

// Resolves each current ^SYSCFGEX setting against its list answer. As with the other response
// checks, found is read before combinations is freed.
static void
test_syscfgex_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (syscfgex_response_tests); i++) {
    g_autoptr (GError) error = NULL;

    g_autoptr (GArray) combinations = kx_huawei_parse_syscfgex_test (syscfgex_response_tests[i].format, NULL);
    g_assert_true (combinations != NULL);

    const KXHuaweiSyscfgexCombination *found =
      kx_huawei_parse_syscfgex_response (syscfgex_response_tests[i].str, combinations, &error);
    g_assert_no_error (error);
    g_assert_true (found != NULL);
    g_assert_cmpuint (found->allowed, ==, syscfgex_response_tests[i].allowed);
    g_assert_cmpuint (found->preferred, ==, syscfgex_response_tests[i].preferred);
  }
}

/* ^NWTIME and ^TIME ********************************************************/

namespace {

// ret is the expected return value. test_iso8601 and test_tz decide whether an output pointer is
// passed for the ISO 8601 text and for the timezone, so a row can check either one or both. offset
// and dst_offset are in minutes.
struct TimeTest {
  const char *str;
  gboolean    ret;
  gboolean    test_iso8601;
  gboolean    test_tz;
  const char *iso8601;
  gint        offset;
  gint        dst_offset;
  gint        leap_seconds;
};

} // namespace

// The leap-second value every ^NWTIME row expects from the timezone.
static constexpr gint LEAP_UNKNOWN = KX_NETWORK_TIMEZONE_LEAP_SECONDS_UNKNOWN;

// Three rows for one answer: the ISO text alone, the timezone alone, and both. Each output is
// thereby also checked with the other pointer NULL.
#define NWTIME_ROWS(STR, ISO8601, OFFSET, DST_OFFSET) \
  { STR, TRUE, TRUE, FALSE, ISO8601, OFFSET, DST_OFFSET, LEAP_UNKNOWN }, \
  { STR, TRUE, FALSE, TRUE, ISO8601, OFFSET, DST_OFFSET, LEAP_UNKNOWN }, \
  { STR, TRUE, TRUE, TRUE, ISO8601, OFFSET, DST_OFFSET, LEAP_UNKNOWN },

// The zone field counts quarter hours: +40 is 40 × 15 = 600 minutes, or +10:00, and +20 is 300
// minutes. The last field adds whole hours of daylight saving: 01 gives a DST offset of 60 and an
// ISO offset of +11:00, which is 600 + 60 minutes. The final two rows must fail: one has letters
// in place of digits, the other carries the ^TIME tag.
static const TimeTest nwtime_tests[] = {
  NWTIME_ROWS ("^NWTIME: 14/08/05,04:00:21+40,00", "2014-08-05T04:00:21+10:00", 600, 0)
  NWTIME_ROWS ("^NWTIME: 14/08/05,04:00:21+20,00", "2014-08-05T04:00:21+05:00", 300, 0)
  NWTIME_ROWS ("^NWTIME: 14/08/05,04:00:21+40,01", "2014-08-05T04:00:21+11:00", 600, 60)
  NWTIME_ROWS ("^NWTIME: 14/08/05,04:00:21+40,02", "2014-08-05T04:00:21+12:00", 600, 120)
  { "^TIME: XX/XX/XX,XX:XX:XX+XX,XX", FALSE, TRUE, FALSE, NULL, 0, 0, LEAP_UNKNOWN },
  { "^TIME: 14/08/05,04:00:21+40,00", FALSE, TRUE, FALSE, NULL, 0, 0, LEAP_UNKNOWN },
};

// ^TIME answers carry no zone and yield an ISO text without an offset; a two-digit or four-digit
// year both give 2014. Dashes as date separators, a comma between date and time, or a trailing
// zone name must make the parse fail.
static const TimeTest time_tests[] = {
  { "^TIME: 14/08/05 04:00:21", TRUE, TRUE, FALSE, "2014-08-05T04:00:21", 0, 0, 0 },
  { "^TIME: 2014/08/05 04:00:21", TRUE, TRUE, FALSE, "2014-08-05T04:00:21", 0, 0, 0 },
  { "^TIME: 14-08-05 04:00:21", FALSE, TRUE, FALSE, NULL, 0, 0, 0 },
  { "^TIME: 14-08-05,04:00:21", FALSE, TRUE, FALSE, NULL, 0, 0, 0 },
  { "^TIME: 14/08/05 04:00:21 AEST", FALSE, TRUE, FALSE, NULL, 0, 0, 0 },
};

/* Each row of a time table through its parser. A macro, so that every
 * assertion names the row's own table ("nwtime_tests[i].iso8601 ==
 * iso8601"). */
#define CHECK_TIME_ROWS(tests, parse)                                                                 \
  for (guint i = 0; i < G_N_ELEMENTS (tests); i++) {                                                 \
    g_autoptr (GError) error = NULL;                                                                  \
    g_autofree char *iso8601 = NULL;                                                                  \
    g_autoptr (KXNetworkTimezone) tz = NULL;                                                          \
                                                                                                      \
    const gboolean ret = parse (tests[i].str, tests[i].test_iso8601 ? &iso8601 : NULL,                \
                                tests[i].test_tz ? &tz : NULL, &error);                               \
    g_assert_cmpuint (ret, ==, tests[i].ret);                                                         \
    g_assert_cmpuint (ret, ==, (error ? FALSE : TRUE));                                               \
    g_clear_error (&error);                                                                           \
                                                                                                      \
    if (tests[i].test_iso8601)                                                                        \
      g_assert_cmpstr (tests[i].iso8601, ==, iso8601);                                                \
    if (tests[i].test_tz) {                                                                           \
      g_assert_cmpint (tests[i].offset, ==, kx_network_timezone_get_offset (tz));                     \
      g_assert_cmpint (tests[i].dst_offset, ==, kx_network_timezone_get_dst_offset (tz));             \
      g_assert_cmpint (tests[i].leap_seconds, ==, kx_network_timezone_get_leap_seconds (tz));         \
    }                                                                                                 \
  }

static void
test_nwtime (void)
{
  // The macro calls the parser as (answer, ISO text out, timezone out, error), passing NULL for
  // each output the row does not test.
  CHECK_TIME_ROWS (nwtime_tests, kx_huawei_parse_nwtime_response);
}

static void
test_time (void)
{
  // No ^TIME row sets test_tz, so their offset and leap fields are never compared.
  CHECK_TIME_ROWS (time_tests, kx_huawei_parse_time_response);
}

/* ^HCSQ ********************************************************************/

namespace {

// The access technology and up to five values the parser reports, with unused trailing values
// expected to be 0. A FALSE ret marks an answer that must fail.
struct HcsqTest {
  const char              *str;
  gboolean                 ret;
  KXModemAccessTechnology  act;
  guint                    value1;
  guint                    value2;
  guint                    value3;
  guint                    value4;
  guint                    value5;
};

} // namespace

// The technology name may be quoted or not, and "WCDMA" maps to UMTS. A GSM answer has two values,
// WCDMA three and LTE four; the fifth value is 0 in every row. "NOSERVICE" must fail, quoted or
// not.
static const HcsqTest hcsq_tests[] = {
  { "^HCSQ:\"LTE\",30,19,66,0\r\n", TRUE, KX_MODEM_ACCESS_TECHNOLOGY_LTE, 30, 19, 66, 0, 0 },
  { "^HCSQ: \"WCDMA\",30,30,58\r\n", TRUE, KX_MODEM_ACCESS_TECHNOLOGY_UMTS, 30, 30, 58, 0, 0 },
  { "^HCSQ: \"GSM\",36,255\r\n", TRUE, KX_MODEM_ACCESS_TECHNOLOGY_GSM, 36, 255, 0, 0, 0 },
  { "^HCSQ: LTE,33,40,135,11\r\n", TRUE, KX_MODEM_ACCESS_TECHNOLOGY_LTE, 33, 40, 135, 11, 0 },
  { "^HCSQ: \"NOSERVICE\"\r\n", FALSE, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, 0, 0, 0, 0, 0 },
  { "^HCSQ: NOSERVICE\r\n", FALSE, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, 0, 0, 0, 0, 0 },
};

static void
test_hcsq (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (hcsq_tests); i++) {
    g_autoptr (GError) error = NULL;
    KXModemAccessTechnology act = KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
    guint value1 = 0;
    guint value2 = 0;
    guint value3 = 0;
    guint value4 = 0;
    guint value5 = 0;

    const gboolean ret = kx_huawei_parse_hcsq_response (hcsq_tests[i].str, &act, &value1, &value2, &value3,
                                                        &value4, &value5, &error);
    // A successful parse must leave error unset and fill the outputs. A failed one must set an
    // error, and its outputs are then not checked.
    g_assert_cmpuint (ret, ==, hcsq_tests[i].ret);
    if (ret) {
      g_assert_no_error (error);
      g_assert_cmpuint (hcsq_tests[i].act, ==, act);
      g_assert_cmpuint (hcsq_tests[i].value1, ==, value1);
      g_assert_cmpuint (hcsq_tests[i].value2, ==, value2);
      g_assert_cmpuint (hcsq_tests[i].value3, ==, value3);
      g_assert_cmpuint (hcsq_tests[i].value4, ==, value4);
      g_assert_cmpuint (hcsq_tests[i].value5, ==, value5);
    } else {
      g_assert_true (error != NULL);
      g_clear_error (&error);
    }
  }
}

/* ^GETPORTMODE *************************************************************/

namespace {

// Up to nine port modes in the order the answer lists them. n_modes of 0 marks an answer whose
// parse must fail.
struct GetportmodeTest {
  const char       *str;
  guint             n_modes;
  KXHuaweiPortMode  modes[9];
};

} // namespace

// Names are matched in any case, with spaces allowed after colons and commas. MDM, modem and
// 3g_modem are the modem port; NDIS, ncm, ecm and rndis the network port; SD, mass and mass_two
// SD; c_shell and a_shell shell; DIAG, 3g_diag and 4g_diag diag. Empty fields and a trailing comma
// are skipped. The last answer holds only a vendor name containing a comma, with no port entries.
static const GetportmodeTest getportmode_tests[] = {
  { "^GETPORTMODE: TYPE: WCDMA: huawei,PCUI:0,MDM:1", 2,
    { KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_MODEM } },
  { "^GETPORTMODE: TYPE: WCDMA: huawei,MDM:0,PCUI:1,NDIS:2,CDROM:3,SD:4,", 5,
    { KX_HUAWEI_PORT_MODE_MODEM, KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_NET,
      KX_HUAWEI_PORT_MODE_CDROM, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE: TYPE: WCDMA: huawei,MDM:0,PCUI:1,NDIS:2,GPS:3,BT:4,", 5,
    { KX_HUAWEI_PORT_MODE_MODEM, KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_NET,
      KX_HUAWEI_PORT_MODE_GPS, KX_HUAWEI_PORT_MODE_BT } },
  { "^GETPORTMODE: TYPE: WCDMA: huawei,PCUI:0,MDM:1,NDIS:2,CDROM:3,SD:4,GPS:5,BT:6", 7,
    { KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_MODEM, KX_HUAWEI_PORT_MODE_NET,
      KX_HUAWEI_PORT_MODE_CDROM, KX_HUAWEI_PORT_MODE_SD, KX_HUAWEI_PORT_MODE_GPS, KX_HUAWEI_PORT_MODE_BT } },
  { "^getportmode:type:WCDMA:Qualcomm,NDIS:0,DIAG:1,PCUI:2,MDM:3,SD:4", 5,
    { KX_HUAWEI_PORT_MODE_NET, KX_HUAWEI_PORT_MODE_DIAG, KX_HUAWEI_PORT_MODE_PCUI,
      KX_HUAWEI_PORT_MODE_MODEM, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE: TYPE: WCDMA: ,pcui:1,modem:2,ncm:3,mass:4,mass_two:5,", 5,
    { KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_MODEM, KX_HUAWEI_PORT_MODE_NET,
      KX_HUAWEI_PORT_MODE_SD, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE: TYPE: WCDMA: huawei ,, rndis: 0, pcui: 1, c_shell: 2, a_shell: 3,3g_diag: 4, gps: 5, "
    "4g_diag: 6, mass_two: 7", 8,
    { KX_HUAWEI_PORT_MODE_NET, KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_SHELL, KX_HUAWEI_PORT_MODE_SHELL,
      KX_HUAWEI_PORT_MODE_DIAG, KX_HUAWEI_PORT_MODE_GPS, KX_HUAWEI_PORT_MODE_DIAG, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE: TYPE: WCDMA: huawei,ecm:1,pcui:2,c_shell:3,a_shell:4,3g_diag:5,gps:6,4g_diag:7,mass:8,", 8,
    { KX_HUAWEI_PORT_MODE_NET, KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_SHELL, KX_HUAWEI_PORT_MODE_SHELL,
      KX_HUAWEI_PORT_MODE_DIAG, KX_HUAWEI_PORT_MODE_GPS, KX_HUAWEI_PORT_MODE_DIAG, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE: TYPE: WCDMA: huawei,rndis:1,pcui:2,c_shell:3,a_shell:4,3g_diag:5,gps:6,4g_diag:7,mass:8,", 8,
    { KX_HUAWEI_PORT_MODE_NET, KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_SHELL, KX_HUAWEI_PORT_MODE_SHELL,
      KX_HUAWEI_PORT_MODE_DIAG, KX_HUAWEI_PORT_MODE_GPS, KX_HUAWEI_PORT_MODE_DIAG, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE: TYPE: WCDMA: huawei,,pcui:0,3g_modem:1,ncm:2,mass:3,mass_two:4", 5,
    { KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_MODEM, KX_HUAWEI_PORT_MODE_NET,
      KX_HUAWEI_PORT_MODE_SD, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE:TYPE:WCDMA:Qualcomm,MDM:0,NDIS:1,DIAG:2,PCUI:3,CDROM:4,SD:5", 6,
    { KX_HUAWEI_PORT_MODE_MODEM, KX_HUAWEI_PORT_MODE_NET, KX_HUAWEI_PORT_MODE_DIAG,
      KX_HUAWEI_PORT_MODE_PCUI, KX_HUAWEI_PORT_MODE_CDROM, KX_HUAWEI_PORT_MODE_SD } },
  { "^GETPORTMODE: TYPE: WCDMA: Huawei Technologies Co.,Ltd.,", 0, {} },
};

// For each row, logs the answer, parses it, and compares the returned modes position by position
// against the row.
static void
test_getportmode (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (getportmode_tests); i++) {
    g_autoptr (GError) error = NULL;

    kx_dbg ("testing ^GETPORTMODE response: '%s'", getportmode_tests[i].str);
    g_autoptr (GArray) modes = kx_huawei_parse_getportmode_response (getportmode_tests[i].str, NULL, &error);
    /* A row without modes is an answer that must fail. */
    g_assert_cmpuint (modes != NULL, ==, getportmode_tests[i].n_modes > 0);
    if (modes) {
      g_assert_no_error (error);
      g_assert_cmpuint (modes->len, ==, getportmode_tests[i].n_modes);
      // modes[j] stays within the row's filled entries because modes->len was first asserted equal
      // to n_modes.
      for (guint j = 0; j < modes->len; j++)
        g_assert_cmpuint (g_array_index (modes, KXHuaweiPortMode, j), ==, getportmode_tests[i].modes[j]);
    } else {
      g_assert_true (error != NULL);
    }
  }
}

/* Cases ********************************************************************/

static const kx::test::SelfCheckCase cases[] = {
  { "/KX/huawei/ndisstatqry", test_ndisstatqry },
  { "/KX/huawei/dhcp", test_dhcp },
  { "/KX/huawei/sysinfo", test_sysinfo },
  { "/KX/huawei/sysinfoex", test_sysinfoex },
  { "/KX/huawei/prefmode", test_prefmode },
  { "/KX/huawei/prefmode/response", test_prefmode_response },
  { "/KX/huawei/syscfg", test_syscfg },
  { "/KX/huawei/syscfg/response", test_syscfg_response },
  { "/KX/huawei/syscfgex", test_syscfgex },
  { "/KX/huawei/syscfgex/response", test_syscfgex_response },
  { "/KX/huawei/nwtime", test_nwtime },
  { "/KX/huawei/time", test_time },
  { "/KX/huawei/hcsq", test_hcsq },
  { "/KX/huawei/getportmode", test_getportmode },
};

// Passes the arguments and the case table, which maps each test path to its function, to
// run_self_check.
int
main (int argc, char **argv)
{
  // run_self_check's result becomes the program's exit status.
  return kx::test::run_self_check (argc, argv, cases);
}
