/*
 * Tests the window's undo and redo history through the Edit menu, its keyboard shortcuts and the
 * session object. Each test builds a Fixture, which is the window fixture plus a temporary
 * directory. It then makes changes through colour and font pickers or document commands such as
 * open, new, save and restore. After undoing and redoing, it compares saved file bytes, picker
 * values and a captured preview state with snapshots taken earlier. The fake dialogs record error
 * messages and supply save paths, so a test can save with no real dialog and can check that no
 * error appeared.
 */
#include "FakeDialogs.h"
#include "FontComboBox.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "PreviewState.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "XPBar.h"
#include "XPMenuPainter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vsc;

namespace {

// Every bound line applied again, menu colours included: the preview as the document says.
void applyEveryLine(MainWindow &form)
{
    // The loop runs from FirstColourLine up to, but not including, SkinLineCount, so lines past
    // LastColourLine are applied too. Callers use the result as a baseline, so that later preview
    // comparisons measure only the change under test.
    for (int line = FirstColourLine; line < SkinLineCount; ++line)
        form.preview().binding().applySlot(line);
}

// Returns the first entry that differs, ignoring case, from both names. With not2 left empty, only
// an empty entry is also skipped. Returns an empty string when no entry qualifies, and callers
// check that with QVERIFY.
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
    // MatchFixedString matches without regard to case, so a face spelled with different case still
    // finds its entry. The index is set before activated is emitted, so a handler that reads the
    // current text sees the new face.
    const int index = picker->findText(face, Qt::MatchFixedString);
    QVERIFY2(index >= 0, qPrintable(face));
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

// The temporary directory lives as long as the fixture, so every file a test writes is removed
// when the test ends. undoItem and redoItem look up the actions by object name on each call.
struct Fixture : WindowFixture
{
    QTemporaryDir files;
    QAction *undoItem() const { return form->findChild<QAction *>("undo1"); }
    QAction *redoItem() const { return form->findChild<QAction *>("redo1"); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        // Returns the full path, or an empty string when the bytes could not be written.
        const QString path = files.filePath(name);
        return writeBytes(path, bytes) ? path : QString();
    }
    QByteArray saved()
    {
        // The path is queued as the answer to the next save dialog before saveSkin runs, so the
        // save lands here. Each call overwrites the same file and reads it back, giving the bytes
        // the document would write now.
        const QString path = files.filePath("saved.vrk");
        dialogs.saveAnswers.push_back(path);
        form->documentCommands().saveSkin();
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
    void newAndOpenAreOneStepEach();
    void undoBringsBackALineThatDoesNotConvert();
    void skinLongerThanTheTableFollowsUndoRedoAndRestore();
    void undoOfAFaceOnAnEmptyLine_data();
    void undoOfAFaceOnAnEmptyLine();
};

void TestUndoRedo::editMenu()
{
    Fixture f;
    auto *menu = f.form->findChild<QMenu *>("EditMenu");
    QVERIFY(menu);
    QCOMPARE(menu->title(), QString("Правка"));
    const QList<QAction *> items = menu->actions();
    // The four entries are undo, redo, a separator and the contrast action, in that order.
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.mid(0, 2), (QList<QAction *>{f.undoItem(), f.redoItem()}));
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3], f.form->findChild<QAction *>("fixContrast1"));
    QCOMPARE(f.undoItem()->text(), QString("Отменить"));
    QCOMPARE(f.redoItem()->text(), QString("Повторить"));
    QCOMPARE(f.undoItem()->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    // Redo has two shortcuts, and Ctrl+Shift+Z must come first in the list.
    QCOMPARE(f.redoItem()->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));

    // Greyed while there is nothing to take back or do again.
    auto enabled = [&f] { return qMakePair(f.undoItem()->isEnabled(), f.redoItem()->isEnabled()); };
    // Each pair is (undo enabled, redo enabled).
    QCOMPARE(enabled(), qMakePair(false, false));
    f.form->settings().colorPicker(3)->setColor(255);
    QCOMPARE(enabled(), qMakePair(true, false));
    f.form->session().undo();
    QCOMPARE(enabled(), qMakePair(false, true));
    f.form->session().redo();
    QCOMPARE(enabled(), qMakePair(true, false));
    f.form->session().undo();
    // Trace: the undo just before this left picker 3's change on the redo side. This new change
    // clears redo and becomes the only undo step.
    f.form->settings().colorPicker(4)->setColor(255);   // a new change: nothing left to do again
    QCOMPARE(enabled(), qMakePair(true, false));
    // Undo and redo with nothing to do change nothing and say nothing.
    f.form->session().redo();
    f.form->session().undo();
    f.form->session().undo();
    QCOMPARE(enabled(), qMakePair(false, true));
    QVERIFY(f.form->session().document() == SkinDocument::defaults());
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
    // indexOf finds the first "Tahoma\r\n", and adding 8 (six letters plus CR and LF) keeps that
    // line's terminator.
    shortFile.truncate(shortFile.indexOf("Tahoma\r\n") + 8);
    QTest::newRow("46 lines") << shortFile;
    QByteArray longFace = SkinDocument::defaults().toFileBytes();
    // The surrounding CR LF pairs make the match cover a whole line, not the tail of a longer
    // face.
    longFace.replace("\r\nTahoma\r\n", "\r\n" + QByteArray(5000, 'f') + "\r\n");
    QTest::newRow("a 5000-character font line") << longFace;
}

