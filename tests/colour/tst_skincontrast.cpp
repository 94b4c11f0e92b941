#include "ColorText.h"
#include "ContrastFix.h"
#include "FixedLooks.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "SkinDocument.h"

#include <QtTest>

using namespace vsc;

namespace {

// The worst contrast of each text line on its surfaces.
double worstOf(const SkinDocument &document, int textLine)
{
    std::vector<std::uint32_t> backgrounds;
    for (const Counterpart &surface : counterpartsOf(document, textLine))
        backgrounds.push_back(surface.rgb);
    return worstContrast(countedRgb(textLine, parseColor(document.line(textLine))), backgrounds);
}

} // namespace

class TestSkinContrast : public QObject
{
    Q_OBJECT

private slots:
    void counterpartsFollowThePairs();
    void decidingBackgroundMoves();
    void fixAll_data();
    void fixAll();
    void fixKeepsTheLineForm();
    void unreadableLinesAreLeftAlone();
    void backgroundToMove();
    void noBackgroundHelps();
};

void TestSkinContrast::counterpartsFollowThePairs()
{
    const SkinDocument &document = SkinDocument::defaults();
    QCOMPARE(decidingLines(), (std::vector<int>{31, 32, 33, 41, 37}));
    auto linesOf = [](const std::vector<Counterpart> &counterparts) {
        std::vector<int> lines;
        for (const Counterpart &counterpart : counterparts)
            lines.push_back(counterpart.line);
        return lines;
    };
    // The tool panel's text: its header gradient, its body while the labels take its font,
    // and the header button's fixed hover face.
    const std::vector<Counterpart> text = counterpartsOf(document, 31, true);
    QCOMPARE(linesOf(text), (std::vector<int>{17, 18, 15, 16, -1, -1}));
    QCOMPARE(text[4].rgb, HeaderButtonHoverFromRgb);
    QCOMPARE(text[5].rgb, HeaderButtonHoverToRgb);
    QCOMPARE(linesOf(counterpartsOf(document, 31, false)), (std::vector<int>{17, 18, -1, -1}));
    QCOMPARE(linesOf(counterpartsOf(document, 33)), (std::vector<int>{20, 26, 27, 24}));
    // The menu's selection fill decides the pair of the fixed black items on it.
    const std::vector<Counterpart> fill = counterpartsOf(document, 37);
    QCOMPARE(linesOf(fill), std::vector<int>{-1});
    QCOMPARE(fill.front().rgb, MenuItemTextRgb);
    QVERIFY(counterpartsOf(document, 1).empty());
}

void TestSkinContrast::decidingBackgroundMoves()
{
    SkinDocument document = SkinDocument::defaults();
    document.setLine(37, QStringLiteral("$00400000"));   // a dark blue fill under black items
    const std::optional<ContrastProposal> proposal = proposeContrastFix(document, 37, HighReadableContrast);
    QVERIFY(proposal && proposal->fix);
    QCOMPARE(proposal->fix->line, 37);
    QVERIFY(contrastRatio(proposal->fix->afterRgb, MenuItemTextRgb) >= HighReadableContrast);
    QVERIFY(relativeLuminance(proposal->fix->afterRgb) > relativeLuminance(0x000040));
    const ContrastFixResult result = fixAllContrast(document, MinimumReadableContrast);
    QVERIFY(std::any_of(result.changes.begin(), result.changes.end(),
                        [](const ColourChange &change) { return change.line == 37; }));
    QVERIFY(readabilityFindings(document).empty());
}

void TestSkinContrast::fixAll_data()
{
    QTest::addColumn<double>("target");
    QTest::newRow("normal") << MinimumReadableContrast;
    QTest::newRow("high") << HighReadableContrast;
}

void TestSkinContrast::fixAll()
{
    QFETCH(double, target);
    SkinDocument document = SkinDocument::defaults();
    std::vector<int> needed;
    for (int line : decidingLines()) {
        if (worstOf(document, line) < target)
            needed.push_back(line);
    }
    QVERIFY(!needed.empty());

    const ContrastFixResult result = fixAllContrast(document, target);
    // A line left as it is has no grey, nor any colour of its hue, that reads on all its
    // surfaces (at 7:1 the tool panel's blue end is too dark for dark text and too light for
    // light text).
    std::vector<int> unfixable;
    for (const ContrastProposal &proposal : result.unfixable) {
        unfixable.push_back(proposal.line);
        std::vector<std::uint32_t> backgrounds;
        for (const Counterpart &surface : counterpartsOf(document, proposal.line))
            backgrounds.push_back(surface.rgb);
        for (std::uint32_t grey = 0; grey < 256; ++grey)
            QVERIFY(worstContrast(grey * 0x010101u, backgrounds) < target);
    }
    std::vector<int> changed;
    for (const ColourChange &change : result.changes) {
        changed.push_back(change.line);
        QCOMPARE(document.wholeLine(change.line), change.after);
        QCOMPARE(change.before, SkinDocument::defaults().wholeLine(change.line));
        QVERIFY(change.ratioBefore < target);
        QVERIFY(change.ratioAfter >= target);
        QCOMPARE(change.ratioAfter, worstOf(document, change.line));
    }
    std::vector<int> handled = changed;
    handled.insert(handled.end(), unfixable.begin(), unfixable.end());
    std::sort(handled.begin(), handled.end());
    QCOMPARE(handled, needed);
    for (int line : decidingLines()) {
        if (std::find(unfixable.begin(), unfixable.end(), line) == unfixable.end())
            QVERIFY(worstOf(document, line) >= target);
    }
    if (target == MinimumReadableContrast)
        QVERIFY(readabilityFindings(document).empty());
    // Nothing but the text lines that needed it changed.
    for (int line = 0; line < document.lineCount(); ++line) {
        if (std::find(changed.begin(), changed.end(), line) == changed.end())
            QCOMPARE(document.wholeLine(line), SkinDocument::defaults().wholeLine(line));
    }
    // Fixing again finds nothing to do.
    QVERIFY(fixAllContrast(document, target).changes.empty());
}

