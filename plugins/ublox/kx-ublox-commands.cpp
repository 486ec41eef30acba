/*
 * Parses u-blox AT replies into typed values and builds the +UACT set command. Most parsers match
 * the whole reply against a pattern held in a static kx::AtPattern through kx::regex_match_reply,
 * then read numbered capture groups. Every fallible read happens before any output is written, so
 * a failing call leaves the caller's locations untouched. The +UACT query and test parsers share
 * one pattern and one numbers-to-bands step. +UAUTHREQ=? is split into groups instead. +UGCNTRD
 * walks every line of the reply to find one context.
 */
#include "kx-ublox-commands.h"

#include "kx-3gpp-radio.h"
#include "kx-at-toolkit-private.h"
#include "kx-common-lists.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"
#include "kx-ublox-private.h"

/* +UPINCNT ***************************************************************/

gboolean
kx_ublox_parse_upincnt_response (const char  *response,
                                 guint       *out_pin_attempts,
                                 guint       *out_pin2_attempts,
                                 guint       *out_puk_attempts,
                                 guint       *out_puk2_attempts,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_pin_attempts);
  KX_ASSERT_OUTPUT (out_pin2_attempts);
  KX_ASSERT_OUTPUT (out_puk_attempts);
  KX_ASSERT_OUTPUT (out_puk2_attempts);

  /* A reply without the counters says nothing about them: reporting 0 would
   * tell the user every PIN and PUK is blocked. */
  static kx::AtPattern upincnt { "\\+UPINCNT: (\\d+),(\\d+),(\\d+),(\\d+)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  // A reply that does not match the pattern returns FALSE here, with an error built from the code
  // and message passed in; nothing below runs.
  if (!kx::regex_match_reply (&upincnt, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse +UPINCNT response: %s", response))
    return FALSE;

  // The order of these messages is the order of the capture groups: entry i reports a failure of
  // group i + 1, so the second message belongs to the second number.
  static const char *const failures[] = {
    "Couldn't parse PIN attempts", "Couldn't parse PIN2 attempts",
    "Couldn't parse PUK attempts", "Couldn't parse PUK2 attempts",
  };
  // Sized from the message table so the counters and their messages cannot fall out of step;
  // staging values here keeps the outputs untouched until all four have parsed.
  guint counts[G_N_ELEMENTS (failures)] = {};
  for (guint i = 0; i < G_N_ELEMENTS (failures); i++) {
    // Example: "+UPINCNT: 3,3,10,10" fills counts with {3, 3, 10, 10}. A group that matched digits
    // but does not convert fails with KX_CORE_ERROR_UNSUPPORTED, unlike the FAILED code of a reply
    // that does not match at all.
    if (!kx_get_uint_from_match_info (match_info, i + 1, &counts[i])) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, failures[i]);
      return FALSE;
    }
  }
  *out_pin_attempts = counts[0];
  *out_pin2_attempts = counts[1];
  *out_puk_attempts = counts[2];
  *out_puk2_attempts = counts[3];
  return TRUE;
}

/* +UUSBCONF, +UBMCONF ****************************************************/

static const kx::TextRow<KXUbloxUsbProfile> usb_profiles[] = {
  { "RNDIS", KX_UBLOX_USB_PROFILE_RNDIS },
  { "ECM",   KX_UBLOX_USB_PROFILE_ECM },
};

