// The guarantees of a skin generated from one colour, over a grid of seeds.

#include "ColorText.h"
#include "DrawnColor.h"
#include "Oklab.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "SkinGenerator.h"
#include "SkinRoles.h"
#include "SeedGrid.h"
#include "SkinSlots.h"
#include "VisionReadability.h"

#include <QRegularExpression>
#include <QtTest>


using namespace vsc;

namespace {

struct Choice
{
    bool dark;
    double contrast;
    const char *name;
};

const Choice kChoices[] = {
    {false, MinimumReadableContrast, "light"},
    {true, MinimumReadableContrast, "dark"},
    {false, HighReadableContrast, "light high"},
    {true, HighReadableContrast, "dark high"},
};

std::vector<std::uint32_t> seeds()
{
    return seedGrid();
}

std::uint32_t colourOf(const std::array<std::uint32_t, 44> &colours, int line)
{
    return colours[size_t(line - FirstColourLine)];
}

std::uint32_t sideColour(const std::array<std::uint32_t, 44> &colours, const PairColour &side)
{
    return side.isLine() ? colourOf(colours, side.line) : side.rgb;
}

// The gradients of the skin: a line whose slot ends in "From" and the next, ending in "To".
std::vector<std::pair<int, int>> gradients()
{
    std::vector<std::pair<int, int>> pairs;
    for (int line = FirstColourLine; line < LastColourLine; ++line) {
        const QByteArray from = skinSlot(line).id;
        const QByteArray to = skinSlot(line + 1).id;
        if (from.endsWith("From") && to == from.chopped(4) + "To")
            pairs.emplace_back(line, line + 1);
    }
    return pairs;
}

QString seedName(std::uint32_t seed, const Choice &choice)
{
    return QStringLiteral("#%1 %2").arg(seed, 6, 16, QLatin1Char('0')).arg(QLatin1String(choice.name));
}

} // namespace

class TestSkinGenerator : public QObject
{
    Q_OBJECT

private slots:
    void everyPairReads();
    void darkIsDark();
    void statesStayVisible();
    void gradientsRunAsTheDefaultSkins();
    void theSeedShows();
    void sameChoicesSameFile();
    void roleTableCoversEveryColourLine();
};

void TestSkinGenerator::everyPairReads()
{
    for (const Choice &choice : kChoices) {
        for (std::uint32_t seed : seeds()) {
            const std::array<std::uint32_t, 44> colours = generateSkinColours({seed, choice.dark, choice.contrast});
            for (const ReadabilityPair &pair : readabilityPairs()) {
                // The caption on the header buttons' pale hover face: a dark skin's cannot.
                if (pair.whileHovered && choice.dark)
                    continue;
                const std::uint32_t text = sideColour(colours, pair.text);
                for (const PairColour &background : {pair.backgroundFrom, pair.backgroundTo}) {
                    const double ratio = contrastRatio(text, sideColour(colours, background));
                    QVERIFY2(ratio >= choice.contrast,
                             qPrintable(QStringLiteral("%1: line %2, %3").arg(seedName(seed, choice)).arg(pair.decidingLine).arg(ratio)));
                }
            }
            // What the editor and the check warn of: nothing.
            if (choice.contrast == MinimumReadableContrast)
                QVERIFY(readabilityFindings(generatedSkin({seed, choice.dark, choice.contrast})).empty());
        }
    }
}

// The tool panel, the bars and the bottom header: dark in a dark skin, light in a light one.
void TestSkinGenerator::darkIsDark()
{
    for (const Choice &choice : kChoices) {
        for (std::uint32_t seed : seeds()) {
            const std::array<std::uint32_t, 44> colours = generateSkinColours({seed, choice.dark, choice.contrast});
            double sum = 0;
            const std::vector<int> body = {15, 16, 17, 18, 20, 26, 27, 29, 30};
            for (int line : body)
                sum += relativeLuminance(colourOf(colours, line));
            const double mean = sum / double(body.size());
            QVERIFY2(choice.dark ? mean < 0.15 : mean > 0.35, qPrintable(QStringLiteral("%1: %2").arg(seedName(seed, choice)).arg(mean)));
        }
    }
}

void TestSkinGenerator::statesStayVisible()
{
    for (const Choice &choice : kChoices) {
        for (std::uint32_t seed : seeds()) {
            const SkinDocument skin = generatedSkin({seed, choice.dark, choice.contrast});
            const std::array<std::uint32_t, 44> colours = generateSkinColours({seed, choice.dark, choice.contrast});
            for (int frame : {25, 23}) {
                const double ratio = contrastRatio(colourOf(colours, frame), colourOf(colours, 20));
                QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: line %2 %3:1").arg(seedName(seed, choice)).arg(frame).arg(ratio)));
            }
            // Every pair of states apart under every vision, the hover text on the default
            // skin's side of the item text.
            for (const StateFinding &finding : statesAlikeFindings(skin)) {
                QFAIL(qPrintable(QStringLiteral("%1: line %2 alike %3 under %4").arg(seedName(seed, choice)).arg(finding.line())
                                     .arg(finding.distance.distance).arg(visionName(finding.distance.vision))));
            }
            const StatePair &texts = statePairs()[3];
            QVERIFY2(keepsDefaultSide(texts, *lookColours(skin, texts.first), *lookColours(skin, texts.second)),
                     qPrintable(seedName(seed, choice)));
        }
    }
}

