#pragma once

#include "Readability.h"
#include "SkinContrast.h"
#include "SkinGenerator.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vsc {

class SkinDocument;

// The design commands around colours the author locked: the locked lines keep their text,
// the others are solved for every guarantee the commands give without locks.

// A rule the locks leave no way to meet: a readability pair (first the text, second the
// background; `needed` the contrast), a mark and the face it must stand out from (MarkContrast),
// or two states that must stay apart (the first line of each look; `needed` 0). `ratio` is
// what the rule has once every other line was solved. The smallest change of one lock that
// makes the whole skin possible: that line, its colour and the nearest colour it would need
// (lockToChange -1 when no single lock's change is enough).
struct LockConflict
{
    enum class Rule { Readability, Mark, States };
    Rule rule = Rule::Readability;
    PairColour first;
    PairColour second;
    double needed = 0;
    double ratio = 0;
    int lockToChange = -1;
    std::uint32_t lockFrom = 0;
    std::uint32_t lockTo = 0;
};

// Moves the colour lines of the document that are not locked until every readability pair
// that counts (hoverPairCounts, labelsFollowPanel) reaches `target`, each mark stands out from
// its face at MarkContrast and every two states are apart (separateStates, their sides taken
// from sidesFrom when given); a line moved keeps the form its text had. The locked lines are
// never written. Where the locks make that impossible, the document is left as it was and the
// first rule that cannot be met is returned.
std::optional<LockConflict> solveAroundLocks(SkinDocument &document, const std::vector<int> &locked,
                                             double target, bool labelsFollowPanel,
                                             const SkinDocument *sidesFrom = nullptr);

// "Исправить весь контраст" around locks: fixReadability, the locked lines put back as they
// were, then solveAroundLocks with the sides of the document as it was. The lines changed, in
// line order (their ratios those of the pairs each decides, 0 for none); or, with the document
// left as it was, the conflict.
struct LockedFix
{
    std::vector<ColourChange> changes;
    std::optional<LockConflict> conflict;
};
LockedFix fixAroundLocks(SkinDocument &document, const std::vector<int> &locked, double target,
                         bool labelsFollowPanel);

// A colour line the generator keeps at the author's colour (0xRRGGBB), whatever the seed.
struct LockedColour
{
    int line;
    std::uint32_t rgb;
};

// The seed's 44 colours (generateSkinColours) with each locked line at its colour and the
// others solved around them; with a conflict, the seed's colours with the locked ones put in,
// unsolved. No locks: exactly generateSkinColours.
struct LockedSkinColours
{
    std::array<std::uint32_t, 44> colours{};
    std::optional<LockConflict> conflict;
};
LockedSkinColours generateAroundLocks(const SkinSeed &seed, const std::vector<LockedColour> &locks);

} // namespace vsc
