#pragma once

#include <cstdint>
#include <vector>

class QImage;

namespace vsc {

// The seed offered for a picture with no colour to give (empty, one colour, or only greys).
constexpr std::uint32_t NeutralSeed = 0x808080;

// A picture's dominant colours (0xRRGGBB), best first, at most `count`: k-means in Oklab over a
// thumbnail of at most 128 px a side, each cluster scored as Material's Score does, by the
// share of the picture in its hue and by its chroma; greys and clusters of under 1% are
// left out, and the colours kept are of clearly different hues. { NeutralSeed } when none is
// left, or the picture is empty or of one colour. The same picture gives the same colours.
std::vector<std::uint32_t> dominantColours(const QImage &picture, int count = 4);

} // namespace vsc
