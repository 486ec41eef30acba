/*
 * Parses Cinterion AT replies and builds ^SGAUTH commands: CNMI test ranges, ^SIND indications,
 * ^SWWAN connection state, ^SGAUTH settings, ^SMONG and ^SMONI cell monitoring, and the data
 * context of the ^SCFG provisioning profile. Each parser matches a function-local static pattern
 * against the reply and reads its groups by index, reporting failure through a core error. Most
 * parsers keep values in locals and copy them out only at the end, so a failed call leaves those
 * outputs untouched. Constant tables indexed by a number the modem reports turn it into an access
 * technology or auth type, and out-of-range numbers become unknown or an error.
 * kx_cinterion_smoni_response_to_signal_info runs the ^SMONI parser and wraps its values in signal
 * objects.
 */
#include "kx-cinterion-commands.h"

#include "kx-at-toolkit-private.h"
#include "kx-cinterion-log-private.h"
#include "kx-charsets-modem-text-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-port-serial-at.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

/* Matches `pattern` once; TRUE with the match, FALSE for no match or (with
 * *error set) a failure of the matching. */
static gboolean
match_once (kx::AtPattern *pattern, const char *response, GMatchInfo **match_info, GError **error)
{
  // Length -1 makes GLib read the reply up to its NUL; matching starts at offset 0. A non-match
  // and a matching failure both return FALSE, so callers must check *error to tell them apart.
  return g_regex_match_full (kx::at_pattern_get (pattern), response, -1, 0, (GRegexMatchFlags) 0,
                             match_info, error);
}

/* AT+CNMI=? ****************************************************************/

gboolean
kx_cinterion_parse_cnmi_test (const char  *response,
                              GArray     **supported_mode,
                              GArray     **supported_mt,
                              GArray     **supported_bm,
                              GArray     **supported_ds,
                              GArray     **supported_bfr,
                              GError     **error)
{
  // A NULL reply is an ordinary error here, not a failed precondition as in the parsers further
  // down.
  if (!response) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing response");
    return FALSE;
  }

  // The literal "),(" separators split the reply into five lists, e.g. "+CNMI:
  // (0-2),(0-3),(0,2),(0-2),(0,1)" gives "0-2" as the mode list.
  static kx::AtPattern cnmi_test {
    "\\+CNMI:\\s*\\((.*)\\),\\((.*)\\),\\((.*)\\),\\((.*)\\),\\((.*)\\)",
    (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  g_autoptr (GMatchInfo) match_info = NULL;
  GError *inner = NULL;
  // A failure of the matching itself is passed on; a plain non-match is not treated as an error.
  const gboolean matched = match_once (&cnmi_test, response, &match_info, &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }

  /* In the order of the groups. */
  GArray **outputs[] = { supported_mode, supported_mt, supported_bm, supported_ds, supported_bfr };
  GArray *lists[G_N_ELEMENTS (outputs)] = { NULL, NULL, NULL, NULL, NULL };
  // When the pattern does not match, no group is read and the copy-out loop below gives NULL to
  // every requested output while TRUE is returned.
  for (guint i = 0; matched && i < G_N_ELEMENTS (outputs); i++) {
    // A NULL output location means its group is neither read nor parsed.
    if (!outputs[i])
      continue;
    // Groups are numbered from 1, so output i reads group i + 1: mode is group 1, bfr group 5.
    g_autofree char *group = kx_get_string_unquoted_from_match_info (match_info, i + 1);
    lists[i] = kx_parse_uint_list (group, &inner);
    // Lists already built are freed so that a failure leaves every output location untouched.
    if (inner) {
      for (GArray *list : lists)
        if (list)
          g_array_unref (list);
      g_propagate_error (error, inner);
      return FALSE;
    }
  }

  // Outputs are written only here, once every requested group has parsed; the caller owns each
  // array.
  for (guint i = 0; i < G_N_ELEMENTS (outputs); i++)
    if (outputs[i])
      *outputs[i] = lists[i];
  return TRUE;
}

/* ^SIND *********************************************************************/

gboolean
kx_cinterion_parse_sind_response (const char  *response,
                                  char       **description,
                                  guint       *mode,
                                  guint       *value,
                                  GError     **error)
{
  if (!response) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing response");
    return FALSE;
  }

  // The greedy first group leaves only the last two numbers to groups 2 and 3: "^SIND:
  // psinfo,0,10" gives description "psinfo", mode 0, value 10.
  static kx::AtPattern sind_response { "\\^SIND:\\s*(.*),(\\d+),(\\d+)(\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&sind_response, response, &match_info, error,
                              KX_CORE_ERROR_FAILED, "Failed parsing ^SIND response"))
    return FALSE;

  // A failed field skips the later ones; a description already read stays in *description for the
  // caller to free even though FALSE is returned.
  gboolean ok = TRUE;
  if (description) {
    *description = kx_get_string_unquoted_from_match_info (match_info, 1);
    ok = *description != NULL;
  }
  if (ok && mode)
    ok = kx_get_uint_from_match_info (match_info, 2, mode);
  if (ok && value)
    ok = kx_get_uint_from_match_info (match_info, 3, value);
  if (!ok) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed parsing ^SIND response");
    return FALSE;
  }
  return TRUE;
}

