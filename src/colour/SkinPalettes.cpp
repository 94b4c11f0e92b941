/*
 * Builds the five hue-and-chroma palettes of a generated skin from an OKLCH seed, one set per
 * variant, and caps how much chroma the seed's own accent may keep. Each variant sets the palette
 * hues, either as fixed turns or as turns looked up by the seed's hue band, and sets their
 * chromas. Every chroma is then scaled down by one strength taken from the seed's chroma, so a
 * near-grey seed gives near-grey palettes whatever the variant.
 */
#include "SkinPalettes.h"

#include <algorithm>
#include <cmath>

namespace vsc {

namespace {

// Material's hue-dependent turns: below each hue of kHues, the turn of the same index.
constexpr std::array<double, 9> kHues = {0, 21, 51, 121, 151, 191, 271, 321, 360};
constexpr std::array<double, 9> kVibrantSecondary = {18, 15, 10, 12, 15, 18, 15, 12, 12};
constexpr std::array<double, 9> kVibrantTertiary = {35, 30, 20, 25, 30, 35, 30, 25, 25};
constexpr std::array<double, 9> kExpressiveSecondary = {45, 95, 45, 20, 45, 90, 45, 45, 45};
constexpr std::array<double, 9> kExpressiveTertiary = {120, 120, 20, 45, 20, 15, 20, 120, 120};

// Turns a hue and wraps it into [0, 360). fmod keeps the sign of its input, so a negative
// remainder is brought back up: 350 turned by 15 gives 5, and -10 gives 350.
double turned(double hue, double by)
{
    const double h = std::fmod(hue + by, 360.0);
    return h < 0 ? h + 360.0 : h;
}

// Finds the band [kHues[i], kHues[i+1]) that holds the hue and applies that band's turn. For
// example, hue 30 lies in [21, 51), so kVibrantSecondary turns it by 15 to 45. A hue of 360 or
// above, or below 0, matches no band and comes back unturned.
double turnedByTable(double hue, const std::array<double, 9> &turns)
{
    for (size_t i = 0; i + 1 < kHues.size(); ++i) {
        if (hue >= kHues[i] && hue < kHues[i + 1])
            return turned(hue, turns[i]);
    }
    return hue;
}

// The part of its chroma a palette takes from a seed of this chroma.
double strengthOf(const Oklch &seed)
{
    // Ramps the strength linearly from 0.01 to 0.05 of chroma. A seed of chroma 0.03 gives (0.03 -
    // 0.01) / 0.04 = 0.5, any seed below 0.01 gives 0, and any seed from 0.05 up gives 1.
    return std::clamp((seed.C - 0.01) / 0.04, 0.0, 1.0);
}

} // namespace

std::array<PaletteHue, 5> variantPalettes(const Oklch &seed, SkinVariant variant)
{
    const double h = seed.h;
    const double c = seed.C;
    // Primary, secondary, tertiary, neutral variant, neutral (TonalPalette's order).
    std::array<PaletteHue, 5> palettes;
    switch (variant) {
    case SkinVariant::Tonal: {
        // The clamp applies before the strength is applied, so a weak seed can still end below
        // 0.08.
        const double primary = std::clamp(c, 0.08, 0.16);
        palettes = {{{h, primary}, {h, 0.05}, {h, primary}, {h, 0.025}, {h, 0.012}}};
        break;
    }
    case SkinVariant::Vibrant:
        palettes = {{{h, 0.30}, {turnedByTable(h, kVibrantSecondary), 0.12}, {turnedByTable(h, kVibrantTertiary), 0.16},
                     {h, 0.06}, {h, 0.045}}};
        break;
    case SkinVariant::Expressive:
        palettes = {{{turned(h, 240), 0.13}, {turnedByTable(h, kExpressiveSecondary), 0.075},
                     {turnedByTable(h, kExpressiveTertiary), 0.10}, {turned(h, 15), 0.037}, {turned(h, 15), 0.025}}};
        break;
    case SkinVariant::Fidelity:
        // For a strong seed the secondary keeps the seed's chroma less 0.10, and for a weak one it
        // keeps half: c = 0.30 gives 0.20, while c = 0.12 gives max(0.02, 0.06) = 0.06.
        palettes = {{{h, c}, {h, std::max(c - 0.10, c * 0.5)}, {turned(h, 180), std::max(c * 0.6, 0.06)},
                     {h, c / 6 + 0.012}, {h, c / 6}}};
        break;
    case SkinVariant::Monochrome:
        palettes = {{{h, 0}, {h, 0}, {h, 0}, {h, 0}, {h, 0}}};
        break;
    case SkinVariant::Neutral:
        palettes = {{{h, 0.04}, {h, 0.025}, {h, 0.05}, {h, 0.006}, {h, 0.006}}};
        break;
    }
    // Applied last, so the fixed chromas of vibrant, expressive and neutral fade with a greyish
    // seed as well.
    const double strength = strengthOf(seed);
    for (PaletteHue &palette : palettes)
        palette.chroma *= strength;
    return palettes;
}

double seedAccentChroma(const Oklch &seed, SkinVariant variant)
{
    switch (variant) {
    case SkinVariant::Monochrome: return 0;
    case SkinVariant::Neutral: return std::min(seed.C, 0.04);
    default: return seed.C;
    }
}

} // namespace vsc
