#include "Readability.h"

#include "DrawnColor.h"
#include "FixedLooks.h"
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

double linearFromSrgbChannel(std::uint8_t channel)
{
    return linearChannels()[channel];
}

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
    constexpr PairColour menuText{-1, MenuItemTextRgb, "чёрным текстом пунктов меню",
                                  "the menu items' black text"};
    constexpr PairColour hoverFrom{-1, HeaderButtonHoverFromRgb, "подсветкой кнопки заголовка",
                                   "the header button's hover face"};
    constexpr PairColour hoverTo{-1, HeaderButtonHoverToRgb, hoverFrom.name, hoverFrom.englishName};
    auto line = [](int l) { return PairColour::ofLine(l); };
    auto plain = [&line](int text, int background, const char *where) {
        return ReadabilityPair{line(text), line(background), line(background), text, false, where};
    };
    auto gradient = [&line](int text, int from, int to, const char *where) {
        return ReadabilityPair{line(text), line(from), line(to), text, false, where};
    };
    // Where each text is drawn:
    // 31 the tool panel's caption, on its header gradient (17 to 18);
    // 31 "Русский" and "Открыто за 119 мс", while they take the tool panel's font, on its
    //    body (15 to 16);
    // 32 the bars' items, on the bar body (20);
    // 33 an item under the pointer, on the bar body;
    // 41 the bars' captions, on the header gradient (26 to 27);
    // 33 a caption under the pointer, on the header gradient;
    // 33 an item under the pointer in its frame (24), with the item frames shown;
    // 32 a checked item in its frame (22), with the item frames shown;
    // the popup menu's black items on the selection fill (37) under the pointer;
    // 31 the tool panel's caption on its header button's hover face.
    static const std::vector<ReadabilityPair> pairs = {
        gradient(31, 17, 18, "Заголовок панели быстрого доступа"),
        ReadabilityPair{line(31), line(15), line(16), 31, true, "Надписи «Русский» и «Открыто за 119 мс»"},
        plain(32, 20, "Пункты XP панелей"),
        plain(33, 20, "Пункт под указателем"),
        gradient(41, 26, 27, "Заголовки XP панелей"),
        gradient(33, 26, 27, "Заголовок под указателем"),
        plain(33, 24, "Пункт под указателем в рамке"),
        plain(32, 22, "Отмеченный пункт в рамке"),
        ReadabilityPair{menuText, line(37), line(37), 37, false, "Пункт меню под указателем"},
        ReadabilityPair{line(31), hoverFrom, hoverTo, 31, false, "Заголовок панели на подсветке кнопки", true},
    };
    return pairs;
}

std::uint32_t countedRgb(int line, ColorValue value)
{
    if (const std::optional<std::uint32_t> rgb = drawnRgb(value))
        return *rgb;
    return drawnRgb(slotDefaultColor(line)).value_or(0);
}

std::optional<std::uint32_t> countedLineRgb(const SkinDocument &document, int line)
{
    const std::optional<ColorValue> value = tryParseColor(document.line(line));
    if (!value)
        return std::nullopt;
    return countedRgb(line, *value);
}

std::uint32_t countedLineRgbOrDefault(const SkinDocument &document, int line)
{
    return countedRgb(line, tryParseColor(document.line(line)).value_or(slotDefaultColor(line)));
}

bool panelLabelsFollowAfterOpen(const SkinDocument &document)
{
    const QStringView labels = document.line(45).left(MaxFaceLength);
    if (labels.isEmpty())
        return true;
    const QString start = QString::fromLatin1(ToolPanelStartFace);
    const QStringView panelFace = document.line(51).left(MaxFaceLength);
    return labels == start && (panelFace.isEmpty() || panelFace == start);
}

const std::vector<StatePair> &statePairs()
{
    // The tool bar's buttons at rest (1 to 2), under the pointer (3 to 4) and selected (5 to
    // 6); the bars' item text (32) and under the pointer (33); the bar body (20), a checked
    // item (22) and the item in its focus frame (24); the menu's check mark (34) and under
    // the pointer (35).
    constexpr StateLook button{1, 2}, buttonHover{3, 4}, buttonSelected{5, 6};
    constexpr StateLook body{20, 20}, checked{22, 22}, focused{24, 24};
    static const std::vector<StatePair> pairs = {
        {button, buttonHover},
        {button, buttonSelected},
        {buttonHover, buttonSelected},
        {StateLook{32, 32}, StateLook{33, 33}, true},
        {body, checked},
        {body, focused},
        {checked, focused},
        {StateLook{34, 34}, StateLook{35, 35}},
    };
    return pairs;
}

