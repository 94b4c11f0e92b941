// What the contrast fix keeps of the states a reader must tell apart, over a grid of colours.

#include "ColorText.h"
#include "ContrastFix.h"
#include "Oklab.h"
#include "SeedGrid.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "StateSeparation.h"
#include "VisionReadability.h"

#include <QtTest>

using namespace vsc;

namespace {

QString hex(std::uint32_t rgb)
{
    return colorToHexText(plainColorValue(rgb));
}

QString seedName(std::uint32_t seed, double target)
{
    return QStringLiteral("#%1 at %2").arg(seed, 6, 16, QLatin1Char('0')).arg(target);
}

bool hoverOnItsSide(const SkinDocument &document)
{
    const StatePair &texts = statePairs()[3];
    return keepsDefaultSide(texts, *lookColours(document, texts.first), *lookColours(document, texts.second));
}

} // namespace

class TestStateSeparation : public QObject
{
    Q_OBJECT

private slots:
    void fixLeavesNoStatesAlike();
    void fixKeepsTheAuthorsOwnSide();
    void lockedLinesStay();
    void markFixBringsTheStateAlong();
};

// Skins whose every state is the colour of its neighbour, in each colour of the grid: the
// fix leaves every text readable, every pair of states apart under every vision, and the
// hover text on the default skin's side, moving only colour lines of those rules.
void TestStateSeparation::fixLeavesNoStatesAlike()
{
    for (double target : {MinimumReadableContrast, 7.0}) {
        for (std::uint32_t seed : seedGrid()) {
            SkinDocument document = SkinDocument::defaults();
            for (int line : {32, 33, 34, 35})
                document.setLine(line, hex(seed));
            for (int line : {22, 24})
                document.setLine(line, document.lineText(20));
            document.setLine(3, document.lineText(1));
            document.setLine(4, document.lineText(2));
            const SkinDocument before = document;
            const ContrastFixResult result = fixReadability(document, target, true);
            const QString name = seedName(seed, target);
            // At 7:1 the default skin's own tool panel (lines 15 to 16) cannot carry its labels.
            QVERIFY2(result.unfixable.empty() || target > MinimumReadableContrast, qPrintable(name));
            for (const ContrastProposal &left : result.unfixable)
                QCOMPARE(left.line, 31);
            QVERIFY2(readabilityFindings(document, true).empty(), qPrintable(name));
            for (const StateFinding &finding : statesAlikeFindings(document))
                QFAIL(qPrintable(QStringLiteral("%1: line %2 alike, %3").arg(name).arg(finding.line()).arg(finding.distance.distance)));
            QVERIFY2(hoverOnItsSide(document), qPrintable(name));
            for (const ColourChange &change : result.changes) {
                QCOMPARE(document.lineText(change.line), change.after);
                QCOMPARE(before.lineText(change.line), change.before);
            }
            for (int line = 0; line < SkinLineCount; ++line) {
                const bool changed = std::any_of(result.changes.begin(), result.changes.end(),
                                                 [line](const ColourChange &c) { return c.line == line; });
                QCOMPARE(document.lineText(line) != before.lineText(line), changed);
            }
        }
    }
}

// A hover text the author made clearly darker than the item text, both readable: the fix
// has nothing to do.
void TestStateSeparation::fixKeepsTheAuthorsOwnSide()
{
    SkinDocument document = SkinDocument::defaults();
    document.setLine(32, hex(0x103070));
    document.setLine(33, hex(0x000820));
    QVERIFY(!hoverOnItsSide(document));
    QVERIFY(statesAlikeFindings(document).empty());
    QVERIFY(readabilityFindings(document, true).empty());
    const SkinDocument before = document;
    QVERIFY(fixReadability(document, MinimumReadableContrast, true).changes.empty());
    QCOMPARE(document.toFileBytes(), before.toFileBytes());
}

void TestStateSeparation::lockedLinesStay()
{
    // The checked item like the body: with the checked item locked, the body moves.
    SkinDocument document = SkinDocument::defaults();
    document.setLine(22, document.lineText(20));
    SeparationLimits limits;
    limits.locked = {22};
    const StateSeparation result = separateStates(document, MinimumReadableContrast, true, limits);
    QVERIFY(result.unseparated.empty());
    QCOMPARE(document.lineText(22), SkinDocument::defaults().lineText(20));
    QVERIFY(document.lineText(20) != SkinDocument::defaults().lineText(20));
    QVERIFY(statesAlikeFindings(document).empty());
    // Both locked: nothing moves, and the pair is said.
    SkinDocument both = SkinDocument::defaults();
    both.setLine(22, both.lineText(20));
    limits.locked = {20, 22};
    const StateSeparation stuck = separateStates(both, MinimumReadableContrast, true, limits);
    QVERIFY(stuck.changes.empty());
    QCOMPARE(stuck.unseparated.size(), size_t(1));
    QCOMPARE(stuck.unseparated[0].line(), 22);
}

// The mark's fix of the hover text on the default skin: the nearest readable hover colour is
// darker than the item text, so the item text moves along, in the same step.
void TestStateSeparation::markFixBringsTheStateAlong()
{
    const SkinDocument &document = SkinDocument::defaults();
    const std::optional<ContrastProposal> proposal = proposeContrastFix(document, 33, MinimumReadableContrast, true);
    QVERIFY(proposal && proposal->fix);
    SkinDocument fixed = document;
    fixed.setLine(33, proposal->fix->after);
    for (const ColourChange &change : proposal->alongside) {
        QVERIFY(change.line != 33);
        QCOMPARE(change.apartFrom, 33);
        fixed.setLine(change.line, change.after);
    }
    QVERIFY(!proposal->alongside.empty());
    QVERIFY(statesAlikeFindings(fixed).empty());
    QVERIFY(hoverOnItsSide(fixed));
    std::vector<std::uint32_t> surfaces;
    for (const Counterpart &counterpart : counterpartsOf(fixed, 33, true))
        surfaces.push_back(counterpart.rgb);
    QCOMPARE(worstContrast(proposal->fix->afterRgb, surfaces), proposal->fix->ratioAfter);
    QVERIFY(proposal->fix->ratioAfter >= MinimumReadableContrast);
}

QTEST_APPLESS_MAIN(TestStateSeparation)
#include "tst_stateseparation.moc"
