#pragma once

/* Mode combinations from the access-technology (AcT) numbers of vendor
 * commands such as +URAT and +XACT. Each vendor numbers the mode sets its own
 * way and words its own log lines; how the lists of a test reply become
 * combinations, and how a set finds its number again, is the same for all. */

#include <glib.h>

#include <bit>
#include <span>

#include "kx-common-lists.h"

namespace kx {

/* How many modes a set holds. */
constexpr guint
mode_count (KXModemMode modes)
{
  return (guint) std::popcount ((guint) modes);
}

/* Why a number of a test reply gave no combination. */
enum class ActSkip {
  SELECTABLE_UNKNOWN,    /* a selectable value past the end of the table */
  PREFERRED_UNKNOWN,     /* a preferred value past the end of the table */
  PREFERRED_NOT_SINGLE,  /* a preferred value that stands for more than one mode */
};

/* A vendor's AcT numbering: the mode set of each number, the number being
 * the position; and how it logs a number it skips. */
struct ActTable {
  std::span<const KXModemMode> modes;
  void (*log_skip) (gpointer log_object, ActSkip why, guint value);
};

/* New GArray of KXModeCombination, empty when nothing fits. For each
 * selectable value in list order: {its set, none}; then, when the set holds
 * more than one mode, {set, m} for each preferred value (in list order) that
 * stands for a single mode m inside the set. Values past the table and
 * preferred values of several modes are logged and skipped; a single mode
 * outside the set is skipped silently. preferred may be NULL. */
GArray *act_combinations_build (const ActTable &table,
                                const GArray   *selectable,
                                const GArray   *preferred,
                                gpointer        log_object);

/* The mode set of an AcT number; FALSE past the end of the table. */
gboolean act_modes_from_value (const ActTable &table, guint value, KXModemMode *out_modes);

/* The AcT number of exactly this mode set; FALSE when no number has it. */
gboolean act_value_from_modes (const ActTable &table, KXModemMode modes, guint *out_value);

/* Among the combinations without a preferred mode, the allowed set with the
 * most modes, the first of equals winning; NONE when there is no such
 * combination (only a list built by hand lacks one). */
KXModemMode mode_combinations_widest_any (const GArray *combinations);

} // namespace kx
