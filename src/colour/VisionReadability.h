#pragma once

#include "ColourVision.h"
#include "Oklab.h"
#include "Readability.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vsc {

class SkinDocument;

// The readability rules for every reader: the contrast of the readability pairs as a reader
// with a colour-vision deficiency sees them, and the pairs of states that must look different.

// A colour as the vision sees it (simulateVision, rounded to 8 bits); empty for normal vision.
SeenColour seenBy(Vision vision);

// The readability pairs below MinimumReadableContrast as the vision sees their colours (see
// readabilityFindings in Readability.h for labelsFollowPanel).
std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document, bool labelsFollowPanel,
                                                    Vision vision);

// Two looks are alike below this ΔE_OK.
constexpr double StatesAlikeDistance = 0.04;

// The visions two states are told apart under: normal and the three dichromacies.
constexpr std::array<Vision, 4> StateVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};

// A look's colours (0xRRGGBB), both ends of a gradient; a plain look has the same at both.
struct LookColours
{
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

// The look's colour as the vision sees it: the mean of its ends (each simulated) in Oklab.
Oklab lookMean(const LookColours &look, Vision vision);
// ΔE_OK between two looks' means as the vision sees them.
double lookDistance(const LookColours &first, const LookColours &second, Vision vision);
// The smallest of lookDistance over StateVisions, and the vision it is found under (the first
// one on a tie).
struct StateDistance
{
    double distance = 0;
    Vision vision = Vision::Normal;
};
StateDistance stateDistance(const LookColours &first, const LookColours &second);
// Whether the second look is on the side of the first it has in the default skin (a pair
// with keepsDefaultSide): lighter (OKLCH L) where the default's is lighter, or more
// saturated (chroma) where the default's is more saturated. True for any other pair.
bool keepsDefaultSide(const StatePair &pair, const LookColours &first, const LookColours &second);

// A look's colours in the document, as the preview draws them; nothing when a line is missing
// or does not convert.
std::optional<LookColours> lookColours(const SkinDocument &document, const StateLook &look);

// Two states alike: their distance under the vision where it is smallest, below
// StatesAlikeDistance.
struct StateFinding
{
    StatePair pair;
    StateDistance distance;

    int line() const { return pair.line(); }
    bool operator==(const StateFinding &o) const
    {
        return pair.first == o.pair.first && pair.second == o.pair.second
            && distance.distance == o.distance.distance && distance.vision == o.distance.vision;
    }
};
std::vector<StateFinding> statesAlikeFindings(const SkinDocument &document);

// «Кнопка (верх)» – «Кнопка (низ)», or «Цвет элемента»: a look by its settings' labels.
QString lookName(const StateLook &look);
// "Почти не отличается от «Цвет элемента» (ΔE 0,02; дейтеранопия): состояния трудно различить".
QString statesAlikeWarning(const StateFinding &finding);
// "0,02": a distance rounded down to two decimals, so that one below the limit never reads as it.
QString distanceText(double distance, QChar decimalSeparator = QLatin1Char(','));

} // namespace vsc
