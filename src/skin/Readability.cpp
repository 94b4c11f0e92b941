#include "Readability.h"

#include "DrawnColor.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vsc {

namespace {

// The sRGB transfer function undone, for each 8-bit channel value.
const std::array<double, 256> &linearChannels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            const double c = double(i) / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

} // namespace

double relativeLuminance(std::uint32_t rgb)
{
    const std::array<double, 256> &lin = linearChannels();
    return 0.2126 * lin[(rgb >> 16) & 0xFF] + 0.7152 * lin[(rgb >> 8) & 0xFF]
        + 0.0722 * lin[rgb & 0xFF];
}

double contrastRatio(std::uint32_t rgbA, std::uint32_t rgbB)
{
    const double a = relativeLuminance(rgbA);
    const double b = relativeLuminance(rgbB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

const std::vector<ReadabilityPair> &readabilityPairs()
{
    // Where each text is drawn:
    // 31 the tool panel's caption, on its header gradient (17 to 18);
    // 31 "Русский" and "Открыто за 119 мс", in the tool panel's font, on its body (15 to 16);
    // 32 the bars' items, on the bar body (20);
    // 33 an item under the pointer, on the bar body;
    // 41 the bars' captions, on the header gradient (26 to 27);
    // 33 a caption under the pointer, on the header gradient;
    // 33 an item under the pointer in its frame (24), with the item frames shown;
    // 32 a checked item in its frame (22), with the item frames shown.
    static const std::vector<ReadabilityPair> pairs = {
        {31, 17, 18}, {31, 15, 16}, {32, 20, 20}, {33, 20, 20},
        {41, 26, 27}, {33, 26, 27}, {33, 24, 24}, {32, 22, 22},
    };
    return pairs;
}

std::uint32_t countedRgb(int line, ColorValue value)
{
    if (const std::optional<std::uint32_t> rgb = drawnRgb(value))
        return *rgb;
    return drawnRgb(slotDefaultColor(line)).value_or(0);
}

void collectReadabilityFindings(const SkinDocument &document,
                                std::vector<ReadabilityFinding> &findings)
{
    findings.clear();
    auto colourOf = [&document](int line) -> std::optional<std::uint32_t> {
        const std::optional<ColorValue> value = tryParseColor(document.line(line));
        if (!value)
            return std::nullopt;
        return countedRgb(line, *value);
    };
    for (const ReadabilityPair &pair : readabilityPairs()) {
        const std::optional<std::uint32_t> text = colourOf(pair.textLine);
        const std::optional<std::uint32_t> from = colourOf(pair.backgroundFrom);
        const std::optional<std::uint32_t> to = colourOf(pair.backgroundTo);
        if (!text || !from || !to)
            continue;
        const double ratioFrom = contrastRatio(*text, *from);
        const double ratioTo = contrastRatio(*text, *to);
        const bool toIsWorse = ratioTo < ratioFrom;
        const double ratio = toIsWorse ? ratioTo : ratioFrom;
        if (ratio < MinimumReadableContrast)
            findings.push_back({pair.textLine, toIsWorse ? pair.backgroundTo : pair.backgroundFrom,
                                ratio});
    }
}

std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document)
{
    std::vector<ReadabilityFinding> findings;
    collectReadabilityFindings(document, findings);
    return findings;
}

QString contrastText(double ratio, QChar decimalSeparator)
{
    // The small offset keeps ratios that are whole tenths (2.0 computed as 1.99999...) whole.
    const double tenths = std::floor(ratio * 10.0 + 1e-9) / 10.0;
    QString number = QString::number(tenths, 'f', tenths >= 10.0 && tenths == std::floor(tenths) ? 0 : 1);
    number.replace(QLatin1Char('.'), decimalSeparator);
    return number + QStringLiteral(":1");
}

QString readabilityWarning(const ReadabilityFinding &finding)
{
    const QString background = QString::fromUtf8(skinSlot(finding.backgroundLine).label).trimmed();
    return QStringLiteral("Контраст %1 с «%2»: текст может плохо читаться")
        .arg(contrastText(finding.ratio), background);
}

} // namespace vsc
