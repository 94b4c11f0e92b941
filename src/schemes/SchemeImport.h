#pragma once

#include "ColourScheme.h"
#include "SchemeCompletion.h"
#include "SkinDocument.h"
#include "SkinLocks.h"

#include <optional>
#include <vector>

namespace vsc {

// A skin made from a desktop's colour scheme.
struct SchemeImport
{
    SkinDocument document;                    // the scheme's name, its colours, the fonts kept
    std::vector<int> generatedLines;          // colour lines no role of the scheme fed
    std::vector<ContrastAdjustment> adjusted; // lines the contrast fix changed
    std::vector<SchemeNote> leftOut;          // colours the reader left out
    std::optional<LockConflict> conflict;     // the locks cannot be kept: nothing to apply
};

// The skin of a scheme: line 0 its name, each colour line from the role the table names for
// the scheme's format (a colour with alpha laid on the scheme's base colour), the lines without
// one from the skin generator seeded with the scheme's accent, then every readability pair
// brought to the readable contrast. The other lines (the fonts) are those of `current`.
// The locked colour lines keep the text they have in `current`, the others solved around them
// (solveAroundLocks); where they cannot be kept, `conflict` says why.
SchemeImport importColourScheme(const ColourScheme &scheme, const SkinDocument &current,
                                const std::vector<int> &locked = {});

} // namespace vsc
