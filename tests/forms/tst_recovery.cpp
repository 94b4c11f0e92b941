/*
 * Tests how unsaved work is kept as recovery files and offered back at a later start. An Editor is
 * a MainWindow with scripted dialogs and a RecoveryStore on a given state folder. A change starts
 * the unsaved-work timer, whose timeout writes the editor's own .recovery file; keepNow writes at
 * once. offerLeftBehind shows a message bar for files no running editor still holds. Several
 * Editors on one folder stand for several runs. One test starts this same executable again as a
 * child editor, which main recognises by VSC_CHILD_STATE, and kills it so that its file is left
 * behind.
 */
#include "FakeDialogs.h"
#include "WindowFixture.h"
#include "MessageBar.h"
#include "OfficeColorButton.h"
#include "RecoveryStore.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <cstdio>
#include <iostream>

using namespace vsc;

namespace {

// An editor of its own: scripted dialogs, an empty folder for the executable's, and its unsaved
// work kept in the given state folder.
struct Editor
{
    // Declared before form because form's constructor is given exeDir.path(); members are built in
    // declaration order.
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> form;

    explicit Editor(const QString &stateFolder)
        : form(std::make_unique<MainWindow>(dialogs, exeDir.path() + "/"))
    {
        // The store is attached after construction. A window without one keeps nothing and offers
        // nothing, as noBarWithoutRecoveries checks.
        form->unsavedWork().setStore(std::make_unique<RecoveryStore>(stateFolder));
    }
    QTimer *timer() const { return form->unsavedWork().timer(); }
    // Stays empty until this editor has written its first recovery.
    QString ownFile() const { return form->unsavedWork().store()->ownFile(); }
    // Checks the hidden flag rather than visibility, so the answer is the same whether or not the
    // window was shown.
    bool barShown() const { return !form->findChild<QWidget *>("MessageArea")->isHidden(); }
    QString barText() const { return form->recoveryOffer().messageBar()->text(); }
    // The button is found by name, such as RestoreRecovery, DeleteRecovery or DismissRecovery.
    void press(const char *button) const { QTest::mouseClick(form->recoveryOffer().messageBar()->button(button), Qt::LeftButton); }
    void loadPicture(const QString &path)
    {
        // The answer is queued before loadPicture asks the fake open dialog for a file.
        dialogs.openAnswers.push_back(path);
        form->documentCommands().loadPicture();
    }
};

QStringList recoveriesIn(const QString &folder)
{
    // Only *.recovery files count; files set aside as *.damaged do not.
    return QDir(folder).entryList({"*.recovery"}, QDir::Files);
}

// Run as a child editor: changes line 7 to the colour given, says so on its output once the
// change is kept, then runs until it is killed.
int runChildEditor()
{
    // The state folder and the colour come from the environment the parent test sets.
    Editor editor(qEnvironmentVariable("VSC_CHILD_STATE"));
    editor.form->show();
    editor.form->settings().colorPicker(7)->setColor(qEnvironmentVariableIntValue("VSC_CHILD_COLOUR"));
    QObject::connect(editor.timer(), &QTimer::timeout, [] {
        // std::endl flushes, so the parent reads "kept" before it kills the child. There is only
        // one change, so the timer fires once.
        std::cout << "kept" << std::endl;
    });
    // Runs until the parent kills it, so it never returns in the test.
    return QApplication::exec();
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void keptAfterAChangeAndNotWhileIdle();
    void removedWhenNothingIsUnsaved_data();
    void removedWhenNothingIsUnsaved();
    void savedPictureCountsAsSaved();
    void closingKeepsTheLastChange();
    void restoredByteForByteAsOneUndoStep();
    void killedEditorsWorkIsOffered();
    void runningEditorsAreLeftAlone();
    void severalAreOfferedNewestFirst();
    void damagedRecoveryIsReportedAndSetAside();
    void noBarWithoutRecoveries();
    void workThatCannotBeKeptIsSaidOnceInTheStatusBar();
};

void TestRecovery::keptAfterAChangeAndNotWhileIdle()
{
    QTemporaryDir state;
    Editor editor(state.path());
    // Nothing runs and nothing is written while nothing changes.
    QVERIFY(!editor.timer()->isActive());
    // No file exists before the first change.
    QVERIFY(editor.ownFile().isEmpty());

    editor.form->settings().colorPicker(3)->setColor(0x123456);
    editor.form->settings().colorPicker(4)->setColor(0x654321);
    // The second change comes before the timer fires, so it joins the first pending write instead
    // of adding another.
    QVERIFY(editor.timer()->isActive());
    QVERIFY(editor.timer()->isSingleShot());
    QVERIFY(editor.timer()->interval() <= 1000);
    QSignalSpy fired(editor.timer(), &QTimer::timeout);
    QTRY_VERIFY(!editor.timer()->isActive());
    // The two changes led to exactly one timeout and one write.
    QCOMPARE(fired.size(), 1);   // the two changes written once

    QCOMPARE(recoveriesIn(state.path()).size(), 1);
    // The file holds the document bytes, the skin's file name (NewSkin.vrk for an unsaved new
    // skin), the picture's kind and bytes, and the time of writing.
    const std::optional<Recovery> kept = parseRecoveryFile(readBytes(editor.ownFile()));
    QVERIFY(kept);
    QCOMPARE(kept->document, editor.form->session().document().toFileBytes());
    QCOMPARE(kept->skinFileName, QString("NewSkin.vrk"));
    QCOMPARE(kept->pictureKind, QByteArray("bitmap"));
    QCOMPARE(kept->picture, editor.form->session().background().fileBytes());
    // Up to 600 seconds of difference between the written time and now is accepted.
    QVERIFY(qAbs(kept->written.secsTo(QDateTime::currentDateTimeUtc())) < 600);

    // Idle again: no timer.
    QCoreApplication::processEvents();
    // Writing the file is not itself a change, so the timer does not start again.
    QVERIFY(!editor.timer()->isActive());
}

void TestRecovery::removedWhenNothingIsUnsaved_data()
{
    QTest::addColumn<QString>("command");
    // 0 where the command leaves nothing unsaved. 1 where Open or New set the replaced work aside
    // as a recovery of its own.
    QTest::addColumn<int>("kept");   // recoveries of replaced work left after the command
    QTest::newRow("undo back to the start") << "undo" << 0;
    QTest::newRow("save") << "save" << 0;
    QTest::newRow("open") << "open" << 1;
    QTest::newRow("new") << "new" << 1;
}

// The editor's own recovery goes once nothing is unsaved; what New and Open replace is kept
// as a recovery of its own.
void TestRecovery::removedWhenNothingIsUnsaved()
{
    QFETCH(QString, command);
    QFETCH(int, kept);
    QTemporaryDir state;
    QTemporaryDir files;
    Editor editor(state.path());
    editor.form->settings().colorPicker(3)->setColor(0x123456);
    // Writes straight away so the test need not wait for the timer.
    editor.form->unsavedWork().keepNow();
    QCOMPARE(recoveriesIn(state.path()).size(), 1);
    const QByteArray changed = editor.form->session().document().toFileBytes();

    if (command == "undo") {
        editor.form->session().undo();
        // The undo is itself a change, so the test waits for whatever the timer then does before
        // checking.
        QTRY_VERIFY(!editor.timer()->isActive());
    } else if (command == "save") {
        editor.dialogs.saveAnswers.push_back(files.filePath("saved.vrk"));
        editor.form->documentCommands().saveSkin();
    } else if (command == "open") {
        const QString path = files.filePath("a.vrk");
        QVERIFY(writeBytes(path, SkinDocument::defaults().toFileBytes()));
        editor.form->documentCommands().openSkinFile(path);
    } else {
        editor.form->documentCommands().newSkin();
    }
    QCOMPARE(editor.dialogs.errors, QStringList());
    QVERIFY(!editor.timer()->isActive());
    // In every case the editor's own file is gone afterwards.
    QVERIFY(!QFileInfo::exists(editor.ownFile()));
    const QStringList left = recoveriesIn(state.path());
    QCOMPARE(left.size(), kept);
    // held() lists the same set-aside recoveries the folder shows.
    QCOMPARE(int(editor.form->unsavedWork().held().size()), kept);
    if (kept)
        QCOMPARE(parseRecoveryFile(readBytes(state.filePath(left.front())))->document, changed);

    // Work after it is kept again, and a change of the picture alone counts (New already
    // emptied it).
    editor.form->documentCommands().clearPicture();
    QTRY_VERIFY(!editor.timer()->isActive());
    QCOMPARE(recoveriesIn(state.path()).size(), kept + (command == "new" ? 0 : 1));
}

void TestRecovery::savedPictureCountsAsSaved()
{
    QTemporaryDir state;
    QTemporaryDir files;
    const QString loaded = files.filePath("a.bmp");
    // Passing the starting picture through bitmap bytes into a file means that loading it back
    // yields the picture the editor started with.
    Picture::fromBitmapBytes(Picture::startingGradient().fileBytes()).saveToFile(loaded);
    Editor editor(state.path());
    editor.form->documentCommands().clearPicture();
    editor.loadPicture(loaded);
    QTRY_VERIFY(!editor.timer()->isActive());
    // Clearing and then loading the starting picture again leaves nothing unsaved, so no file is
    // written.
    QCOMPARE(recoveriesIn(state.path()), QStringList());   // the picture it started with

    // Another picture, saved: the picture counts as saved from then on.
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(files.filePath("red.bmp"), "BMP"));
    // A different 3×2 picture is unsaved work: one recovery.
    editor.loadPicture(files.filePath("red.bmp"));
    QTRY_VERIFY(!editor.timer()->isActive());
    QCOMPARE(recoveriesIn(state.path()).size(), 1);
    editor.form->settings().colorPicker(3)->setColor(3);
    editor.dialogs.saveAnswers.push_back(files.filePath("saved.bmp"));
    editor.form->documentCommands().savePicture();
    QTRY_VERIFY(!editor.timer()->isActive());
    // Saving the picture alone does not cover the colour change, so the recovery stays.
    QCOMPARE(recoveriesIn(state.path()).size(), 1);   // the colour is still unsaved
    editor.form->session().undo();
    QTRY_VERIFY(!editor.timer()->isActive());
    // Undoing the colour leaves only the saved picture, which now counts as saved, so the recovery
    // goes. The picture stays 3×2.
    QCOMPARE(recoveriesIn(state.path()), QStringList());
    QCOMPARE(editor.dialogs.errors, QStringList());
    QCOMPARE(editor.form->session().background().size(), QSize(3, 2));
}

