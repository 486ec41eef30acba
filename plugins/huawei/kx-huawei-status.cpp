/*
 * Turns single Huawei AT answers into plain values. Each public parser matches its text against a
 * pattern held in a function-local static, converts the captured groups, and writes its outputs
 * only once the conversions it needs have succeeded. The ^NDISSTAT parser is the exception: it
 * sets its flags context by context. match_answer and read_uints give all parsers one set of error
 * texts, read_date_time and offsets_fit serve the two time parsers, and the port-name table feeds
 * the ^GETPORTMODE splitter. Between calls the only shared state is those static patterns and the
 * constant table.
 */
#include "kx-huawei-status.h"

#include <cstring>

#include "kx-3gpp-radio.h"
#include "kx-at-toolkit-private.h"
#include "kx-bit-utils.h"
#include "kx-errors.h"
#include "kx-hex.h"
#include "kx-huawei-log-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-time-utils.h"

/* 2080: raw bytes, "$" only at the very end. */
static constexpr GRegexCompileFlags RAW_DOLLAR_ENDONLY =
  (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY);

/* Matches the answer of `tag` from its start. No match is "Couldn't match
 * <tag> reply"; an error of the regex engine goes on behind "Could not parse
 * <tag> results: ". */
static gboolean
match_answer (kx::AtPattern  *pattern,
              const char     *text,
              const char     *tag,
              GMatchInfo    **match_info,
              GError        **error)
{
  // inner stays NULL on a plain miss and is set only when the regex engine itself fails, which is
  // what picks between the two error texts below; match_info is created even on a miss, so callers
  // free it through g_autoptr either way.
  GError *inner = NULL;
  if (g_regex_match_full (kx::at_pattern_get (pattern), text, -1, 0, (GRegexMatchFlags) 0, match_info,
                          &inner))
    return TRUE;
  if (inner)
    g_propagate_prefixed_error (error, inner, "Could not parse %s results: ", tag);
  else
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match %s reply", tag);
  return FALSE;
}

/* The numbers of `groups`, in order, into values; FALSE with "Failed to parse
 * <tag> reply" at the first that does not convert. */
static gboolean
read_uints (GMatchInfo   *match_info,
            const guint  *groups,
            gsize         n_groups,
            guint        *values,
            const char   *tag,
            GError      **error)
{
  // Groups are converted in the given order and values[i] is written as each one succeeds, so
  // after a failure the earlier slots already hold numbers; every caller therefore copies values
  // to its outputs only after TRUE.
  for (gsize i = 0; i < n_groups; i++) {
    if (!kx_get_uint_from_match_info (match_info, groups[i], &values[i])) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse %s reply", tag);
      return FALSE;
    }
  }
  return TRUE;
}

/* ^NDISSTAT and ^NDISSTATQRY ***********************************************/

