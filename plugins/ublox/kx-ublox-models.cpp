/*
 * Holds fixed knowledge about u-blox models and uses it to work with the +URAT and +UBANDSEL
 * commands. One table lists, per model name prefix, its feature support, the technologies it has,
 * and its 2G, 3G and 4G bands. A second table maps each +UBANDSEL frequency in MHz to the bands of
 * each technology, and a third maps each +URAT AcT value to a set of modes. Every model-based
 * function finds its row through find_model, which takes the first row whose name is a prefix of
 * the given model. Band lists are read through listed, which trims each fixed array at its first
 * empty slot.
 */
#include "kx-ublox-models.h"

#include <initializer_list>
#include <span>

#include "kx-at-toolkit-private.h"
#include "kx-band-mode-filter.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-mode-combinations-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"
#include "kx-response-text.h"
#include "kx-ublox-private.h"

namespace {

// Short names keep the table rows readable; they mean the same as the KX_MODEM_MODE values they
// copy.
constexpr KXModemMode M2G = KX_MODEM_MODE_2G;
constexpr KXModemMode M3G = KX_MODEM_MODE_3G;
constexpr KXModemMode M4G = KX_MODEM_MODE_4G;
// A model with exactly this mode needs no filtering, so kx_ublox_filter_supported_modes returns
// its input unchanged for it.
constexpr KXModemMode M2G3G4G = M2G | M3G | M4G;

// Short names for the three support columns of each model row.
constexpr KXUbloxSupport SUP = KX_UBLOX_SUPPORT_SUPPORTED;
constexpr KXUbloxSupport UNSUP = KX_UBLOX_SUPPORT_UNSUPPORTED;

/* One known model. Each band list ends at its first 0 or when full. */
struct KXUbloxModelConfig {
  // A prefix, not a full name: "SARA-R410M-02B" also serves any longer name that starts with it.
  const char     *model;
  // This field and the next two are copied unchanged into KXUbloxSupportConfig by
  // kx_ublox_get_support_config.
  KXUbloxSupport  networking;
  KXUbloxSupport  uact;
  KXUbloxSupport  ubandsel;
  // Decides which band lists kx_ublox_get_supported_bands reports and which technologies
  // kx_ublox_parse_ubandsel_response looks up. model_has_band ignores it and searches all three
  // lists.
  KXModemMode     mode;
  // Unused slots are zero-initialised, and listed stops at the first KX_MODEM_BAND_UNKNOWN. A list
  // that fills its array, such as the twelve 4G bands of SARA-R410M-02B, has no zero at the end
  // and is bounded by its size instead.
  KXModemBand     bands_2g[4];
  KXModemBand     bands_3g[6];
  KXModemBand     bands_4g[12];
};

/* A frequency of +UBANDSEL and the bands of one technology it stands for. */
struct FrequencyRow {
  // Frequency rows for different technologies share MHz values (850 appears in all three), so a
  // lookup always matches on section as well as frequency.
  KXModemMode section;
  guint       mhz;
  // At most four bands per frequency, ending at the first empty slot, as in the model rows.
  KXModemBand bands[4];
};

} // namespace

// Shorthand for the band constants in the two tables below; it is undefined right after them.
#define B(name) KX_MODEM_BAND_##name

/* The order decides which row a name finds: the first whose model is a
 * prefix of it. */
