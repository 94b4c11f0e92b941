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

// One surface a text is drawn on: a colour line of the skin, or a fixed colour (line -1).
struct TextSurface
{
    int line;
    std::uint32_t rgb;
};

// The lines that hold a text colour in the readability pairs, each once, in their order.
std::vector<int> textColourLines();

// Every surface the text line is drawn on, from the readability pairs (both ends of a
// gradient), each line once. Empty when the text or one of them is missing or does not
// convert.
std::vector<TextSurface> surfacesOfText(const SkinDocument &document, int textLine);

// A colour line changed for contrast: its whole text before and after (in the form it had),
// the colours drawn, and the worst contrast of the text concerned before and after.
struct ColourChange
{
    int line = -1;
    QString before;
    QString after;
    std::uint32_t beforeRgb = 0;
    std::uint32_t afterRgb = 0;
    double ratioBefore = 0;
    double ratioAfter = 0;
};

// What to do for a text line below the target: its colour moved to the nearest one that
// reaches it on every surface; or, when no text colour can (surfaces on both sides of
// mid-grey), the background line that needs the smallest change. That move lets the text
// reach the target on every surface; the text may then need its own fix (ratioAfter tells
// the text's worst contrast once the background moved).
struct ContrastProposal
{
    int textLine = -1;
    double ratio = 0;                             // the worst contrast now
    std::optional<ColourChange> fix;              // the text colour moved
    int blockingLine = -1;                        // when there is no fix: the background to move
    std::optional<ColourChange> backgroundMove;   // (-1 and nothing when none helps)
};

// The proposal for one text line; nothing when it reaches the target on every surface or its
// lines cannot be read.
std::optional<ContrastProposal> proposeContrastFix(const SkinDocument &document, int textLine,
                                                   double target);

// Every text line below the target fixed, in the order of the readability pairs: the changes
// made to the document, and the proposals of the lines that could not be fixed.
struct ContrastFixResult
{
    std::vector<ColourChange> changes;
    std::vector<ContrastProposal> unfixable;
};
ContrastFixResult fixAllContrast(SkinDocument &document, double target);

} // namespace vsc