// The first field's digits are matched but never read; only the second field decides the profile.
gboolean
kx_ublox_parse_uusbconf_response (const char         *response,
                                  KXUbloxUsbProfile  *out_profile,
                                  GError            **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_profile != NULL);

  static kx::AtPattern uusbconf { "\\+UUSBCONF: (\\d+),([^,]*),([^,]*),([^,]*)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&uusbconf, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse profile response"))
    return FALSE;

  // An empty second field comes back NULL and is reported as UNNAMED, which is a success, not an
  // UNKNOWN profile.
  g_autofree char *name = kx_get_string_unquoted_from_match_info (match_info, 2);
  if (!name) {
    *out_profile = KX_UBLOX_USB_PROFILE_UNNAMED;
    return TRUE;
  }
  // UNKNOWN doubles as the not-found value, so it can never be returned as a result. Example: a
  // name "ECM" gives KX_UBLOX_USB_PROFILE_ECM, while "NCM" is in no row and fails below with
  // UNSUPPORTED.
  const KXUbloxUsbProfile profile = kx::value_from_text (usb_profiles, name, KX_UBLOX_USB_PROFILE_UNKNOWN);
  if (profile == KX_UBLOX_USB_PROFILE_UNKNOWN) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "Unknown USB profile: '%s'", name);
    return FALSE;
  }
  *out_profile = profile;
  return TRUE;
}

gboolean
kx_ublox_parse_ubmconf_response (const char             *response,
                                 KXUbloxNetworkingMode  *out_mode,
                                 GError                **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_mode != NULL);

  static kx::AtPattern ubmconf { "\\+UBMCONF: (\\d+)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  guint mode = 0;
  if (!kx::regex_match_reply (&ubmconf, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse networking mode response"))
    return FALSE;
  // The pattern guarantees digits, so this fails only when the number does not convert.
  if (!kx_get_uint_from_match_info (match_info, 1, &mode)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't parse networking mode response");
    return FALSE;
  }
  // Only ids 1 and 2 are accepted, so the cast below always names a declared enumerator;
  // "+UBMCONF: 3" fails with UNSUPPORTED.
  if (mode != KX_UBLOX_NETWORKING_MODE_ID1 && mode != KX_UBLOX_NETWORKING_MODE_ID2) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "Unknown mode id: '%u'", mode);
    return FALSE;
  }
  *out_mode = (KXUbloxNetworkingMode) mode;
  return TRUE;
}

/* +UIPADDR ***************************************************************/

gboolean
kx_ublox_parse_uipaddr_response (const char  *response,
                                 guint       *out_cid,
                                 char       **out_if_name,
                                 char       **out_ipv4_address,
                                 char       **out_ipv4_subnet,
                                 char       **out_ipv6_global_address,
                                 char       **out_ipv6_link_local_address,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  static kx::AtPattern uipaddr {
    "\\+UIPADDR: (\\d+),([^,]*),([^,]*),([^,]*),([^,]*),([^,]*)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  // Unlike the other parsers here, a reply that does not match is reported with
  // KX_CORE_ERROR_INVALID_ARGS.
  if (!kx::regex_match_reply (&uipaddr, response, &match_info, error, KX_CORE_ERROR_INVALID_ARGS,
                              "Couldn't match +UIPADDR response"))
    return FALSE;

  guint cid = 0;
  // The cid is parsed only when the caller asks for it, so a cid that does not convert cannot fail
  // a call that passes NULL for it.
  if (out_cid && !kx_get_uint_from_match_info (match_info, 1, &cid)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing cid");
    return FALSE;
  }
  g_autofree char *if_name = NULL;
  // A requested interface name must be non-empty; an empty second field is an error, whereas empty
  // address fields further down are not.
  if (out_if_name) {
    if_name = kx_get_string_unquoted_from_match_info (match_info, 2);
    if (!if_name) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing interface name");
      return FALSE;
    }
  }

  // Outputs are written only now, after the two fallible reads above, so a failure leaves every
  // location untouched.
  if (out_cid)
    *out_cid = cid;
  if (out_if_name)
    *out_if_name = (char *) g_steal_pointer (&if_name);
  /* An empty address field is no address, not an error. */
  char **const addresses[] = { out_ipv4_address, out_ipv4_subnet,
                               out_ipv6_global_address, out_ipv6_link_local_address };
  // Entry i reads capture group i + 3, so the IPv4 address comes from group 3 and the IPv6
  // link-local address from group 6. These reads cannot fail, which is why they run after the
  // earlier outputs are written.
  for (guint i = 0; i < G_N_ELEMENTS (addresses); i++) {
    if (addresses[i])
      *addresses[i] = kx_get_string_unquoted_from_match_info (match_info, i + 3);
  }
  return TRUE;
}

