#include "kx-telit-commands.h"

#include <cerrno>
#include <cstring>
#include <array>
#include <initializer_list>
#include <span>

#include "kx-at-toolkit-private.h"
#include "kx-band-numbers-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

#define telit_dbg(obj, ...) \
  _kx_log ((obj), "shared-telit", G_STRLOC, __func__, KX_LOG_LEVEL_DEBUG, __VA_ARGS__)

/* The #BND tables ********************************************************
 *
 * #BND carries a 2G value, a 3G value and a 4G bit mask. A 2G or 3G value is
 * a position in a table of band sets, each set a mask of bits that stand for
 * bands. */

namespace {

/* A band and its bit in the masks of a table. */
struct BandBit {
  KXModemBand band;
  guint       bit;
};

/* The values of one technology: the band set of each value (its position),
 * and the bands with their bits in the order a reply lists them. */
struct ValueTable {
  const char               *tag;
  const char               *group;
  std::span<const guint64>  masks;
  std::span<const BandBit>  bits;
};

} // namespace

static constexpr BandBit telit_2g_bits[] = {
  { KX_MODEM_BAND_EGSM, 0 }, { KX_MODEM_BAND_DCS, 1 }, { KX_MODEM_BAND_PCS, 2 }, { KX_MODEM_BAND_G850, 3 },
};

static constexpr guint64 telit_2g_masks[] = { 3, 5, 10, 12, 7, 15 };

/* UTRAN bands 1 to 19 have a bit, n-1 for band n; a reply lists them in the
 * order of their band values. */
static constexpr guint TELIT_LAST_UTRAN = 19;

static constexpr gsize
count_telit_utran_bands ()
{
  gsize n = 0;
  for (const kx::NumberedBand &row : kx::utran_bands)
    n += row.number <= TELIT_LAST_UTRAN;
  return n;
}

static constexpr auto telit_3g_bits = [] {
  std::array<BandBit, count_telit_utran_bands ()> bits {};
  gsize i = 0;
  for (const kx::NumberedBand &row : kx::utran_bands) {
    if (row.number <= TELIT_LAST_UTRAN)
      bits[i++] = { row.band, row.number - 1 };
  }
  return bits;
}();

static constexpr guint64
utran_set (std::initializer_list<guint> numbers)
{
  guint64 mask = 0;
  for (guint n : numbers)
    mask |= G_GUINT64_CONSTANT (1) << (n - 1);
  return mask;
}

/* The two numberings of 3G values; the first twelve are the same in both. */
static constexpr guint64 telit_3g_default_masks[] = {
  utran_set ({ 1 }), utran_set ({ 2 }), utran_set ({ 5 }), utran_set ({ 1, 2, 5 }),
  utran_set ({ 2, 5 }), utran_set ({ 8 }), utran_set ({ 1, 8 }), utran_set ({ 4 }),
  utran_set ({ 1, 5 }), utran_set ({ 1, 5, 8 }), utran_set ({ 2, 4, 5 }), utran_set ({ 1, 2, 4, 5, 8 }),
  utran_set ({ 6 }), utran_set ({ 3 }), utran_set ({ 1, 2, 4, 5, 6 }), utran_set ({ 1, 3, 8 }),
  utran_set ({ 5, 8 }), utran_set ({ 2, 4, 5, 6 }), utran_set ({ 1, 5, 6, 8 }), utran_set ({ 2, 6 }),
  utran_set ({ 5, 6 }), utran_set ({ 2, 5, 6 }), utran_set ({ 1, 3, 5, 8 }), utran_set ({ 1, 3 }),
  utran_set ({ 1, 2, 4, 5 }), utran_set ({ 19 }), utran_set ({ 1, 5, 6, 8, 19 }),
};

static constexpr guint64 telit_3g_alternate_masks[] = {
  utran_set ({ 1 }), utran_set ({ 2 }), utran_set ({ 5 }), utran_set ({ 1, 2, 5 }),
  utran_set ({ 2, 5 }), utran_set ({ 8 }), utran_set ({ 1, 8 }), utran_set ({ 4 }),
  utran_set ({ 1, 5 }), utran_set ({ 1, 5, 8 }), utran_set ({ 2, 4, 5 }), utran_set ({ 1, 2, 4, 5, 8 }),
  utran_set ({ 1, 3, 5, 8 }), utran_set ({ 3 }), utran_set ({ 1, 3, 5 }), utran_set ({ 3, 5 }),
  utran_set ({ 1, 2, 3, 4, 5, 8 }), utran_set ({ 1, 2, 8 }), utran_set ({ 1, 2, 4, 5, 8, 9, 19 }),
  utran_set ({ 1, 2, 4, 5, 6, 8, 9, 19 }),
};