gboolean
kx_huawei_parse_ndisstatqry_response (const char  *response,
                                      gboolean    *ipv4_available,
                                      gboolean    *ipv4_connected,
                                      gboolean    *ipv6_available,
                                      gboolean    *ipv6_connected,
                                      GError     **error)
{
  // The prefix test ignores case and also catches NULL, so everything after it has text; the
  // capture patterns themselves are compiled without case folding.
  if (!response ||
      (g_ascii_strncasecmp (response, "^NDISSTAT:", 10) != 0 &&
       g_ascii_strncasecmp (response, "^NDISSTATQRY:", 13) != 0)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing ^NDISSTAT / ^NDISSTATQRY prefix");
    return FALSE;
  }

  *ipv4_available = FALSE;
  *ipv6_available = FALSE;

  /* With commas: up to two contexts, {status, address type} each, on one
   * line or on two lines that repeat the tag. Without: the IPv4 status of
   * older modems. */
  static kx::AtPattern ndisstat_contexts {
    "\\^NDISSTAT(?:QRY)?(?:Qry)?:\\s*(\\d),([^,]*),([^,]*),([^,\\r\\n]*)(?:\\r\\n)?"
    "(?:\\^NDISSTAT:|\\^NDISSTATQRY:)?\\s*,?(\\d)?,?([^,]*)?,?([^,]*)?,?([^,\\r\\n]*)?(?:\\r\\n)?",
    RAW_DOLLAR_ENDONLY };
  // The status-only pattern has just group 1, so only the first context's status group is read
  // from it.
  static kx::AtPattern ndisstat_ipv4 { "\\^NDISSTAT(?:QRY)?(?:Qry)?:\\s*(\\d)(?:\\r\\n)?", RAW_DOLLAR_ENDONLY };
  // One comma anywhere chooses the context pattern: ^NDISSTAT: 1,,,"IPV4" has commas and carries
  // its type in group 4, while ^NDISSTAT: 1 goes to the status-only pattern and is read as IPv4.
  const gboolean with_types = strchr (response, ',') != NULL;

  g_autoptr (GMatchInfo) match_info = NULL;
  GError *inner = NULL;
  if (!g_regex_match_full (kx::at_pattern_get (with_types ? &ndisstat_contexts : &ndisstat_ipv4),
                           response, -1, 0, (GRegexMatchFlags) 0, &match_info, &inner)) {
    // A miss without an engine error still returns TRUE: the available flags were cleared above,
    // so the caller is told neither family is present rather than handed an error.
    if (inner) {
      g_propagate_error (error, inner);
      return FALSE;
    }
    return TRUE;
  }

  // Capture groups of each context in the long pattern, status then type; for the status-only
  // pattern the loop stops after the first entry, so group 4 is never asked for there.
  static constexpr struct {
    guint status_group;
    guint type_group;   /* 0: none, IPv4 */
  } contexts[] = { { 1, 4 }, { 5, 8 } };

  for (const auto &context : contexts) {
    g_autofree char *type = NULL;
    if (with_types) {
      // A context whose type cannot be fetched ends the loop quietly, keeping whatever the first
      // context already set.
      type = kx_get_string_unquoted_from_match_info (match_info, context.type_group);
      if (!type)
        break;
    }

    guint status = 0;
    // Status must convert and be 0 or 1; e.g. a second context with status 2 fails the whole
    // answer even though the first one's flags are already written.
    if (!kx_get_uint_from_match_info (match_info, context.status_group, &status) || status > 1) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Couldn't parse ^NDISSTAT / ^NDISSTATQRY fields");
      return FALSE;
    }

    // No type, as in the status-only form, counts as IPv4; a type other than IPV4 or IPV6 is
    // passed over once its status has been checked, and the connected flag takes the 0 or 1
    // directly.
    if (!type || g_ascii_strcasecmp (type, "IPV4") == 0) {
      *ipv4_available = TRUE;
      *ipv4_connected = status;
    } else if (g_ascii_strcasecmp (type, "IPV6") == 0) {
      *ipv6_available = TRUE;
      *ipv6_connected = status;
    }
    if (!with_types)
      break;
  }
  return TRUE;
}

/* ^DHCP ********************************************************************/

/* An address field as a value whose most significant byte is the first
 * digit pair: 8 hexadecimal digits, 7 with the leading "0" left out, or a
 * lone "0". */
static gboolean
match_info_to_ip4_addr (GMatchInfo *match_info,
                        guint       group,
                        guint      *out)
{
  g_autofree char *s = g_match_info_fetch (match_info, (gint) group);
  KX_RETURN_VAL_IF_FAIL (s != NULL, FALSE);

  if (strcmp (s, "0") == 0) {
    *out = 0;
    return TRUE;
  }

  const gsize len = strlen (s);
  // Only 7 or 8 digits are read; e.g. "1020304" has 7 and is padded on the left to "01020304",
  // which decodes to bytes 01 02 03 04 and the value 0x01020304.
  if (len != 7 && len != 8)
    return FALSE;
  // digits starts as '0' followed by NULs, so a 7-digit copy at offset 1 keeps that leading '0',
  // while an 8-digit copy overwrites it; the last byte is set again as terminator.
  char digits[9] = "0";
  memcpy (digits + (8 - len), s, len);
  digits[8] = '\0';

  gsize bin_len = 0;
  // Exactly four bytes must come back; bin[0] is shifted into bits 24 to 31, so the first digit
  // pair of the text becomes the most significant byte.
  g_autofree guint8 *bin = kx_utils_hexstr2bin (digits, 8, &bin_len, NULL);
  if (!bin || bin_len != 4)
    return FALSE;
  *out = ((guint) bin[0] << 24) | ((guint) bin[1] << 16) | ((guint) bin[2] << 8) | bin[3];
  return TRUE;
}

