#pragma once

#include "Oklab.h"
#include "SkinGenerator.h"
#include "SkinRoles.h"

#include <array>

namespace vsc {

// One tonal palette of a generated skin: a hue and a chroma (OKLCH) that every tone of it
// shares; the tone comes from the role table.
struct PaletteHue
{
    double hue = 0;
    double chroma = 0;
};

// The five palettes of a seed in a variant, by TonalPalette, in the manner of Material's
// scheme variants (each palette a hue rotation of the seed's and a chroma):
//  - tonal: the primary at the seed's chroma held between 0.08 and 0.16, the others quiet,
//    all in the seed's hue; the tertiary is the primary;
//  - vibrant: the primary at the most chroma the gamut holds, secondary and tertiary turned a
//    little from the seed's hue, the neutrals tinted;
//  - expressive: the primary a third of the wheel away (240°), secondary and tertiary turned
//    by Material's tables, the neutrals turned 15°;
//  - fidelity: the primary at the seed's own chroma, the secondary at half of it, the
//    tertiary at the opposite hue, the neutrals in proportion;
//  - monochrome: no chroma at all;
//  - neutral: every palette barely tinted.
// A seed below 0.01 of chroma has no hue to give (every palette grey); from 0.05 the palettes
// take their full chroma, in between a part of it.
std::array<PaletteHue, 5> variantPalettes(const Oklch &seed, SkinVariant variant);

// The most chroma the variant lets the seed's own colour keep where it shows as an accent:
// none for monochrome, a tint for neutral, the seed's own chroma for the others.
double seedAccentChroma(const Oklch &seed, SkinVariant variant);

} // namespace vsc
