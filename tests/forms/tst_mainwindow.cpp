/*
 * Tests the main window by calling its commands and setting its pickers directly: creation
 * defaults, menus and shortcuts, New, Open, Save and the picture commands, and how bad or missing
 * skin lines are reported. Each test builds a Fixture whose FakeDialogs answers file dialogs from
 * queued openAnswers, saveAnswers and replaceAnswers, and records errors, dialog names, file
 * options, replace questions and modal dialogs for the checks. skinWithLine builds skin files from
 * the default document, and previewState snapshots the preview scene for comparison. Many checks
 * rely on one rule: a colour picker whose colour changes writes its line back to the document in
 * decimal.
 */
#include "FakeDialogs.h"
#include "FullDisk.h"
#include "FontComboBox.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "PreviewScene.h"
#include "PreviewState.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace vsc;

namespace {

QString statusText(const MainWindow &form)
{
    // Both object names must exist; after a rename findChild returns null here. The tests expect
    // this panel to show the current skin file name.
    return form.findChild<QStatusBar *>("StatusBar1")->findChild<QLabel *>("StatusPanel0")->text();
}

// A skin file like one the program writes, with line 1 changed.
QByteArray skinWithLine(int line, const QByteArray &text, int count = 59)
{
    QByteArray out;
    const SkinDocument &defaults = SkinDocument::defaults();
    for (int i = 0; i < count; ++i)
        out += (i == line ? text : defaults.lineText(i).toLatin1()) + "\r\n";
    return out;
}

// The tests use form, dialogs and exeDir from WindowFixture; exePath names a path in exeDir, the
// program folder where the Skins folder is made.
struct Fixture : WindowFixture
{
    QString exePath(const QString &name) const { return exeDir.filePath(name); }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void creation();
    void menu();
    void saveAfterStartWritesDefaults();
    void newThenSaveWritesDefaults();
    void newAfterChangeRewritesDecimal();
    void newBeforeFirstOpenShowsTheStartingPreview_data();
    void newBeforeFirstOpenShowsTheStartingPreview();
    void openLoadsAndStartsRefresh();
    void openCancelledChangesNothing();
    void openMissingFile();
    void openShortFile();
    void openBadColourLine();
    void openThenSaveUnderAnotherName();
    void saveFailure();
    void saveOffersTheSkinsOwnFile_data();
    void saveOffersTheSkinsOwnFile();
    void saveAsksBeforeReplacingAnotherFile();
    void escapeClosesOpenListOnly_data();
    void escapeClosesOpenListOnly();
    void savesOntoAPipeRefused_data();
    void savesOntoAPipeRefused();
    void savesOnAFullDisk_data();
    void savesOnAFullDisk();
    void saveMakesFolderNamedAfterFile();
    void buildAndAboutShowDialogsModally();
    void refreshReportsFailingLineOnce();
    void pictureClearAndNew();
};

void TestMainWindow::creation()
{
    Fixture f;
    QCOMPARE(f.form->windowTitle(), QString("Vorim Skin Creator 1.1.02 beta [For 3.1.10 - 4.0 versions]"));
    QCOMPARE(f.form->centralWidget()->size(), QSize(1027, 722));
    QCOMPARE(f.form->session().skinFileName(), QString("NewSkin.vrk"));
    QCOMPARE(statusText(*f.form), QString("NewSkin.vrk"));
    // Start-up makes Skins and Skins/NewSkin in the program folder; a later save makes a folder
    // named after the whole file name, extension included.
    QVERIFY(QFileInfo(f.exePath("Skins")).isDir());
    QVERIFY(QFileInfo(f.exePath("Skins/NewSkin")).isDir());
    // The refresh timer exists with a 10 ms interval but is idle at start.
    QVERIFY(!f.form->preview().updateTimer()->isActive());
    QCOMPARE(f.form->preview().updateTimer()->interval(), 10);
    QVERIFY(f.form->session().document() == SkinDocument::defaults());
    QVERIFY(!(f.form->windowFlags() & Qt::WindowMaximizeButtonHint));

    // Every picker exists under its name, shows its default, and its label is addressable.
    for (int line = 1; line <= 44; ++line) {
        const SkinSlot &slot = skinSlot(line);
        auto *picker = f.form->findChild<OfficeColorButton *>(QString::fromUtf8(slot.picker));
        QVERIFY2(picker, slot.picker);
        // The expected colour is parsed from the slot's default text, so the slot table and the
        // pickers' defaults must agree.
        QCOMPARE(picker->color(), parseColor(QString::fromUtf8(slot.defaultText)));
        auto *label = f.form->findChild<QLabel *>(QString::fromUtf8(slot.labelName));
        QVERIFY2(label, slot.labelName);
        QCOMPARE(label->text(), QString::fromUtf8(slot.label));
    }
    QVERIFY(!f.form->findChild<OfficeColorButton *>("JvOfficeColorButton44"));
    for (int n = 1; n <= 10; ++n)
        QVERIFY(f.form->findChild<FontComboBox *>(QString("JvFontComboBox%1").arg(n)));
}

void TestMainWindow::menu()
{
    Fixture f;
    // Esc belongs to exit1 and F1 to guide1; about1 has no shortcut.
    const QList<QPair<QString, QKeySequence>> items = {
        {"new1", QKeySequence("Ctrl+N")}, {"open1", QKeySequence("Ctrl+O")},
        {"save1", QKeySequence("Ctrl+S")}, {"Build1", QKeySequence("Ctrl+B")},
        {"exit1", QKeySequence(Qt::Key_Escape)}, {"guide1", QKeySequence(Qt::Key_F1)},
        {"about1", QKeySequence()},
    };
    for (const auto &item : items) {
        auto *action = f.form->findChild<QAction *>(item.first);
        QVERIFY2(action, qPrintable(item.first));
        QCOMPARE(action->shortcut(), item.second);
    }
    const QStringList menus = {"Скин", "Правка", "Предпросмотр", "Помощь"};
    QStringList shown;
    for (QAction *a : f.form->menuBar()->actions())
        shown << a->text();
    QCOMPARE(shown, menus);
    QStringList skinItems;
    // N1 is the skin menu; each separator is recorded as "-" so its position is checked too.
    for (QAction *a : f.form->findChild<QMenu *>("N1")->actions())
        skinItems << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(skinItems, (QStringList{"Новый", "Открыть", "Недавние", "Несохранённые скины", "Сохранить...", "-", "Создать по цвету...",
                                     "Импорт схемы...", "Сравнить с...", "-", "Создать скин", "-", "Выход"}));
    QStringList helpItems;
    for (QAction *a : f.form->findChild<QMenu *>("N5")->actions())
        helpItems << a->text();
    QCOMPARE(helpItems, (QStringList{"Руководство", "О программе"}));
    auto *rollImages = f.form->findChild<QAction *>("N10");
    auto *itemFrame = f.form->findChild<QAction *>("N9");
    QCOMPARE(rollImages->text(), QString("Картинки сворачивания"));
    QVERIFY(rollImages->isCheckable() && rollImages->isChecked());
    QCOMPARE(itemFrame->text(), QString("Выделение пункта XP панели рамкой"));
    QVERIFY(itemFrame->isCheckable() && !itemFrame->isChecked());

    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    // With no list open, Esc closes the window; escapeClosesOpenListOnly covers the other case.
    QTest::keyClick(f.form.get(), Qt::Key_Escape);
    QTRY_VERIFY(!f.form->isVisible());
}

void TestMainWindow::saveAfterStartWritesDefaults()
{
    Fixture f;
    QTemporaryDir out;
    const QString path = out.filePath("a.vrk");
    // The fake save dialog returns this path and records its name and file options.
    f.dialogs.saveAnswers.push_back(path);
    f.form->documentCommands().saveSkin();
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.dialogs.saveDialogs, QStringList{"JvSaveDialog1"});
    QCOMPARE(f.dialogs.fileOptions.front().filterText, QString("Скин Vorim"));
    QCOMPARE(f.dialogs.fileOptions.front().filterPattern, QString("*.vrk"));
    QCOMPARE(f.dialogs.fileOptions.front().defaultSuffix, QString("vrk"));
    // Saving right after start writes the default document exactly, CRLF line ends included.
    QCOMPARE(readBytes(path), SkinDocument::defaults().toFileBytes());
    QVERIFY(readBytes(path).contains("\r\n$00F7E2CD\r\n"));
    QCOMPARE(f.form->session().skinFileName(), path);
    QCOMPARE(statusText(*f.form), path);
    // The folder made under Skins carries the whole file name, extension included.
    QVERIFY(QFileInfo(f.exePath("Skins/a.vrk")).isDir());
}