// Each of the six fields may carry a 0x prefix, and anything after the sixth comma is ignored; the
// server field must still be hex to match, though it is never converted.
gboolean
kx_huawei_parse_dhcp_response (const char  *reply,
                               guint       *out_address,
                               guint       *out_prefix,
                               guint       *out_gateway,
                               guint       *out_dns1,
                               guint       *out_dns2,
                               GError     **error)
{
  KX_ASSERT_OUTPUT (reply != NULL);
  KX_ASSERT_OUTPUT (out_address != NULL);
  KX_ASSERT_OUTPUT (out_prefix != NULL);
  KX_ASSERT_OUTPUT (out_gateway != NULL);
  KX_ASSERT_OUTPUT (out_dns1 != NULL);
  KX_ASSERT_OUTPUT (out_dns2 != NULL);

  /* address, netmask, gateway, DHCP server, DNS 1, DNS 2, then rates */
  static kx::AtPattern dhcp_reply {
    "\\^DHCP:\\s*(?:0[xX])?([0-9a-fA-F]+),(?:0[xX])?([0-9a-fA-F]+),(?:0[xX])?([0-9a-fA-F]+),"
    "(?:0[xX])?([0-9a-fA-F]+),(?:0[xX])?([0-9a-fA-F]+),(?:0[xX])?([0-9a-fA-F]+),.*$" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!match_answer (&dhcp_reply, reply, "^DHCP", &match_info, error))
    return FALSE;

  /* The server (group 4) is of no use to us. */
  static constexpr guint groups[] = { 1, 2, 3, 5, 6 };
  // Slots follow the groups list: 0 address, 1 netmask, 2 gateway, 3 and 4 the DNS servers; the
  // netmask slot goes to out_prefix through kx_count_bits_set instead of being copied.
  guint values[G_N_ELEMENTS (groups)];
  for (gsize i = 0; i < G_N_ELEMENTS (groups); i++) {
    // One field that fails the length or hex checks fails the whole answer, and since outputs are
    // written only after the loop none of them changes.
    if (!match_info_to_ip4_addr (match_info, groups[i], &values[i])) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^DHCP reply");
      return FALSE;
    }
  }

  *out_address = values[0];
  *out_prefix = kx_count_bits_set (values[1]);
  *out_gateway = values[2];
  *out_dns1 = values[3];
  *out_dns2 = values[4];
  return TRUE;
}

/* ^SYSINFO and ^SYSINFOEX **************************************************/