/* +CFUN ******************************************************************/

gboolean
kx_ublox_parse_cfun_response (const char         *response,
                              KXModemPowerState  *out_state,
                              GError            **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_state != NULL);

  guint state = 0;
  // The shared 3GPP parser extracts the numeric state; this function only maps that number to a
  // power state.
  if (!kx_3gpp_parse_cfun_query_response (response, &state, error))
    return FALSE;
  // 1 maps to ON; 0, 4 and 19 map to LOW. Any other number, for example 7, is an error, and
  // *out_state is left as it was.
  switch (state) {
  case 1:
    *out_state = KX_MODEM_POWER_STATE_ON;
    return TRUE;
  case 0:
  case 4:
  case 19:
    *out_state = KX_MODEM_POWER_STATE_LOW;
    return TRUE;
  default:
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown +CFUN state: %u", state);
    return FALSE;
  }
}

/* +UACT ******************************************************************/

/* The selected bands (query) or the groups of supported ones (test) stand in
 * the fourth field and beyond. */
static kx::AtPattern uact_reply { "\\+UACT: ([^,]*),([^,]*),([^,]*),(.*)(?:\\r\\n)?",
                                  (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };

/* A number that is no band keeps its place as KX_MODEM_BAND_UNKNOWN. */
static GArray *
bands_from_numbers (const GArray *numbers)
{
  // The array is sized to the input and receives exactly one band per number in the same order, so
  // position i of the result answers number i.
  GArray *bands = g_array_sized_new (FALSE, FALSE, sizeof (KXModemBand), numbers->len);
  for (guint i = 0; i < numbers->len; i++) {
    // A number missing from kx::ublox_band_numbers stays in the list as KX_MODEM_BAND_UNKNOWN
    // instead of being dropped.
    const KXModemBand band = kx::band_from_number (kx::ublox_band_numbers, g_array_index (numbers, guint32, i));
    g_array_append_val (bands, band);
  }
  return bands;
}

GArray *
kx_ublox_parse_uact_response (const char  *response,
                              GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);

  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&uact_reply, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "No known band selection values matched in +UACT response: '%s'", response))
    return NULL;

  // The fourth field runs to the end of the reply, so a comma-separated list of band numbers
  // arrives here whole.
  g_autofree char *list_text = kx_get_string_unquoted_from_match_info (match_info, 4);
  GError *inner = NULL;
  // Three outcomes must be told apart: an error set in inner, a NULL list with no error (nothing
  // to read), and a real list.
  g_autoptr (GArray) numbers = kx_parse_uint_list (list_text, &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return NULL;
  }
  // An empty list gets its own error, so a NULL return always comes with an error set.
  if (!numbers) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No known band selection values matched in +UACT response: '%s'", response);
    return NULL;
  }
  return bands_from_numbers (numbers);
}

/* The bands of one group of +UACT=?; NULL for an empty group, and for one
 * that does not parse (logged: the other groups may still be good). */
static GArray *
parse_bands_from_string (const char *group,
                         const char *tag,
                         gpointer    log_object)
{
  GError *inner = NULL;
  g_autoptr (GArray) numbers = kx_parse_uint_list (group, &inner);
  // A group that fails to parse is only logged and its error freed, so one bad group does not stop
  // the caller from reading the others.
  if (inner) {
    ublox_warn (log_object, "couldn't parse list of supported %s bands: %s", tag, inner->message);
    g_error_free (inner);
    return NULL;
  }
  if (!numbers)
    return NULL;

  GArray *bands = bands_from_numbers (numbers);
  // The text is built only for the debug line; the array itself is returned to the caller, who
  // owns it.
  g_autofree char *text = kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data, bands->len);
  ublox_dbg (log_object, "modem reports support for %s bands: %s", tag, text);
  return bands;
}