// Maps a psinfo number through the table: 9 gives HSDPA|HSUPA, 16 gives LTE, while 13 or 20 log a
// debug message and give unknown.
KXModemAccessTechnology
kx_cinterion_get_access_technology_from_sind_psinfo (guint    psinfo,
                                                     gpointer log_object)
{
  /* Indexed by psinfo; 11 to 15 are not used. */
  static constexpr KXModemAccessTechnology psinfo_technologies[] = {
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
    KX_MODEM_ACCESS_TECHNOLOGY_GPRS,
    KX_MODEM_ACCESS_TECHNOLOGY_GPRS,
    KX_MODEM_ACCESS_TECHNOLOGY_EDGE,
    KX_MODEM_ACCESS_TECHNOLOGY_EDGE,
    KX_MODEM_ACCESS_TECHNOLOGY_UMTS,
    KX_MODEM_ACCESS_TECHNOLOGY_UMTS,
    KX_MODEM_ACCESS_TECHNOLOGY_HSDPA,
    KX_MODEM_ACCESS_TECHNOLOGY_HSDPA,
    KX_MODEM_ACCESS_TECHNOLOGY_HSDPA | KX_MODEM_ACCESS_TECHNOLOGY_HSUPA,
    KX_MODEM_ACCESS_TECHNOLOGY_HSDPA | KX_MODEM_ACCESS_TECHNOLOGY_HSUPA,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
    KX_MODEM_ACCESS_TECHNOLOGY_LTE,
    KX_MODEM_ACCESS_TECHNOLOGY_LTE,
  };

  // The psinfo == 0 test keeps the deliberate unknown of 0 silent, while the unused slots 11 to 15
  // and values past the table are logged.
  if (psinfo < G_N_ELEMENTS (psinfo_technologies) &&
      (psinfo == 0 || psinfo_technologies[psinfo] != KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN))
    return psinfo_technologies[psinfo];
  kx_cinterion_dbg (log_object, "unable to identify access technology from psinfo reported value: %u",
                    psinfo);
  return KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
}

/* ^SWWAN ********************************************************************/

