/*
 * Builds a toolbar picture as a vertical gradient, one colour per row, from the rows
 * toolbarGradientRows gives: either from a seed's colour and darkness, or from a skin document's
 * colour lines. Both paths end in pictureOfRows, which starts the gradient at
 * Picture::StartingGradientSide.
 */
#include "ToolbarPicture.h"

#include "ColorText.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "ToolbarGradient.h"

namespace vsc {

namespace {

Picture pictureOfRows(const std::vector<std::uint32_t> &rows)
{
    return Picture::verticalGradient(std::vector<QRgb>(rows.begin(), rows.end()), Picture::StartingGradientSide);
}

} // namespace

Picture generatedToolbarPicture(const std::array<std::uint32_t, 44> &colours, const SkinSeed &seed)
{
    return pictureOfRows(toolbarGradientRows(colours, seed.rgb, seed.dark, Picture::StartingGradientSide));
}

Picture toolbarPictureOfSkin(const SkinDocument &document)
{
    std::array<std::uint32_t, 44> colours{};
    // Each colour line goes to its offset from FirstColourLine, so the first line fills slot 0; a
    // line that does not convert gives its default colour.
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        colours[size_t(line - FirstColourLine)] = countedLineRgbOrDefault(document, line);
    return pictureOfRows(toolbarGradientRows(colours, Picture::StartingGradientSide));
}

} // namespace vsc
