#include "SkinContrast.h"

#include "ColorText.h"
#include "ContrastFix.h"
#include "Oklab.h"
#include "Readability.h"
#include "SkinDocument.h"

#include <algorithm>

namespace vsc {

namespace {

std::optional<std::uint32_t> countedColourOf(const SkinDocument &document, int line)
{
    const std::optional<ColorValue> value = tryParseColor(document.line(line));
    if (!value)
        return std::nullopt;
    return countedRgb(line, *value);
}

std::vector<std::uint32_t> coloursOf(const std::vector<TextSurface> &surfaces)
{
    std::vector<std::uint32_t> colours;
    colours.reserve(surfaces.size());
    for (const TextSurface &surface : surfaces)
        colours.push_back(surface.rgb);
    return colours;
}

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

std::vector<int> textColourLines()
{
    std::vector<int> lines;
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if (std::find(lines.begin(), lines.end(), pair.textLine) == lines.end())
            lines.push_back(pair.textLine);
    }
    return lines;
}

std::vector<TextSurface> surfacesOfText(const SkinDocument &document, int textLine)
{
    std::vector<TextSurface> surfaces;
    if (!countedColourOf(document, textLine))
        return surfaces;
    auto add = [&](int line) {
        if (std::any_of(surfaces.begin(), surfaces.end(), [line](const TextSurface &s) { return s.line == line; }))
            return true;
        const std::optional<std::uint32_t> rgb = countedColourOf(document, line);
        if (rgb)
            surfaces.push_back({line, *rgb});
        return rgb.has_value();
    };
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if (pair.textLine == textLine && (!add(pair.backgroundFrom) || !add(pair.backgroundTo)))
            return {};
    }
    return surfaces;
}

std::optional<ContrastProposal> proposeContrastFix(const SkinDocument &document, int textLine,
                                                   double target)
{
    const std::vector<TextSurface> surfaces = surfacesOfText(document, textLine);
    if (surfaces.empty())
        return std::nullopt;
    const std::uint32_t text = *countedColourOf(document, textLine);
    const std::vector<std::uint32_t> backgrounds = coloursOf(surfaces);
    ContrastProposal proposal;
    proposal.textLine = textLine;
    proposal.ratio = worstContrast(text, backgrounds);
    if (proposal.ratio >= target)
        return std::nullopt;

    if (const std::optional<std::uint32_t> fixed = nearestReadableColour(text, backgrounds, target)) {
        ColourChange change = changeOf(document, textLine, text, *fixed);
        change.ratioBefore = proposal.ratio;
        change.ratioAfter = worstContrast(*fixed, backgrounds);
        proposal.fix = change;
        return proposal;
    }

    // No text colour reads on every surface. For each background line: the text fixed against
    // the other surfaces alone, and that background moved until the fixed text reads on it;
    // the background whose move is the smallest is proposed.
    double smallest = 0;
    for (const TextSurface &surface : surfaces) {
        if (surface.line < 0)
            continue;
        std::vector<std::uint32_t> others;
        for (const TextSurface &other : surfaces) {
            if (other.line != surface.line)
                others.push_back(other.rgb);
        }
        const std::optional<std::uint32_t> text2 = nearestReadableColour(text, others, target);
        if (!text2)
            continue;
        const std::optional<std::uint32_t> moved = nearestReadableColour(surface.rgb, {*text2}, target);
        if (!moved)
            continue;
        const double distance = deltaEOk(surface.rgb, *moved);
        if (proposal.backgroundMove && distance >= smallest)
            continue;
        smallest = distance;
        std::vector<std::uint32_t> after = others;
        after.push_back(*moved);
        ColourChange change = changeOf(document, surface.line, surface.rgb, *moved);
        change.ratioBefore = proposal.ratio;
        change.ratioAfter = worstContrast(text, after);
        proposal.blockingLine = surface.line;
        proposal.backgroundMove = change;
    }
    return proposal;
}

ContrastFixResult fixAllContrast(SkinDocument &document, double target)
{
    ContrastFixResult result;
    for (int line : textColourLines()) {
        std::optional<ContrastProposal> proposal = proposeContrastFix(document, line, target);
        if (!proposal)
            continue;
        if (proposal->fix) {
            document.setLine(proposal->fix->line, proposal->fix->after);
            result.changes.push_back(*proposal->fix);
        } else {
            result.unfixable.push_back(*proposal);
        }
    }
    std::sort(result.changes.begin(), result.changes.end(),
              [](const ColourChange &a, const ColourChange &b) { return a.line < b.line; });
    return result;
}

} // namespace vsc