static constexpr KXUbloxModelConfig ublox_models[] = {
  { "SARA-G300", UNSUP, UNSUP, SUP, M2G,
    { B (EGSM), B (DCS) },
    {},
    {} },
  { "SARA-G310", UNSUP, UNSUP, SUP, M2G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    {},
    {} },
  { "SARA-G340", UNSUP, UNSUP, SUP, M2G,
    { B (EGSM), B (DCS) },
    {},
    {} },
  { "SARA-G350", UNSUP, UNSUP, SUP, M2G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    {},
    {} },
  { "SARA-G450", UNSUP, UNSUP, SUP, M2G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    {},
    {} },
  { "LISA-U200", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_6), B (UTRAN_5), B (UTRAN_8), B (UTRAN_4), B (UTRAN_2), B (UTRAN_1) },
    {} },
  { "LISA-U201", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_6), B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    {} },
  { "LISA-U230", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_6), B (UTRAN_5), B (UTRAN_8), B (UTRAN_4), B (UTRAN_2), B (UTRAN_1) },
    {} },
  { "LISA-U260", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_2) },
    {} },
  { "LISA-U270", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_8), B (UTRAN_1) },
    {} },
  { "SARA-U201", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_6), B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    {} },
  { "SARA-U260", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (G850), B (PCS) },
    { B (UTRAN_5), B (UTRAN_2) },
    {} },
  { "SARA-U270", UNSUP, UNSUP, SUP, M2G | M3G,
    { B (EGSM), B (DCS) },
    { B (UTRAN_8), B (UTRAN_1) },
    {} },
  { "SARA-U280", UNSUP, UNSUP, SUP, M3G,
    {},
    { B (UTRAN_5), B (UTRAN_2) },
    {} },
  { "MPCI-L201", SUP, UNSUP, SUP, M3G | M4G,
    {},
    { B (UTRAN_5), B (UTRAN_2) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_13), B (EUTRAN_17) } },
  { "MPCI-L200", SUP, UNSUP, SUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_4), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_17) } },
  { "MPCI-L210", SUP, UNSUP, SUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_20) } },
  { "MPCI-L220", SUP, UNSUP, SUP, M3G | M4G,
    {},
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_5), B (EUTRAN_8), B (EUTRAN_19) } },
  { "MPCI-L280", SUP, UNSUP, SUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_28) } },
  { "TOBY-L200", SUP, UNSUP, SUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_4), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_17) } },
  { "TOBY-L201", SUP, UNSUP, SUP, M3G | M4G,
    {},
    { B (UTRAN_5), B (UTRAN_2) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_13), B (EUTRAN_17) } },
  { "TOBY-L210", SUP, UNSUP, SUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_20) } },
  { "TOBY-L220", SUP, UNSUP, SUP, M3G | M4G,
    {},
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_5), B (EUTRAN_8), B (EUTRAN_19) } },
  { "TOBY-L280", SUP, UNSUP, SUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_28) } },
  { "TOBY-L4006", SUP, SUP, UNSUP, M2G | M3G | M4G,
    { B (G850), B (PCS) },
    { B (UTRAN_5), B (UTRAN_4), B (UTRAN_2) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_12), B (EUTRAN_13),
      B (EUTRAN_29) } },
  { "TOBY-L4106", SUP, SUP, UNSUP, M2G | M3G | M4G,
    { B (EGSM), B (DCS) },
    { B (UTRAN_8), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_20), B (EUTRAN_38) } },
  { "TOBY-L4206", SUP, SUP, UNSUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_5), B (EUTRAN_7), B (EUTRAN_8), B (EUTRAN_9),
      B (EUTRAN_19), B (EUTRAN_28) } },
  { "TOBY-L4906", SUP, SUP, UNSUP, M2G | M3G | M4G,
    { B (EGSM), B (DCS) },
    { B (UTRAN_8), B (UTRAN_1) },
    { B (EUTRAN_1), B (EUTRAN_3), B (EUTRAN_39), B (EUTRAN_40), B (EUTRAN_41) } },
  { "TOBY-R200", UNSUP, UNSUP, SUP, M2G | M3G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    { B (UTRAN_5), B (UTRAN_8), B (UTRAN_2), B (UTRAN_1) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_12) } },
  { "TOBY-R202", UNSUP, UNSUP, SUP, M3G | M4G,
    {},
    { B (UTRAN_5), B (UTRAN_2) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_12) } },
  { "LARA-R202", UNSUP, UNSUP, SUP, M3G | M4G,
    {},
    { B (UTRAN_5), B (UTRAN_2) },
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_12) } },
  { "LARA-R203", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_12) } },
  { "LARA-R204", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_4), B (EUTRAN_13) } },
  { "LARA-R211", UNSUP, UNSUP, SUP, M2G | M4G,
    { B (EGSM), B (DCS) },
    {},
    { B (EUTRAN_3), B (EUTRAN_7), B (EUTRAN_20) } },
  { "LARA-R280", UNSUP, UNSUP, SUP, M3G | M4G,
    {},
    { B (UTRAN_1) },
    { B (EUTRAN_3), B (EUTRAN_8), B (EUTRAN_28) } },
  { "LARA-R3121", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_3), B (EUTRAN_7), B (EUTRAN_20) } },
  { "SARA-N200", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_8) } },
  { "SARA-N201", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_5) } },
  { "SARA-N210", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_20) } },
  { "SARA-N211", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_8), B (EUTRAN_20) } },
  { "SARA-N280", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_28) } },
  { "SARA-R410M-52B", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_2), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_12), B (EUTRAN_13) } },
  { "SARA-R410M-02B", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_8),
      B (EUTRAN_12), B (EUTRAN_13), B (EUTRAN_19), B (EUTRAN_20), B (EUTRAN_28), B (EUTRAN_39) } },
  { "SARA-R412M-02B", UNSUP, UNSUP, SUP, M2G | M4G,
    { B (G850), B (EGSM), B (DCS), B (PCS) },
    {},
    { B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_8),
      B (EUTRAN_12), B (EUTRAN_13), B (EUTRAN_19), B (EUTRAN_20), B (EUTRAN_28), B (EUTRAN_39) } },
  { "SARA-N410-02B", UNSUP, UNSUP, SUP, M4G,
    {},
    {},
    { B (EUTRAN_1), B (EUTRAN_2), B (EUTRAN_3), B (EUTRAN_4), B (EUTRAN_5), B (EUTRAN_8),
      B (EUTRAN_12), B (EUTRAN_13), B (EUTRAN_19), B (EUTRAN_20), B (EUTRAN_28) } },
};

