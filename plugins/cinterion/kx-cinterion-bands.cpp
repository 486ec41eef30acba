#include "kx-cinterion-bands.h"

#include <span>

#include "kx-at-toolkit-private.h"
#include "kx-charsets-modem-text-private.h"
#include "kx-common-lists.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

namespace {

/* One bit of one mask word and the band it stands for. */
struct BandBit {
  guint8      word;
  guint8      bit;
  KXModemBand band;
};

} // namespace

static constexpr guint8 W2G = KX_CINTERION_RADIO_BAND_WORD_2G;
static constexpr guint8 W3G = KX_CINTERION_RADIO_BAND_WORD_3G;
static constexpr guint8 W4G = KX_CINTERION_RADIO_BAND_WORD_4G;
static constexpr guint8 W4G2 = KX_CINTERION_RADIO_BAND_WORD_4G_SECOND;

/* The single format: one word for all technologies; bits 11, 23 and 25 and
 * above stand for no band. */
static constexpr BandBit single_bits[] = {
  { 0, 0, KX_MODEM_BAND_EGSM },       { 0, 1, KX_MODEM_BAND_DCS },
  { 0, 2, KX_MODEM_BAND_G850 },       { 0, 3, KX_MODEM_BAND_PCS },
  { 0, 4, KX_MODEM_BAND_UTRAN_1 },    { 0, 5, KX_MODEM_BAND_UTRAN_2 },
  { 0, 6, KX_MODEM_BAND_UTRAN_5 },    { 0, 7, KX_MODEM_BAND_UTRAN_8 },
  { 0, 8, KX_MODEM_BAND_UTRAN_6 },    { 0, 9, KX_MODEM_BAND_UTRAN_4 },
  { 0, 10, KX_MODEM_BAND_UTRAN_19 },  { 0, 12, KX_MODEM_BAND_UTRAN_3 },
  { 0, 13, KX_MODEM_BAND_EUTRAN_1 },  { 0, 14, KX_MODEM_BAND_EUTRAN_2 },
  { 0, 15, KX_MODEM_BAND_EUTRAN_3 },  { 0, 16, KX_MODEM_BAND_EUTRAN_4 },
  { 0, 17, KX_MODEM_BAND_EUTRAN_5 },  { 0, 18, KX_MODEM_BAND_EUTRAN_7 },
  { 0, 19, KX_MODEM_BAND_EUTRAN_8 },  { 0, 20, KX_MODEM_BAND_EUTRAN_17 },
  { 0, 21, KX_MODEM_BAND_EUTRAN_20 }, { 0, 22, KX_MODEM_BAND_EUTRAN_13 },
  { 0, 24, KX_MODEM_BAND_EUTRAN_19 },
};

static constexpr BandBit pls62_bits[] = {
  { W2G, 2, KX_MODEM_BAND_EGSM },      { W2G, 4, KX_MODEM_BAND_DCS },
  { W2G, 5, KX_MODEM_BAND_PCS },       { W2G, 6, KX_MODEM_BAND_G850 },
  { W3G, 0, KX_MODEM_BAND_UTRAN_1 },   { W3G, 1, KX_MODEM_BAND_UTRAN_2 },
  { W3G, 3, KX_MODEM_BAND_UTRAN_4 },   { W3G, 4, KX_MODEM_BAND_UTRAN_5 },
  { W3G, 7, KX_MODEM_BAND_UTRAN_8 },   { W3G, 8, KX_MODEM_BAND_UTRAN_9 },
  { W3G, 18, KX_MODEM_BAND_UTRAN_19 },
  { W4G, 0, KX_MODEM_BAND_EUTRAN_1 },  { W4G, 1, KX_MODEM_BAND_EUTRAN_2 },
  { W4G, 2, KX_MODEM_BAND_EUTRAN_3 },  { W4G, 3, KX_MODEM_BAND_EUTRAN_4 },
  { W4G, 4, KX_MODEM_BAND_EUTRAN_5 },  { W4G, 6, KX_MODEM_BAND_EUTRAN_7 },
  { W4G, 7, KX_MODEM_BAND_EUTRAN_8 },  { W4G, 11, KX_MODEM_BAND_EUTRAN_12 },
  { W4G, 17, KX_MODEM_BAND_EUTRAN_18 }, { W4G, 18, KX_MODEM_BAND_EUTRAN_19 },
  { W4G, 19, KX_MODEM_BAND_EUTRAN_20 }, { W4G, 27, KX_MODEM_BAND_EUTRAN_28 },
};

