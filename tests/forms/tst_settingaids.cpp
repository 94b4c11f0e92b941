#include "FakeDialogs.h"
#include "FontComboBox.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "PointerEvents.h"
#include "PreviewInteractions.h"
#include "PreviewScene.h"
#include "ReadabilityWarnings.h"
#include "SettingMarks.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

namespace {

struct Fixture : WindowFixture
{
    QString countPanel() const
    {
        return form->findChild<QStatusBar *>("StatusBar1")->findChild<QLabel *>("StatusPanel1")->text();
    }
    QLabel *warning(int line) const
    {
        return form->findChild<QLabel *>(QStringLiteral("ContrastWarning%1").arg(line));
    }
    // Which text colour lines show a warning.
    QList<int> warned() const
    {
        QList<int> lines;
        for (int line : {31, 32, 33, 41}) {
            if (warning(line)->isVisibleTo(form.get()))
                lines << line;
        }
        return lines;
    }
};


const QString kHotOnBody = QStringLiteral("Контраст 2,8:1 с «Основной цвет»: текст может плохо читаться");
const QString kHotOnHeader = QStringLiteral("Контраст 3,0:1 с «Градиент (конец)»: текст может плохо читаться");
const QString kHotOnFrame = QStringLiteral("Контраст 1,7:1 с «Фон активной рамки»: текст может плохо читаться");
const QString kItemOnChecked = QStringLiteral("Контраст 3,5:1 с «Отмеченный объект»: текст может плохо читаться");

// Colour pickers to set, in order: line and colour.
using Colours = QList<QPair<int, uint>>;

} // namespace

class TestSettingAids : public QObject
{
    Q_OBJECT

private slots:
    void warningsAtStart();
    void warningMarksSitBesideTheirLabels();
    void warningMarksStayClearOfAFlashedLabel_data();
    void warningMarksStayClearOfAFlashedLabel();
    void warningsFollowEveryPickerChange();
    void noFindingsLeaveThePanelEmpty();
    void labelsWithTheirOwnFaceLeaveTheirPair();
    void fixedColourPairsWarnOnTheirSetting_data();
    void fixedColourPairsWarnOnTheirSetting();
    void newAndOpenCheckAgain();
    void settingsMarkTheirLine_data();
    void settingsMarkTheirLine();
    void focusedPickerMarksItsLine();
    void labelsOfUnshownSettingsSaySo_data();
    void labelsOfUnshownSettingsSaySo();
    void marksLeaveTheDocumentAlone();
    void movedMarksLeaveNothingOnScreen();
};

void TestSettingAids::warningsAtStart()
{
    Fixture f;
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 4"));
    QCOMPARE(f.warned(), (QList<int>{32, 33}));
    QCOMPARE(f.warning(33)->toolTip(), QStringList({kHotOnBody, kHotOnHeader, kHotOnFrame}).join('\n'));
    QCOMPARE(f.warning(32)->toolTip(), kItemOnChecked);
    // Panel 0 still holds the file name, and stretches.
    QCOMPARE(f.form->findChild<QLabel *>("StatusPanel0")->text(), QStringLiteral("NewSkin.vrk"));
}

void TestSettingAids::warningMarksSitBesideTheirLabels()
{
    Fixture f;
    f.form->show();
    for (int line : {31, 32, 33, 37, 41}) {
        QLabel *label = f.form->settings().settingLabel(line);
        QLabel *mark = f.warning(line);
        QCOMPARE(mark->parentWidget(), label->parentWidget());
        QVERIFY(mark->x() > label->geometry().right());
        QVERIFY(mark->x() - label->geometry().right() <= 6);
        QVERIFY(mark->geometry().top() <= label->geometry().center().y());
        QVERIFY(mark->geometry().bottom() >= label->geometry().center().y());
        // Clear of the picker on the same row.
        QVERIFY(mark->geometry().right() < f.form->settings().colorPicker(line)->geometry().left());
    }
}

void TestSettingAids::warningMarksStayClearOfAFlashedLabel_data()
{
    QTest::addColumn<int>("line");
    for (int line : {31, 32, 33, 41})
        QTest::addRow("line %d", line) << line;
}