/* Searched by section, and within a section in this order. */
static constexpr FrequencyRow ublox_frequencies[] = {
  { M4G, 700,  { B (EUTRAN_12), B (EUTRAN_13), B (EUTRAN_17) } },
  { M4G, 800,  { B (EUTRAN_20), B (EUTRAN_27) } },
  { M4G, 850,  { B (EUTRAN_5), B (EUTRAN_18), B (EUTRAN_19), B (EUTRAN_26) } },
  { M4G, 900,  { B (EUTRAN_8) } },
  { M4G, 1700, { B (EUTRAN_4), B (EUTRAN_10) } },
  { M4G, 1800, { B (EUTRAN_3) } },
  { M4G, 1900, { B (EUTRAN_2), B (EUTRAN_39) } },
  { M4G, 2100, { B (EUTRAN_1) } },
  { M4G, 2300, { B (EUTRAN_40) } },
  { M4G, 2500, { B (EUTRAN_41) } },
  { M4G, 2600, { B (EUTRAN_7), B (EUTRAN_38) } },
  { M2G, 850,  { B (G850) } },
  { M2G, 900,  { B (EGSM) } },
  { M2G, 1900, { B (PCS) } },
  { M2G, 1800, { B (DCS) } },
  { M3G, 800,  { B (UTRAN_6) } },
  { M3G, 850,  { B (UTRAN_5) } },
  { M3G, 900,  { B (UTRAN_8) } },
  { M3G, 1700, { B (UTRAN_4) } },
  { M3G, 1900, { B (UTRAN_2) } },
  { M3G, 2100, { B (UTRAN_1) } },
};

#undef B

/* +URAT access technologies: the position is the AcT value. */
static constexpr KXModemMode ublox_act_modes[] = {
  M2G, M2G | M3G, M3G, M4G, M2G | M3G | M4G, M2G | M4G, M3G | M4G,
};

// The callback the AcT table uses to report a value it skips; each reason gets its own warning,
// carrying the raw AcT value.
static void
ublox_log_act_skip (gpointer log_object, kx::ActSkip why, guint value)
{
  switch (why) {
  case kx::ActSkip::SELECTABLE_UNKNOWN:
    ublox_warn (log_object, "unexpected AcT value: %u", value);
    break;
  case kx::ActSkip::PREFERRED_UNKNOWN:
    ublox_warn (log_object, "unexpected AcT preferred value: %u", value);
    break;
  case kx::ActSkip::PREFERRED_NOT_SINGLE:
    ublox_warn (log_object, "AcT preferred value should be a single AcT: %u", value);
    break;
  }
}

// Ties the AcT-to-modes table to its logger. Parsing +URAT=? and +URAT?, and building +URAT set
// commands, all go through this one object, so a change to ublox_act_modes affects every one of
// them.
static constexpr kx::ActTable ublox_act { ublox_act_modes, ublox_log_act_skip };

