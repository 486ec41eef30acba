#pragma once

/* Band values and the numbers modems give bands. The 3GPP band number n of
 * UTRAN_n and EUTRAN_n (the band values are not in the order of n), and the
 * numbering of the +UACT and +XACT commands built from it. Constant tables
 * and functions without state: any thread may use them. */

#include <glib.h>

#include <array>
#include <span>

#include "kx-enums.h"

namespace kx {

/* One band and the number something gives it. */
struct NumberedBand {
  guint       number;
  KXModemBand band;
};

/* Every UTRAN band value with its UTRAN band number, in ascending order of
 * the band value (UTRAN_1, UTRAN_3, UTRAN_4, UTRAN_6, UTRAN_5, ...). */
inline constexpr NumberedBand utran_bands[] = {
  { 1, KX_MODEM_BAND_UTRAN_1 },   { 3, KX_MODEM_BAND_UTRAN_3 },   { 4, KX_MODEM_BAND_UTRAN_4 },
  { 6, KX_MODEM_BAND_UTRAN_6 },   { 5, KX_MODEM_BAND_UTRAN_5 },   { 8, KX_MODEM_BAND_UTRAN_8 },
  { 9, KX_MODEM_BAND_UTRAN_9 },   { 2, KX_MODEM_BAND_UTRAN_2 },   { 7, KX_MODEM_BAND_UTRAN_7 },
  { 10, KX_MODEM_BAND_UTRAN_10 }, { 11, KX_MODEM_BAND_UTRAN_11 }, { 12, KX_MODEM_BAND_UTRAN_12 },
  { 13, KX_MODEM_BAND_UTRAN_13 }, { 14, KX_MODEM_BAND_UTRAN_14 }, { 19, KX_MODEM_BAND_UTRAN_19 },
  { 20, KX_MODEM_BAND_UTRAN_20 }, { 21, KX_MODEM_BAND_UTRAN_21 }, { 22, KX_MODEM_BAND_UTRAN_22 },
  { 25, KX_MODEM_BAND_UTRAN_25 }, { 26, KX_MODEM_BAND_UTRAN_26 }, { 32, KX_MODEM_BAND_UTRAN_32 },
};

/* UTRAN_n, or UNKNOWN when there is no such band value. */
constexpr KXModemBand
utran_band_from_number (guint n)
{
  for (const NumberedBand &row : utran_bands) {
    if (row.number == n)
      return row.band;
  }
  return KX_MODEM_BAND_UNKNOWN;
}

/* n of UTRAN_n; 0 for any other band. */
constexpr guint
utran_number_from_band (KXModemBand band)
{
  for (const NumberedBand &row : utran_bands) {
    if (row.band == band)
      return row.number;
  }
  return 0;
}

/* EUTRAN_n, or UNKNOWN when there is no such band value: the E-UTRAN values
 * are 30 + n for n from 1 to 71, but there are none for n = 15 and 16. */
constexpr KXModemBand
eutran_band_from_number (guint n)
{
  if (n < 1 || n > 71 || n == 15 || n == 16)
    return KX_MODEM_BAND_UNKNOWN;
  return (KXModemBand) (KX_MODEM_BAND_EUTRAN_1 + (gint) n - 1);
}

/* n of EUTRAN_n; 0 for any other band, and for the two values inside the
 * E-UTRAN range that are no band (those of n = 15 and 16). */
constexpr guint
eutran_number_from_band (KXModemBand band)
{
  if (band < KX_MODEM_BAND_EUTRAN_1 || band > KX_MODEM_BAND_EUTRAN_71)
    return 0;
  const guint n = (guint) (band - KX_MODEM_BAND_EUTRAN_1) + 1;
  return eutran_band_from_number (n) == band ? n : 0;
}

/* The band numbers of +UACT and +XACT ****************************************
 *
 * 2G bands by frequency in MHz; 3G bands by UTRAN band number; 4G bands by
 * 100 plus the E-UTRAN band number. The 4G rows come last, in ascending
 * order, so a command that knows fewer E-UTRAN bands takes the rows up to its
 * last one. */

inline constexpr NumberedBand act_band_numbers_2g[] = {
  { 900, KX_MODEM_BAND_EGSM }, { 1800, KX_MODEM_BAND_DCS }, { 1900, KX_MODEM_BAND_PCS },
  { 850, KX_MODEM_BAND_G850 }, { 450, KX_MODEM_BAND_G450 }, { 480, KX_MODEM_BAND_G480 },
  { 750, KX_MODEM_BAND_G750 }, { 380, KX_MODEM_BAND_G380 }, { 410, KX_MODEM_BAND_G410 },
  { 710, KX_MODEM_BAND_G710 }, { 810, KX_MODEM_BAND_G810 },
};

inline constexpr guint act_band_numbers_3g[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                 19, 20, 21, 22, 25 };

/* The E-UTRAN bands run from 1 to 14 and from 17 to this one. */
inline constexpr guint ACT_BAND_NUMBERS_LAST_EUTRAN = 66;
inline constexpr guint ACT_BAND_NUMBER_EUTRAN_BASE = 100;

namespace detail {

constexpr guint
act_band_numbers_size (guint last_eutran)
{
  return G_N_ELEMENTS (act_band_numbers_2g) + G_N_ELEMENTS (act_band_numbers_3g) + 14 +
         (last_eutran - 16);
}

constexpr auto
build_act_band_numbers ()
{
  std::array<NumberedBand, act_band_numbers_size (ACT_BAND_NUMBERS_LAST_EUTRAN)> rows {};
  gsize i = 0;
  for (const NumberedBand &row : act_band_numbers_2g)
    rows[i++] = row;
  for (guint n : act_band_numbers_3g)
    rows[i++] = { n, utran_band_from_number (n) };
  for (guint n = 1; n <= ACT_BAND_NUMBERS_LAST_EUTRAN; n++) {
    if (n != 15 && n != 16)
      rows[i++] = { ACT_BAND_NUMBER_EUTRAN_BASE + n, eutran_band_from_number (n) };
  }
  return rows;
}

} // namespace detail

inline constexpr auto act_band_numbers = detail::build_act_band_numbers ();

/* The rows of the numbering up to EUTRAN_<last_eutran> (17 to 66). */
constexpr std::span<const NumberedBand>
act_band_numbers_upto (guint last_eutran)
{
  return std::span<const NumberedBand> (act_band_numbers).first (detail::act_band_numbers_size (last_eutran));
}

/* Appends the numbers of a band list to a command: nothing for an empty
 * list, "0" for KX_MODEM_BAND_ANY alone, else the number of each band in list
 * order, separated by ",". A band without a row fails with a core Unsupported
 * error, leaving the text part-written. */
gboolean append_band_numbers (GString                       *command,
                              std::span<const NumberedBand>  rows,
                              const GArray                  *bands,
                              GError                       **error);

/* The band of the first row with this number; UNKNOWN when there is none. */
constexpr KXModemBand
band_from_number (std::span<const NumberedBand> rows, guint number)
{
  for (const NumberedBand &row : rows) {
    if (row.number == number)
      return row.band;
  }
  return KX_MODEM_BAND_UNKNOWN;
}

/* The number of the first row with this band. */
constexpr gboolean
number_from_band (std::span<const NumberedBand> rows, KXModemBand band, guint *out_number)
{
  for (const NumberedBand &row : rows) {
    if (row.band == band) {
      *out_number = row.number;
      return TRUE;
    }
  }
  return FALSE;
}

} // namespace kx
