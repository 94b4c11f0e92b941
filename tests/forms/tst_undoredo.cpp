#include "FakeDialogs.h"
#include "FontComboBox.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "XPBar.h"
#include "XPMenuPainter.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

namespace {

// What the preview shows: its two panels as painted, and what painting alone does not show
// (the popup menu's colours, the hot-track colours, the fonts).
struct PreviewState
{
    QImage groupBox;
    QImage labels;
    QList<ColorValue> colours;
    QStringList faces;

    bool operator==(const PreviewState &other) const
    {
        return groupBox == other.groupBox && labels == other.labels && colours == other.colours
            && faces == other.faces;
    }
};

PreviewState previewState(const PreviewScene &scene)
{
    PreviewState state;
    state.groupBox = scene.groupBox()->grab().toImage();
    state.labels = scene.labelsPanel()->grab().toImage();
    for (int role = 0; role < 7; ++role)
        state.colours << scene.menuPainter()->color(XPMenuPainter::ColorRole(role));
    state.colours << scene.bar1()->hotTrackColor() << scene.bar2()->hotTrackColor();
    for (int t = 0; t < PreviewScene::FontTargetCount; ++t) {
        const auto target = PreviewScene::FontTarget(t);
        state.faces << scene.fontFace(target) << QString::number(scene.fontColor(target));
    }
    return state;
}

// Every bound line applied again, menu colours included: the preview as the document says.
void applyEveryLine(MainWindow &form)
{
    for (int line = FirstColourLine; line < SkinLineCount; ++line)
        form.binding().applySlot(line);
}

QString otherFace(const FontComboBox *picker, const QString &not1, const QString &not2 = QString())
{
    for (int i = 0; i < picker->count(); ++i) {
        const QString face = picker->itemText(i);
        if (face.compare(not1, Qt::CaseInsensitive) != 0 && face.compare(not2, Qt::CaseInsensitive) != 0)
            return face;
    }
    return QString();
}

// As the list does when the user chooses an entry.
void pickFace(FontComboBox *picker, const QString &face)
{
    const int index = picker->findText(face, Qt::MatchFixedString);
    QVERIFY2(index >= 0, qPrintable(face));
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

struct Fixture : WindowFixture
{
    QTemporaryDir files;
    QAction *undoItem() const { return form->findChild<QAction *>("undo1"); }
    QAction *redoItem() const { return form->findChild<QAction *>("redo1"); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = files.filePath(name);
        return writeBytes(path, bytes) ? path : QString();
    }
    QByteArray saved()
    {
        const QString path = files.filePath("saved.vrk");
        dialogs.saveAnswers.push_back(path);
        form->saveSkin();
        return readBytes(path);
    }
};

QByteArray defaultsWith(std::initializer_list<std::pair<int, const char *>> lines)
{
    SkinDocument doc = SkinDocument::defaults();
    for (const auto &line : lines)
        doc.setLine(line.first, QString::fromLatin1(line.second));
    return doc.toFileBytes();
}

} // namespace

class TestUndoRedo : public QObject
{
    Q_OBJECT

private slots:
    void editMenu();
    void undoEveryChangeGivesBackTheOpenedFile_data();
    void undoEveryChangeGivesBackTheOpenedFile();
    void eachColourUpdatesPickerAndPreview_data();
    void eachColourUpdatesPickerAndPreview();
    void mainFontIsOneStep();
    void keyboardShortcuts_data();
    void keyboardShortcuts();
    void newAndOpenStartANewHistory();
    void undoBringsBackALineThatDoesNotConvert();
};

void TestUndoRedo::editMenu()
{
    Fixture f;
    auto *menu = f.form->findChild<QMenu *>("EditMenu");
    QVERIFY(menu);
    QCOMPARE(menu->title(), QString("Правка"));
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.mid(0, 2), (QList<QAction *>{f.undoItem(), f.redoItem()}));
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3], f.form->findChild<QAction *>("fixContrast1"));
    QCOMPARE(f.undoItem()->text(), QString("Отменить"));
    QCOMPARE(f.redoItem()->text(), QString("Повторить"));
    QCOMPARE(f.undoItem()->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    QCOMPARE(f.redoItem()->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));

    // Greyed while there is nothing to take back or do again.
    auto enabled = [&f] { return qMakePair(f.undoItem()->isEnabled(), f.redoItem()->isEnabled()); };
    QCOMPARE(enabled(), qMakePair(false, false));
    f.form->colorPicker(3)->setColor(255);
    QCOMPARE(enabled(), qMakePair(true, false));
    f.form->undo();
    QCOMPARE(enabled(), qMakePair(false, true));
    f.form->redo();
    QCOMPARE(enabled(), qMakePair(true, false));
    f.form->undo();
    f.form->colorPicker(4)->setColor(255);   // a new change: nothing left to do again
    QCOMPARE(enabled(), qMakePair(true, false));
    // Undo and redo with nothing to do change nothing and say nothing.
    f.form->redo();
    f.form->undo();
    f.form->undo();
    QCOMPARE(enabled(), qMakePair(false, true));
    QVERIFY(f.form->document() == SkinDocument::defaults());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestUndoRedo::undoEveryChangeGivesBackTheOpenedFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("defaults, hexadecimal") << SkinDocument::defaults().toFileBytes();
    QTest::newRow("decimal and hexadecimal mixed")
        << defaultsWith({{0, "Mixed"}, {1, "255"}, {15, "65280"}, {34, "536870912"}, {45, "Arial"},
                         {47, "Courier New"}, {53, "tahoma"}, {54, ""}});
    // Lines 46 to 58 are missing: picking the main font appends line 46.
    QByteArray shortFile = SkinDocument::defaults().toFileBytes();
    shortFile.truncate(shortFile.indexOf("Tahoma\r\n") + 8);
    QTest::newRow("46 lines") << shortFile;
    QByteArray longFace = SkinDocument::defaults().toFileBytes();
    longFace.replace("\r\nTahoma\r\n", "\r\n" + QByteArray(5000, 'f') + "\r\n");
    QTest::newRow("a 5000-character font line") << longFace;
}

