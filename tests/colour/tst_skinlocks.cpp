// The design commands around locked colours: the locks kept, every guarantee still met, and
// locks that cannot all be kept named with the change that would let them.

#include "ColorText.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinLocks.h"
#include "SkinRoles.h"
#include "SkinSlots.h"
#include "StateSeparation.h"
#include "VisionReadability.h"

#include <QtTest>

using namespace vsc;

Q_DECLARE_METATYPE(std::vector<vsc::LockedColour>)

namespace {

// A few seeds of the grid: grey, a light yellow, a saturated blue, a dark green.
const std::uint32_t kSeeds[] = {0x808080, 0xFFF3A0, 0x0000FF, 0x002200};

SkinDocument skinOf(const std::array<std::uint32_t, 44> &colours)
{
    SkinDocument document = SkinDocument::defaults();
    applySkinColours(document, colours);
    return document;
}

std::uint32_t colourOf(const SkinDocument &document, int line)
{
    return countedRgb(line, parseColor(document.line(line)));
}

// What every design command guarantees, as the checks see the skin: each pair that counts at
// the contrast, each mark standing out from its face, no two states alike.
QString broken(const SkinDocument &document, double contrast, bool labelsFollowPanel)
{
    for (const ReadabilityPair &pair : readabilityPairs()) {
        if ((pair.whileLabelsFollowPanel && !labelsFollowPanel) || !hoverPairCounts(document, pair))
            continue;
        const std::optional<PairContrast> reached = pairContrast(document, pair);
        if (reached && reached->ratio < contrast)
            return QStringLiteral("line %1 at %2").arg(pair.decidingLine).arg(reached->ratio);
    }
    for (const RoleRule &rule : roleRules()) {
        if (rule.standsOutFrom >= 0
            && contrastRatio(colourOf(document, rule.line), colourOf(document, rule.standsOutFrom)) < MarkContrast)
            return QStringLiteral("mark %1").arg(rule.line);
    }
    const std::vector<StateFinding> alike = statesAlikeFindings(document);
    return alike.empty() ? QString() : QStringLiteral("states of line %1 alike").arg(alike.front().line());
}

} // namespace

class TestSkinLocks : public QObject
{
    Q_OBJECT

private slots:
    void generatedAroundLocks_data();
    void generatedAroundLocks();
    void noLocksIsTheGenerator();
    void impossibleLocks_data();
    void impossibleLocks();
    void fixKeepsLockedTextAsWritten();
};

void TestSkinLocks::generatedAroundLocks_data()
{
    QTest::addColumn<std::vector<LockedColour>>("locks");
    QTest::newRow("a red bar body") << std::vector<LockedColour>{{20, 0x800000}};
    QTest::newRow("a yellow hover text") << std::vector<LockedColour>{{33, 0xFFFF00}};
    QTest::newRow("pale bar items") << std::vector<LockedColour>{{32, 0xE8E8E8}};
    QTest::newRow("a black tool panel") << std::vector<LockedColour>{{15, 0x000000}, {16, 0x101010}};
    QTest::newRow("a yellow caption and a pale header") << std::vector<LockedColour>{{41, 0xFFD000}, {26, 0x202020}};
    QTest::newRow("the menu's selection and a checked frame")
        << std::vector<LockedColour>{{37, 0x40C0FF}, {23, 0x008000}};
}

// A property over seeds, light and dark, normal and high contrast, the variants taking turns.
void TestSkinLocks::generatedAroundLocks()
{
    QFETCH(std::vector<LockedColour>, locks);
    size_t turn = 0;
    for (std::uint32_t seed : kSeeds) {
        for (bool dark : {false, true}) {
            for (double contrast : {MinimumReadableContrast, HighReadableContrast}) {
                const SkinVariant variant = skinVariants()[turn++ % skinVariants().size()];
                const QString name = QStringLiteral("#%1 %2 %3 %4")
                                         .arg(seed, 6, 16, QLatin1Char('0')).arg(dark).arg(contrast).arg(variantName(variant));
                const SkinSeed choices{seed, dark, contrast, variant};
                const LockedSkinColours result = generateAroundLocks(choices, locks);
                QVERIFY2(!result.conflict, qPrintable(name));
                for (const LockedColour &lock : locks)
                    QCOMPARE(result.colours[size_t(lock.line - FirstColourLine)], lock.rgb);
                const QString fault = broken(skinOf(result.colours), contrast, true);
                QVERIFY2(fault.isEmpty(), qPrintable(name + QLatin1String(": ") + fault));
                // The same choices give the same colours.
                QVERIFY(generateAroundLocks(choices, locks).colours == result.colours);
            }
        }
    }
}

