/*
 * Tests that each settings picker on the main window writes its skin document line and that the
 * preview shows the value on the element that line drives. Each test builds a fresh Fixture, acts
 * on a picker and then reads back both the session's document text and the PreviewScene. shownFor
 * maps a colour line to the preview values it should set, and pickFace stands in for a user
 * choosing a font from a list.
 */
#include "ColorDropDown.h"
#include "FakeDialogs.h"
#include "FontComboBox.h"
#include "MainWindow.h"
#include "NavPanelHeader.h"
#include "NavPaneToolPanel.h"
#include "OfficeColorButton.h"
#include "PreviewScene.h"
#include "SkinSlots.h"
#include "WindowFixture.h"
#include "XPBar.h"
#include "XPContainer.h"
#include "XPMenuPainter.h"
#include "XPProgressBar.h"

#include <QFontDatabase>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;
using FT = PreviewScene::FontTarget;

namespace {

struct Fixture : WindowFixture
{
    PreviewScene &scene() const { return form->preview().scene(); }
};

// What the preview shows for a colour line, read from the element the line is meant for.
QList<ColorValue> shownFor(const PreviewScene &s, int line)
{
    if (line <= 18)
        return {s.toolPanel()->color(NavPaneToolPanel::ColorRole(line - 1))};
    if (line <= 28)
        return {s.bar1()->color(XPBar::ColorRole(line - 19)), s.bar2()->color(XPBar::ColorRole(line - 19))};
    if (line >= 34 && line <= 40)
        return {s.menuPainter()->color(XPMenuPainter::ColorRole(line - 34))};
    switch (line) {
    case 29: return {s.bottomHeader()->colorFrom()};
    case 30: return {s.bottomHeader()->colorTo()};
    case 31: return {s.fontColor(FT::ToolPanel)};
    case 32: return {s.fontColor(FT::Bar1Item), s.fontColor(FT::Bar2Item)};
    case 33: return {s.bar1()->hotTrackColor(), s.bar2()->hotTrackColor()};
    case 41: return {s.fontColor(FT::Bar1Header), s.fontColor(FT::Bar2Header)};
    case 42: return {s.progressBar()->barColorFrom()};
    case 43: return {s.progressBar()->barColorTo()};
    case 44: return {s.container()->boundColor()};
    }
    // A line in none of these ranges gives an empty list, so everyColourPicker's loop over the
    // shown values compares nothing for it.
    return {};
}

QStringList allFaces(const PreviewScene &s)
{
    QStringList faces;
    // Faces are collected in FontTarget order, so two snapshots taken at different times compare
    // entry by entry.
    for (int t = 0; t < PreviewScene::FontTargetCount; ++t)
        faces << s.fontFace(FT(t));
    return faces;
}

// A face installed here other than Tahoma, to pick.
QString otherFace(const FontComboBox *picker)
{
    for (int i = 0; i < picker->count(); ++i) {
        if (picker->itemText(i) != QLatin1String("Tahoma"))
            return picker->itemText(i);
    }
    // Gives an empty string when every entry is Tahoma; mainFontWritesFiveLines checks for that
    // before picking.
    return QString();
}

void pickFace(FontComboBox *picker, const QString &face)
{
    const int index = picker->findText(face, Qt::MatchFixedString);
    QVERIFY(index >= 0);
    // As the list does when the user chooses an entry.
    picker->setCurrentIndex(index);
    // setCurrentIndex alone emits currentIndexChanged but not activated, so activated is emitted
    // by hand, as a real choice from the list would emit it.
    emit picker->activated(index);
}

} // namespace

class TestPickerWiring : public QObject
{
    Q_OBJECT

private slots:
    void everyColourPicker_data();
    void everyColourPicker();
    void automaticFromTheDropDown();
    void sameColourTwiceWritesOnce();
    void mainFontWritesFiveLines();
    void otherFontOnlyWrites();
    void openSetsFontPickers();
};

void TestPickerWiring::everyColourPicker_data()
{
    QTest::addColumn<int>("line");
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        QTest::addRow("%s line %d", skinSlot(line).picker, line) << line;
}