void TestUndoRedo::undoEveryChangeGivesBackTheOpenedFile()
{
    QFETCH(QByteArray, file);
    Fixture f;
    // Saving straight after Open must reproduce the file byte for byte. This proves the save round
    // trip before any edit is made.
    f.form->documentCommands().openSkinFile(f.write("opened.vrk", file));
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.saved(), file);
    f.form->preview().refresh();   // as the refresh does after Open
    const PreviewState opened = previewState(f.form->preview().scene());
    // The pickers as Open set them.
    Fixture reference;
    // The second fixture opens the same file and is never edited. Its pickers give the faces Open
    // shows, for comparison after the first fixture's pickers have changed and been undone.
    reference.form->documentCommands().openSkinFile(f.files.filePath("opened.vrk"));
    QStringList openedFaces;
    for (int number = 1; number <= 10; ++number)
        openedFaces << reference.form->settings().fontPicker(number)->fontName();

    // More than a hundred changes: colours, the "Автоматически" marker, both kinds of font.
    const QString face = otherFace(f.form->settings().fontPicker(1), "Tahoma", "Arial");
    QVERIFY(!face.isEmpty());
    for (int step = 0; step < 110; ++step) {
        // Because 7 and 44 share no factor, 44 consecutive steps reach 44 distinct offsets; steps
        // 0, 1 and 2 give offsets 0, 7 and 14. Over 110 steps, each offset is visited two or three
        // times.
        const int line = FirstColourLine + (step * 7) % 44;
        // Only lines whose slot names a picker, and which have a picker widget, are changed.
        if (skinSlot(line).picker[0] != '\0' && f.form->settings().colorPicker(line))
            f.form->settings().colorPicker(line)->setColor(step % 10 == 3 ? DefaultColorMarker : 0x010203 * step);
        if (step == 20)
            pickFace(f.form->settings().fontPicker(1), face);
        if (step == 50)
            pickFace(f.form->settings().fontPicker(5), face);
    }
    // The Open itself is one step more.
    const int steps = f.form->session().history().undoCount() - 1;
    // This is a lower bound, not an exact count, because the number of edits that land depends on
    // how many of the chosen lines have pickers.
    QVERIFY2(steps >= 100, qPrintable(QString::number(steps)));
    const QByteArray edited = f.saved();
    const PreviewState changed = previewState(f.form->preview().scene());
    QVERIFY(edited != file);

    for (int undone = 0; undone < steps; ++undone) {
        QVERIFY(f.undoItem()->isEnabled());
        // Triggering the menu action takes the same path as a user's click. Undo must still be
        // enabled before each of the counted steps.
        f.undoItem()->trigger();
    }
    QCOMPARE(f.form->session().document().toFileBytes(), file);
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        if (f.form->settings().colorPicker(line))
            QCOMPARE(f.form->settings().colorPicker(line)->color(), parseColor(f.form->session().document().line(line)));
    }
    for (int number = 1; number <= 10; ++number) {
        // A face picked for a line past the end of a short file is written nowhere, and so is
        // no step to take back: its picker keeps showing it.
        const int line = number == 1 ? 45 : 49 + number;
        if (line < f.form->session().document().lineCount())
            QCOMPARE(f.form->settings().fontPicker(number)->fontName(), openedFaces[number - 1]);
    }
    QCOMPARE(previewState(f.form->preview().scene()), opened);

    int redone = 0;
    // The redone <= steps bound stops the loop if redo never turns off. The comparison that
    // follows then requires exactly steps redos.
    while (f.redoItem()->isEnabled() && redone <= steps) {
        f.redoItem()->trigger();
        ++redone;
    }
    QCOMPARE(redone, steps);
    // After every redo, the saved bytes, picker 1's face and the preview must all equal the
    // snapshots taken before the undos.
    QCOMPARE(f.saved(), edited);
    QCOMPARE(f.form->settings().fontPicker(1)->fontName(), face);
    QCOMPARE(previewState(f.form->preview().scene()), changed);
    QCOMPARE(f.dialogs.errors, QStringList());
}