/* 4G bands that do not fit the first 4G word go to the second. */
static constexpr BandBit default_bits[] = {
  { W2G, 0, KX_MODEM_BAND_EGSM },      { W2G, 1, KX_MODEM_BAND_DCS },
  { W2G, 2, KX_MODEM_BAND_G850 },      { W2G, 3, KX_MODEM_BAND_PCS },
  { W3G, 0, KX_MODEM_BAND_UTRAN_1 },   { W3G, 1, KX_MODEM_BAND_UTRAN_2 },
  { W3G, 2, KX_MODEM_BAND_UTRAN_3 },   { W3G, 3, KX_MODEM_BAND_UTRAN_4 },
  { W3G, 4, KX_MODEM_BAND_UTRAN_5 },   { W3G, 5, KX_MODEM_BAND_UTRAN_6 },
  { W3G, 7, KX_MODEM_BAND_UTRAN_8 },   { W3G, 8, KX_MODEM_BAND_UTRAN_9 },
  { W3G, 18, KX_MODEM_BAND_UTRAN_19 },
  { W4G, 0, KX_MODEM_BAND_EUTRAN_1 },  { W4G, 1, KX_MODEM_BAND_EUTRAN_2 },
  { W4G, 2, KX_MODEM_BAND_EUTRAN_3 },  { W4G, 3, KX_MODEM_BAND_EUTRAN_4 },
  { W4G, 4, KX_MODEM_BAND_EUTRAN_5 },  { W4G, 6, KX_MODEM_BAND_EUTRAN_7 },
  { W4G, 7, KX_MODEM_BAND_EUTRAN_8 },  { W4G, 11, KX_MODEM_BAND_EUTRAN_12 },
  { W4G, 12, KX_MODEM_BAND_EUTRAN_13 }, { W4G, 16, KX_MODEM_BAND_EUTRAN_17 },
  { W4G, 17, KX_MODEM_BAND_EUTRAN_18 }, { W4G, 18, KX_MODEM_BAND_EUTRAN_19 },
  { W4G, 19, KX_MODEM_BAND_EUTRAN_20 }, { W4G, 25, KX_MODEM_BAND_EUTRAN_26 },
  { W4G, 27, KX_MODEM_BAND_EUTRAN_28 }, { W4G, 28, KX_MODEM_BAND_EUTRAN_29 },
  { W4G2, 5, KX_MODEM_BAND_EUTRAN_38 }, { W4G2, 6, KX_MODEM_BAND_EUTRAN_39 },
  { W4G2, 7, KX_MODEM_BAND_EUTRAN_40 }, { W4G2, 8, KX_MODEM_BAND_EUTRAN_41 },
};

static std::span<const BandBit>
family_bits (KXCinterionModemFamily modem_family)
{
  if (modem_family == KX_CINTERION_MODEM_FAMILY_PLS62)
    return pls62_bits;
  return default_bits;
}

/* Appends, in table order, the band of every bit of `word` set in mask. */
static void
append_bands (std::span<const BandBit> bits, guint word, guint32 mask, GArray *bands)
{
  for (const BandBit &b : bits) {
    if (b.word == word && (mask & (1u << b.bit)))
      g_array_append_val (bands, b.band);
  }
}

