/*
 * Maps a skin colour value to 0xRRGGBB for drawing, choosing by colorForm: plain and
 * palette-relative values get their red and blue bytes swapped, system colours are looked up in a
 * fixed table, and other values give no colour.
 */
#include "DrawnColor.h"

#include <array>

namespace vsc {

namespace {

// The standard Windows desktop's system colours, by index (0xRRGGBB).
constexpr std::array<std::uint32_t, SystemColourCount> kSystemColours = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

} // namespace

std::optional<std::uint32_t> drawnRgb(ColorValue value)
{
    const auto v = static_cast<std::uint32_t>(value);
    switch (colorForm(value)) {
    case ColorForm::Plain:
    case ColorForm::PaletteRelative:
        // The top byte is dropped: 0x00FF8040 gives 0x4080FF.
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    case ColorForm::SystemColour:
        // colorForm has already checked the index is below SystemColourCount, so it lies within
        // the table.
        return kSystemColours[v & 0xFF];
    case ColorForm::DefaultMarker:
    case ColorForm::Unknown:
        break;
    }
    return std::nullopt;
}

} // namespace vsc
