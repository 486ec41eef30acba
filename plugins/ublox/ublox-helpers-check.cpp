/* ublox-helpers-check: the u-blox parsers and builders against recorded
 * modem responses and the commands they must give. */

#include "kx-ublox-commands.h"
#include "kx-ublox-models.h"

#include <initializer_list>

#include "kx-test-helpers-private.h"
#include "kx-test-self-check.h"

// The same band-name shorthand as in the model tests: B (DCS) is KX_MODEM_BAND_DCS.
#define B(name) KX_MODEM_BAND_##name

/* +UPINCNT ***************************************************************/

static const struct {
  const char *response;
  // Expected counters, in the order of the reply fields: PIN, PIN2, PUK, PUK2.
  guint       pin_attempts;
  guint       pin2_attempts;
  guint       puk_attempts;
  guint       puk2_attempts;
} upincnt_response_tests[] = {
  { "+UPINCNT: 3,3,10,10\r\n", 3, 3, 10, 10 },
  { "+UPINCNT: 0,3,5,5\r\n",   0, 3, 5,  5  },
  { "+UPINCNT: 0,0,0,0\r\n",   0, 0, 0,  0  },
};

static void
test_upincnt_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (upincnt_response_tests); i++) {
    g_autoptr (GError) error = NULL;
    // Outputs start at G_MAXUINT, which no case expects, so the parser must write each one; zero
    // is a real count, as the all-zero row shows.
    guint pin_attempts = G_MAXUINT;
    guint pin2_attempts = G_MAXUINT;
    guint puk_attempts = G_MAXUINT;
    guint puk2_attempts = G_MAXUINT;

    gboolean success = kx_ublox_parse_upincnt_response (upincnt_response_tests[i].response,
                                                        &pin_attempts, &pin2_attempts,
                                                        &puk_attempts, &puk2_attempts, &error);
    // Both success and no error are required, so a parser that reports one without the other
    // fails.
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (upincnt_response_tests[i].pin_attempts, ==, pin_attempts);
    g_assert_cmpuint (upincnt_response_tests[i].pin2_attempts, ==, pin2_attempts);
    g_assert_cmpuint (upincnt_response_tests[i].puk_attempts, ==, puk_attempts);
    g_assert_cmpuint (upincnt_response_tests[i].puk2_attempts, ==, puk2_attempts);
  }
}

/* +UUSBCONF **************************************************************/

static const struct {
  const char        *response;
  // The profile that the reply's quoted name maps to; an empty name gives UNNAMED, not UNKNOWN.
  KXUbloxUsbProfile  profile;
} uusbconf_response_tests[] = {
  { "+UUSBCONF: 3,\"RNDIS\",,\"0x1146\"\r\n", KX_UBLOX_USB_PROFILE_RNDIS },
  { "+UUSBCONF: 2,\"ECM\",,\"0x1143\"\r\n",   KX_UBLOX_USB_PROFILE_ECM },
  { "+UUSBCONF: 0,\"\",,\"0x1141\"\r\n",      KX_UBLOX_USB_PROFILE_UNNAMED },
};

static void
test_uusbconf_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (uusbconf_response_tests); i++) {
    g_autoptr (GError) error = NULL;
    // Preset to UNKNOWN, which no case expects, so a parser that leaves it unset fails the check.
    KXUbloxUsbProfile profile = KX_UBLOX_USB_PROFILE_UNKNOWN;

    gboolean success = kx_ublox_parse_uusbconf_response (uusbconf_response_tests[i].response, &profile, &error);
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (uusbconf_response_tests[i].profile, ==, profile);
  }
}

/* +UBMCONF ***************************************************************/

static const struct {
  const char            *response;
  // The networking mode for the single number in the reply: 1 gives ID1 and 2 gives ID2.
  KXUbloxNetworkingMode  mode;
} ubmconf_response_tests[] = {
  { "+UBMCONF: 1\r\n", KX_UBLOX_NETWORKING_MODE_ID1 },
  { "+UBMCONF: 2\r\n", KX_UBLOX_NETWORKING_MODE_ID2 },
};

static void
test_ubmconf_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (ubmconf_response_tests); i++) {
    g_autoptr (GError) error = NULL;
    // Preset to UNKNOWN for the same reason as the profile above.
    KXUbloxNetworkingMode mode = KX_UBLOX_NETWORKING_MODE_UNKNOWN;

    gboolean success = kx_ublox_parse_ubmconf_response (ubmconf_response_tests[i].response, &mode, &error);
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (ubmconf_response_tests[i].mode, ==, mode);
  }
}

/* +UIPADDR ***************************************************************/