void TestSkinLocks::noLocksIsTheGenerator()
{
    for (std::uint32_t seed : kSeeds) {
        const LockedSkinColours result = generateAroundLocks({seed, true, MinimumReadableContrast}, {});
        QVERIFY(!result.conflict);
        QVERIFY(result.colours == generateSkinColours({seed, true, MinimumReadableContrast}));
    }
}

void TestSkinLocks::impossibleLocks_data()
{
    QTest::addColumn<std::vector<LockedColour>>("locks");
    QTest::addColumn<double>("contrast");
    QTest::addColumn<int>("text");         // the pair named: its text line (-1: a fixed colour)
    QTest::addColumn<int>("background");
    // Both sides locked, too close.
    QTest::newRow("grey items on a grey body") << std::vector<LockedColour>{{32, 0x808080}, {20, 0x909090}}
                                               << MinimumReadableContrast << 32 << 20;
    // The caption locked, its gradient locked across mid-grey.
    QTest::newRow("a caption on both ends of mid-grey")
        << std::vector<LockedColour>{{31, 0x808080}, {17, 0x000000}, {18, 0xFFFFFF}} << MinimumReadableContrast << 31 << 18;
    // The hover text free, but its backgrounds locked black and white: at 7:1 no colour reads
    // on both.
    QTest::newRow("a hover text between black and white")
        << std::vector<LockedColour>{{20, 0x000000}, {26, 0xFFFFFF}, {27, 0xFFFFFF}} << HighReadableContrast << 33 << 20;
    // The menu's selection fill locked dark under its fixed black items.
    QTest::newRow("a dark menu selection") << std::vector<LockedColour>{{37, 0x202020}} << MinimumReadableContrast << -1 << 37;
}

void TestSkinLocks::impossibleLocks()
{
    QFETCH(std::vector<LockedColour>, locks);
    QFETCH(double, contrast);
    QFETCH(int, text);
    QFETCH(int, background);
    const SkinSeed seed{0x3060C0, false, contrast};
    const LockedSkinColours result = generateAroundLocks(seed, locks);
    QVERIFY(result.conflict);
    const LockConflict &conflict = *result.conflict;
    QCOMPARE(conflict.rule, LockConflict::Rule::Readability);
    QCOMPARE(conflict.first.line, text);
    QCOMPARE(conflict.second.line, background);
    QVERIFY(conflict.ratio < contrast);
    QCOMPARE(conflict.needed, contrast);

    // Nothing solved: the seed's colours with the locks put in.
    std::array<std::uint32_t, 44> expected = generateSkinColours(seed);
    for (const LockedColour &lock : locks)
        expected[size_t(lock.line - FirstColourLine)] = lock.rgb;
    QVERIFY(result.colours == expected);

    // The change proposed is to a lock, and with it the skin can be made.
    const auto changed = std::find_if(locks.begin(), locks.end(),
                                      [&conflict](const LockedColour &l) { return l.line == conflict.lockToChange; });
    QVERIFY(changed != locks.end());
    QCOMPARE(conflict.lockFrom, changed->rgb);
    std::vector<LockedColour> relocked = locks;
    relocked[size_t(changed - locks.begin())].rgb = conflict.lockTo;
    const LockedSkinColours possible = generateAroundLocks(seed, relocked);
    QVERIFY(!possible.conflict);
    QVERIFY(broken(skinOf(possible.colours), contrast, true).isEmpty());
}

// The fix moves what is free around a locked text, which keeps its text as the author wrote it
// (a decimal here); a lock that cannot be kept leaves the document as it was.
void TestSkinLocks::fixKeepsLockedTextAsWritten()
{
    SkinDocument document = SkinDocument::defaults();
    document.setLine(32, QString::number(0xC0C0C0));   // pale items on the pale bar body
    const SkinDocument before = document;
    const LockedFix fixed = fixAroundLocks(document, {32}, MinimumReadableContrast, true);
    QVERIFY(!fixed.conflict);
    QCOMPARE(document.lineText(32), before.lineText(32));
    QVERIFY(!fixed.changes.empty());
    for (const ColourChange &change : fixed.changes)
        QVERIFY(change.line != 32);
    QCOMPARE(broken(document, MinimumReadableContrast, true), QString());

    document = before;
    document.setLine(20, QString::number(0xB0B0B0));
    const SkinDocument locked = document;
    const LockedFix impossible = fixAroundLocks(document, {20, 32}, MinimumReadableContrast, true);
    QVERIFY(impossible.conflict);
    QVERIFY(impossible.changes.empty());
    QVERIFY(document == locked);
}

QTEST_MAIN(TestSkinLocks)
#include "tst_skinlocks.moc"