void TestMainWindow::newThenSaveWritesDefaults()
{
    Fixture f;
    f.form->documentCommands().newSkin();
    QTemporaryDir out;
    f.dialogs.saveAnswers.push_back(out.filePath("b.vrk"));
    f.form->documentCommands().saveSkin();
    QCOMPARE(readBytes(out.filePath("b.vrk")), SkinDocument::defaults().toFileBytes());
}

void TestMainWindow::newAfterChangeRewritesDecimal()
{
    Fixture f;
    // Setting the colour writes the line back at once in decimal, not in the $ hex form the
    // defaults use.
    f.form->settings().colorPicker(1)->setColor(255);
    QCOMPARE(f.form->session().document().lineText(1), QString("255"));
    // The NewSkin folder is removed so the check below shows that New makes it again.
    QDir(f.exePath("Skins/NewSkin")).removeRecursively();
    f.form->documentCommands().newSkin();
    QCOMPARE(f.form->settings().colorPicker(1)->color(), 16245453);
    QCOMPARE(f.form->session().document().lineText(1), QString("16245453"));
    QCOMPARE(f.form->session().document().lineText(2), QString("$00F3A080"));
    QVERIFY(QFileInfo(f.exePath("Skins/NewSkin")).isDir());
    QCOMPARE(f.form->session().skinFileName(), QString("NewSkin.vrk"));
}