void TestRecovery::closingKeepsTheLastChange()
{
    QTemporaryDir state;
    QString own;
    {
        Editor editor(state.path());
        editor.form->show();
        editor.form->settings().colorPicker(9)->setColor(0xABCDEF);
        QVERIFY(editor.timer()->isActive());
        // Closing writes the pending change at once and stops the timer, and the file survives the
        // editor's destruction.
        editor.form->close();   // Esc and the window's close button end here
        QVERIFY(!editor.timer()->isActive());
        own = editor.ownFile();
        QVERIFY(QFileInfo::exists(own));
        QCOMPARE(parseRecoveryFile(readBytes(own))->document, editor.form->session().document().toFileBytes());
    }
    QVERIFY(QFileInfo::exists(own));   // left for the next start
}

void TestRecovery::restoredByteForByteAsOneUndoStep()
{
    QTemporaryDir state;
    QTemporaryDir files;
    const QString skin = files.filePath("Blue.vrk");
    SkinDocument blue = SkinDocument::defaults();
    blue.setLine(0, QStringLiteral("Blue"));
    blue.setLine(53, QStringLiteral("tahoma"));   // kept in its own form
    // Written as a plain file, so restoring can be checked byte for byte against a document that
    // did not come from defaults.
    QVERIFY(writeBytes(skin, blue.toFileBytes()));
    // A non-ASCII picture name checks that the name survives restore, in the label below.
    const QString pictureFile = files.filePath("фон.bmp");
    Picture::startingGradient().saveToFile(pictureFile);

    QByteArray document;
    QByteArray picture;
    {
        Editor first(state.path());
        first.form->documentCommands().openSkinFile(skin);
        first.form->settings().colorPicker(5)->setColor(0x00FF00);
        first.loadPicture(pictureFile);
        QCOMPARE(first.dialogs.errors, QStringList());
        // Waits for the timed write; the editor is then destroyed without close, leaving its file.
        QTRY_VERIFY(!first.timer()->isActive());
        document = first.form->session().document().toFileBytes();
        picture = first.form->session().background().fileBytes();
        QVERIFY(document.contains("\r\ntahoma\r\n"));
    }

    Editor next(state.path());
    next.form->show();
    QCOMPARE(next.form->session().history().undoCount(), 0);
    const QByteArray startDocument = next.form->session().document().toFileBytes();
    const QByteArray startPicture = next.form->session().background().fileBytes();
    // A fresh editor has opened nothing, and offering leaves it that way.
    QVERIFY(!next.form->session().hasOpened());
    next.form->unsavedWork().offerLeftBehind();
    QVERIFY(next.barShown());
    QVERIFY2(next.barText().startsWith("Несохранённый скин «Blue.vrk» от "), qPrintable(next.barText()));
    QVERIFY(next.barText().endsWith(" можно восстановить"));
    // The bar shows the written date as dd.MM.yyyy, here today's date.
    QVERIFY(next.barText().contains(QDate::currentDate().toString("dd.MM.yyyy")));
    QVERIFY(!next.form->session().hasOpened());   // offering changes nothing

    next.press("RestoreRecovery");
    QVERIFY(!next.barShown());
    QCOMPARE(next.form->session().document().toFileBytes(), document);
    QCOMPARE(next.form->session().skinFileName(), skin);
    QCOMPARE(next.form->session().background().fileBytes(), picture);
    QCOMPARE(next.form->findChild<QLabel *>("PictureLabel")->text(), QString("фон.bmp"));
    QCOMPARE(next.form->settings().colorPicker(5)->color(), ColorValue(0x00FF00));
    QVERIFY(next.form->session().hasOpened());
    // The work is this editor's own now; the left recovery is gone.
    QCOMPARE(recoveriesIn(state.path()), QStringList({QFileInfo(next.ownFile()).fileName()}));
    QCOMPARE(parseRecoveryFile(readBytes(next.ownFile()))->document, document);

    // The whole restore is one undo step. Undo brings back the start document, the picture and the
    // NewSkin.vrk name; redo repeats it.
    QCOMPARE(next.form->session().history().undoCount(), 1);
    next.form->session().undo();
    QCOMPARE(next.form->session().document().toFileBytes(), startDocument);
    QCOMPARE(next.form->session().background().fileBytes(), startPicture);
    QCOMPARE(next.form->session().skinFileName(), QString("NewSkin.vrk"));
    next.form->session().redo();
    QCOMPARE(next.form->session().document().toFileBytes(), document);
}

