/*
 * Compares two skins for display. settingDifferences walks every slot line, comparing colour lines
 * by the colour they draw and other lines by text. contrastCrossings walks the readability pairs
 * and keeps those whose contrast falls on different sides of MinimumReadableContrast in the two
 * skins. Each skin's own panel-label following decides which pairs it can show.
 */
#include "SkinComparison.h"

#include "Oklab.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include <algorithm>

namespace vsc {

namespace {

// The contrast of a pair in a skin as the editor shows it once opened; nothing when the skin
// cannot count the pair.
std::optional<PairContrast> shownPairContrast(const SkinDocument &document, bool labelsFollow, const ReadabilityPair &pair)
{
    // A pair that only exists while labels follow the panel counts as uncountable in a skin where
    // they don't.
    if (pair.whileLabelsFollowPanel && !labelsFollow)
        return std::nullopt;
    return pairContrast(document, pair);
}

} // namespace

QString settingName(int line)
{
    if (line == 0)
        return QStringLiteral("Имя скина");
    return slotCaption(line);
}

std::vector<SettingDifference> settingDifferences(const SkinDocument &before, const SkinDocument &after)
{
    std::vector<SettingDifference> differences;
    for (int line = 0; line < SkinLineCount; ++line) {
        const QStringView a = before.line(line);
        const QStringView b = after.line(line);
        SettingDifference difference{line, a.toString(), b.toString(), std::nullopt, std::nullopt, std::nullopt};
        if (skinSlot(line).kind == SlotKind::Colour) {
            difference.beforeRgb = countedLineRgb(before, line);
            difference.afterRgb = countedLineRgb(after, line);
            // When both sides convert, only the colours matter, so "$000000FF" against "255" is
            // skipped even though the texts differ.
            if (difference.beforeRgb && difference.afterRgb) {
                if (*difference.beforeRgb == *difference.afterRgb)
                    continue;
                difference.deltaE = deltaEOk(*difference.beforeRgb, *difference.afterRgb);
                differences.push_back(difference);
                continue;
            }
        }
        // When either colour fails to convert, the texts decide. The side that did convert keeps
        // its colour, and deltaE stays empty.
        if (a != b)
            differences.push_back(difference);
    }
    return differences;
}

std::vector<ContrastCrossing> contrastCrossings(const SkinDocument &before, const SkinDocument &after)
{
    std::vector<ContrastCrossing> crossings;
    // Each skin is judged by its own setting, so a pair may count in one skin and not in the
    // other, and is then left out.
    const bool followBefore = panelLabelsFollowAfterOpen(before);
    const bool followAfter = panelLabelsFollowAfterOpen(after);
    for (const ReadabilityPair &pair : readabilityPairs()) {
        const std::optional<PairContrast> a = shownPairContrast(before, followBefore, pair);
        const std::optional<PairContrast> b = shownPairContrast(after, followAfter, pair);
        // Kept only when exactly one side is below the minimum. Both readable or both unreadable
        // is no crossing.
        if (!a || !b || (a->ratio < MinimumReadableContrast) == (b->ratio < MinimumReadableContrast))
            continue;
        // The background comes from `after`, the skin the message describes.
        crossings.push_back({pair.decidingLine, pair.text, b->background, a->ratio, b->ratio});
    }
    return crossings;
}

} // namespace vsc