/* Model table lookups ****************************************************/

static const KXUbloxModelConfig *
find_model (const char *model)
{
  // A linear scan that returns the first row whose name is a prefix of model, so rows must come
  // before any shorter row that is also a prefix of them. model must not be NULL here; the callers
  // check it or assert it.
  for (const KXUbloxModelConfig &row : ublox_models) {
    if (g_str_has_prefix (model, row.model))
      return &row;
  }
  return NULL;
}

/* A band list of the table up to its first 0. */
template <gsize N>
static std::span<const KXModemBand>
listed (const KXModemBand (&bands)[N])
{
  // Example: the 3G list of SARA-U260 is {UTRAN_5, UTRAN_2, 0, 0, 0, 0}, giving a span of 2. A
  // list with no zero gives a span of all N entries.
  gsize n = 0;
  while (n < N && bands[n] != KX_MODEM_BAND_UNKNOWN)
    n++;
  // The span points into the static tables, so it stays valid for the whole run and needs no
  // freeing.
  return std::span<const KXModemBand> (bands, n);
}

/* The model's bands of one technology. */
static std::span<const KXModemBand>
model_bands (const KXUbloxModelConfig *row, KXModemMode section)
{
  // Only single-technology sections have a list; a combined mode such as 2G|3G gets an empty span,
  // which matches no band.
  switch (section) {
  case KX_MODEM_MODE_2G: return listed (row->bands_2g);
  case KX_MODEM_MODE_3G: return listed (row->bands_3g);
  case KX_MODEM_MODE_4G: return listed (row->bands_4g);
  default:               return {};
  }
}

static gboolean
bands_hold (std::span<const KXModemBand> bands, KXModemBand band)
{
  for (KXModemBand listed_band : bands) {
    if (listed_band == band)
      return TRUE;
  }
  return FALSE;
}

static gboolean
model_has_band (const KXUbloxModelConfig *row, KXModemBand band)
{
  // Checks all three lists whatever the row's mode field says, so a band counts as present if any
  // list of the model holds it.
  for (KXModemMode section : { M2G, M3G, M4G }) {
    if (bands_hold (model_bands (row, section), band))
      return TRUE;
  }
  return FALSE;
}

/* Support configuration and bands ****************************************/

gboolean
kx_ublox_get_support_config (const char            *model,
                             KXUbloxSupportConfig  *config,
                             GError               **error)
{
  KX_ASSERT_OUTPUT (config != NULL);

  // A NULL model is reported as an error here, not treated as a failed precondition, so callers
  // may pass an unknown model name through.
  if (!model) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Support configuration unknown for unknown model");
    return FALSE;
  }
  const KXUbloxModelConfig *row = find_model (model);
  // On an unknown model the config is left untouched, loaded included.
  if (!row) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No support configuration found for modem: %s", model);
    return FALSE;
  }
  // loaded tells the caller that the three support fields below come from a table row.
  config->loaded = TRUE;
  config->networking = row->networking;
  config->uact = row->uact;
  config->ubandsel = row->ubandsel;
  return TRUE;
}

GArray *
kx_ublox_get_supported_bands (const char  *model,
                              gpointer     log_object,
                              GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (model != NULL, NULL);

  const KXUbloxModelConfig *row = find_model (model);
  if (!row) {
    // An unknown model returns NULL with only a warning and no error set, so callers must check
    // the return value, not the error.
    ublox_warn (log_object, "unknown model name given when looking for supported bands: %s", model);
    return NULL;
  }
  ublox_dbg (log_object, "known supported bands found for model: %s", row->model);

  g_autoptr (GArray) bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  // Only technologies in the row's mode contribute, always in 2G, 3G, 4G order. Example: LARA-R211
  // (2G and 4G) gives EGSM, DCS, EUTRAN_3, EUTRAN_7, EUTRAN_20.
  for (KXModemMode section : { M2G, M3G, M4G }) {
    if (!(row->mode & section))
      continue;
    std::span<const KXModemBand> section_bands = model_bands (row, section);
    g_array_append_vals (bands, section_bands.data (), (guint) section_bands.size ());
  }
  // An empty result is an error; the autoptr frees the empty array.
  if (bands->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No valid supported bands loaded");
    return NULL;
  }
  return (GArray *) g_steal_pointer (&bands);
}