static constexpr ValueTable telit_2g { "2G", "Bands2G", telit_2g_masks, telit_2g_bits };
static constexpr ValueTable telit_3g_default { "3G", "Bands3G", telit_3g_default_masks, telit_3g_bits };
static constexpr ValueTable telit_3g_alternate { "3G", "Bands3G", telit_3g_alternate_masks, telit_3g_bits };

static const ValueTable &
telit_3g (gboolean alternate)
{
  return alternate ? telit_3g_alternate : telit_3g_default;
}

/* E-UTRAN band n is bit n-1 of the 4G mask, for n up to 44. */
static constexpr guint TELIT_LAST_EUTRAN = 44;

/* #BND= ******************************************************************/

/* The mask of the listed bands that the table has bits for. */
static guint64
table_mask (const ValueTable &table, const GArray *bands)
{
  guint64 mask = 0;
  for (guint i = 0; i < bands->len; i++) {
    for (const BandBit &bit : table.bits) {
      if (bit.band == g_array_index (bands, KXModemBand, i))
        mask |= G_GUINT64_CONSTANT (1) << bit.bit;
    }
  }
  return mask;
}

/* The first value of exactly this set; -1 when there is none. */
static gint
table_value (const ValueTable &table, guint64 mask)
{
  for (gsize value = 0; value < table.masks.size (); value++) {
    if (table.masks[value] == mask)
      return (gint) value;
  }
  return -1;
}

char *
kx_telit_build_bnd_request (GArray      *bands,
                            gboolean     modem_is_2g,
                            gboolean     modem_is_3g,
                            gboolean     modem_is_4g,
                            gboolean     modem_alternate_3g_bands,
                            GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (bands != NULL, NULL);

  if (!modem_is_2g && !modem_is_3g && !modem_is_4g) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "No 2G, 3G or 4G technology to set bands for");
    return NULL;
  }

  /* The 2G and 3G values of the listed bands of the technologies the modem
   * has: none for no such band, an error for a set without a value. */
  struct {
    gboolean          used;
    const ValueTable &table;
    gint              value;
  } technologies[] = {
    { modem_is_2g, telit_2g, -1 },
    { modem_is_3g, telit_3g (modem_alternate_3g_bands), -1 },
  };
  for (auto &technology : technologies) {
    const guint64 mask = technology.used ? table_mask (technology.table, bands) : 0;
    if (mask == 0)
      continue;
    technology.value = table_value (technology.table, mask);
    if (technology.value < 0) {
      g_autofree char *text = kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data, bands->len);
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Couldn't find matching %s bands Telit value for band combination: '%s'",
                           technology.table.tag, text);
      return NULL;
    }
  }

  guint64 mask_4g = 0;
  for (guint i = 0; modem_is_4g && i < bands->len; i++) {
    const guint n = kx::eutran_number_from_band (g_array_index (bands, KXModemBand, i));
    if (n >= 1 && n <= TELIT_LAST_EUTRAN)
      mask_4g |= G_GUINT64_CONSTANT (1) << (n - 1);
  }

  for (const auto &technology : technologies) {
    if (technology.used && technology.value < 0) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                   "None or invalid %s bands combination in the provided list", technology.table.tag);
      return NULL;
    }
  }
  if (modem_is_4g && mask_4g == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                         "None or invalid 4G bands combination in the provided list");
    return NULL;
  }

  /* The 2G, 3G and 4G fields in this order, a technology the modem does not
   * have as 0 and trailing ones left out. */
  GString *command = g_string_new ("#BND=");
  g_string_append_printf (command, "%d", modem_is_2g ? technologies[0].value : 0);
  if (modem_is_3g || modem_is_4g)
    g_string_append_printf (command, ",%d", modem_is_3g ? technologies[1].value : 0);
  if (modem_is_4g)
    g_string_append_printf (command, ",%" G_GUINT64_FORMAT, mask_4g);
  return g_string_free (command, FALSE);
}