KXBearerConnectionStatus
kx_cinterion_parse_swwan_response (const char  *response,
                                   guint        cid,
                                   gpointer     log_object,
                                   GError     **error)
{
  KX_ASSERT_OUTPUT (response);

  /* No line at all: no context is connected. */
  if (!*response)
    return KX_BEARER_CONNECTION_STATUS_DISCONNECTED;

  // Text that does not start with the ^SWWAN tag is an error and yields unknown, unlike the empty
  // reply above.
  if (!g_str_has_prefix (response, "^SWWAN:")) {
    g_autofree char *shown = kx::input_text (response);
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Couldn't parse ^SWWAN response: '%s'", shown);
    return KX_BEARER_CONNECTION_STATUS_UNKNOWN;
  }

  /* One line per active context: cid, state[, adapter]. */
  static kx::AtPattern swwan_line {
    "\\^SWWAN:\\s*(\\d+),\\s*(\\d+)(?:,\\s*(\\d+))?(?:\\r\\n)?",
    (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  KXBearerConnectionStatus status = KX_BEARER_CONNECTION_STATUS_UNKNOWN;
  g_autoptr (GError) inner = NULL;
  // The callback returns true to go on to the next line and false once the asked cid is reached.
  kx::for_each_match_in (&swwan_line, response, &inner, [&] (GMatchInfo *mi) {
      guint read_cid = 0;
      guint state = 0;
      // Lines whose cid or state cannot be read are logged and skipped, not treated as errors.
      if (!kx_get_uint_from_match_info (mi, 1, &read_cid)) {
        kx_cinterion_warn (log_object, "couldn't read cid in ^SWWAN response: %s", response);
        return true;
      }
      if (!kx_get_uint_from_match_info (mi, 2, &state)) {
        kx_cinterion_warn (log_object, "couldn't read state in ^SWWAN response: %s", response);
        return true;
      }
      if (read_cid != cid)
        return true;

      // With cid 3, "^SWWAN: 3,1,1" gives connected and "^SWWAN: 3,0" disconnected; any other
      // state is logged, stays unknown and still ends the scan.
      if (state == 1)
        status = KX_BEARER_CONNECTION_STATUS_CONNECTED;
      else if (state == 0)
        status = KX_BEARER_CONNECTION_STATUS_DISCONNECTED;
      else
        kx_cinterion_warn (log_object, "invalid state read in ^SWWAN response: %u", state);
      return false;
    });

  /* A failure of the matching itself leaves the state as unknown as an
   * unlisted context does. */
  if (status == KX_BEARER_CONNECTION_STATUS_UNKNOWN)
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No state returned for CID %u", cid);
  // The error is set only together with an unknown status, so callers may test the status alone.
  return status;
}

/* ^SGAUTH *******************************************************************/

/* Indexed by the ^SGAUTH authentication type; 3 (MS-CHAPv2) reads as unknown. */
static constexpr KXBearerAllowedAuth sgauth_types[] = {
  KX_BEARER_ALLOWED_AUTH_NONE,
  KX_BEARER_ALLOWED_AUTH_PAP,
  KX_BEARER_ALLOWED_AUTH_CHAP,
};

KXBearerAllowedAuth
kx_auth_type_from_cinterion_auth_type (gint cinterion_auth)
{
  // Negative numbers and those from 3 up give unknown, e.g. 3 reads as unknown, not as MS-CHAPv2.
  if (cinterion_auth < 0 || cinterion_auth >= (gint) G_N_ELEMENTS (sgauth_types))
    return KX_BEARER_ALLOWED_AUTH_UNKNOWN;
  return sgauth_types[cinterion_auth];
}

gboolean
kx_cinterion_parse_sgauth_response (const char           *response,
                                    guint                 cid,
                                    KXBearerAllowedAuth  *out_auth,
                                    char                **out_username,
                                    GError              **error)
{
  // *out_auth and *out_username are written only when a line for the cid is found.
  KX_ASSERT_OUTPUT (out_auth);
  KX_ASSERT_OUTPUT (out_username);
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  /* cid, type[, user]: the user name is read whole when quoted (it may hold
   * "@", "." or blanks), else up to the next comma or line end. */
  static kx::AtPattern sgauth_line {
    "\\^SGAUTH:\\s*(\\d+),(\\d+)(?:,(?:\"([^\"\\r\\n]*)\"|([^,\"\\r\\n]*)))?" };
  gboolean found = FALSE;
  GError *inner = NULL;
  kx::for_each_match_in (&sgauth_line, response, &inner, [&] (GMatchInfo *mi) {
      guint read_cid = 0;
      // Lines for other contexts, or whose cid cannot be read, are passed over.
      if (!kx_get_uint_from_match_info (mi, 1, &read_cid) || read_cid != cid)
        return true;

      gint type = 0;
      // An unreadable type is taken as 0, i.e. no authentication.
      if (!kx_get_int_from_match_info (mi, 2, &type))
        type = 0;
      *out_auth = kx_auth_type_from_cinterion_auth_type (type);

      // Group 3 holds a quoted name and group 4 a bare one: `^SGAUTH: 1,1,"a b"` gives "a b",
      // `^SGAUTH: 1,2,user` gives "user"; an empty or absent name becomes NULL.
      char *username = g_match_info_fetch (mi, kx::group_present (mi, 3) ? 3 : 4);
      if (username && !*username)
        g_clear_pointer (&username, g_free);
      *out_username = username;
      // The first line for the cid wins; the scan stops there.
      found = TRUE;
      return false;
    });
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }
  // NOT_FOUND, not FAILED, marks a reply that parsed but lacks the context.
  if (!found) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                 "Auth settings for context %u not found", cid);
    return FALSE;
  }
  return TRUE;
}