// Before the first Open there is no refresh, so New itself puts the preview back as a fresh
// start shows it, whatever the pickers did to it.
void TestMainWindow::newBeforeFirstOpenShowsTheStartingPreview_data()
{
    QTest::addColumn<QList<int>>("fontPickers");    // given "DejaVu Serif"
    QTest::addColumn<QList<int>>("colourLines");    // given pure red
    QTest::newRow("a face for the main font") << QList<int>{1} << QList<int>{};
    QTest::newRow("the first bar's outline") << QList<int>{} << QList<int>{19};
    QTest::newRow("the colours of fonts and of the menu") << QList<int>{} << QList<int>{31, 32, 35, 41};
    QTest::newRow("every face and some colours")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << QList<int>{1, 15, 19, 21, 31, 32, 33, 41, 44};
}

void TestMainWindow::newBeforeFirstOpenShowsTheStartingPreview()
{
    QFETCH(QList<int>, fontPickers);
    QFETCH(QList<int>, colourLines);
    Fixture fresh;
    // Snapshot of a freshly started window's scene: the state New must restore when no skin was
    // ever opened.
    const PreviewState start = previewState(fresh.form->preview().scene());
    // Records, for each font target, whether the scene makes it follow its container; this is
    // compared beside previewState.
    auto follows = [](const PreviewScene &scene) {
        QList<bool> result;
        for (int t = 0; t < PreviewScene::FontTargetCount; ++t)
            result << scene.followsContainer(PreviewScene::FontTarget(t));
        return result;
    };

    Fixture f;
    for (int number : fontPickers) {
        FontComboBox *picker = f.form->settings().fontPicker(number);
        const int index = picker->findText("DejaVu Serif");
        QVERIFY(index >= 0);
        picker->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run
        // the handler a user's choice would run.
        emit picker->activated(index);
    }
    for (int line : colourLines)
        f.form->settings().colorPicker(line)->setColor(0x0000FF);
    // The changes must reach the preview, or the restore check below would prove nothing.
    QVERIFY(previewState(f.form->preview().scene()) != start);

    f.form->documentCommands().newSkin();
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.form->settings().fontPicker(1)->fontName(), QString("Tahoma"));
    // New restores the preview without starting the refresh timer.
    QVERIFY(!f.form->preview().updateTimer()->isActive());
    QCOMPARE(previewState(f.form->preview().scene()), start);
    QCOMPARE(follows(f.form->preview().scene()), follows(fresh.form->preview().scene()));
    // And the preview goes on from there as from a fresh start.
    f.form->settings().colorPicker(19)->setColor(0x00FF00);
    fresh.form->settings().colorPicker(19)->setColor(0x00FF00);
    QCOMPARE(previewState(f.form->preview().scene()), previewState(fresh.form->preview().scene()));
}

