/*
 * Parses standard AT replies into typed values: +IFC=? flow-control lists, +GSN serial numbers,
 * +CSIM status words and SUPL server addresses, and looks up flow-control nicks. The +IFC parser
 * matches the reply against a pattern compiled once, then maps each parenthesised list through
 * kx_parse_uint_list and a value table into a flag mask. +CSIM checks the status word against a
 * table of failures before decoding a retry count. Every error is set in the core domain.
 */
#include "kx-standard-responses.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

#include <arpa/inet.h>
#include <cstring>

namespace {

// One row maps a +IFC number to its flag and to the debug line logged when the modem lists that
// number.
struct FlowControlValue {
  guint32        value;
  KXFlowControl  flag;
  const char    *log_format;
};

} // namespace

// Only the numbers 0, 1 and 2 are known; any other listed number is ignored.
static constexpr FlowControlValue flow_control_values[] = {
  { 0, KX_FLOW_CONTROL_NONE,     "%s supports no flow control" },
  { 1, KX_FLOW_CONTROL_XON_XOFF, "%s supports XON/XOFF flow control" },
  { 2, KX_FLOW_CONTROL_RTS_CTS,  "%s supports RTS/CTS flow control" },
};

static KXFlowControl
flow_control_array_to_mask (GMatchInfo  *match_info,
                            guint32      match_index,
                            const char  *item,
                            gpointer     log_object,
                            GError     **error)
{
  // match_index picks the regex group: 1 holds the TE list and 2 the TA list.
  g_autofree char *list = kx_get_string_unquoted_from_match_info (match_info, match_index);
  if (!list) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Error retrieving list of supported %s flow control methods", item);
    return KX_FLOW_CONTROL_UNKNOWN;
  }

  GError *inner_error = NULL;
  g_autoptr (GArray) values = kx_parse_uint_list (list, &inner_error);
  if (!values) {
    // kx_parse_uint_list returns NULL without an error for an empty list, so each case gets its
    // own message.
    if (inner_error)
      g_propagate_prefixed_error (error, inner_error,
                                  "Error parsing list of supported %s flow control methods: ", item);
    else
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                   "Error parsing list of supported %s flow control methods", item);
    return KX_FLOW_CONTROL_UNKNOWN;
  }

  // The mask starts as UNKNOWN and only known numbers add flags, so a list such as "(5,6)" fails
  // the check below.
  KXFlowControl mask = KX_FLOW_CONTROL_UNKNOWN;
  for (guint i = 0; i < values->len; i++) {
    guint32 value = g_array_index (values, guint32, i);
    for (const auto &known : flow_control_values) {
      if (known.value != value)
        continue;
      mask |= known.flag;
      kx_obj_dbg (log_object, known.log_format, item);
    }
  }

  // The error is set and the UNKNOWN mask is still returned, which the caller uses as the failure
  // sign.
  if (mask == KX_FLOW_CONTROL_UNKNOWN)
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "No known %s flow control method given", item);
  return mask;
}

static gboolean
all_chars (const char *str, gboolean (*is) (gchar c))
{
  // An empty text gives TRUE; kx_parse_gsn skips empty tokens before calling this.
  for (const char *p = str; *p; p++)
    if (!is (*p))
      return FALSE;
  return TRUE;
}

// The wrappers give the ASCII class tests the exact function type that all_chars takes.
static gboolean is_xdigit (gchar c) { return g_ascii_isxdigit (c); }
static gboolean is_digit  (gchar c) { return g_ascii_isdigit (c); }

namespace {

struct CsimStatusWord {
  guint       sw;
  const char *message;
};

} // namespace

/* Status words that end the verification without a retry count. */
static constexpr CsimStatusWord csim_failures[] = {
  { 0x6300, "SIM verification failed" },
  { 0x6983, "SIM authentication method blocked" },
  { 0x6984, "SIM reference data invalidated" },
  { 0x6A86, "Incorrect parameters in SIM request" },
  { 0x6A88, "SIM reference data not found" },
};

KXFlowControl
kx_parse_ifc_test_response (const char  *response,
                            gpointer     log_object,
                            GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, KX_FLOW_CONTROL_UNKNOWN);

  // The "+IFC:" prefix and the trailing CRLF are optional. Example: for "+IFC: (0-2),(0,2)", TE
  // gives NONE|XON_XOFF|RTS_CTS and TA gives NONE|RTS_CTS, so the result is NONE|RTS_CTS.
  static kx::AtPattern ifc_test { "(?:\\+IFC:)?\\s*\\((.*)\\),\\((.*)\\)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&ifc_test, response, &match_info, error,
                              KX_CORE_ERROR_FAILED, "Couldn't match response"))
    return KX_FLOW_CONTROL_UNKNOWN;

  // The helper has already set the error; when TE fails, the TA list is never parsed.
  KXFlowControl te_mask = flow_control_array_to_mask (match_info, 1, "TE", log_object, error);
  if (te_mask == KX_FLOW_CONTROL_UNKNOWN)
    return KX_FLOW_CONTROL_UNKNOWN;
  KXFlowControl ta_mask = flow_control_array_to_mask (match_info, 2, "TA", log_object, error);
  if (ta_mask == KX_FLOW_CONTROL_UNKNOWN)
    return KX_FLOW_CONTROL_UNKNOWN;

  /* Only methods both sides support can be used. */
  return te_mask & ta_mask;
}