static const struct {
  // Reply fields in order: cid, interface name, IPv4 address and subnet, then IPv6 global and
  // link-local address.
  const char *response;
  guint       cid;
  const char *if_name;
  // An empty quoted field in the reply must come out as NULL, not as an empty string, so either
  // the IPv4 or the IPv6 pair can be absent.
  const char *ipv4_address;
  const char *ipv4_subnet;
  const char *ipv6_global_address;
  const char *ipv6_link_local_address;
} uipaddr_response_tests[] = {
  { "+UIPADDR: 1,\"ccinet0\",\"5.168.120.13\",\"255.255.255.0\",\"\",\"\"",
    1, "ccinet0", "5.168.120.13", "255.255.255.0", NULL, NULL },
  { "+UIPADDR: 2,\"ccinet1\",\"\",\"\",\"2001::1:200:FF:FE00:0/64\",\"FE80::200:FF:FE00:0/64\"",
    2, "ccinet1", NULL, NULL, "2001::1:200:FF:FE00:0/64", "FE80::200:FF:FE00:0/64" },
  { "+UIPADDR: 3,\"ccinet2\",\"5.10.100.2\",\"255.255.255.0\",\"2001::1:200:FF:FE00:0/64\",\"FE80::200:FF:FE00:0/64\"",
    3, "ccinet2", "5.10.100.2", "255.255.255.0", "2001::1:200:FF:FE00:0/64", "FE80::200:FF:FE00:0/64" },
};

static void
test_uipaddr_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (uipaddr_response_tests); i++) {
    g_autoptr (GError) error = NULL;
    // cid starts at G_MAXUINT and the strings at NULL; g_autofree frees, in each iteration, every
    // string the parser hands back.
    guint cid = G_MAXUINT;
    g_autofree char *if_name = NULL;
    g_autofree char *ipv4_address = NULL;
    g_autofree char *ipv4_subnet = NULL;
    g_autofree char *ipv6_global_address = NULL;
    g_autofree char *ipv6_link_local_address = NULL;

    gboolean success = kx_ublox_parse_uipaddr_response (uipaddr_response_tests[i].response, &cid, &if_name,
                                                        &ipv4_address, &ipv4_subnet, &ipv6_global_address,
                                                        &ipv6_link_local_address, &error);
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (uipaddr_response_tests[i].cid, ==, cid);
    // g_assert_cmpstr treats two NULLs as equal, so the NULL rows check absent fields too.
    g_assert_cmpstr (uipaddr_response_tests[i].if_name, ==, if_name);
    g_assert_cmpstr (uipaddr_response_tests[i].ipv4_address, ==, ipv4_address);
    g_assert_cmpstr (uipaddr_response_tests[i].ipv4_subnet, ==, ipv4_subnet);
    g_assert_cmpstr (uipaddr_response_tests[i].ipv6_global_address, ==, ipv6_global_address);
    g_assert_cmpstr (uipaddr_response_tests[i].ipv6_link_local_address, ==, ipv6_link_local_address);
  }
}

/* +CFUN ******************************************************************/

static const struct {
  // Only 1 is expected to read as ON; 0, 4 and 19 all read as LOW.
  const char        *response;
  // The power state is taken from the first field; a second field, where present, does not change
  // it.
  KXModemPowerState  state;
} cfun_query_tests[] = {
  { "+CFUN: 1",    KX_MODEM_POWER_STATE_ON },
  { "+CFUN: 1,0",  KX_MODEM_POWER_STATE_ON },
  { "+CFUN: 0",    KX_MODEM_POWER_STATE_LOW },
  { "+CFUN: 0,0",  KX_MODEM_POWER_STATE_LOW },
  { "+CFUN: 4",    KX_MODEM_POWER_STATE_LOW },
  { "+CFUN: 4,0",  KX_MODEM_POWER_STATE_LOW },
  { "+CFUN: 19",   KX_MODEM_POWER_STATE_LOW },
  { "+CFUN: 19,0", KX_MODEM_POWER_STATE_LOW },
};

static void
test_cfun_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (cfun_query_tests); i++) {
    g_autoptr (GError) error = NULL;
    KXModemPowerState state = KX_MODEM_POWER_STATE_UNKNOWN;

    gboolean success = kx_ublox_parse_cfun_response (cfun_query_tests[i].response, &state, &error);
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (cfun_query_tests[i].state, ==, state);
  }
}

/* +URAT=? ****************************************************************/

