/*
 * Turns AT replies about radio modes, power state and UE mode of operation into library enums,
 * builds the +CEMODE set command, and reads access technologies out of free text. Each parser
 * matches the reply with a function-local static pattern or strips the tag, reads numbers, and
 * maps them through a constant lookup table. Unknown values become errors, except unknown +WS46
 * values, which only warn and are skipped. The generic +CFUN parser is layered on the raw one, and
 * the +CEMODE builder and parser share one table indexed by the number on the wire.
 */
#include "kx-3gpp-radio.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-response-text.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* +WS46=? ****************************************************************/

namespace {

// Pairs a +WS46 number with the modes it enables; modes is a bitmask, so one value can name
// several generations.
struct Ws46Mode {
  guint       value;
  KXModemMode modes;
};

} // namespace

// Lookup for every +WS46 value that maps to modes directly; 25 is absent because it is resolved
// after the walk.
static constexpr Ws46Mode ws46_modes[] = {
  { 12, KX_MODEM_MODE_2G },
  { 22, KX_MODEM_MODE_3G },
  { 28, KX_MODEM_MODE_4G },
  { 29, KX_MODEM_MODE_2G | KX_MODEM_MODE_3G },
  { 30, KX_MODEM_MODE_2G | KX_MODEM_MODE_4G },
  { 31, KX_MODEM_MODE_3G | KX_MODEM_MODE_4G },
  { 35, KX_MODEM_MODE_2G | KX_MODEM_MODE_3G | KX_MODEM_MODE_4G | KX_MODEM_MODE_5G },
  { 36, KX_MODEM_MODE_5G },
  { 37, KX_MODEM_MODE_4G | KX_MODEM_MODE_5G },
  { 38, KX_MODEM_MODE_3G | KX_MODEM_MODE_4G | KX_MODEM_MODE_5G },
  { 39, KX_MODEM_MODE_2G | KX_MODEM_MODE_4G | KX_MODEM_MODE_5G },
  { 40, KX_MODEM_MODE_3G | KX_MODEM_MODE_5G },
  { 41, KX_MODEM_MODE_2G | KX_MODEM_MODE_3G | KX_MODEM_MODE_5G },
  { 42, KX_MODEM_MODE_2G | KX_MODEM_MODE_5G },
};

/* "Every technology the modem supports": resolved from the other values. */
static constexpr guint WS46_ALL = 25;
// Remembered so that 25 does not add a second 2G|3G entry when 29 already put one in.
static constexpr guint WS46_2G_3G = 29;

GArray *
kx_3gpp_parse_ws46_test_response (const char  *reply,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, NULL);

  // The +WS46: tag and trailing CRLF are optional; group 1 is everything between the outermost
  // parentheses, e.g. "+WS46: (12,22,25)" gives "12,22,25".
  static kx::AtPattern ws46_test { "(?:\\+WS46:)?\\s*\\((.*)\\)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&ws46_test, reply, &match_info, error,
                              KX_CORE_ERROR_FAILED, "Couldn't match response"))
    return NULL;

  g_autofree char *full_list = kx_get_string_unquoted_from_match_info (match_info, 1);
  if (!full_list) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Error parsing full list string");
    return NULL;
  }

  GError *inner = NULL;
  g_autoptr (GArray) values = kx_parse_uint_list (full_list, &inner);
  // A NULL list may come with or without an inner error; a generic error is set only in the second
  // case so the caller gets one either way.
  if (!values) {
    if (inner)
      g_propagate_error (error, inner);
    else
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Error parsing full list string");
    return NULL;
  }

  g_autoptr (GArray) modes = g_array_new (FALSE, FALSE, sizeof (KXModemMode));
  gboolean all_reported = FALSE;
  gboolean only_2g_3g_reported = FALSE;
  gboolean any_4g = FALSE;

  for (guint i = 0; i < values->len; i++) {
    const guint value = g_array_index (values, guint32, i);

    // 25 adds nothing by itself; its meaning depends on the other values, so it is handled after
    // the loop.
    if (value == WS46_ALL) {
      all_reported = TRUE;
      continue;
    }
    if (value == WS46_2G_3G)
      only_2g_3g_reported = TRUE;

    const Ws46Mode *found = NULL;
    // Table values are distinct, so at most one row matches.
    for (const Ws46Mode &row : ws46_modes) {
      if (row.value == value)
        found = &row;
    }
    if (!found) {
      /* Reported through GLib, not the log sink: this is a modem quirk a
       * developer must see even outside a verbose self-check run. */
      g_warning ("Unknown +WS46 mode reported: %u", value);
      continue;
    }
    g_array_append_val (modes, found->modes);
    if (found->modes & KX_MODEM_MODE_4G)
      any_4g = TRUE;
  }

  // Resolve 25: with any 4G-capable value seen it becomes 2G|3G|4G, otherwise 2G|3G unless 29
  // already supplied that set. E.g. (12,22,25,28) yields 2G, 3G, 4G, 2G|3G|4G; (12,22,25,29)
  // yields 2G, 3G, 2G|3G. The combined entry is appended after the reported values.
  if (all_reported) {
    KXModemMode all;
    if (any_4g) {
      all = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;
      g_array_append_val (modes, all);
    } else if (!only_2g_3g_reported) {
      all = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G;
      g_array_append_val (modes, all);
    }
  }

  // Reached, for example, when every listed value was unknown.
  if (modes->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No valid modes reported");
    return NULL;
  }
  return (GArray *) g_steal_pointer (&modes);
}

