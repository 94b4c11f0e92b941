/*
 * Tests the binding that carries a skin document's lines into the preview scene. Each test builds
 * a Preview (a window, a scene on it, the default document and a binding over both), often settles
 * it, edits lines, and then applies one line with applySlot or every line with applyAll. The
 * result is compared through snapshot, which reads every reachable property as text. changedKeys
 * reduces two snapshots to the sorted names that differ, and expectedTargets gives the sorted
 * names a line should reach. applyAll returns -1 when every read converted, or else a failing line
 * number, and can report through a bool whether the preview changed; QSignalSpy on each changed()
 * signal counts element updates.
 */
#include "NavPaneToolPanel.h"
#include "NavPanelHeader.h"
#include "PlatformError.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "XPBar.h"
#include "XPContainer.h"
#include "XPMenuPainter.h"
#include "XPProgressBar.h"

#include <QMap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vsc;
using FT = PreviewScene::FontTarget;

namespace {

const QStringList kBarColours = {"BodyBorderColor", "BodyColor", "BorderColor", "CheckedColor",
                                 "CheckedFrameColor", "FocusedColor", "FocusedFrameColor",
                                 "GradientFrom", "GradientTo", "SeparatorColor"};
const QStringList kMenuColours = {"CheckedImageBackColor", "CheckedImageBackColorSelected",
                                  "ImageBackgroundColor", "SelectionFrameBrush.Color",
                                  "SelectionFramePen.Color", "SeparatorColor", "ShadowColor"};
// Each font target paired with its property prefix; snapshot adds ".Name" and ".Color" to each, so
// these 16 entries give 32 keys.
const QList<QPair<FT, QString>> kFonts = {
    {FT::ScrollBox, "sbxWinXPBar.Font"}, {FT::ToolBar, "ToolBar1.Font"},
    {FT::StatusBar2, "StatusBar2.Font"}, {FT::ToolPanel, "JvNavPaneToolPanel1.Font"},
    {FT::Bar1Item, "JvXPBar1.Font"}, {FT::Bar2Item, "JvXPBar2.Font"},
    {FT::Bar1Header, "JvXPBar1.HeaderFont"}, {FT::Bar2Header, "JvXPBar2.HeaderFont"},
    {FT::Label55, "Label55.Font"}, {FT::Label56, "Label56.Font"}, {FT::Label57, "Label57.Font"},
    {FT::Label58, "Label58.Font"}, {FT::Label59, "Label59.Font"}, {FT::Label60, "Label60.Font"},
    {FT::Label61, "Label61.Font"}, {FT::ObicniiText, "ObicniiText.Font"},
};

// Every property the binding can reach, by the name the skin's documentation gives it.
QMap<QString, QString> snapshot(const PreviewScene &scene)
{
    QMap<QString, QString> s;
    for (int i = 0; i < NavPaneToolPanel::ColorCount; ++i)
        s["JvNavPaneToolPanel1.Colors." + QString::fromUtf8(skinSlot(i + 1).id)] =
            QString::number(scene.toolPanel()->color(NavPaneToolPanel::ColorRole(i)));
    // The same role index reads both bars, so each of the ten names yields one key per bar.
    for (int i = 0; i < kBarColours.size(); ++i) {
        s["JvXPBar1.Colors." + kBarColours[i]] = QString::number(scene.bar1()->color(XPBar::ColorRole(i)));
        s["JvXPBar2.Colors." + kBarColours[i]] = QString::number(scene.bar2()->color(XPBar::ColorRole(i)));
    }
    s["JvXPBar1.HotTrackColor"] = QString::number(scene.bar1()->hotTrackColor());
    s["JvXPBar2.HotTrackColor"] = QString::number(scene.bar2()->hotTrackColor());
    s["JvNavPanelHeader2.ColorFrom"] = QString::number(scene.bottomHeader()->colorFrom());
    s["JvNavPanelHeader2.ColorTo"] = QString::number(scene.bottomHeader()->colorTo());
    s["JvXPProgressBar1.BarColorFrom"] = QString::number(scene.progressBar()->barColorFrom());
    s["JvXPProgressBar1.BarColorTo"] = QString::number(scene.progressBar()->barColorTo());
    s["cntHeader.BoundColor"] = QString::number(scene.container()->boundColor());
    for (int i = 0; i < kMenuColours.size(); ++i)
        s["JvXPMenuItemPainter1." + kMenuColours[i]] =
            QString::number(scene.menuPainter()->color(XPMenuPainter::ColorRole(i)));
    for (const auto &font : kFonts) {
        s[font.second + ".Name"] = scene.fontFace(font.first);
        s[font.second + ".Color"] = QString::number(scene.fontColor(font.first));
    }
    // Every value is kept as text, so faces and numbers compare alike; QMap keeps the keys sorted.
    return s;
}

// Both maps come from snapshot and hold the same keys, so only the values are compared. The result
// is sorted to match expectedTargets.
QStringList changedKeys(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList keys;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            keys << it.key();
    }
    keys.sort();
    return keys;
}