/* +URAT ******************************************************************/

GArray *
kx_ublox_parse_urat_test_response (const char  *response,
                                   gpointer     log_object,
                                   GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);

  g_auto (GStrv) groups = kx_split_string_groups (kx_strip_tag (response, "+URAT:"));
  const guint n_groups = g_strv_length (groups);
  // The first group holds the selectable AcT values and an optional second group the preferred
  // ones; any other count is refused.
  if (n_groups < 1 || n_groups > 2) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Unexpected number of groups in +URAT=? response: %u", n_groups);
    return NULL;
  }

  GError *inner = NULL;
  g_autoptr (GArray) selected = kx_parse_uint_list (groups[0], &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return NULL;
  }
  // A NULL list without an error means the first group was empty; with nothing selectable there is
  // nothing to combine.
  if (!selected) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No selected RAT values given in +URAT=? response");
    return NULL;
  }
  // inner is still NULL here, because any error from the first parse already returned, so one
  // variable serves both lists.
  g_autoptr (GArray) preferred = n_groups > 1 ? kx_parse_uint_list (groups[1], &inner) : NULL;
  if (inner) {
    g_propagate_error (error, inner);
    return NULL;
  }

  // Turns the AcT values into mode combinations through ublox_act. Values the table cannot use are
  // reported through ublox_log_act_skip, not through an error.
  g_autoptr (GArray) combinations = kx::act_combinations_build (ublox_act, selected, preferred, log_object);
  // The result can be empty when every value was skipped, which this check turns into an error.
  if (combinations->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No combinations built from +URAT=? response");
    return NULL;
  }
  return (GArray *) g_steal_pointer (&combinations);
}

GArray *
kx_ublox_filter_supported_modes (const char  *model,
                                 GArray      *combinations,
                                 gpointer     log_object,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (combinations != NULL, NULL);

  // A NULL or unknown model, or a model with all three technologies, returns the given array
  // itself, so the caller gets back the same array it passed.
  const KXUbloxModelConfig *row = model ? find_model (model) : NULL;
  if (!row || row->mode == M2G3G4G)
    return combinations;

  // From here the given array is owned by this autoptr and released when the function returns, so
  // in every case the caller gives up the array it passed in.
  g_autoptr (GArray) given = combinations;
  g_autoptr (GArray) all = g_array_sized_new (FALSE, FALSE, sizeof (KXModeCombination), 1);
  // A single combination holding all the model's modes with no preferred mode, the set the given
  // combinations are filtered against.
  const KXModeCombination all_item = { row->mode, KX_MODEM_MODE_NONE };
  g_array_append_val (all, all_item);

  g_autoptr (GArray) filtered = kx_filter_supported_modes (all, given, log_object);
  // A NULL or empty result becomes an error.
  if (!filtered || filtered->len == 0) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No valid mode combinations built after filtering (model %s)", model);
    return NULL;
  }
  return (GArray *) g_steal_pointer (&filtered);
}

KXModemMode
kx_ublox_get_modem_mode_any (const GArray *combinations)
{
  return kx::mode_combinations_widest_any (combinations);
}

