#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vsc {

class SkinDocument;

// The contrast of the "Высокий" choice (WCAG's enhanced level); the normal one is
// MinimumReadableContrast.
constexpr double HighReadableContrast = 7.0;

// Each readability pair is decided by one colour line: the text colour, or the background
// when the text is a colour the preview draws whatever the skin says. The fix moves that
// line until it reads against every colour on the other side of its pairs, its counterparts.

// One counterpart: a colour line of the skin, or a fixed colour (line -1).
struct Counterpart
{
    int line;
    std::uint32_t rgb;
};

// The lines that decide a readability pair, each once, in the order of the pairs.
std::vector<int> decidingLines();

// The colours the deciding line is read against in the pairs it decides (both ends of a
// gradient), each line once; for a background that decides, the fixed text drawn on it. A
// pair shown only under the pointer counts where hoverPairCounts says so (a light skin).
// labelsFollowPanel: whether the pair of the labels that take the tool panel's font counts
// (see readabilityFindings). Empty when a line involved is missing or does not convert.
std::vector<Counterpart> counterpartsOf(const SkinDocument &document, int decidingLine,
                                        bool labelsFollowPanel);
std::vector<Counterpart> counterpartsOf(const SkinDocument &document, int decidingLine);

// A colour line changed for contrast: its whole text before and after (in the form it had),
// the colours drawn, and the worst contrast of the deciding line concerned before and after.
// A line moved to keep two states apart names the first line of the other state (apartFrom);
// its ratios are those of the pairs it decides, or 0 when it decides none.
struct ColourChange
{
    int line = -1;
    QString before;
    QString after;
    std::uint32_t beforeRgb = 0;
    std::uint32_t afterRgb = 0;
    double ratioBefore = 0;
    double ratioAfter = 0;
    int apartFrom = -1;
};

// What to do for a deciding line below the target: its colour moved to the nearest one that
// reaches the target against every counterpart; or, when no colour can (counterparts on both
// sides of mid-grey), the counterpart line that needs the smallest change. That move lets the
// deciding line reach the target on every counterpart; the line may then need its own fix.
// A fix that would leave two states alike (the hover text on the item text's colour, say)
// comes with the moves that keep them apart (alongside).
struct ContrastProposal
{
    int line = -1;                                // the deciding line
    double ratio = 0;                             // its worst contrast now
    std::optional<ColourChange> fix;              // the deciding line moved
    std::vector<ColourChange> alongside;          // other lines moved with the fix
    int blockingLine = -1;                        // when there is no fix: the counterpart to move
    std::optional<ColourChange> counterpartMove;  // (-1 and nothing when none helps)
};

// The proposal for one deciding line; nothing when it reaches the target against every
// counterpart, or its lines cannot be read.
std::optional<ContrastProposal> proposeContrastFix(const SkinDocument &document, int line,
                                                   double target, bool labelsFollowPanel);
std::optional<ContrastProposal> proposeContrastFix(const SkinDocument &document, int line,
                                                   double target);

// Every deciding line below the target fixed, in the order of the pairs: the changes made to
// the document in line order, and the proposals of the lines that could not be fixed.
struct StatePair;
// fixReadability (StateSeparation.h) also lists the pairs of states it could not set apart.
struct ContrastFixResult
{
    std::vector<ColourChange> changes;
    std::vector<ContrastProposal> unfixable;
    std::vector<StatePair> unseparated;
};
ContrastFixResult fixAllContrast(SkinDocument &document, double target, bool labelsFollowPanel);
ContrastFixResult fixAllContrast(SkinDocument &document, double target);

} // namespace vsc
