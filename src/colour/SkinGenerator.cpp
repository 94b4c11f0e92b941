#include "SkinGenerator.h"

#include "ColorText.h"
#include "ContrastFix.h"
#include "Oklab.h"
#include "SkinContrast.h"
#include "SkinDocument.h"
#include "SkinRoles.h"
#include "SkinSlots.h"

#include <algorithm>

namespace vsc {

namespace {

// A mark that shows a state (the active frame, the checked frame) against the face it sits on:
// WCAG's contrast for the parts of a control.
constexpr double StateContrast = 3.0;

double chromaOf(TonalPalette palette, double seedChroma)
{
    switch (palette) {
    case TonalPalette::Primary: return std::clamp(seedChroma, 0.08, 0.16);
    case TonalPalette::Secondary: return 0.05;
    case TonalPalette::NeutralVariant: return 0.025;
    case TonalPalette::Neutral: return 0.012;
    }
    return 0;
}

} // namespace

std::array<std::uint32_t, 44> generateSkinColours(const SkinSeed &seed)
{
    const Oklch source = oklchFromRgb(seed.rgb);
    // A grey seed has no hue to give: below 0.01 of chroma the skin is neutral, from 0.05 it
    // takes the palettes' full chroma, and in between a part of it.
    const double strength = std::clamp((source.C - 0.01) / 0.04, 0.0, 1.0);
    std::array<std::uint32_t, 44> colours{};
    auto colourOf = [&colours](int line) -> std::uint32_t & { return colours[size_t(line - FirstColourLine)]; };

    for (const RoleRule &rule : roleRules()) {
        const double chroma = chromaOf(rule.palette, source.C) * strength;
        colourOf(rule.line) = rgbFromOklch(Oklch{seed.dark ? rule.darkTone : rule.lightTone, chroma, source.h});
    }
    for (const RoleRule &rule : roleRules()) {
        if (rule.standsOutFrom < 0)
            continue;
        if (const auto mark = nearestReadableColour(colourOf(rule.line), {colourOf(rule.standsOutFrom)}, StateContrast))
            colourOf(rule.line) = *mark;
    }

    // Every text, and every face that decides a pair, takes the nearest colour that reads;
    // the tones leave each of them counterparts on one side of mid-grey only.
    SkinDocument document = SkinDocument::defaults();
    applySkinColours(document, colours);
    const ContrastFixResult fixed = fixAllContrast(document, seed.contrast, true);
    for (const ColourChange &change : fixed.changes)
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