void TestUndoRedo::undoEveryChangeGivesBackTheOpenedFile()
{
    QFETCH(QByteArray, file);
    Fixture f;
    f.form->openSkinFile(f.write("opened.vrk", file));
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.saved(), file);
    f.form->refreshPreview();   // as the refresh does after Open
    const PreviewState opened = previewState(f.form->scene());
    // The pickers as Open set them.
    Fixture reference;
    reference.form->openSkinFile(f.files.filePath("opened.vrk"));
    QStringList openedFaces;
    for (int number = 1; number <= 10; ++number)
        openedFaces << reference.form->fontPicker(number)->fontName();

    // More than a hundred changes: colours, the "Автоматически" marker, both kinds of font.
    const QString face = otherFace(f.form->fontPicker(1), "Tahoma", "Arial");
    QVERIFY(!face.isEmpty());
    for (int step = 0; step < 110; ++step) {
        const int line = FirstColourLine + (step * 7) % 44;
        if (skinSlot(line).picker[0] != '\0' && f.form->colorPicker(line))
            f.form->colorPicker(line)->setColor(step % 10 == 3 ? DefaultColorMarker : 0x010203 * step);
        if (step == 20)
            pickFace(f.form->fontPicker(1), face);
        if (step == 50)
            pickFace(f.form->fontPicker(5), face);
    }
    const int steps = f.form->history().undoCount();
    QVERIFY2(steps >= 100, qPrintable(QString::number(steps)));
    const QByteArray edited = f.saved();
    const PreviewState changed = previewState(f.form->scene());
    QVERIFY(edited != file);

    int undone = 0;
    while (f.undoItem()->isEnabled() && undone <= steps) {
        f.undoItem()->trigger();
        ++undone;
    }
    QCOMPARE(undone, steps);
    QCOMPARE(f.saved(), file);
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        if (f.form->colorPicker(line))
            QCOMPARE(f.form->colorPicker(line)->color(), parseColor(f.form->document().line(line)));
    }
    for (int number = 1; number <= 10; ++number) {
        // An empty or missing font line changes no picker, at Open as here.
        const int line = number == 1 ? 45 : 49 + number;
        if (!f.form->document().line(line).isEmpty())
            QCOMPARE(f.form->fontPicker(number)->fontName(), openedFaces[number - 1]);
    }
    QCOMPARE(previewState(f.form->scene()), opened);

    int redone = 0;
    while (f.redoItem()->isEnabled() && redone <= steps) {
        f.redoItem()->trigger();
        ++redone;
    }
    QCOMPARE(redone, steps);
    QCOMPARE(f.saved(), edited);
    QCOMPARE(f.form->fontPicker(1)->fontName(), face);
    QCOMPARE(previewState(f.form->scene()), changed);
    QCOMPARE(f.dialogs.errors, QStringList());
}

