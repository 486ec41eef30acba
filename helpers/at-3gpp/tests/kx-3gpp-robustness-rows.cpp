/* The rows of the standard 3GPP and CDMA parsers: each parser with the
 * replies it was recorded with. The robustness test runs them against
 * hostile forms of those replies; the fuzz target of the AT parsers feeds
 * them whatever the fuzzer makes. */

#include "kx-3gpp-robustness-rows-private.h"

#include "kx-3gpp-parsers.h"

#include <initializer_list>

using kx::test::check_outcome;

/* The +WS46 parser warns through GLib for each value it does not know: in
 * its own cases those warnings are expected, so not fatal. */
static gboolean
only_ws46_warnings_fatal (const char *, GLogLevelFlags level, const char *message, gpointer)
{
  // Returns FALSE, which makes the message non-fatal, only for a warning whose text starts with
  // the +WS46 prefix. Any other warning, and every critical or error, still returns TRUE and stays
  // fatal. For example, "Unknown +WS46 mode reported: 99" at warning level passes, while the same
  // text at critical level aborts the case.
  return !(level & G_LOG_LEVEL_WARNING) || !g_str_has_prefix (message, "Unknown +WS46 mode reported");
}

// Each row has three parts: a name, a callback that runs one or more parsers on a single reply,
// and the recorded replies. Several callbacks run more than one parser on the same reply, so each
// parser also sees replies that were meant for the others.
static const kx::test::RobustnessCase rows[] = {
  { "creg", [] (const char *reply) {
      // The solicited and unsolicited pattern sets differ, so both are built in turn, and every
      // reply is tried against each pattern in both sets.
      for (gboolean solicited : { 1, 0 }) {
        GPtrArray *array = kx_3gpp_creg_regex_get (solicited);
        for (guint i = 0; i < array->len; i++) {
          g_autoptr (GMatchInfo) match_info = NULL;
          // The +CREG parser reads from a match rather than from text. A pattern that does not
          // match is skipped, so only matched replies reach the parser.
          if (!g_regex_match (static_cast<GRegex *> (g_ptr_array_index (array, i)), reply,
                              (GRegexMatchFlags) 0, &match_info))
            continue;
          g_autoptr (GError) error = NULL;
          KXModem3gppRegistrationState state;
          guint64 lac, ci;
          KXModemAccessTechnology act;
          gboolean a, b, c;
          // The parser fills nine outputs, all of them given here. The three flags are only
          // received, never inspected.
          check_outcome (kx_3gpp_parse_creg_response (match_info, NULL, &state, &lac, &ci, &act,
                                                      &a, &b, &c, &error), &error);
        }
        // Each pass builds a fresh array, so each pass frees it with its own destroy call.
        kx_3gpp_creg_regex_destroy (array);
      }
    },
    { "\r\n+CREG: 2,1,\"1A2B\",\"00C3D4E5\",7\r\n", "\r\n+CEREG: 1,\"1A2B\",,\"C3D4E5\",7\r\n",
      "\r\n+C5GREG: 12,\"00A1B2\",\"000000001\",11,0,\"\"\r\n" } },
  { "ws46", [] (const char *reply) {
      /* The runner drops the handler at the start of each case. */
      g_test_log_set_fatal_handler (only_ws46_warnings_fatal, NULL);
      g_autoptr (GError) error = NULL;
      // A NULL array stands for failure, so the pointer itself is the outcome passed to
      // check_outcome.
      g_autoptr (GArray) modes = kx_3gpp_parse_ws46_test_response (reply, &error);
      check_outcome (modes != NULL, &error);
    },
    { "+WS46: (12,22,25,28)\r\n", "+WS46: (\"29-31\")" } },
  { "cfun", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      KXModemPowerState state;
      // The state output is only filled in. The outcome check looks at the returned flag and the
      // error alone.
      check_outcome (kx_3gpp_parse_cfun_query_generic_response (reply, &state, &error), &error);
    },
    { "+CFUN: 4,0\r\n" } },
  { "cemode", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // A NULL output pointer asks the parser to check the reply without storing the mode.
      check_outcome (kx_3gpp_parse_cemode_query_response (reply, NULL, &error), &error);
    },
    { "+CEMODE: 2" } },
  { "access-tech", [] (const char *reply) { kx_string_to_access_tech (reply); },
    { "CDMA-EVDO", "HSPA+ EvDO RelA" } },
  { "cops-test", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // The same reply is parsed under the UCS2, GSM and unknown charsets, because how the
      // operator names are read depends on the charset.
      kx_3gpp_network_info_list_free (kx_3gpp_parse_cops_test_response (reply, KX_MODEM_CHARSET_UCS2,
                                                                         NULL, &error));
      /* Names that are no GSM text while the modem says GSM: no critical. */
      g_clear_error (&error);
      kx_3gpp_network_info_list_free (kx_3gpp_parse_cops_test_response (reply, KX_MODEM_CHARSET_GSM,
                                                                         NULL, &error));
      // The last call passes NULL for the error as well, which covers the path where no error can
      // be reported.
      kx_3gpp_network_info_list_free (kx_3gpp_parse_cops_test_response (reply, KX_MODEM_CHARSET_UNKNOWN,
                                                                         NULL, NULL));
    },
    { "+COPS: (2,\"T-Mobile\",\"TMO\",\"31026\",0),(1,\"AT&T\",\"AT&T\",\"310410\",2),,(0-4),(0-2)",
      "+COPS: (2,\"0054002D004D006F00620069006C0065\",\"0054004D004F\",\"00330031003000320036\",7)",
      "+COPS: (2,\"T - Mobile\",\"T - Mobile\",\"31026\"),,(0,1,2,3,4),(0,1,2)" } },
  { "cops-read", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      guint mode, format;
      g_autofree char *operator_ = NULL;
      KXModemAccessTechnology act;
      // The operator string belongs to the caller and is released by g_autofree, whether the parse
      // succeeds or fails.
      check_outcome (kx_3gpp_parse_cops_read_response (reply, &mode, &format, &operator_, &act, &error),
                     &error);
    },
    { "+COPS: 0,0,\"T-Mobile\",7" } },
  { "operator-id", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // Both decoded parts are discarded through NULL outputs. Only success and the error matter
      // here.
      check_outcome (kx_3gpp_parse_operator_id (reply, NULL, NULL, &error), &error);
    },
    { "310260" } },
  { "cesq", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      guint v[6];
      // The six values go into one array, and only the outcome is checked, not the values.
      check_outcome (kx_3gpp_parse_cesq_response (reply, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &error),
                     &error);
      // The same GError slot is reused by the next parser, and GLib must not set an error that is
      // already set, so it is cleared first.
      g_clear_error (&error);
      // The three signal objects start NULL, so g_clear_object does nothing for any that the
      // parser left unset.
      KXSignal *gsm = NULL, *umts = NULL, *lte = NULL;
      check_outcome (kx_3gpp_cesq_response_to_signal_info (reply, NULL, &gsm, &umts, &lte, &error), &error);
      g_clear_object (&gsm);
      g_clear_object (&umts);
      g_clear_object (&lte);
    },
    { "+CESQ: 99,99,255,255,20,80\r\n" } },
  { "cgdcont-test", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      kx_3gpp_pdp_context_format_list_free (kx_3gpp_parse_cgdcont_test_response (reply, NULL, &error));
    },
    { "+CGDCONT: (1-16),\"IP\",,,(0-2),(0-4),(0-1),(0-1)\r\n+CGDCONT: (1),\"IPV6\",,,(0-2)" } },
  { "cgdcont-read", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // The list may be NULL when parsing fails. CID selection still runs on whatever came back,
      // and its result and flags are ignored, so only the absence of a crash is tested.
      GList *list = kx_3gpp_parse_cgdcont_read_response (reply, &error);
      gboolean reused, overwritten;
      kx_3gpp_select_best_cid ("internet", KX_BEARER_IP_FAMILY_IPV4, list, NULL, NULL, &reused, &overwritten);
      kx_3gpp_pdp_context_list_free (list);
    },
    { "+CGDCONT: 3,\"IP\",\"internet\",\"0.0.0.0\",0,0\r\n+CGDCONT: 1,\"IPV6\",\"ims\",\"\",0,0" } },
  { "cgact-read", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      kx_3gpp_pdp_context_active_list_free (kx_3gpp_parse_cgact_read_response (reply, &error));
    },
    { "+CGACT: 4,0\r\n+CGACT: 1,1\r\n" } },
  { "cgcontrdp", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      guint cid, bearer_id;
      // Six separate strings are owned by the caller, each freed by g_autofree whether or not it
      // was set.
      g_autofree char *apn = NULL, *local = NULL, *subnet = NULL, *gw = NULL, *dns1 = NULL, *dns2 = NULL;
      check_outcome (kx_3gpp_parse_cgcontrdp_response (reply, &cid, &bearer_id, &apn, &local, &subnet,
                                                       &gw, &dns1, &dns2, &error), &error);
    },
    { "+CGCONTRDP: 1,5,\"internet\",\"10.0.0.2.255.255.255.0\",\"10.0.0.1\",\"8.8.8.8\",\"8.8.4.4\"" } },
  { "cgev", [] (const char *reply) {
      // The kind chooses the detail parser. The detail parsers abort on a kind they do not handle,
      // so each one is called only for its own kinds.
      const KX3gppCgev kind = kx_3gpp_parse_cgev_indication_action (reply);
      g_autoptr (GError) error = NULL;
      g_autofree char *type = NULL, *addr = NULL;
      guint a, b, c;
      switch (kind) {
      case KX_3GPP_CGEV_REJECT: case KX_3GPP_CGEV_NW_REACT:
      case KX_3GPP_CGEV_NW_DEACT_PDP: case KX_3GPP_CGEV_ME_DEACT_PDP:
        check_outcome (kx_3gpp_parse_cgev_indication_pdp (reply, kind, &type, &addr, &a, &error), &error);
        break;
      case KX_3GPP_CGEV_NW_ACT_PRIMARY: case KX_3GPP_CGEV_ME_ACT_PRIMARY:
      case KX_3GPP_CGEV_NW_DEACT_PRIMARY: case KX_3GPP_CGEV_ME_DEACT_PRIMARY:
        check_outcome (kx_3gpp_parse_cgev_indication_primary (reply, kind, &a, &error), &error);
        break;
      case KX_3GPP_CGEV_NW_ACT_SECONDARY: case KX_3GPP_CGEV_ME_ACT_SECONDARY:
      case KX_3GPP_CGEV_NW_DEACT_SECONDARY: case KX_3GPP_CGEV_ME_DEACT_SECONDARY:
        check_outcome (kx_3gpp_parse_cgev_indication_secondary (reply, kind, &a, &b, &c, &error), &error);
        break;
      // Detach, class, modify and unknown events have no detail parser here, so for them only the
      // kind is read.
      default:
        break;
      }
    },
    { "+CGEV: NW DEACT \"IP\",\"10.0.0.1\",1", "ME PDN ACT 12", "NW DEACT 1,2,0" } },
  { "cmgf", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      gboolean pdu, text;
      check_outcome (kx_3gpp_parse_cmgf_test_response (reply, &pdu, &text, &error), &error);
    },
    { "+CMGF: (0-1)" } },
  { "cmgr", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // Index 1 is passed in as the stored position of the message. The reply itself carries no
      // index.
      KX3gppPduInfo *info = kx_3gpp_parse_cmgr_read_response (reply, 1, &error);
      check_outcome (info != NULL, &error);
      kx_3gpp_pdu_info_free (info);
    },
    { "+CMGR: 1,\"Alice\",24\r\n\"07911326040000F0040B911346610089F60000208062917314080CC8F71D14969741F977FD07\"" } },
  { "cmgl", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // The list is freed directly. The header documents that the list is NULL both when the reply
      // is empty and on failure.
      kx_3gpp_pdu_info_list_free (kx_3gpp_parse_pdu_cmgl_response (reply, &error));
    },
    { "+CMGL: 1,1,,24\r\n07911326040000F0\r\n+CMGL: 4,0,\"Bob\",22\r\n0791448720003023" } },
  { "cpms", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      GArray *m1 = NULL, *m2 = NULL, *m3 = NULL;
      // The three arrays exist only on success, so they are released only then. The error is
      // cleared in every case before the query parser reuses it.
      if (kx_3gpp_parse_cpms_test_response (reply, &m1, &m2, &m3, &error)) {
        g_array_unref (m1);
        g_array_unref (m2);
        g_array_unref (m3);
      }
      g_clear_error (&error);
      KXSmsStorage s1, s2;
      // The same reply goes through the query parser too, so each of the two recorded forms also
      // reaches the parser it does not fit.
      check_outcome (kx_3gpp_parse_cpms_query_response (reply, &s1, &s2, &error), &error);
    },
    { "+CPMS: (\"SM\",\"ME\"),(\"SM\",\"ME\"),(\"SM\")", "+CPMS: \"ME\",1,100,\"SM\",2,50,\"SM\",2,50" } },
  { "crsm", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      guint sw1, sw2;
      g_autofree char *hex = NULL;
      // The hex payload belongs to the caller, and the two status words are only filled in.
      check_outcome (kx_3gpp_parse_crsm_response (reply, &sw1, &sw2, &hex, &error), &error);
    },
    { "+CRSM: 144,0,\"98101430121181157002\"" } },
  { "cscs-clck", [] (const char *reply) {
      KXModemCharset charsets;
      KXModem3gppFacility facilities;
      gboolean enabled;
      // The results of these three parsers are ignored. Each reply runs through all three, and the
      // only requirement is that none of them crashes.
      kx_3gpp_parse_cscs_test_response (reply, &charsets);
      kx_3gpp_parse_clck_test_response (reply, &facilities);
      kx_3gpp_parse_clck_write_response (reply, &enabled);
    },
    { "+CSCS: (\"IRA\",\"GSM\",\"UCS2\")", "+CLCK: (\"SC\",\"AO\",\"PN\")" } },
  { "cnum", [] (const char *reply) { g_strfreev (kx_3gpp_parse_cnum_exec_response (reply)); },
    { "+CNUM: \"Smith, John\",\"+15551234567\",145\r\n+CNUM: \"\",\"5557654321\",129" } },
  { "iccid", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // A NULL result stands for failure. The string is owned by the caller and freed by
      // g_autofree.
      g_autofree char *iccid = kx_3gpp_parse_iccid (reply, &error);
      check_outcome (iccid != NULL, &error);
    },
    { "\"981014301211811570F2\"" } },
  { "emergency-numbers", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // A NULL vector stands for failure, and g_auto frees the strings and the vector.
      g_auto (GStrv) numbers = kx_3gpp_parse_emergency_numbers (reply, &error);
      check_outcome (numbers != NULL, &error);
    },
    { "11F2FF19F1FF" } },
  { "clcc-ccwa", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      GList *list = NULL;
      // The call list is freed before the error is cleared, and then the +CCWA parser runs on the
      // same reply.
      check_outcome (kx_3gpp_parse_clcc_response (reply, NULL, &list, &error), &error);
      kx_3gpp_call_info_list_free (list);
      g_clear_error (&error);
      gboolean status;
      check_outcome (kx_3gpp_parse_ccwa_service_query_response (reply, NULL, &status, &error), &error);
    },
    { "+CLCC: 1,0,0,0,0,\"+15551234567\",145\r\n+CLCC: 2,1,5,0,0,\"5557654321\",129,\"A\",,0",
      "+CCWA: 0,2\r\n+CCWA: 1,1" } },
  { "cmer", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      KX3gppCmerMode modes;
      KX3gppCmerInd inds;
      // A failure is not checked here. A success must leave the error unset.
      if (kx_3gpp_parse_cmer_test_response (reply, NULL, &modes, &inds, &error))
        g_assert_no_error (error);
    },
    { "+CMER: (0-3),(0),(0),(0-2),(0-1)" } },
  { "cind", [] (const char *reply) {
      g_autoptr (GError) error = NULL;
      // The table is asserted non-NULL for every input, so this parser must return a table even
      // for a reply it cannot read.
      g_autoptr (GHashTable) table = kx_3gpp_parse_cind_test_response (reply, NULL);
      g_assert_nonnull (table);
      // The values come back as a byte array, and NULL stands for failure.
      g_autoptr (GByteArray) values = kx_3gpp_parse_cind_read_response (reply, &error);
      check_outcome (values != NULL, &error);
    },
    { "+CIND: (\"battchg\",(0-5)),(\"signal\",(0-5)),(\"call\",(0,1))", "+CIND: 5,3,1\r\n" } },
  { "cdma", [] (const char *reply) {
      KXModemCdmaRegistrationState s1, s2;
      // The two registration states are only filled in, and nothing is checked.
      kx_cdma_parse_spservice_read_response (reply, &s1, &s2);
      gboolean roaming;
      kx_cdma_parse_eri (reply, &roaming, NULL, NULL);
      g_autoptr (GError) error = NULL;
      KXModemCdmaRmProtocol min, max;
      check_outcome (kx_cdma_parse_crm_test_response (reply, &min, &max, &error), &error);
      guint band_class;
      // The class and band normalizers take the raw reply. Their results are dropped.
      kx_cdma_normalize_class (reply);
      kx_cdma_normalize_band (reply, &band_class);
    },
    { "+SPSERVICE: 3", "+CRM: (1-3)", "128", "PA" } },
};

namespace kx::test {

// The span covers the whole array, so the runner gets the row count from the array itself and no
// separate count is kept.
const std::span<const RobustnessCase> at_3gpp_robustness_rows { rows };

} // namespace kx::test
