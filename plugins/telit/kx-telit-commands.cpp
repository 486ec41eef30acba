#include "kx-telit-commands.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <span>

#include "kx-at-toolkit-private.h"
#include "kx-band-numbers-private.h"
#include "kx-errors.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"

#define telit_dbg(obj, ...) \
  _kx_log ((obj), "shared-telit", G_STRLOC, __func__, KX_LOG_LEVEL_DEBUG, __VA_ARGS__)

/* The #BND tables ********************************************************/

/* 2G values: bit 0 EGSM, 1 DCS, 2 PCS, 3 G850. */
static constexpr KXModemBand telit_2g_bands[] = {
  KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_PCS, KX_MODEM_BAND_G850,
};

/* The 2G bands of each 2G value (its position). */
static constexpr guint telit_2g_masks[] = { 3, 5, 10, 12, 7, 15 };

/* The UTRAN band numbers of a 3G value as a mask, bit n-1 for band n. */
static constexpr guint64
utran_set (std::initializer_list<guint> numbers)
{
  guint64 mask = 0;
  for (guint n : numbers)
    mask |= G_GUINT64_CONSTANT (1) << (n - 1);
  return mask;
}

/* The 3G values (positions) of the two numberings; the first twelve are the
 * same in both. */
static constexpr guint64 telit_3g_default[] = {
  utran_set ({ 1 }), utran_set ({ 2 }), utran_set ({ 5 }), utran_set ({ 1, 2, 5 }),
  utran_set ({ 2, 5 }), utran_set ({ 8 }), utran_set ({ 1, 8 }), utran_set ({ 4 }),
  utran_set ({ 1, 5 }), utran_set ({ 1, 5, 8 }), utran_set ({ 2, 4, 5 }), utran_set ({ 1, 2, 4, 5, 8 }),
  utran_set ({ 6 }), utran_set ({ 3 }), utran_set ({ 1, 2, 4, 5, 6 }), utran_set ({ 1, 3, 8 }),
  utran_set ({ 5, 8 }), utran_set ({ 2, 4, 5, 6 }), utran_set ({ 1, 5, 6, 8 }), utran_set ({ 2, 6 }),
  utran_set ({ 5, 6 }), utran_set ({ 2, 5, 6 }), utran_set ({ 1, 3, 5, 8 }), utran_set ({ 1, 3 }),
  utran_set ({ 1, 2, 4, 5 }), utran_set ({ 19 }), utran_set ({ 1, 5, 6, 8, 19 }),
};

static constexpr guint64 telit_3g_alternate[] = {
  utran_set ({ 1 }), utran_set ({ 2 }), utran_set ({ 5 }), utran_set ({ 1, 2, 5 }),
  utran_set ({ 2, 5 }), utran_set ({ 8 }), utran_set ({ 1, 8 }), utran_set ({ 4 }),
  utran_set ({ 1, 5 }), utran_set ({ 1, 5, 8 }), utran_set ({ 2, 4, 5 }), utran_set ({ 1, 2, 4, 5, 8 }),
  utran_set ({ 1, 3, 5, 8 }), utran_set ({ 3 }), utran_set ({ 1, 3, 5 }), utran_set ({ 3, 5 }),
  utran_set ({ 1, 2, 3, 4, 5, 8 }), utran_set ({ 1, 2, 8 }), utran_set ({ 1, 2, 4, 5, 8, 9, 19 }),
  utran_set ({ 1, 2, 4, 5, 6, 8, 9, 19 }),
};

static std::span<const guint64>
telit_3g_table (gboolean alternate)
{
  if (alternate)
    return telit_3g_alternate;
  return telit_3g_default;
}

/* UTRAN bands 1 to 19 have a 3G mask bit; E-UTRAN bands 1 to 44 a 4G one. */
static constexpr guint TELIT_LAST_UTRAN = 19;
static constexpr guint TELIT_LAST_EUTRAN = 44;

/* #BND= ******************************************************************/

