#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vsc {

class SkinDocument;

// What the contrast fix changed on one colour line: the colours (0xRRGGBB), and before and
// after, the worst contrast of a text line, or for a surface moved for a text, the contrast
// of that text on it. A line moved only to keep two states apart names the other state's
// first line (apartFrom) and has no ratios (0).
struct ContrastAdjustment
{
    int line = -1;
    std::uint32_t beforeRgb = 0;
    std::uint32_t afterRgb = 0;
    double ratioBefore = 0;
    double ratioAfter = 0;
    int apartFrom = -1;
};

// "$00BBGGRR", the form the skin files write a colour (0xRRGGBB) in.
QString skinColourText(std::uint32_t rgb);

// Gives each of the lines a colour from the skin generator seeded with the accent (0xRRGGBB),
// a dark skin when `dark` is set.
void generateMissingLines(SkinDocument &document, const std::vector<int> &lines, std::uint32_t accentRgb,
                          bool dark);

// Where the colour of a line no role of a scheme feeds comes from, as the import tells it.
QString generatedLineSource();

// Brings every readability pair of the document to MinimumReadableContrast with the contrast
// fix, then sets apart the states a reader must tell apart; returns the lines it changed.
std::vector<ContrastAdjustment> fixImportedContrast(SkinDocument &document);

} // namespace vsc