static void
compare_combinations (const char              *response,
                      const char              *model,
                      const KXModeCombination *expected_combinations,
                      guint                    n_expected_combinations)
{
  g_autoptr (GError) error = NULL;

  // Parsed first and then filtered for the model; a NULL model leaves the list as parsed.
  g_autoptr (GArray) combinations = kx_ublox_parse_urat_test_response (response, NULL, &error);
  g_assert_no_error (error);
  g_assert (combinations);

  // The filter takes the parsed array over, so it is stolen out of the autoptr, and the result,
  // possibly the same array, is stored back with no free in between.
  combinations = kx_ublox_filter_supported_modes (model, (GArray *) g_steal_pointer (&combinations), NULL, &error);
  g_assert_no_error (error);
  g_assert (combinations);

  // Compares the result against the first n_expected_combinations entries of the table, wrapped in
  // a span.
  kx::test::compare_mode_combinations (combinations, std::span (expected_combinations, n_expected_combinations));
}

// Mode-set names as in the model tests, with M8 (4G) and M10 (2G+4G) added for the 4G tables.
static constexpr KXModemMode M0 = KX_MODEM_MODE_NONE;
static constexpr KXModemMode M2 = KX_MODEM_MODE_2G;
static constexpr KXModemMode M4 = KX_MODEM_MODE_3G;
static constexpr KXModemMode M6 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G;
static constexpr KXModemMode M8 = KX_MODEM_MODE_4G;
static constexpr KXModemMode M10 = KX_MODEM_MODE_2G | KX_MODEM_MODE_4G;
static constexpr KXModemMode M12 = KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;
static constexpr KXModemMode M14 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;

// A reply that names only AcT 0 gives one combination: 2G with no preferred mode.
static const KXModeCombination expected_combinations_2g[] = {
  { M2, M0 },
};

// AcT 0, 1 and 2 with preferred 0 and 2 give 2G and 3G alone, plus 2G+3G with none, 2G or 3G
// preferred.
static const KXModeCombination expected_combinations_2g3g[] = {
  { M2, M0 }, { M4, M0 }, { M6, M0 }, { M6, M2 }, { M6, M4 },
};

// All sixteen combinations of three technologies: each single mode with no preference, each pair
// with none or either of its modes, and all three with none or any one.
static const KXModeCombination expected_combinations_2g3g4g[] = {
  { M2, M0 },  { M4, M0 },  { M8, M0 },   { M6, M0 },   { M6, M2 },   { M6, M4 },
  { M10, M0 }, { M10, M2 }, { M10, M8 },  { M12, M0 },  { M12, M4 },  { M12, M8 },
  { M14, M0 }, { M14, M2 }, { M14, M4 },  { M14, M8 },
};

// TOBY-L201 keeps no 2G: only the 3G, 4G and 3G+4G combinations of the full list remain.
static const KXModeCombination expected_combinations_toby_l201[] = {
  { M4, M0 }, { M8, M0 }, { M12, M0 }, { M12, M4 }, { M12, M8 },
};

// LISA-U200 keeps only the 2G and 3G combinations, the same five that a 2G+3G reply gives.
static const KXModeCombination expected_combinations_lisa_u200[] = {
  { M2, M0 }, { M4, M0 }, { M6, M0 }, { M6, M2 }, { M6, M4 },
};

// SARA-U280 keeps only 3G alone; even 2G+3G is dropped.
static const KXModeCombination expected_combinations_sara_u280[] = {
  { M4, M0 },
};

static void
test_mode_combinations_2g (void)
{
  // A bare value, a value with a preference, and both forms in parentheses must all parse to the
  // same single combination.
  for (const char *response : { "+URAT: 0", "+URAT: 0,0", "+URAT: (0)", "+URAT: (0),(0)" })
    compare_combinations (response, NULL, expected_combinations_2g, G_N_ELEMENTS (expected_combinations_2g));
}

static void
test_mode_combinations_2g3g (void)
{
  // The range "0-2" must expand to the same values as the list "0,1,2".
  for (const char *response : { "+URAT: (0,1,2),(0,2)", "+URAT: (0-2),(0,2)" })
    compare_combinations (response, NULL, expected_combinations_2g3g, G_N_ELEMENTS (expected_combinations_2g3g));
}

static void
test_mode_combinations_2g3g4g (void)
{
  // The range form again, this time over all seven AcT values.
  for (const char *response : { "+URAT: (0,1,2,3,4,5,6),(0,2,3)", "+URAT: (0-6),(0,2,3)" })
    compare_combinations (response, NULL, expected_combinations_2g3g4g,
                          G_N_ELEMENTS (expected_combinations_2g3g4g));
}

