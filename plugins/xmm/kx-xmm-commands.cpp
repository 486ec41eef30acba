/*
 * Parses and builds the +XACT, +XCESQ, +XLCSLSR=? and +XLCSSLP? commands of XMM modems, turning AT
 * replies into mode combinations, band lists, signal records and location-service answers. An AcT
 * table (the modes indexed by AcT value, plus a warning callback) and a band-number table are
 * shared by the three +XACT functions, so parsing and building use the same numbering. Each parser
 * matches or splits the reply, reads its fields, and writes its outputs only after every check has
 * passed; g_autoptr frees the partial results on any failure. kx_xmm_xcesq_response_to_signal_info
 * builds on kx_xmm_parse_xcesq_query_response, and the remaining functions stand alone.
 */
#include "kx-xmm-commands.h"

#include "kx-3gpp-signal.h"
#include "kx-3gpp-signal-private.h"
#include "kx-at-toolkit-private.h"
#include "kx-band-mode-filter.h"
#include "kx-band-numbers-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-mode-combinations-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

// Logs a warning under the "shared-xmm" domain, with the source location and the calling
// function's name added by the macro.
#define xmm_warn(obj, ...) \
  _kx_log ((obj), "shared-xmm", G_STRLOC, __func__, KX_LOG_LEVEL_WARN, __VA_ARGS__)

// Short aliases so that the AcT table below fits on one line.
static constexpr KXModemMode M2G = KX_MODEM_MODE_2G;
static constexpr KXModemMode M3G = KX_MODEM_MODE_3G;
static constexpr KXModemMode M4G = KX_MODEM_MODE_4G;

/* +XACT access technologies: the position is the AcT value (not the order
 * of +URAT). */
static constexpr KXModemMode xmm_act_modes[] = {
  M2G, M3G, M4G, M2G | M3G, M3G | M4G, M2G | M4G, M2G | M3G | M4G,
};

// Warning callback for the AcT table, called with the reason a supported or preferred AcT value
// was skipped and the raw value, so that each reason gets its own message.
static void
xmm_log_act_skip (gpointer log_object, kx::ActSkip why, guint value)
{
  switch (why) {
  case kx::ActSkip::SELECTABLE_UNKNOWN:
    xmm_warn (log_object, "unexpected AcT supported value: %u", value);
    break;
  case kx::ActSkip::PREFERRED_UNKNOWN:
    xmm_warn (log_object, "unexpected AcT preferred value: %u", value);
    break;
  case kx::ActSkip::PREFERRED_NOT_SINGLE:
    xmm_warn (log_object, "AcT preferred value should be a single AcT: %u", value);
    break;
  }
}

// Pairs the AcT-indexed modes with the warning callback. Every +XACT function here maps AcT values
// through this one table, so a change to it changes parsing and building together.
static constexpr kx::ActTable xmm_act { xmm_act_modes, xmm_log_act_skip };

/* +XACT numbers bands up to EUTRAN_66: the +UACT numbering and 18 more. */
static constexpr std::span<const kx::NumberedBand> xmm_band_numbers = kx::act_band_numbers_upto (66);
// Building fails if the band table does not hold exactly 94 entries, so any change to the table's
// upper limit must update this count as well.
static_assert (xmm_band_numbers.size () == 94);

/* The technology of a band number. */
static KXModemMode
band_number_mode (guint number)
{
  // The checks run from the highest range down. Numbers above 300 are 2G, 101 to 300 are 4G, and
  // anything lower is 3G. For example, 301 gives 2G, 101 gives 4G and 8 gives 3G.
  if (number > 300)
    return M2G;
  if (number > 100)
    return M4G;
  return M3G;
}

/* +XACT ******************************************************************/

