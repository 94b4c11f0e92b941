/*
 * Checks that dropping files on the main window does what the matching menu command does, and that
 * every other drop is refused. Each case builds separate windows, one per route (the menu command
 * with a fake open answer, a drop, and for packages also the command line), and compares them
 * through windowState snapshots. dragAndDrop sends enter, move and drop events straight to the
 * form and then runs the event loop, because the file is taken only after the drop returns.
 * FileDrop::actionFor is checked beside the events, so its verdict on the data and the window's
 * handling of the drop must agree.
 */
#include "FakeDialogs.h"
#include "PackageArchive.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vsc;

namespace {

using Fixture = WindowFixture;

// Everything a skin or picture command can change, to compare two windows.
QStringList windowState(const MainWindow &form, const FakeDialogs &dialogs)
{
    // Bytes are written as hex, so a difference shows as text in QCOMPARE's output.
    QStringList state;
    state << "errors: " + dialogs.errors.join(" | ");
    state << "file: " + form.session().skinFileName();
    state << "status: " + form.findChild<QStatusBar *>("StatusBar1")->findChild<QLabel *>("StatusPanel0")->text();
    state << "document: " + QString::fromLatin1(form.session().document().toFileBytes().toHex());
    state << QString("refresh: %1").arg(form.session().hasOpened());
    state << QString("picture: %1 %2").arg(int(form.session().background().kind())).arg(QString::fromLatin1(form.session().background().fileBytes().toHex()));
    state << "picture name: " + form.findChild<QLabel *>("PictureLabel")->text();
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        // Only the colour lines that have a picker are read.
        if (OfficeColorButton *picker = form.settings().colorPicker(line))
            state << QString("picker %1: %2").arg(line).arg(picker->color());
    }
    return state;
}

// Whether each of the three events was accepted, and the action the drop chose.
struct DropResult
{
    bool enterAccepted;
    bool moveAccepted;
    bool dropAccepted;
    Qt::DropAction action;
};