static void
test_mode_combinations_filter_toby_l201 (void)
{
  // The same full reply as in the 2G/3G/4G test, so only the model filter changes the result.
  compare_combinations ("+URAT: (0-6),(0,2,3)", "TOBY-L201", expected_combinations_toby_l201,
                        G_N_ELEMENTS (expected_combinations_toby_l201));
}

static void
test_mode_combinations_filter_lisa_u200 (void)
{
  compare_combinations ("+URAT: (0-6),(0,2,3)", "LISA-U200", expected_combinations_lisa_u200,
                        G_N_ELEMENTS (expected_combinations_lisa_u200));
}

static void
test_mode_combinations_filter_sara_u280 (void)
{
  compare_combinations ("+URAT: (0-6),(0,2,3)", "SARA-U280", expected_combinations_sara_u280,
                        G_N_ELEMENTS (expected_combinations_sara_u280));
}

/* +URAT? and +URAT= ******************************************************/

static const struct {
  // Each row is used both ways: the reply must parse to the allowed and preferred modes, and those
  // modes must build the command back.
  const char  *command;
  const char  *response;
  // As these rows pair them, AcT 0 is 2G, 1 is 2G+3G, 2 is 3G, 4 is all three and 6 is 3G+4G.
  KXModemMode  allowed;
  // A reply or command with one value has no preferred mode, M0.
  KXModemMode  preferred;
} urat_tests[] = {
  { "+URAT=1,2", "+URAT: 1,2\r\n", M6,  M4 },
  { "+URAT=4,0", "+URAT: 4,0\r\n", M14, M2 },
  { "+URAT=0",   "+URAT: 0\r\n",   M2,  M0 },
  { "+URAT=6",   "+URAT: 6\r\n",   M12, M0 },
};

static void
test_urat_read_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (urat_tests); i++) {
    g_autoptr (GError) error = NULL;
    // No row expects ANY, so both outputs must be written.
    KXModemMode allowed = KX_MODEM_MODE_ANY;
    KXModemMode preferred = KX_MODEM_MODE_ANY;

    gboolean success = kx_ublox_parse_urat_read_response (urat_tests[i].response, NULL, &allowed, &preferred, &error);
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (urat_tests[i].allowed, ==, allowed);
    g_assert_cmpuint (urat_tests[i].preferred, ==, preferred);
  }
}

static void
test_urat_write_command (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (urat_tests); i++) {
    g_autoptr (GError) error = NULL;

    // With M0 as the preferred mode, the built command holds only the allowed value, as in
    // "+URAT=0".
    g_autofree char *command = kx_ublox_build_urat_set_command (urat_tests[i].allowed, urat_tests[i].preferred,
                                                                &error);
    g_assert_no_error (error);
    g_assert_cmpstr (command, ==, urat_tests[i].command);
  }
}

/* +UBANDSEL **************************************************************/

static void
common_validate_ubandsel_response (const char        *str,
                                   const KXModemBand *expected_bands,
                                   const char        *model,
                                   guint              n_expected_bands)
{
  g_autoptr (GError) error = NULL;

  // The model is passed because the bands a frequency stands for depend on the model's row.
  g_autoptr (GArray) bands = kx_ublox_parse_ubandsel_response (str, model, NULL, &error);
  g_assert_no_error (error);
  g_assert (bands);
  kx_test_helpers_compare_bands (bands, expected_bands, n_expected_bands);
}

static void
test_ubandsel_response_one (void)
{
  // Each frequency expands to the model's bands at that frequency, 2G then 3G then 4G: 850 gives
  // G850, UTRAN_5 and EUTRAN_5; 1700 gives only EUTRAN_4; 1900 gives PCS, UTRAN_2 and EUTRAN_2.
  const KXModemBand expected_bands[] = {
    B (G850), B (UTRAN_5), B (EUTRAN_5), B (EUTRAN_4), B (PCS), B (UTRAN_2), B (EUTRAN_2),
  };
  common_validate_ubandsel_response ("+UBANDSEL: 850,1700,1900\r\n", expected_bands, "TOBY-R200",
                                     G_N_ELEMENTS (expected_bands));
}

static void
test_ubandsel_response_two (void)
{
  // SARA-G310 has 2G only, so four frequencies give exactly four bands.
  const KXModemBand expected_bands[] = { B (G850), B (EGSM), B (DCS), B (PCS) };
  common_validate_ubandsel_response ("+UBANDSEL: 850,900,1800,1900\r\n", expected_bands, "SARA-G310",
                                     G_N_ELEMENTS (expected_bands));
}

