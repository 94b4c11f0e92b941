/*
 * Moves the colours of unlocked lines until pairs of states that look alike are told apart, taking
 * the smallest OKLCH change that every other readability, state and mark rule accepts. The moved
 * lines are then written back into the document in the form their text had. A Palette snapshots
 * the document's colours. Separator goes through statePairs, trying the second look and then the
 * first through nearestMove, which is filtered by allowed, and records what each moved line was
 * set apart from. fixReadability runs fixAllContrast first, then separation with the pre-fix
 * document choosing the sides, and merges both change lists by line.
 */
#include "StateSeparation.h"

#include "ColorText.h"
#include "Oklab.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinRoles.h"
#include "SkinSlots.h"
#include "VisionReadability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace vsc {

namespace {

// The colours of the colour lines as the preview draws them; a line that is missing or does
// not convert is unknown, and every rule on it is left out.
struct Palette
{
    // Indexed by the line number itself, so the entries below FirstColourLine stay unused.
    std::array<std::uint32_t, LastColourLine + 1> rgb{};
    std::array<bool, LastColourLine + 1> known{};

    explicit Palette(const SkinDocument &document)
    {
        for (int line = FirstColourLine; line <= LastColourLine; ++line) {
            if (const std::optional<std::uint32_t> counted = countedLineRgb(document, line)) {
                rgb[size_t(line)] = *counted;
                known[size_t(line)] = true;
            }
        }
    }

    std::optional<std::uint32_t> colour(const PairColour &side) const
    {
        // A side that is not a line is a fixed colour and is always known.
        if (!side.isLine())
            return side.rgb;
        if (!known[size_t(side.line)])
            return std::nullopt;
        return rgb[size_t(side.line)];
    }

    std::optional<LookColours> look(const StateLook &look) const
    {
        // Only the two ends of a look are read, since from and to are the two ends of its
        // gradient.
        if (!known[size_t(look.from)] || !known[size_t(look.to)])
            return std::nullopt;
        return LookColours{rgb[size_t(look.from)], rgb[size_t(look.to)]};
    }
};

bool holds(const StateLook &look, int line)
{
    return line >= look.from && line <= look.to;
}

bool touches(const StatePair &pair, const std::vector<int> &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&pair](int line) { return holds(pair.first, line) || holds(pair.second, line); });
}

bool sameLooks(const StatePair &a, const StatePair &b)
{
    return a.first == b.first && a.second == b.second;
}

std::optional<double> pairRatio(const Palette &palette, const ReadabilityPair &pair)
{
    const std::optional<std::uint32_t> text = palette.colour(pair.text);
    const std::optional<std::uint32_t> from = palette.colour(pair.backgroundFrom);
    const std::optional<std::uint32_t> to = palette.colour(pair.backgroundTo);
    if (!text || !from || !to)
        return std::nullopt;
    // The text must read on both ends of the background, so the worse of the two ratios counts.
    return std::min(contrastRatio(*text, *from), contrastRatio(*text, *to));
}

bool pairTouches(const ReadabilityPair &pair, const std::vector<int> &lines)
{
    for (int line : lines) {
        if (pair.text.line == line || pair.backgroundFrom.line == line || pair.backgroundTo.line == line)
            return true;
    }
    return false;
}

// Whether the two looks of a pair are apart (and on their side where it counts).
bool apart(const Palette &palette, const StatePair &pair, bool keepSide)
{
    const std::optional<LookColours> first = palette.look(pair.first);
    const std::optional<LookColours> second = palette.look(pair.second);
    // Unknown colours count as apart, so no rule on an unknown line ever causes a move.
    if (!first || !second)
        return true;
    return stateDistance(*first, *second).distance >= StatesAlikeDistance
        && (!keepSide || keepsDefaultSide(pair, *first, *second));
}

class Separator
{
public:
    Separator(double target, bool labelsFollowPanel, const Palette &sides, const SeparationLimits &limits)
        : m_target(target)
        , m_labelsFollowPanel(labelsFollowPanel)
        , m_locked(limits.locked)
        , m_pairsOfLine(limits.pairsOfLine)
    {
        // A pair keeps the default side unless the sides' document has it clearly on the other.
        for (const StatePair &pair : statePairs()) {
            const std::optional<LookColours> first = sides.look(pair.first);
            const std::optional<LookColours> second = sides.look(pair.second);
            // A pair is taken as deliberately on the other side only when both looks are known,
            // sit on the non-default side and are far enough apart; a pair that is merely alike
            // still keeps the default side. m_keepSide is filled in statePairs order, so the index
            // i of a pair also indexes its flag.
            const bool otherSide = first && second && !keepsDefaultSide(pair, *first, *second)
                && stateDistance(*first, *second).distance >= StatesAlikeDistance;
            m_keepSide.push_back(pair.keepsDefaultSide && !otherSide);
        }
    }