gboolean
kx_huawei_parse_sysinfo_response (const char  *reply,
                                  guint       *out_srv_status,
                                  guint       *out_srv_domain,
                                  guint       *out_roam_status,
                                  guint       *out_sys_mode,
                                  guint       *out_sim_state,
                                  gboolean    *out_sys_submode_valid,
                                  guint       *out_sys_submode,
                                  GError     **error)
{
  KX_ASSERT_OUTPUT (out_srv_status != NULL);
  KX_ASSERT_OUTPUT (out_srv_domain != NULL);
  KX_ASSERT_OUTPUT (out_roam_status != NULL);
  KX_ASSERT_OUTPUT (out_sys_mode != NULL);
  KX_ASSERT_OUTPUT (out_sim_state != NULL);
  KX_ASSERT_OUTPUT (out_sys_submode_valid != NULL);
  KX_ASSERT_OUTPUT (out_sys_submode != NULL);
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  /* Five fields, a sixth (lock state) we do not read, and the submode only
   * in the seventh. */
  static kx::AtPattern sysinfo_reply {
    "\\^SYSINFO:\\s*(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),?(\\d+)?,?(\\d+)?$" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!match_answer (&sysinfo_reply, reply, "^SYSINFO", &match_info, error))
    return FALSE;

  static constexpr guint groups[] = { 1, 2, 3, 4, 5 };
  guint values[G_N_ELEMENTS (groups)];
  guint submode = 0;
  // Group 7 takes part only when a seventh field exists: ...,1,0 ends at group 6, the lock state,
  // and leaves both submode outputs as the caller set them, while ...,1,,3 skips group 6 and gives
  // submode 3.
  const gboolean have_submode = kx::group_present (match_info, 7);
  if (!read_uints (match_info, groups, G_N_ELEMENTS (groups), values, "^SYSINFO", error))
    return FALSE;
  // The submode is converted before any output is written, so a bad seventh field leaves every
  // output unchanged.
  if (have_submode) {
    static constexpr guint submode_group[] = { 7 };
    if (!read_uints (match_info, submode_group, 1, &submode, "^SYSINFO", error))
      return FALSE;
  }

  *out_srv_status = values[0];
  *out_srv_domain = values[1];
  *out_roam_status = values[2];
  *out_sys_mode = values[3];
  *out_sim_state = values[4];
  if (have_submode) {
    *out_sys_submode_valid = TRUE;
    *out_sys_submode = submode;
  }
  return TRUE;
}

// Unlike ^SYSINFO the submode is required here, so a successful call writes all six outputs; the
// lock-state field may be empty.
gboolean
kx_huawei_parse_sysinfoex_response (const char  *reply,
                                    guint       *out_srv_status,
                                    guint       *out_srv_domain,
                                    guint       *out_roam_status,
                                    guint       *out_sim_state,
                                    guint       *out_sys_mode,
                                    guint       *out_sys_submode,
                                    GError     **error)
{
  KX_ASSERT_OUTPUT (out_srv_status != NULL);
  KX_ASSERT_OUTPUT (out_srv_domain != NULL);
  KX_ASSERT_OUTPUT (out_roam_status != NULL);
  KX_ASSERT_OUTPUT (out_sim_state != NULL);
  KX_ASSERT_OUTPUT (out_sys_mode != NULL);
  KX_ASSERT_OUTPUT (out_sys_submode != NULL);
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  /* The names of mode and submode (groups 7 and 9) are not read. */
  static kx::AtPattern sysinfoex_reply {
    "\\^SYSINFOEX:\\s*(\\d+),(\\d+),(\\d+),(\\d+),?(\\d*),(\\d+),\"?([^\"]*)\"?,(\\d+),\"?([^\"]*)\"?$" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!match_answer (&sysinfoex_reply, reply, "^SYSINFOEX", &match_info, error))
    return FALSE;

  // Group 5, the lock state, and the quoted names in groups 7 and 9 are skipped, so values[4] and
  // values[5] come from groups 6 and 8, the mode and submode.
  static constexpr guint groups[] = { 1, 2, 3, 4, 6, 8 };
  guint values[G_N_ELEMENTS (groups)];
  if (!read_uints (match_info, groups, G_N_ELEMENTS (groups), values, "^SYSINFOEX", error))
    return FALSE;

  *out_srv_status = values[0];
  *out_srv_domain = values[1];
  *out_roam_status = values[2];
  *out_sim_state = values[3];
  *out_sys_mode = values[4];
  *out_sys_submode = values[5];
  return TRUE;
}

/* ^NWTIME and ^TIME ********************************************************/

/* Year, month, day, hour, minute and second of groups 1 to 6; a year of two
 * digits is in this century. */
static gboolean
read_date_time (GMatchInfo *match_info, guint ymdhms[6], const char *tag, GError **error)
{
  static constexpr guint groups[] = { 1, 2, 3, 4, 5, 6 };
  if (!read_uints (match_info, groups, G_N_ELEMENTS (groups), ymdhms, tag, error))
    return FALSE;
  // Values below 100 get 2000 added and larger ones pass unchanged; no field is range-checked
  // here, so a month of 13 reaches the ISO formatter as is.
  if (ymdhms[0] < 100)
    ymdhms[0] += 2000;
  return TRUE;
}