/* +CFUN? *****************************************************************/

gboolean
kx_3gpp_parse_cfun_query_response (const char  *reply,
                                   guint       *out_state,
                                   GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_state != NULL);

  // The optional second number is matched but not captured; only the first is read.
  static kx::AtPattern cfun_query { "\\+CFUN: (\\d+)(?:,(?:\\d+))?(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&cfun_query, reply, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse +CFUN response: %s", reply))
    return FALSE;

  guint state = 0;
  if (!kx_get_uint_from_match_info (match_info, 1, &state)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't read power state value");
    return FALSE;
  }
  *out_state = state;
  return TRUE;
}

namespace {

struct CfunPowerState {
  guint             cfun;
  KXModemPowerState state;
};

} // namespace

// The +CFUN values the generic parser knows; any other number, such as 2 or 3, is an error there.
static constexpr CfunPowerState cfun_power_states[] = {
  { 0, KX_MODEM_POWER_STATE_OFF },
  { 1, KX_MODEM_POWER_STATE_ON },
  { 4, KX_MODEM_POWER_STATE_LOW },
};

gboolean
kx_3gpp_parse_cfun_query_generic_response (const char         *reply,
                                           KXModemPowerState  *out_state,
                                           GError            **error)
{
  // reply itself is checked by the raw parser called below.
  KX_ASSERT_OUTPUT (out_state != NULL);

  guint state = 0;
  if (!kx_3gpp_parse_cfun_query_response (reply, &state, error))
    return FALSE;

  for (const CfunPowerState &row : cfun_power_states) {
    if (row.cfun == state) {
      *out_state = row.state;
      return TRUE;
    }
  }
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown +CFUN state: %u", state);
  return FALSE;
}

/* +CEMODE ****************************************************************/

/* Indexed by the +CEMODE number. */
static constexpr KXModem3gppEpsUeModeOperation cemode_modes[] = {
  KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_2,
  KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_1,
  KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2,
  KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_1,
};

// Reverse lookup: the position of mode in cemode_modes is the number sent, e.g. CSPS_1 gives
// "+CEMODE=1".
char *
kx_3gpp_build_cemode_set_request (KXModem3gppEpsUeModeOperation mode)
{
  KX_RETURN_VAL_IF_FAIL (mode != KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN, NULL);

  for (guint i = 0; i < G_N_ELEMENTS (cemode_modes); i++) {
    if (cemode_modes[i] == mode)
      return g_strdup_printf ("+CEMODE=%u", i);
  }
  /* Not a value of the type at all. */
  KX_WARN_PRECONDITION ("mode <= KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2");
  return NULL;
}

gboolean
kx_3gpp_parse_cemode_query_response (const char                     *reply,
                                     KXModem3gppEpsUeModeOperation  *out_mode,
                                     GError                        **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  const char *text = kx_strip_tag (reply, "+CEMODE:");
  guint value = 0;

  // Only values 0 to 3 are accepted; anything past the table end or unreadable is an error, and
  // out_mode is left untouched then.
  if (kx_get_uint_from_str (text, &value) && value < G_N_ELEMENTS (cemode_modes)) {
    if (out_mode)
      *out_mode = cemode_modes[value];
    return TRUE;
  }
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                       "Couldn't parse UE mode of operation: '%s' (value %u)", text, value);
  return FALSE;
}

/* Access technologies from free text *************************************/