char *
kx_cinterion_build_auth_string (gpointer                log_object,
                                KXCinterionModemFamily  modem_family,
                                KXBearerProperties     *config,
                                guint                   cid)
{
  // Returns a new command string for the caller to free, or NULL when no command is needed.
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER_PROPERTIES (config), NULL);

  const char *user = kx_bearer_properties_get_user (config);
  const char *password = kx_bearer_properties_get_password (config);
  const KXBearerAllowedAuth auth = kx_bearer_properties_get_allowed_auth (config);
  // Empty strings count as absent user or password.
  const gboolean has_user = user && *user;
  const gboolean has_password = password && *password;
  const gboolean pls62 = modem_family == KX_CINTERION_MODEM_FAMILY_PLS62;

  // Type 0 is written with no credentials; e.g. cid 1 on a PLS62 gives ^SGAUTH=1,0,"","" and
  // otherwise ^SGAUTH=1,0.
  if (auth == KX_BEARER_ALLOWED_AUTH_NONE) {
    if (has_user || has_password)
      kx_cinterion_warn (log_object, "APN user/password given but 'none' authentication requested");
    /* PLS62 modems want the two texts even when they are empty. */
    if (pls62)
      return g_strdup_printf ("^SGAUTH=%u,%d,\"\",\"\"", cid, 0);
    return g_strdup_printf ("^SGAUTH=%u,%d", cid, 0);
  }

  static constexpr struct {
    KXBearerAllowedAuth auth;
    gint                type;
  } written_types[] = {
    { KX_BEARER_ALLOWED_AUTH_PAP, 1 },
    { KX_BEARER_ALLOWED_AUTH_CHAP, 2 },
    { KX_BEARER_ALLOWED_AUTH_MSCHAPV2, 3 },
  };
  // -1 marks an auth value equal to none of the rows.
  gint type = -1;
  for (const auto &row : written_types)
    if (row.auth == auth)
      type = row.type;
  if (type < 0) {
    // No type and no credentials: NULL tells the caller to send no ^SGAUTH at all.
    if (!has_user && !has_password)
      return NULL;
    kx_cinterion_dbg (log_object,
                      "APN user/password given but no authentication type explicitly requested: "
                      "defaulting to 'CHAP'");
    // Type 2 is CHAP in the table above.
    type = 2;
  }

  // A missing user or password is sent as an empty quoted string.
  g_autofree char *quoted_user = kx_port_serial_at_quote_string (user ? user : "");
  g_autofree char *quoted_password = kx_port_serial_at_quote_string (password ? password : "");
  /* PLS62 modems take the user first; the others the password first. */
  return g_strdup_printf ("^SGAUTH=%u,%d,%s,%s", cid, type,
                          pls62 ? quoted_user : quoted_password,
                          pls62 ? quoted_password : quoted_user);
}