/* The mask word of a technology name of the multiple format, or -1. */
static gint
word_of_technology (const char *technology)
{
  static constexpr kx::TextRow<gint> technologies[] = {
    { "2G", W2G }, { "3G", W3G }, { "4G", W4G },
  };
  return kx::value_from_text (technologies, technology, -1);
}

/* A hexadecimal mask text of the response (the group `group`). PLS62
 * modems write it in their character set. */
static gboolean
read_mask (GMatchInfo              *match_info,
           guint                    group,
           KXModemCharset           charset,
           KXCinterionModemFamily   modem_family,
           guint32                 *out_mask,
           GError                 **error)
{
  g_autofree char *text = kx_get_string_unquoted_from_match_info (match_info, group);
  if (!text) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Couldn't convert to integer number: no input string");
    return FALSE;
  }

  if (modem_family == KX_CINTERION_MODEM_FAMILY_PLS62) {
    GError *inner = NULL;
    char *utf8 = kx::charsets::modem_str_to_utf8 (text, -1, charset, FALSE, &inner);
    if (!utf8) {
      g_propagate_prefixed_error (error, inner, "Couldn't convert to integer number: ");
      return FALSE;
    }
    g_free (text);
    text = utf8;
  }

  guint mask = 0;
  if (!kx_get_uint_from_hex_str (text, &mask)) {
    /* The converted text may hold anything the modem sent. */
    g_autofree char *shown = kx::input_text (text);
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Couldn't convert to integer number: wrong hex encoding: %s", shown);
    return FALSE;
  }
  *out_mask = mask;
  return TRUE;
}

/* One line of the multiple format: the masks of the line's technology, and
 * for 4G the second word (not on PLS62 modems, which have none). The second
 * mask is never in the modem character set. */
static gboolean
append_multiple_line (GMatchInfo              *match_info,
                      guint                    mask_group,
                      guint                    second_mask_group,
                      KXModemCharset           charset,
                      KXCinterionModemFamily   modem_family,
                      const char              *parse_error,
                      GArray                  *bands,
                      GError                 **error)
{
  g_autofree char *technology = g_match_info_fetch (match_info, 1);
  const gint word = word_of_technology (technology);
  if (word < 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, parse_error);
    return FALSE;
  }

  std::span<const BandBit> bits = family_bits (modem_family);
  guint32 mask = 0;
  if (!read_mask (match_info, mask_group, charset, modem_family, &mask, error))
    return FALSE;
  append_bands (bits, (guint) word, mask, bands);

  if (word == W4G && modem_family != KX_CINTERION_MODEM_FAMILY_PLS62) {
    if (!read_mask (match_info, second_mask_group, charset, KX_CINTERION_MODEM_FAMILY_DEFAULT,
                    &mask, error))
      return FALSE;
    append_bands (bits, W4G2, mask, bands);
  }
  return TRUE;
}

namespace {

/* How one kind of ^SCFG response (test or query) is read. */
struct ScfgReading {
  kx::AtPattern *single;             /* the one "Radio/Band" line */
  guint          single_mask_group;  /* a decimal mask */
  kx::AtPattern *multiple;           /* the "Radio/Band/<n>G" lines */
  guint          mask_group;
  guint          second_mask_group;  /* 4G only */
  const char    *parse_error;
  const char    *no_bands_error;
};

} // namespace

/* The single format's line, matched once: TRUE with its bands appended (or
 * with nothing when it is not there, *found FALSE), FALSE with an error. */
static gboolean
read_single_format (const ScfgReading &reading, const char *response, GArray *bands, gboolean *found,
                    GError **error)
{
  g_autoptr (GMatchInfo) match_info = NULL;
  GError *inner = NULL;
  *found = g_regex_match_full (kx::at_pattern_get (reading.single), response, -1, 0, (GRegexMatchFlags) 0,
                               &match_info, &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }
  if (!*found)
    return TRUE;

  guint mask = 0;
  if (!kx_get_uint_from_match_info (match_info, reading.single_mask_group, &mask) || mask == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, reading.parse_error);
    return FALSE;
  }
  append_bands (single_bits, 0, mask, bands);
  return TRUE;
}

