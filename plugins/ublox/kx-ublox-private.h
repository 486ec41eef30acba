#pragma once

/* What the u-blox modules share: their log lines and the +UACT band
 * numbers. */

#include <span>

#include "kx-band-numbers-private.h"
#include "kx-log.h"

#define ublox_warn(obj, ...) \
  _kx_log ((obj), "u-blox", G_STRLOC, __func__, KX_LOG_LEVEL_WARN, __VA_ARGS__)
#define ublox_dbg(obj, ...) \
  _kx_log ((obj), "u-blox", G_STRLOC, __func__, KX_LOG_LEVEL_DEBUG, __VA_ARGS__)

namespace kx {

/* +UACT numbers bands up to EUTRAN_48. */
inline constexpr std::span<const NumberedBand> ublox_band_numbers = act_band_numbers_upto (48);
static_assert (ublox_band_numbers.size () == 76);

} // namespace kx