void TestMainWindow::openLoadsAndStartsRefresh()
{
    Fixture f;
    QTemporaryDir in;
    const QString path = in.filePath("blue.vrk");
    QVERIFY(writeBytes(path, skinWithLine(15, "255")));
    f.dialogs.openAnswers.push_back(path);
    f.form->documentCommands().openSkin();
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.dialogs.openDialogs, QStringList{"JvOpenDialog1"});
    QCOMPARE(f.dialogs.fileOptions.front().filterText, QString("Скин Vorim"));
    QCOMPARE(f.dialogs.fileOptions.front().filterPattern, QString("*.vrk *.zip"));   // skins and package archives
    // A name typed without an extension is opened as typed.
    QCOMPARE(f.dialogs.fileOptions.front().defaultSuffix, QString());
    QCOMPARE(f.form->session().skinFileName(), path);
    QCOMPARE(statusText(*f.form), path);
    // hasOpened is true only after a successful Open; several tests use it to tell whether Open
    // went through.
    QVERIFY(f.form->session().hasOpened());
    QCOMPARE(f.form->settings().colorPicker(15)->color(), 255);
    // Line 15 changed its picker and so is written back in decimal; the others are as read.
    QCOMPARE(f.form->session().document().lineText(15), QString("255"));
    QCOMPARE(f.form->session().document().lineText(16), QString("$00FF8000"));
    QCOMPARE(f.form->settings().fontPicker(1)->fontName(), QString("Tahoma"));
}