void TestRecovery::killedEditorsWorkIsOffered()
{
    QTemporaryDir state;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VSC_CHILD_STATE", state.path());
    environment.insert("VSC_CHILD_COLOUR", QString::number(0x00C0FFEE & 0xFFFFFF));
    // Its temporary folders, which the kill leaves behind, go with the state folder.
    QVERIFY(QDir(state.path()).mkpath(QStringLiteral("tmp")));
    // The child's Editor makes a QTemporaryDir for its executable folder. A killed process never
    // removes it, so it is placed inside the state folder.
    environment.insert("TMPDIR", state.path() + QStringLiteral("/tmp"));
    child.setProcessEnvironment(environment);
    // The child's errors pass through to this test's output, while its standard output is read for
    // "kept".
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test executable with no arguments; main turns it into the child editor.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    // Reads until "kept\n" arrives, giving up after 60 seconds without output.
    while (!said.contains("kept\n") && child.waitForReadyRead(60000))
        said += child.readAllStandardOutput();
    QCOMPARE(said, QByteArray("kept\n"));

    // While it runs, its work is not offered.
    {
        Editor meanwhile(state.path());
        meanwhile.form->unsavedWork().offerLeftBehind();
        // While the child is alive, its file is not offered.
        QVERIFY(!meanwhile.barShown());
    }
    child.kill();   // SIGKILL: nothing runs in the child after this
    QVERIFY(child.waitForFinished());
    // CrashExit confirms the child was killed, not ended, yet its recovery file is still there.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(recoveriesIn(state.path()).size(), 1);

    Editor next(state.path());
    next.form->unsavedWork().offerLeftBehind();
    // Once the child is gone its file is offered, under NewSkin.vrk, the name of an unsaved new
    // skin.
    QVERIFY(next.barShown());
    QVERIFY(next.barText().contains("«NewSkin.vrk»"));
    next.press("RestoreRecovery");
    SkinDocument expected = SkinDocument::defaults();
    expected.setLine(7, QString::number(0x00C0FFEE & 0xFFFFFF));
    QCOMPARE(next.form->session().document().toFileBytes(), expected.toFileBytes());
    QVERIFY(!next.barShown());
}

