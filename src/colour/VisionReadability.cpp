/*
 * Extends the readability checks to colour-vision deficiencies and checks that paired states stay
 * distinguishable. Each look is reduced to the Oklab mean of its simulated ends. Two looks are
 * compared under every vision in StateVisions, and the smallest ΔE_OK counts. statesAlikeFindings
 * walks statePairs, skips pairs whose colours don't convert, and keeps those below
 * StatesAlikeDistance. The text helpers then word them for display.
 */
#include "VisionReadability.h"

#include "ColorText.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include <QStringList>

#include <cmath>

namespace vsc {

SeenColour seenBy(Vision vision)
{
    // Normal vision binds no conversion, so the collector gets an empty SeenColour.
    if (vision == Vision::Normal)
        return {};
    // The vision is captured by value, so the function stays usable after this call returns.
    return [vision](std::uint32_t rgb) { return simulateVision(vision, rgb); };
}

std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document, bool labelsFollowPanel,
                                                    Vision vision)
{
    std::vector<ReadabilityFinding> findings;
    collectReadabilityFindings(document, labelsFollowPanel, findings, seenBy(vision));
    return findings;
}

Oklab lookMean(const LookColours &look, Vision vision)
{
    const Oklab from = oklabFromRgb(simulateVision(vision, look.from));
    // A plain look skips the second simulation, and its mean is its one colour.
    if (look.to == look.from)
        return from;
    const Oklab to = oklabFromRgb(simulateVision(vision, look.to));
    return {(from.L + to.L) / 2, (from.a + to.a) / 2, (from.b + to.b) / 2};
}

double lookDistance(const LookColours &first, const LookColours &second, Vision vision)
{
    return deltaEOk(lookMean(first, vision), lookMean(second, vision));
}

StateDistance stateDistance(const LookColours &first, const LookColours &second)
{
    // Seeding with the first vision and replacing only on a strictly smaller distance makes a tie
    // keep the earlier vision.
    StateDistance smallest{lookDistance(first, second, StateVisions.front()), StateVisions.front()};
    for (size_t i = 1; i < StateVisions.size(); ++i) {
        const double distance = lookDistance(first, second, StateVisions[i]);
        if (distance < smallest.distance)
            smallest = {distance, StateVisions[i]};
    }
    return smallest;
}

namespace {

LookColours defaultLook(const StateLook &look)
{
    // Each end is taken as the default skin draws it, from the slot's default colour.
    return {countedRgb(look.from, slotDefaultColor(look.from)), countedRgb(look.to, slotDefaultColor(look.to))};
}

Oklch meanLch(const LookColours &look)
{
    return oklchFromOklab(lookMean(look, Vision::Normal));
}

} // namespace

bool keepsDefaultSide(const StatePair &pair, const LookColours &first, const LookColours &second)
{
    // Pairs without the flag always pass.
    if (!pair.keepsDefaultSide)
        return true;
    const Oklch defaultFirst = meanLch(defaultLook(pair.first));
    const Oklch defaultSecond = meanLch(defaultLook(pair.second));
    const Oklch a = meanLch(first);
    const Oklch b = meanLch(second);
    const bool lighter = defaultSecond.L > defaultFirst.L;
    const bool moreSaturated = defaultSecond.C > defaultFirst.C;
    // When the default's second look is neither lighter nor more saturated, there is no side to
    // keep. When it is both, either one holding is enough.
    if (!lighter && !moreSaturated)
        return true;
    return (lighter && b.L > a.L) || (moreSaturated && b.C > a.C);
}

std::optional<LookColours> lookColours(const SkinDocument &document, const StateLook &look)
{
    const std::optional<std::uint32_t> from = countedLineRgb(document, look.from);
    const std::optional<std::uint32_t> to = countedLineRgb(document, look.to);
    // Either end missing gives nothing, and statesAlikeFindings then skips the whole pair.
    if (!from || !to)
        return std::nullopt;
    return LookColours{*from, *to};
}

std::vector<StateFinding> statesAlikeFindings(const SkinDocument &document)
{
    std::vector<StateFinding> findings;
    for (const StatePair &pair : statePairs()) {
        const std::optional<LookColours> first = lookColours(document, pair.first);
        const std::optional<LookColours> second = lookColours(document, pair.second);
        if (!first || !second)
            continue;
        const StateDistance distance = stateDistance(*first, *second);
        // Strictly below: a distance of exactly 0.04 is not reported.
        if (distance.distance < StatesAlikeDistance)
            findings.push_back({pair, distance});
    }
    return findings;
}

QString lookName(const StateLook &look)
{
    // A plain look is named by its one caption.
    if (look.from == look.to)
        return quotedCaption(look.from);
    return quotedCaption(look.from) + QStringLiteral(" – ") + quotedCaption(look.to);
}

QString distanceText(double distance, QChar decimalSeparator)
{
    // The small offset keeps distances that are whole hundredths whole.
    const double hundredths = std::floor(distance * 100.0 + 1e-9) / 100.0;
    // A distance of 0.0399 becomes floor(3.99) / 100 = 0.03, so it never shows as the limit 0,04.
    QString number = QString::number(hundredths, 'f', 2);
    number.replace(QLatin1Char('.'), decimalSeparator);
    return number;
}

QString statesAlikeWarning(const StateFinding &finding)
{
    // The default separator applies, giving a comma.
    QString where = QStringLiteral("ΔE %1").arg(distanceText(finding.distance.distance));
    // The vision is named only when it isn't normal, lowercased to fit inside the parenthesis.
    if (finding.distance.vision != Vision::Normal)
        where += QStringLiteral("; ") + visionCaption(finding.distance.vision).toLower();
    // %1 is the first state's name and %2 the distance and vision.
    return QStringLiteral("Почти не отличается от %1 (%2): состояния трудно различить")
        .arg(lookName(finding.pair.first), where);
}

} // namespace vsc