/* #BND=? and #BND? *******************************************************/

static void
append_band (GArray *bands, KXModemBand band)
{
  if (!kx_common_bands_garray_lookup (bands, band))
    g_array_append_val (bands, band);
}

/* A named group with text in it, or NULL. */
static char *
fetch_group (GMatchInfo *match_info, const char *name)
{
  char *text = g_match_info_fetch_named (match_info, name);
  if (text && !*text)
    g_clear_pointer (&text, g_free);
  return text;
}

/* The bands of the 2G or 3G values in the reply, a value or a list and
 * ranges of them. */
static gboolean
append_table_bands (GArray            *bands,
                    GMatchInfo        *match_info,
                    const ValueTable  &table,
                    gpointer           log_object,
                    GError           **error)
{
  g_autofree char *text = fetch_group (match_info, table.group);
  if (!text) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Could not find %s band values from response", table.tag);
    return FALSE;
  }
  GError *inner = NULL;
  g_autoptr (GArray) values = kx_parse_uint_list (text, &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }
  for (guint i = 0; values && i < values->len; i++) {
    const guint value = g_array_index (values, guint32, i);
    if (value >= table.masks.size ()) {
      telit_dbg (log_object, "unhandled telit %s band value configuration: %u", table.tag, value);
      continue;
    }
    for (const BandBit &bit : table.bits) {
      if (table.masks[value] & (G_GUINT64_CONSTANT (1) << bit.bit))
        append_band (bands, bit.band);
    }
  }
  return TRUE;
}

static gboolean
telit_get_2g_kx_bands (GArray *bands, GMatchInfo *match_info, gpointer log_object, GError **error)
{
  return append_table_bands (bands, match_info, telit_2g, log_object, error);
}

static gboolean
telit_get_3g_kx_bands (GArray     *bands,
                       GMatchInfo *match_info,
                       gboolean    modem_alternate_3g_bands,
                       gpointer    log_object,
                       GError    **error)
{
  return append_table_bands (bands, match_info, telit_3g (modem_alternate_3g_bands), log_object, error);
}

static gboolean
append_4g_bands (GArray *bands, GMatchInfo *match_info, GError **error)
{
  g_autofree char *text = fetch_group (match_info, "Bands4G");
  if (!text) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Could not find 4G band flags from response");
    return FALSE;
  }
  /* The whole mask, or of a test response's range "low-high" its high end:
   * a bit mask, never a range of values to list. */
  g_auto (GStrv) pieces = g_strsplit (text, "-", -1);
  const char *mask_text = pieces[0] && pieces[1] ? pieces[1] : text;
  guint64 mask = 0;
  if (!kx_get_u64_from_str (mask_text, &mask)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Could not parse 4G band mask from string: '%s'", text);
    return FALSE;
  }
  for (guint n = 1; n <= TELIT_LAST_EUTRAN; n++) {
    /* Bits 14 and 15 stand for E-UTRAN bands 15 and 16, which have no band
     * value. */
    const KXModemBand band = kx::eutran_band_from_number (n);
    if ((mask & (G_GUINT64_CONSTANT (1) << (n - 1))) && band != KX_MODEM_BAND_UNKNOWN)
      append_band (bands, band);
  }
  return TRUE;
}

static GArray *
common_parse_bnd_response (const char     *response,
                           kx::AtPattern  *pattern,
                           gboolean        modem_is_2g,
                           gboolean        modem_is_3g,
                           gboolean        modem_is_4g,
                           gboolean        modem_alternate_3g_bands,
                           gpointer        log_object,
                           GError        **error)
{
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (pattern, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Could not parse response '%s'", response))
    return NULL;

  /* Zero-terminated: callers may walk it up to the 0. */
  g_autoptr (GArray) bands = g_array_new (TRUE, FALSE, sizeof (KXModemBand));
  if (modem_is_2g && !telit_get_2g_kx_bands (bands, match_info, log_object, error))
    return NULL;
  if (modem_is_3g && !telit_get_3g_kx_bands (bands, match_info, modem_alternate_3g_bands, log_object, error))
    return NULL;
  if (modem_is_4g && !append_4g_bands (bands, match_info, error))
    return NULL;
  return (GArray *) g_steal_pointer (&bands);
}

GArray *
kx_telit_parse_bnd_test_response (const char  *response,
                                  gboolean     modem_is_2g,
                                  gboolean     modem_is_3g,
                                  gboolean     modem_is_4g,
                                  gboolean     modem_alternate_3g_bands,
                                  gpointer     log_object,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);

  static kx::AtPattern bnd_test {
    "#BND:\\s*\\((?P<Bands2G>[0-9\\-,]*)\\)(,\\s*\\((?P<Bands3G>[0-9\\-,]*)\\))?(,\\s*\\((?P<Bands4G>[0-9\\-,]*)\\))?",
    G_REGEX_RAW };
  return common_parse_bnd_response (response, &bnd_test, modem_is_2g, modem_is_3g, modem_is_4g,
                                    modem_alternate_3g_bands, log_object, error);
}

