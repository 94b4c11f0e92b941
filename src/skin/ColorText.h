#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vsc {

// A colour as the skin files hold it: red in the low byte, then green, then blue; the top
// byte is 0 for a plain colour ($20000000 is the "default colour" marker).
using ColorValue = std::int32_t;

constexpr ColorValue DefaultColorMarker = 0x20000000;

// The Windows system colours $FF0000nn and $800000nn that the preview knows: nn below this.
constexpr int SystemColourCount = 31;

// What a value stands for: a plain colour (top byte 0), the default-colour marker, a Windows
// system colour, a palette-relative colour (top byte 2), or nothing the preview knows.
enum class ColorForm { Plain, DefaultMarker, SystemColour, PaletteRelative, Unknown };
ColorForm colorForm(ColorValue value);

// Text to integer with the rules of the skin files: leading blanks (0x20 only), one optional
// sign, then decimal digits or a hexadecimal number after "$", "x", "X", "0x" or "0X",
// running to the end of the text. Decimal values must fit a signed 32-bit integer; a
// hexadecimal one may have up to eight significant digits and is taken as its 32 bits.
std::optional<ColorValue> tryParseColor(QStringView text);

// As tryParseColor; throws PlatformError "'<text>' is not a valid integer value" on failure.
ColorValue parseColor(QStringView text);

// Plain decimal text with a leading "-" for negative values.
QString colorToText(ColorValue value);

// "$00BBGGRR": eight upper-case hexadecimal digits after "$".
QString colorToHexText(ColorValue value);

// "#RRGGBB" of a colour given as 0xRRGGBB (the top byte left out), as pickers and reports
// show colours.
QString rgbToHexText(std::uint32_t rgb);

// The plain colour (top byte 0) of a colour given as 0xRRGGBB.
constexpr ColorValue plainColorValue(std::uint32_t rgb)
{
    return ColorValue(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// value written in the form of the colour text `original`: its leading blanks and its number
// form (decimal; or hexadecimal after the same "$", "x" or "0x", with at least as many digits
// and letters in the same case). A text that does not convert gives colorToHexText(value).
QString colorTextInFormOf(QStringView original, ColorValue value);

} // namespace vsc
