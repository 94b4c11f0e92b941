#include "SkinGenerator.h"

#include "ColorText.h"
#include "ContrastFix.h"
#include "Oklab.h"
#include "SkinContrast.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinRoles.h"
#include "SkinSlots.h"
#include "StateSeparation.h"

#include <algorithm>

namespace vsc {

namespace {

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
    // A grey seed has no hue to give: below 0.01 of chroma the skin is neutral, from 0.05 it
    // takes the palettes' full chroma, and in between a part of it.
    const double strength = std::clamp((source.C - 0.01) / 0.04, 0.0, 1.0);
    std::array<std::uint32_t, 44> colours{};
    auto colourOf = [&colours](int line) -> std::uint32_t & { return colours[size_t(line - FirstColourLine)]; };

    // High contrast starts each text further from its surfaces: darker in a light skin,
    // lighter in a dark one.
    const bool high = seed.contrast > MinimumReadableContrast;
    for (const RoleRule &rule : roleRules()) {
        const double chroma = chromaOf(rule.palette, source.C) * strength;
        double tone = seed.dark ? rule.darkTone : rule.lightTone;
        if (high && rule.role == ColourRole::Text)
            tone = seed.dark ? std::min(tone + 0.05, 0.99) : std::max(tone - 0.08, 0.10);
        colourOf(rule.line) = rgbFromOklch(Oklch{tone, chroma, source.h});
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