GArray *
kx_telit_parse_bnd_query_response (const char  *response,
                                   gboolean     modem_is_2g,
                                   gboolean     modem_is_3g,
                                   gboolean     modem_is_4g,
                                   gboolean     modem_alternate_3g_bands,
                                   gpointer     log_object,
                                   GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);

  static kx::AtPattern bnd_query {
    "#BND:\\s*(?P<Bands2G>\\d+)(,\\s*(?P<Bands3G>\\d+))?(,\\s*(?P<Bands4G>\\d+))?", G_REGEX_RAW };
  return common_parse_bnd_response (response, &bnd_query, modem_is_2g, modem_is_3g, modem_is_4g,
                                    modem_alternate_3g_bands, log_object, error);
}

/* #QSS? ******************************************************************/

/* One "%d" of scanf: white space, a sign, digits; a number outside gint is
 * not read. */
static gboolean
scan_int (const char **text, gint *out)
{
  const char *p = *text;
  while (g_ascii_isspace (*p))
    p++;
  const char *digits = p + (*p == '+' || *p == '-');
  if (!g_ascii_isdigit (*digits))
    return FALSE;
  char *end = NULL;
  errno = 0;
  const gint64 value = g_ascii_strtoll (p, &end, 10);
  if (errno != 0 || value < G_MININT || value > G_MAXINT)
    return FALSE;
  *out = (gint) value;
  *text = end;
  return TRUE;
}

/* The response read as the format "#QSS: %d,%d", the blank matching any white
 * space or none. */
static gboolean
scan_qss (const char *response, gint *out_first, gint *out_status)
{
  if (!g_str_has_prefix (response, "#QSS:"))
    return FALSE;
  const char *p = response + strlen ("#QSS:");
  while (g_ascii_isspace (*p))
    p++;
  if (!scan_int (&p, out_first) || *p != ',')
    return FALSE;
  p++;
  return scan_int (&p, out_status);
}

KXTelitQssStatus
kx_telit_parse_qss_query (const char  *response,
                          GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, -1);

  gint first = 0;
  gint status = 0;
  if (!scan_qss (response, &first, &status)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Could not parse \"#QSS?\" response: %s", response);
    return -1;
  }
  if (status < 0 || status > 3) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown QSS status value given: %d", status);
    return -1;
  }
  return status;
}

/* Modes ******************************************************************/

GArray *
kx_telit_build_modes_list (void)
{
  static constexpr KXModemMode M2G = KX_MODEM_MODE_2G;
  static constexpr KXModemMode M3G = KX_MODEM_MODE_3G;
  static constexpr KXModemMode M4G = KX_MODEM_MODE_4G;
  static constexpr KXModeCombination combinations[] = {
    { M2G, KX_MODEM_MODE_NONE },
    { M3G, KX_MODEM_MODE_NONE },
    { M2G | M3G, KX_MODEM_MODE_NONE },
    { M4G, KX_MODEM_MODE_NONE },
    { M2G | M4G, KX_MODEM_MODE_NONE },
    { M3G | M4G, KX_MODEM_MODE_NONE },
    { M2G | M3G | M4G, KX_MODEM_MODE_NONE },
  };

  GArray *modes = g_array_sized_new (FALSE, FALSE, sizeof (KXModeCombination), G_N_ELEMENTS (combinations));
  g_array_append_vals (modes, combinations, G_N_ELEMENTS (combinations));
  return modes;
}
