/* cinterion-helpers-check: the Cinterion parsers against responses recorded
 * from Cinterion modems and the values those responses must give. */

#include <cmath>
#include <initializer_list>
#include <span>

#include "kx-cinterion-bands.h"
#include "kx-cinterion-commands.h"
#include "kx-cinterion-recorded-private.h"
#include "kx-cinterion-urc.h"
#include "kx-errors.h"
#include "kx-log.h"
#include "kx-test-helpers-private.h"
#include "kx-test-same-set.h"
#include "kx-test-self-check.h"

using namespace kx::test::cinterion;

namespace {

using Bands = std::initializer_list<KXModemBand>;

} // namespace

/* Bands ******************************************************************/

static void
common_test_scfg (const char *response, KXModemCharset charset, KXCinterionModemFamily modem_family,
                  Bands expected)
{
  g_autoptr (GArray) bands = NULL;
  g_autoptr (GError) error = NULL;
  // The format that the test response gives is written here but never compared; only the bands
  // are.
  KXCinterionRadioBandFormat format = KX_CINTERION_RADIO_BAND_FORMAT_SINGLE;

  // The charset matters only for PLS62 masks, which are converted from it before being read as
  // hexadecimal.
  gboolean result = kx_cinterion_parse_scfg_test (response, modem_family, charset, &bands, &format, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_nonnull (bands);
  // The initializer list is passed on as a plain pointer and count.
  kx_test_helpers_compare_bands (bands, expected.begin (), (guint) expected.size ());
}

static void
common_test_scfg_response (const char *response, KXModemCharset charset, KXCinterionModemFamily modem_family,
                           KXCinterionRadioBandFormat format, Bands expected)
{
  g_autoptr (GArray) bands = NULL;
  g_autoptr (GError) error = NULL;

  // Unlike the test parse, the format is an input here. It picks the single or the multiple
  // pattern, and neither pattern matches the other format's lines, so a wrong format ends in the
  // no-bands error.
  gboolean result = kx_cinterion_parse_scfg_response (response, modem_family, charset, &bands, format, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_nonnull (bands);
  kx_test_helpers_compare_bands (bands, expected.begin (), (guint) expected.size ());
}

// Expected from both the GSM and the UCS2 text of the same PLS62 test response, since PLS62 masks
// are converted to UTF-8 before being read.
static constexpr Bands r3_bands = {
  KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS, KX_MODEM_BAND_G850,
  KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_UTRAN_2, KX_MODEM_BAND_UTRAN_4, KX_MODEM_BAND_UTRAN_5,
  KX_MODEM_BAND_UTRAN_8, KX_MODEM_BAND_UTRAN_9, KX_MODEM_BAND_UTRAN_19,
  KX_MODEM_BAND_EUTRAN_1, KX_MODEM_BAND_EUTRAN_2, KX_MODEM_BAND_EUTRAN_3, KX_MODEM_BAND_EUTRAN_4,
  KX_MODEM_BAND_EUTRAN_5, KX_MODEM_BAND_EUTRAN_7, KX_MODEM_BAND_EUTRAN_8, KX_MODEM_BAND_EUTRAN_12,
  KX_MODEM_BAND_EUTRAN_18, KX_MODEM_BAND_EUTRAN_19, KX_MODEM_BAND_EUTRAN_20, KX_MODEM_BAND_EUTRAN_28,
};

// ALAS5 test bands in the default family: EUTRAN_38 to 41 come from the second mask range of its
// 4G line.
static constexpr Bands r4_bands = {
  KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS, KX_MODEM_BAND_G850,
  KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_UTRAN_3, KX_MODEM_BAND_UTRAN_5, KX_MODEM_BAND_UTRAN_6,
  KX_MODEM_BAND_UTRAN_8, KX_MODEM_BAND_UTRAN_19,
  KX_MODEM_BAND_EUTRAN_1, KX_MODEM_BAND_EUTRAN_3, KX_MODEM_BAND_EUTRAN_5, KX_MODEM_BAND_EUTRAN_7,
  KX_MODEM_BAND_EUTRAN_8, KX_MODEM_BAND_EUTRAN_18, KX_MODEM_BAND_EUTRAN_19, KX_MODEM_BAND_EUTRAN_20,
  KX_MODEM_BAND_EUTRAN_26, KX_MODEM_BAND_EUTRAN_28, KX_MODEM_BAND_EUTRAN_38, KX_MODEM_BAND_EUTRAN_39,
  KX_MODEM_BAND_EUTRAN_40, KX_MODEM_BAND_EUTRAN_41,
};

/* R4 without EUTRAN_41. */
static constexpr Bands r6_bands = {
  KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS, KX_MODEM_BAND_G850,
  KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_UTRAN_3, KX_MODEM_BAND_UTRAN_5, KX_MODEM_BAND_UTRAN_6,
  KX_MODEM_BAND_UTRAN_8, KX_MODEM_BAND_UTRAN_19,
  KX_MODEM_BAND_EUTRAN_1, KX_MODEM_BAND_EUTRAN_3, KX_MODEM_BAND_EUTRAN_5, KX_MODEM_BAND_EUTRAN_7,
  KX_MODEM_BAND_EUTRAN_8, KX_MODEM_BAND_EUTRAN_18, KX_MODEM_BAND_EUTRAN_19, KX_MODEM_BAND_EUTRAN_20,
  KX_MODEM_BAND_EUTRAN_26, KX_MODEM_BAND_EUTRAN_28, KX_MODEM_BAND_EUTRAN_38, KX_MODEM_BAND_EUTRAN_39,
  KX_MODEM_BAND_EUTRAN_40,
};

// The current PLS62 bands, read alike from the GSM and the UCS2 query response.
static constexpr Bands r5_bands = {
  KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_UTRAN_2, KX_MODEM_BAND_UTRAN_8,
  KX_MODEM_BAND_UTRAN_9, KX_MODEM_BAND_EUTRAN_18, KX_MODEM_BAND_EUTRAN_19, KX_MODEM_BAND_EUTRAN_20,
  KX_MODEM_BAND_EUTRAN_28,
};

namespace {

/* +CNMI=? ****************************************************************/

using Values = std::initializer_list<guint>;

} // namespace

// Formats one value as a new decimal string for assert_same_set to print.
static char *
describe_value (guint value)
{
  return g_strdup_printf ("%u", value);
}

static void
common_test_cnmi (const char *response, Values mode, Values mt, Values bm, Values ds, Values bfr)
{
  g_autoptr (GArray) supported_mode = NULL;
  g_autoptr (GArray) supported_mt = NULL;
  g_autoptr (GArray) supported_bm = NULL;
  g_autoptr (GArray) supported_ds = NULL;
  g_autoptr (GArray) supported_bfr = NULL;
  g_autoptr (GError) error = NULL;

  // All five arrays must come back; each holds the values that one +CNMI parameter accepts.
  gboolean result = kx_cinterion_parse_cnmi_test (response, &supported_mode, &supported_mt, &supported_bm,
                                                  &supported_ds, &supported_bfr, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_nonnull (supported_mode);
  g_assert_nonnull (supported_mt);
  g_assert_nonnull (supported_bm);
  g_assert_nonnull (supported_ds);
  g_assert_nonnull (supported_bfr);
  /* Each value as often as expected, in any order. */
  kx::test::assert_same_set (kx::test::array_elements<guint> (supported_mode), mode, describe_value);
  kx::test::assert_same_set (kx::test::array_elements<guint> (supported_mt), mt, describe_value);
  kx::test::assert_same_set (kx::test::array_elements<guint> (supported_bm), bm, describe_value);
  kx::test::assert_same_set (kx::test::array_elements<guint> (supported_ds), ds, describe_value);
  kx::test::assert_same_set (kx::test::array_elements<guint> (supported_bfr), bfr, describe_value);
}

/* ^SWWAN *****************************************************************/

static void
test_swwan_pls8 (void)
{
  // Each recorded response is asked for every context it lists. An expected state of UNKNOWN means
  // that context must fail with FAILED and return UNKNOWN.
  for (const SwwanTest &test : swwan_tests) {
    for (const SwwanItem &item : test.expected_items) {
      g_autoptr (GError) error = NULL;
      KXBearerConnectionStatus read_state = kx_cinterion_parse_swwan_response (test.response, item.cid, NULL,
                                                                               &error);
      if (item.state == KX_BEARER_CONNECTION_STATUS_UNKNOWN)
        g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
      else
        g_assert_no_error (error);
      g_assert_cmpint (read_state, ==, item.state);
    }

    /* A context the response does not list. */
    if (!test.skip_test_other_cids) {
      g_autoptr (GError) error = NULL;
      // Context 12 is taken as one the response does not list, giving UNKNOWN with FAILED;
      // responses flagged skip_test_other_cids leave this check out.
      KXBearerConnectionStatus read_state = kx_cinterion_parse_swwan_response (test.response, 12, NULL, &error);
      g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
      g_assert_cmpint (read_state, ==, KX_BEARER_CONNECTION_STATUS_UNKNOWN);
    }
  }

  g_autoptr (GError) error = NULL;
  // Text with no ^SWWAN line fails the same way.
  KXBearerConnectionStatus read_state = kx_cinterion_parse_swwan_response ("^GARBAGE", 2, NULL, &error);
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED);
  g_assert_cmpint (read_state, ==, KX_BEARER_CONNECTION_STATUS_UNKNOWN);
}

/* ^SIND, ^SMONG **********************************************************/

static void
common_test_sind_response (const char *response, const char *expected_description, guint expected_mode,
                           guint expected_value)
{
  g_autofree char *description = NULL;
  guint mode = 0;
  guint value = 0;
  g_autoptr (GError) error = NULL;

  // The indicator's name, its mode and its value, for example simstatus, 1 and 5 for
  // sind_simstatus.
  gboolean result = kx_cinterion_parse_sind_response (response, &description, &mode, &value, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_cmpstr (description, ==, expected_description);
  g_assert_cmpuint (mode, ==, expected_mode);
  g_assert_cmpuint (value, ==, expected_value);
}

static void
common_test_smong_response (const char *response, gboolean success, KXModemAccessTechnology expected)
{
  KXModemAccessTechnology access_tech = KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
  g_autoptr (GError) error = NULL;

  gboolean result = kx_cinterion_parse_smong_response (response, &access_tech, &error);
  // On failure only the FALSE result and the error are checked; access_tech and expected are not
  // compared.
  if (success) {
    g_assert_no_error (error);
    g_assert_true (result);
    g_assert_cmpuint (access_tech, ==, expected);
  } else {
    g_assert_nonnull (error);
    g_assert_false (result);
  }
}

/* ^SLCC ******************************************************************/

static void
common_test_slcc_urc (const char *urc, std::initializer_list<kx::test::ExpectedCall> expected)
{
  g_autoptr (GRegex) slcc_regex = kx_cinterion_get_slcc_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  g_autoptr (GError) error = NULL;

  gboolean result = g_regex_match_full (slcc_regex, urc, -1, 0, (GRegexMatchFlags) 0, &match_info, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_true (g_match_info_matches (match_info));

  // The whole match, group 0, goes to the list parser, so in the multiple case all three calls
  // must lie within one regex match.
  g_autofree char *str = g_match_info_fetch (match_info, 0);
  g_assert_nonnull (str);

  GList *call_info_list = NULL;
  // The caller frees the returned list with kx_cinterion_call_info_list_free below. The empty URC
  // must give no calls.
  result = kx_cinterion_parse_slcc_list (str, NULL, &call_info_list, &error);
  g_assert_no_error (error);
  g_assert_true (result);

  kx_dbg ("found %u calls", g_list_length (call_info_list));
  kx::test::compare_calls (call_info_list, std::span (expected.begin (), expected.size ()));
  kx_cinterion_call_info_list_free (call_info_list);
}

/* +CTZU ******************************************************************/

static void
common_test_ctzu_urc (const char *urc, const char *expected_iso8601, gint expected_offset,
                      gint expected_dst_offset)
{
  g_autoptr (GRegex) ctzu_regex = kx_cinterion_get_ctzu_regex ();
  g_autoptr (GMatchInfo) match_info = NULL;
  g_autoptr (GError) error = NULL;

  gboolean result = g_regex_match_full (ctzu_regex, urc, -1, 0, (GRegexMatchFlags) 0, &match_info, &error);
  g_assert_no_error (error);
  g_assert_true (result);
  g_assert_true (g_match_info_matches (match_info));

  g_autofree char *iso8601 = NULL;
  g_autoptr (KXNetworkTimezone) tz = NULL;
  // Unlike the ^SLCC parser, this one reads the regex match itself rather than its text.
  result = kx_cinterion_parse_ctzu_urc (match_info, &iso8601, &tz, &error);
  g_assert_no_error (error);
  g_assert_true (result);

  g_assert_cmpstr (iso8601, ==, expected_iso8601);
  g_assert_nonnull (tz);
  // The offset is in minutes: the +02:00 of the expected time is 120.
  g_assert_cmpint (kx_network_timezone_get_offset (tz), ==, expected_offset);
  /* Unknown: not compared. */
  if (expected_dst_offset != KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN)
    g_assert_cmpint (kx_network_timezone_get_dst_offset (tz), ==, expected_dst_offset);
}

/* ^SMONI *****************************************************************/

static void
assert_close (gdouble value, gdouble expected)
{
  // Measurements agree when they differ by less than 0.1 either way.
  g_assert_cmpfloat (fabs (value - expected), <, 0.1);
}

static void
test_smoni_response (void)
{
  for (const SmoniResponseTest &test : smoni_response_tests) {
    g_autoptr (GError) error = NULL;
    // 99 is not one of the technologies 2, 3 and 4 compared below, so a parser that sets no tech
    // cannot pass as one of them.
    guint tech = 99;
    gdouble rssi, ecn0, rscp, rsrp, rsrq;

    gboolean result = kx_cinterion_parse_smoni_query_response (test.str, &tech, &rssi, &ecn0, &rscp, &rsrp,
                                                               &rsrq, &error);
    g_assert_no_error (error);
    g_assert_true (result);
    g_assert_cmpuint (tech, ==, test.tech);
    // The signal test below maps 2, 3 and 4 to GSM, UMTS and LTE. Only that technology's
    // measurements are compared, and any other number compares none.
    switch (test.tech) {
    case 2:
      assert_close (rssi, test.rssi);
      break;
    case 3:
      assert_close (ecn0, test.ecn0);
      assert_close (rscp, test.rscp);
      break;
    case 4:
      assert_close (rsrp, test.rsrp);
      assert_close (rsrq, test.rsrq);
      break;
    default:
      break;
    }
  }
}

static void
test_smoni_response_to_signal (void)
{
  for (const SmoniResponseTest &test : smoni_response_tests) {
    g_autoptr (GError) error = NULL;
    g_autoptr (KXSignal) gsm = NULL;
    g_autoptr (KXSignal) umts = NULL;
    g_autoptr (KXSignal) lte = NULL;

    // A GSM, UMTS or LTE reading yields exactly one signal object, with the same values as the
    // query parse; any other reading yields none. ECN0 is read back as the UMTS Ec/Io.
    gboolean result = kx_cinterion_smoni_response_to_signal_info (test.str, &gsm, &umts, &lte, &error);
    g_assert_no_error (error);
    g_assert_true (result);
    switch (test.tech) {
    case 2:
      g_assert_nonnull (gsm);
      assert_close (kx_signal_get_rssi (gsm), test.rssi);
      g_assert_null (umts);
      g_assert_null (lte);
      break;
    case 3:
      g_assert_nonnull (umts);
      assert_close (kx_signal_get_rscp (umts), test.rscp);
      assert_close (kx_signal_get_ecio (umts), test.ecn0);
      g_assert_null (gsm);
      g_assert_null (lte);
      break;
    case 4:
      g_assert_nonnull (lte);
      assert_close (kx_signal_get_rsrp (lte), test.rsrp);
      assert_close (kx_signal_get_rsrq (lte), test.rsrq);
      g_assert_null (gsm);
      g_assert_null (umts);
      break;
    default:
      g_assert_null (gsm);
      g_assert_null (umts);
      g_assert_null (lte);
      break;
    }
  }
}

/* Prov/Cfg, ^SGAUTH ******************************************************/

static void
test_provcfg_response (void)
{
  for (const ProvcfgResponseTest &test : provcfg_response_tests) {
    g_autoptr (GError) error = NULL;
    guint cid = 0;

    // Each response is read in the GSM charset with the fourth argument NULL. A failing case must
    // leave an error and FALSE, and its cid is not compared.
    gboolean result = kx_cinterion_provcfg_response_to_cid (test.response, test.modem_family,
                                                            KX_MODEM_CHARSET_GSM, NULL, &cid, &error);
    if (test.success) {
      g_assert_no_error (error);
      g_assert_true (result);
      g_assert_cmpuint (cid, ==, test.expected_cid);
    } else {
      g_assert_nonnull (error);
      g_assert_false (result);
    }
  }
}

static void
test_sgauth_response (void)
{
  // The three contexts of the one recorded response: only context 1 carries a username, and the
  // others give NULL.
  static const struct {
    guint                cid;
    KXBearerAllowedAuth  auth;
    const char          *username;
  } contexts[] = {
    { 1, KX_BEARER_ALLOWED_AUTH_CHAP, "qj" },
    { 2, KX_BEARER_ALLOWED_AUTH_PAP, NULL },
    { 3, KX_BEARER_ALLOWED_AUTH_NONE, NULL },
  };
  for (const auto &context : contexts) {
    g_autoptr (GError) error = NULL;
    g_autofree char *username = NULL;
    KXBearerAllowedAuth auth = KX_BEARER_ALLOWED_AUTH_UNKNOWN;

    gboolean result = kx_cinterion_parse_sgauth_response (sgauth_response, context.cid, &auth, &username, &error);
    g_assert_no_error (error);
    g_assert_true (result);
    g_assert_cmpuint (auth, ==, context.auth);
    g_assert_cmpstr (username, ==, context.username);
  }

  g_autoptr (GError) error = NULL;
  g_autofree char *username = NULL;
  KXBearerAllowedAuth auth = KX_BEARER_ALLOWED_AUTH_UNKNOWN;
  // A context that the response lacks fails with NOT_FOUND, not FAILED.
  gboolean result = kx_cinterion_parse_sgauth_response (sgauth_response, 4, &auth, &username, &error);
  g_assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND);
  g_assert_false (result);
}

/* The cases, in registration order. */
static const kx::test::SelfCheckCase cases[] = {
  { "/KX/cinterion/scfg", [] {
      // With the default family the charset is never used, since only PLS62 masks are converted,
      // so UNKNOWN is enough.
      common_test_scfg (scfg_test_r1, KX_MODEM_CHARSET_UNKNOWN, KX_CINTERION_MODEM_FAMILY_DEFAULT,
                        { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS, KX_MODEM_BAND_G850,
                          KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_UTRAN_2, KX_MODEM_BAND_UTRAN_5,
                          KX_MODEM_BAND_UTRAN_8, KX_MODEM_BAND_UTRAN_6 });
    } },
  { "/KX/cinterion/scfg/ehs5", [] {
      common_test_scfg (scfg_test_r2, KX_MODEM_CHARSET_UNKNOWN, KX_CINTERION_MODEM_FAMILY_DEFAULT,
                        { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_UTRAN_8 });
    } },
  { "/KX/cinterion/scfg/pls62/gsm", [] {
      common_test_scfg (scfg_test_r3, KX_MODEM_CHARSET_GSM, KX_CINTERION_MODEM_FAMILY_PLS62, r3_bands);
    } },
  { "/KX/cinterion/scfg/pls62/ucs2", [] {
      common_test_scfg (scfg_test_r3_ucs2, KX_MODEM_CHARSET_UCS2, KX_CINTERION_MODEM_FAMILY_PLS62, r3_bands);
    } },
  { "/KX/cinterion/scfg/alas5", [] {
      common_test_scfg (scfg_test_r4, KX_MODEM_CHARSET_GSM, KX_CINTERION_MODEM_FAMILY_DEFAULT, r4_bands);
    } },
  { "/KX/cinterion/scfg/response/3g", [] {
      // A single-format query response, read with the format that a single-format test response
      // reports.
      common_test_scfg_response (scfg_response_single_3g, KX_MODEM_CHARSET_UNKNOWN,
                                 KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE,
                                 { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS, KX_MODEM_BAND_G850,
                                   KX_MODEM_BAND_UTRAN_1, KX_MODEM_BAND_UTRAN_2, KX_MODEM_BAND_UTRAN_5 });
    } },
  { "/KX/cinterion/scfg/response/2g", [] {
      common_test_scfg_response (scfg_response_single_2g, KX_MODEM_CHARSET_UNKNOWN,
                                 KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_CINTERION_RADIO_BAND_FORMAT_SINGLE,
                                 { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS });
    } },
  { "/KX/cinterion/scfg/response/pls62/gsm", [] {
      // The PLS62 query in the multiple format, where the 4G line has no second mask for this
      // family.
      common_test_scfg_response (scfg_response_r5, KX_MODEM_CHARSET_GSM, KX_CINTERION_MODEM_FAMILY_PLS62,
                                 KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE, r5_bands);
    } },
  { "/KX/cinterion/scfg/response/pls62/ucs2", [] {
      common_test_scfg_response (scfg_response_r5_ucs2, KX_MODEM_CHARSET_UCS2, KX_CINTERION_MODEM_FAMILY_PLS62,
                                 KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE, r5_bands);
    } },
  { "/KX/cinterion/scfg/response/alas5", [] {
      // ALAS5 current bands: those of its test response except EUTRAN_41.
      common_test_scfg_response (scfg_response_r6, KX_MODEM_CHARSET_GSM, KX_CINTERION_MODEM_FAMILY_DEFAULT,
                                 KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE, r6_bands);
    } },
  { "/KX/cinterion/cnmi/phs8", [] {
      // The lists are the accepted values of mode, mt, bm, ds and bfr, in that order.
      common_test_cnmi (cnmi_test_phs8, { 0, 1, 2 }, { 0, 1 }, { 0, 2 }, { 0 }, { 1 });
    } },
  { "/KX/cinterion/cnmi/other", [] {
      common_test_cnmi (cnmi_test_other, { 0, 1, 2, 3 }, { 0, 1 }, { 0, 2, 3 }, { 0, 2 }, { 1 });
    } },
  { "/KX/cinterion/swwan/pls8", test_swwan_pls8 },
  { "/KX/cinterion/sind/response/simstatus", [] {
      common_test_sind_response (sind_simstatus, "simstatus", 1, 5);
    } },
  { "/KX/cinterion/smong/response/tc63i", [] {
      common_test_smong_response (smong_g1, TRUE, KX_MODEM_ACCESS_TECHNOLOGY_GPRS);
    } },
  { "/KX/cinterion/smong/response/other", [] {
      common_test_smong_response (smong_g2, TRUE, KX_MODEM_ACCESS_TECHNOLOGY_GPRS);
    } },
  { "/KX/cinterion/smong/response/no-match", [] {
      // No access technology can be read from this response; the expected value is not compared.
      common_test_smong_response (smong_g3, FALSE, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN);
    } },
  { "/KX/cinterion/slcc/urc/empty", [] { common_test_slcc_urc (slcc_urc_empty, {}); } },
  { "/KX/cinterion/slcc/urc/single", [] {
      common_test_slcc_urc (slcc_urc_single,
                            { { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "123456789" } });
    } },
  { "/KX/cinterion/slcc/urc/multiple", [] {
      // The first call carries no number, so its expected number is NULL.
      common_test_slcc_urc (slcc_urc_multiple,
                            { { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, NULL },
                              { 2, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "123456789" },
                              { 3, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "987654321" } });
    } },
  { "/KX/cinterion/slcc/urc/complex", [] {
      // In the complex URC the second call is waiting while the first is active.
      common_test_slcc_urc (slcc_urc_complex,
                            { { 1, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_ACTIVE, "123456789" },
                              { 2, KX_CALL_DIRECTION_INCOMING, KX_CALL_STATE_WAITING, "987654321" } });
    } },
  { "/KX/cinterion/ctzu/urc/simple", [] {
      // The simple URC has no DST offset, so none is compared.
      common_test_ctzu_urc (ctzu_urc_simple, "2019-07-09T11:15:40+02:00", 120, KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN);
    } },
  { "/KX/cinterion/ctzu/urc/full", [] {
      // The full URC also carries a DST offset, here 60.
      common_test_ctzu_urc (ctzu_urc_full, "2019-07-09T11:15:40+02:00", 120, 60);
    } },
  { "/KX/cinterion/smoni/query_response", test_smoni_response },
  { "/KX/cinterion/smoni/query_response_to_signal", test_smoni_response_to_signal },
  { "/KX/cinterion/scfg/provcfg", test_provcfg_response },
  { "/KX/cinterion/sgauth", test_sgauth_response },
};

int
main (int argc, char **argv)
{
  // Runs every entry of cases under the path given with it.
  return kx::test::run_self_check (argc, argv, cases);
}