gboolean
kx_xmm_parse_xact_test_response (const char  *response,
                                 gpointer     log_object,
                                 GArray     **modes_out,
                                 GArray     **bands_out,
                                 GError     **error)
{
  // Fields split by group are the supported AcT list, the preferred AcT list, and then one band
  // per field. At least three fields are needed, so there is a band field to read.
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (modes_out && bands_out);

  /* Supported AcT values, preferred AcT values, then one band number per
   * field. */
  g_auto (GStrv) groups = kx_split_string_groups (kx_strip_tag (response, "+XACT:"));
  if (g_strv_length (groups) < 3) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing fields");
    return FALSE;
  }

  GError *inner = NULL;
  g_autoptr (GArray) supported = kx_parse_uint_list (groups[0], &inner);
  // A list that fails to parse is reported through its own error. A NULL list without an error
  // means the supported field is empty, which is a separate failure.
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }
  if (!supported) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing modes");
    return FALSE;
  }
  // The preferred list is not checked for NULL; it is passed to the combination builder as it is.
  g_autoptr (GArray) preferred = kx_parse_uint_list (groups[1], &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }

  // An empty result counts as a failure here, whether it came from unknown AcT values or from an
  // empty supported list.
  g_autoptr (GArray) combinations = kx::act_combinations_build (xmm_act, supported, preferred, log_object);
  if (combinations->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No modes list built from +XACT=? response");
    return FALSE;
  }

  g_autoptr (GArray) bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  KXModemMode band_modes = KX_MODEM_MODE_NONE;
  // Bands start at field index 2. A field that is not a number is logged and skipped, a 0 is
  // skipped without a warning, and a number missing from the table is logged and skipped, so that
  // one bad entry does not reject the whole reply.
  for (guint i = 2; groups[i]; i++) {
    guint number = 0;
    if (!kx_get_uint_from_str (groups[i], &number)) {
      xmm_warn (log_object, "unexpected band value: %s", groups[i]);
      continue;
    }
    if (number == 0)
      continue;
    const KXModemBand band = kx::band_from_number (xmm_band_numbers, number);
    if (band == KX_MODEM_BAND_UNKNOWN) {
      xmm_warn (log_object, "unsupported band value: %s", groups[i]);
      continue;
    }
    g_array_append_val (bands, band);
    // Collects the technologies of all accepted bands. For example, bands 1 and 101 give 3G|4G.
    band_modes |= band_number_mode (number);
  }
  if (bands->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No bands list built from +XACT=? response");
    return FALSE;
  }

  /* Only the combinations the modem has bands for. */
  g_autoptr (GArray) all = g_array_sized_new (FALSE, FALSE, sizeof (KXModeCombination), 1);
  // A single item holding the band technologies, with no preferred mode, is the filter against
  // which the AcT combinations are narrowed.
  const KXModeCombination all_item = { band_modes, KX_MODEM_MODE_NONE };
  g_array_append_val (all, all_item);
  g_autoptr (GArray) filtered = kx_filter_supported_modes (all, combinations, log_object);
  // The filter may return NULL as well as an empty array; both are treated as failure.
  if (!filtered || filtered->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Empty supported mode list after frequency band filtering");
    return FALSE;
  }

  *modes_out = (GArray *) g_steal_pointer (&filtered);
  *bands_out = (GArray *) g_steal_pointer (&bands);
  return TRUE;
}

gboolean
kx_xmm_parse_xact_query_response (const char         *response,
                                  KXModeCombination  *mode_out,
                                  GArray            **bands_out,
                                  GError            **error)
{
  // At least one of the two outputs must be requested; an output that is NULL also skips its
  // parsing.
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (mode_out || bands_out);

  /* AcT value, preferred AcT value, a field we do not use, then the band
   * numbers. */
  static kx::AtPattern xact_query { "\\+XACT: (\\d+),([^,]*),([^,]*),(.*)(?:\\r\\n)?",
                                    (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  // Group 1 must be digits. Groups 2 and 3 may be empty, and group 4 takes the rest of the line,
  // so a reply without bands still matches.
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&xact_query, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse +XACT response: %s", response))
    return FALSE;

  KXModeCombination mode = { KX_MODEM_MODE_NONE, KX_MODEM_MODE_NONE };
  if (mode_out) {
    guint value = 0;
    if (!kx_get_uint_from_match_info (match_info, 1, &value)) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse +XACT response: %s", response);
      return FALSE;
    }
    // An AcT value that has no entry in the table is an error, not something to skip.
    if (!kx::act_modes_from_value (xmm_act, value, &mode.allowed)) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unsupported XACT AcT value: %u", value);
      return FALSE;
    }
    /* A single mode has nothing to prefer, whatever the modem says. */
    if (kx::mode_count (mode.allowed) > 1 && kx_get_uint_from_match_info (match_info, 2, &value) &&
        !kx::act_modes_from_value (xmm_act, value, &mode.preferred)) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                   "Unsupported XACT preferred AcT value: %u", value);
      return FALSE;
    }
  }

  g_autoptr (GArray) bands = NULL;
  if (bands_out) {
    g_autofree char *list_text = kx_get_string_unquoted_from_match_info (match_info, 4);
    GError *inner = NULL;
    // Any bands in group 4 are read as one unsigned list after the quotes are removed.
    g_autoptr (GArray) numbers = kx_parse_uint_list (list_text, &inner);
    if (inner) {
      g_propagate_error (error, inner);
      return FALSE;
    }
    if (!numbers) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Invalid XACT? response");
      return FALSE;
    }
    bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
    // Band numbers missing from the table are dropped without a warning, unlike in the test
    // response. The call fails only when none of the numbers are known.
    for (guint i = 0; i < numbers->len; i++) {
      const KXModemBand band = kx::band_from_number (xmm_band_numbers, g_array_index (numbers, guint32, i));
      if (band != KX_MODEM_BAND_UNKNOWN)
        g_array_append_val (bands, band);
    }
    if (bands->len == 0) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing current band list");
      return FALSE;
    }
  }

  // Both outputs are written only here, after the mode and bands have both been parsed, so a
  // failure leaves the caller's locations untouched.
  if (mode_out)
    *mode_out = mode;
  if (bands_out)
    *bands_out = (GArray *) g_steal_pointer (&bands);
  return TRUE;
}