void TestSkinGenerator::gradientsRunAsTheDefaultSkins()
{
    const std::vector<std::pair<int, int>> ends = gradients();
    QCOMPARE(ends.size(), size_t(11));
    for (const Choice &choice : kChoices) {
        for (std::uint32_t seed : seeds()) {
            const std::array<std::uint32_t, 44> colours = generateSkinColours({seed, choice.dark, choice.contrast});
            for (const auto &[from, to] : ends) {
                const double defaultFrom = oklabFromRgb(*drawnRgb(slotDefaultColor(from))).L;
                const double defaultTo = oklabFromRgb(*drawnRgb(slotDefaultColor(to))).L;
                const double step = oklabFromRgb(colourOf(colours, from)).L - oklabFromRgb(colourOf(colours, to)).L;
                QVERIFY2((defaultFrom > defaultTo) == (step > 0.01) && (defaultFrom < defaultTo) == (step < -0.01),
                         qPrintable(QStringLiteral("%1: lines %2 to %3, %4").arg(seedName(seed, choice)).arg(from).arg(to).arg(step)));
            }
        }
    }
}

void TestSkinGenerator::theSeedShows()
{
    for (const Choice &choice : kChoices) {
        for (std::uint32_t seed : seeds()) {
            const Oklch source = oklchFromRgb(seed);
            const std::array<std::uint32_t, 44> colours = generateSkinColours({seed, choice.dark, choice.contrast});
            Oklch most;
            for (std::uint32_t colour : colours) {
                const Oklch lch = oklchFromRgb(colour);
                if (lch.C > most.C)
                    most = lch;
            }
            if (source.C >= 0.05) {
                QVERIFY2(hueDistance(most.h, source.h) <= 5.0,
                         qPrintable(QStringLiteral("%1: hue %2, seed's %3").arg(seedName(seed, choice)).arg(most.h).arg(source.h)));
            }
            const bool grey = (seed >> 16 & 0xFF) == (seed >> 8 & 0xFF) && (seed >> 8 & 0xFF) == (seed & 0xFF);
            if (grey) {
                for (std::uint32_t colour : colours) {
                    QVERIFY2((colour >> 16 & 0xFF) == (colour >> 8 & 0xFF) && (colour >> 8 & 0xFF) == (colour & 0xFF),
                             qPrintable(QStringLiteral("%1: %2").arg(seedName(seed, choice)).arg(colour, 6, 16, QLatin1Char('0'))));
                }
            }
        }
    }
}

void TestSkinGenerator::sameChoicesSameFile()
{
    const QRegularExpression hex(QStringLiteral("^\\$00[0-9A-F]{6}$"));
    for (const Choice &choice : kChoices) {
        for (std::uint32_t seed : {0x2E7D32u, 0x000000u, 0xFFC0CBu}) {
            const SkinDocument first = generatedSkin({seed, choice.dark, choice.contrast});
            QCOMPARE(generatedSkin({seed, choice.dark, choice.contrast}).toFileBytes(), first.toFileBytes());
            for (int line = FirstColourLine; line <= LastColourLine; ++line)
                QVERIFY2(hex.match(first.line(line)).hasMatch(), qPrintable(first.lineText(line)));
            // The name and the fonts are the default skin's.
            for (int line : {0, 45, 50, 58})
                QCOMPARE(first.line(line), SkinDocument::defaults().line(line));
            QCOMPARE(first.lineCount(), SkinLineCount);
        }
    }
    // Another choice gives another skin.
    QVERIFY(generatedSkin({0x2E7D32, false, 4.5}).toFileBytes() != generatedSkin({0x2E7D32, true, 4.5}).toFileBytes());
    QVERIFY(generatedSkin({0x2E7D32, false, 4.5}).toFileBytes() != generatedSkin({0x2E7D32, false, 7.0}).toFileBytes());
    QVERIFY(generatedSkin({0x2E7D32, true, 4.5}).toFileBytes() != generatedSkin({0x2E7D32, true, 7.0}).toFileBytes());
}

void TestSkinGenerator::roleTableCoversEveryColourLine()
{
    const std::vector<int> deciding = decidingLines();
    int line = FirstColourLine;
    for (const RoleRule &rule : roleRules()) {
        QCOMPARE(rule.line, line++);
        QVERIFY(QByteArray(roleName(rule.role)).size() > 0);
        if (rule.role == ColourRole::Text)
            QVERIFY(std::find(deciding.begin(), deciding.end(), rule.line) != deciding.end());
    }
    QCOMPARE(line, LastColourLine + 1);
}

QTEST_APPLESS_MAIN(TestSkinGenerator)
#include "tst_skingenerator.moc"
