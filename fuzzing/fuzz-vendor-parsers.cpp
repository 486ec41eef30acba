/* The vendors' parsers: the first byte picks a vendor module, the rest is
 * the reply, which goes through each of that module's parsers. */

#include "kx-fuzz-private.h"

#include "kx-altair.h"
#include "kx-cinterion-bands.h"
#include "kx-cinterion-commands.h"
#include "kx-cinterion-urc.h"
#include "kx-huawei-mode.h"
#include "kx-huawei-status.h"
#include "kx-icera.h"
#include "kx-linktop-modes.h"
#include "kx-mbm.h"
#include "kx-quectel-time-zone.h"
#include "kx-sierra-pdp.h"
#include "kx-simtech-calls.h"
#include "kx-telit-commands.h"
#include "kx-thuraya-sms.h"
#include "kx-ublox-commands.h"
#include "kx-ublox-models.h"
#include "kx-xmm-commands.h"

#include "kx-3gpp-parsers.h"
#include "kx-test-robustness.h"

namespace {

// One entry of the table below: a name and a function that runs all of that module's parsers on
// one reply.
struct Module {
  const char *name;
  void      (*parse) (const char *reply);
};

/* What one parser gave: its error, and anything it built, released when the
 * next parser runs. */
class Outcome {
public:
  // Clears the last parser's error so none is left behind when a module's function returns.
  ~Outcome () { clear (); }
  // Clears any earlier error before handing out the slot, so each parser gets a NULL error as
  // GError requires. When the call is written inside o.text, o.array or o.object, this argument is
  // evaluated first, so the check there sees this parser's error.
  GError **error () { clear (); return &error_; }
  /* A parser that returns FALSE exactly when it fails. */
  void ok (gboolean ok, kx::test::Where where = kx::test::Where::current ())
  {
    // Where::current () is a default argument, so it is evaluated at each call site and the report
    // names the line of the parser call, not this one.
    kx::test::check_outcome (ok, &error_, where);
  }
  /* A parser whose empty result may be no failure: only the message. */
  void message (kx::test::Where where = kx::test::Where::current ())
  {
    kx::test::check_outcome (error_ == NULL, &error_, where);
  }
  // These check the error and then release what the parser built; NULL results are accepted, and
  // g_free also takes NULL.
  void array (GArray *array) { message (); if (array) g_array_unref (array); }
  void text (char *text) { message (); g_free (text); }
  void object (gpointer object) { message (); if (object) g_object_unref (object); }

private:
  void clear () { g_clear_error (&error_); }
  GError *error_ = NULL;
};

} // namespace

/* Each match of a message's regex through its parser. */
template <typename Fn>
static void
for_each_urc (GRegex *regex, const char *reply, Fn fn)
{
  // The regex is owned by this function and released at the end, so callers pass a new reference
  // straight from a getter. The do-while runs fn on the first match and then on each further match
  // until g_match_info_next finds none.
  g_autoptr (GMatchInfo) match_info = NULL;
  if (g_regex_match (regex, reply, (GRegexMatchFlags) 0, &match_info))
    do
      fn (match_info);
    while (g_match_info_next (match_info, NULL));
  g_regex_unref (regex);
}

static void
parse_altair (const char *reply)
{
  Outcome o;
  // This parser takes no error, so its result is only released.
  GArray *bands = kx_altair_parse_bands_response (reply);
  if (bands)
    g_array_unref (bands);
  o.text (kx_altair_parse_ceer_response (reply, o.error ()));
  // The return value is ignored; the error alone is checked on the next line.
  kx_altair_parse_cid (reply, o.error ());
  o.message ();
  o.object (kx_altair_parse_vendor_pco_info (reply, o.error ()));
}

