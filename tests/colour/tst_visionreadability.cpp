// The readability rules for every reader: the pairs' contrast as each vision sees the colours,
// and the pairs of states that must look different.

#include "ColorText.h"
#include "Oklab.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "VisionReadability.h"

#include <QtTest>

using namespace vsc;

namespace {

using Lines = QMap<int, QString>;

SkinDocument skinWith(const Lines &lines)
{
    SkinDocument document = SkinDocument::defaults();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        document.setLine(it.key(), it.value());
    return document;
}

// "$00BBGGRR" of 0xRRGGBB.
QString hex(std::uint32_t rgb)
{
    return colorToHexText(plainColorValue(rgb));
}

} // namespace

Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(vsc::Vision)

class TestVisionReadability : public QObject
{
    Q_OBJECT

private slots:
    void contrastAsEachVisionSees_data();
    void contrastAsEachVisionSees();
    void statesAlike_data();
    void statesAlike();
    void gradientCountsAsItsMean();
    void defaultSideOfTheHoverText();
    void texts();
};

void TestVisionReadability::contrastAsEachVisionSees_data()
{
    QTest::addColumn<Vision>("vision");
    for (int i = 0; i < VisionCount; ++i)
        QTest::newRow(qPrintable(visionName(Vision(i)))) << Vision(i);
}

void TestVisionReadability::contrastAsEachVisionSees()
{
    QFETCH(Vision, vision);
    // A blue caption on a pale grey header reads at 4.69:1 for a normal eye; a grey on grey
    // nowhere.
    const SkinDocument document = skinWith({{31, hex(0x0060F0)}, {17, hex(0xF0F0F0)}, {18, hex(0xF0F0F0)},
                                            {41, hex(0x707070)}, {26, hex(0x808080)}, {27, hex(0x808080)}});
    std::vector<ReadabilityFinding> expected;
    std::vector<ReadabilityFinding> notes;
    for (const ReadabilityPair &pair : readabilityPairs()) {
        auto seen = [&](const PairColour &side) {
            return simulateVision(vision, side.isLine() ? countedRgb(side.line, parseColor(document.line(side.line))) : side.rgb);
        };
        // Each colour simulated and rounded to 8 bits before the ratio; the worse end named.
        const double from = contrastRatio(seen(pair.text), seen(pair.backgroundFrom));
        const double to = contrastRatio(seen(pair.text), seen(pair.backgroundTo));
        const double ratio = std::min(from, to);
        if (ratio < MinimumReadableContrast)
            (pair.whileHovered ? notes : expected)
                .push_back({pair.decidingLine, pair.text, to < from ? pair.backgroundTo : pair.backgroundFrom, ratio});
    }
    QCOMPARE(readabilityFindings(document, true, vision), expected);
    QCOMPARE(hoverReadabilityNotes(document, seenBy(vision)), notes);
    if (vision == Vision::Normal)
        QCOMPARE(expected, readabilityFindings(document, true));
    // The blue caption: 3.79:1 as a protanope sees it, 3.75:1 as a tritanope does.
    const bool captionWarned = std::any_of(expected.begin(), expected.end(), [](const ReadabilityFinding &f) {
        return f.decidingLine == 31 && f.background.line == 17;
    });
    QCOMPARE(captionWarned, vision == Vision::Protanopia || vision == Vision::Tritanopia);
    const bool greyWarned = std::any_of(expected.begin(), expected.end(), [](const ReadabilityFinding &f) {
        return f.decidingLine == 41;
    });
    QVERIFY(greyWarned);
}

void TestVisionReadability::statesAlike_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QStringList>("found");   // "LINE vision" of each finding, in the table's order

    QTest::newRow("the default skin") << Lines{} << QStringList{};
    QTest::newRow("item and hover text the same") << Lines{{33, hex(0x0051E7)}} << QStringList{"33 normal"};
    QTest::newRow("a checked item like the bar body") << Lines{{22, SkinDocument::defaults().lineText(20)}}
                                                      << QStringList{"22 normal"};
    QTest::newRow("the focused frame like the checked item")
        << Lines{{24, SkinDocument::defaults().lineText(22)}} << QStringList{"24 normal"};
    QTest::newRow("red and green: alike to a deuteranope only")
        << Lines{{34, hex(0xC04040)}, {35, hex(0x009030)}} << QStringList{"35 deuteranopia"};
    QTest::newRow("crimson and orange: alike to a tritanope only")
        << Lines{{34, hex(0xC00060)}, {35, hex(0xC04000)}} << QStringList{"35 tritanopia"};
    QTest::newRow("the hover buttons like the selected ones, both like the normal")
        << Lines{{3, SkinDocument::defaults().lineText(1)}, {4, SkinDocument::defaults().lineText(2)},
                 {5, SkinDocument::defaults().lineText(1)}, {6, SkinDocument::defaults().lineText(2)}}
        << QStringList{"3 normal", "5 normal", "5 normal"};
    QTest::newRow("a colour that does not convert leaves its pairs out")
        << Lines{{33, "bad"}, {22, "x"}} << QStringList{};
}

