/*
 * Maps vendor AcT numbers to mode sets and back through a table indexed by number, and builds the
 * allowed/preferred combinations a test reply offers. act_combinations_build runs each number
 * through act_modes_from_value and reports the numbers it drops through the table's log_skip.
 * mode_combinations_widest_any then picks the widest plain set from such a list.
 */
#include "kx-mode-combinations-private.h"

gboolean
kx::act_modes_from_value (const ActTable &table, guint value, KXModemMode *out_modes)
{
  // A number is a position, so any value at or past the table's size has no set.
  if (value >= table.modes.size ())
    return FALSE;
  *out_modes = table.modes[value];
  return TRUE;
}

gboolean
kx::act_value_from_modes (const ActTable &table, KXModemMode modes, guint *out_value)
{
  // A linear scan in which the first position holding exactly this set wins, so a set listed twice
  // maps to the lower number.
  for (gsize i = 0; i < table.modes.size (); i++) {
    if (table.modes[i] == modes) {
      *out_value = (guint) i;
      return TRUE;
    }
  }
  return FALSE;
}

GArray *
kx::act_combinations_build (const ActTable &table,
                            const GArray   *selectable,
                            const GArray   *preferred,
                            gpointer        log_object)
{
  // Returned even when empty; the caller owns it.
  GArray *combinations = g_array_new (FALSE, FALSE, sizeof (KXModeCombination));

  for (guint i = 0; selectable && i < selectable->len; i++) {
    const guint value = g_array_index (selectable, guint32, i);
    KXModeCombination combination = { KX_MODEM_MODE_NONE, KX_MODEM_MODE_NONE };
    if (!act_modes_from_value (table, value, &combination.allowed)) {
      table.log_skip (log_object, ActSkip::SELECTABLE_UNKNOWN, value);
      continue;
    }
    // The plain entry is appended before its preferred variants, so each set's variants follow it
    // directly.
    g_array_append_val (combinations, combination);

    /* A single mode has nothing to prefer. */
    if (!preferred || mode_count (combination.allowed) < 2)
      continue;

    for (guint j = 0; j < preferred->len; j++) {
      const guint preferred_value = g_array_index (preferred, guint32, j);
      // allowed stays fixed while preferred is overwritten on each pass, so every appended copy
      // differs only in its preferred mode.
      if (!act_modes_from_value (table, preferred_value, &combination.preferred)) {
        table.log_skip (log_object, ActSkip::PREFERRED_UNKNOWN, preferred_value);
        continue;
      }
      if (mode_count (combination.preferred) != 1) {
        table.log_skip (log_object, ActSkip::PREFERRED_NOT_SINGLE, preferred_value);
        continue;
      }
      // Example: with allowed 2G|3G, a preferred 3G appends {2G|3G, 3G}, while a preferred 4G
      // shares no bit and is dropped without a log line.
      if (combination.preferred & combination.allowed)
        g_array_append_val (combinations, combination);
    }
  }
  return combinations;
}

KXModemMode
kx::mode_combinations_widest_any (const GArray *combinations)
{
  KXModemMode widest = KX_MODEM_MODE_NONE;
  guint widest_bits = 0;

  for (guint i = 0; combinations && i < combinations->len; i++) {
    const KXModeCombination &combination = g_array_index (combinations, KXModeCombination, i);
    // Only entries without a preferred mode compete.
    if (combination.preferred != KX_MODEM_MODE_NONE)
      continue;
    const guint bits = mode_count (combination.allowed);
    // Strictly greater, so among sets of equal width the first one stays.
    if (widest == KX_MODEM_MODE_NONE || bits > widest_bits) {
      widest = combination.allowed;
      widest_bits = bits;
    }
  }
  return widest;
}