char *
kx_telit_build_bnd_request (GArray      *bands,
                            gboolean     modem_is_2g,
                            gboolean     modem_is_3g,
                            gboolean     modem_is_4g,
                            gboolean     modem_alternate_3g_bands,
                            GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (bands != NULL, "bands != NULL", NULL);

  if (!modem_is_2g && !modem_is_3g && !modem_is_4g) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "No 2G, 3G or 4G technology to set bands for");
    return NULL;
  }
  const std::span<const guint64> table_3g = telit_3g_table (modem_alternate_3g_bands);

  guint mask_2g = 0;
  guint64 mask_3g = 0;
  guint64 mask_4g = 0;
  for (guint i = 0; i < bands->len; i++) {
    const KXModemBand band = g_array_index (bands, KXModemBand, i);
    if (modem_is_2g && kx_common_band_is_gsm (band)) {
      for (guint bit = 0; bit < G_N_ELEMENTS (telit_2g_bands); bit++) {
        if (telit_2g_bands[bit] == band)
          mask_2g |= 1u << bit;
      }
    }
    const guint utran = kx::utran_number_from_band (band);
    if (modem_is_3g && utran >= 1 && utran <= TELIT_LAST_UTRAN)
      mask_3g |= G_GUINT64_CONSTANT (1) << (utran - 1);
    const guint eutran = kx::eutran_number_from_band (band);
    if (modem_is_4g && eutran >= 1 && eutran <= TELIT_LAST_EUTRAN)
      mask_4g |= G_GUINT64_CONSTANT (1) << (eutran - 1);
  }

  gint value_2g = -1;
  gint value_3g = -1;
  if (bands->len > 0) {
    for (guint value = 0; value < G_N_ELEMENTS (telit_2g_masks) && value_2g < 0; value++) {
      if (telit_2g_masks[value] == mask_2g)
        value_2g = (gint) value;
    }
    if (mask_2g != 0 && value_2g < 0) {
      g_autofree char *text = kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data, bands->len);
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                   "Couldn't find matching 2G bands Telit value for band combination: '%s'", text);
      return NULL;
    }
    for (guint value = 0; mask_3g != 0 && value < table_3g.size () && value_3g < 0; value++) {
      if (table_3g[value] == mask_3g)
        value_3g = (gint) value;
    }
    if (mask_3g != 0 && value_3g < 0) {
      g_autofree char *text = kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data, bands->len);
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                   "Couldn't find matching 3G bands Telit value for band combination: '%s'", text);
      return NULL;
    }
  }

  if (modem_is_2g && value_2g < 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                         "None or invalid 2G bands combination in the provided list");
    return NULL;
  }
  if (modem_is_3g && value_3g < 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                         "None or invalid 3G bands combination in the provided list");
    return NULL;
  }
  if (modem_is_4g && mask_4g == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                         "None or invalid 4G bands combination in the provided list");
    return NULL;
  }

  /* The 2G, 3G and 4G fields in this order, a technology the modem does not
   * have as 0 and trailing ones left out. */
  GString *command = g_string_new ("#BND=");
  g_string_append_printf (command, "%d", modem_is_2g ? value_2g : 0);
  if (modem_is_3g || modem_is_4g)
    g_string_append_printf (command, ",%d", modem_is_3g ? value_3g : 0);
  if (modem_is_4g)
    g_string_append_printf (command, ",%" G_GUINT64_FORMAT, mask_4g);
  return g_string_free (command, FALSE);
}

/* #BND=? and #BND? *******************************************************/

namespace {

struct BndParse {
  gboolean                  modem_is_2g;
  gboolean                  modem_is_3g;
  gboolean                  modem_is_4g;
  std::span<const guint64>  table_3g;
  gpointer                  log_object;
};

} // namespace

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

/* The values of a 2G or 3G group, a list or ranges of them. */
static GArray *
fetch_values (GMatchInfo *match_info, const char *name, const char *missing, GError **error)
{
  g_autofree char *text = fetch_group (match_info, name);
  if (!text) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, missing);
    return NULL;
  }
  GError *inner = NULL;
  GArray *values = kx_parse_uint_list (text, &inner);
  if (inner)
    g_propagate_error (error, inner);
  return values;
}

