/*
 * Checks the readability rules for skin colours. Contrast is computed from relative luminance, and
 * stored colour values are turned into drawn RGB, with fallbacks for values that name no colour. A
 * fixed table of text and background pairs is checked for well-formed sides. readabilityFindings
 * lists the pairs whose contrast falls short, each with its text side, its worse background side,
 * its deciding line and its ratio. hoverReadabilityNotes gives a separate list for hover states.
 * Expected findings are written as Expected rows and compared in order by compareFindings. The
 * texts that format a ratio and a warning are tested last.
 */
#include "DrawnColor.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include <QtTest>

using namespace vsc;

using Findings = std::vector<ReadabilityFinding>;

namespace {

// A line of the expected findings: text line, background line (-1: a fixed colour), the
// ratio to 0.001, and the line that decides the pair where it is not the text's.
struct Expected
{
    // Text line, or -1 when the text is a fixed colour.
    int text;
    int background;
    double ratio;
    // -1 means the deciding line is the text line; compareFindings resolves this.
    int deciding = -1;
};

} // namespace

// Registers the vector type so QTest data columns can carry expected findings.
Q_DECLARE_METATYPE(std::vector<Expected>)

namespace {

// Sizes are compared first, so the findings must match in count and in order, not just as a set.
// Ratios may differ by less than 0.001.
void compareFindings(const Findings &actual, const std::vector<Expected> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].text.line, expected[i].text);
        QCOMPARE(actual[i].background.line, expected[i].background);
        QCOMPARE(actual[i].decidingLine, expected[i].deciding >= 0 ? expected[i].deciding : expected[i].text);
        QVERIFY2(qAbs(actual[i].ratio - expected[i].ratio) < 0.001,
                 qPrintable(QStringLiteral("finding %1: %2, expected %3")
                                .arg(i).arg(actual[i].ratio).arg(expected[i].ratio)));
    }
}

} // namespace

class TestReadability : public QObject
{
    Q_OBJECT

private slots:
    void contrast_data();
    void contrast();
    void luminanceWeighsChannelsInRgbOrder();
    void drawnColour_data();
    void drawnColour();
    void pairsAreColourLines();
    void labelsFollowPanelAfterOpen_data();
    void labelsFollowPanelAfterOpen();
    void fixedColourPairs_data();
    void fixedColourPairs();
    void defaultSkinFindings();
    void findingsFollowTheDocument_data();
    void findingsFollowTheDocument();
    void unusableLinesLeaveTheirPairsOut_data();
    void unusableLinesLeaveTheirPairsOut();
    void shortDocumentsHaveNoFindings();
    void collectReusesStorage();
    void ratioText_data();
    void ratioText();
    void warningText_data();
    void warningText();
};

// The rows fit (lighter + 0.05) / (darker + 0.05). Red has luminance 0.2126, so red on white gives
// 1.05 / 0.2626 ≈ 3.998, and black on white gives 1.05 / 0.05 = 21.
void TestReadability::contrast_data()
{
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<double>("ratio");

    QTest::newRow("black on white") << 0x000000u << 0xFFFFFFu << 21.0;
    QTest::newRow("#777777 on white") << 0x777777u << 0xFFFFFFu << 4.478;
    QTest::newRow("same colour") << 0x3399FFu << 0x3399FFu << 1.0;
    QTest::newRow("red on white") << 0xFF0000u << 0xFFFFFFu << 3.998;
    QTest::newRow("blue on white") << 0x0000FFu << 0xFFFFFFu << 8.592;
    QTest::newRow("green on black") << 0x00FF00u << 0x000000u << 15.304;
}

void TestReadability::contrast()
{
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(double, ratio);
    QVERIFY(qAbs(contrastRatio(a, b) - ratio) < 0.001);
    // The ratio does not depend on argument order.
    QCOMPARE(contrastRatio(b, a), contrastRatio(a, b));
}