namespace {

// A text to look for and the technology bits it adds to the result.
struct AccessTechWord {
  const char              *word;
  KXModemAccessTechnology  tech;
  /* Not added when this one is already present ("HSPA" inside "HSPA+"). */
  KXModemAccessTechnology  unless;
};

} // namespace

// Searched as case-insensitive substrings anywhere in the text. Order matters: HSPA+ must come
// before HSPA so the unless check can see it.
static constexpr AccessTechWord access_tech_words[] = {
  { "LTE",         KX_MODEM_ACCESS_TECHNOLOGY_LTE,       KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "4G",          KX_MODEM_ACCESS_TECHNOLOGY_LTE,       KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "HSPA+",       KX_MODEM_ACCESS_TECHNOLOGY_HSPA_PLUS, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "HSPA",        KX_MODEM_ACCESS_TECHNOLOGY_HSPA,      KX_MODEM_ACCESS_TECHNOLOGY_HSPA_PLUS },
  { "HSUPA",       KX_MODEM_ACCESS_TECHNOLOGY_HSUPA,     KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "HSDPA",       KX_MODEM_ACCESS_TECHNOLOGY_HSDPA,     KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "UMTS",        KX_MODEM_ACCESS_TECHNOLOGY_UMTS,      KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "3G",          KX_MODEM_ACCESS_TECHNOLOGY_UMTS,      KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "WCDMA",       KX_MODEM_ACCESS_TECHNOLOGY_UMTS,      KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "EDGE",        KX_MODEM_ACCESS_TECHNOLOGY_EDGE,      KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "GPRS",        KX_MODEM_ACCESS_TECHNOLOGY_GPRS,      KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "GSM",         KX_MODEM_ACCESS_TECHNOLOGY_GSM,       KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "EvDO Rel0",   KX_MODEM_ACCESS_TECHNOLOGY_EVDO0,     KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "EvDO RelA",   KX_MODEM_ACCESS_TECHNOLOGY_EVDOA,     KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "EvDO RelB",   KX_MODEM_ACCESS_TECHNOLOGY_EVDOB,     KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "1xRTT",       KX_MODEM_ACCESS_TECHNOLOGY_1XRTT,     KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "CDMA2000 1X", KX_MODEM_ACCESS_TECHNOLOGY_1XRTT,     KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
};

/* Whole leading words, exact in case. */
static constexpr AccessTechWord access_tech_prefixes[] = {
  { "EVDO",      KX_MODEM_ACCESS_TECHNOLOGY_EVDO0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "CDMA",      KX_MODEM_ACCESS_TECHNOLOGY_1XRTT, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
  { "CDMA-EVDO", KX_MODEM_ACCESS_TECHNOLOGY_EVDO0 | KX_MODEM_ACCESS_TECHNOLOGY_1XRTT,
                 KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
};

// Tries the needle at every position of the haystack; g_ascii_strncasecmp stops at the haystack's
// terminator, so a match near the end cannot read past it.
static gboolean
contains_ignoring_case (const char *haystack, const char *needle)
{
  const gsize needle_len = strlen (needle);
  for (const char *p = haystack; *p; p++) {
    if (g_ascii_strncasecmp (p, needle, needle_len) == 0)
      return TRUE;
  }
  return FALSE;
}

// Case-sensitive prefix test that also needs the word to end there, e.g. "CDMA-EVDO" begins with
// the word "CDMA" because '-' is not alphanumeric, but "CDMAX" does not.
static gboolean
begins_with_word (const char *text, const char *word)
{
  const gsize len = strlen (word);
  return strncmp (text, word, len) == 0 && !g_ascii_isalnum (text[len]);
}

KXModemAccessTechnology
kx_string_to_access_tech (const char *string)
{
  KX_RETURN_VAL_IF_FAIL (string != NULL, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN);

  KXModemAccessTechnology act = KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
  for (const AccessTechWord &row : access_tech_words) {
    // A row is skipped when its unless bit is already set, so "HSPA+" gives HSPA_PLUS only, while
    // a bare "HSPA" gives HSPA.
    if (!(act & row.unless) && contains_ignoring_case (string, row.word))
      act |= row.tech;
  }
  // Prefix matches add to the word matches; "CDMA-EVDO" matches both its own row and "CDMA",
  // giving EVDO0|1XRTT.
  for (const AccessTechWord &row : access_tech_prefixes) {
    if (begins_with_word (string, row.word))
      act |= row.tech;
  }
  return act;
}