void TestMainWindow::openCancelledChangesNothing()
{
    Fixture f;
    // No open answer is queued, so the dialog returns nothing; name, state and errors stay as they
    // were.
    f.form->documentCommands().openSkin();
    QCOMPARE(f.form->session().skinFileName(), QString("NewSkin.vrk"));
    QVERIFY(!f.form->session().hasOpened());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestMainWindow::openMissingFile()
{
    Fixture f;
    QTemporaryDir in;
    const QString path = in.filePath("gone.vrk");
    f.dialogs.openAnswers.push_back(path);
    f.form->documentCommands().openSkin();
    // The message joins the file name with the system's reason text, and the failed Open leaves
    // the document at its defaults.
    QCOMPARE(f.dialogs.errors,
             QStringList{QString("Cannot open file \"%1\". Нет такого файла или папки.").arg(path)});
    QCOMPARE(f.form->session().skinFileName(), QString("NewSkin.vrk"));
    QCOMPARE(statusText(*f.form), QString("NewSkin.vrk"));
    QVERIFY(!f.form->session().hasOpened());
    QVERIFY(f.form->session().document() == SkinDocument::defaults());
}

void TestMainWindow::openShortFile()
{
    Fixture f;
    QTemporaryDir in;
    const QString path = in.filePath("short.vrk");
    QByteArray text = skinWithLine(39, "255", 40).replace("$006F2F0C", "123");
    QVERIFY(writeBytes(path, text));
    // Picker 31 is changed first, to show that Open still sets it even though it is handled after
    // the failing pickers.
    f.form->settings().colorPicker(31)->setColor(0x0F0F0F);
    f.dialogs.openAnswers.push_back(path);
    f.form->documentCommands().openSkin();
    // Lines 40 and on are missing: the picker of line 40 fails on the empty text.
    QCOMPARE(f.dialogs.errors, QStringList{"'' is not a valid integer value."});
    // The refresh stops at line 41, which is missing too: the message is not shown again.
    f.form->preview().refresh();
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(statusText(*f.form), path);
    QVERIFY(f.form->session().hasOpened());
    // The document keeps the 40 lines it read and is not padded to the full count.
    QCOMPARE(f.form->session().document().lineCount(), 40);
    QCOMPARE(f.form->settings().colorPicker(10)->color(), 123);
    QCOMPARE(f.form->settings().colorPicker(39)->color(), 255);
    // Line 31's picker comes last, after the failing ones, and shows its line all the same;
    // the pickers of the missing lines keep what they showed.
    QCOMPARE(f.form->settings().colorPicker(31)->color(), parseColor(SkinDocument::defaults().line(31)));
    for (int line = 40; line <= 44; ++line)
        QCOMPARE(f.form->settings().colorPicker(line)->color(), parseColor(SkinDocument::defaults().line(line)));
    // A colour chosen for a line the document does not have is lost, and says so.
    f.form->settings().colorPicker(42)->setColor(0x00FF00);
    // No line is appended: setting picker 42 raises the same empty-text error, and the document
    // stays at 40 lines.
    QCOMPARE(f.form->session().document().lineCount(), 40);
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(f.dialogs.errors.back(), QString("'' is not a valid integer value."));
}

void TestMainWindow::openBadColourLine()
{
    Fixture f;
    QTemporaryDir in;
    const QString path = in.filePath("bad.vrk");
    // Starts from the defaults so only the lines set below differ.
    SkinDocument file = SkinDocument::defaults();
    file.setLine(1, u"255");
    file.setLine(20, u"abc");
    file.setLine(31, u"$00FFFFFF");   // white; its picker comes last
    // Lines from FirstFontLine up to SkinLineCount hold font names; all are set to one face.
    for (int line = FirstFontLine; line < SkinLineCount; ++line)
        file.setLine(line, u"DejaVu Serif");
    QVERIFY(writeBytes(path, file.toFileBytes()));
    // Remembered so the test can check that the bad line leaves its picker untouched.
    const ColorValue shownBefore = f.form->settings().colorPicker(20)->color();
    f.dialogs.openAnswers.push_back(path);
    f.form->documentCommands().openSkin();
    QCOMPARE(f.dialogs.errors, QStringList{"'abc' is not a valid integer value."});
    // The failing picker keeps what it showed; every other picker shows its own line.
    QCOMPARE(f.form->settings().colorPicker(20)->color(), shownBefore);
    QCOMPARE(f.form->settings().colorPicker(19)->color(), parseColor(u"$00F7DFD6"));
    QCOMPARE(f.form->settings().colorPicker(1)->color(), 255);
    QCOMPARE(f.form->settings().colorPicker(21)->color(), parseColor(u"$00FCFCFC"));
    QCOMPARE(f.form->settings().colorPicker(31)->color(), 0x00FFFFFF);
    for (int number = 1; number <= 10; ++number)
        QCOMPARE(f.form->settings().fontPicker(number)->fontName(), QString("DejaVu Serif"));
    // The document holds the file, and the refresh stops at the line without saying so again.
    // (a picker that changed writes its line back in decimal)
    QCOMPARE(f.form->session().document().lineText(31), QString::number(0x00FFFFFF));
    // The bad text stays in the document as read.
    QCOMPARE(f.form->session().document().lineText(20), QString("abc"));
    QVERIFY(f.form->session().hasOpened());
    f.form->preview().refresh();
    QCOMPARE(f.dialogs.errors.size(), 1);
}

void TestMainWindow::openThenSaveUnderAnotherName()
{
    Fixture f;
    QTemporaryDir dir;
    const QString first = dir.filePath("first.vrk");
    const QString second = dir.filePath("second.vrk");
    f.form->settings().colorPicker(2)->setColor(0x123456);   // the picker shows another colour before Open
    // The file written holds exactly the defaults.
    SkinDocument::defaults().saveToFile(first);
    f.dialogs.openAnswers.push_back(first);
    f.form->documentCommands().openSkin();
    f.dialogs.saveAnswers.push_back(second);
    f.form->documentCommands().saveSkin();
    SkinDocument expected = SkinDocument::defaults();
    expected.setLine(2, QString::number(parseColor(u"$00F3A080")));
    QCOMPARE(readBytes(second), expected.toFileBytes());
}

void TestMainWindow::saveFailure()
{
    Fixture f;
    QTemporaryDir dir;
    // The folder "missing" does not exist, so creating the file fails.
    const QString path = dir.filePath("missing/c.vrk");
    f.dialogs.saveAnswers.push_back(path);
    f.form->documentCommands().saveSkin();
    QCOMPARE(f.dialogs.errors.size(), 1);
    // The message starts with the file name and ends with a full stop; the reason between comes
    // from the system.
    QVERIFY(f.dialogs.errors.front().startsWith(QString("Cannot create file \"%1\". ").arg(path)));
    QVERIFY(f.dialogs.errors.front().endsWith("."));
    // The skin keeps its name and stays unsaved.
    QCOMPARE(f.form->session().skinFileName(), QString("NewSkin.vrk"));
    QCOMPARE(statusText(*f.form), QString("NewSkin.vrk"));
    QVERIFY(f.form->session().skinFile().isEmpty());
    // The folder under Skins named after the file is made only after a successful save.
    QVERIFY(!QFileInfo::exists(f.exePath("Skins/c.vrk")));
}

// What the save dialog offers: nothing of its own (the name chosen in it last) until the
// skin has a file, then that file, whichever skin was saved last elsewhere.
void TestMainWindow::saveOffersTheSkinsOwnFile_data()
{
    QTest::addColumn<QStringList>("steps");   // open:NAME, save:NAME, new; NAME in a temporary folder
    QTest::addColumn<QString>("offered");     // "" or a NAME
    QTest::newRow("at start") << QStringList{} << QString();
    QTest::newRow("after Open") << QStringList{"open:serif.vrk"} << "serif.vrk";
    // An Open that reports a bad line still gives the skin its file.
    QTest::newRow("after Open of a file with a bad line") << QStringList{"open:bad.vrk"} << "bad.vrk";
    QTest::newRow("another skin saved, then Open")
        << QStringList{"save:other.vrk", "open:serif.vrk"} << "serif.vrk";
    QTest::newRow("after Save") << QStringList{"save:other.vrk"} << "other.vrk";
    QTest::newRow("Open, then Save under another name")
        << QStringList{"open:serif.vrk", "save:copy.vrk"} << "copy.vrk";
    QTest::newRow("Open, then New") << QStringList{"open:serif.vrk", "new"} << QString();
    // An Open that cannot read its file leaves the skin with the file of the previous Open.
    QTest::newRow("Open, then an Open that cannot read its file")
        << QStringList{"open:serif.vrk", "open:gone.vrk"} << "serif.vrk";
    // A failed save also leaves the skin's file unchanged.
    QTest::newRow("Open, then a Save that fails")
        << QStringList{"open:serif.vrk", "save:missing/x.vrk"} << "serif.vrk";
}

void TestMainWindow::saveOffersTheSkinsOwnFile()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, offered);
    Fixture f;
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("serif.vrk"), skinWithLine(52, "DejaVu Serif")));
    QVERIFY(writeBytes(dir.filePath("bad.vrk"), skinWithLine(20, "abc")));
    for (const QString &step : steps) {
        // section(':', 1) gives the text after the colon, or an empty string for "new".
        const QString name = step.section(':', 1);
        if (step.startsWith("open:")) {
            f.dialogs.openAnswers.push_back(dir.filePath(name));
            f.form->documentCommands().openSkin();
        } else if (step.startsWith("save:")) {
            f.dialogs.saveAnswers.push_back(dir.filePath(name));
            f.form->documentCommands().saveSkin();
        } else {
            f.form->documentCommands().newSkin();
        }
    }
    // Options from the earlier steps are cleared so only the last dialog's options are checked.
    f.dialogs.fileOptions.clear();
    // No save answer is queued, so only the offered path and name are recorded.
    f.form->documentCommands().saveSkin();   // cancelled
    QCOMPARE(f.dialogs.fileOptions.size(), 1);
    QCOMPARE(f.dialogs.fileOptions.front().offeredPath, offered.isEmpty() ? QString() : dir.filePath(offered));
    // A skin without a file of its own is offered under the new skin's name, never another's.
    QCOMPARE(f.dialogs.fileOptions.front().offeredName, QString("NewSkin.vrk"));
}

