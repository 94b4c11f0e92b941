#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vsc {

// The rows (0xRRGGBB, top to bottom) of a toolbar picture made for a skin: a vertical gradient
// like the starting picture's, darker at the top, in the seed's hue at no more chroma than the
// seed has and the skin's most colourful line shows (so a monochrome skin's is grey). Its
// lightness is the starting picture's in a light skin (OKLCH 0.52 to 0.73) and low in a dark
// one (0.26 to 0.40).
std::vector<std::uint32_t> toolbarGradientRows(const std::array<std::uint32_t, 44> &colours, std::uint32_t seed,
                                               bool dark, int rows);

// The same for a skin made without a seed (an imported scheme): its most colourful line
// stands for the seed, and it is dark when its tool panel, bars and bottom header are
// (isDarkSkin).
std::vector<std::uint32_t> toolbarGradientRows(const std::array<std::uint32_t, 44> &colours, int rows);

// Whether the tool panel (15 to 18), the bars (20, 26 to 27) and the bottom header (29 to 30)
// have a mean relative luminance below 0.25.
bool isDarkSkin(const std::array<std::uint32_t, 44> &colours);

} // namespace vsc
