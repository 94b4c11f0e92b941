#include "SkinLocks.h"

#include "ContrastFix.h"
#include "Oklab.h"
#include "SkinDocument.h"
#include "SkinRoles.h"
#include "SkinSlots.h"
#include "StateSeparation.h"

#include <algorithm>

namespace vsc {

namespace {

// Two colours that must read against each other: `mover` is the side that moves first (the
// line deciding a readability pair, or a mark).
struct Rule
{
    PairColour mover;
    PairColour other;
    double needed;
    LockConflict::Rule kind;
};

class LockSolver
{
public:
    LockSolver(const std::vector<int> &locked, double target, bool labelsFollowPanel, const SkinDocument *sidesFrom,
               double room)
        : m_locked(locked)
        , m_target(target)
        , m_labelsFollowPanel(labelsFollowPanel)
        , m_sidesFrom(sidesFrom)
        , m_room(room)
    {
    }

    // The document solved in place; the first rule left unmet.
    std::optional<LockConflict> solve(SkinDocument &document)
    {
        m_settled.clear();
        for (int round = 0; round < MaxRounds; ++round) {
            bool moved = false;
            for (const Rule &rule : rulesOf(document)) {
                if (met(document, rule))
                    continue;
                moved = move(document, rule) || moved;
            }
            if (!moved)
                break;
        }
        SeparationLimits limits;
        limits.sidesFrom = m_sidesFrom;
        limits.locked = m_locked;
        const std::vector<StatePair> unseparated =
            separateStates(document, m_target, m_labelsFollowPanel, limits).unseparated;
        for (const Rule &rule : rulesOf(document)) {
            if (met(document, rule))
                continue;
            LockConflict conflict;
            conflict.rule = rule.kind;
            conflict.first = rule.kind == LockConflict::Rule::Readability && !isText(rule.mover) ? rule.other : rule.mover;
            conflict.second = conflict.first == rule.mover ? rule.other : rule.mover;
            conflict.needed = rule.needed;
            conflict.ratio = contrastRatio(*colour(document, rule.mover), *colour(document, rule.other));
            return conflict;
        }
        if (!unseparated.empty()) {
            LockConflict conflict;
            conflict.rule = LockConflict::Rule::States;
            conflict.first = PairColour::ofLine(unseparated.front().first.from);
            conflict.second = PairColour::ofLine(unseparated.front().second.from);
            return conflict;
        }
        return std::nullopt;
    }

private:
    static constexpr int MaxRounds = 24;

    static bool isText(const PairColour &side)
    {
        return std::any_of(readabilityPairs().begin(), readabilityPairs().end(),
                           [&side](const ReadabilityPair &pair) { return pair.text == side; });
    }

    std::vector<Rule> rulesOf(const SkinDocument &document) const
    {
        std::vector<Rule> rules;
        auto add = [&rules](const Rule &rule) {
            const bool known = std::any_of(rules.begin(), rules.end(), [&rule](const Rule &r) {
                return r.mover == rule.mover && r.other == rule.other;
            });
            if (!known)
                rules.push_back(rule);
        };
        for (const ReadabilityPair &pair : readabilityPairs()) {
            if ((pair.whileLabelsFollowPanel && !m_labelsFollowPanel) || !hoverPairCounts(document, pair))
                continue;
            const auto kind = LockConflict::Rule::Readability;
            if (pair.text.line == pair.decidingLine) {
                add({pair.text, pair.backgroundFrom, m_target, kind});
                add({pair.text, pair.backgroundTo, m_target, kind});
            } else {
                add({PairColour::ofLine(pair.decidingLine), pair.text, m_target, kind});
            }
        }
        for (const RoleRule &role : roleRules()) {
            if (role.standsOutFrom >= 0)
                add({PairColour::ofLine(role.line), PairColour::ofLine(role.standsOutFrom), MarkContrast,
                     LockConflict::Rule::Mark});
        }
        return rules;
    }

    static std::optional<std::uint32_t> colour(const SkinDocument &document, const PairColour &side)
    {
        if (!side.isLine())
            return side.rgb;
        if (const std::optional<ColorValue> value = tryParseColor(document.line(side.line)))
            return countedRgb(side.line, *value);
        return std::nullopt;
    }

    // A rule with a side that is not known is left out, as the checks leave it.
    static bool met(const SkinDocument &document, const Rule &rule)
    {
        const std::optional<std::uint32_t> a = colour(document, rule.mover);
        const std::optional<std::uint32_t> b = colour(document, rule.other);
        return !a || !b || contrastRatio(*a, *b) >= rule.needed;
    }