/* Whether the zone and daylight-saving offsets, and their sum, fit a gint in
 * minutes: other numbers are no offsets. */
static gboolean
offsets_fit (gint quarters, guint dst_hours)
{
  // Products are taken in 64 bits, so a quarter count near G_MAXINT is rejected instead of
  // wrapping; e.g. quarters 8 and DST 1 give 120 and 60 minutes, sum 180, which fits. dst_hours is
  // unsigned, so only its upper bound is checked.
  const gint64 offset = (gint64) quarters * 15;
  const gint64 dst = (gint64) dst_hours * 60;
  return offset >= G_MININT && offset <= G_MAXINT && dst <= G_MAXINT &&
         offset + dst >= G_MININT && offset + dst <= G_MAXINT;
}

gboolean
kx_huawei_parse_nwtime_response (const char         *response,
                                 char              **iso8601p,
                                 KXNetworkTimezone **tzp,
                                 GError            **error)
{
  KX_ASSERT_OUTPUT (iso8601p || tzp);
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  /* The zone in quarters of an hour right after the seconds, then the
   * daylight-saving adjustment in hours. */
  static kx::AtPattern nwtime_reply {
    "\\^NWTIME:\\s*(\\d+)/(\\d+)/(\\d+),(\\d+):(\\d+):(\\d*)([\\-\\+\\d]+),(\\d+)$" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!match_answer (&nwtime_reply, response, "^NWTIME", &match_info, error))
    return FALSE;

  guint ymdhms[6];
  gint quarters = 0;
  guint dst_hours = 0;
  if (!read_date_time (match_info, ymdhms, "^NWTIME", error))
    return FALSE;
  // The zone in group 7 is read as signed, since it may carry a sign; a value that fails to
  // convert or to fit in minutes is a parse failure, not a clamped offset.
  if (!kx_get_int_from_match_info (match_info, 7, &quarters) ||
      !kx_get_uint_from_match_info (match_info, 8, &dst_hours) ||
      !offsets_fit (quarters, dst_hours)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^NWTIME reply");
    return FALSE;
  }

  // offsets_fit has already proven both products and their sum fit a gint, so redoing them in gint
  // cannot overflow.
  const gint offset_minutes = quarters * 15;
  const gint dst_minutes = (gint) dst_hours * 60;
  // The ISO text gets zone plus DST, 180 minutes in the example at offsets_fit, while the zone
  // record keeps 120 and 60 apart.
  if (iso8601p)
    *iso8601p = kx_new_iso8601_time (ymdhms[0], ymdhms[1], ymdhms[2], ymdhms[3], ymdhms[4], ymdhms[5],
                                     TRUE, offset_minutes + dst_minutes);
  if (tzp) {
    *tzp = kx_network_timezone_new ();
    kx_network_timezone_set_offset (*tzp, offset_minutes);
    kx_network_timezone_set_dst_offset (*tzp, dst_minutes);
  }
  return TRUE;
}

gboolean
kx_huawei_parse_time_response (const char         *response,
                               char              **iso8601p,
                               KXNetworkTimezone **tzp,
                               GError            **error)
{
  KX_ASSERT_OUTPUT (iso8601p || tzp);

  // A request for a zone fails before the reply is even looked at, so a caller asking for both
  // text and zone gets neither.
  if (tzp) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                         "^TIME does not provide timezone information");
    return FALSE;
  }
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  // Date and time are split by optional blanks instead of ^NWTIME's comma, and no zone follows the
  // seconds.
  static kx::AtPattern time_reply { "\\^TIME:\\s*(\\d+)/(\\d+)/(\\d+)\\s*(\\d+):(\\d+):(\\d*)$" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!match_answer (&time_reply, response, "^TIME", &match_info, error))
    return FALSE;

  guint ymdhms[6];
  // With tzp NULL the opening assertion leaves iso8601p as the one required output, which is why
  // it is written without a check; FALSE and 0 take the place of ^NWTIME's TRUE and offset.
  if (!read_date_time (match_info, ymdhms, "^TIME", error))
    return FALSE;
  *iso8601p = kx_new_iso8601_time (ymdhms[0], ymdhms[1], ymdhms[2], ymdhms[3], ymdhms[4], ymdhms[5], FALSE, 0);
  return TRUE;
}