gboolean
kx_ublox_parse_uact_test (const char  *response,
                          gpointer     log_object,
                          GArray     **bands2g_out,
                          GArray     **bands3g_out,
                          GArray     **bands4g_out,
                          GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (bands2g_out && bands3g_out && bands4g_out);

  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&uact_reply, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "frequency groups not found: %s", response))
    return FALSE;
  g_autofree char *groups_text = kx_get_string_unquoted_from_match_info (match_info, 4);
  // The fourth field holds one group per technology; the groups are read by position.
  g_auto (GStrv) groups = kx_split_string_groups (groups_text);
  // Neither a NULL split nor a split with no groups leaves anything to read, so both end the call
  // with the same error.
  if (!groups || !groups[0]) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "frequency groups not found: %s", response);
    return FALSE;
  }

  /* 2G, 3G and 4G in this order; any further group is not ours to read. */
  g_autoptr (GArray) bands2g = NULL;
  g_autoptr (GArray) bands3g = NULL;
  g_autoptr (GArray) bands4g = NULL;
  const struct {
    const char  *tag;
    GArray     **bands;
  } technologies[] = { { "2G", &bands2g }, { "3G", &bands3g }, { "4G", &bands4g } };
  // The loop stops either after three groups or at the end of the split list. With only two
  // groups, bands4g stays NULL, and a fifth group is never read.
  for (guint i = 0; i < G_N_ELEMENTS (technologies) && groups[i]; i++)
    *technologies[i].bands = parse_bands_from_string (groups[i], technologies[i].tag, log_object);
  // The call fails only when all three technologies came back NULL; a single unreadable or empty
  // group leaves just that output NULL.
  if (!bands2g && !bands3g && !bands4g) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "no supported frequencies reported: %s", response);
    return FALSE;
  }

  *bands2g_out = (GArray *) g_steal_pointer (&bands2g);
  *bands3g_out = (GArray *) g_steal_pointer (&bands3g);
  *bands4g_out = (GArray *) g_steal_pointer (&bands4g);
  return TRUE;
}

char *
kx_ublox_build_uact_set_command (GArray      *bands,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (bands != NULL, NULL);

  // The three empty fields place the band numbers in the fourth field, the same position the +UACT
  // reply patterns read them from.
  g_autoptr (GString) command = g_string_new ("+UACT=,,,");
  // On failure the autoptr frees the partly built command, so only NULL and the error reach the
  // caller.
  if (!kx::append_band_numbers (command, kx::ublox_band_numbers, bands, error))
    return NULL;
  // Stealing stops the autoptr from freeing the string; g_string_free with FALSE hands the
  // character buffer to the caller.
  return g_string_free ((GString *) g_steal_pointer (&command), FALSE);
}

/* +UAUTHREQ=? ************************************************************/