    // Every pair set apart that can be; the pairs that cannot.
    std::vector<StatePair> run(Palette &palette)
    {
        std::vector<StatePair> left;
        // A move keeps the pairs that are apart apart, so a second round only finds the pairs
        // whose move failed in the first.
        for (int round = 0; round < 2; ++round) {
            left.clear();
            for (size_t i = 0; i < statePairs().size(); ++i) {
                const StatePair &pair = statePairs()[i];
                // When pairsOfLine is set, only the pairs that contain that line are handled, and
                // pairs already apart are left alone.
                if ((m_pairsOfLine >= 0 && !touches(pair, {m_pairsOfLine})) || apart(palette, pair, m_keepSide[i]))
                    continue;
                if (!separate(palette, i))
                    left.push_back(pair);
            }
            if (left.empty())
                break;
        }
        return left;
    }

private:
    bool movable(const StateLook &look) const
    {
        // One locked line anywhere in a look makes the whole look immovable, because the ends of a
        // gradient move together.
        for (int line = look.from; line <= look.to; ++line) {
            if (std::find(m_locked.begin(), m_locked.end(), line) != m_locked.end())
                return false;
        }
        return true;
    }

    // Whether `after` differs from `before` in `lines` only as a move may: the pair `index`
    // apart, and nothing else made worse.
    bool allowed(const Palette &before, const Palette &after, const std::vector<int> &lines, size_t index,
                 bool pairApart) const
    {
        // pairApart is false only for the first step of the two-step move, where this pair need
        // not be apart yet.
        if (pairApart && !apart(after, statePairs()[index], m_keepSide[index]))
            return false;
        for (const ReadabilityPair &pair : readabilityPairs()) {
            if ((pair.whileLabelsFollowPanel && !m_labelsFollowPanel) || !pairTouches(pair, lines))
                continue;
            const std::optional<double> was = pairRatio(before, pair);
            const std::optional<double> now = pairRatio(after, pair);
            // A readability pair may not drop below the target, or below its own earlier ratio
            // where that was lower. With a target of 4.5, a pair at 7 may fall to 4.5, but a pair
            // at 3.0 may not fall below 3.0. Pairs with an unknown side are not checked.
            if (was && now && *now < std::min(m_target, *was))
                return false;
        }
        for (size_t i = 0; i < statePairs().size(); ++i) {
            const StatePair &other = statePairs()[i];
            if (i == index || !touches(other, lines))
                continue;
            // Only a pair that was apart and becomes alike is refused; pairs that were already
            // alike may stay so.
            if (apart(before, other, m_keepSide[i]) && !apart(after, other, m_keepSide[i]))
                return false;
        }
        for (const RoleRule &rule : roleRules()) {
            if (rule.standsOutFrom < 0)
                continue;
            const bool moved = std::find(lines.begin(), lines.end(), rule.line) != lines.end()
                || std::find(lines.begin(), lines.end(), rule.standsOutFrom) != lines.end();
            if (!moved || !before.known[size_t(rule.line)] || !before.known[size_t(rule.standsOutFrom)])
                continue;
            const double was = contrastRatio(before.rgb[size_t(rule.line)], before.rgb[size_t(rule.standsOutFrom)]);
            const double now = contrastRatio(after.rgb[size_t(rule.line)], after.rgb[size_t(rule.standsOutFrom)]);
            // A mark keeps 3:1 against its face, or its earlier ratio where that was below 3: a
            // mark at 2.4 may not fall below 2.4.
            if (now < std::min(MarkContrast, was))
                return false;
        }
        return true;
    }