void TestPickerWiring::everyColourPicker()
{
    QFETCH(int, line);
    Fixture f;
    const ColorValue chosen = 0x00102030 + line;
    auto *picker = f.form->findChild<OfficeColorButton *>(QString::fromUtf8(skinSlot(line).picker));
    QVERIFY(picker);
    picker->setColor(chosen);
    // The document stores the chosen colour as decimal text.
    QCOMPARE(f.form->session().document().lineText(line), QString::number(chosen));
    for (ColorValue shown : shownFor(f.scene(), line))
        QCOMPARE(shown, chosen);
    // No other line changed.
    for (int other = 0; other < SkinLineCount; ++other) {
        if (other != line)
            QCOMPARE(f.form->session().document().lineText(other), SkinDocument::defaults().lineText(other));
    }
    // The fake dialogs record any error the form raised; none is expected.
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestPickerWiring::automaticFromTheDropDown()
{
    Fixture f;
    f.form->show();
    // The mouse clicks below need a mapped, exposed window, so the form is shown first.
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    OfficeColorButton *picker = f.form->settings().colorPicker(15);
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->arrowRect().center());
    QTRY_VERIFY(picker->isDropDownVisible());
    auto *dropDown = qobject_cast<ColorDropDown *>(picker->dropDown());
    QVERIFY(dropDown);
    QTest::mouseClick(dropDown, Qt::LeftButton, {}, dropDown->indexRect(ColorDropDown::AutomaticEntry).center());
    QTRY_VERIFY(!picker->isDropDownVisible());
    // The Automatic entry writes this value as decimal text, and the tool panel receives the same
    // value.
    QCOMPARE(f.form->session().document().lineText(15), QString("536870912"));
    QCOMPARE(f.scene().toolPanel()->color(NavPaneToolPanel::ColorRole::ToolPanelColorFrom), 536870912);
}

void TestPickerWiring::sameColourTwiceWritesOnce()
{
    Fixture f;
    OfficeColorButton *picker = f.form->settings().colorPicker(20);
    QSignalSpy changes(picker, &OfficeColorButton::colorChanged);
    picker->setColor(255);
    picker->setColor(255);
    // Setting an equal colour a second time emits no colorChanged, so the line is written once.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.form->session().document().lineText(20), QString("255"));

    // The colour the picker already shows, chosen again: the line keeps its hexadecimal text.
    f.form->settings().colorPicker(21)->setColor(parseColor(u"$00FCFCFC"));
    // The value parsed from the line's own text equals what the picker already holds, so nothing
    // is written and the hexadecimal spelling stays.
    QCOMPARE(f.form->session().document().lineText(21), QString("$00FCFCFC"));
}

void TestPickerWiring::mainFontWritesFiveLines()
{
    Fixture f;
    FontComboBox *picker = f.form->settings().fontPicker(1);
    const QString face = otherFace(picker);
    QVERIFY(!face.isEmpty());
    pickFace(picker, face);
    for (int line = 45; line <= 49; ++line)
        QCOMPARE(f.form->session().document().lineText(line), face);
    QCOMPARE(f.form->session().document().lineText(50), QString("Tahoma"));
    for (FT target : {FT::ObicniiText, FT::Label59, FT::Label55, FT::Label56})
        QCOMPARE(f.scene().fontFace(target), face.left(31));
    QCOMPARE(f.scene().fontFace(FT::Label57), QString("Tahoma"));
}

void TestPickerWiring::otherFontOnlyWrites()
{
    Fixture f;
    const QStringList before = allFaces(f.scene());
    FontComboBox *picker = f.form->settings().fontPicker(5);
    const QString face = otherFace(picker);
    pickFace(picker, face);
    QCOMPARE(f.form->session().document().lineText(53), face);
    QCOMPARE(allFaces(f.scene()), before);
}

void TestPickerWiring::openSetsFontPickers()
{
    Fixture f;
    if (QFontDatabase::families().contains("Tahoma") == false)
        QSKIP("needs the Tahoma face that the set-up installs");
    QTemporaryDir dir;
    SkinDocument skin = SkinDocument::defaults();
    skin.setLine(50, u"No Such Face Here");
    skin.setLine(52, u"tahoma");
    skin.setLine(49, u"tAHOMA");
    skin.saveToFile(dir.filePath("fonts.vrk"));
    f.dialogs.openAnswers.push_back(dir.filePath("fonts.vrk"));
    f.form->documentCommands().openSkin();
    QVERIFY(f.dialogs.errors.isEmpty());
    // A face that is not installed leaves picker 2 empty, while a differently cased spelling
    // selects the installed Tahoma, as pickers 4 and 1 show.
    QCOMPARE(f.form->settings().fontPicker(2)->fontName(), QString());
    QCOMPARE(f.form->settings().fontPicker(4)->fontName(), QString("Tahoma"));
    QCOMPARE(f.form->settings().fontPicker(1)->fontName(), QString("Tahoma"));
    // Setting the pickers writes nothing: the lines keep their spelling.
    QCOMPARE(f.form->session().document().lineText(50), QString("No Such Face Here"));
    QCOMPARE(f.form->session().document().lineText(52), QString("tahoma"));
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestPickerWiring)
#include "tst_pickerwiring.moc"