void TestRecovery::runningEditorsAreLeftAlone()
{
    QTemporaryDir state;
    // Held in a unique_ptr so it can end midway through the test.
    auto first = std::make_unique<Editor>(state.path());
    Editor second(state.path());
    first->form->settings().colorPicker(1)->setColor(1);
    second.form->settings().colorPicker(2)->setColor(2);
    first->form->unsavedWork().keepNow();
    second.form->unsavedWork().keepNow();
    // Each editor writes its own file in the shared folder.
    QVERIFY(first->ownFile() != second.ownFile());
    QCOMPARE(recoveriesIn(state.path()).size(), 2);

    // Neither offers nor removes the other's.
    second.form->unsavedWork().offerLeftBehind();
    QVERIFY(!second.barShown());
    first->form->unsavedWork().offerLeftBehind();
    QVERIFY(!first->barShown());

    // Once the first has ended, the second offers exactly its work, and deleting it leaves
    // the second's own recovery.
    const QByteArray firstDocument = first->form->session().document().toFileBytes();
    // After the first editor ends, its file is no longer held, so the second offers it.
    first.reset();
    second.form->unsavedWork().offerLeftBehind();
    QVERIFY(second.barShown());
    Editor third(state.path());
    third.form->unsavedWork().offerLeftBehind();
    // The second already holds the offered file, so a third finds nothing to offer.
    QVERIFY(!third.barShown());   // taken by the second meanwhile
    second.press("DeleteRecovery");
    QVERIFY(!second.barShown());
    // Delete removes only the offered file. The second's own recovery stays, and its document was
    // not replaced.
    QCOMPARE(recoveriesIn(state.path()), QStringList({QFileInfo(second.ownFile()).fileName()}));
    QVERIFY(firstDocument != second.form->session().document().toFileBytes());
}

