#include "ColorText.h"
#include "ContrastFix.h"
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
    for (const TextSurface &surface : surfacesOfText(document, textLine))
        backgrounds.push_back(surface.rgb);
    return worstContrast(countedRgb(textLine, parseColor(document.line(textLine))), backgrounds);
}

} // namespace

class TestSkinContrast : public QObject
{
    Q_OBJECT

private slots:
    void surfacesFollowThePairs();
    void fixAll_data();
    void fixAll();
    void fixKeepsTheLineForm();
    void unreadableLinesAreLeftAlone();
    void backgroundToMove();
    void noBackgroundHelps();
};

void TestSkinContrast::surfacesFollowThePairs()
{
    const SkinDocument &document = SkinDocument::defaults();
    QCOMPARE(textColourLines(), (std::vector<int>{31, 32, 33, 41}));
    std::vector<int> lines;
    for (const TextSurface &surface : surfacesOfText(document, 31))
        lines.push_back(surface.line);
    QCOMPARE(lines, (std::vector<int>{17, 18, 15, 16}));
    lines.clear();
    for (const TextSurface &surface : surfacesOfText(document, 33))
        lines.push_back(surface.line);
    QCOMPARE(lines, (std::vector<int>{20, 26, 27, 24}));
    QVERIFY(surfacesOfText(document, 1).empty());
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
    for (int line : textColourLines()) {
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
        unfixable.push_back(proposal.textLine);
        std::vector<std::uint32_t> backgrounds;
        for (const TextSurface &surface : surfacesOfText(document, proposal.textLine))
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
    for (int line : textColourLines()) {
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
    QVERIFY(surfacesOfText(document, 33).empty());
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
    QVERIFY(proposal->backgroundMove);
    QCOMPARE(proposal->backgroundMove->line, 18);
    QVERIFY(proposal->backgroundMove->ratioAfter >= HighReadableContrast);

    SkinDocument moved = document;
    moved.setLine(18, proposal->backgroundMove->after);
    QCOMPARE(proposeContrastFix(moved, 31, HighReadableContrast), std::nullopt);

    // The whole fix leaves the line as it was and says so.
    const ContrastFixResult result = fixAllContrast(document, HighReadableContrast);
    QCOMPARE(result.unfixable.size(), size_t(1));
    QCOMPARE(result.unfixable.front().textLine, 31);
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
    QVERIFY(!proposal->backgroundMove);
}

QTEST_APPLESS_MAIN(TestSkinContrast)
#include "tst_skincontrast.moc"