// What applying one line reaches once the preview shows the default skin: its own targets,
// and the fonts that still follow the one it changes.
QStringList expectedTargets(int line)
{
    QStringList t;
    if (line >= 1 && line <= 18)
        t << "JvNavPaneToolPanel1.Colors." + QString::fromUtf8(skinSlot(line).id);
    if (line >= 19 && line <= 28)
        t << "JvXPBar1.Colors." + kBarColours[line - 19] << "JvXPBar2.Colors." + kBarColours[line - 19];
    if (line >= 34 && line <= 40)
        t << "JvXPMenuItemPainter1." + kMenuColours[line - 34];
    switch (line) {
    case 29: t << "JvNavPanelHeader2.ColorFrom"; break;
    case 30: t << "JvNavPanelHeader2.ColorTo"; break;
    case 31: t << "JvNavPaneToolPanel1.Font.Color" << "Label55.Font.Color" << "Label56.Font.Color"; break;
    case 32: t << "JvXPBar1.Font.Color" << "JvXPBar2.Font.Color"; break;
    case 33: t << "JvXPBar1.HotTrackColor" << "JvXPBar2.HotTrackColor"; break;
    case 41: t << "JvXPBar1.HeaderFont.Color" << "JvXPBar2.HeaderFont.Color"; break;
    case 42: t << "JvXPProgressBar1.BarColorFrom"; break;
    case 43: t << "JvXPProgressBar1.BarColorTo"; break;
    case 44: t << "cntHeader.BoundColor"; break;
    case 45: t << "ObicniiText.Font.Name" << "Label59.Font.Name" << "Label55.Font.Name" << "Label56.Font.Name"; break;
    case 50: t << "sbxWinXPBar.Font.Name" << "ToolBar1.Font.Name"; break;
    case 51:
        t << "JvNavPaneToolPanel1.Font.Name" << "Label55.Font.Name" << "Label56.Font.Name"
          << "JvXPBar1.Font.Name" << "JvXPBar2.Font.Name" << "JvXPBar1.HeaderFont.Name" << "JvXPBar2.HeaderFont.Name";
        break;
    case 52: t << "JvXPBar1.Font.Name" << "JvXPBar2.Font.Name"; break;
    case 54: t << "ToolBar1.Font.Name"; break;
    case 55: t << "StatusBar2.Font.Name"; break;
    case 56: t << "Label57.Font.Name"; break;
    case 57: t << "Label58.Font.Name" << "Label60.Font.Name" << "Label61.Font.Name"; break;
    case 58: t << "JvXPBar1.HeaderFont.Name" << "JvXPBar2.HeaderFont.Name"; break;
    default: break;
    }
    t.sort();
    return t;
}

// A value for the line that differs from the default.
QString newValue(int line)
{
    if (line >= 45)
        return QStringLiteral("DejaVu Serif");
    if (line == 0)
        return QStringLiteral("Other");
    return QString::number(0x00102030 + line);
}