char *
kx_xmm_build_xact_set_command (const KXModeCombination  *mode,
                               const GArray             *bands,
                               GError                  **error)
{
  // At least one of mode and bands must be given. An absent part leaves its fields empty.
  KX_ASSERT_OUTPUT (mode || bands);

  g_autoptr (GString) command = g_string_new ("+XACT=");
  if (mode) {
    guint allowed = 0;
    guint preferred = 0;
    // The allowed set must map to an AcT value. The preferred set is checked only when it is not
    // NONE, so a NONE preference never causes an error.
    if (!kx::act_value_from_modes (xmm_act, mode->allowed, &allowed) ||
        (mode->preferred != KX_MODEM_MODE_NONE &&
         !kx::act_value_from_modes (xmm_act, mode->preferred, &preferred))) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "No AcT value matches requested mode");
      return NULL;
    }
    // Writes the allowed and preferred fields, then an empty third field. For example, allowed
    // 2G|3G|4G (AcT 6) with preferred 4G (AcT 2) gives "+XACT=6,2,", and with no preference it
    // gives "+XACT=6,,".
    g_string_append_printf (command, "%u", allowed);
    if (mode->preferred != KX_MODEM_MODE_NONE)
      g_string_append_printf (command, ",%u,", preferred);
    else
      g_string_append (command, ",,");
  } else
    g_string_append (command, ",,");

  // The extra comma opens the band field after the empty third field, giving "+XACT=6,2,,"
  // followed by the band numbers. Without bands, the command ends after the third field.
  if (bands) {
    g_string_append_c (command, ',');
    if (!kx::append_band_numbers (command, xmm_band_numbers, bands, error))
      return NULL;
  }
  // Frees the GString shell and returns its buffer, which the caller then owns.
  return g_string_free ((GString *) g_steal_pointer (&command), FALSE);
}

KXModemMode
kx_xmm_get_modem_mode_any (const GArray *combinations)
{
  // The search is delegated to the shared combination helper, which this file adds nothing to.
  return kx::mode_combinations_widest_any (combinations);
}

/* +XCESQ *****************************************************************/

