#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vsc {

// The lowest contrast ratio of a colour (0xRRGGBB) against each of the backgrounds; 21 when
// there are none.
double worstContrast(std::uint32_t rgb, const std::vector<std::uint32_t> &backgrounds);

// The 8-bit colour nearest to `colour` (smallest ΔE_OK) of its own hue whose contrast ratio
// reaches `target` against every background: OKLCH lightness is searched both ways (lighter
// and darker, the nearer kept) at the colour's chroma, and the chroma is reduced only when no
// lightness at that chroma reaches the target. The result is checked after rounding to 8 bits
// with the contrast ratio of the readability check. The colour itself when it already reaches
// the target; nothing when no colour does (backgrounds on both sides of mid-grey).
std::optional<std::uint32_t> nearestReadableColour(std::uint32_t colour,
                                                   const std::vector<std::uint32_t> &backgrounds,
                                                   double target);

// A colour to read against (0xRRGGBB) and the contrast ratio it needs.
struct ContrastNeed
{
    std::uint32_t rgb;
    double target;
};
// As above, each colour with its own target (a text's backgrounds and a mark's face at once).
std::optional<std::uint32_t> nearestReadableColour(std::uint32_t colour, const std::vector<ContrastNeed> &needs);

} // namespace vsc