/* ^SMONG ********************************************************************/

gboolean
kx_cinterion_parse_smong_response (const char               *response,
                                   KXModemAccessTechnology  *access_tech,
                                   GError                  **error)
{
  KX_ASSERT_OUTPUT (access_tech);
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  /* The first data row under the "BCCH G ..." header; the blank lines before
   * the header are real CR LF pairs in the pattern. */
  static kx::AtPattern smong_table {
    ".*GPRS Monitor(?:\r\n)*BCCH\\s*G.*\\r\\n\\s*(\\d+)\\s*(\\d+)\\s*",
    (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  g_autoptr (GMatchInfo) match_info = NULL;
  GError *inner = NULL;
  const gboolean matched = match_once (&smong_table, response, &match_info, &inner);
  if (inner) {
    g_propagate_prefixed_error (error, inner, "Failed to match AT^SMONG response: ");
    return FALSE;
  }

  guint status = 0;
  // A non-match and an unreadable status give the same error.
  if (!matched || !kx_get_uint_from_match_info (match_info, 2, &status)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't read 'GPRS status' field from AT^SMONG response");
    return FALSE;
  }

  /* Indexed by the GPRS status column. */
  static constexpr KXModemAccessTechnology gprs_status_technologies[] = {
    KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN,
    KX_MODEM_ACCESS_TECHNOLOGY_GPRS,
    KX_MODEM_ACCESS_TECHNOLOGY_GPRS,
    KX_MODEM_ACCESS_TECHNOLOGY_EDGE,
    KX_MODEM_ACCESS_TECHNOLOGY_EDGE,
  };
  // Status 3 gives EDGE and 0 gives unknown with success; 5 or more fails with INVALID_ARGS.
  if (status >= G_N_ELEMENTS (gprs_status_technologies)) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                 "Couldn't get network capabilities, unsupported GPRS status value: '%u'", status);
    return FALSE;
  }
  *access_tech = gprs_status_technologies[status];
  return TRUE;
}

/* ^SMONI ********************************************************************/

namespace {

/* One measurement of a technology line: its group and the message when it
 * does not read. */
struct Measurement {
  // Index of the capture group holding this value.
  guint       group;
  // Where the value is stored; NULL marks an unused slot of a row.
  gdouble    *out;
  const char *error_message;
};

} // namespace

// Accepts an optionally signed integer or decimal, such as "-93", "+5" or "-10.5"; a trailing dot
// as in "7." also passes.
#define SMONI_NUMBER "([-+]?[0-9]+\\.?[0-9]*)"