void TestUndoRedo::eachColourUpdatesPickerAndPreview_data()
{
    QTest::addColumn<int>("line");
    // There is one row per colour line, from FirstColourLine to LastColourLine inclusive.
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        QTest::addRow("line %d", line) << line;
}

void TestUndoRedo::eachColourUpdatesPickerAndPreview()
{
    QFETCH(int, line);
    Fixture f;
    applyEveryLine(*f.form);
    const PreviewState before = previewState(f.form->preview().scene());
    OfficeColorButton *picker = f.form->settings().colorPicker(line);
    QVERIFY(picker);
    const ColorValue original = picker->color();

    picker->setColor(0x00123456);
    const PreviewState changed = previewState(f.form->preview().scene());
    // A single setColor call must add exactly one history step.
    QCOMPARE(f.form->session().history().undoCount(), 1);

    f.form->session().undo();
    // Comparing the line text, not a parsed value, checks that undo brings back the default
    // spelling of the line.
    QCOMPARE(f.form->session().document().lineText(line), SkinDocument::defaults().lineText(line));
    QCOMPARE(picker->color(), original);
    QVERIFY(f.form->session().document() == SkinDocument::defaults());
    QCOMPARE(previewState(f.form->preview().scene()), before);

    f.form->session().redo();
    // The redone line holds the decimal text, so 0x00123456 reads "1193046".
    QCOMPARE(f.form->session().document().lineText(line), QString::number(0x00123456));
    QCOMPARE(picker->color(), 0x00123456);
    QCOMPARE(previewState(f.form->preview().scene()), changed);
    // The preview matched the document without waiting for a refresh.
    applyEveryLine(*f.form);
    QCOMPARE(previewState(f.form->preview().scene()), changed);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestUndoRedo::mainFontIsOneStep()
{
    Fixture f;
    applyEveryLine(*f.form);
    const PreviewState before = previewState(f.form->preview().scene());
    FontComboBox *picker = f.form->settings().fontPicker(1);
    const QString face = otherFace(picker, "Tahoma");
    pickFace(picker, face);
    for (int line = 45; line <= 49; ++line)
        QCOMPARE(f.form->session().document().lineText(line), face);
    // Those five lines count as a single history step.
    QCOMPARE(f.form->session().history().undoCount(), 1);

    f.form->session().undo();
    QVERIFY(f.form->session().document() == SkinDocument::defaults());
    QCOMPARE(picker->fontName(), QString("Tahoma"));
    QCOMPARE(f.form->preview().scene().fontFace(PreviewScene::FontTarget::ObicniiText), QString("Tahoma"));
    QCOMPARE(previewState(f.form->preview().scene()), before);
    // With that one step undone, nothing is left to undo.
    QVERIFY(!f.undoItem()->isEnabled());

    f.form->session().redo();
    for (int line = 45; line <= 49; ++line)
        QCOMPARE(f.form->session().document().lineText(line), face);
    QCOMPARE(picker->fontName(), face);
    // The preview keeps at most the first 31 characters of the face; left(31) returns the whole
    // face when it is shorter.
    QCOMPARE(f.form->preview().scene().fontFace(PreviewScene::FontTarget::ObicniiText), face.left(31));
}

void TestUndoRedo::keyboardShortcuts_data()
{
    // The three rows cover a colour picker, a font list and a plain button holding the focus.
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
    // Shortcuts only fire while the window is active, so the test waits for activation before
    // sending keys.
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto *focused = f.form->findChild<QWidget *>(focus);
    QVERIFY(focused);
    focused->setFocus();
    // QTRY_COMPARE polls until the focus change has taken effect.
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    OfficeColorButton *picker = f.form->settings().colorPicker(15);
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
        QCOMPARE(f.form->session().document().lineText(15), QString(key.text));
    }
    QVERIFY(f.form->isVisible());
    QVERIFY(f.dialogs.errors.isEmpty());
    // The face line keeps its default text, so no key was taken by the focused font list as a
    // choice.
    QCOMPARE(f.form->session().document().lineText(51), QString("Tahoma"));
}