static void
parse_cinterion (const char *reply)
{
  Outcome o;
  // Every parser in this loop runs four times, once for each pairing of the two families and the
  // two charsets.
  for (KXCinterionModemFamily family : { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_CINTERION_MODEM_FAMILY_PLS62 }) {
    for (KXModemCharset charset : { KX_MODEM_CHARSET_GSM, KX_MODEM_CHARSET_UCS2 }) {
      GArray *bands = NULL;
      // The format the test reply yields is passed into the response parser below; SINGLE is used
      // when the test leaves it unset.
      KXCinterionRadioBandFormat format = KX_CINTERION_RADIO_BAND_FORMAT_SINGLE;
      o.ok (kx_cinterion_parse_scfg_test (reply, family, charset, &bands, &format, o.error ()));
      if (bands)
        g_array_unref (bands);
      // Reset so the response parser starts from a NULL output and the array already released is
      // not released again.
      bands = NULL;
      o.ok (kx_cinterion_parse_scfg_response (reply, family, charset, &bands, format, o.error ()));
      if (bands)
        g_array_unref (bands);
      guint cid = 0;
      o.ok (kx_cinterion_provcfg_response_to_cid (reply, family, charset, NULL, &cid, o.error ()));
    }
  }
  GArray *mode = NULL, *mt = NULL, *bm = NULL, *ds = NULL, *bfr = NULL;
  // The five arrays are released only when the call returns TRUE; its error is checked on the next
  // line either way.
  if (kx_cinterion_parse_cnmi_test (reply, &mode, &mt, &bm, &ds, &bfr, o.error ()))
    for (GArray *array : { mode, mt, bm, ds, bfr })
      if (array)
        g_array_unref (array);
  o.message ();
  g_autofree char *description = NULL;
  guint sind_mode, sind_value;
  o.ok (kx_cinterion_parse_sind_response (reply, &description, &sind_mode, &sind_value, o.error ()));
  // The result is ignored, so only the error is checked.
  kx_cinterion_parse_swwan_response (reply, 1, NULL, o.error ());
  o.message ();
  KXBearerAllowedAuth auth;
  g_autofree char *username = NULL;
  o.ok (kx_cinterion_parse_sgauth_response (reply, 1, &auth, &username, o.error ()));
  KXModemAccessTechnology act;
  o.ok (kx_cinterion_parse_smong_response (reply, &act, o.error ()));
  KXSignal *s2g = NULL, *s3g = NULL, *s4g = NULL;
  o.ok (kx_cinterion_smoni_response_to_signal_info (reply, &s2g, &s3g, &s4g, o.error ()));
  for (KXSignal *signal : { s2g, s3g, s4g })
    if (signal)
      g_object_unref (signal);
  GList *calls = NULL;
  o.ok (kx_cinterion_parse_slcc_list (reply, NULL, &calls, o.error ()));
  kx_cinterion_call_info_list_free (calls);
  // The lambda captures o by reference, and each match gets a fresh error slot through o.error ().
  for_each_urc (kx_cinterion_get_ctzu_regex (), reply, [&] (GMatchInfo *match_info) {
      g_autofree char *iso8601 = NULL;
      KXNetworkTimezone *tz = NULL;
      o.ok (kx_cinterion_parse_ctzu_urc (match_info, &iso8601, &tz, o.error ()));
      if (tz)
        g_object_unref (tz);
    });
}

/* The combinations a test reply gave, then the current one among them. */
template <typename Current>
static void
current_of (Outcome &o, const char *reply, GArray *supported, Current current)
{
  // The test parser ran as an argument before this function was entered, so this checks its error.
  // Without a supported list nothing more runs; otherwise the current setting is parsed against
  // that list, its error is checked, and the list is then released.
  o.message ();
  if (!supported)
    return;
  current (reply, supported, o.error ());
  o.message ();
  g_array_unref (supported);
}

static void
parse_huawei (const char *reply)
{
  Outcome o;
  current_of (o, reply, kx_huawei_parse_prefmode_test (reply, NULL, o.error ()), kx_huawei_parse_prefmode_response);
  current_of (o, reply, kx_huawei_parse_syscfg_test (reply, NULL, o.error ()), kx_huawei_parse_syscfg_response);
  current_of (o, reply, kx_huawei_parse_syscfgex_test (reply, o.error ()), kx_huawei_parse_syscfgex_response);
  // b and u are scratch outputs shared by the calls below; their values are never read.
  gboolean b[4];
  o.ok (kx_huawei_parse_ndisstatqry_response (reply, &b[0], &b[1], &b[2], &b[3], o.error ()));
  guint u[7];
  o.ok (kx_huawei_parse_dhcp_response (reply, &u[0], &u[1], &u[2], &u[3], &u[4], o.error ()));
  o.ok (kx_huawei_parse_sysinfo_response (reply, &u[0], &u[1], &u[2], &u[3], &u[4], &b[0], &u[5], o.error ()));
  o.ok (kx_huawei_parse_sysinfoex_response (reply, &u[0], &u[1], &u[2], &u[3], &u[4], &u[5], o.error ()));
  // The two time parsers share one signature, so one loop body serves both.
  for (auto time_parser : { kx_huawei_parse_nwtime_response, kx_huawei_parse_time_response }) {
    g_autofree char *iso8601 = NULL;
    KXNetworkTimezone *tz = NULL;
    o.ok (time_parser (reply, &iso8601, &tz, o.error ()));
    if (tz)
      g_object_unref (tz);
  }
  // act and the u slots are overwritten here and never read.
  KXModemAccessTechnology act;
  o.ok (kx_huawei_parse_hcsq_response (reply, &act, &u[0], &u[1], &u[2], &u[3], &u[4], o.error ()));
  o.ok (kx_huawei_parse_cvoice_response (reply, &u[0], &u[1], o.error ()));
  o.array (kx_huawei_parse_getportmode_response (reply, NULL, o.error ()));
}