static void
test_ubandsel_response_three (void)
{
  // No 4G on SARA-U201: 800 gives only UTRAN_6, 850 and 900 give one 2G and one 3G band each, 1900
  // gives PCS and UTRAN_2, and 2100 gives only UTRAN_1.
  const KXModemBand expected_bands[] = {
    B (UTRAN_6), B (G850), B (UTRAN_5), B (EGSM), B (UTRAN_8), B (PCS), B (UTRAN_2), B (UTRAN_1),
  };
  common_validate_ubandsel_response ("+UBANDSEL: 800,850,900,1900,2100\r\n", expected_bands, "SARA-U201",
                                     G_N_ELEMENTS (expected_bands));
}

static void
test_ubandsel_response_four (void)
{
  // For LARA-R204, 700 is EUTRAN_13 and 1700 is EUTRAN_4.
  const KXModemBand expected_bands[] = { B (EUTRAN_4), B (EUTRAN_13) };
  common_validate_ubandsel_response ("+UBANDSEL: 700,1700\r\n", expected_bands, "LARA-R204",
                                     G_N_ELEMENTS (expected_bands));
}

static void
common_validate_ubandsel_request (const KXModemBand *bands,
                                  guint              n_bands,
                                  const char        *model,
                                  const char        *expected_request)
{
  g_autoptr (GError) error = NULL;
  // The plain array is copied into a sized GArray of bands, the form the builder takes.
  g_autoptr (GArray) bands_array = g_array_sized_new (FALSE, FALSE, sizeof (KXModemBand), n_bands);
  g_array_append_vals (bands_array, bands, n_bands);

  // The builder gets the model because which bands map to a frequency depends on its row.
  g_autofree char *request = kx_ublox_build_ubandsel_set_command (bands_array, model, &error);
  g_assert_no_error (error);
  g_assert (request);
  g_assert_cmpstr (request, ==, expected_request);
}

static void
test_ubandsel_request_any (void)
{
  const KXModemBand bands[] = { B (ANY) };
  // ANY alone becomes the single value 0.
  common_validate_ubandsel_request (bands, G_N_ELEMENTS (bands), "TOBY-R200", "+UBANDSEL=0");
}

static void
test_ubandsel_request_2g (void)
{
  const KXModemBand bands[] = { B (G850), B (EGSM), B (DCS), B (PCS) };
  // 2G bands are written as their frequencies, in the order given.
  common_validate_ubandsel_request (bands, G_N_ELEMENTS (bands), "SARA-G310", "+UBANDSEL=850,900,1800,1900");
}

static void
test_ubandsel_request_1800 (void)
{
  const KXModemBand bands[] = { B (DCS), B (UTRAN_3), B (EUTRAN_3) };
  // Three bands go in and one 1800 comes out, while the model tests expect SARA-U201's UTRAN_5 and
  // G850 to give 850 twice; what is written depends on which bands the TOBY-R200 row holds.
  common_validate_ubandsel_request (bands, G_N_ELEMENTS (bands), "TOBY-R200", "+UBANDSEL=1800");
}

/* +UACT ******************************************************************/

static void
common_validate_uact_response (const char        *response,
                               const KXModemBand *expected_bands,
                               guint              n_expected_bands)
{
  g_autoptr (GError) error = NULL;

  g_autoptr (GArray) bands = kx_ublox_parse_uact_response (response, &error);
  // A count of zero means the parse must fail, with no list and an error set.
  if (n_expected_bands) {
    g_assert_no_error (error);
    g_assert (bands);
    kx_test_helpers_compare_bands (bands, expected_bands, n_expected_bands);
  } else {
    g_assert (!bands);
    g_assert (error);
    g_clear_error (&error);
  }
}

static void
test_uact_response_empty_list (void)
{
  // An empty reply and a reply with only the empty leading fields both fail.
  common_validate_uact_response ("", NULL, 0);
  common_validate_uact_response ("+UACT: ,,,\r\n", NULL, 0);
}

static void
test_uact_response_2g (void)
{
  const KXModemBand expected_bands[] = { B (G850), B (EGSM), B (DCS), B (PCS) };
  // 2G bands come as frequencies: 900 is EGSM, 1800 is DCS, 1900 is PCS and 850 is G850.
  common_validate_uact_response ("+UACT: ,,,900,1800,1900,850\r\n", expected_bands,
                                 G_N_ELEMENTS (expected_bands));
}

static void
test_uact_response_2g3g (void)
{
  const KXModemBand expected_bands[] = {
    B (G850), B (EGSM), B (DCS), B (PCS),
    B (UTRAN_1), B (UTRAN_2), B (UTRAN_3), B (UTRAN_4), B (UTRAN_5), B (UTRAN_6), B (UTRAN_7), B (UTRAN_8),
    B (UTRAN_9),
  };
  // 3G bands come as their UTRAN band number: 1 to 9 give UTRAN_1 to UTRAN_9.
  common_validate_uact_response ("+UACT: ,,,900,1800,1900,850,1,2,3,4,5,6,7,8,9\r\n", expected_bands,
                                 G_N_ELEMENTS (expected_bands));
}