void TestUndoRedo::newAndOpenAreOneStepEach()
{
    Fixture f;
    const QByteArray defaults = SkinDocument::defaults().toFileBytes();
    f.form->settings().colorPicker(1)->setColor(255);
    f.form->settings().colorPicker(2)->setColor(255);
    // This undo puts picker 2's change on the redo side, and the New that follows must drop it.
    f.form->session().undo();
    const QByteArray beforeNew = f.form->session().document().toFileBytes();
    const QImage picture = f.form->session().background().image();
    QVERIFY(!picture.isNull());   // the starting gradient, which New clears

    f.form->documentCommands().newSkin();
    QVERIFY(f.undoItem()->isEnabled() && !f.redoItem()->isEnabled());
    // The two steps are picker 1's change and New.
    QCOMPARE(f.form->session().history().undoCount(), 2);
    QCOMPARE(f.form->session().document().lineText(1), QString("16245453"));   // as New writes it
    const QByteArray afterNew = f.form->session().document().toFileBytes();
    QVERIFY(f.form->session().background().isEmpty());
    f.form->session().undo();
    QCOMPARE(f.form->session().document().toFileBytes(), beforeNew);
    // Undoing New also brings back the background picture New cleared, not only the document
    // lines.
    QCOMPARE(f.form->session().background().image(), picture);
    QCOMPARE(f.form->settings().colorPicker(1)->color(), ColorValue(255));
    // The step before New is still there.
    f.form->session().undo();
    QCOMPARE(f.form->session().document().toFileBytes(), defaults);
    QVERIFY(!f.undoItem()->isEnabled());
    // Redo first replays New, which clears the picture again.
    f.form->session().redo();
    f.form->session().redo();
    QVERIFY(f.form->session().background().isEmpty());
    QCOMPARE(f.form->session().document().toFileBytes(), afterNew);

    f.form->settings().colorPicker(3)->setColor(255);
    const QByteArray beforeOpen = f.form->session().document().toFileBytes();
    const QString opened = f.write("a.vrk", defaultsWith({{0, "Opened"}, {3, "255"}}));
    f.form->documentCommands().openSkinFile(opened);
    QCOMPARE(f.form->session().skinFileName(), opened);
    QCOMPARE(f.form->session().history().undoCount(), 4);   // the colour, New, the colour, Open
    f.form->session().undo();
    QCOMPARE(f.form->session().document().toFileBytes(), beforeOpen);
    // Undoing Open also returns the file name and the status label to their state before Open.
    QCOMPARE(f.form->session().skinFileName(), QString("NewSkin.vrk"));
    QCOMPARE(f.form->findChild<QLabel *>("StatusPanel0")->text(), QString("NewSkin.vrk"));
    f.form->session().redo();
    QCOMPARE(f.form->session().document().lineText(0), QString("Opened"));
    QCOMPARE(f.form->session().skinFileName(), opened);

    // An Open that reads nothing leaves the document, and so its history, as they were.
    f.form->settings().colorPicker(5)->setColor(255);
    f.form->documentCommands().openSkinFile(f.files.filePath("missing.vrk"));
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY(f.undoItem()->isEnabled());
    f.form->session().undo();
    QCOMPARE(f.form->session().document().lineText(5), QString("$00BBE2EA"));

    // An Open that stops at a bad line has still replaced the document, as one step.
    f.form->settings().colorPicker(6)->setColor(255);
    const QByteArray beforeBad = f.form->session().document().toFileBytes();
    f.form->documentCommands().openSkinFile(f.write("bad.vrk", defaultsWith({{9, "abc"}})));
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(f.form->session().document().lineText(9), QString("abc"));
    QVERIFY(f.undoItem()->isEnabled() && !f.redoItem()->isEnabled());
    f.form->session().undo();
    QCOMPARE(f.form->session().document().toFileBytes(), beforeBad);
}