/* ^HCSQ ********************************************************************/

gboolean
kx_huawei_parse_hcsq_response (const char               *response,
                               KXModemAccessTechnology  *out_act,
                               guint                    *out_value1,
                               guint                    *out_value2,
                               guint                    *out_value3,
                               guint                    *out_value4,
                               guint                    *out_value5,
                               GError                  **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  /* The technology's name, then up to five of its own measurements. */
  static kx::AtPattern hcsq_reply {
    "\\^HCSQ:\\s*\"?([a-zA-Z]*)\"?,(\\d+),?(\\d+)?,?(\\d+)?,?(\\d+)?,?(\\d+)?$" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!match_answer (&hcsq_reply, response, "^HCSQ", &match_info, error))
    return FALSE;

  // outputs and values share indexes, and group i+2 feeds outputs[i] because group 1 holds the
  // technology name.
  guint *const outputs[] = { out_value1, out_value2, out_value3, out_value4, out_value5 };
  guint values[G_N_ELEMENTS (outputs)] = { 0 };
  gboolean present[G_N_ELEMENTS (outputs)] = { FALSE };
  for (guint i = 0; i < G_N_ELEMENTS (outputs); i++) {
    const guint group = i + 2;
    // Absent groups are skipped, not failed: ^HCSQ: "LTE",50,40 fills values 0 and 1 only, and the
    // other three outputs keep what the caller put there.
    present[i] = kx::group_present (match_info, group);
    // &group passes the single group number as a one-element list; a present group that does not
    // convert fails before any output is written.
    if (present[i] && !read_uints (match_info, &group, 1, &values[i], "^HCSQ", error))
      return FALSE;
  }

  // The technology is looked up only when asked for; the name group may be empty, since [a-zA-Z]*
  // can match nothing.
  if (out_act) {
    g_autofree char *name = g_match_info_fetch (match_info, 1);
    *out_act = kx_string_to_access_tech (name);
  }
  for (guint i = 0; i < G_N_ELEMENTS (outputs); i++) {
    if (present[i] && outputs[i])
      *outputs[i] = values[i];
  }
  return TRUE;
}

/* ^CVOICE ******************************************************************/

gboolean
kx_huawei_parse_cvoice_response (const char  *response,
                                 guint       *out_sampling_rate,
                                 guint       *out_bits,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  // Blanks are allowed around every comma, and the first field is one digit only.
  static kx::AtPattern cvoice_reply {
    "\\^CVOICE:\\s*(\\d)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)$" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!match_answer (&cvoice_reply, response, "^CVOICE", &match_info, error))
    return FALSE;

  /* The frame period (group 4) is not read. */
  static constexpr guint groups[] = { 1, 2, 3 };
  guint values[G_N_ELEMENTS (groups)];
  if (!read_uints (match_info, groups, G_N_ELEMENTS (groups), values, "^CVOICE", error))
    return FALSE;
  // Only a first field of 0 is accepted: ^CVOICE: 1,8000,16,20 is reported as Unsupported rather
  // than as a parse failure, and writes nothing.
  if (values[0] != 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "^CVOICE not supported by this device");
    return FALSE;
  }

  if (out_sampling_rate)
    *out_sampling_rate = values[1];
  if (out_bits)
    *out_bits = values[2];
  return TRUE;
}

/* ^GETPORTMODE *************************************************************/

/* Port names, compared without regard to case; any name beginning with
 * "mass" is a mass-storage (SD) port too. */