void TestUndoRedo::eachColourUpdatesPickerAndPreview_data()
{
    QTest::addColumn<int>("line");
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        QTest::addRow("line %d", line) << line;
}

void TestUndoRedo::eachColourUpdatesPickerAndPreview()
{
    QFETCH(int, line);
    Fixture f;
    applyEveryLine(*f.form);
    const PreviewState before = previewState(f.form->scene());
    OfficeColorButton *picker = f.form->colorPicker(line);
    QVERIFY(picker);
    const ColorValue original = picker->color();

    picker->setColor(0x00123456);
    const PreviewState changed = previewState(f.form->scene());
    QCOMPARE(f.form->history().undoCount(), 1);

    f.form->undo();
    QCOMPARE(f.form->document().lineText(line), SkinDocument::defaults().lineText(line));
    QCOMPARE(picker->color(), original);
    QVERIFY(f.form->document() == SkinDocument::defaults());
    QCOMPARE(previewState(f.form->scene()), before);

    f.form->redo();
    QCOMPARE(f.form->document().lineText(line), QString::number(0x00123456));
    QCOMPARE(picker->color(), 0x00123456);
    QCOMPARE(previewState(f.form->scene()), changed);
    // The preview matched the document without waiting for a refresh.
    applyEveryLine(*f.form);
    QCOMPARE(previewState(f.form->scene()), changed);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestUndoRedo::mainFontIsOneStep()
{
    Fixture f;
    applyEveryLine(*f.form);
    const PreviewState before = previewState(f.form->scene());
    FontComboBox *picker = f.form->fontPicker(1);
    const QString face = otherFace(picker, "Tahoma");
    pickFace(picker, face);
    for (int line = 45; line <= 49; ++line)
        QCOMPARE(f.form->document().lineText(line), face);
    QCOMPARE(f.form->history().undoCount(), 1);

    f.form->undo();
    QVERIFY(f.form->document() == SkinDocument::defaults());
    QCOMPARE(picker->fontName(), QString("Tahoma"));
    QCOMPARE(f.form->scene().fontFace(PreviewScene::FontTarget::ObicniiText), QString("Tahoma"));
    QCOMPARE(previewState(f.form->scene()), before);
    QVERIFY(!f.undoItem()->isEnabled());

    f.form->redo();
    for (int line = 45; line <= 49; ++line)
        QCOMPARE(f.form->document().lineText(line), face);
    QCOMPARE(picker->fontName(), face);
    QCOMPARE(f.form->scene().fontFace(PreviewScene::FontTarget::ObicniiText), face.left(31));
}

void TestUndoRedo::keyboardShortcuts_data()
{
    QTest::addColumn<QString>("focus");   // object name of the widget with the keyboard focus
    QTest::newRow("colour picker") << "JvOfficeColorButton15";
    QTest::newRow("font picker") << "JvFontComboBox3";
    QTest::newRow("picture button") << "Button1";
}

void TestUndoRedo::keyboardShortcuts()
{
    QFETCH(QString, focus);
    Fixture f;
    f.form->show();
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto *focused = f.form->findChild<QWidget *>(focus);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    OfficeColorButton *picker = f.form->colorPicker(15);
    picker->setColor(255);
    picker->setColor(65280);

    struct Key { Qt::KeyboardModifiers modifiers; Qt::Key key; const char *text; };
    const Key keys[] = {
        {Qt::ControlModifier, Qt::Key_Z, "255"},
        {Qt::ControlModifier, Qt::Key_Z, "$00F7E2CD"},
        {Qt::ControlModifier, Qt::Key_Z, "$00F7E2CD"},   // nothing left
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, "255"},
        {Qt::ControlModifier, Qt::Key_Y, "65280"},
        {Qt::ControlModifier, Qt::Key_Y, "65280"},       // nothing left
    };
    for (const Key &key : keys) {
        // With Ctrl held the desktop sends the control character as the key's text (QTest
        // would send the letter, which a list searches for).
        const QString text(QChar(key.key & 0x1F));
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key.key, text, key.modifiers);
        QCOMPARE(f.form->document().lineText(15), QString(key.text));
    }
    QVERIFY(f.form->isVisible());
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.form->document().lineText(51), QString("Tahoma"));
}

