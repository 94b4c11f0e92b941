#pragma once

#include "Picture.h"
#include "SkinGenerator.h"

#include <array>
#include <cstdint>

namespace vsc {

class SkinDocument;

// The toolbar picture that comes with a skin made from a seed: the starting picture's size
// and direction in the skin's colours (toolbarGradientRows), a 24-bit bitmap.
Picture generatedToolbarPicture(const std::array<std::uint32_t, 44> &colours, const SkinSeed &seed);

// The same for a skin made without a seed, such as an imported scheme, from its colour lines
// (a line that does not convert counts as its default colour).
Picture toolbarPictureOfSkin(const SkinDocument &document);

} // namespace vsc
