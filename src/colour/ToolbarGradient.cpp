/*
 * Builds the rows of a toolbar picture as a straight OKLCH lightness ramp in the seed's hue.
 * Chroma is capped by both the seed's chroma and the most colourful of the skin's 44 colours. The
 * seedless overload picks that most colourful colour as the seed and asks isDarkSkin, which
 * averages the relative luminance of nine body lines, which lightness range to use.
 */
#include "ToolbarGradient.h"

#include "Oklab.h"
#include "Readability.h"
#include "SkinSlots.h"

#include <algorithm>

namespace vsc {

namespace {

struct Lightness
{
    double top;
    double bottom;
};
// The starting picture runs from OKLCH 0.52 (0x0068D0) to 0.73 (0x5EAEFF).
constexpr Lightness LightSkin{0.52, 0.73};
constexpr Lightness DarkSkin{0.26, 0.40};

} // namespace

std::vector<std::uint32_t> toolbarGradientRows(const std::array<std::uint32_t, 44> &colours, std::uint32_t seed,
                                               bool dark, int rows)
{
    const Oklch source = oklchFromRgb(seed);
    double skinChroma = 0;
    for (std::uint32_t colour : colours)
        skinChroma = std::max(skinChroma, oklchFromRgb(colour).C);
    // Greys of a monochrome skin round to a trace of chroma, which is no hue to follow.
    const double chroma = skinChroma < 0.01 ? 0.0 : std::min(source.C, skinChroma);
    const Lightness lightness = dark ? DarkSkin : LightSkin;
    std::vector<std::uint32_t> gradient;
    for (int row = 0; row < rows; ++row) {
        // t runs from 0 at the top row to 1 at the bottom. A single row gets only the top
        // lightness, and rows of zero or less give an empty vector. With 3 rows in a light skin, L
        // is 0.52, 0.625 and 0.73.
        const double t = rows > 1 ? double(row) / double(rows - 1) : 0.0;
        const double L = lightness.top + (lightness.bottom - lightness.top) * t;
        gradient.push_back(rgbFromOklch(Oklch{L, chroma, source.h}));
    }
    return gradient;
}

std::vector<std::uint32_t> toolbarGradientRows(const std::array<std::uint32_t, 44> &colours, int rows)
{
    // std::max_element keeps the first of equally colourful colours.
    const auto most = std::max_element(colours.begin(), colours.end(), [](std::uint32_t a, std::uint32_t b) {
        return oklchFromRgb(a).C < oklchFromRgb(b).C;
    });
    return toolbarGradientRows(colours, *most, isDarkSkin(colours), rows);
}

bool isDarkSkin(const std::array<std::uint32_t, 44> &colours)
{
    double sum = 0;
    const int body[] = {15, 16, 17, 18, 20, 26, 27, 29, 30};
    for (int line : body)
        sum += relativeLuminance(colours[size_t(line - FirstColourLine)]);
    return sum / double(std::size(body)) < 0.25;
}

} // namespace vsc