void TestUndoRedo::undoBringsBackALineThatDoesNotConvert()
{
    Fixture f;
    f.form->documentCommands().openSkinFile(f.write("bad.vrk", defaultsWith({{20, "abc"}})));
    // The message text is checked word for word, because the undo below must repeat the same
    // message.
    QCOMPARE(f.dialogs.errors, QStringList{"'abc' is not a valid integer value."});
    // Fixed by choosing a colour, then the fix taken back.
    f.form->settings().colorPicker(20)->setColor(0x00FF00);
    f.form->preview().refresh();
    f.form->session().undo();
    QCOMPARE(f.form->session().document().lineText(20), QString("abc"));
    // The line goes back to abc, but the picker keeps 0x00FF00, since that text gives no colour to
    // show.
    QCOMPARE(f.form->settings().colorPicker(20)->color(), 0x00FF00);
    // The undo reports the unreadable line once more. The two refreshes after it add no further
    // message.
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(f.dialogs.errors.back(), QString("'abc' is not a valid integer value."));
    f.form->preview().refresh();
    f.form->preview().refresh();
    QCOMPARE(f.dialogs.errors.size(), 2);

    f.form->session().redo();
    // Redo writes the colour in decimal, as 65280, which converts without error on the next
    // refresh.
    QCOMPARE(f.form->session().document().lineText(20), QString::number(0x00FF00));
    f.form->preview().refresh();
    QCOMPARE(f.dialogs.errors.size(), 2);
}

