#pragma once

#include "SkinContrast.h"

#include <vector>

namespace vsc {

class SkinDocument;
struct StatePair;

// What a design command keeps of two states (statePairs in Readability.h): they stay apart
// (no states-alike finding under any of StateVisions), and a pair that keeps the default
// skin's side has its second look on that side.
struct StateSeparation
{
    std::vector<ColourChange> changes;      // in line order
    std::vector<StatePair> unseparated;     // pairs no allowed move set apart
};

// What a separation may do.
struct SeparationLimits
{
    // The document whose pairs decide which keep the default side: all but those clearly
    // apart on the other side there (a fix keeps the author's own choice). Null: every pair
    // keeps it.
    const SkinDocument *sidesFrom = nullptr;
    // Lines never moved.
    std::vector<int> locked;
    // Only the pairs of states this line is in; -1: every pair.
    int pairsOfLine = -1;
};

// Sets apart every pair of states that is alike, or on the wrong side: the second look (the
// first where the second is locked, or cannot move far enough) takes the nearest colours that
// tell the two apart, with the same lightness shift and chroma scale at both ends of a
// gradient and each end's hue kept. A move keeps every readability pair of the lines it moves
// at `target` (or no lower than it was, where it was below), every other pair of states that
// was apart apart, and each mark (MarkContrast in SkinRoles.h) as visible as it was.
StateSeparation separateStates(SkinDocument &document, double target, bool labelsFollowPanel,
                               const SeparationLimits &limits = {});

// The whole readability fix of a design command: fixAllContrast, then separateStates with the
// sides of the document as it was. Changes in line order, each line once; the pairs no move
// could set apart in `unseparated`.
ContrastFixResult fixReadability(SkinDocument &document, double target, bool labelsFollowPanel);

} // namespace vsc