// A drag over the window and a drop on it, as the desktop delivers them.
DropResult dragAndDrop(MainWindow &form, const QMimeData &data, Qt::DropActions offered)
{
    // A fixed point inside the window; the move and the drop come 5 pixels further, as a real drag
    // would.
    const QPoint at(600, 300);
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QDragMoveEvent move(at + QPoint(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &move);
    QDropEvent drop(at + QPoint(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    // Read before the event loop runs, while the events are still in scope.
    const DropResult result{enter.isAccepted(), move.isAccepted(), drop.isAccepted(), drop.dropAction()};
    // The file is taken once the drop is over.
    QCoreApplication::processEvents();
    return result;
}

QMimeData *filesData(const QStringList &paths)
{
    // The caller owns the returned data; the tests hold it in a unique_ptr.
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << (path.contains("://") ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

QByteArray skinWith(int line, const char *text)
{
    SkinDocument doc = SkinDocument::defaults();
    // One line changed from the defaults, so opening it must change the window.
    doc.setLine(line, QString::fromLatin1(text));
    return doc.toFileBytes();
}

QByteArray bitmapBytes()
{
    QByteArray bytes = Picture::startingGradient().fileBytes();
    // Without this change, loading the picture would leave the window as a fresh one, and the
    // check that a drop did something could not tell the two apart.
    bytes[60] = char(0x7F);   // not the picture the window starts with
    return bytes;
}

} // namespace

class TestDropOpen : public QObject
{
    Q_OBJECT

private slots:
    void packagesOpenWithTheirPicture_data();
    void packagesOpenWithTheirPicture();
    void dropDoesWhatTheMenuCommandDoes_data();
    void dropDoesWhatTheMenuCommandDoes();
    void refusedDrops_data();
    void refusedDrops();
};

// A package folder (dropped, or its View.vrk chosen in Open) and a package archive open as
// their skin and their PanBg.bmp, exactly as the command line's file does; only a folder's
// View.vrk becomes the skin's own file.
void TestDropOpen::packagesOpenWithTheirPicture_data()
{
    QTest::addColumn<QString>("dropped");   // relative to the temporary folder
    QTest::addColumn<QString>("chosen");    // in Open's dialog
    QTest::addColumn<QString>("ownFile");

    // The folder row chooses the View.vrk inside it in Open. The archive rows choose the archive
    // itself, and only the folder gives the skin a file of its own.
    QTest::newRow("package folder") << "Blue" << "Blue/View.vrk" << "Blue/View.vrk";
    QTest::newRow("package archive") << "Blue.zip" << "Blue.zip" << "";
    QTest::newRow("package archive, upper-case extension") << "RED.ZIP" << "RED.ZIP" << "";
}

void TestDropOpen::packagesOpenWithTheirPicture()
{
    QFETCH(QString, dropped);
    QFETCH(QString, chosen);
    QFETCH(QString, ownFile);
    QTemporaryDir dir;
    const QByteArray skin = skinWith(7, "255");
    QVERIFY(QDir(dir.path()).mkdir("Blue"));
    // The folder holds View.vrk, PanBg.bmp and Info.ini. Both archives hold only the first two,
    // under Blue/, whatever the archive is named.
    for (const auto &[name, bytes] : {std::pair<QString, QByteArray>{"View.vrk", skin}, {"PanBg.bmp", bitmapBytes()},
                                      {"Info.ini", "a\r\n1.0\r\n\r\n\r\n"}})
        QVERIFY(writeBytes(dir.filePath("Blue/" + name), bytes));
    for (const QString &archive : {QString("Blue.zip"), QString("RED.ZIP")})
        QVERIFY(writeBytes(dir.filePath(archive),
                           zipArchiveBytes({{"Blue/View.vrk", skin}, {"Blue/PanBg.bmp", bitmapBytes()}}, archive)));

    Fixture byMenu;
    byMenu.dialogs.openAnswers.push_back(dir.filePath(chosen));
    byMenu.form->documentCommands().openSkin();
    QVERIFY2(byMenu.dialogs.errors.isEmpty(), qPrintable(byMenu.dialogs.errors.join('\n')));
    QCOMPARE(byMenu.form->session().document(), SkinDocument::fromFileBytes(skin));
    QCOMPARE(byMenu.form->session().background().fileBytes(), bitmapBytes());
    QCOMPARE(byMenu.form->session().skinFile(), ownFile.isEmpty() ? QString() : dir.filePath(ownFile));
    // Open's filter also offers archives.
    QVERIFY(byMenu.dialogs.fileOptions.front().filterPattern.contains("*.zip"));

    Fixture byDrop;
    const std::unique_ptr<QMimeData> data(filesData({dir.filePath(dropped)}));
    // The data alone is classified as a skin to open, before any event is sent.
    QCOMPARE(FileDrop::actionFor(data.get()), FileDrop::Action::OpenSkin);
    QVERIFY(dragAndDrop(*byDrop.form, *data, Qt::CopyAction).dropAccepted);
    Fixture byCommandLine;
    byCommandLine.form->documentCommands().openSkinFile(dir.filePath(dropped));
    QCOMPARE(windowState(*byDrop.form, byDrop.dialogs), windowState(*byMenu.form, byMenu.dialogs));
    // The drop and the command line both leave the window exactly as the menu command does.
    QCOMPARE(windowState(*byCommandLine.form, byCommandLine.dialogs), windowState(*byMenu.form, byMenu.dialogs));

    // Save asks where to write; an archive's skin is offered beside it, never into it.
    byDrop.dialogs.saveAnswers.push_back(std::nullopt);
    byDrop.form->documentCommands().saveSkin();
    const QString offered = byDrop.dialogs.fileOptions.back().offeredPath;
    // For an archive the skin is offered next to it by base name: Blue.zip gives Blue.vrk and
    // RED.ZIP gives RED.vrk in the same folder.
    QCOMPARE(offered, ownFile.isEmpty() ? dir.filePath(QFileInfo(dropped).completeBaseName() + ".vrk") : dir.filePath(ownFile));
}

void TestDropOpen::dropDoesWhatTheMenuCommandDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isSkin");
    QTest::addColumn<QString>("error");

    // isSkin picks openSkin or loadPicture for the menu route, and the drop must choose the same
    // command. An error of "*" means exactly one error with any text.
    QTest::newRow("skin") << "blue.vrk" << skinWith(15, "255") << true << "";
    QTest::newRow("skin, upper-case extension") << "BLUE.VRK" << skinWith(3, "$000000FF") << true << "";
    QTest::newRow("skin with a bad colour line") << "bad.vrk" << skinWith(20, "abc") << true
                                                 << "'abc' is not a valid integer value.";
    // Too few lines: a missing line is read as an empty integer.
    QTest::newRow("short skin") << "short.vrk" << QByteArray("Name\r\n1\r\n") << true
                                << "'' is not a valid integer value.";
    QTest::newRow("bitmap") << "sky.bmp" << bitmapBytes() << false << "";
    QTest::newRow("bitmap, upper-case extension") << "SKY.BMP" << bitmapBytes() << false << "";
    QTest::newRow("damaged bitmap") << "bad.bmp" << QByteArray("BMxx") << false << "*";
    // The extension picks the loader, so bitmap bytes named .ico or .wmf fail as that kind.
    QTest::newRow("icon that is none") << "a.ico" << bitmapBytes() << false << "Icon image is not valid.";
    QTest::newRow("metafile that is none") << "a.wmf" << bitmapBytes() << false << "Metafile is not valid.";
    QTest::newRow("empty enhanced metafile") << "a.EMF" << QByteArray() << false << "Metafile is not valid.";
}

void TestDropOpen::dropDoesWhatTheMenuCommandDoes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isSkin);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, bytes));

    Fixture byMenu;
    byMenu.dialogs.openAnswers.push_back(path);
    if (isSkin)
        byMenu.form->documentCommands().openSkin();
    else
        byMenu.form->documentCommands().loadPicture();
    if (error == "*")
        QCOMPARE(byMenu.dialogs.errors.size(), 1);
    else
        QCOMPARE(byMenu.dialogs.errors, error.isEmpty() ? QStringList() : QStringList{error});

    Fixture byDrop;
    const std::unique_ptr<QMimeData> data(filesData({path}));
    QCOMPARE(FileDrop::actionFor(data.get()),
             isSkin ? FileDrop::Action::OpenSkin : FileDrop::Action::LoadPicture);
    // All three actions are offered, and the drop must take Copy.
    const DropResult result = dragAndDrop(*byDrop.form, *data, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    QVERIFY(result.enterAccepted);
    QVERIFY(result.moveAccepted);
    QVERIFY(result.dropAccepted);
    QCOMPARE(result.action, Qt::CopyAction);
    // A drop opens the file directly, with no dialog.
    QVERIFY(byDrop.dialogs.openDialogs.isEmpty());
    QCOMPARE(windowState(*byDrop.form, byDrop.dialogs), windowState(*byMenu.form, byMenu.dialogs));
    // Not merely two windows left alone.
    QVERIFY(windowState(*byDrop.form, byDrop.dialogs) != windowState(*Fixture().form, FakeDialogs()));
}

