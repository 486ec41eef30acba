#pragma once

/* The rows of the standard 3GPP and CDMA parsers for the robustness runner,
 * shared by their robustness test and the fuzz target of the AT parsers. */

#include "kx-test-robustness.h"

#include <span>

namespace kx::test {

extern const std::span<const RobustnessCase> at_3gpp_robustness_rows;

} // namespace kx::test