static gboolean
append_2g_bands (GArray *bands, GMatchInfo *match_info, const BndParse &parse, GError **error)
{
  g_autoptr (GArray) values = fetch_values (match_info, "Bands2G", "Could not find 2G band values from response",
                                            error);
  if (!values)
    return FALSE;
  for (guint i = 0; i < values->len; i++) {
    const guint value = g_array_index (values, guint32, i);
    if (value >= G_N_ELEMENTS (telit_2g_masks)) {
      telit_dbg (parse.log_object, "unhandled telit 2G band value configuration: %u", value);
      continue;
    }
    for (guint bit = 0; bit < G_N_ELEMENTS (telit_2g_bands); bit++) {
      if (telit_2g_masks[value] & (1u << bit))
        append_band (bands, telit_2g_bands[bit]);
    }
  }
  return TRUE;
}

static gboolean
append_3g_bands (GArray *bands, GMatchInfo *match_info, const BndParse &parse, GError **error)
{
  g_autoptr (GArray) values = fetch_values (match_info, "Bands3G", "Could not find 3G band values from response",
                                            error);
  if (!values)
    return FALSE;
  for (guint i = 0; i < values->len; i++) {
    const guint value = g_array_index (values, guint32, i);
    if (value >= parse.table_3g.size ()) {
      telit_dbg (parse.log_object, "unhandled telit 3G band value configuration: %u", value);
      continue;
    }
    /* In the order of the band values. */
    for (const kx::NumberedBand &utran : kx::utran_bands) {
      if (utran.number <= 64 && (parse.table_3g[value] & (G_GUINT64_CONSTANT (1) << (utran.number - 1))))
        append_band (bands, utran.band);
    }
  }
  return TRUE;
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
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Could not parse 4G band mask from string: '%s'", text);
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
common_parse_bnd_response (const char      *response,
                           kx::AtPattern   *pattern,
                           const BndParse  &parse,
                           GError         **error)
{
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (pattern, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Could not parse response '%s'", response))
    return NULL;

  /* Zero-terminated: callers may walk it up to the 0. */
  g_autoptr (GArray) bands = g_array_new (TRUE, FALSE, sizeof (KXModemBand));
  if (parse.modem_is_2g && !append_2g_bands (bands, match_info, parse, error))
    return NULL;
  if (parse.modem_is_3g && !append_3g_bands (bands, match_info, parse, error))
    return NULL;
  if (parse.modem_is_4g && !append_4g_bands (bands, match_info, error))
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
  KX_RETURN_VAL_IF_FAIL (response != NULL, "response != NULL", NULL);

  static kx::AtPattern bnd_test {
    "#BND:\\s*\\((?P<Bands2G>[0-9\\-,]*)\\)(,\\s*\\((?P<Bands3G>[0-9\\-,]*)\\))?(,\\s*\\((?P<Bands4G>[0-9\\-,]*)\\))?",
    G_REGEX_RAW };
  const BndParse parse = { modem_is_2g, modem_is_3g, modem_is_4g, telit_3g_table (modem_alternate_3g_bands),
                           log_object };
  return common_parse_bnd_response (response, &bnd_test, parse, error);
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
  KX_RETURN_VAL_IF_FAIL (response != NULL, "response != NULL", NULL);

  static kx::AtPattern bnd_query {
    "#BND:\\s*(?P<Bands2G>\\d+)(,\\s*(?P<Bands3G>\\d+))?(,\\s*(?P<Bands4G>\\d+))?", G_REGEX_RAW };
  const BndParse parse = { modem_is_2g, modem_is_3g, modem_is_4g, telit_3g_table (modem_alternate_3g_bands),
                           log_object };
  return common_parse_bnd_response (response, &bnd_query, parse, error);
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
  KX_RETURN_VAL_IF_FAIL (response != NULL, "response != NULL", -1);

  gint first = 0;
  gint status = 0;
  if (!scan_qss (response, &first, &status)) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Could not parse \"#QSS?\" response: %s", response);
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