// ip4 and ip6 are cleared after each parser, so the next one starts with NULL outputs.
static void
parse_small_vendors (const char *reply)
{
  Outcome o;
  KXBearerIpConfig *ip4 = NULL, *ip6 = NULL;
  o.ok (kx_icera_parse_ipdpaddr_response (reply, 1, &ip4, &ip6, o.error ()));
  g_clear_object (&ip4);
  g_clear_object (&ip6);
  o.ok (kx_mbm_parse_e2ipcfg_response (reply, &ip4, &ip6, o.error ()));
  g_clear_object (&ip4);
  g_clear_object (&ip6);

  // allowed is reused by the MBM mode parser below.
  KXModemMode allowed;
  o.ok (kx_linktop_parse_cfun_query_current_modes (reply, &allowed, o.error ()));
  guint32 functions;
  /* No level at all is FALSE without an error. */
  kx_mbm_parse_cfun_test (reply, NULL, &functions, o.error ());
  o.message ();
  KXModemPowerState state;
  o.ok (kx_mbm_parse_cfun_query_power_state (reply, &state, o.error ()));
  gint mbm_mode;
  // mbm_mode is filled only to satisfy the signature.
  o.ok (kx_mbm_parse_cfun_query_current_modes (reply, &allowed, &mbm_mode, o.error ()));

  gboolean b[3];
  o.ok (kx_quectel_parse_ctzu_test_response (reply, NULL, &b[0], &b[1], &b[2], o.error ()));
  // The list is freed after its error is checked, whatever the parser returned.
  GList *contexts = kx_sierra_parse_scact_read_response (reply, o.error ());
  o.message ();
  kx_3gpp_pdp_context_active_list_free (contexts);
  GArray *mem1 = NULL, *mem2 = NULL, *mem3 = NULL;
  // The three arrays are released only when the call returns TRUE; the error is checked below.
  if (kx_thuraya_3gpp_parse_cpms_test_response (reply, &mem1, &mem2, &mem3, o.error ()))
    for (GArray *array : { mem1, mem2, mem3 })
      g_array_unref (array);
  o.message ();
}

static void
parse_simtech (const char *reply)
{
  Outcome o;
  gboolean supported;
  o.ok (kx_simtech_parse_clcc_test (reply, &supported, o.error ()));
  GList *calls = NULL;
  o.ok (kx_simtech_parse_clcc_list (reply, NULL, &calls, o.error ()));
  kx_simtech_call_info_list_free (calls);
  for_each_urc (kx_simtech_get_voice_call_urc_regex (), reply, [&] (GMatchInfo *match_info) {
      gboolean start_or_stop;
      guint duration;
      o.ok (kx_simtech_parse_voice_call_urc (match_info, &start_or_stop, &duration, o.error ()));
    });
  for_each_urc (kx_simtech_get_missed_call_urc_regex (), reply, [&] (GMatchInfo *match_info) {
      g_autofree char *details = NULL;
      o.ok (kx_simtech_parse_missed_call_urc (match_info, &details, o.error ()));
    });
}

static void
parse_telit (const char *reply)
{
  Outcome o;
  // The four low bits of flags give every combination of the parser's four switches: bit 0 is 2G,
  // bit 1 is 3G, bit 2 is 4G and bit 3 is the alternate form. For example, flags 5 turns on 2G and
  // 4G only.
  for (guint flags = 0; flags < 16; flags++) {
    const gboolean is_2g = flags & 1, is_3g = flags & 2, is_4g = flags & 4, alternate = flags & 8;
    o.array (kx_telit_parse_bnd_test_response (reply, is_2g, is_3g, is_4g, alternate, NULL, o.error ()));
    o.array (kx_telit_parse_bnd_query_response (reply, is_2g, is_3g, is_4g, alternate, NULL, o.error ()));
  }
  // The result is ignored; only the error is checked.
  kx_telit_parse_qss_query (reply, o.error ());
  o.message ();
}