    bool isLocked(int line) const
    {
        return std::find(m_locked.begin(), m_locked.end(), line) != m_locked.end();
    }
    bool isSettled(int line) const
    {
        return std::find(m_settled.begin(), m_settled.end(), line) != m_settled.end();
    }
    bool isFree(const SkinDocument &document, const PairColour &side) const
    {
        return side.isLine() && !isLocked(side.line) && colour(document, side);
    }

    // Which of the rules a side is in count for where it may go.
    enum class Needs {
        All,
        Fixed,   // those whose other side cannot move now: fixed, locked, or settled earlier
        Locked,  // of those, the lines: a fixed colour may count only while the skin is light
    };

    // With room, each need of a locked line asks that much more contrast.
    std::vector<ContrastNeed> needsOf(const SkinDocument &document, const PairColour &side, Needs which,
                                      double room = 1.0) const
    {
        std::vector<ContrastNeed> needs;
        for (const Rule &rule : rulesOf(document)) {
            const PairColour *opposite = rule.mover == side ? &rule.other : rule.other == side ? &rule.mover : nullptr;
            if (!opposite)
                continue;
            if (which != Needs::All && opposite->isLine() && !isLocked(opposite->line) && !isSettled(opposite->line))
                continue;
            if (which == Needs::Locked && !opposite->isLine())
                continue;
            const bool locked = opposite->isLine() && isLocked(opposite->line);
            if (const std::optional<std::uint32_t> rgb = colour(document, *opposite))
                needs.push_back({*rgb, locked ? rule.needed * room : rule.needed});
        }
        return needs;
    }

    void write(SkinDocument &document, int line, std::uint32_t rgb) const
    {
        const QString before = document.wholeLine(line).toString();
        document.setLine(line, colorTextInFormOf(before, plainColorValue(rgb)));
    }

    // One unmet rule: a side that can read against everything it meets moves; else the first
    // side that can move takes the nearest colour that what cannot move allows, and the other
    // follows it. A side moved so is settled: the rules after it build on it, so a lock's
    // light text makes its surface dark, and the surface's other texts light.
    bool move(SkinDocument &document, const Rule &rule)
    {
        for (const PairColour &side : {rule.mover, rule.other}) {
            if (!isFree(document, side))
                continue;
            if (const auto rgb = nearestReadableColour(*colour(document, side), needsOf(document, side, Needs::All))) {
                write(document, side.line, *rgb);
                return true;
            }
        }
        for (const PairColour &side : {rule.mover, rule.other}) {
            if (!isFree(document, side))
                continue;
            std::optional<std::uint32_t> rgb = nearestWithRoom(document, side, Needs::Fixed);
            if (!rgb)
                rgb = nearestWithRoom(document, side, Needs::Locked);
            if (!rgb)
                continue;
            const bool changed = *rgb != *colour(document, side);
            write(document, side.line, *rgb);
            settle(side.line);
            const PairColour &other = side == rule.mover ? rule.other : rule.mover;
            if (!isFree(document, other) || met(document, rule))
                return changed;
            std::vector<ContrastNeed> needs = needsOf(document, other, Needs::Fixed);
            needs.push_back({*rgb, rule.needed});
            if (const auto follow = nearestReadableColour(*colour(document, other), needs)) {
                write(document, other.line, *follow);
                settle(other.line);
                return true;
            }
            return changed;
        }
        return false;
    }

    // A side settled by a lock may go further than the lock needs (m_room times its contrast,
    // where it can): the side's other rules then still have room (a surface dark under a
    // locked light text leaves its other texts a lightness that differs from the lock's).
    std::optional<std::uint32_t> nearestWithRoom(const SkinDocument &document, const PairColour &side, Needs which) const
    {
        const std::uint32_t rgb = *colour(document, side);
        if (m_room > 1.0) {
            if (const auto found = nearestReadableColour(rgb, needsOf(document, side, which, m_room)))
                return found;
        }
        return nearestReadableColour(rgb, needsOf(document, side, which));
    }

    void settle(int line)
    {
        if (!isSettled(line))
            m_settled.push_back(line);
    }

