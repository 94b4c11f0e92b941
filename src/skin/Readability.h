#pragma once

#include "ColorText.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vsc {

class SkinDocument;

// The sRGB transfer function undone for one 8-bit channel value: 0 to 1.
double linearFromSrgbChannel(std::uint8_t channel);

// WCAG 2.x relative luminance of a colour given as 0xRRGGBB, from 0 (black) to 1 (white).
double relativeLuminance(std::uint32_t rgb);

// WCAG 2.x contrast ratio of two colours (0xRRGGBB), from 1 to 21; the order does not matter.
double contrastRatio(std::uint32_t rgbA, std::uint32_t rgbB);

// Text below this contrast with its background may be hard to read.
constexpr double MinimumReadableContrast = 4.5;

// One side of a readability pair: a colour line of the skin, or a colour the preview draws
// whatever the skin says (line -1), named for the warnings.
struct PairColour
{
    int line = -1;
    std::uint32_t rgb = 0;              // the fixed colour, for line -1
    const char *name = nullptr;         // the fixed colour in a warning: "чёрным текстом ..."
    const char *englishName = nullptr;  // the same in the command-line tool: "the ... text"

    static constexpr PairColour ofLine(int line) { return {line, 0, nullptr, nullptr}; }
    bool isLine() const { return line >= 0; }
    bool operator==(const PairColour &o) const { return line == o.line && rgb == o.rgb; }
};

// A text and the background it is drawn on in the preview: a plain background has the same
// colour at both ends, a gradient its two ends. The warning sits on decidingLine, the one
// setting that decides the pair (the other sides are fixed, or it is the text colour).
// whileLabelsFollowPanel: the pair stands for "Русский" and "Открыто за 119 мс", which show
// the tool panel's font colour only while they take its font.
// where: the text in the preview, as the editor's readability table names it.
// whileHovered: the text shows on this background only under the pointer (the tool panel's
// caption on its header button's fixed pale hover face): a pair no dark skin can meet, which
// the findings keep apart as a note (hoverReadabilityNotes).
struct ReadabilityPair
{
    PairColour text;
    PairColour backgroundFrom;
    PairColour backgroundTo;
    int decidingLine;
    bool whileLabelsFollowPanel = false;
    const char *where = "";
    bool whileHovered = false;
};

// Every pair of a text and its background in the preview, in a fixed order.
const std::vector<ReadabilityPair> &readabilityPairs();

// The colour a colour line counts with: the colour the preview draws for its value, which for
// a value that names no colour (such as the default-colour marker) is the element's own
// default for that part, the line's default colour.
std::uint32_t countedRgb(int line, ColorValue value);
// The colour the document's colour line counts with; nothing when the line does not convert.
std::optional<std::uint32_t> countedLineRgb(const SkinDocument &document, int line);
// The same, the line's default colour when it does not convert.
std::uint32_t countedLineRgbOrDefault(const SkinDocument &document, int line);

// Whether the labels under the tool panel ("Русский", "Открыто за 119 мс") still take its
// font once the editor has opened `document`. Each refresh pass gives them line 45's face
// before it gives the panel line 51's, and a face other than the one they show ends the
// following: so they keep it while line 45 is empty, or names the panel's starting face and
// line 51 leaves the panel in that face.
bool panelLabelsFollowAfterOpen(const SkinDocument &document);

// How a reader sees a colour (0xRRGGBB in, 0xRRGGBB out) before its contrast is taken; the
// colour itself when empty. The colour library gives one for each colour-vision deficiency.
using SeenColour = std::function<std::uint32_t(std::uint32_t)>;

// The contrast of one pair as the reader sees it: the worse end of its background and the
// ratio there. Nothing when a colour line of the pair is missing or does not convert.
struct PairContrast
{
    PairColour background;
    double ratio = 0;
};
std::optional<PairContrast> pairContrast(const SkinDocument &document, const ReadabilityPair &pair,
                                         const SeenColour &seen = {});

// The luminance whose contrast with black equals its contrast with white: a colour below it
// reads better under light text, and makes a dark skin.
constexpr double MidGreyLuminance = 0.179;

// Whether the contrast fixes meet a pair shown only under the pointer: when the surfaces its
// text is drawn on at rest are, on the whole, lighter than mid-grey (a light skin, whose dark
// text also reads on the pale hover face). Always true for any other pair.
bool hoverPairCounts(const SkinDocument &document, const ReadabilityPair &pair);

// A pair whose contrast is below MinimumReadableContrast. For a gradient, background is the
// end with the worse contrast.
struct ReadabilityFinding
{
    int decidingLine;
    PairColour text;
    PairColour background;
    double ratio;

    // The side the warning names: the one that is not the deciding line.
    const PairColour &other() const { return text.line == decidingLine ? background : text; }

    bool operator==(const ReadabilityFinding &o) const
    {
        return decidingLine == o.decidingLine && text == o.text && background == o.background
            && ratio == o.ratio;
    }
};

// The pairs at rest (not whileHovered) of the document below MinimumReadableContrast, in the
// order of readabilityPairs().
// A pair with a colour line that is missing or does not convert is left out, and so is a pair
// for the tool panel's labels while they do not follow its font (labelsFollowPanel). Without
// it, as the editor shows the document once it has opened it (panelLabelsFollowAfterOpen).
std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document);
std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document,
                                                    bool labelsFollowPanel);
// As above, into `findings` (cleared first), so that a caller can keep its storage; each
// colour as `seen` gives it.
void collectReadabilityFindings(const SkinDocument &document, bool labelsFollowPanel,
                                std::vector<ReadabilityFinding> &findings, const SeenColour &seen = {});
// The pairs shown only under the pointer that are below MinimumReadableContrast: notes about
// the hover state, counted among no warning.
std::vector<ReadabilityFinding> hoverReadabilityNotes(const SkinDocument &document, const SeenColour &seen = {});

// Two looks of one part that the reader must tell apart: a normal face and the same face
// under the pointer, say. A look is one colour line, or a gradient's two ends (from < to).
struct StateLook
{
    int from;
    int to;
    bool operator==(const StateLook &o) const { return from == o.from && to == o.to; }
};
// keepsDefaultSide: the second look keeps the side of the first it has in the default skin
// (the hover text lighter or more saturated than the item text).
struct StatePair
{
    StateLook first;
    StateLook second;
    bool keepsDefaultSide = false;

    // The line a finding about the pair is reported on: the second look's first line.
    int line() const { return second.from; }
};

// Every pair of states that must look different, in a fixed order; the colour library
// judges them (VisionReadability).
const std::vector<StatePair> &statePairs();

// "1,9:1": the ratio rounded down to one decimal, so that a ratio below a limit never reads as
// the limit; with a decimal comma as the editor writes it, or the separator given ("1.9:1").
QString contrastText(double ratio, QChar decimalSeparator = QLatin1Char(','));

// "Контраст 1,9:1 с «Основной цвет»: текст может плохо читаться", naming the other side of
// the pair: a setting by its label, a fixed colour by its name.
QString readabilityWarning(const ReadabilityFinding &finding);

// A side of a pair as a message names it: a setting by its quoted caption, a fixed colour by
// its name; in the editor's words and in the command-line tool's.
QString sideName(const PairColour &side);
QString toolSideName(const PairColour &side);

} // namespace vsc