gboolean
kx_cinterion_parse_smoni_query_response (const char  *response,
                                         guint       *out_tech,
                                         gdouble     *out_rssi,
                                         gdouble     *out_ecn0,
                                         gdouble     *out_rscp,
                                         gdouble     *out_rsrp,
                                         gdouble     *out_rsrq,
                                         GError     **error)
{
  KX_ASSERT_OUTPUT (out_tech);
  KX_ASSERT_OUTPUT (out_rssi);
  KX_ASSERT_OUTPUT (out_ecn0);
  KX_ASSERT_OUTPUT (out_rscp);
  KX_ASSERT_OUTPUT (out_rsrp);
  KX_ASSERT_OUTPUT (out_rsrq);
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  // These defaults are what a SEARCH reply, or a line of an unknown shape, hands back.
  guint tech = 0;
  gdouble rssi = KX_SIGNAL_UNKNOWN;
  gdouble ecn0 = KX_SIGNAL_UNKNOWN;
  gdouble rscp = KX_SIGNAL_UNKNOWN;
  gdouble rsrp = KX_SIGNAL_UNKNOWN;
  gdouble rsrq = KX_SIGNAL_UNKNOWN;
  GError *inner = NULL;

  // A cell search in any technology succeeds with tech 0 and every value unknown.
  static kx::AtPattern smoni_searching { "\\^SMONI:\\s*[234]G,SEARCH" };
  g_autoptr (GMatchInfo) search_info = NULL;
  const gboolean searching = match_once (&smoni_searching, response, &search_info, &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }

  if (!searching) {
    static kx::AtPattern smoni_tech { "\\^SMONI:\\s*([234])" };
    g_autoptr (GMatchInfo) tech_info = NULL;
    if (!match_once (&smoni_tech, response, &tech_info, &inner)) {
      if (inner) {
        g_propagate_error (error, inner);
      } else {
        g_autofree char *shown = kx::input_text (response);
        g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse ^SMONI response: %s",
                     shown);
      }
      return FALSE;
    }
    // The pattern allows only 2, 3 or 4 here, so exactly one row of the table below applies.
    if (!kx_get_uint_from_match_info (tech_info, 1, &tech)) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read tech");
      return FALSE;
    }

    /* 2G: ARFCN, BCCH level, ...; 3G: UARFCN, PSC, EC/n0, RSCP, ...;
     * 4G: EARFCN, band, DL and UL bandwidth, mode, MCC, MNC, TAC, cell id,
     * physical cell id, TA, RSRP, RSRQ, ... */
    static kx::AtPattern smoni_2g { "\\^SMONI:\\s*2G,(\\d+)," SMONI_NUMBER };
    static kx::AtPattern smoni_3g { "\\^SMONI:\\s*3G,(\\d+),(\\d+)," SMONI_NUMBER "," SMONI_NUMBER };
    // Groups 1 to 11 are the fields listed above, with the TA in group 11 allowed to be empty or
    // non-numeric; RSRP is group 12 and RSRQ group 13.
    static kx::AtPattern smoni_4g {
      "\\^SMONI:\\s*4G,(\\d+),(\\d+),(\\d+),(\\d+),(\\w+),(\\d+),(\\d+),(\\w+),(\\w+),(\\d+),([^,]*),"
      SMONI_NUMBER "," SMONI_NUMBER };
    // One row per technology; 2G measures only RSSI, so its second slot has a NULL output.
    const struct {
      guint          tech;
      kx::AtPattern *pattern;
      Measurement    measurements[2];
    } technologies[] = {
      { 2, &smoni_2g, { { 2, &rssi, "Couldn't read BCCH=rssi" }, { 0, NULL, NULL } } },
      { 3, &smoni_3g, { { 3, &ecn0, "Couldn't read EcN0" }, { 4, &rscp, "Couldn't read RSCP" } } },
      { 4, &smoni_4g, { { 12, &rsrp, "Couldn't read RSRP" }, { 13, &rsrq, "Couldn't read RSRQ" } } },
    };
    for (const auto &t : technologies) {
      if (t.tech != tech)
        continue;
      g_autoptr (GMatchInfo) info = NULL;
      // No match still succeeds, with tech set and that technology's values left unknown.
      if (!match_once (t.pattern, response, &info, &inner)) {
        if (inner) {
          g_propagate_error (error, inner);
          return FALSE;
        }
        /* A line of a shape we do not know: the technology alone. */
        break;
      }
      // A value that fails to read ends the call with the row's message; outputs are still
      // untouched as they are written only at the end.
      for (const Measurement &m : t.measurements) {
        if (m.out && !kx_get_double_from_match_info (info, m.group, m.out)) {
          g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, m.error_message);
          return FALSE;
        }
      }
    }
  }

  *out_tech = tech;
  *out_rssi = rssi;
  *out_ecn0 = ecn0;
  *out_rscp = rscp;
  *out_rsrp = rsrp;
  *out_rsrq = rsrq;
  return TRUE;
}