void TestVisionReadability::statesAlike()
{
    QFETCH(Lines, lines);
    QFETCH(QStringList, found);
    QStringList got;
    for (const StateFinding &finding : statesAlikeFindings(skinWith(lines))) {
        QVERIFY(finding.distance.distance < StatesAlikeDistance);
        got << QString::number(finding.line()) + " " + visionName(finding.distance.vision);
    }
    QCOMPARE(got, found);
}

void TestVisionReadability::gradientCountsAsItsMean()
{
    // The hover buttons' gradient, its ends swapped: each end differs from the normal
    // button's at the same place, but the two means are one colour.
    const SkinDocument &defaults = SkinDocument::defaults();
    const SkinDocument swapped = skinWith({{3, defaults.lineText(2)}, {4, defaults.lineText(1)}});
    const std::vector<StateFinding> findings = statesAlikeFindings(swapped);
    QCOMPARE(findings.size(), size_t(1));
    QCOMPARE(findings[0].line(), 3);
    QCOMPARE(findings[0].distance.distance, 0.0);
    // The mean is taken in Oklab, of the colours as the vision sees them.
    const LookColours look{0xFF0000, 0x0000FF};
    const Oklab red = oklabFromRgb(simulateVision(Vision::Deuteranopia, 0xFF0000));
    const Oklab blue = oklabFromRgb(simulateVision(Vision::Deuteranopia, 0x0000FF));
    const Oklab mean = lookMean(look, Vision::Deuteranopia);
    QCOMPARE(mean.L, (red.L + blue.L) / 2);
    QCOMPARE(mean.a, (red.a + blue.a) / 2);
    QCOMPARE(mean.b, (red.b + blue.b) / 2);
}

void TestVisionReadability::defaultSideOfTheHoverText()
{
    const StatePair &texts = statePairs()[3];
    QCOMPARE(texts.first.from, 32);
    QCOMPARE(texts.second.from, 33);
    QVERIFY(texts.keepsDefaultSide);
    // The default skin's hover text is the lighter: a lighter one keeps its side, so does a
    // more saturated one; a darker and duller one does not.
    const LookColours item{0x0051E7, 0x0051E7};
    QVERIFY(keepsDefaultSide(texts, item, {0x357CFF, 0x357CFF}));
    QVERIFY(!keepsDefaultSide(texts, item, {0x003BA2, 0x003BA2}));
    // Any other pair has no side.
    QVERIFY(keepsDefaultSide(statePairs()[0], {0xFFFFFF, 0xFFFFFF}, {0x000000, 0x000000}));
}

void TestVisionReadability::texts()
{
    const std::vector<StateFinding> findings = statesAlikeFindings(skinWith({{34, hex(0xC04040)}, {35, hex(0x009030)}}));
    QCOMPARE(findings.size(), size_t(1));
    QCOMPARE(statesAlikeWarning(findings[0]),
             QStringLiteral("Почти не отличается от «Фон отметки» (ΔE %1; дейтеранопия): состояния трудно различить")
                 .arg(distanceText(findings[0].distance.distance)));
    QCOMPARE(lookName({1, 2}), QStringLiteral("«Кнопка (верх)» – «Кнопка (низ)»"));
    // Rounded down, so that a distance below the limit never reads as the limit.
    QCOMPARE(distanceText(0.0399), QStringLiteral("0,03"));
    QCOMPARE(distanceText(0.04, '.'), QStringLiteral("0.04"));
}

QTEST_APPLESS_MAIN(TestVisionReadability)
#include "tst_visionreadability.moc"
