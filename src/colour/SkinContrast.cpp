/*
 * Proposes and applies contrast fixes for a skin document, one deciding line at a time.
 * counterpartsOf gathers, from the readability pairs a line decides, the colours that line must
 * read against. proposalAlone recolours the line against all of them with nearestReadableColour;
 * failing that, it finds the counterpart line whose smallest move would let a recoloured line
 * read. proposeContrastFix then runs separateStates on a copy of the document with the fix
 * applied. fixAllContrast instead writes each line's own fix straight into the document and
 * collects the lines it could not fix.
 */
#include "SkinContrast.h"

#include "ColorText.h"
#include "ContrastFix.h"
#include "Oklab.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "StateSeparation.h"

#include <algorithm>

namespace vsc {

namespace {

std::vector<std::uint32_t> coloursOf(const std::vector<Counterpart> &counterparts)
{
    std::vector<std::uint32_t> colours;
    colours.reserve(counterparts.size());
    for (const Counterpart &counterpart : counterparts)
        colours.push_back(counterpart.rgb);
    return colours;
}

// The ratios are left for the caller to fill in. The before text is the document's whole line, and
// the after text is that line rewritten by colorTextInFormOf with the new colour's plain value.
ColourChange changeOf(const SkinDocument &document, int line, std::uint32_t from, std::uint32_t to)
{
    ColourChange change;
    change.line = line;
    change.before = document.wholeLine(line).toString();
    change.after = colorTextInFormOf(change.before, plainColorValue(to));
    change.beforeRgb = from;
    change.afterRgb = to;
    return change;
}

} // namespace

// Each deciding line appears once, in the order in which readabilityPairs first names it.
std::vector<int> decidingLines()
{
    std::vector<int> lines;
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if (std::find(lines.begin(), lines.end(), pair.decidingLine) == lines.end())
            lines.push_back(pair.decidingLine);
    }
    return lines;
}

std::vector<Counterpart> counterpartsOf(const SkinDocument &document, int decidingLine,
                                        bool labelsFollowPanel)
{
    std::vector<Counterpart> counterparts;
    // An empty result stands both for a line with no counted colour and for one whose sides cannot
    // all be resolved; callers treat either as nothing to propose.
    if (!countedLineRgb(document, decidingLine))
        return counterparts;
    // Returns false only when a line side has no counted colour. The line itself is skipped; line
    // sides are deduplicated by line, and literal colours (line below 0) by value.
    auto add = [&](const PairColour &side) {
        if (side.line == decidingLine)
            return true;
        const bool known = std::any_of(counterparts.begin(), counterparts.end(), [&side](const Counterpart &c) {
            return side.isLine() ? c.line == side.line : c.line < 0 && c.rgb == side.rgb;
        });
        if (known)
            return true;
        const std::optional<std::uint32_t> rgb = side.isLine() ? countedLineRgb(document, side.line)
                                                               : std::optional<std::uint32_t>(side.rgb);
        if (rgb)
            counterparts.push_back({side.line, *rgb});
        return rgb.has_value();
    };
    for (const ReadabilityPair &pair : readabilityPairs()) {
        // Leaves out pairs of other lines, pairs that hold only while labels follow the panel when
        // they do not, and pairs that hoverPairCounts rejects.
        if (pair.decidingLine != decidingLine || (pair.whileLabelsFollowPanel && !labelsFollowPanel)
            || !hoverPairCounts(document, pair))
            continue;
        // One unresolved side empties the whole list, and the || stops before the remaining sides
        // are resolved.
        if (!add(pair.text) || !add(pair.backgroundFrom) || !add(pair.backgroundTo))
            return {};
    }
    return counterparts;
}

std::vector<Counterpart> counterpartsOf(const SkinDocument &document, int decidingLine)
{
    return counterpartsOf(document, decidingLine, panelLabelsFollowAfterOpen(document));
}