// Colours here are 0xRRGGBB, so the highest byte carries the red weight.
void TestReadability::luminanceWeighsChannelsInRgbOrder()
{
    QCOMPARE(relativeLuminance(0x000000), 0.0);
    QVERIFY(qAbs(relativeLuminance(0xFFFFFF) - 1.0) < 1e-12);
    QVERIFY(qAbs(relativeLuminance(0xFF0000) - 0.2126) < 1e-12);
    QVERIFY(qAbs(relativeLuminance(0x00FF00) - 0.7152) < 1e-12);
    QVERIFY(qAbs(relativeLuminance(0x0000FF) - 0.0722) < 1e-12);
    // Below the knee of the sRGB curve a channel is linear: 10/255/12.92.
    QVERIFY(qAbs(relativeLuminance(0x0A0000) - 0.2126 * 10.0 / 255.0 / 12.92) < 1e-12);
}

// Stored values keep red in the low byte: 0x00F7E2CD draws as 0xCDE2F7. A top byte of 0x02 is
// ignored. Top bytes 0xFF and 0x80 pick a system colour by the low byte, up to 0x1E, and only when
// the middle bytes are zero. Every other form names no colour.
void TestReadability::drawnColour_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("named");
    QTest::addColumn<uint>("rgb");

    QTest::newRow("plain red (low byte)") << 0x000000FF << true << 0xFF0000u;
    QTest::newRow("plain blue (third byte)") << 0x00FF0000 << true << 0x0000FFu;
    QTest::newRow("plain mixed") << 0x00F7E2CD << true << 0xCDE2F7u;
    QTest::newRow("palette-relative") << 0x020000FF << true << 0xFF0000u;
    QTest::newRow("system window") << int(0xFF000005) << true << 0xFFFFFFu;
    QTest::newRow("system highlight, other form") << int(0x8000000D) << true << 0x3399FFu;
    QTest::newRow("system button face") << int(0xFF00000F) << true << 0xF0F0F0u;
    QTest::newRow("last system colour") << int(0xFF00001E) << true << 0xF0F0F0u;
    QTest::newRow("unknown system colour") << int(0xFF00001F) << false << 0u;
    QTest::newRow("system form with middle bytes") << int(0xFF000105) << false << 0u;
    QTest::newRow("default-colour marker") << 0x20000000 << false << 0u;
    QTest::newRow("other top byte") << 0x10FFFFFF << false << 0u;
    QTest::newRow("minus one") << -1 << false << 0u;
}

void TestReadability::drawnColour()
{
    QFETCH(int, value);
    QFETCH(bool, named);
    QFETCH(uint, rgb);
    const std::optional<std::uint32_t> drawn = drawnRgb(value);
    QCOMPARE(drawn.has_value(), named);
    if (named)
        QCOMPARE(*drawn, rgb);
    // A value that names no colour counts as the line's default colour.
    QCOMPARE(countedRgb(20, value), named ? rgb : 0xD6DFF7u);
}

// Every side of a pair is either a colour line of the slot table or a fixed colour with both a
// local and an English name. The deciding line must be one of the pair's three sides.
void TestReadability::pairsAreColourLines()
{
    QVERIFY(!readabilityPairs().empty());
    for (const ReadabilityPair &pair : readabilityPairs()) {
        bool decided = false;
        for (const PairColour &side : {pair.text, pair.backgroundFrom, pair.backgroundTo}) {
            if (side.isLine())
                QCOMPARE(skinSlot(side.line).kind, SlotKind::Colour);
            else
                QVERIFY(side.name && *side.name && side.englishName && *side.englishName);
            decided = decided || side.line == pair.decidingLine;
        }
        QVERIFY(decided);
        // The background's two ends are both lines or both fixed, and never the text.
        QCOMPARE(pair.backgroundFrom.isLine(), pair.backgroundTo.isLine());
        QVERIFY(!pair.text.isLine() || (pair.text.line != pair.backgroundFrom.line && pair.text.line != pair.backgroundTo.line));
    }
}