gboolean
kx_xmm_parse_xcesq_query_response (const char  *response,
                                   guint       *out_rxlev,
                                   guint       *out_ber,
                                   guint       *out_rscp,
                                   guint       *out_ecn0,
                                   guint       *out_rsrq,
                                   guint       *out_rsrp,
                                   gint        *out_rssnr,
                                   GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_rxlev);
  KX_ASSERT_OUTPUT (out_ber);
  KX_ASSERT_OUTPUT (out_rscp);
  KX_ASSERT_OUTPUT (out_ecn0);
  KX_ASSERT_OUTPUT (out_rsrq);
  KX_ASSERT_OUTPUT (out_rsrp);
  KX_ASSERT_OUTPUT (out_rssnr);

  // Needs all eight fields, with only the last allowed to be negative, so a reply with any missing
  // field fails to match as a whole.
  static kx::AtPattern xcesq {
    "\\+XCESQ: (\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(-?\\d+)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&xcesq, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse +XCESQ response: %s", response))
    return FALSE;

  /* Group 1 (the GSM network's view of the radio) is not used. */
  struct Level {
    const char *failure;
    guint       value;
  } levels[] = {
    { "Couldn't read RXLEV", 0 }, { "Couldn't read BER", 0 },   { "Couldn't read RSCP", 0 },
    { "Couldn't read Ec/N0", 0 }, { "Couldn't read RSRQ", 0 },  { "Couldn't read RSRP", 0 },
  };
  // Entry i is read from match group i + 2, because group 1 is skipped. So RXLEV comes from group
  // 2 and RSRP from group 7.
  for (guint i = 0; i < G_N_ELEMENTS (levels); i++) {
    if (!kx_get_uint_from_match_info (match_info, i + 2, &levels[i].value)) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, levels[i].failure);
      return FALSE;
    }
  }
  gint rssnr = 0;
  // RSSNR is the only signed field, so it is read separately from the unsigned levels.
  if (!kx_get_int_from_match_info (match_info, 8, &rssnr)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read RSSNR");
    return FALSE;
  }

  *out_rxlev = levels[0].value;
  *out_ber = levels[1].value;
  *out_rscp = levels[2].value;
  *out_ecn0 = levels[3].value;
  *out_rsrq = levels[4].value;
  *out_rsrp = levels[5].value;
  *out_rssnr = rssnr;
  return TRUE;
}

/* SNR in dB from the RSSNR level: half a dB a step from -100 to 100; 255 is
 * not known. */
static gboolean
rssnr_level_to_rssnr (gint level, gpointer log_object, gdouble *out_rssnr)
{
  // Levels from -100 to 100 are accepted. For example, 37 gives 18.5 dB and -100 gives -50 dB. A
  // level of 255 fails without a warning, and any other value fails with a warning.
  if (level >= -100 && level <= 100) {
    *out_rssnr = level * 0.5;
    return TRUE;
  }
  if (level != 255)
    xmm_warn (log_object, "unexpected RSSNR level: %u", (guint) level);
  return FALSE;
}

gboolean
kx_xmm_xcesq_response_to_signal_info (const char  *response,
                                      gpointer     log_object,
                                      KXSignal   **out_gsm,
                                      KXSignal   **out_umts,
                                      KXSignal   **out_lte,
                                      GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  guint rxlev = 0, ber = 0, rscp_level = 0, ecn0_level = 0, rsrq_level = 0, rsrp_level = 0;
  gint rssnr_level = 0;
  if (!kx_xmm_parse_xcesq_query_response (response, &rxlev, &ber, &rscp_level, &ecn0_level,
                                          &rsrq_level, &rsrp_level, &rssnr_level, error))
    return FALSE;

  g_autoptr (KXSignal) gsm = NULL;
  g_autoptr (KXSignal) umts = NULL;
  g_autoptr (KXSignal) lte = NULL;
  // The shared helper builds a record only for a technology whose levels give a value, so any of
  // the three may still be NULL after this call.
  kx::signal_records_from_cesq_levels (rxlev, rscp_level, ecn0_level, rsrq_level, rsrp_level, log_object,
                                       &gsm, &umts, &lte);

  /* With both RSCP and Ec/Io known, the UMTS RSSI follows from them. */
  if (umts && kx_signal_get_rscp (umts) != KX_SIGNAL_UNKNOWN && kx_signal_get_ecio (umts) != KX_SIGNAL_UNKNOWN)
    kx_signal_set_rssi (umts, kx_signal_get_rscp (umts) - kx_signal_get_ecio (umts));

  gdouble value = 0;
  // If there is no LTE record yet, one is created just to hold the SNR, so a valid RSSNR alone is
  // enough for the call to succeed.
  if (rssnr_level_to_rssnr (rssnr_level, log_object, &value))
    kx_signal_set_snr (lte ? lte : (lte = kx_signal_new ()), value);

  // The call fails only when no technology produced any value.
  if (!gsm && !umts && !lte) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't build detailed signal info");
    return FALSE;
  }
  // A record whose location is NULL stays in its g_autoptr and is freed on return.
  if (out_gsm)
    *out_gsm = (KXSignal *) g_steal_pointer (&gsm);
  if (out_umts)
    *out_umts = (KXSignal *) g_steal_pointer (&umts);
  if (out_lte)
    *out_lte = (KXSignal *) g_steal_pointer (&lte);
  return TRUE;
}