void TestSkinContrast::fixKeepsTheLineForm()
{
    SkinDocument document = SkinDocument::defaults();
    document.setLine(33, QString::number(0x00FF7C35));   // the default, as a decimal
    const std::optional<ContrastProposal> proposal = proposeContrastFix(document, 33, MinimumReadableContrast);
    QVERIFY(proposal && proposal->fix);
    bool decimal = false;
    proposal->fix->after.toInt(&decimal);
    QVERIFY2(decimal, qPrintable(proposal->fix->after));
    QCOMPARE(proposal->fix->before, QString::number(0x00FF7C35));
    QCOMPARE(proposal->fix->beforeRgb, 0x357CFFu);
    QCOMPARE(countedRgb(33, parseColor(proposal->fix->after)), proposal->fix->afterRgb);
}

void TestSkinContrast::unreadableLinesAreLeftAlone()
{
    SkinDocument document = SkinDocument::defaults();
    document.setLine(20, QStringLiteral("blue"));
    QVERIFY(counterpartsOf(document, 33).empty());
    QCOMPARE(proposeContrastFix(document, 33, MinimumReadableContrast), std::nullopt);
    const ContrastFixResult result = fixAllContrast(document, HighReadableContrast);
    for (const ColourChange &change : result.changes)
        QVERIFY(change.line != 32 && change.line != 33);
    QCOMPARE(document.line(20), QStringLiteral("blue"));
}

void TestSkinContrast::backgroundToMove()
{
    // Black text on a tool panel header that runs from white to a dark grey, over a pale
    // body: no text colour reads on both ends at 7:1. The dark end is the one to move.
    SkinDocument document = SkinDocument::defaults();
    document.setLine(16, QStringLiteral("$00F7E2CD"));
    document.setLine(31, QStringLiteral("$00000000"));
    document.setLine(17, QStringLiteral("$00FFFFFF"));
    document.setLine(18, QStringLiteral("$00303030"));
    const std::optional<ContrastProposal> proposal = proposeContrastFix(document, 31, HighReadableContrast);
    QVERIFY(proposal);
    QVERIFY(!proposal->fix);
    QCOMPARE(proposal->blockingLine, 18);
    QVERIFY(proposal->counterpartMove);
    QCOMPARE(proposal->counterpartMove->line, 18);
    QVERIFY(proposal->counterpartMove->ratioAfter >= HighReadableContrast);

    SkinDocument moved = document;
    moved.setLine(18, proposal->counterpartMove->after);
    QCOMPARE(proposeContrastFix(moved, 31, HighReadableContrast), std::nullopt);

    // The whole fix leaves the line as it was and says so.
    const ContrastFixResult result = fixAllContrast(document, HighReadableContrast);
    QCOMPARE(result.unfixable.size(), size_t(1));
    QCOMPARE(result.unfixable.front().line, 31);
    QCOMPARE(document.line(31), QStringLiteral("$00000000"));
}

void TestSkinContrast::noBackgroundHelps()
{
    // Both gradients of the bars' captions run from black to white: whatever one end becomes,
    // the other three surfaces still sit on both sides.
    SkinDocument document = SkinDocument::defaults();
    for (int line : {15, 17})
        document.setLine(line, QStringLiteral("$00000000"));
    for (int line : {16, 18})
        document.setLine(line, QStringLiteral("$00FFFFFF"));
    const std::optional<ContrastProposal> proposal = proposeContrastFix(document, 31, HighReadableContrast);
    QVERIFY(proposal);
    QVERIFY(!proposal->fix);
    QCOMPARE(proposal->blockingLine, -1);
    QVERIFY(!proposal->counterpartMove);
}

QTEST_APPLESS_MAIN(TestSkinContrast)
#include "tst_skincontrast.moc"
