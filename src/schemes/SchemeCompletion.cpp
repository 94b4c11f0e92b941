// The import's two uses of the colour library: the skin generator for the lines a scheme has
// no role for, and the contrast fix.

#include "SchemeCompletion.h"

#include "ColorText.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include "ContrastFix.h"
#include "SkinGenerator.h"
#include "StateSeparation.h"

#include <algorithm>

namespace vsc {

QString skinColourText(std::uint32_t rgb)
{
    const std::uint32_t bgr = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

namespace {

// Whether the texts of the skin should be the lighter side of their pairs: when its surfaces
// are on the whole darker than mid-grey.
bool wantsLightText(const SkinDocument &document)
{
    double sum = 0;
    int count = 0;
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if (!pair.text.isLine() || pair.whileHovered)
            continue;
        for (const PairColour &background : {pair.backgroundFrom, pair.backgroundTo}) {
            sum += relativeLuminance(background.isLine() ? countedLineRgbOrDefault(document, background.line) : background.rgb);
            ++count;
        }
    }
    return count > 0 && sum / count < MidGreyLuminance;
}

// Whether the line is the text of the pairs it decides (rather than a background under a
// fixed text).
bool decidesAsText(int line)
{
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if (pair.decidingLine == line)
            return pair.text.line == line;
    }
    return true;
}

// A deciding line no colour of which reads against all its counterparts: it takes the colour
// that reads on its fixed counterparts, or without any, the colour on the skin's side (a text
// lighter or darker than its surfaces) that reads on the most of them; then every counterpart
// line it does not read against moves until it does. Texts that share a surface thus all pull
// it the same way. Returns the lines changed.
std::vector<ContrastAdjustment> spreadSurfaces(SkinDocument &document, const ContrastProposal &proposal, bool lightText)
{
    const std::vector<Counterpart> surfaces = counterpartsOf(document, proposal.line);
    const std::uint32_t text = countedLineRgbOrDefault(document, proposal.line);
    if (!decidesAsText(proposal.line))
        lightText = !lightText;
    // Colours the preview draws whatever the skin says cannot move: the line must read on them.
    std::vector<std::uint32_t> fixedColours;
    for (const Counterpart &surface : surfaces) {
        if (surface.line < 0)
            fixedColours.push_back(surface.rgb);
    }
    std::optional<std::uint32_t> best = lightText ? 0xFFFFFFu : 0x000000u;
    if (!fixedColours.empty()) {
        best = nearestReadableColour(text, fixedColours, MinimumReadableContrast);
        if (!best)
            return {};
    } else {
        int bestCount = -1;
        for (const Counterpart &surface : surfaces) {
            const std::optional<std::uint32_t> candidate = nearestReadableColour(text, {surface.rgb}, MinimumReadableContrast);
            if (!candidate || (relativeLuminance(*candidate) > relativeLuminance(surface.rgb)) != lightText)
                continue;
            const int count = int(std::count_if(surfaces.begin(), surfaces.end(), [&](const Counterpart &s) {
                return contrastRatio(*candidate, s.rgb) >= MinimumReadableContrast;
            }));
            if (count > bestCount) {
                best = candidate;
                bestCount = count;
            }
        }
    }

    std::vector<ContrastAdjustment> changes;
    std::vector<std::uint32_t> after;
    for (const Counterpart &surface : surfaces) {
        std::uint32_t rgb = surface.rgb;
        if (surface.line >= 0 && contrastRatio(*best, rgb) < MinimumReadableContrast) {
            if (const std::optional<std::uint32_t> moved = nearestReadableColour(rgb, {*best}, MinimumReadableContrast)) {
                document.setLine(surface.line, skinColourText(*moved));
                changes.push_back({surface.line, rgb, *moved, contrastRatio(*best, rgb), contrastRatio(*best, *moved)});
                rgb = *moved;
            }
        }
        after.push_back(rgb);
    }
    document.setLine(proposal.line, skinColourText(*best));
    changes.push_back({proposal.line, text, *best, proposal.ratio, worstContrast(*best, after)});
    return changes;
}

} // namespace

void generateMissingLines(SkinDocument &document, const std::vector<int> &lines, std::uint32_t accentRgb, bool dark)
{
    if (lines.empty())
        return;
    const std::array<std::uint32_t, 44> generated = generateSkinColours(SkinSeed{accentRgb, dark, MinimumReadableContrast});
    for (int line : lines)
        document.setLine(line, skinColourText(generated[size_t(line - FirstColourLine)]));
}

QString generatedLineSource()
{
    return QStringLiteral("its colour comes from the skin generator, seeded with the scheme's accent");
}

std::vector<ContrastAdjustment> fixImportedContrast(SkinDocument &document)
{
    std::vector<ContrastAdjustment> adjusted;
    const auto note = [&adjusted](const ContrastAdjustment &change) {
        for (ContrastAdjustment &earlier : adjusted) {
            if (earlier.line == change.line) {
                earlier.afterRgb = change.afterRgb;
                if (change.apartFrom < 0 || earlier.apartFrom >= 0)
                    earlier.ratioAfter = change.ratioAfter;
                return;
            }
        }
        adjusted.push_back(change);
    };
    const auto noteChange = [&note](const ColourChange &c) {
        note({c.line, c.beforeRgb, c.afterRgb, c.ratioBefore, c.ratioAfter, c.apartFrom});
    };
    // A text drawn on surfaces both sides of mid-grey cannot be fixed alone: its surfaces move
    // to the side of the skin's texts, and the texts are fixed again. A surface moved for one
    // text may need another text fixed, hence a few rounds.
    const bool lightText = wantsLightText(document);
    for (int round = 0; round < 8; ++round) {
        const ContrastFixResult result = fixAllContrast(document, MinimumReadableContrast);
        for (const ColourChange &change : result.changes)
            noteChange(change);
        if (result.unfixable.empty())
            break;
        for (const ContrastProposal &proposal : result.unfixable) {
            for (const ContrastAdjustment &change : spreadSurfaces(document, proposal, lightText))
                note(change);
        }
    }
    // The states a reader must tell apart, the hover text on the default skin's side.
    for (const ColourChange &change : separateStates(document, MinimumReadableContrast,
                                                     panelLabelsFollowAfterOpen(document)).changes)
        noteChange(change);
    return adjusted;
}

} // namespace vsc