// A click on the preview shows a setting's label in bold for a moment, wider than it is: the
// warning mark beside it moves out of its way, and comes back after.
void TestSettingAids::warningMarksStayClearOfAFlashedLabel()
{
    QFETCH(int, line);
    Fixture f;
    f.form->show();
    // Every one of these lines reads badly on a black bar body and on black headers.
    for (int background : {15, 16, 17, 18, 20, 26, 27})
        f.form->settings().colorPicker(background)->setColor(0);
    f.form->settings().colorPicker(line)->setColor(0x101010);
    QLabel *label = f.form->settings().settingLabel(line);
    QLabel *mark = f.warning(line);
    QVERIFY(mark->isVisibleTo(f.form.get()));
    const QRect before = mark->geometry();

    PreviewInteractions &interactions = f.form->preview().interactions();
    QRect flashedLabel;
    QRect flashedMark;
    interactions.setSleeper([&](int) {
        flashedLabel = label->geometry();
        flashedMark = mark->geometry();
    });
    interactions.locateSetting(line);
    QVERIFY(flashedLabel.width() > before.left() - label->x());   // the bold label is wider
    QVERIFY(flashedMark.left() > flashedLabel.right());
    QVERIFY(flashedMark.right() < f.form->settings().colorPicker(line)->geometry().left());
    QCOMPARE(mark->geometry(), before);
}

void TestSettingAids::warningsFollowEveryPickerChange()
{
    Fixture f;
    // A dark hot-track colour reads on every background.
    f.form->settings().colorPicker(33)->setColor(0x00000000);
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 1"));
    QCOMPARE(f.warned(), QList<int>{32});

    // White captions on the near-white header gradient: the worse end is named.
    f.form->settings().colorPicker(41)->setColor(0x00FFFFFF);
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 2"));
    QCOMPARE(f.warned(), (QList<int>{32, 41}));
    QCOMPARE(f.warning(41)->toolTip(),
             QStringLiteral("Контраст 1,0:1 с «Градиент (начало)»: текст может плохо читаться"));

    // "Автоматически" counts as the colour the preview then draws: the line's default.
    f.form->settings().colorPicker(33)->setColor(DefaultColorMarker);
    QCOMPARE(f.form->session().document().lineText(33), QStringLiteral("536870912"));
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 5"));
    QCOMPARE(f.warning(33)->toolTip(), QStringList({kHotOnBody, kHotOnHeader, kHotOnFrame}).join('\n'));
}

void TestSettingAids::noFindingsLeaveThePanelEmpty()
{
    Fixture f;
    f.form->settings().colorPicker(33)->setColor(0x00000000);
    f.form->settings().colorPicker(22)->setColor(0x00FFFFFF);
    QCOMPARE(f.countPanel(), QString());
    QVERIFY(f.warned().isEmpty());
    for (int line : {31, 32, 33, 41})
        QCOMPARE(f.warning(line)->toolTip(), QString());
}

// "Русский" and "Открыто за 119 мс" show the tool panel's font colour only while they take
// its font: a main font of their own leaves them in the colour they had, out of the pair.
void TestSettingAids::labelsWithTheirOwnFaceLeaveTheirPair()
{
    Fixture f;
    const QString onBodyEnd =
        QStringLiteral("Контраст 1,0:1 с «Цвет панели и осн. цвет (конец)»: текст может плохо читаться");
    f.form->settings().colorPicker(16)->setColor(0x00040404);   // the caption's colour
    QCOMPARE(f.warning(31)->toolTip(), onBodyEnd);
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 5"));

    FontComboBox *mainFont = f.form->settings().fontPicker(1);
    int other = -1;
    for (int i = 0; i < mainFont->count() && other < 0; ++i) {
        if (mainFont->itemText(i) != QLatin1String("Tahoma"))
            other = i;
    }
    QVERIFY(other >= 0);
    mainFont->setCurrentIndex(other);
    emit mainFont->activated(other);
    QCOMPARE(f.form->session().document().lineText(45), mainFont->itemText(other));
    QVERIFY(f.form->preview().scene().fontFollowers(PreviewScene::FontTarget::ToolPanel, PreviewScene::FontPart::Color).isEmpty());
    QCOMPARE(f.warning(31)->toolTip(), QString());
    QVERIFY(!f.warned().contains(31));
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 4"));

    // Following does not come back with the face: the labels keep their own font.
    f.form->session().undo();
    QCOMPARE(f.form->session().document().lineText(45), QStringLiteral("Tahoma"));
    QCOMPARE(f.warning(31)->toolTip(), QString());
}