// Save replaces another skin's file only when the user says so; the skin's own file it
// replaces unasked.
void TestMainWindow::saveAsksBeforeReplacingAnotherFile()
{
    Fixture f;
    QTemporaryDir dir;
    const QString red = dir.filePath("red.vrk");
    const QByteArray redSkin = skinWithLine(1, "255");
    QVERIFY(writeBytes(red, redSkin));
    f.dialogs.openAnswers.push_back(red);
    f.form->documentCommands().openSkin();
    // A picker change after Open; saving onto the skin's own file must not ask before replacing
    // it.
    f.form->settings().colorPicker(2)->setColor(255);
    f.dialogs.saveAnswers.push_back(red);
    f.form->documentCommands().saveSkin();
    QCOMPARE(f.dialogs.replaceQuestions, QStringList());
    QCOMPARE(readBytes(red), f.form->session().document().toFileBytes());
    // Kept to show that the cancelled save below leaves the file untouched.
    const QByteArray saved = readBytes(red);

    // New, then Save onto red.vrk: asked; "Отмена" shows the dialog again at that name, and
    // cancelling it writes nothing.
    f.form->documentCommands().newSkin();
    f.dialogs.fileOptions.clear();
    f.dialogs.saveAnswers.push_back(red);
    // One save answer and no replace answer are queued: the question is declined, the dialog shows
    // again at red.vrk and, with no answer left, is cancelled.
    f.form->documentCommands().saveSkin();
    QCOMPARE(f.dialogs.replaceQuestions, QStringList{red});
    QCOMPARE(f.dialogs.saveDialogs.size(), 3);   // the first Save, this one and its second showing
    QCOMPARE(f.dialogs.fileOptions.size(), 2);
    QCOMPARE(f.dialogs.fileOptions.back().offeredPath, red);
    QCOMPARE(readBytes(red), saved);
    QCOMPARE(f.form->session().skinFileName(), QString("NewSkin.vrk"));

    // "Заменить": written.
    f.dialogs.saveAnswers.push_back(red);
    // This time the replace question is answered yes.
    f.dialogs.replaceAnswers.push_back(true);
    f.form->documentCommands().saveSkin();
    QCOMPARE(readBytes(red), f.form->session().document().toFileBytes());
    // The replaced file becomes the skin's own file.
    QCOMPARE(f.form->session().skinFile(), red);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestMainWindow::escapeClosesOpenListOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("font list") << "JvFontComboBox1";
    QTest::newRow("preview drop-down box") << "ComboBox1";
}

