#pragma once

#include "ColorText.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vsc {

class SkinDocument;

// WCAG 2.x relative luminance of a colour given as 0xRRGGBB, from 0 (black) to 1 (white).
double relativeLuminance(std::uint32_t rgb);

// WCAG 2.x contrast ratio of two colours (0xRRGGBB), from 1 to 21; the order does not matter.
double contrastRatio(std::uint32_t rgbA, std::uint32_t rgbB);

// Text below this contrast with its background may be hard to read.
constexpr double MinimumReadableContrast = 4.5;

// A text colour line and the background it is drawn on in the preview: one colour line, or
// the two ends of a gradient (backgroundTo equals backgroundFrom for a plain background).
struct ReadabilityPair
{
    int textLine;
    int backgroundFrom;
    int backgroundTo;
};

// Every pair of a text colour and its background in the preview, in a fixed order.
const std::vector<ReadabilityPair> &readabilityPairs();

// The colour a colour line counts with: the colour the preview draws for its value, which for
// a value that names no colour (such as the default-colour marker) is the element's own
// default for that part, the line's default colour.
std::uint32_t countedRgb(int line, ColorValue value);

// A pair whose contrast is below MinimumReadableContrast. For a gradient, backgroundLine is
// the end with the worse contrast.
struct ReadabilityFinding
{
    int textLine;
    int backgroundLine;
    double ratio;

    bool operator==(const ReadabilityFinding &o) const
    {
        return textLine == o.textLine && backgroundLine == o.backgroundLine && ratio == o.ratio;
    }
};

// The pairs of the document below MinimumReadableContrast, in the order of readabilityPairs().
// A pair with a colour line that is missing or does not convert is left out.
std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document);
// As above, into `findings` (cleared first), so that a caller can keep its storage.
void collectReadabilityFindings(const SkinDocument &document,
                                std::vector<ReadabilityFinding> &findings);

// "1,9:1": the ratio rounded down to one decimal, so that a ratio below a limit never reads as
// the limit; with a decimal comma as the editor writes it, or the separator given ("1.9:1").
QString contrastText(double ratio, QChar decimalSeparator = QLatin1Char(','));

// "Контраст 1,9:1 с «Основной цвет»: текст может плохо читаться", naming the background's
// setting by its label.
QString readabilityWarning(const ReadabilityFinding &finding);

} // namespace vsc