    std::vector<int> m_locked;
    std::vector<int> m_settled;
    double m_target;
    bool m_labelsFollowPanel;
    const SkinDocument *m_sidesFrom;
    double m_room;
};

// The solve with no room first (the nearest colours), then with more: the first that meets
// every rule; else the document as the first left it and its conflict.
std::optional<LockConflict> solveWithRoom(SkinDocument &document, const std::vector<int> &locked, double target,
                                          bool labelsFollowPanel, const SkinDocument *sidesFrom)
{
    std::optional<LockConflict> first;
    SkinDocument firstTry;
    for (double room : {1.0, 1.25, 1.5, 2.0}) {
        SkinDocument attempt = document;
        const std::optional<LockConflict> conflict =
            LockSolver(locked, target, labelsFollowPanel, sidesFrom, room).solve(attempt);
        if (!conflict) {
            document = attempt;
            return std::nullopt;
        }
        if (!first) {
            first = conflict;
            firstTry = attempt;
        }
    }
    document = firstTry;
    return first;
}

// The worst contrast of a line over the pairs it decides; 0 when it decides none.
double decidedRatio(const SkinDocument &document, int line, bool labelsFollowPanel)
{
    const std::vector<Counterpart> counterparts = counterpartsOf(document, line, labelsFollowPanel);
    if (counterparts.empty())
        return 0;
    std::vector<std::uint32_t> colours;
    for (const Counterpart &counterpart : counterparts)
        colours.push_back(counterpart.rgb);
    return worstContrast(countedLineRgbOrDefault(document, line), colours);
}

} // namespace

std::optional<LockConflict> solveAroundLocks(SkinDocument &document, const std::vector<int> &locked, double target,
                                             bool labelsFollowPanel, const SkinDocument *sidesFrom)
{
    SkinDocument solved = document;
    std::optional<LockConflict> conflict = solveWithRoom(solved, locked, target, labelsFollowPanel, sidesFrom);
    if (!conflict) {
        for (int line = FirstColourLine; line <= LastColourLine; ++line) {
            if (solved.wholeLine(line) != document.wholeLine(line))
                document.setLine(line, solved.wholeLine(line));
        }
        return std::nullopt;
    }
    // The smallest change of one lock: each lock let go in turn; the colour the solve then
    // gives it, locked again, must solve too.
    double smallest = 0;
    for (int line : locked) {
        if (!tryParseColor(document.line(line)))
            continue;
        std::vector<int> others = locked;
        others.erase(std::find(others.begin(), others.end(), line));
        SkinDocument freed = document;
        if (solveWithRoom(freed, others, target, labelsFollowPanel, sidesFrom))
            continue;
        const std::uint32_t from = countedLineRgbOrDefault(document, line);
        const std::uint32_t to = countedLineRgbOrDefault(freed, line);
        const double distance = deltaEOk(from, to);
        if (from == to || (conflict->lockToChange >= 0 && distance >= smallest))
            continue;
        SkinDocument relocked = document;
        relocked.setLine(line, freed.wholeLine(line));
        if (solveWithRoom(relocked, locked, target, labelsFollowPanel, sidesFrom))
            continue;
        smallest = distance;
        conflict->lockToChange = line;
        conflict->lockFrom = from;
        conflict->lockTo = to;
    }
    return conflict;
}

LockedFix fixAroundLocks(SkinDocument &document, const std::vector<int> &locked, double target, bool labelsFollowPanel)
{
    LockedFix result;
    SkinDocument fixed = document;
    fixReadability(fixed, target, labelsFollowPanel);
    for (int line : locked)
        fixed.setLine(line, document.wholeLine(line));
    result.conflict = solveAroundLocks(fixed, locked, target, labelsFollowPanel, &document);
    if (result.conflict)
        return result;
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        if (fixed.wholeLine(line) == document.wholeLine(line))
            continue;
        ColourChange change;
        change.line = line;
        change.before = document.wholeLine(line).toString();
        change.after = fixed.wholeLine(line).toString();
        change.beforeRgb = countedLineRgbOrDefault(document, line);
        change.afterRgb = countedLineRgbOrDefault(fixed, line);
        change.ratioBefore = decidedRatio(document, line, labelsFollowPanel);
        change.ratioAfter = decidedRatio(fixed, line, labelsFollowPanel);
        result.changes.push_back(change);
        document.setLine(line, change.after);
    }
    return result;
}

LockedSkinColours generateAroundLocks(const SkinSeed &seed, const std::vector<LockedColour> &locks)
{
    LockedSkinColours result;
    result.colours = generateSkinColours(seed);
    if (locks.empty())
        return result;
    SkinDocument document = SkinDocument::defaults();
    applySkinColours(document, result.colours);
    std::vector<int> lines;
    for (const LockedColour &lock : locks) {
        document.setLine(lock.line, colorToHexText(plainColorValue(lock.rgb)));
        lines.push_back(lock.line);
    }
    // The generator's own skin counts the labels under the tool panel (it keeps their font). A
    // lock that puts two states on the other side of each other than the default skin has
    // them is the author's choice: they need only be apart.
    const SkinDocument locked = document;
    result.conflict = solveAroundLocks(document, lines, seed.contrast, true, &locked);
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        result.colours[size_t(line - FirstColourLine)] = countedLineRgbOrDefault(document, line);
    return result;
}

} // namespace vsc