// Rows decide whether the tool panel's labels take the panel's font face after opening. Faces
// compare case-sensitively. In the last row the panel face begins with Tahoma but runs past
// MaxFaceLength, and it does not count as Tahoma.
void TestReadability::labelsFollowPanelAfterOpen_data()
{
    QTest::addColumn<QString>("mainFace");    // line 45
    QTest::addColumn<QString>("panelFace");   // line 51
    QTest::addColumn<bool>("follow");

    QTest::newRow("both the starting face") << "Tahoma" << "Tahoma" << true;
    QTest::newRow("main font empty") << "" << "Arial" << true;
    QTest::newRow("main font of its own") << "Arial" << "Tahoma" << false;
    QTest::newRow("both another face: the labels get theirs first") << "Arial" << "Arial" << false;
    QTest::newRow("panel moves off the labels' face") << "Tahoma" << "Arial" << false;
    QTest::newRow("panel face empty") << "Tahoma" << "" << true;
    QTest::newRow("faces compare in their case") << "tahoma" << "Tahoma" << false;
    QTest::newRow("cut to the longest face")
        << "Tahoma" << QString("Tahoma") + QString(MaxFaceLength, 'x') << false;
}

void TestReadability::labelsFollowPanelAfterOpen()
{
    QFETCH(QString, mainFace);
    QFETCH(QString, panelFace);
    QFETCH(bool, follow);
    SkinDocument document = SkinDocument::defaults();
    document.setLine(45, mainFace);
    document.setLine(51, panelFace);
    // The tool panel's caption colour as its body: the labels' pair counts only while they
    // follow, the caption's own pairs (header and hover face) always.
    document.setLine(16, u"$00040404");
    QCOMPARE(panelLabelsFollowAfterOpen(document), follow);
    bool labelsJudged = false;
    for (const ReadabilityFinding &finding : readabilityFindings(document))
        labelsJudged = labelsJudged || (finding.text.line == 31 && finding.background.line == 16);
    QCOMPARE(labelsJudged, follow);
    // Whatever panelLabelsFollowAfterOpen returns, an explicit true yields one finding more than
    // an explicit false in every row.
    QCOMPARE(readabilityFindings(document, true).size(), readabilityFindings(document, false).size() + 1);
}

void TestReadability::fixedColourPairs_data()
{
    QTest::addColumn<QStringList>("lines");   // "LINE=TEXT"
    QTest::addColumn<std::vector<Expected>>("expected");
    QTest::addColumn<std::vector<Expected>>("notes");   // the pairs shown under the pointer only

    // The four findings of the unchanged default skin. Rows that add nothing expect just these.
    const std::vector<Expected> atStart{{33, 20, 2.876}, {33, 27, 3.074}, {33, 24, 1.778}, {32, 22, 3.525}};
    // Copies the default findings and appends the row's extra ones at the end.
    auto with = [&atStart](std::vector<Expected> more) {
        std::vector<Expected> all = atStart;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };

    const std::vector<Expected> none;
    QTest::newRow("navy selection fill under the black menu items")
        << QStringList{"37=$00800000"} << with({{-1, 37, 1.312, 37}}) << none;
    QTest::newRow("light selection fill reads well") << QStringList{"37=$00FFFFFF"} << atStart << none;
    // A white caption on a dark header and panel reads well but on the hover face: a note
    // about the hover state, not a warning.
    QTest::newRow("white caption on the header button's hover face")
        << QStringList{"31=$00FFFFFF", "17=$00400000", "18=$00400000", "15=$00400000", "16=$00400000"}
        << atStart << std::vector<Expected>{{31, -1, 1.102}};
    QTest::newRow("dark caption reads on the hover face")
        << QStringList{"31=$00000000"} << atStart << none;
}

// Each "LINE=TEXT" entry is split at the first '=' and written into a default document before both
// lists are compared.
void TestReadability::fixedColourPairs()
{
    QFETCH(QStringList, lines);
    QFETCH(std::vector<Expected>, expected);
    QFETCH(std::vector<Expected>, notes);
    SkinDocument document = SkinDocument::defaults();
    for (const QString &change : lines)
        document.setLine(change.section('=', 0, 0).toInt(), change.section('=', 1));
    compareFindings(readabilityFindings(document), expected);
    compareFindings(hoverReadabilityNotes(document), notes);
}