void TestSettingAids::fixedColourPairsWarnOnTheirSetting_data()
{
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("tip");

    QTest::newRow("navy selection fill")
        << Colours{{37, 0x00800000}} << 37
        << QStringLiteral("Контраст 1,3:1 с чёрным текстом пунктов меню: текст может плохо читаться");
    // Shown only under the pointer: a note in the tooltip, in no count.
    QTest::newRow("white caption on a dark header")
        << Colours{{15, 0x00400000}, {16, 0x00400000}, {17, 0x00400000}, {18, 0x00400000}, {31, 0x00FFFFFF}}
        << 31
        << QStringLiteral("Только при наведении: Контраст 1,1:1 с подсветкой кнопки заголовка: текст может плохо читаться");
}

void TestSettingAids::fixedColourPairsWarnOnTheirSetting()
{
    QFETCH(Colours, colours);
    QFETCH(int, line);
    QFETCH(QString, tip);
    Fixture f;
    QVERIFY(!f.warning(line)->isVisibleTo(f.form.get()));
    for (const auto &[at, colour] : colours)
        f.form->settings().colorPicker(at)->setColor(ColorValue(colour));
    QVERIFY(f.warning(line)->isVisibleTo(f.form.get()));
    QCOMPARE(f.warning(line)->toolTip(), tip);
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: %1").arg(tip.startsWith("Только") ? 4 : 5));
}

void TestSettingAids::newAndOpenCheckAgain()
{
    Fixture f;
    f.form->settings().colorPicker(33)->setColor(0x00000000);
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 1"));
    f.form->documentCommands().newSkin();
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 4"));

    // A skin whose tool panel caption is as light as its header's start (and so lighter
    // than the header buttons' hover face).
    SkinDocument skin = SkinDocument::defaults();
    skin.setLine(31, u"$00F7E2CD");
    const QString path = f.exeDir.filePath("light.vrk");
    QVERIFY(writeBytes(path, skin.toFileBytes()));
    f.dialogs.openAnswers.push_back(path);
    f.form->documentCommands().openSkin();
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 6"));
    QCOMPARE(f.warning(31)->toolTip(),
             QStringList({QStringLiteral("Контраст 1,0:1 с «Цвет заголовка панели (начало)»: текст может плохо читаться"),
                          QStringLiteral("Контраст 1,0:1 с «Цвет панели и осн. цвет (начало)»: текст может плохо читаться"),
                          QStringLiteral("Только при наведении: Контраст 1,0:1 с подсветкой кнопки заголовка: текст может "
                                         "плохо читаться")})
                 .join('\n'));

    // An Open that fails at a colour line still shows what the loaded lines give: the
    // bar body does not convert, so its pairs are left out.
    skin.setLine(20, u"abc");
    QVERIFY(writeBytes(path, skin.toFileBytes()));
    f.form->documentCommands().openSkinFile(path);
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(f.countPanel(), QStringLiteral("Пар с низким контрастом: 5"));
}

void TestSettingAids::settingsMarkTheirLine_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("marks");

    QTest::newRow("colour label") << "Label15" << 15 << true;
    QTest::newRow("colour picker") << "JvOfficeColorButton20" << 20 << true;
    QTest::newRow("label of line 31") << "Label46" << 31 << true;
    QTest::newRow("picker of line 31") << "JvOfficeColorButton45" << 31 << true;
    QTest::newRow("menu colour (picker 35 edits line 36)") << "JvOfficeColorButton35" << 36 << true;
    QTest::newRow("main font label") << "Label45" << 45 << true;
    QTest::newRow("font picker") << "JvFontComboBox3" << 51 << true;
    QTest::newRow("readability warning") << "ContrastWarning33" << 33 << true;
    QTest::newRow("colour that paints nothing") << "Label1" << 1 << false;
    QTest::newRow("its picker") << "JvOfficeColorButton1" << 1 << false;
    QTest::newRow("splitter colour") << "Label14" << 14 << false;
    QTest::newRow("bar separator") << "JvOfficeColorButton28" << 28 << false;
    QTest::newRow("font with no target") << "JvFontComboBox5" << 53 << false;
}

