#pragma once

#include "ColorText.h"

#include <cstdint>
#include <optional>

namespace vsc {

// The colour a skin value is drawn in, as 0xRRGGBB:
// - top byte 0: the plain colour in the low three bytes (red low, then green, then blue);
// - top byte 2 (a palette-relative colour): the low three bytes, as Windows draws it;
// - $FF0000nn and $800000nn: Windows system colour nn (button face, highlight, ...) in the
//   colours of the standard Windows desktop.
// Nothing for every other value, among them the default-colour marker $20000000 and unknown
// system colours: the drawing element then draws its own default for that part.
std::optional<std::uint32_t> drawnRgb(ColorValue value);

} // namespace vsc
