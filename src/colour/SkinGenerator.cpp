#include "SkinGenerator.h"

#include "ColorText.h"
#include "ContrastFix.h"
#include "Oklab.h"
#include "SkinContrast.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinPalettes.h"
#include "SkinRoles.h"
#include "SkinSlots.h"
#include "StateSeparation.h"

#include <algorithm>

namespace vsc {

namespace {

// The checked frame and the menu's picture strip: where the seed's own colour shows.
constexpr int CheckedFrameLine = 23;
constexpr int MenuStripLine = 36;
// In the fidelity variant, the menu's check mark under the pointer, its selection (fill and
// a darker frame) and the progress bar's middle take the seed's lightness too; the bar's
// edges stay lighter than its middle.
constexpr int MenuCheckSelectedLine = 35;
constexpr int MenuSelectionLine = 37;
constexpr int MenuSelectionFrameLine = 38;
constexpr int ProgressMiddleLine = 42;
constexpr int ProgressEdgeLine = 43;

struct VariantNames
{
    SkinVariant variant;
    const char *name;
    const char *caption;
};
const VariantNames kVariantNames[] = {
    {SkinVariant::Tonal, "tonal", "Тональный"},
    {SkinVariant::Vibrant, "vibrant", "Яркий"},
    {SkinVariant::Expressive, "expressive", "Выразительный"},
    {SkinVariant::Fidelity, "fidelity", "Точный"},
    {SkinVariant::Monochrome, "monochrome", "Монохромный"},
    {SkinVariant::Neutral, "neutral", "Нейтральный"},
};

} // namespace

const std::vector<SkinVariant> &skinVariants()
{
    static const std::vector<SkinVariant> all = [] {
        std::vector<SkinVariant> variants;
        for (const VariantNames &names : kVariantNames)
            variants.push_back(names.variant);
        return variants;
    }();
    return all;
}

const char *variantName(SkinVariant variant)
{
    for (const VariantNames &names : kVariantNames) {
        if (names.variant == variant)
            return names.name;
    }
    return "";
}

QString variantCaption(SkinVariant variant)
{
    for (const VariantNames &names : kVariantNames) {
        if (names.variant == variant)
            return QString::fromUtf8(names.caption);
    }
    return QString();
}

std::optional<SkinVariant> variantFromName(const QString &name)
{
    for (const VariantNames &names : kVariantNames) {
        if (name == QLatin1String(names.name))
            return names.variant;
    }
    return std::nullopt;
}

std::array<std::uint32_t, 44> generateSkinColours(const SkinSeed &seed)
{
    const Oklch source = oklchFromRgb(seed.rgb);
    const std::array<PaletteHue, 5> palettes = variantPalettes(source, seed.variant);
    std::array<std::uint32_t, 44> colours{};
    auto colourOf = [&colours](int line) -> std::uint32_t & { return colours[size_t(line - FirstColourLine)]; };

    // High contrast starts each text further from its surfaces: darker in a light skin,
    // lighter in a dark one.
    const bool high = seed.contrast > MinimumReadableContrast;
    for (const RoleRule &rule : roleRules()) {
        const PaletteHue &palette = palettes[size_t(rule.palette)];
        double tone = seed.dark ? rule.darkTone : rule.lightTone;
        if (high && rule.role == ColourRole::Text)
            tone = seed.dark ? std::min(tone + 0.05, 0.99) : std::max(tone - 0.08, 0.10);
        colourOf(rule.line) = rgbFromOklch(Oklch{tone, palette.chroma, palette.hue});
    }
    // The seed is heard: the menu's picture strip is the seed's own colour (as much of its
    // chroma as the variant keeps), the checked frame its lightness in the primary's colour
    // until the frame must move to stand out.
    const PaletteHue &primary = palettes[size_t(TonalPalette::Primary)];
    colourOf(MenuStripLine) = rgbFromOklch(Oklch{source.L, std::min(source.C, seedAccentChroma(source, seed.variant)), source.h});
    colourOf(CheckedFrameLine) = rgbFromOklch(Oklch{source.L, primary.chroma, primary.hue});
    if (seed.variant == SkinVariant::Fidelity) {
        const PaletteHue &tertiary = palettes[size_t(TonalPalette::Tertiary)];
        colourOf(MenuCheckSelectedLine) = rgbFromOklch(Oklch{source.L, primary.chroma, primary.hue});
        colourOf(MenuSelectionLine) = rgbFromOklch(Oklch{source.L, primary.chroma, primary.hue});
        colourOf(MenuSelectionFrameLine) = rgbFromOklch(Oklch{std::max(source.L - 0.15, 0.0), primary.chroma, primary.hue});
        const double middle = std::min(source.L, 0.80);
        colourOf(ProgressMiddleLine) = rgbFromOklch(Oklch{middle, tertiary.chroma, tertiary.hue});
        colourOf(ProgressEdgeLine) = rgbFromOklch(Oklch{std::min(middle + 0.15, 0.97), tertiary.chroma, tertiary.hue});
    }
    for (const RoleRule &rule : roleRules()) {
        if (rule.standsOutFrom < 0)
            continue;
        if (const auto mark = nearestReadableColour(colourOf(rule.line), {colourOf(rule.standsOutFrom)}, MarkContrast))
            colourOf(rule.line) = *mark;
    }

    // Every text, and every face that decides a pair, takes the nearest colour that reads;
    // the tones leave each of them counterparts on one side of mid-grey only.
    SkinDocument document = SkinDocument::defaults();
    applySkinColours(document, colours);
    const ContrastFixResult fixed = fixAllContrast(document, seed.contrast, true);
    for (const ColourChange &change : fixed.changes)
        colourOf(change.line) = change.afterRgb;
    // Then the states a reader must tell apart, under every vision, the hover text on the
    // default skin's side of the item text.
    for (const ColourChange &change : separateStates(document, seed.contrast, true).changes)
        colourOf(change.line) = change.afterRgb;
    return colours;
}

void applySkinColours(SkinDocument &document, const std::array<std::uint32_t, 44> &colours)
{
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        document.setLine(line, colorToHexText(plainColorValue(colours[size_t(line - FirstColourLine)])));
}

SkinDocument generatedSkin(const SkinSeed &seed)
{
    SkinDocument document = SkinDocument::defaults();
    applySkinColours(document, generateSkinColours(seed));
    return document;
}

} // namespace vsc
