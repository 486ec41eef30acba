/*
 * Narrows band lists and mode combinations to what a modem supports. kx_filter_current_bands keeps
 * the current bands that the supported list also holds, in their own order. It gives NULL when
 * either list is no real restriction or when nothing survives. kx_filter_supported_modes keeps the
 * combinations that fit inside a single all-modes item, and always ends with that item.
 */
#include "kx-band-mode-filter.h"

#include "kx-log.h"
#include "kx-precondition-private.h"

/* An empty list, or one that only says "unknown" or "any", filters nothing. */
static gboolean
band_list_is_specific (const GArray *bands)
{
  if (!bands || bands->len == 0)
    return FALSE;
  // A one-entry list of UNKNOWN or ANY is a placeholder, not a band set. A longer list counts as
  // specific even if it contains them.
  if (bands->len == 1) {
    KXModemBand band = g_array_index (bands, KXModemBand, 0);
    if (band == KX_MODEM_BAND_UNKNOWN || band == KX_MODEM_BAND_ANY)
      return FALSE;
  }
  return TRUE;
}

GArray *
kx_filter_current_bands (const GArray *supported_bands,
                         const GArray *current_bands)
{
  if (!band_list_is_specific (supported_bands) || !band_list_is_specific (current_bands))
    return NULL;

  /* The shared lookup takes a mutable array but only reads it. */
  GArray *supported = const_cast<GArray *> (supported_bands);
  GArray *filtered = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  // E.g. supported {EUTRAN_1, EUTRAN_3} and current {EUTRAN_3, EUTRAN_7} give {EUTRAN_3}, while
  // current {EUTRAN_7} alone gives NULL.
  for (guint i = 0; i < current_bands->len; i++) {
    KXModemBand band = g_array_index (current_bands, KXModemBand, i);
    if (kx_common_bands_garray_lookup (supported, band))
      g_array_append_val (filtered, band);
  }
  if (filtered->len == 0) {
    g_array_unref (filtered);
    return NULL;
  }
  return filtered;
}

GArray *
kx_filter_supported_modes (const GArray *all,
                           const GArray *supported_combinations,
                           gpointer      log_object)
{
  KX_RETURN_VAL_IF_FAIL (all != NULL, NULL);
  KX_RETURN_VAL_IF_FAIL (all->len == 1, NULL);
  KX_RETURN_VAL_IF_FAIL (supported_combinations != NULL, NULL);

  KXModeCombination all_item = g_array_index (all, KXModeCombination, 0);
  KX_RETURN_VAL_IF_FAIL (all_item.allowed != KX_MODEM_MODE_NONE, NULL);

  kx_obj_dbg (log_object, "filtering %u supported mode combinations with %u modes",
              supported_combinations->len, 1u);

  GArray *filtered = g_array_new (FALSE, FALSE, sizeof (KXModeCombination));
  gboolean all_item_found = FALSE;
  for (guint i = 0; i < supported_combinations->len; i++) {
    KXModeCombination combination = g_array_index (supported_combinations, KXModeCombination, i);
    // A combination is dropped when it allows any mode bit outside the all item. With the all item
    // allowing A and B, a combination allowing A alone stays, and one allowing A and C goes.
    if ((combination.allowed & ~all_item.allowed) != 0)
      continue;
    g_array_append_val (filtered, combination);
    if (combination.allowed == all_item.allowed)
      all_item_found = TRUE;
  }

  if (filtered->len == 0)
    kx_obj_warn (log_object, "all supported mode combinations were filtered out");

  // The all item is appended when no kept combination equals it, so the result is never empty,
  // even after the warning above.
  if (!all_item_found) {
    kx_obj_dbg (log_object, "adding an explicit item with all supported modes allowed");
    g_array_append_val (filtered, all_item);
  }

  kx_obj_dbg (log_object, "device supports %u different mode combinations", filtered->len);
  return filtered;
}