static void
test_uact_response_2g3g4g (void)
{
  const KXModemBand expected_bands[] = {
    B (G850), B (EGSM), B (DCS), B (PCS),
    B (UTRAN_1), B (UTRAN_2), B (UTRAN_3), B (UTRAN_4), B (UTRAN_5), B (UTRAN_6), B (UTRAN_7), B (UTRAN_8),
    B (UTRAN_9),
    B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_6), B (EUTRAN_7),
    B (EUTRAN_8), B (EUTRAN_9),
  };
  // 4G bands come as 100 plus the E-UTRAN band number, so 101 to 109 give EUTRAN_1 to EUTRAN_9.
  common_validate_uact_response ("+UACT: ,,,900,1800,1900,850,1,2,3,4,5,6,7,8,9,"
                                 "101,102,103,104,105,106,107,108,109\r\n",
                                 expected_bands, G_N_ELEMENTS (expected_bands));
}

static void
common_validate_uact_test (const char        *response,
                           const KXModemBand *expected_bands_2g,
                           const KXModemBand *expected_bands_3g,
                           guint              n_expected_bands_3g,
                           const KXModemBand *expected_bands_4g,
                           guint              n_expected_bands_4g)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) bands_2g = NULL;
  g_autoptr (GArray) bands_3g = NULL;
  g_autoptr (GArray) bands_4g = NULL;

  // The test reply gives one parenthesized group per technology, in the order 2G, 3G, 4G; groups
  // absent from the reply are expected as NULL with a count of 0.
  gboolean result = kx_ublox_parse_uact_test (response, NULL, &bands_2g, &bands_3g, &bands_4g, &error);
  g_assert_no_error (error);
  g_assert (result);
  // The 2G count is fixed at 2: every caller passes uact_test_bands_2g, which has two entries.
  kx_test_helpers_compare_bands (bands_2g, expected_bands_2g, 2);
  kx_test_helpers_compare_bands (bands_3g, expected_bands_3g, n_expected_bands_3g);
  kx_test_helpers_compare_bands (bands_4g, expected_bands_4g, n_expected_bands_4g);
}

static const KXModemBand uact_test_bands_2g[] = { B (EGSM), B (DCS) };
static const KXModemBand uact_test_bands_3g[] = { B (UTRAN_1), B (UTRAN_8) };
// 108 and 120 give EUTRAN_8 and EUTRAN_20, by the same 100-plus rule.
static const KXModemBand uact_test_bands_4g[] = {
  B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_20),
};

static void
test_uact_test_2g (void)
{
  common_validate_uact_test ("+UACT: ,,,(900,1800)\r\n", uact_test_bands_2g, NULL, 0, NULL, 0);
}

static void
test_uact_test_2g3g (void)
{
  common_validate_uact_test ("+UACT: ,,,(900,1800),(1,8)\r\n", uact_test_bands_2g,
                             uact_test_bands_3g, G_N_ELEMENTS (uact_test_bands_3g), NULL, 0);
}

static void
test_uact_test_2g3g4g (void)
{
  common_validate_uact_test ("+UACT: ,,,(900,1800),(1,8),(101,103,107,108,120)\r\n", uact_test_bands_2g,
                             uact_test_bands_3g, G_N_ELEMENTS (uact_test_bands_3g),
                             uact_test_bands_4g, G_N_ELEMENTS (uact_test_bands_4g));
}

static void
test_uact_test_2g3g4g_2 (void)
{
  // A fourth group, "(138)", is not read: the expected bands are the same as with three groups.
  common_validate_uact_test ("+UACT: ,,,(900,1800),(1,8),(101,103,107,108,120),(138)\r\n", uact_test_bands_2g,
                             uact_test_bands_3g, G_N_ELEMENTS (uact_test_bands_3g),
                             uact_test_bands_4g, G_N_ELEMENTS (uact_test_bands_4g));
}

static void
common_validate_uact_request (const KXModemBand *bands,
                              guint              n_bands,
                              const char        *expected_request)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GArray) bands_array = g_array_sized_new (FALSE, FALSE, sizeof (KXModemBand), n_bands);
  g_array_append_vals (bands_array, bands, n_bands);

  // Building +UACT takes no model, because the codes do not depend on one.
  g_autofree char *request = kx_ublox_build_uact_set_command (bands_array, &error);
  g_assert_no_error (error);
  g_assert (request);
  g_assert_cmpstr (request, ==, expected_request);
}