// The binding is built over document and *scene after both exist. Tests later assign a new
// SkinDocument to document and the binding reads the new lines, so this member must stay the same
// object.
struct Preview
{
    QWidget window;
    std::unique_ptr<PreviewScene> scene;
    // Starts from the default skin, so any line changed by a test differs from what settle
    // applied.
    SkinDocument document = SkinDocument::defaults();
    std::unique_ptr<PreviewBinding> binding;

    Preview()
    {
        window.resize(1027, 722);
        scene = std::make_unique<PreviewScene>(&window);
        binding = std::make_unique<PreviewBinding>(document, *scene);
    }
    // The default skin applied as the preview follows a whole skin.
    void settle() { binding->settle(); }
    // Spies on every object under the window that declares changed(), plus the menu painter, so
    // totalChanges counts all element updates a pass causes.
    std::vector<std::unique_ptr<QSignalSpy>> spyOnEveryElement()
    {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QList<QObject *> objects = window.findChildren<QObject *>();
        objects << scene->menuPainter();
        for (QObject *o : objects) {
            // Objects without a changed() signal are skipped, since QSignalSpy needs the signal to
            // exist.
            if (o->metaObject()->indexOfSignal("changed()") >= 0)
                spies.push_back(std::make_unique<QSignalSpy>(o, SIGNAL(changed())));
        }
        return spies;
    }
};

// The sum of every spy's recorded signals since it was made.
int totalChanges(const std::vector<std::unique_ptr<QSignalSpy>> &spies)
{
    int total = 0;
    for (const auto &spy : spies)
        total += int(spy->count());
    return total;
}

} // namespace

class TestBinding : public QObject
{
    Q_OBJECT

private slots:
    void applySlotReachesItsTargets_data();
    void applySlotReachesItsTargets();
    void passReachesEveryLine_data();
    void passReachesEveryLine();
    void passReadsLinesInOrder();
    void failingLineKeepsOnlyItsOwnTargets();
    void applySlotStopsAtFailingTarget();
    void missingAndEmptyFontLines();
    void labelsInsideToolPanelSettleInTwoPasses();
    void labelsFollowAsTheReadabilityCheckCounts_data();
    void labelsFollowAsTheReadabilityCheckCounts();
    void arialPanelTahomaBars();
    void unchangedPassChangesNothing();
    void passTellsWhetherItChangedThePreview_data();
    void passTellsWhetherItChangedThePreview();
    void failingPassTellsWhatItChanged();
    void restoreStartGivesBackTheSceneAsBuilt();
};

// One row per line, 0 to 58, including the lines that have no target.
void TestBinding::applySlotReachesItsTargets_data()
{
    QTest::addColumn<int>("line");
    for (int line = 0; line < SkinLineCount; ++line)
        QTest::addRow("line %d", line) << line;
}

void TestBinding::applySlotReachesItsTargets()
{
    QFETCH(int, line);
    Preview p;
    p.settle();
    const auto before = snapshot(*p.scene);
    p.document.setLine(line, newValue(line));
    // A single line applied on its own must reach exactly its targets, and nothing more.
    p.binding->applySlot(line);
    QCOMPARE(changedKeys(before, snapshot(*p.scene)), expectedTargets(line));
}

void TestBinding::passReachesEveryLine_data()
{
    applySlotReachesItsTargets_data();
}

void TestBinding::passReachesEveryLine()
{
    QFETCH(int, line);
    Preview p;
    p.settle();
    const auto before = snapshot(*p.scene);
    p.document.setLine(line, newValue(line));
    // A full pass over a document whose lines all convert must return -1.
    QCOMPARE(p.binding->applyAll(), -1);
    // A pass sets the tool bar's and the bars' own faces after their container's, so there
    // the change stays with the container (and the labels that follow the tool panel).
    QStringList expected = expectedTargets(line);
    if (line == 50)
        expected = QStringList{"sbxWinXPBar.Font.Name"};
    if (line == 51)
        expected = QStringList{"JvNavPaneToolPanel1.Font.Name", "Label55.Font.Name", "Label56.Font.Name"};
    QCOMPARE(changedKeys(before, snapshot(*p.scene)), expected);
}