// Esc is "Выход", but with a list open it closes the list and nothing else.
void TestMainWindow::escapeClosesOpenListOnly()
{
    QFETCH(QString, box);
    Fixture f;
    f.form->show();
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // Both names must be found as QComboBox, the font picker included.
    auto *combo = f.form->findChild<QComboBox *>(box);
    QVERIFY(combo);
    combo->setFocus();
    combo->showPopup();
    // The popup list is in its own top-level window, so that window's visibility shows whether the
    // list is open.
    QWidget *list = combo->view()->window();
    QTRY_VERIFY(list->isVisible());
    // The key goes to the focused widget, as a real key press would, and not to the form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(f.form->isVisible());

    // With the list closed, the same key reaches exit1 and closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!f.form->isVisible());
}

void TestMainWindow::savesOntoAPipeRefused_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("skin") << false;
    QTest::newRow("picture") << true;
}

void TestMainWindow::savesOntoAPipeRefused()
{
    QFETCH(bool, picture);
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(picture ? "pipe.bmp" : "pipe.vrk");
    // mkfifo makes a named pipe at the path; opening it for writing would block until a reader
    // appears.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    f.dialogs.saveAnswers.push_back(path);
    f.dialogs.replaceAnswers.push_back(true);   // the pipe is there: replace it
    // A save that waited for a reader would hold the test: end it as a failure instead.
    ::alarm(60);
    if (picture)
        f.form->documentCommands().savePicture();
    else
        f.form->documentCommands().saveSkin();
    ::alarm(0);
    QCOMPARE(f.dialogs.errors, QStringList{QString("Cannot create file \"%1\". Это не обычный файл.").arg(path)});
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The pipe must still be there: refusing it also means not replacing it.
    QVERIFY(S_ISFIFO(st.st_mode));
}

void TestMainWindow::savesOnAFullDisk_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("skin") << false;
    QTest::newRow("picture") << true;
}

// A disk that fills up during Save: the box names the file and the reason in Russian, the old
// file is whole and nothing is left beside it.
void TestMainWindow::savesOnAFullDisk()
{
    QFETCH(bool, picture);
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(picture ? "panel.bmp" : "skin.vrk");
    // A three-byte old file that the failed save must leave whole.
    QVERIFY(writeBytes(path, "old"));
    f.dialogs.saveAnswers.push_back(path);
    f.dialogs.replaceAnswers.push_back(true);
    {
        // While disk is in scope the test expects writes to run out of room; the inner scope ends
        // it before the checks.
        FullDisk disk(64);
        QVERIFY(disk.ok());
        if (picture)
            f.form->documentCommands().savePicture();
        else
            f.form->documentCommands().saveSkin();
    }
    QCOMPARE(f.dialogs.errors,
             QStringList{QString("Stream write error in file \"%1\". Файл слишком велик.").arg(path)});
    QCOMPARE(readBytes(path), QByteArray("old"));
    // Only the old file is left; any temporary file the save made, hidden ones included, must be
    // gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(path).fileName()});
}

void TestMainWindow::saveMakesFolderNamedAfterFile()
{
    Fixture f;
    QTemporaryDir dir;
    f.dialogs.saveAnswers.push_back(dir.filePath("Blue.vrk"));
    f.form->documentCommands().saveSkin();
    // The folder under Skins is named with the extension: Blue.vrk.
    QVERIFY(QFileInfo(f.exePath("Skins/Blue.vrk")).isDir());
    // nullopt cancels the dialog, so the skin keeps the name of the first save.
    f.dialogs.saveAnswers.push_back(std::nullopt);
    f.form->documentCommands().saveSkin();
    QCOMPARE(f.form->session().skinFileName(), dir.filePath("Blue.vrk"));
}