/* Every line of the multiple format, in order, until the first that fails.
 * *found tells whether there was any. */
static gboolean
read_multiple_format (const ScfgReading &reading, const char *response, KXModemCharset charset,
                      KXCinterionModemFamily modem_family, GArray *bands, gboolean *found, GError **error)
{
  GError *inner = NULL;
  *found = FALSE;
  kx::for_each_match_in (reading.multiple, response, &inner, [&] (GMatchInfo *mi) {
      *found = TRUE;
      return append_multiple_line (mi, reading.mask_group, reading.second_mask_group, charset, modem_family,
                                   reading.parse_error, bands, &inner) != FALSE;
    });
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }
  return TRUE;
}

/* Hands out the bands read, or fails when there are none. */
static gboolean
take_bands (const ScfgReading &reading, GArray **bands, GArray **out_bands, GError **error)
{
  if ((*bands)->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, reading.no_bands_error);
    return FALSE;
  }
  *out_bands = (GArray *) g_steal_pointer (bands);
  return TRUE;
}

/* The test response gives the range of each mask: its upper end is the mask
 * of every band the modem has. 4G lines of the default family have a second
 * range for the second word. */
static kx::AtPattern single_test {
  "\\^SCFG:\\s*\"Radio/Band\",\\((?:\")?([0-9]*)(?:\")?-(?:\")?([0-9]*)(?:\")?.*\\)",
  (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
static kx::AtPattern multiple_test {
  "\\^SCFG:\\s*\"Radio/Band/([234]G)\","
  "\\(\"?([0-9A-Fa-fx]*)\"?-\"?([0-9A-Fa-fx]*)\"?\\)"
  "(,*\\(\"?([0-9A-Fa-fx]*)\"?-\"?([0-9A-Fa-fx]*)\"?\\))?" };

static const ScfgReading test_reading = {
  &single_test, 2, &multiple_test, 3, 6,
  "Couldn't parse ^SCFG=? response", "No valid bands found in ^SCFG=? response",
};

/* The query response gives the masks. The modem writes the single format's
 * mask as a decimal number, although in the hexadecimal digits the pattern
 * admits. */
static kx::AtPattern single_query { "\\^SCFG:\\s*\"Radio/Band\",\\s*\"?([0-9a-fA-F]*)\"?" };
static kx::AtPattern multiple_query {
  "\\^SCFG:\\s*\"Radio/Band/([234]G)\",\"?([0-9A-Fa-fx]*)\"?,?\"?([0-9A-Fa-fx]*)?\"?" };

static const ScfgReading query_reading = {
  &single_query, 1, &multiple_query, 2, 3,
  "Couldn't parse ^SCFG? response", "No valid bands found in ^SCFG response",
};

/* AT^SCFG=? ****************************************************************/

gboolean
kx_cinterion_parse_scfg_test (const char                  *response,
                              KXCinterionModemFamily       modem_family,
                              KXModemCharset               charset,
                              GArray                     **supported_bands,
                              KXCinterionRadioBandFormat  *format,
                              GError                     **error)
{
  KX_ASSERT_OUTPUT (supported_bands);
  KX_ASSERT_OUTPUT (format);

  if (!response) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing response");
    return FALSE;
  }

  g_autoptr (GArray) bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  gboolean single = FALSE;
  gboolean multiple = FALSE;
  if (!read_single_format (test_reading, response, bands, &single, error))
    return FALSE;
  if (!single && !read_multiple_format (test_reading, response, charset, modem_family, bands, &multiple, error))
    return FALSE;
  if (!take_bands (test_reading, &bands, supported_bands, error))
    return FALSE;
  *format = multiple ? KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE : KX_CINTERION_RADIO_BAND_FORMAT_SINGLE;
  return TRUE;
}

/* AT^SCFG? *****************************************************************/

gboolean
kx_cinterion_parse_scfg_response (const char                  *response,
                                  KXCinterionModemFamily       modem_family,
                                  KXModemCharset               charset,
                                  GArray                     **current_bands,
                                  KXCinterionRadioBandFormat   format,
                                  GError                     **error)
{
  KX_ASSERT_OUTPUT (current_bands);
  KX_ASSERT_OUTPUT (format == KX_CINTERION_RADIO_BAND_FORMAT_SINGLE ||
                    format == KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE);

  if (!response) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing response");
    return FALSE;
  }

  g_autoptr (GArray) bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  gboolean found = FALSE;
  if (format == KX_CINTERION_RADIO_BAND_FORMAT_SINGLE) {
    if (!read_single_format (query_reading, response, bands, &found, error))
      return FALSE;
  } else {
    if (!read_multiple_format (query_reading, response, charset, modem_family, bands, &found, error))
      return FALSE;
  }
  return take_bands (query_reading, &bands, current_bands, error);
}