namespace {

// The proposal of one line on its own: its colour, or the counterpart that needs the
// smallest change.
std::optional<ContrastProposal> proposalAlone(const SkinDocument &document, int line, double target,
                                              bool labelsFollowPanel)
{
    const std::vector<Counterpart> counterparts = counterpartsOf(document, line, labelsFollowPanel);
    if (counterparts.empty())
        return std::nullopt;
    // Dereferencing is sound here, because a non-empty list means counterpartsOf found the line's
    // colour.
    const std::uint32_t colour = *countedLineRgb(document, line);
    const std::vector<std::uint32_t> others = coloursOf(counterparts);
    ContrastProposal proposal;
    proposal.line = line;
    proposal.ratio = worstContrast(colour, others);
    // The line already reads against every counterpart, so there is nothing to propose.
    if (proposal.ratio >= target)
        return std::nullopt;

    if (const std::optional<std::uint32_t> fixed = nearestReadableColour(colour, others, target)) {
        ColourChange change = changeOf(document, line, colour, *fixed);
        change.ratioBefore = proposal.ratio;
        change.ratioAfter = worstContrast(*fixed, others);
        proposal.fix = change;
        return proposal;
    }

    // No colour of the line reads against every counterpart. For each counterpart line: the
    // line fixed against the other counterparts alone, and that counterpart moved until the
    // fixed colour reads on it; the counterpart whose move is the smallest is proposed.
    double smallest = 0;
    for (const Counterpart &counterpart : counterparts) {
        // Literal colours have no line to edit, so only line counterparts may move.
        if (counterpart.line < 0)
            continue;
        std::vector<std::uint32_t> rest;
        for (const Counterpart &other : counterparts) {
            if (other.line != counterpart.line)
                rest.push_back(other.rgb);
        }
        // Each counterpart takes two steps: the line is settled against the other counterparts,
        // then this counterpart is moved as little as it must be to read against the settled
        // colour.
        const std::optional<std::uint32_t> settled = nearestReadableColour(colour, rest, target);
        if (!settled)
            continue;
        const std::optional<std::uint32_t> moved = nearestReadableColour(counterpart.rgb, {*settled}, target);
        if (!moved)
            continue;
        const double distance = deltaEOk(counterpart.rgb, *moved);
        // The first move found sets smallest, and later ones must be strictly smaller, so a tie
        // keeps the earlier counterpart.
        if (proposal.counterpartMove && distance >= smallest)
            continue;
        smallest = distance;
        rest.push_back(*moved);
        ColourChange change = changeOf(document, counterpart.line, counterpart.rgb, *moved);
        change.ratioBefore = proposal.ratio;
        // Measured with the line's present colour, not the settled one, against the rest plus the
        // moved counterpart.
        change.ratioAfter = worstContrast(colour, rest);
        proposal.blockingLine = counterpart.line;
        proposal.counterpartMove = change;
    }
    // May carry neither a fix nor a counterpartMove when nothing worked; fixAllContrast then
    // reports it as unfixable.
    return proposal;
}

} // namespace

std::optional<ContrastProposal> proposeContrastFix(const SkinDocument &document, int line,
                                                   double target, bool labelsFollowPanel)
{
    std::optional<ContrastProposal> proposal = proposalAlone(document, line, target, labelsFollowPanel);
    // Proposals that only move a counterpart skip the separation pass.
    if (!proposal || !proposal->fix)
        return proposal;
    // The states the line is in stay apart, on the side they were.
    ColourChange &change = *proposal->fix;
    // separateStates runs on a copy with the fix applied, while the limits name the original
    // document and this line.
    SkinDocument after = document;
    after.setLine(line, change.after);
    SeparationLimits limits;
    limits.sidesFrom = &document;
    limits.pairsOfLine = line;
    // Counterparts come from the original document; they exclude the line itself, so the fix
    // applied to the copy leaves them unchanged.
    const std::vector<std::uint32_t> others = coloursOf(counterpartsOf(document, line, labelsFollowPanel));
    for (const ColourChange &moved : separateStates(after, target, labelsFollowPanel, limits).changes) {
        if (moved.line == line) {
            // A change to the line itself replaces the fix's colour and text, and its ratio is
            // measured again.
            change.after = moved.after;
            change.afterRgb = moved.afterRgb;
            change.ratioAfter = worstContrast(moved.afterRgb, others);
            continue;
        }
        // Rebuilt against the original document, so its before text is the line's present text.
        ColourChange alongside = changeOf(document, moved.line, moved.beforeRgb, moved.afterRgb);
        alongside.apartFrom = moved.apartFrom;
        proposal->alongside.push_back(alongside);
    }
    return proposal;
}

std::optional<ContrastProposal> proposeContrastFix(const SkinDocument &document, int line, double target)
{
    return proposeContrastFix(document, line, target, panelLabelsFollowAfterOpen(document));
}

ContrastFixResult fixAllContrast(SkinDocument &document, double target, bool labelsFollowPanel)
{
    ContrastFixResult result;
    // Lines are taken in decidingLines order, and each fix is written into the document before the
    // next proposal, so later lines are judged against colours already fixed. No separateStates
    // pass runs here.
    for (int line : decidingLines()) {
        std::optional<ContrastProposal> proposal = proposalAlone(document, line, target, labelsFollowPanel);
        if (!proposal)
            continue;
        if (proposal->fix) {
            document.setLine(proposal->fix->line, proposal->fix->after);
            result.changes.push_back(*proposal->fix);
        } else {
            // A line with only a counterpart move, or with no proposal at all, is reported rather
            // than applied.
            result.unfixable.push_back(*proposal);
        }
    }
    // Each deciding line is fixed at most once, so line numbers are unique and sorting by them
    // alone gives a fixed order.
    std::sort(result.changes.begin(), result.changes.end(),
              [](const ColourChange &a, const ColourChange &b) { return a.line < b.line; });
    return result;
}

ContrastFixResult fixAllContrast(SkinDocument &document, double target)
{
    return fixAllContrast(document, target, panelLabelsFollowAfterOpen(document));
}

} // namespace vsc