void TestSettingAids::settingsMarkTheirLine()
{
    QFETCH(QString, widget);
    QFETCH(int, line);
    QFETCH(bool, marks);
    Fixture f;
    f.form->show();
    QWidget *w = f.form->findChild<QWidget *>(widget);
    QVERIFY(w);
    pointerEnters(w);
    QCOMPARE(f.form->settingMarks().markedLine(), line);
    QCOMPARE(!f.form->settingMarks().marks().isEmpty(), marks);
    QCOMPARE(f.form->settingMarks().menuPicture()->isVisible(), line >= 34 && line <= 40);
    // Every setting here either outlines something or says the preview does not show it.
    QCOMPARE(f.form->settingMarks().note()->isVisible(), !marks);
    pointerLeaves(w);
    QCOMPARE(f.form->settingMarks().markedLine(), -1);
    QVERIFY(f.form->settingMarks().marks().isEmpty());
    QVERIFY(f.form->settingMarks().note()->isHidden());
}

void TestSettingAids::focusedPickerMarksItsLine()
{
    Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.form->settings().colorPicker(26)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(f.form->settingMarks().markedLine(), 26);
    QCOMPARE(f.form->settingMarks().marks().size(), 2);
    f.form->settings().fontPicker(10)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(f.form->settingMarks().markedLine(), 58);
}

void TestSettingAids::labelsOfUnshownSettingsSaySo_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("shown");
    QTest::newRow("button colour") << 1 << false;
    QTest::newRow("header start") << 11 << false;
    QTest::newRow("splitter end") << 14 << false;
    QTest::newRow("bar separator") << 28 << false;
    QTest::newRow("window frame of the mini panel") << 44 << false;
    QTest::newRow("other font") << 53 << false;
    QTest::newRow("grabber") << 10 << true;
    QTest::newRow("header corner pixel") << 12 << true;
    QTest::newRow("panel body") << 15 << true;
    QTest::newRow("checked item, shown with item frames") << 22 << true;
    QTest::newRow("menu colour") << 37 << true;
    QTest::newRow("main font") << 45 << true;
}

void TestSettingAids::labelsOfUnshownSettingsSaySo()
{
    QFETCH(int, line);
    QFETCH(bool, shown);
    Fixture f;
    QCOMPARE(f.form->settings().settingLabel(line)->toolTip(),
             shown ? QString() : QString("Предпросмотр не показывает эту настройку"));
}

void TestSettingAids::marksLeaveTheDocumentAlone()
{
    Fixture f;
    f.form->show();
    const QByteArray before = f.form->session().document().toFileBytes();
    for (int line = 1; line <= 44; ++line) {
        pointerEnters(f.form->settings().settingLabel(line));
        pointerLeaves(f.form->settings().settingLabel(line));
    }
    QCOMPARE(f.form->session().document().toFileBytes(), before);
    QCOMPARE(f.form->session().document(), SkinDocument::defaults());
}

QTEST_MAIN(TestSettingAids)
// What the window shows (its backing store, which is what reaches the screen) when the marks
// move from a focused picker's setting to a hovered one after its part changed colour, and back:
// nothing of the outline before may stay behind on the opaque elements below it.
void TestSettingAids::movedMarksLeaveNothingOnScreen()
{
    Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto onScreen = [&f] {
        QCoreApplication::processEvents();
        return f.form->screen()->grabWindow(f.form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto drawnNow = [&f] { return f.form->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QLabel *barFontLabel = f.form->findChild<QLabel *>("Label52");

    f.form->settings().colorPicker(20)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(f.form->settingMarks().markedLine(), 20);
    onScreen();
    // Black bodies: the outlines around them take another colour.
    const QColor before = f.form->settingMarks().marks().front().color;
    f.form->settings().colorPicker(20)->setColor(0);
    onScreen();
    QVERIFY(f.form->settingMarks().marks().front().color != before);

    pointerEnters(barFontLabel);
    QCOMPARE(f.form->settingMarks().markedLine(), 52);
    QCOMPARE(onScreen(), drawnNow());
    pointerLeaves(barFontLabel);
    QCOMPARE(f.form->settingMarks().markedLine(), 20);
    QCOMPARE(onScreen(), drawnNow());
}

#include "tst_settingaids.moc"