KXFlowControl
kx_flow_control_from_string (const char  *str,
                             GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (str != NULL, KX_FLOW_CONTROL_UNKNOWN);

  guint value;
  if (kx_flags_table_lookup_nick (kx_flow_control_values, str, &value))
    return (KXFlowControl) value;
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                       "Couldn't match '%s' with a valid KXFlowControl value", str);
  return KX_FLOW_CONTROL_UNKNOWN;
}

gboolean
kx_parse_gsn (const char  *gsn,
              char       **out_imei,
              char       **out_meid,
              char       **out_esn)
{
  if (!gsn || !*gsn)
    return FALSE;

  g_autofree char *imei = NULL;
  g_autofree char *meid = NULL;
  g_autofree char *esn = NULL;
  // Runs of separators give empty tokens, which the loop skips.
  g_auto (GStrv) tokens = g_strsplit_set (gsn, "\r\n\t: ,", -1);

  // The walk stops once both an ESN and an MEID are found; an IMEI does not end it, and the first
  // token of each kind wins.
  for (guint i = 0; tokens[i] && !(esn && meid); i++) {
    const char *p = tokens[i];
    // The hex prefix and its leading zeros go before the length is counted: "0x00801234AB" becomes
    // "801234AB", eight digits, so it is taken as an ESN.
    if (g_str_has_prefix (p, "0x") || g_str_has_prefix (p, "0X")) {
      p += 2;
      while (*p == '0')
        p++;
    }
    gsize n = strlen (p);
    if (n == 0)
      continue;

    gboolean hex = all_chars (p, is_xdigit);
    gboolean dec = all_chars (p, is_digit);
    // The order of the tests decides the kind: decimal digits are also hex, so a 7-, 8- or
    // 14-digit decimal token becomes an ESN or an MEID, and only 15 decimal digits make an IMEI.
    if (hex && (n == 7 || n == 8)) {
      /* An ESN always has eight digits. */
      if (!esn)
        esn = n == 7 ? g_strdup_printf ("0%s", p) : g_strdup (p);
    } else if (hex && n == 14) {
      if (!meid)
        meid = g_strdup (p);
    } else if (dec && n == 15) {
      if (!imei)
        imei = g_strdup (p);
    }
  }

  // When nothing is found, the outputs are left untouched.
  if (!imei && !meid && !esn)
    return FALSE;
  // A value whose output was not asked for is freed by g_autofree.
  if (out_imei)
    *out_imei = (char *) g_steal_pointer (&imei);
  if (out_meid)
    *out_meid = (char *) g_steal_pointer (&meid);
  if (out_esn)
    *out_esn = (char *) g_steal_pointer (&esn);
  return TRUE;
}

gint
kx_parse_csim_response (const char  *response,
                        GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, -1);

  // G_REGEX_RAW lets the reply hold bytes that are not UTF-8. The greedy ".*" leaves the last four
  // hex digits before the closing quote for the group.
  static kx::AtPattern csim_reply { "\\+CSIM:\\s*[0-9]+,\\s*\".*([0-9a-fA-F]{4})\"", G_REGEX_RAW };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!g_regex_match (kx::at_pattern_get (&csim_reply), response, (GRegexMatchFlags) 0, &match_info)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not recognize +CSIM response '%s'", response);
    return -1;
  }

  g_autofree char *str_code = g_match_info_fetch (match_info, 1);
  if (!str_code || !*str_code) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not find expected string code in response '%s'", response);
    return -1;
  }

  guint sw;
  if (!kx_get_uint_from_hex_str (str_code, &sw)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not recognize expected hex code in response '%s'", response);
    return -1;
  }

  // Example: "63C2" matches no failure row, and 0x63C2 & 0xFFF0 is 0x63C0, so 2 attempts are left.
  for (const auto &failure : csim_failures) {
    if (failure.sw == sw) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, failure.message);
      return -1;
    }
  }
  /* 63Cx: verification failed, x attempts left. */
  if ((sw & 0xFFF0) == 0x63C0)
    return (gint) (sw & 0x000F);

  // Any other word reaches this point, 9000 included.
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
               "Unknown error returned '0x%04x'", sw);
  return -1;
}

gboolean
kx_parse_supl_address (const char  *supl,
                       char       **out_fqdn,
                       guint32     *out_ip,
                       guint16     *out_port,
                       GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (supl != NULL, FALSE);

  // Split at every colon, so the count check below sees all the parts.
  g_auto (GStrv) split = g_strsplit (supl, ":", -1);
  /* Exactly one colon, so IPv6 addresses are refused; an empty host too. */
  if (g_strv_length (split) != 2 || split[0][0] == '\0') {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid SUPL address format: expected FQDN:PORT or IP:PORT");
    return FALSE;
  }

  guint port;
  if (!kx_get_uint_from_str (split[1], &port)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid SUPL port number specified: not a number: %s", split[1]);
    return FALSE;
  }
  // Refusing 0 and anything above 65535 keeps the guint16 cast from truncating.
  if (port == 0 || port > G_MAXUINT16) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                 "Invalid SUPL port number specified: out of range: %u", port);
    return FALSE;
  }

  if (out_port)
    *out_port = (guint16) port;

  struct in_addr addr;
  // Only dotted IPv4 text counts as an address; anything else is kept as a host name. s_addr stays
  // in network byte order, as inet_pton writes it.
  gboolean is_ip = inet_pton (AF_INET, split[0], &addr) == 1;
  if (out_ip)
    *out_ip = is_ip ? addr.s_addr : 0;
  // For each address, the text output is set only for a host name and the address output is
  // non-zero only for an IPv4 address.
  if (out_fqdn)
    *out_fqdn = is_ip ? NULL : g_strdup (split[0]);
  return TRUE;
}