void TestBinding::passReadsLinesInOrder()
{
    int count = 0;
    // The binding's fixed read order: 66 reads, of which 50 set colours and 16 set font faces.
    const PreviewBinding::Target *pass = PreviewBinding::passTargets(&count);
    QCOMPARE(count, 66);
    int colours = 0;
    QList<int> lines;
    for (int i = 0; i < count; ++i) {
        lines << pass[i].line;
        if (pass[i].element != PreviewBinding::Element::FontFace)
            ++colours;
    }
    QCOMPARE(colours, 50);
    // The first bar gets lines 19 to 28 before the second does.
    QCOMPARE(lines.mid(18, 20), (QList<int>{19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                            19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    for (int skipped : {0, 34, 35, 36, 37, 38, 39, 40, 46, 47, 48, 49, 53})
        QVERIFY(!lines.contains(skipped));

    // The whole order, read by read: line, what it sets, and which of its colours or fonts.
    using E = PreviewBinding::Element;
    QStringList expected;
    // Each read becomes "line element role" text, so a mismatch shows the first read that differs.
    auto read = [&expected](int line, E element, int role) {
        expected << QString("%1 %2 %3").arg(line).arg(int(element)).arg(role);
    };
    for (int line = 1; line <= 18; ++line)
        read(line, E::ToolPanel, line - 1);
    for (E bar : {E::Bar1, E::Bar2}) {
        for (int line = 19; line <= 28; ++line)
            read(line, bar, line - 19);
    }
    read(29, E::BottomHeaderFrom, 0);
    read(30, E::BottomHeaderTo, 0);
    read(31, E::FontColor, int(FT::ToolPanel));
    read(32, E::FontColor, int(FT::Bar1Item));
    read(32, E::FontColor, int(FT::Bar2Item));
    read(33, E::Bar1HotTrack, 0);
    read(33, E::Bar2HotTrack, 0);
    read(41, E::FontColor, int(FT::Bar1Header));
    read(41, E::FontColor, int(FT::Bar2Header));
    read(42, E::ProgressFrom, 0);
    read(43, E::ProgressTo, 0);
    read(44, E::ContainerBound, 0);
    for (FT label : {FT::ObicniiText, FT::Label59, FT::Label55, FT::Label56})
        read(45, E::FontFace, int(label));
    read(50, E::FontFace, int(FT::ScrollBox));
    read(51, E::FontFace, int(FT::ToolPanel));
    read(52, E::FontFace, int(FT::Bar1Item));
    read(52, E::FontFace, int(FT::Bar2Item));
    read(54, E::FontFace, int(FT::ToolBar));
    read(55, E::FontFace, int(FT::StatusBar2));
    read(56, E::FontFace, int(FT::Label57));
    for (FT label : {FT::Label58, FT::Label60, FT::Label61})
        read(57, E::FontFace, int(label));
    read(58, E::FontFace, int(FT::Bar1Header));
    read(58, E::FontFace, int(FT::Bar2Header));
    QStringList actual;
    for (int i = 0; i < count; ++i)
        actual << QString("%1 %2 %3").arg(pass[i].line).arg(int(pass[i].element)).arg(pass[i].role);
    QCOMPARE(actual, expected);
}

void TestBinding::failingLineKeepsOnlyItsOwnTargets()
{
    Preview p;
    p.settle();
    const auto before = snapshot(*p.scene);
    for (int line = 1; line < SkinLineCount; ++line)
        p.document.setLine(line, newValue(line));
    p.document.setLine(20, u"letters");
    p.document.setLine(42, u"more letters");

    for (int pass = 0; pass < 3; ++pass)
        QCOMPARE(p.binding->applyAll(), 20);
    // Every line but the two that do not convert reached its targets.
    QStringList expected;
    // Every line other than 20 and 42 still reaches its targets, which shows a pass goes on past a
    // failing read.
    for (int line = 1; line < SkinLineCount; ++line) {
        if (line != 20 && line != 42)
            expected << expectedTargets(line);
    }
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(changedKeys(before, snapshot(*p.scene)), expected);

    // Fixed by a number in the line, the pass reaches its targets too.
    p.document.setLine(20, u"123");
    QCOMPARE(p.binding->applyAll(), 42);
    QCOMPARE(p.scene->bar2()->color(XPBar::ColorRole::Body), 123);
    QCOMPARE(p.scene->fontFace(FT::Label57), QString("DejaVu Serif"));

    // A document that ends before a colour line fails first there.
    p.document = SkinDocument::fromFileBytes("a\r\n1\r\n2\r\n");
    QCOMPARE(p.binding->applyAll(), 3);
}

void TestBinding::applySlotStopsAtFailingTarget()
{
    Preview p;
    p.settle();
    const auto before = snapshot(*p.scene);
    // The blanks around the number make the conversion fail.
    p.document.setLine(19, u" 12 ");
    try {
        p.binding->applySlot(19);
        QFAIL("a line that does not convert should fail");
    } catch (const PlatformError &e) {
        // The thrown message quotes the line's text as it stands, blanks included.
        QCOMPARE(e.message(), QString("' 12 ' is not a valid integer value"));
    }
    // Bar 1 and bar 2 both keep their old colour, so applySlot sets nothing before it throws.
    QCOMPARE(changedKeys(before, snapshot(*p.scene)), QStringList());

    // Lines without targets do nothing, whatever they hold.
    for (int line : {0, 46, 53}) {
        p.document.setLine(line, u"not a number");
        p.binding->applySlot(line);
    }
    QCOMPARE(changedKeys(before, snapshot(*p.scene)), QStringList());
}

void TestBinding::missingAndEmptyFontLines()
{
    Preview p;
    p.settle();
    const auto before = snapshot(*p.scene);
    // An empty face does not fail the pass, and it leaves the elements' faces as they were.
    p.document.setLine(52, u"");
    p.document.setLine(57, u"");
    QCOMPARE(p.binding->applyAll(), -1);
    p.binding->applySlot(52);
    QCOMPARE(changedKeys(before, snapshot(*p.scene)), QStringList());

    // Only 50 lines: every font line from 50 on is missing, and nothing fails.
    QByteArray text;
    for (int line = 0; line < 50; ++line)
        text += SkinDocument::defaults().lineText(line).toLatin1() + "\r\n";
    p.document = SkinDocument::fromFileBytes(text);
    // Missing font lines do not fail the pass. A missing colour line does, as the three-line
    // document above shows.
    QCOMPARE(p.binding->applyAll(), -1);
    p.binding->applySlot(58);
    QCOMPARE(changedKeys(before, snapshot(*p.scene)), QStringList());
}

void TestBinding::labelsInsideToolPanelSettleInTwoPasses()
{
    Preview p;
    p.settle();
    p.document.setLine(51, u"DejaVu Sans Mono");
    p.binding->applyAll();
    // Line 45 comes before line 51: after one pass the labels still follow the tool panel.
    QCOMPARE(p.scene->fontFace(FT::Label55), QString("DejaVu Sans Mono"));
    QCOMPARE(p.scene->fontFace(FT::Label56), QString("DejaVu Sans Mono"));
    p.binding->applyAll();
    QCOMPARE(p.scene->fontFace(FT::Label55), QString("Tahoma"));
    QCOMPARE(p.scene->fontFace(FT::Label56), QString("Tahoma"));
    QCOMPARE(p.scene->fontFace(FT::ToolPanel), QString("DejaVu Sans Mono"));

    const auto spies = p.spyOnEveryElement();
    // A third pass finds nothing left to change and emits no changed().
    p.binding->applyAll();
    QCOMPARE(totalChanges(spies), 0);
}

// The readability check counts the labels under the tool panel with its font colour by the
// same outcome as the passes of a freshly opened skin: the marks' followers.
void TestBinding::labelsFollowAsTheReadabilityCheckCounts_data()
{
    QTest::addColumn<QString>("mainFace");    // line 45
    QTest::addColumn<QString>("panelFace");   // line 51

    QTest::newRow("default faces") << "Tahoma" << "Tahoma";
    QTest::newRow("main font empty") << "" << "Arial";
    QTest::newRow("main font of its own") << "Arial" << "Tahoma";
    QTest::newRow("both another face") << "Arial" << "Arial";
    QTest::newRow("panel moves off") << "Tahoma" << "Arial";
    QTest::newRow("panel face empty") << "Tahoma" << "";
    QTest::newRow("other case") << "tahoma" << "Tahoma";
}

void TestBinding::labelsFollowAsTheReadabilityCheckCounts()
{
    QFETCH(QString, mainFace);
    QFETCH(QString, panelFace);
    Preview p;
    p.document.setLine(45, mainFace);
    p.document.setLine(51, panelFace);
    // The preview here is not settled first. Three passes give it the same state a freshly opened
    // skin reaches.
    for (int pass = 0; pass < 3; ++pass)
        p.binding->applyAll();
    // The labels count as following when the tool panel still has colour followers.
    const bool follow = !p.scene->fontFollowers(FT::ToolPanel, PreviewScene::FontPart::Color).isEmpty();
    QCOMPARE(p.scene->followsContainer(FT::Label55), follow);
    // The scene's follow state and the standalone check must agree for every row.
    QCOMPARE(panelLabelsFollowAfterOpen(p.document), follow);
}

void TestBinding::arialPanelTahomaBars()
{
    Preview p;
    p.document.setLine(51, u"Arial");
    p.document.setLine(52, u"Tahoma");
    QCOMPARE(p.binding->applyAll(), -1);
    QCOMPARE(p.scene->fontFace(FT::ToolPanel), QString("Arial"));
    QCOMPARE(p.scene->fontFace(FT::Bar1Item), QString("Tahoma"));
    QCOMPARE(p.scene->fontFace(FT::Bar2Item), QString("Tahoma"));
    QCOMPARE(p.scene->fontFace(FT::Bar1Header), QString("Tahoma"));
}

void TestBinding::unchangedPassChangesNothing()
{
    Preview p;
    p.document.setLine(15, u"255");
    p.document.setLine(57, u"DejaVu Sans");
    // Two passes let every follower settle before the spies start.
    p.binding->applyAll();
    p.binding->applyAll();
    const auto spies = p.spyOnEveryElement();
    // Guards against a count of zero that would only mean no spy was made.
    QVERIFY(spies.size() >= 10);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(p.binding->applyAll(), -1);
    QCOMPARE(totalChanges(spies), 0);

    // A change shows at the next pass, once.
    p.document.setLine(15, u"$0000FF00");
    // The first of these passes applies the new colour once; the second finds nothing to do, so
    // the total stays 1.
    p.binding->applyAll();
    p.binding->applyAll();
    QCOMPARE(totalChanges(spies), 1);
}

void TestBinding::passTellsWhetherItChangedThePreview_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("changingPasses");
    for (int line = 0; line < SkinLineCount; ++line) {
        // A line with targets changes the preview in exactly one pass after settling.
        int passes = expectedTargets(line).isEmpty() ? 0 : 1;
        if (line == 51)
            passes = 2;   // the labels that follow the tool panel take line 45's face next
        QTest::addRow("line %d", line) << line << passes;
    }
}

// The flag is what settling and the refresh stop on: it must be true exactly when the pass changed
// something the preview shows, and a pass that reports no change must leave the next one
// nothing to do.
void TestBinding::passTellsWhetherItChangedThePreview()
{
    QFETCH(int, line);
    QFETCH(int, changingPasses);
    Preview p;
    p.settle();
    p.document.setLine(line, newValue(line));
    const auto spies = p.spyOnEveryElement();

    QList<bool> reported;
    for (int pass = 0; pass < 4; ++pass) {
        const auto before = snapshot(*p.scene);
        const int changesBefore = totalChanges(spies);
        // The flag is preset to the previous pass's result, so a pass that leaves it unwritten
        // fails whenever the expected value differs.
        bool changed = !reported.isEmpty() && reported.back();   // a stale value must be overwritten
        QCOMPARE(p.binding->applyAll(&changed), -1);
        const bool snapshotDiffers = !changedKeys(before, snapshot(*p.scene)).isEmpty();
        const bool elementsChanged = totalChanges(spies) != changesBefore;
        // A change counts when either a snapshot value moved or an element emitted changed()
        // without a visible property moving.
        QCOMPARE(changed, snapshotDiffers || elementsChanged);
        reported << changed;
    }
    QList<bool> expected;
    for (int pass = 0; pass < 4; ++pass)
        expected << (pass < changingPasses);
    QCOMPARE(reported, expected);
}

void TestBinding::failingPassTellsWhatItChanged()
{
    Preview p;
    p.settle();
    bool changed = true;
    p.document.setLine(20, u"abc");
    // A settled preview whose only edit fails reports no change. The flag was preset to true, so
    // this shows the pass writes false.
    QCOMPARE(p.binding->applyAll(&changed), 20);
    QVERIFY(!changed);

    // Line 15 comes before the failing line, line 42 after it: both are shown.
    p.document.setLine(15, u"255");
    p.document.setLine(42, u"255");
    QCOMPARE(p.binding->applyAll(&changed), 20);
    QVERIFY(changed);
    QCOMPARE(p.scene->toolPanel()->color(NavPaneToolPanel::ColorRole::ToolPanelColorFrom), 255);
    QCOMPARE(p.scene->progressBar()->barColorFrom(), 255);
    // The same failing document applied again changes nothing.
    QCOMPARE(p.binding->applyAll(&changed), 20);
    QVERIFY(!changed);

    p.document.setLine(20, u"255");
    QCOMPARE(p.binding->applyAll(&changed), -1);
    QVERIFY(changed);
    QCOMPARE(p.binding->applyAll(&changed), -1);
    QVERIFY(!changed);
}

// Every line given another value and applied, then the start restored: every property and
// which fonts follow their containers are as in a scene just built; applying a line afterwards
// does what it does there.
void TestBinding::restoreStartGivesBackTheSceneAsBuilt()
{
    // Never settled or applied: the reference for the scene as built.
    Preview fresh;
    auto follows = [](const PreviewScene &scene) {
        QList<bool> result;
        for (const auto &font : kFonts)
            result << scene.followsContainer(font.first);
        return result;
    };
    Preview p;
    for (int line = 1; line < SkinLineCount; ++line)
        p.document.setLine(line, newValue(line));
    p.settle();
    for (int line = 34; line <= 40; ++line)
        p.binding->applySlot(line);
    QVERIFY(changedKeys(snapshot(*fresh.scene), snapshot(*p.scene)).size() > 60);   // nearly every one

    // Must bring back every property and every follow flag, not only the values.
    p.binding->restoreStart();
    QCOMPARE(changedKeys(snapshot(*fresh.scene), snapshot(*p.scene)), QStringList());
    QCOMPARE(follows(*p.scene), follows(*fresh.scene));

    // The tool panel's new face reaches the elements that follow it, as in a fresh scene.
    for (Preview *preview : {&fresh, &p})
        preview->scene->setFontFace(FT::ToolPanel, u"DejaVu Sans Mono");
    QCOMPARE(changedKeys(snapshot(*fresh.scene), snapshot(*p.scene)), QStringList());
}

// The class with Q_OBJECT lives in this .cpp, so its moc output is included here.
QTEST_MAIN(TestBinding)
#include "tst_binding.moc"