void TestDropOpen::refusedDrops_data()
{
    QTest::addColumn<QStringList>("files");   // "{dir}" stands for a folder of existing files
    QTest::addColumn<int>("offered");          // Qt::DropActions

    const int usual = Qt::CopyAction | Qt::MoveAction;
    // Each row is refused: a name that is neither skin nor a picture the background holds, more
    // than one file, a remote URL, text without URLs, or a skin offered only to be moved.
    QTest::newRow("text file") << QStringList{"{dir}/notes.txt"} << usual;
    QTest::newRow("picture the background cannot hold") << QStringList{"{dir}/photo.png"} << usual;
    QTest::newRow("no extension") << QStringList{"{dir}/vrk"} << usual;
    QTest::newRow("skin name with another extension") << QStringList{"{dir}/a.vrk.txt"} << usual;
    QTest::newRow("folder named like a skin") << QStringList{"{dir}/folder.vrk"} << usual;
    QTest::newRow("two skins") << QStringList{"{dir}/a.vrk", "{dir}/b.vrk"} << usual;
    QTest::newRow("skin and picture") << QStringList{"{dir}/a.vrk", "{dir}/sky.bmp"} << usual;
    QTest::newRow("remote skin") << QStringList{"http://example.invalid/a.vrk"} << usual;
    QTest::newRow("nothing but text") << QStringList() << usual;
    QTest::newRow("skin offered only to be moved") << QStringList{"{dir}/a.vrk"} << int(Qt::MoveAction);
}

void TestDropOpen::refusedDrops()
{
    QFETCH(QStringList, files);
    QFETCH(int, offered);
    QTemporaryDir dir;
    // Every file holds a valid skin, so only the name, the kind or the count can lead to a
    // refusal.
    for (const char *name : {"notes.txt", "photo.png", "vrk", "a.vrk.txt", "a.vrk", "b.vrk"})
        QVERIFY(writeBytes(dir.filePath(name), skinWith(15, "255")));
    QVERIFY(writeBytes(dir.filePath("sky.bmp"), bitmapBytes()));
    // A folder with the skin's extension but no package files in it.
    QVERIFY(QDir(dir.path()).mkdir("folder.vrk"));
    files.replaceInStrings("{dir}", dir.path());

    Fixture f;
    const QStringList before = windowState(*f.form, f.dialogs);
    std::unique_ptr<QMimeData> data(filesData(files));
    if (files.isEmpty())
        data->setText(dir.filePath("a.vrk"));
    // actionFor sees only the data, and the move-only row's data is a valid skin, so the verdict
    // is checked only where Copy is offered.
    if (offered & Qt::CopyAction)
        QCOMPARE(FileDrop::actionFor(data.get()), FileDrop::Action::Refuse);
    const DropResult result = dragAndDrop(*f.form, *data, Qt::DropActions(offered));
    // An event left unaccepted is what shows the no-entry cursor.
    QVERIFY(!result.enterAccepted);
    QVERIFY(!result.moveAccepted);
    QVERIFY(!result.dropAccepted);
    // Lets anything the drop might have queued run before the window is compared.
    QCoreApplication::processEvents();
    QCOMPARE(windowState(*f.form, f.dialogs), before);
    QVERIFY(f.dialogs.openDialogs.isEmpty());
}

QTEST_MAIN(TestDropOpen)
#include "tst_dropopen.moc"