/* +XLCSLSR=? *************************************************************/

gboolean
kx_xmm_parse_xlcslsr_test_response (const char  *response,
                                    gboolean    *transport_protocol_invalid_supported,
                                    gboolean    *transport_protocol_supl_supported,
                                    gboolean    *standalone_position_mode_supported,
                                    gboolean    *ms_assisted_based_position_mode_supported,
                                    gboolean    *loc_response_type_nmea_supported,
                                    gboolean    *gnss_type_gps_glonass_supported,
                                    GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  g_auto (GStrv) groups = kx_split_string_groups (kx_strip_tag (response, "+XLCSLSR:"));
  // Twelve fields are needed because the last answer reads field 12.
  if (g_strv_length (groups) < 12) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                         "Unsupported +XLCSLSR format: expected 12 fields");
    return FALSE;
  }

  /* Each answer: whether the list of accepted values of one parameter (by
   * its position from 1) holds one value. */
  const struct {
    gboolean   *out;
    guint       group;
    guint       value;
    const char *name;
  } answers[] = {
    { transport_protocol_invalid_supported,      1,  2, "transport protocol" },
    { transport_protocol_supl_supported,         1,  1, "transport protocol" },
    { standalone_position_mode_supported,        2,  3, "position mode" },
    { ms_assisted_based_position_mode_supported, 2,  2, "position mode" },
    { loc_response_type_nmea_supported,          10, 1, "location response type" },
    { gnss_type_gps_glonass_supported,           12, 0, "gnss type" },
  };
  for (const auto &answer : answers) {
    // Answers the caller did not ask for are not parsed, so a bad field that nobody asked about
    // does not cause an error.
    if (!answer.out)
      continue;
    g_autoptr (GError) inner = NULL;
    g_autoptr (GArray) values = kx_parse_uint_list (groups[answer.group - 1], &inner);
    // Whether or not the parse set an error, a NULL list is reported as an unsupported format.
    if (!values) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                           "Unsupported +XLCSLSR format: invalid %s field format", answer.name);
      return FALSE;
    }
    *answer.out = FALSE;
    for (guint i = 0; i < values->len; i++) {
      if (g_array_index (values, guint32, i) == answer.value)
        *answer.out = TRUE;
    }
  }
  return TRUE;
}

/* +XLCSSLP? **************************************************************/

gboolean
kx_xmm_parse_xlcsslp_query_response (const char  *response,
                                     char       **supl_server,
                                     GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);

  // The address field is anything between commas. The type and port must be digits, and spaces are
  // allowed after the tag.
  static kx::AtPattern xlcsslp { "\\+XLCSSLP:\\s*(\\d+),([^,]*),(\\d+)(?:\\r\\n)?",
                                 (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&xlcsslp, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse +XLCSSLP response: %s", response))
    return FALSE;

  /* Type 0 carries an IPv4 address, type 1 a host name: both are used as
   * they are. */
  guint type = 0;
  if (!kx_get_uint_from_match_info (match_info, 1, &type)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse +XLCSSLP response: %s", response);
    return FALSE;
  }
  // Types other than 0 and 1 are reported as unsupported, which is a different error code from a
  // parse failure.
  if (type > 1) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                         "Unsupported SUPL server address type (%u) in response: %s", type, response);
    return FALSE;
  }
  g_autofree char *address = kx_get_string_unquoted_from_match_info (match_info, 2);
  if (!address) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Missing SUPL server address in response: %s", response);
    return FALSE;
  }
  guint port = 0;
  // A port that is missing or zero counts as invalid.
  if (!kx_get_uint_from_match_info (match_info, 3, &port) || port == 0) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Invalid SUPL address port number in response: %s", response);
    return FALSE;
  }

  // The text is built only when asked for; otherwise the call just validates the reply.
  if (supl_server)
    *supl_server = g_strdup_printf ("%s:%u", address, port);
  return TRUE;
}