KXUbloxBearerAllowedAuth
kx_ublox_parse_uauthreq_test (const char  *response,
                              gpointer     log_object,
                              GError     **error)
{
  // No flag has the value 0, so 0 can serve as both the failure return and the state with nothing
  // yet known.
  const KXUbloxBearerAllowedAuth none_known = (KXUbloxBearerAllowedAuth) 0;
  KX_RETURN_VAL_IF_FAIL (response != NULL, none_known);

  g_auto (GStrv) groups = kx_split_string_groups (kx_strip_tag (response, "+UAUTHREQ:"));
  const guint n_groups = g_strv_length (groups);
  // The allowed values are read from the second group, so fewer than two groups leaves nothing to
  // parse.
  if (n_groups < 2) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Unexpected number of groups in +UAUTHREQ=? response: %u", n_groups);
    return none_known;
  }

  GError *inner = NULL;
  g_autoptr (GArray) values = kx_parse_uint_list (groups[1], &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return none_known;
  }

  KXUbloxBearerAllowedAuth allowed = none_known;
  // An empty second group gives a NULL list; the loop then does nothing and the check below
  // reports that no methods were found.
  for (guint i = 0; values && i < values->len; i++) {
    const guint value = g_array_index (values, guint32, i);
    // Only values 0 to 3 have a flag; anything larger is logged and skipped, so one stray value
    // does not fail the whole reply.
    if (value > 3) {
      ublox_warn (log_object, "unexpected +UAUTHREQ value: %u", value);
      continue;
    }
    // Each value sets bit (1 << value): value 2 sets 4, which is CHAP, and values 0 and 3 together
    // give 1 | 8 = 9, NONE and AUTO.
    allowed |= (KXUbloxBearerAllowedAuth) (1u << value);
  }
  if (allowed == none_known) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No supported authentication methods in +UAUTHREQ=? response");
    return none_known;
  }
  return allowed;
}

/* +UGCNTRD ***************************************************************/

gboolean
kx_ublox_parse_ugcntrd_response_for_cid (const char  *response,
                                         guint        cid,
                                         guint64     *out_session_tx_bytes,
                                         guint64     *out_session_rx_bytes,
                                         guint64     *out_total_tx_bytes,
                                         guint64     *out_total_rx_bytes,
                                         GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  // Context 0 is refused before the reply is scanned at all.
  if (cid == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid CID given");
    return FALSE;
  }

  // Each entry links an optional output, the message for a failed read of its group, and a staging
  // value that keeps the output untouched until every requested counter has parsed.
  struct Counter {
    guint64    *out;
    const char *failure;
    guint64     value;
  } counters[] = {
    { out_session_tx_bytes, "Error parsing session TX bytes", 0 },
    { out_session_rx_bytes, "Error parsing session RX bytes", 0 },
    { out_total_tx_bytes,   "Error parsing total TX bytes",   0 },
    { out_total_rx_bytes,   "Error parsing total RX bytes",   0 },
  };

  // With no line anchors, the pattern can match each +UGCNTRD line of a multi-line reply. The
  // whitespace allowed after the colon and after each comma lets padded numbers match too.
  static kx::AtPattern ugcntrd { "\\+UGCNTRD:\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)",
                                 (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  gboolean found = FALSE;
  const char *failure = NULL;
  /* A matching error ends the walk like the end of the reply. */
  kx::for_each_match_in (&ugcntrd, response, NULL, [&] (GMatchInfo *match_info) {
    // The callback returns true to go on to the next matching line and false to stop the walk.
    guint line_cid = 0;
    // A line whose cid does not convert, or names another context, is passed over.
    if (!kx_get_uint_from_match_info (match_info, 1, &line_cid) || line_cid != cid)
      return true;
    // Only the first line for the requested context is used, because the walk stops right after
    // it.
    found = TRUE;
    // Entry i reads group i + 2, so session TX comes from group 2 and total RX from group 5.
    // Example: "+UGCNTRD: 1,100,200,3000,4000" with cid 1 stages 100, 200, 3000 and 4000. Counters
    // with no output are never parsed, and the first failure stops the reads.
    for (guint i = 0; i < G_N_ELEMENTS (counters) && !failure; i++) {
      if (counters[i].out && !kx_get_u64_from_match_info (match_info, i + 2, &counters[i].value))
        failure = counters[i].failure;
    }
    return false;
  });

  // A missing context is reported before a parse failure; the two cannot both happen, because
  // failure is set only for a found line.
  if (!found) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "No statistics found for CID %u", cid);
    return FALSE;
  }
  if (failure) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, failure);
    return FALSE;
  }
  // Written only after the walk succeeded, so a failing call leaves every location untouched.
  for (const Counter &counter : counters) {
    if (counter.out)
      *counter.out = counter.value;
  }
  return TRUE;
}