gboolean
kx_ublox_parse_urat_read_response (const char   *response,
                                   gpointer      log_object,
                                   KXModemMode  *out_allowed,
                                   KXModemMode  *out_preferred,
                                   GError      **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_allowed != NULL && out_preferred != NULL);

  // The selected value is required and the preferred value optional; "+URAT: 4" and "+URAT: 4,3"
  // both match.
  static kx::AtPattern urat_read { "\\+URAT: (\\d+)(?:,(\\d+))?(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&urat_read, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse +URAT response: %s", response))
    return FALSE;

  guint value = 0;
  if (!kx_get_uint_from_match_info (match_info, 1, &value)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't read AcT selected value");
    return FALSE;
  }
  KXModemMode allowed = KX_MODEM_MODE_NONE;
  // The value indexes ublox_act_modes: 4 gives 2G|3G|4G, 5 gives 2G|4G, and 7 is past the table
  // and fails.
  if (!kx::act_modes_from_value (ublox_act, value, &allowed)) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Unexpected AcT selected value: %u", value);
    return FALSE;
  }
  g_autofree char *allowed_text = kx::flags_text (kx_modem_mode_values, allowed);
  ublox_dbg (log_object, "current allowed modes retrieved: %s", allowed_text);

  KXModemMode preferred = KX_MODEM_MODE_NONE;
  // With no second field the read fails and preferred stays KX_MODEM_MODE_NONE, which is a valid
  // result.
  if (kx_get_uint_from_match_info (match_info, 2, &value)) {
    if (!kx::act_modes_from_value (ublox_act, value, &preferred)) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                   "Unexpected AcT preferred value: %u", value);
      return FALSE;
    }
    g_autofree char *preferred_text = kx::flags_text (kx_modem_mode_values, preferred);
    ublox_dbg (log_object, "current preferred modes retrieved: %s", preferred_text);
    // The preferred value must name one technology: 3 (4G) passes, while 1 (2G|3G) fails.
    if (kx::mode_count (preferred) != 1) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "AcT preferred value should be a single AcT: %s", preferred_text);
      return FALSE;
    }
    // Example: allowed value 0 (2G) with preferred value 3 (4G) shares no mode and fails. Because
    // preferred holds exactly one mode, any overlap means it lies inside allowed.
    if (!(preferred & allowed)) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "AcT preferred value (%s) not a subset of the allowed value (%s)",
                           preferred_text, allowed_text);
      return FALSE;
    }
  }

  *out_allowed = allowed;
  *out_preferred = preferred;
  return TRUE;
}

char *
kx_ublox_build_urat_set_command (KXModemMode  allowed,
                                 KXModemMode  preferred,
                                 GError     **error)
{
  guint allowed_value = 0;
  guint preferred_value = 0;
  // The modes must match a table entry exactly for a value to exist. A preferred of
  // KX_MODEM_MODE_NONE skips its lookup and leaves the second field off the command.
  if (!kx::act_value_from_modes (ublox_act, allowed, &allowed_value) ||
      (preferred != KX_MODEM_MODE_NONE && !kx::act_value_from_modes (ublox_act, preferred, &preferred_value))) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No AcT value matches requested mode");
    return NULL;
  }
  // With the table positions, allowed 2G|3G|4G and preferred 4G give "+URAT=4,3", and allowed 3G
  // alone gives "+URAT=2".
  if (preferred == KX_MODEM_MODE_NONE)
    return g_strdup_printf ("+URAT=%u", allowed_value);
  return g_strdup_printf ("+URAT=%u,%u", allowed_value, preferred_value);
}

/* +UBANDSEL **************************************************************/

GArray *
kx_ublox_parse_ubandsel_response (const char  *response,
                                  const char  *model,
                                  gpointer     log_object,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);
  KX_RETURN_VAL_IF_FAIL (model != NULL, NULL);

  // The tag is checked before the list is stripped and parsed, so an unrelated reply fails with
  // its text in the message.
  if (!g_str_has_prefix (response, "+UBANDSEL")) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't parse +UBANDSEL response: '%s'", response);
    return NULL;
  }
  // The tag is stripped and the trailing whitespace chomped, leaving only the comma-separated list
  // of MHz values to parse.
  g_autofree char *list_text = g_strchomp (g_strdup (kx_strip_tag (response, "+UBANDSEL:")));
  GError *inner = NULL;
  g_autoptr (GArray) frequencies = kx_parse_uint_list (list_text, &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return NULL;
  }
  // An empty list returns NULL with no error set, unlike the no-match case below.
  if (!frequencies)
    return NULL;

  const KXUbloxModelConfig *model_row = find_model (model);
  // Restricts which technologies are looked up; an unknown model would allow all three.
  const KXModemMode modes = model_row ? model_row->mode : M2G3G4G;

  g_autoptr (GArray) bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  for (guint i = 0; i < frequencies->len; i++) {
    const guint mhz = g_array_index (frequencies, guint32, i);
    // The row is looked up again for each frequency. With an unknown model, every frequency is
    // skipped with a warning, so the call ends in the no-match error below.
    const KXUbloxModelConfig *row = find_model (model);
    if (!row) {
      ublox_warn (log_object, "unknown model name given when looking for bands: %s", model);
      continue;
    }
    ublox_dbg (log_object, "known bands found for model: %s", row->model);

    // For each technology of the model, the first frequency row of that section and MHz
    // contributes the bands the model lists for that technology. Example: TOBY-L4006 with
    // "+UBANDSEL: 850,1900" gives G850, UTRAN_5, EUTRAN_5, PCS, UTRAN_2, EUTRAN_2. EUTRAN_39 is
    // left out because that model does not list it.
    for (KXModemMode section : { M2G, M3G, M4G }) {
      if (!(modes & section))
        continue;
      for (const FrequencyRow &frequency : ublox_frequencies) {
        if (frequency.section != section || frequency.mhz != mhz)
          continue;
        for (KXModemBand band : listed (frequency.bands)) {
          if (bands_hold (model_bands (row, section), band))
            g_array_append_val (bands, band);
        }
        // One row per section and MHz is enough, so the scan of the table ends at the first match.
        break;
      }
    }
  }

  // A reply with frequencies, none of which maps to a band of the model, ends here as an error.
  if (bands->len == 0) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "No known band selection values matched in +UBANDSEL response: '%s'", response);
    return NULL;
  }
  return (GArray *) g_steal_pointer (&bands);
}

