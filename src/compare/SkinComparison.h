#pragma once

#include "Readability.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vsc {

class SkinDocument;

// One setting (a line of the slot table) that two skins hold differently. Colours are equal
// when they draw the same colour ("$000000FF" and "255"); the name and the fonts when their
// texts are.
struct SettingDifference
{
    int line = 0;
    QString before;
    QString after;
    // For a colour line whose two texts both convert: the colours drawn (0xRRGGBB) and their
    // distance, ΔE in Oklab.
    std::optional<std::uint32_t> beforeRgb;
    std::optional<std::uint32_t> afterRgb;
    std::optional<double> deltaE;
};

// The settings the two skins hold differently, in line order. A line a skin lacks counts as
// empty text.
std::vector<SettingDifference> settingDifferences(const SkinDocument &before, const SkinDocument &after);

// A text and its background (a readability pair) that reads well in one skin and below
// MinimumReadableContrast in the other.
struct ContrastCrossing
{
    int decidingLine = 0;
    PairColour text;
    PairColour background;   // the end of the background with the worse contrast in `after`
    double before = 0.0;
    double after = 0.0;

    // The side a message names beside the deciding setting.
    const PairColour &other() const { return text.line == decidingLine ? background : text; }
};

// The pairs that cross MinimumReadableContrast between the two skins, in the order of
// readabilityPairs(); a pair either skin cannot count (a colour that does not convert, the
// panel's labels while they do not follow its font) is left out.
std::vector<ContrastCrossing> contrastCrossings(const SkinDocument &before, const SkinDocument &after);

// A setting's name as the editor labels it ("Цвет шрифта", "Основной:"; "Имя скина" for line 0).
QString settingName(int line);

} // namespace vsc