void TestMainWindow::buildAndAboutShowDialogsModally()
{
    Fixture f;
    QDialog info;
    QDialog about;
    int made = 0;
    // The factories count their calls: each dialog is made on first use and then reused, so three
    // showings make two dialogs.
    f.form->setSkinInfoDialog([&info, &made] { ++made; return &info; });
    f.form->setAboutBox([&about, &made] { ++made; return &about; });
    // Setting the factories makes no dialog yet.
    QCOMPARE(made, 0);
    f.form->buildPackage();
    f.form->showAbout();
    f.form->buildPackage();
    // modals records each dialog shown modally, in the order shown.
    QCOMPARE(f.dialogs.modals, (QList<QDialog *>{&info, &about, &info}));
    QCOMPARE(made, 2);
}

void TestMainWindow::refreshReportsFailingLineOnce()
{
    Fixture f;
    QTemporaryDir in;
    const QString path = in.filePath("late.vrk");
    QVERIFY(writeBytes(path, skinWithLine(20, "20")));
    f.dialogs.openAnswers.push_back(path);
    f.form->documentCommands().openSkin();
    QVERIFY(f.dialogs.errors.isEmpty());

    // Writing to the document directly bypasses the picker, so only the refresh sees the bad text.
    f.form->session().document().setLine(20, u"oops");
    for (int i = 0; i < 5; ++i)
        f.form->preview().refresh();
    // Five refreshes over the same bad text give a single message.
    QCOMPARE(f.dialogs.errors, QStringList{"'oops' is not a valid integer value."});

    f.form->session().document().setLine(20, u"oops2");
    f.form->preview().refresh();
    f.form->preview().refresh();
    // A different bad text on the same line is reported again, once.
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(f.dialogs.errors.back(), QString("'oops2' is not a valid integer value."));

    // Fixed by choosing a colour in the line's picker.
    f.form->settings().colorPicker(20)->setColor(0x00FF00);
    f.form->preview().refresh();
    // The picker wrote a valid decimal line, so the refresh has nothing to report.
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(f.form->session().document().lineText(20), QString::number(0x00FF00));
}

void TestMainWindow::pictureClearAndNew()
{
    Fixture f;
    // A freshly started window already has a background picture.
    QVERIFY(!f.form->session().background().isEmpty());
    QTemporaryDir dir;
    f.dialogs.saveAnswers.push_back(dir.filePath("start.bmp"));
    f.form->documentCommands().savePicture();
    // The starting picture saved as BMP has exactly this many bytes.
    QCOMPARE(readBytes(dir.filePath("start.bmp")).size(), 1954);

    f.dialogs.openAnswers.push_back(dir.filePath("start.bmp"));
    f.form->documentCommands().loadPicture();
    // Loading shows the file name in PictureLabel.
    QCOMPARE(f.form->findChild<QLabel *>("PictureLabel")->text(), QString("start.bmp"));

    f.form->documentCommands().clearPicture();
    QVERIFY(f.form->session().background().isEmpty());
    // Clearing empties the background but leaves the name in the label.
    QCOMPARE(f.form->findChild<QLabel *>("PictureLabel")->text(), QString("start.bmp"));
    QVERIFY(writeBytes(dir.filePath("keep.bmp"), "keep"));
    f.dialogs.saveAnswers.push_back(dir.filePath("keep.bmp"));
    f.form->documentCommands().savePicture();
    // With no background, savePicture writes nothing and the existing file keeps its bytes.
    QCOMPARE(readBytes(dir.filePath("keep.bmp")), QByteArray("keep"));

    f.dialogs.openAnswers.push_back(dir.filePath("start.bmp"));
    f.form->documentCommands().loadPicture();
    f.form->documentCommands().newSkin();
    // New clears both the background and the label.
    QVERIFY(f.form->session().background().isEmpty());
    QCOMPARE(f.form->findChild<QLabel *>("PictureLabel")->text(), QString());

    // sky.jpg does not exist: the extension is refused before any read, and the background stays
    // empty.
    f.dialogs.openAnswers.push_back(dir.filePath("sky.jpg"));
    f.form->documentCommands().loadPicture();
    QCOMPARE(f.dialogs.errors.back(), QString("Unknown picture file extension (.jpg)"));
    QVERIFY(f.form->session().background().isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