/* Writing bands ************************************************************/

static gboolean
is_any_band (GArray *bands)
{
  return bands->len == 1 && g_array_index (bands, KXModemBand, 0) == KX_MODEM_BAND_ANY;
}

/* Sets, for every table bit whose band is requested, that bit of its word. */
static void
set_requested_bits (std::span<const BandBit> bits, GArray *bands, guint32 *words)
{
  for (const BandBit &b : bits) {
    if (kx_common_bands_garray_lookup (bands, b.band))
      words[b.word] |= 1u << b.bit;
  }
}

/* The single-format 2G masks the modem takes: EGSM, DCS, EGSM+DCS, G850,
 * EGSM+G850, PCS, DCS+PCS, G850+PCS and all four; bit n stands for mask n. */
static constexpr guint32 SINGLE_2G_COMBINATIONS = 0x953E;

static gboolean
single_word_accepted (guint32 word, gboolean only_2g)
{
  if (!only_2g)
    return word != 0;
  return word <= 15 && (SINGLE_2G_COMBINATIONS & (1u << word));
}

gboolean
kx_cinterion_build_band (GArray                      *bands,
                         const guint32               *supported_radio_band,
                         gboolean                     only_2g,
                         KXCinterionRadioBandFormat   format,
                         KXCinterionModemFamily       modem_family,
                         guint32                     *out_radio_band,
                         GError                     **error)
{
  KX_ASSERT_OUTPUT (out_radio_band);
  KX_RETURN_VAL_IF_FAIL (bands != NULL, FALSE);

  guint32 words[KX_CINTERION_RADIO_BAND_N_WORDS] = { 0, 0, 0, 0 };
  gboolean accepted;

  if (format == KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE) {
    if (is_any_band (bands)) {
      if (supported_radio_band)
        for (guint i = 0; i < KX_CINTERION_RADIO_BAND_N_WORDS; i++)
          words[i] = supported_radio_band[i];
    } else {
      set_requested_bits (family_bits (modem_family), bands, words);
    }
    /* A PLS62 modem refuses to leave a technology without bands. */
    accepted = modem_family != KX_CINTERION_MODEM_FAMILY_PLS62 ||
               (words[W2G] != 0 && words[W3G] != 0 && words[W4G] != 0);
  } else {
    if (is_any_band (bands))
      words[0] = supported_radio_band ? supported_radio_band[0] : 0;
    else
      set_requested_bits (single_bits, bands, words);
    accepted = single_word_accepted (words[0], only_2g);
  }

  if (!accepted) {
    g_autofree char *text = kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data,
                                                          bands->len);
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "The given band combination is not supported: '%s'", text);
    return FALSE;
  }
  for (guint i = 0; i < KX_CINTERION_RADIO_BAND_N_WORDS; i++)
    out_radio_band[i] = words[i];
  return TRUE;
}