// The parser fills all five values on success, so they are never read uninitialized below.
gboolean
kx_cinterion_smoni_response_to_signal_info (const char  *response,
                                            KXSignal   **out_signal_2g,
                                            KXSignal   **out_signal_3g,
                                            KXSignal   **out_signal_4g,
                                            GError     **error)
{
  guint tech = 0;
  gdouble rssi, ecn0, rscp, rsrp, rsrq;
  if (!kx_cinterion_parse_smoni_query_response (response, &tech, &rssi, &ecn0, &rscp, &rsrp, &rsrq,
                                                error))
    return FALSE;

  KXSignal *signal_2g = NULL;
  KXSignal *signal_3g = NULL;
  KXSignal *signal_4g = NULL;
  // Tech 0, a cell search, gives TRUE with no signal objects at all.
  switch (tech) {
  case 0:
    break;
  case 2:
    signal_2g = kx_signal_new ();
    kx_signal_set_rssi (signal_2g, rssi);
    break;
  case 3:
    signal_3g = kx_signal_new ();
    kx_signal_set_rscp (signal_3g, rscp);
    kx_signal_set_ecio (signal_3g, ecn0);
    break;
  case 4:
    signal_4g = kx_signal_new ();
    kx_signal_set_rsrp (signal_4g, rsrp);
    kx_signal_set_rsrq (signal_4g, rsrq);
    break;
  default:
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't build detailed signal info");
    return FALSE;
  }

  // Each requested output receives its new object or NULL; objects nobody asked for are released,
  // e.g. a 3G reply with only out_signal_4g requested frees the 3G object and stores NULL.
  KXSignal **outputs[] = { out_signal_2g, out_signal_3g, out_signal_4g };
  KXSignal *signals[] = { signal_2g, signal_3g, signal_4g };
  for (guint i = 0; i < G_N_ELEMENTS (outputs); i++) {
    if (outputs[i])
      *outputs[i] = signals[i];
    else if (signals[i])
      g_object_unref (signals[i]);
  }
  return TRUE;
}

/* ^SCFG "MEopMode/Prov/Cfg" **************************************************/

gboolean
kx_cinterion_provcfg_response_to_cid (const char              *response,
                                      KXCinterionModemFamily   modem_family,
                                      KXModemCharset           charset,
                                      gpointer                 log_object,
                                      guint                   *cid,
                                      GError                 **error)
{
  KX_ASSERT_OUTPUT (cid);
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  // The profile name may be empty and holds only letters, digits and '*'.
  static kx::AtPattern provcfg_response { "\\^SCFG:\\s*\"MEopMode/Prov/Cfg\",\\s*\"([0-9a-zA-Z*]*)\"" };
  g_autoptr (GMatchInfo) match_info = NULL;
  GError *inner = NULL;
  if (!match_once (&provcfg_response, response, &match_info, &inner)) {
    if (inner)
      g_propagate_prefixed_error (error, inner, "Failed to match Prov/Cfg response: ");
    else
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match Prov/Cfg response");
    return FALSE;
  }

  g_autofree char *mno = kx_get_string_unquoted_from_match_info (match_info, 1);
  // PLS62 modems send the name in the modem character set; a failed conversion fails the whole
  // call with the converter's error.
  if (mno && modem_family == KX_CINTERION_MODEM_FAMILY_PLS62) {
    char *utf8 = kx::charsets::modem_str_to_utf8 (mno, -1, charset, FALSE, error);
    if (!utf8)
      return FALSE;
    g_free (mno);
    mno = utf8;
  }
  // Logs "none" when no profile name was read.
  kx_cinterion_dbg (log_object, "current mno: %s", mno ? mno : "none");

  /* Profiles that keep data on another context than the first. */
  static constexpr kx::TextRow<guint> profile_cids[] = {
    { "2", 3 }, { "vzwdcus", 3 }, { "tmode", 2 },
  };
  *cid = kx::value_from_text (profile_cids, mno, 1u);
  return TRUE;
}