    // The nearest move of a look (one lightness shift and one chroma scale for its ends) that
    // `accept` takes; the palette moved, or nothing.
    template<typename Accept>
    static std::optional<Palette> nearestMove(const Palette &palette, const StateLook &look, Accept accept)
    {
        std::vector<int> lines;
        std::vector<Oklch> start;
        bool grey = true;
        for (int line = look.from; line <= look.to; ++line) {
            lines.push_back(line);
            start.push_back(oklchFromRgb(palette.rgb[size_t(line)]));
            // A look counts as grey when every end has almost no chroma. Scaling such a look's
            // chroma changes nothing, so only scale 1 is tried for it.
            grey = grey && start.back().C < 1e-4;
        }
        // The scales are ordered by how far they move from the current chroma, and 0 turns the
        // look grey.
        static constexpr double Scales[] = {1.0, 0.75, 1.25, 0.5, 1.5, 0.25, 2.0, 0.0};
        constexpr double Step = 0.004;
        std::optional<Palette> best;
        double bestDistance = 0;
        // Rings of 0.004 in lightness, tried in both directions, run up to a shift of 1.0, which
        // is 250 rings: ring 3 shifts by ±0.012.
        for (int ring = 0; ring * Step <= 1.0; ++ring) {
            // No move of a greater shift can come nearer: ΔE_OK is at least the lightness moved,
            // less the rounding to 8 bits.
            if (best && ring * Step - 0.004 > bestDistance)
                break;
            for (int sign : {1, -1}) {
                // A shift of zero has no sign, so it is tried only once.
                if (ring == 0 && sign < 0)
                    continue;
                const double shift = sign * ring * Step;
                for (double scale : Scales) {
                    if (grey && scale != 1.0)
                        continue;
                    Palette moved = palette;
                    double distance = 0;
                    for (size_t i = 0; i < lines.size(); ++i) {
                        const Oklch &from = start[i];
                        // Each end keeps its own hue and lightness offset, so a gradient keeps its
                        // shape while it moves.
                        const std::uint32_t rgb = rgbFromOklch(Oklch{std::clamp(from.L + shift, 0.0, 1.0), from.C * scale, from.h});
                        moved.rgb[size_t(lines[i])] = rgb;
                        // Distance is the mean ΔE_OK over the look's ends, measured from the
                        // colours before the move.
                        distance += deltaEOk(rgb, palette.rgb[size_t(lines[i])]);
                    }
                    distance /= double(lines.size());
                    // Only a strictly nearer candidate is checked against accept. A tie therefore
                    // keeps the candidate found first, which is the smaller shift or the earlier
                    // scale, and the costly accept check is skipped for candidates that could not
                    // win.
                    if ((best && distance >= bestDistance) || !accept(moved))
                        continue;
                    best = moved;
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    static std::vector<int> linesOf(const StateLook &look)
    {
        std::vector<int> lines;
        for (int line = look.from; line <= look.to; ++line)
            lines.push_back(line);
        return lines;
    }

    bool separate(Palette &palette, size_t index)
    {
        const StatePair &pair = statePairs()[index];
        // A look with unknown colours has nothing to separate, which matches apart() treating it
        // as apart.
        if (!palette.look(pair.first) || !palette.look(pair.second))
            return true;
        // The second look is tried first, so the first look moves only when the second is locked
        // or no allowed move of it exists.
        for (const StateLook &look : {pair.second, pair.first}) {
            if (!movable(look))
                continue;
            const std::vector<int> lines = linesOf(look);
            const std::optional<Palette> moved = nearestMove(palette, look, [&](const Palette &after) {
                return allowed(palette, after, lines, index, true);
            });
            if (moved) {
                palette = *moved;
                // Records, for each line that moved, the first line of the look it was set apart
                // from.
                note(lines, look == pair.second ? pair.first : pair.second);
                return true;
            }
        }
        // Neither look alone can move far enough (a hover text that must be lighter than the
        // item text, both at the lightest that reads): the second goes as far to its side as
        // it may, then the first moves away from it.
        if (!pair.keepsDefaultSide || !m_keepSide[index] || !movable(pair.first) || !movable(pair.second))
            return false;
        const std::vector<int> secondLines = linesOf(pair.second);
        const std::vector<int> firstLines = linesOf(pair.first);
        std::optional<Palette> farthest;
        double farthestL = 0;
        // The side the default skin has: lighter, or else more saturated.
        const LookColours firstLook = *palette.look(pair.first);
        // Shifts only the second look's lightness over the whole range, from -1.0 to +1.0 in steps
        // of 0.004, with chroma unchanged. A shift is kept only if it harms no other rule and
        // leaves the second look on the default side of the first look's current colours.
        for (int ring = -250; ring <= 250; ++ring) {
            Palette moved = palette;
            for (int line : secondLines) {
                const Oklch from = oklchFromRgb(palette.rgb[size_t(line)]);
                moved.rgb[size_t(line)] = rgbFromOklch(Oklch{std::clamp(from.L + ring * 0.004, 0.0, 1.0), from.C, from.h});
            }
            if (!allowed(palette, moved, secondLines, index, false)
                || !keepsDefaultSide(pair, firstLook, *moved.look(pair.second)))
                continue;
            const double lightness = lookMean(*moved.look(pair.second), Vision::Normal).L;
            // Among the accepted shifts, the one whose second look has the highest mean lightness
            // under normal vision wins.
            if (!farthest || lightness > farthestL) {
                farthest = moved;
                farthestL = lightness;
            }
        }
        if (!farthest)
            return false;
        // The first look then takes the nearest move that sets the pair apart, judged against the
        // palette in which the second look has already moved.
        const std::optional<Palette> moved = nearestMove(*farthest, pair.first, [&](const Palette &after) {
            return allowed(*farthest, after, firstLines, index, true);
        });
        if (!moved)
            return false;
        palette = *moved;
        // Both looks have moved, so each look's lines are noted against the other look.
        note(secondLines, pair.first);
        note(firstLines, pair.second);
        return true;
    }

    void note(const std::vector<int> &lines, const StateLook &other)
    {
        for (int line : lines)
            apartFrom[line] = other.from;
    }

    double m_target;
    bool m_labelsFollowPanel;
    std::vector<int> m_locked;
    int m_pairsOfLine;
    std::vector<bool> m_keepSide;   // by state pair

public:
    // The first line of the other look, by each line moved.
    std::map<int, int> apartFrom;
};

// The worst contrast of a line over the pairs it decides; 0 when it decides none.
double decidedRatio(const Palette &palette, int line, bool labelsFollowPanel)
{
    double worst = 0;
    bool any = false;
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if (pair.decidingLine != line || (pair.whileLabelsFollowPanel && !labelsFollowPanel))
            continue;
        if (const std::optional<double> ratio = pairRatio(palette, pair)) {
            // Takes the lowest ratio among the pairs this line decides: pairs at 5.2 and 3.1 give
            // 3.1. Pairs with an unknown side are skipped, so when every such pair is unknown the
            // result is 0.
            worst = any ? std::min(worst, *ratio) : *ratio;
            any = true;
        }
    }
    return worst;
}

} // namespace

StateSeparation separateStates(SkinDocument &document, double target, bool labelsFollowPanel,
                               const SeparationLimits &limits)
{
    // before is kept unchanged so that each line can be compared against it after the run.
    const Palette before(document);
    Palette palette = before;
    // Without a document to take the sides from, every pair keeps the default skin's side:
    // the default skin has each on it.
    Separator separator(target, labelsFollowPanel,
                        limits.sidesFrom ? Palette(*limits.sidesFrom) : Palette(SkinDocument::defaults()), limits);
    StateSeparation result;
    result.unseparated = separator.run(palette);
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        // A line that was unknown before, or that ended with the same colour, yields no change.
        if (!before.known[size_t(line)] || palette.rgb[size_t(line)] == before.rgb[size_t(line)])
            continue;
        ColourChange change;
        change.line = line;
        change.before = document.wholeLine(line).toString();
        // The new colour is written in the form of the old text, so the line keeps the form its
        // text had.
        change.after = colorTextInFormOf(change.before, plainColorValue(palette.rgb[size_t(line)]));
        change.beforeRgb = before.rgb[size_t(line)];
        change.afterRgb = palette.rgb[size_t(line)];
        change.ratioBefore = decidedRatio(before, line, labelsFollowPanel);
        change.ratioAfter = decidedRatio(palette, line, labelsFollowPanel);
        const auto apart = separator.apartFrom.find(line);
        change.apartFrom = apart == separator.apartFrom.end() ? -1 : apart->second;
        document.setLine(line, change.after);
        result.changes.push_back(change);
    }
    return result;
}

ContrastFixResult fixReadability(SkinDocument &document, double target, bool labelsFollowPanel)
{
    // The copy is taken before the contrast fix runs, so separation decides each pair's side from
    // the author's own colours rather than from the fixed ones.
    const SkinDocument original = document;
    ContrastFixResult result = fixAllContrast(document, target, labelsFollowPanel);
    SeparationLimits limits;
    limits.sidesFrom = &original;
    const StateSeparation separated = separateStates(document, target, labelsFollowPanel, limits);
    result.unseparated = separated.unseparated;
    for (const ColourChange &change : separated.changes) {
        const auto earlier = std::find_if(result.changes.begin(), result.changes.end(),
                                          [&change](const ColourChange &c) { return c.line == change.line; });
        if (earlier == result.changes.end()) {
            result.changes.push_back(change);
            continue;
        }
        // A line changed by both steps keeps its before text, before colour and before ratio from
        // the contrast fix and takes its after values from separation, so one entry spans both
        // steps.
        earlier->after = change.after;
        earlier->afterRgb = change.afterRgb;
        earlier->ratioAfter = change.ratioAfter;
        earlier->apartFrom = change.apartFrom;
    }
    // Separation appends the lines it alone changed at the end, so the list is sorted to restore
    // line order.
    std::sort(result.changes.begin(), result.changes.end(),
              [](const ColourChange &a, const ColourChange &b) { return a.line < b.line; });
    return result;
}

} // namespace vsc
