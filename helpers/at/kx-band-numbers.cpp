/*
 * Turns a list of modem bands into the comma-separated band numbers of a vendor command by looking
 * each band up in the vendor's numbered rows. A list holding only the ANY band becomes "0".
 */
#include "kx-band-numbers-private.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"

gboolean
kx::append_band_numbers (GString                       *command,
                         std::span<const NumberedBand>  rows,
                         const GArray                  *bands,
                         GError                       **error)
{
  // Only a list of exactly one ANY band takes this path; ANY next to other bands is looked up in
  // the rows like any other band.
  if (bands->len == 1 && g_array_index (bands, KXModemBand, 0) == KX_MODEM_BAND_ANY) {
    g_string_append_c (command, '0');
    return TRUE;
  }
  for (guint i = 0; i < bands->len; i++) {
    const KXModemBand band = g_array_index (bands, KXModemBand, i);
    guint number = 0;
    // The first band without a number stops the walk with FALSE, and command keeps the numbers
    // already appended.
    if (!number_from_band (rows, band, &number)) {
      g_autofree char *nick = enum_text (kx_modem_band_values, band);
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                           "Band unsupported by this plugin: %s", nick);
      return FALSE;
    }
    // Every number but the first gets a leading comma: bands numbered 3 and 7 append "3,7".
    g_string_append_printf (command, "%s%u", i ? "," : "", number);
  }
  return TRUE;
}