void TestUndoRedo::newAndOpenStartANewHistory()
{
    Fixture f;
    f.form->colorPicker(1)->setColor(255);
    f.form->colorPicker(2)->setColor(255);
    f.form->undo();
    f.form->newSkin();
    QVERIFY(!f.undoItem()->isEnabled() && !f.redoItem()->isEnabled());
    f.form->undo();
    QCOMPARE(f.form->document().lineText(1), QString("16245453"));   // as New wrote it

    f.form->colorPicker(3)->setColor(255);
    f.form->openSkinFile(f.write("a.vrk", defaultsWith({{3, "255"}})));
    QVERIFY(!f.undoItem()->isEnabled());
    QCOMPARE(f.form->history().undoCount(), 0);

    // An Open that reads nothing leaves the document, and so its history, as they were.
    f.form->colorPicker(5)->setColor(255);
    f.form->openSkinFile(f.files.filePath("missing.vrk"));
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY(f.undoItem()->isEnabled());
    f.form->undo();
    QCOMPARE(f.form->document().lineText(5), QString("$00BBE2EA"));

    // An Open that stops at a bad line has still replaced the document.
    f.form->colorPicker(6)->setColor(255);
    f.form->openSkinFile(f.write("bad.vrk", defaultsWith({{9, "abc"}})));
    QCOMPARE(f.dialogs.errors.size(), 2);
    QVERIFY(!f.undoItem()->isEnabled() && !f.redoItem()->isEnabled());
}

void TestUndoRedo::undoBringsBackALineThatDoesNotConvert()
{
    Fixture f;
    f.form->openSkinFile(f.write("bad.vrk", defaultsWith({{20, "abc"}})));
    QCOMPARE(f.dialogs.errors, QStringList{"'abc' is not a valid integer value."});
    // Fixed by choosing a colour, then the fix taken back.
    f.form->colorPicker(20)->setColor(0x00FF00);
    f.form->refreshPreview();
    f.form->undo();
    QCOMPARE(f.form->document().lineText(20), QString("abc"));
    QCOMPARE(f.form->colorPicker(20)->color(), 0x00FF00);
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(f.dialogs.errors.back(), QString("'abc' is not a valid integer value."));
    f.form->refreshPreview();
    f.form->refreshPreview();
    QCOMPARE(f.dialogs.errors.size(), 2);

    f.form->redo();
    QCOMPARE(f.form->document().lineText(20), QString::number(0x00FF00));
    f.form->refreshPreview();
    QCOMPARE(f.dialogs.errors.size(), 2);
}

QTEST_MAIN(TestUndoRedo)
#include "tst_undoredo.moc"