/* The frequency of the row holding the band. */
static gboolean
frequency_of_band (KXModemBand band, guint *out_mhz)
{
  // Every band appears in at most one row, so the first row holding it is the only one. Example:
  // UTRAN_4 gives 1700.
  for (const FrequencyRow &frequency : ublox_frequencies) {
    if (bands_hold (listed (frequency.bands), band)) {
      *out_mhz = frequency.mhz;
      return TRUE;
    }
  }
  return FALSE;
}

static gint
compare_uint (gconstpointer a, gconstpointer b)
{
  const guint x = *(const guint *) a;
  const guint y = *(const guint *) b;
  // Comparing, not subtracting, avoids wrapping around when two unsigned values are far apart.
  return x < y ? -1 : (x > y ? 1 : 0);
}

char *
kx_ublox_build_ubandsel_set_command (GArray      *bands,
                                     const char  *model,
                                     GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (bands != NULL, NULL);

  // A single ANY band selects all bands with 0, and needs no model at all.
  if (bands->len == 1 && g_array_index (bands, KXModemBand, 0) == KX_MODEM_BAND_ANY)
    return g_strdup ("+UBANDSEL=0");

  // Any other request needs a known model to check the bands against.
  KX_RETURN_VAL_IF_FAIL (model != NULL, NULL);
  const KXUbloxModelConfig *row = find_model (model);
  if (!row) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown modem model %s", model);
    return NULL;
  }

  /* A band of the model without a frequency (EUTRAN_9, EUTRAN_28,
   * EUTRAN_29) cannot be selected this way and is left out like a band the
   * model does not have. */
  g_autoptr (GArray) frequencies = g_array_new (FALSE, FALSE, sizeof (guint));
  for (guint i = 0; i < bands->len; i++) {
    const KXModemBand band = g_array_index (bands, KXModemBand, i);
    guint mhz = 0;
    // The band must be in any list of the model, whatever its mode, and must have a frequency row.
    // Bands that pass both give one frequency each, and repeated frequencies are kept.
    if (model_has_band (row, band) && frequency_of_band (band, &mhz))
      g_array_append_val (frequencies, mhz);
  }
  // If no requested band passed both checks, nothing can be selected, and the error uses
  // UNSUPPORTED, not FAILED.
  if (frequencies->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                         "Given band combination is unsupported");
    return NULL;
  }
  // Example: TOBY-L4006 asked for PCS, G850 and EUTRAN_7 collects 1900, 850 and 2600 and builds
  // "+UBANDSEL=850,1900,2600". G850 and UTRAN_5 together give "850,850".
  g_array_sort (frequencies, compare_uint);

  GString *command = g_string_new ("+UBANDSEL=");
  for (guint i = 0; i < frequencies->len; i++)
    g_string_append_printf (command, "%s%u", i ? "," : "", g_array_index (frequencies, guint, i));
  // Freeing with FALSE hands the command's character buffer to the caller, who must free it.
  return g_string_free (command, FALSE);
}