void TestRecovery::severalAreOfferedNewestFirst()
{
    QTemporaryDir state;
    QTemporaryDir files;
    for (const char *name : {"Old.vrk", "New.vrk"}) {
        const QString path = files.filePath(name);
        QVERIFY(writeBytes(path, SkinDocument::defaults().toFileBytes()));
        Editor ended(state.path());
        ended.form->documentCommands().openSkinFile(path);
        // 'O' and 'N' give two different values, so each editor has a change to keep.
        ended.form->settings().colorPicker(3)->setColor(name[0]);
        ended.form->unsavedWork().keepNow();
        // Told apart by their times, whatever the clock's resolution.
        Recovery kept = *parseRecoveryFile(readBytes(ended.ownFile()));
        // Fixed times make New.vrk the newer one however coarse the clock is.
        kept.written = QDateTime::fromMSecsSinceEpoch(name[0] == 'O' ? 1000000 : 2000000, Qt::UTC);
        QVERIFY(writeBytes(ended.ownFile(), recoveryFileBytes(kept)));
    }
    Editor next(state.path());
    next.form->unsavedWork().offerLeftBehind();
    QVERIFY(next.barText().contains("«New.vrk»"));
    // Deleting one shows the next older one. After the last, the bar closes and the folder is
    // empty.
    next.press("DeleteRecovery");
    QVERIFY(next.barShown());
    QVERIFY(next.barText().contains("«Old.vrk»"));
    next.press("DeleteRecovery");
    QVERIFY(!next.barShown());
    QCOMPARE(recoveriesIn(state.path()), QStringList());
}