static void
test_uact_request_any (void)
{
  const KXModemBand bands[] = { B (ANY) };
  // ANY is sent as the single value 0 after the three empty fields.
  common_validate_uact_request (bands, G_N_ELEMENTS (bands), "+UACT=,,,0");
}

static void
test_uact_request_2g (void)
{
  const KXModemBand bands[] = { B (EGSM), B (DCS) };
  common_validate_uact_request (bands, G_N_ELEMENTS (bands), "+UACT=,,,900,1800");
}

static void
test_uact_request_3g (void)
{
  const KXModemBand bands[] = { B (UTRAN_1), B (UTRAN_8) };
  common_validate_uact_request (bands, G_N_ELEMENTS (bands), "+UACT=,,,1,8");
}

static void
test_uact_request_4g (void)
{
  const KXModemBand bands[] = { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_20) };
  // Building uses the same codes as parsing: 4G as 100 plus the band number, so EUTRAN_20 is 120.
  common_validate_uact_request (bands, G_N_ELEMENTS (bands), "+UACT=,,,101,103,107,108,120");
}

/* +UAUTHREQ=? ************************************************************/

static void
common_validate_uauthreq_test (const char               *response,
                               KXUbloxBearerAllowedAuth  expected_allowed_auths)
{
  g_autoptr (GError) error = NULL;

  // The result is a bit set of allowed authentication types, taken from the second group of the
  // reply.
  KXUbloxBearerAllowedAuth allowed_auths = kx_ublox_parse_uauthreq_test (response, NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpuint (allowed_auths, ==, expected_allowed_auths);
}

static const KXUbloxBearerAllowedAuth auth_none_pap_chap =
  KX_UBLOX_BEARER_ALLOWED_AUTH_NONE | KX_UBLOX_BEARER_ALLOWED_AUTH_PAP | KX_UBLOX_BEARER_ALLOWED_AUTH_CHAP;

static void
test_uauthreq_tobyl4 (void)
{
  // The second group "(0-2)" expands to none, PAP and CHAP.
  common_validate_uauthreq_test ("+UAUTHREQ: (1-4),(0-2),,", auth_none_pap_chap);
}

static void
test_uauthreq_with_auto (void)
{
  // Widening the range to 3 adds AUTO to the set.
  common_validate_uauthreq_test ("+UAUTHREQ: (1-4),(0-3),,", auth_none_pap_chap | KX_UBLOX_BEARER_ALLOWED_AUTH_AUTO);
}

static void
test_uauthreq_less_fields (void)
{
  // The trailing empty fields are optional.
  common_validate_uauthreq_test ("+UAUTHREQ: (1-4),(0-2)", auth_none_pap_chap);
}

/* +UGCNTRD ***************************************************************/

static const struct {
  // Two rows share the two-line reply and differ only in cid, so each line must be found by its
  // cid; spaces after the commas must also be accepted.
  const char *response;
  // cid is an input: it picks which line of the reply is read.
  guint       cid;
  guint64     session_tx_bytes;
  guint64     session_rx_bytes;
  guint64     total_tx_bytes;
  // Values above the 32-bit range, such as 113728263578 in the last row, need the 64-bit fields
  // and G_GUINT64_CONSTANT.
  guint64     total_rx_bytes;
} ugcntrd_response_tests[] = {
  { "+UGCNTRD: 1, 100, 0, 100, 0", 1, 100, 0, 100, 0 },
  { "+UGCNTRD: 31,2704,1819,2724,1839", 31, 2704, 1819, 2724, 1839 },
  { "+UGCNTRD: 1, 100, 0, 100, 0\r\n+UGCNTRD: 31,2704,1819,2724,1839\r\n", 1, 100, 0, 100, 0 },
  { "+UGCNTRD: 1, 100, 0, 100, 0\r\n+UGCNTRD: 31,2704,1819,2724,1839\r\n", 31, 2704, 1819, 2724, 1839 },
  { "+UGCNTRD: 2,1397316870,113728263578,1397316870,113728263578\r\n",
    2, 1397316870, G_GUINT64_CONSTANT (113728263578), 1397316870, G_GUINT64_CONSTANT (113728263578) },
};

static void
test_ugcntrd_response (void)
{
  for (guint i = 0; i < G_N_ELEMENTS (ugcntrd_response_tests); i++) {
    g_autoptr (GError) error = NULL;
    // Byte counts start at G_MAXUINT64, which no row expects, so the parser must write each one.
    guint64 session_tx_bytes = G_MAXUINT64;
    guint64 session_rx_bytes = G_MAXUINT64;
    guint64 total_tx_bytes = G_MAXUINT64;
    guint64 total_rx_bytes = G_MAXUINT64;

    gboolean success = kx_ublox_parse_ugcntrd_response_for_cid (ugcntrd_response_tests[i].response,
                                                                ugcntrd_response_tests[i].cid,
                                                                &session_tx_bytes, &session_rx_bytes,
                                                                &total_tx_bytes, &total_rx_bytes, &error);
    g_assert_no_error (error);
    g_assert (success);
    g_assert_cmpuint (ugcntrd_response_tests[i].session_tx_bytes, ==, session_tx_bytes);
    g_assert_cmpuint (ugcntrd_response_tests[i].session_rx_bytes, ==, session_rx_bytes);
    g_assert_cmpuint (ugcntrd_response_tests[i].total_tx_bytes, ==, total_tx_bytes);
    g_assert_cmpuint (ugcntrd_response_tests[i].total_rx_bytes, ==, total_rx_bytes);
  }
}

/* The checks, in the order they are registered. GLib's runner lists and runs
 * a suite's own cases before its sub-suites. */
static const kx::test::SelfCheckCase check_cases[] = {
  { "/KX/ublox/upincnt/response",               test_upincnt_response },
  { "/KX/ublox/uusbconf/response",              test_uusbconf_response },
  { "/KX/ublox/ubmconf/response",               test_ubmconf_response },
  { "/KX/ublox/uipaddr/response",               test_uipaddr_response },
  { "/KX/ublox/cfun/response",                  test_cfun_response },
  { "/KX/ublox/urat/test/response/2g",          test_mode_combinations_2g },
  { "/KX/ublox/urat/test/response/2g3g",        test_mode_combinations_2g3g },
  { "/KX/ublox/urat/test/response/2g3g4g",      test_mode_combinations_2g3g4g },
  { "/KX/ublox/urat/test/response/toby-l201",   test_mode_combinations_filter_toby_l201 },
  { "/KX/ublox/urat/test/response/lisa-u200",   test_mode_combinations_filter_lisa_u200 },
  { "/KX/ublox/urat/test/response/sara-u280",   test_mode_combinations_filter_sara_u280 },
  { "/KX/ublox/urat/read/response",             test_urat_read_response },
  { "/KX/ublox/urat/write/command",             test_urat_write_command },
  { "/KX/ublox/ubandsel/response/one",          test_ubandsel_response_one },
  { "/KX/ublox/ubandsel/response/two",          test_ubandsel_response_two },
  { "/KX/ublox/ubandsel/response/three",        test_ubandsel_response_three },
  { "/KX/ublox/ubandsel/response/four",         test_ubandsel_response_four },
  { "/KX/ublox/ubandsel/request/any",           test_ubandsel_request_any },
  { "/KX/ublox/ubandsel/request/2g",            test_ubandsel_request_2g },
  { "/KX/ublox/ubandsel/request/1800",          test_ubandsel_request_1800 },
  { "/KX/ublox/uact/response/empty-list",       test_uact_response_empty_list },
  { "/KX/ublox/uact/response/2g",               test_uact_response_2g },
  { "/KX/ublox/uact/response/2g3g",             test_uact_response_2g3g },
  { "/KX/ublox/uact/response/2g3g4g",           test_uact_response_2g3g4g },
  { "/KX/ublox/uact/test/2g",                   test_uact_test_2g },
  { "/KX/ublox/uact/test/2g3g",                 test_uact_test_2g3g },
  { "/KX/ublox/uact/test/2g3g4g",               test_uact_test_2g3g4g },
  { "/KX/ublox/uact/test/4-groups",             test_uact_test_2g3g4g_2 },
  { "/KX/ublox/uact/request/any",               test_uact_request_any },
  { "/KX/ublox/uact/request/2g",                test_uact_request_2g },
  { "/KX/ublox/uact/request/3g",                test_uact_request_3g },
  { "/KX/ublox/uact/request/4g",                test_uact_request_4g },
  { "/KX/ublox/uauthreq/test/simple",           test_uauthreq_tobyl4 },
  { "/KX/ublox/uauthreq/test/all-types",        test_uauthreq_with_auto },
  { "/KX/ublox/uauthreq/test/no-trailing",      test_uauthreq_less_fields },
  { "/KX/ublox/ugcntrd/response",               test_ugcntrd_response },
};

int
main (int argc, char **argv)
{
  // Passes the command line and the table of checks to the shared self-check runner and returns
  // its exit status.
  return kx::test::run_self_check (argc, argv, check_cases);
}