void TestReadability::defaultSkinFindings()
{
    // The default hot-track colour is light against the bar body, the header's right end
    // and the item frame; the item colour is dark enough for the body but not for the
    // checked frame.
    compareFindings(readabilityFindings(SkinDocument::defaults()),
                    {{33, 20, 2.876}, {33, 27, 3.074}, {33, 24, 1.778}, {32, 22, 3.525}});
}

// Each row changes one line of the defaults and lists every finding that results, in order.
void TestReadability::findingsFollowTheDocument_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<Expected>>("expected");

    const Expected hotOnHeaderEnd{33, 27, 3.074};
    const Expected hotOnFrame{33, 24, 1.778};
    const Expected itemOnCheckedFrame{32, 22, 3.525};

    QTest::newRow("dark hot-track colour clears its pairs")
        << 33 << "0" << std::vector<Expected>{itemOnCheckedFrame};
    QTest::newRow("marker counts as the line's default")
        << 20 << "536870912"
        << std::vector<Expected>{{33, 20, 2.876}, hotOnHeaderEnd, hotOnFrame, itemOnCheckedFrame};
    QTest::newRow("system window colour as body")
        << 20 << "$FF000005"
        << std::vector<Expected>{{33, 20, 3.833}, hotOnHeaderEnd, hotOnFrame, itemOnCheckedFrame};
    QTest::newRow("white captions: worse end is the gradient's start")
        << 41 << "16777215"
        << std::vector<Expected>{{33, 20, 2.876}, {41, 26, 1.026}, hotOnHeaderEnd, hotOnFrame,
                                 itemOnCheckedFrame};
    QTest::newRow("black gradient end: worse end is the end")
        << 27 << "0"
        << std::vector<Expected>{{33, 20, 2.876}, {41, 27, 3.331}, {33, 26, 3.736}, hotOnFrame,
                                 itemOnCheckedFrame};
    QTest::newRow("tool panel caption on its own body colour")
        << 16 << "$00040404"
        << std::vector<Expected>{{31, 16, 1.0}, {33, 20, 2.876}, hotOnHeaderEnd, hotOnFrame,
                                 itemOnCheckedFrame};
    QTest::newRow("colour without a pair changes nothing")
        << 1 << "0"
        << std::vector<Expected>{{33, 20, 2.876}, hotOnHeaderEnd, hotOnFrame, itemOnCheckedFrame};
}

void TestReadability::findingsFollowTheDocument()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(std::vector<Expected>, expected);
    SkinDocument document = SkinDocument::defaults();
    document.setLine(line, text);
    compareFindings(readabilityFindings(document), expected);
}

// Unlike the marker value, text that does not convert drops every pair using that line instead of
// falling back to a default. "abc" on the body removes the 33-on-20 finding. An empty hot-track
// line removes its three findings.
void TestReadability::unusableLinesLeaveTheirPairsOut_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<Expected>>("expected");

    QTest::newRow("body does not convert")
        << 20 << "abc" << std::vector<Expected>{{33, 27, 3.074}, {33, 24, 1.778}, {32, 22, 3.525}};
    QTest::newRow("hot-track colour empty")
        << 33 << "" << std::vector<Expected>{{32, 22, 3.525}};
}

void TestReadability::unusableLinesLeaveTheirPairsOut()
{
    // The same check of one changed line, over the rows above.
    findingsFollowTheDocument();
}

