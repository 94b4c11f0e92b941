#pragma once

#include "SkinDocument.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vsc {

// The recipes one seed can be made into, in the order the gallery shows them: how each role
// takes the seed's hue and chroma.
enum class SkinVariant { Tonal, Vibrant, Expressive, Fidelity, Monochrome, Neutral };

// Every variant, in that order.
const std::vector<SkinVariant> &skinVariants();
// The variant's name on the command line ("tonal") and in the gallery ("Тональный").
const char *variantName(SkinVariant variant);
QString variantCaption(SkinVariant variant);
std::optional<SkinVariant> variantFromName(const QString &name);

// What the author chooses for a generated skin.
struct SkinSeed
{
    std::uint32_t rgb = 0;   // the seed colour, 0xRRGGBB
    bool dark = false;
    double contrast = 4.5;   // MinimumReadableContrast or HighReadableContrast
    SkinVariant variant = SkinVariant::Tonal;
};

// The 44 colours (0xRRGGBB) of lines 1 to 44 of the skin made from the seed by the role
// rules and the variant's palettes: every readability pair reaches the contrast; the active
// and the checked frame stand out from the bar body at 3:1; the menu's picture strip is the
// seed's own colour (as much of its chroma as the variant keeps); the same seed gives the same
// colours.
std::array<std::uint32_t, 44> generateSkinColours(const SkinSeed &seed);

// The document with lines 1 to 44 holding those colours as "$00BBGGRR"; the skin's name and
// fonts are left as they are.
void applySkinColours(SkinDocument &document, const std::array<std::uint32_t, 44> &colours);

// The default skin's name and fonts with the seed's colours.
SkinDocument generatedSkin(const SkinSeed &seed);

} // namespace vsc