void TestRecovery::damagedRecoveryIsReportedAndSetAside()
{
    QTemporaryDir state;
    // A left file that the store treats as damaged. Its bytes are checked again below as
    // left.damaged.
    QVERIFY(writeBytes(state.filePath("left.recovery"), "Vorim Skin Creator recovery 1\nwritten 9\n"));
    {
        Editor good(state.path());
        good.form->settings().colorPicker(3)->setColor(3);
        good.form->unsavedWork().keepNow();
        // A recovery whose picture does not read back is damaged too.
        Recovery kept = *parseRecoveryFile(readBytes(good.ownFile()));
        // Dated a day ahead, so it is the newest and is offered first.
        kept.written = QDateTime::currentDateTimeUtc().addDays(1);
        kept.picture = "not a bitmap";
        QVERIFY(writeBytes(good.ownFile(), recoveryFileBytes(kept)));
    }
    Editor next(state.path());
    next.form->unsavedWork().offerLeftBehind();
    // The one with the broken picture is the newest: offered, then found damaged at Restore.
    QCOMPARE(next.form->recoveryOffer().messageBar()->kind(), MessageBar::Kind::Information);
    const QByteArray before = next.form->session().document().toFileBytes();
    next.press("RestoreRecovery");
    QCOMPARE(next.form->session().document().toFileBytes(), before);
    QCOMPARE(next.form->session().history().undoCount(), 0);
    QCOMPARE(next.dialogs.errors, QStringList());
    // One warning per damaged file in turn, each naming where the file was set aside, each
    // dismissed.
    for (int shown = 0; shown < 2; ++shown) {
        QVERIFY(next.barShown());
        QCOMPARE(next.form->recoveryOffer().messageBar()->kind(), MessageBar::Kind::Warning);
        QVERIFY2(next.barText().contains("не читается"), qPrintable(next.barText()));
        QVERIFY(next.barText().contains(".damaged"));
        next.press("DismissRecovery");
    }
    QVERIFY(!next.barShown());
    // Nothing deleted: both kept aside, where the next start no longer meets them.
    QCOMPARE(recoveriesIn(state.path()), QStringList());
    // Both were renamed to .damaged; the left one keeps its bytes unchanged.
    QCOMPARE(QDir(state.path()).entryList({"*.damaged"}, QDir::Files).size(), 2);
    QCOMPARE(readBytes(state.filePath("left.damaged")), QByteArray("Vorim Skin Creator recovery 1\nwritten 9\n"));
}

void TestRecovery::noBarWithoutRecoveries()
{
    QTemporaryDir state;
    Editor editor(state.path());
    editor.form->show();
    // The size is noted to check that an offer with nothing to show does not resize the window.
    const QSize size = editor.form->size();
    editor.form->unsavedWork().offerLeftBehind();
    QVERIFY(!editor.barShown());
    QCOMPARE(editor.form->size(), size);
    // Without a store nothing is kept and nothing offered.
    QTemporaryDir exe;
    FakeDialogs dialogs;
    // A window with no store: a change starts no timer, and offering shows no bar.
    MainWindow bare(dialogs, exe.path() + "/");
    bare.settings().colorPicker(3)->setColor(3);
    QVERIFY(!bare.unsavedWork().timer()->isActive());
    bare.unsavedWork().offerLeftBehind();
    // isVisibleTo is used because this window was never shown.
    QVERIFY(!bare.findChild<QWidget *>("MessageArea")->isVisibleTo(&bare));
}

// A state folder that cannot be made: the status bar says so once, with no box, and the
// editor works on.
void TestRecovery::workThatCannotBeKeptIsSaidOnceInTheStatusBar()
{
    QTemporaryDir parent;
    const QString state = parent.filePath("state");
    // A plain file stands where the state folder would be made, so keeping fails.
    QVERIFY(writeBytes(state, "in the way"));
    Editor editor(state);
    QStatusBar *status = editor.form->findChild<QStatusBar *>("StatusBar1");
    editor.form->settings().colorPicker(3)->setColor(0x123456);
    editor.form->unsavedWork().keepNow();
    // The first failure names the folder in the status bar.
    QVERIFY2(status->currentMessage().contains(state), qPrintable(status->currentMessage()));
    status->clearMessage();
    editor.form->settings().colorPicker(4)->setColor(0x123456);
    editor.form->unsavedWork().keepNow();
    // After the message is cleared, a second failure adds nothing, and no error box appears at any
    // point.
    QCOMPARE(status->currentMessage(), QString());
    QCOMPARE(editor.dialogs.errors, QStringList());
}

// A main of its own rather than a test macro, so the same executable can also run as the child
// editor.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // As the editor names itself, which is not its executable's name: a lock must still tell a
    // running editor from a gone one.
    QCoreApplication::setApplicationName(QStringLiteral("Vorim Skin Creator"));
    // Only the child run has this variable set.
    if (qEnvironmentVariableIsSet("VSC_CHILD_STATE"))
        return runChildEditor();
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