// Cuts the default bytes after the 25th CRLF. indexOf finds where each break starts, and + 2 moves
// past it.
void TestReadability::shortDocumentsHaveNoFindings()
{
    // A file of 25 lines: the lines past its end hold no colour.
    const QByteArray bytes = SkinDocument::defaults().toFileBytes();
    QByteArray shortBytes;
    for (int i = 0, at = 0; i < 25; ++i) {
        const int end = int(bytes.indexOf("\r\n", at)) + 2;
        shortBytes += bytes.mid(at, end - at);
        at = end;
    }
    const SkinDocument shortDocument = SkinDocument::fromFileBytes(shortBytes);
    QCOMPARE(shortDocument.lineCount(), 25);
    QVERIFY(readabilityFindings(shortDocument).empty());
    // An empty document has no findings either.
    QVERIFY(readabilityFindings(SkinDocument()).empty());
}

// Starts from ten stale findings. The result must equal a fresh list, so collecting replaces the
// vector's contents rather than appending to them.
void TestReadability::collectReusesStorage()
{
    std::vector<ReadabilityFinding> findings(
        10, ReadabilityFinding{1, PairColour::ofLine(1), PairColour::ofLine(2), 3.0});
    collectReadabilityFindings(SkinDocument::defaults(), true, findings);
    QCOMPARE(findings, readabilityFindings(SkinDocument::defaults()));
}

// Ratios are cut, not rounded, to one decimal: 1.96 shows as 1,9, and 4.478 as 4,4, so a ratio
// below the limit never shows as 4,5. The default separator is a comma, and 21 is written without
// a decimal part.
void TestReadability::ratioText_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pointText");   // with a decimal point

    QTest::newRow("rounded down") << 1.96 << "1,9:1" << "1.9:1";
    QTest::newRow("just below the limit") << 4.478 << "4,4:1" << "4.4:1";
    QTest::newRow("the limit") << MinimumReadableContrast << "4,5:1" << "4.5:1";
    QTest::newRow("whole tenth") << 2.0 << "2,0:1" << "2.0:1";
    QTest::newRow("no contrast") << 1.0 << "1,0:1" << "1.0:1";
    QTest::newRow("two digits") << 12.34 << "12,3:1" << "12.3:1";
    QTest::newRow("most") << 21.0 << "21:1" << "21:1";
}

void TestReadability::ratioText()
{
    QFETCH(double, ratio);
    QFETCH(QString, text);
    QFETCH(QString, pointText);
    QCOMPARE(contrastText(ratio), text);
    QCOMPARE(contrastText(ratio, QLatin1Char('.')), pointText);
}

void TestReadability::warningText_data()
{
    QTest::addColumn<int>("pair");   // in readabilityPairs()
    QTest::addColumn<bool>("worseEndIsTo");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("text");

    QTest::newRow("bar body")
        << 2 << false << 1.95 << "Контраст 1,9:1 с «Основной цвет»: текст может плохо читаться";
    QTest::newRow("label with a trailing blank")
        << 1 << false << 3.0
        << "Контраст 3,0:1 с «Цвет панели и осн. цвет (начало)»: текст может плохо читаться";
    QTest::newRow("gradient's end")
        << 4 << true << 1.0 << "Контраст 1,0:1 с «Градиент (конец)»: текст может плохо читаться";
    QTest::newRow("on the background's line, the fixed text named")
        << 8 << false << 1.31 << "Контраст 1,3:1 с чёрным текстом пунктов меню: текст может плохо читаться";
    QTest::newRow("on the text's line, the fixed background named")
        << 9 << true << 1.43 << "Контраст 1,4:1 с подсветкой кнопки заголовка: текст может плохо читаться";
}

void TestReadability::warningText()
{
    QFETCH(int, pair);
    QFETCH(bool, worseEndIsTo);
    QFETCH(double, ratio);
    QFETCH(QString, text);
    const ReadabilityPair &p = readabilityPairs().at(size_t(pair));
    // Builds the finding by hand from the pair's own sides, so the text is tested apart from the
    // ratio computation.
    QCOMPARE(readabilityWarning({p.decidingLine, p.text, worseEndIsTo ? p.backgroundTo : p.backgroundFrom, ratio}),
             text);
}

QTEST_APPLESS_MAIN(TestReadability)
#include "tst_readability.moc"