static constexpr kx::TextRow<KXHuaweiPortMode> port_names[] = {
  { "pcui",     KX_HUAWEI_PORT_MODE_PCUI },
  { "mdm",      KX_HUAWEI_PORT_MODE_MODEM },
  { "modem",    KX_HUAWEI_PORT_MODE_MODEM },
  { "3g_modem", KX_HUAWEI_PORT_MODE_MODEM },
  { "diag",     KX_HUAWEI_PORT_MODE_DIAG },
  { "3g_diag",  KX_HUAWEI_PORT_MODE_DIAG },
  { "4g_diag",  KX_HUAWEI_PORT_MODE_DIAG },
  { "gps",      KX_HUAWEI_PORT_MODE_GPS },
  { "ndis",     KX_HUAWEI_PORT_MODE_NET },
  { "rndis",    KX_HUAWEI_PORT_MODE_NET },
  { "ncm",      KX_HUAWEI_PORT_MODE_NET },
  { "ecm",      KX_HUAWEI_PORT_MODE_NET },
  { "cdrom",    KX_HUAWEI_PORT_MODE_CDROM },
  { "sd",       KX_HUAWEI_PORT_MODE_SD },
  { "bt",       KX_HUAWEI_PORT_MODE_BT },
  { "a_shell",  KX_HUAWEI_PORT_MODE_SHELL },
  { "c_shell",  KX_HUAWEI_PORT_MODE_SHELL },
};

// Case is ignored: "MDM" gives MODEM, "MASS_TWO" misses the table and gets SD from the prefix
// rule, and an unknown name gives NONE rather than an error, so the caller still keeps one entry
// per port.
static KXHuaweiPortMode
port_mode_from_name (const char *name)
{
  for (const auto &row : port_names) {
    if (g_ascii_strcasecmp (name, row.text) == 0)
      return row.value;
  }
  if (g_ascii_strncasecmp (name, "mass", 4) == 0)
    return KX_HUAWEI_PORT_MODE_SD;
  return KX_HUAWEI_PORT_MODE_NONE;
}

GArray *
kx_huawei_parse_getportmode_response (const char  *response,
                                      gpointer     log_object,
                                      GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);

  /* "^GETPORTMODE: TYPE: <type>: <vendor>", then "<name>:<port number>"
   * items; other items (empty, or the rest of a vendor name with a comma)
   * hold no colon. */
  g_auto (GStrv) items = g_strsplit (response, ",", -1);
  // Fewer than two items means the answer holds no comma, so no port item can follow the header.
  if (g_strv_length (items) < 2) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected number of items in response");
    return NULL;
  }
  if (g_ascii_strncasecmp (items[0], "^GETPORTMODE:", 13) != 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected response prefix");
    return NULL;
  }

  kx_huawei_dbg (log_object, "processing ^GETPORTMODE response...");

  g_autoptr (GArray) modes = g_array_new (FALSE, FALSE, sizeof (guint));
  // Trace: ^GETPORTMODE: TYPE: WCDMA: x,pcui:0,mdm:1 splits into the header, "pcui:0" and "mdm:1",
  // giving PCUI then MODEM; items[0], the header, is never scanned.
  for (guint i = 1; items[i]; i++) {
    const char *colon = strchr (items[i], ':');
    // Items without a colon are skipped; the first colon splits name from number, so a port name
    // cannot hold one.
    if (!colon)
      continue;

    g_autofree char *number = g_strstrip (g_strdup (colon + 1));
    guint port = 0;
    // A bad number stops the scan but keeps the modes read so far; the number is only logged and
    // never stored.
    if (!kx_get_uint_from_str (number, &port)) {
      kx_huawei_warn (log_object, "  couldn't parse port number: %s", items[i]);
      break;
    }

    g_autofree char *name = g_strstrip (g_strndup (items[i], (gsize) (colon - items[i])));
    // Kept as guint because the array's element size is sizeof (guint); NONE is appended too, so
    // unknown ports still hold their place.
    const guint mode = port_mode_from_name (name);
    kx_huawei_dbg (log_object, "  port mode %s reported at port number %u",
                   kx_huawei_port_mode_get_string ((KXHuaweiPortMode) mode), port);
    g_array_append_val (modes, mode);
  }

  if (modes->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No port modes loaded");
    return NULL;
  }
  // Stealing hands the array to the caller; on every earlier return g_autoptr frees it.
  return (GArray *) g_steal_pointer (&modes);
}