std::optional<PairContrast> pairContrast(const SkinDocument &document, const ReadabilityPair &pair,
                                         const SeenColour &seen)
{
    auto colourOf = [&document, &seen](const PairColour &side) -> std::optional<std::uint32_t> {
        const std::optional<std::uint32_t> rgb = side.isLine() ? countedLineRgb(document, side.line) : side.rgb;
        if (!rgb)
            return std::nullopt;
        return seen ? seen(*rgb) : *rgb;
    };
    const std::optional<std::uint32_t> text = colourOf(pair.text);
    const std::optional<std::uint32_t> from = colourOf(pair.backgroundFrom);
    const std::optional<std::uint32_t> to = colourOf(pair.backgroundTo);
    if (!text || !from || !to)
        return std::nullopt;
    const double ratioFrom = contrastRatio(*text, *from);
    const double ratioTo = contrastRatio(*text, *to);
    if (ratioTo < ratioFrom)
        return PairContrast{pair.backgroundTo, ratioTo};
    return PairContrast{pair.backgroundFrom, ratioFrom};
}

bool hoverPairCounts(const SkinDocument &document, const ReadabilityPair &pair)
{
    if (!pair.whileHovered)
        return true;
    double sum = 0;
    int count = 0;
    for (const ReadabilityPair &atRest : readabilityPairs()) {
        if (atRest.whileHovered || !(atRest.text == pair.text))
            continue;
        for (const PairColour &side : {atRest.backgroundFrom, atRest.backgroundTo}) {
            const std::optional<std::uint32_t> rgb = side.isLine() ? countedLineRgb(document, side.line) : side.rgb;
            if (!rgb)
                continue;
            sum += relativeLuminance(*rgb);
            ++count;
        }
    }
    return count == 0 || sum / count >= MidGreyLuminance;
}

namespace {

void collectPairs(const SkinDocument &document, bool labelsFollowPanel, bool hovered,
                  std::vector<ReadabilityFinding> &findings, const SeenColour &seen)
{
    findings.clear();
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if ((pair.whileLabelsFollowPanel && !labelsFollowPanel) || pair.whileHovered != hovered)
            continue;
        const std::optional<PairContrast> contrast = pairContrast(document, pair, seen);
        if (contrast && contrast->ratio < MinimumReadableContrast)
            findings.push_back({pair.decidingLine, pair.text, contrast->background, contrast->ratio});
    }
}

} // namespace

void collectReadabilityFindings(const SkinDocument &document, bool labelsFollowPanel,
                                std::vector<ReadabilityFinding> &findings, const SeenColour &seen)
{
    collectPairs(document, labelsFollowPanel, false, findings, seen);
}

std::vector<ReadabilityFinding> hoverReadabilityNotes(const SkinDocument &document, const SeenColour &seen)
{
    std::vector<ReadabilityFinding> notes;
    collectPairs(document, true, true, notes, seen);
    return notes;
}

std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document,
                                                    bool labelsFollowPanel)
{
    std::vector<ReadabilityFinding> findings;
    collectReadabilityFindings(document, labelsFollowPanel, findings);
    return findings;
}

std::vector<ReadabilityFinding> readabilityFindings(const SkinDocument &document)
{
    return readabilityFindings(document, panelLabelsFollowAfterOpen(document));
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
    const PairColour &other = finding.other();
    return QStringLiteral("Контраст %1 с %2: текст может плохо читаться")
        .arg(contrastText(finding.ratio), sideName(other));
}

QString sideName(const PairColour &side)
{
    return side.isLine() ? quotedCaption(side.line) : QString::fromUtf8(side.name);
}

QString toolSideName(const PairColour &side)
{
    return side.isLine() ? toolQuotedCaption(side.line) : QString::fromUtf8(side.englishName);
}

} // namespace vsc