static void
parse_ublox (const char *reply)
{
  Outcome o;
  guint u[4];
  o.ok (kx_ublox_parse_upincnt_response (reply, &u[0], &u[1], &u[2], &u[3], o.error ()));
  KXUbloxUsbProfile profile;
  o.ok (kx_ublox_parse_uusbconf_response (reply, &profile, o.error ()));
  KXUbloxNetworkingMode mode;
  o.ok (kx_ublox_parse_ubmconf_response (reply, &mode, o.error ()));
  guint cid;
  g_autofree char *if_name = NULL, *ipv4 = NULL, *subnet = NULL, *global = NULL, *link_local = NULL;
  o.ok (kx_ublox_parse_uipaddr_response (reply, &cid, &if_name, &ipv4, &subnet, &global, &link_local, o.error ()));
  KXModemPowerState state;
  o.ok (kx_ublox_parse_cfun_response (reply, &state, o.error ()));
  o.array (kx_ublox_parse_uact_response (reply, o.error ()));
  GArray *b2 = NULL, *b3 = NULL, *b4 = NULL;
  // The three arrays are released only on TRUE, and any of them may be NULL.
  if (kx_ublox_parse_uact_test (reply, NULL, &b2, &b3, &b4, o.error ()))
    for (GArray *array : { b2, b3, b4 })
      if (array)
        g_array_unref (array);
  o.message ();
  kx_ublox_parse_uauthreq_test (reply, NULL, o.error ());
  o.message ();
  guint64 v[4];
  // Counters are read for context 1 only.
  o.ok (kx_ublox_parse_ugcntrd_response_for_cid (reply, 1, &v[0], &v[1], &v[2], &v[3], o.error ()));
  KXUbloxSupportConfig config;
  o.ok (kx_ublox_get_support_config (reply, &config, o.error ()));
  o.array (kx_ublox_get_supported_bands (reply, NULL, o.error ()));
  o.array (kx_ublox_parse_urat_test_response (reply, NULL, o.error ()));
  KXModemMode allowed, preferred;
  o.ok (kx_ublox_parse_urat_read_response (reply, NULL, &allowed, &preferred, o.error ()));
  // A fixed model name is given, so the band selection is parsed for that model only.
  o.array (kx_ublox_parse_ubandsel_response (reply, "SARA-U201", NULL, o.error ()));
}

static void
parse_xmm (const char *reply)
{
  Outcome o;
  GArray *modes = NULL, *bands = NULL;
  // Both arrays are released only when the call returns TRUE; the error is checked below.
  if (kx_xmm_parse_xact_test_response (reply, NULL, &modes, &bands, o.error ())) {
    g_array_unref (modes);
    g_array_unref (bands);
  }
  o.message ();
  KXModeCombination mode;
  // Reset so the check after the query sees only what the query itself set.
  bands = NULL;
  if (kx_xmm_parse_xact_query_response (reply, &mode, &bands, o.error ()) && bands)
    g_array_unref (bands);
  o.message ();
  guint u[6];
  gint rssnr;
  o.ok (kx_xmm_parse_xcesq_query_response (reply, &u[0], &u[1], &u[2], &u[3], &u[4], &u[5], &rssnr, o.error ()));
  KXSignal *gsm = NULL, *umts = NULL, *lte = NULL;
  o.ok (kx_xmm_xcesq_response_to_signal_info (reply, NULL, &gsm, &umts, &lte, o.error ()));
  for (KXSignal *signal : { gsm, umts, lte })
    if (signal)
      g_object_unref (signal);
  gboolean b[6];
  o.ok (kx_xmm_parse_xlcslsr_test_response (reply, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], o.error ()));
  g_autofree char *supl = NULL;
  o.ok (kx_xmm_parse_xlcsslp_query_response (reply, &supl, o.error ()));
}

// Each entry runs every parser of its module on the same reply text.
static const Module modules[] = {
  { "altair", parse_altair },
  { "cinterion", parse_cinterion },
  { "huawei", parse_huawei },
  { "icera-linktop-mbm-quectel-sierra-thuraya", parse_small_vendors },
  { "simtech", parse_simtech },
  { "telit", parse_telit },
  { "ublox", parse_ublox },
  { "xmm", parse_xmm },
};

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  // pick takes the first byte through the pointers and leaves data and size covering the rest;
  // when it gives no module, the input is skipped.
  const Module *module = kx::fuzz::pick (std::span<const Module> (modules), &data, &size);
  if (!module)
    return 0;
  // The remaining bytes become the reply text that every parser of the module reads.
  g_autofree char *reply = kx::fuzz::text (data, size);
  module->parse (reply);
  return 0;
}