// A skin with one more line than the table names: every follower of a change that lists
// that line leaves it alone (an AddressSanitizer build reads nothing past the table).
void TestUndoRedo::skinLongerThanTheTableFollowsUndoRedoAndRestore()
{
    Fixture f;
    // The extra CR LF adds an empty line after the last line the table names.
    const QByteArray longer = defaultsWith({{20, "255"}}) + "\r\n";
    f.form->documentCommands().openSkinFile(f.write("long.vrk", longer));
    QCOMPARE(f.form->session().document().lineCount(), SkinLineCount + 1);
    // Undoing the Open returns the document to the defaults, and redoing it gives back every byte,
    // extra line included.
    f.undoItem()->trigger();
    QVERIFY(f.form->session().document() == SkinDocument::defaults());
    f.redoItem()->trigger();
    QCOMPARE(f.form->session().document().toFileBytes(), longer);
    QCOMPARE(f.form->settings().colorPicker(20)->color(), 255);

    // Restoring from a recovery record after New loads the longer document. Undoing afterwards
    // must report nothing.
    Recovery recovery;
    recovery.skinFileName = "NewSkin.vrk";
    recovery.document = longer;
    recovery.pictureKind = "empty";
    f.form->documentCommands().newSkin();
    f.form->session().restore(recovery);
    QCOMPARE(f.form->session().document().toFileBytes(), longer);
    f.undoItem()->trigger();
    QCOMPARE(f.dialogs.errors, QStringList());
}

// A face picked for a line the opened file left empty, or did not have: undo shows what the
// Open showed, in the picker and in the preview, and redo the face again.
void TestUndoRedo::undoOfAFaceOnAnEmptyLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("picker");
    // Each row gives the file to open and the number of the font picker to change.
    QTest::newRow("empty tool bar font, line 54") << defaultsWith({{54, ""}}) << 6;
    QTest::newRow("empty main font, lines 45 to 49")
        << defaultsWith({{45, ""}, {46, ""}, {47, ""}, {48, ""}, {49, ""}}) << 1;
    // The bars and two labels follow the tool panel's face until they get their own.
    QTest::newRow("empty tool panel font, line 51") << defaultsWith({{51, ""}, {52, ""}}) << 3;
    QByteArray shortFile = SkinDocument::defaults().toFileBytes();
    for (int line = 0; line < 50; ++line)
        shortFile.remove(0, shortFile.indexOf("\r\n") + 2);
    QByteArray fiftyLines = SkinDocument::defaults().toFileBytes();
    fiftyLines.chop(shortFile.size());
    QTest::newRow("missing line 50 of a 50-line file") << fiftyLines << 2;
}

void TestUndoRedo::undoOfAFaceOnAnEmptyLine()
{
    QFETCH(QByteArray, file);
    QFETCH(int, picker);
    Fixture f;
    f.form->documentCommands().openSkinFile(f.write("empty.vrk", file));
    QCOMPARE(f.dialogs.errors, QStringList());
    auto pickerFaces = [&f] {
        QStringList faces;
        for (int number = 1; number <= 10; ++number)
            faces << f.form->settings().fontPicker(number)->fontName();
        return faces;
    };
    const QStringList openedFaces = pickerFaces();
    const PreviewState opened = previewState(f.form->preview().scene());

    // pickFace checks that the list offers this face before choosing it.
    const QString face = "DejaVu Serif";
    // The chosen picker must show Tahoma after Open, even though its line is empty or absent.
    QCOMPARE(openedFaces[picker - 1], QString("Tahoma"));
    pickFace(f.form->settings().fontPicker(picker), face);
    const PreviewState picked = previewState(f.form->preview().scene());
    // The pick must change the preview, or the undo comparisons below would prove nothing.
    QVERIFY(picked != opened);

    f.undoItem()->trigger();
    // Undo gives back the exact file, with its empty or absent lines as they were opened.
    QCOMPARE(f.saved(), file);
    QCOMPARE(pickerFaces(), openedFaces);
    QCOMPARE(previewState(f.form->preview().scene()), opened);

    f.redoItem()->trigger();
    QCOMPARE(f.form->settings().fontPicker(picker)->fontName(), face);
    QCOMPARE(previewState(f.form->preview().scene()), picked);
    QCOMPARE(f.dialogs.errors, QStringList());
}

QTEST_MAIN(TestUndoRedo)
#include "tst_undoredo.moc"
