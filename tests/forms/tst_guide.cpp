/*
 * Tests the help guide: where guide.md is looked for, that the build copies it beside the program,
 * that the rendered Markdown keeps every heading and picture, and how F1 in the main window opens,
 * reuses or reports the guide. initTestCase points the XDG data, config and cache variables at two
 * temporary folders that live for the whole run, so later tests see only the guides they copy in
 * themselves. copyGuide builds a guide folder from the source tree. sourceHeadings reads the
 * Markdown, while shownHeadings and shownPictures read the QTextDocument the window shows, so the
 * two sides can be compared.
 */
#include "FakeDialogs.h"
#include "GuideWindow.h"
#include "WindowFixture.h"
#include "SplashScreen.h"
#include "Startup.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

using namespace vsc;

namespace {

// Folder holding guide.md and images/ in the source tree, given by the build as a macro; every
// copy and comparison in this file starts from it.
const QString kSource = QStringLiteral(VSC_GUIDE_SOURCE);

// Copies the guide and its pictures into folder, as the build and the installation do.
bool copyGuide(const QString &folder)
{
    const QDir source(kSource);
    // mkpath also makes folder itself, so the copies below have a target; each failing step
    // returns false at once and leaves whatever was already copied.
    if (!QDir().mkpath(folder + "/images"))
        return false;
    // QFile::copy never overwrites an existing file, so copying into a folder that already holds a
    // guide fails.
    if (!QFile::copy(source.filePath("guide.md"), folder + "/guide.md"))
        return false;
    // Only .png files in images/ are copied; the tests use the same filter wherever they list the
    // expected pictures.
    for (const QString &picture : QDir(source.filePath("images")).entryList({"*.png"}, QDir::Files)) {
        if (!QFile::copy(source.filePath("images/" + picture), folder + "/images/" + picture))
            return false;
    }
    return true;
}

// The headings of the Markdown source, in order.
QStringList sourceHeadings()
{
    QFile file(kSource + "/guide.md");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList headings;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        // A line is a heading when it starts with '#'; section(' ', 1) keeps everything after the
        // first space, so "## Сборка скина" gives "Сборка скина".
        if (line.startsWith('#'))
            headings << line.section(' ', 1).trimmed();
    }
    return headings;
}

// Keeps the trimmed text of each block that has a heading level, in document order, so the result
// lines up with sourceHeadings.
QStringList shownHeadings(const QTextDocument &document)
{
    QStringList headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            headings << block.text().trimmed();
    }
    return headings;
}

// Collects the image name of every image fragment in document order; the name is the path as
// written in the Markdown, such as images/x.png, not a resolved file path.
QStringList shownPictures(const QTextDocument &document)
{
    QStringList pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                pictures << format.toImageFormat().name();
        }
    }
    return pictures;
}

} // namespace

class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foldersInOrder();
    void locate_data();
    void locate();
    void buildTreeHoldsTheGuide();
    void showsTheGuideWithItsPictures();
    void f1ShowsTheGuide();
    void missingGuideIsReported();

private:
    // Used as XDG_DATA_HOME and as the parent of the config and cache folders;
    // missingGuideIsReported installs a guide under it and removes it again.
    QTemporaryDir m_dataHome;
    // The only folder in XDG_DATA_DIRS, so no system-wide data folder is searched.
    QTemporaryDir m_dataDirs;
};

// The desktop's data folders are the test's own, so that a guide installed on this machine is
// never found.
void TestGuide::initTestCase()
{
    QVERIFY(m_dataHome.isValid() && m_dataDirs.isValid());
    // This must run before any test computes or searches the folders, so the expected lists can
    // name these temporary paths.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dataDirs.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dataHome.filePath("config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dataHome.filePath("cache")));
}

void TestGuide::foldersInOrder()
{
    // The program folder ends with '/'. The expected order is: guide beside the program, share one
    // level above bin, the XDG data home, then each XDG data dir.
    const QStringList folders = GuideWindow::guideFolders("/opt/vsc/bin/");
    const QStringList expected = {"/opt/vsc/bin/guide", "/opt/vsc/share/vorim-skin-creator/guide",
                                  m_dataHome.path() + "/vorim-skin-creator/guide",
                                  m_dataDirs.path() + "/vorim-skin-creator/guide"};
    QCOMPARE(folders, expected);
}

void TestGuide::locate_data()
{
    QTest::addColumn<QStringList>("guides");    // folders below the scratch folder holding a guide
    QTest::addColumn<QString>("found");         // the one expected, "" for none
    QTest::newRow("beside the program") << QStringList{"bin/guide"} << "bin/guide";
    QTest::newRow("installed") << QStringList{"share/vorim-skin-creator/guide"} << "share/vorim-skin-creator/guide";
    // Both places hold a guide; the one beside the program wins because guideFolders lists it
    // first.
    QTest::newRow("beside the program first")
        << QStringList{"share/vorim-skin-creator/guide", "bin/guide"} << "bin/guide";
    QTest::newRow("a data folder") << QStringList{"data/vorim-skin-creator/guide"} << "data/vorim-skin-creator/guide";
    // A guide in a folder that is not on the list is not found, and locate returns a null QString.
    QTest::newRow("none") << QStringList{"bin/other"} << "";
}

void TestGuide::locate()
{
    QFETCH(QStringList, guides);
    QFETCH(QString, found);
    QTemporaryDir root;
    for (const QString &folder : guides)
        QVERIFY(copyGuide(root.filePath(folder)));
    // root/bin is given as the program folder, so root/share/... is the installed folder; the data
    // folder is appended by hand because the XDG variables point at the test's own folders, not at
    // root.
    QStringList folders = GuideWindow::guideFolders(root.filePath("bin") + "/");
    folders << root.filePath("data/vorim-skin-creator/guide");
    // locate returns the full path of guide.md in the first listed folder that has one.
    QCOMPARE(GuideWindow::locate(folders), found.isEmpty() ? QString() : root.filePath(found + "/guide.md"));
}

// The build puts the guide beside the program, where "Руководство" finds it.
void TestGuide::buildTreeHoldsTheGuide()
{
    // VSC_PROGRAM_FOLDER is the build output folder; the guide found there must match the source
    // byte for byte and have every source picture beside it.
    const QString found = GuideWindow::locate(GuideWindow::guideFolders(QStringLiteral(VSC_PROGRAM_FOLDER "/")));
    QCOMPARE(found, QStringLiteral(VSC_PROGRAM_FOLDER "/guide/guide.md"));
    QFile copy(found);
    QFile source(kSource + "/guide.md");
    QVERIFY(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), source.readAll());
    for (const QString &picture : QDir(kSource + "/images").entryList({"*.png"}, QDir::Files))
        QVERIFY2(QFile::exists(QStringLiteral(VSC_PROGRAM_FOLDER "/guide/images/") + picture), qPrintable(picture));
}

// Every heading of the guide is shown as a heading, and every picture it names is read from
// beside it.
void TestGuide::showsTheGuideWithItsPictures()
{
    QTemporaryDir folder;
    QVERIFY(copyGuide(folder.filePath("guide")));
    GuideWindow window(folder.filePath("guide/guide.md"));
    QCOMPARE(window.objectName(), QString("GuideWindow"));
    QCOMPARE(window.windowTitle(), QString("Руководство"));
    const QTextDocument &document = *window.browser()->document();

    const QStringList headings = shownHeadings(document);
    // Rendered headings must match the Markdown ones in count, text and order; the named parts
    // below catch a section lost from both lists.
    QCOMPARE(headings, sourceHeadings());
    for (const QString &part : {"Начало работы", "Группы настроек и что они окрашивают", "Помощники",
                                "Сборка скина", "Командная строка", "Частые вопросы"})
        QVERIFY2(headings.contains(part), qPrintable(part));

    const QStringList pictures = shownPictures(document);
    const QStringList files = QDir(kSource + "/images").entryList({"*.png"}, QDir::Files);
    // With an empty images folder the loop below would pass without checking anything.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QVERIFY2(pictures.contains("images/" + file), qPrintable(file + " is not shown in the guide"));
    for (const QString &picture : pictures) {
        // loadResource resolves the relative name against the browser's source, as the view does
        // when it draws, so a null image means the picture would not appear.
        const QVariant data = window.browser()->loadResource(QTextDocument::ImageResource, QUrl(picture));
        const QImage image = QImage::fromData(data.toByteArray());
        QVERIFY2(!image.isNull(), qPrintable(picture + " is not read"));
    }
}

void TestGuide::f1ShowsTheGuide()
{
    QTemporaryDir exeDir;
    QVERIFY(copyGuide(exeDir.filePath("guide")));
    FakeDialogs dialogs;
    SplashScreen splash;
    // exeDir is given as the program folder, so the guide copied into exeDir/guide is the first
    // one guideFolders lists.
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // No guide window exists until F1 asks for one.
    QVERIFY(!window->guideWindow());

    QTest::keyClick(window.get(), Qt::Key_F1);
    // QTRY_ waits because the window may only become visible once the event loop runs.
    QTRY_VERIFY(window->guideWindow() && window->guideWindow()->isVisible());
    GuideWindow *guide = window->guideWindow();
    QCOMPARE(guide->browser()->source(), QUrl::fromLocalFile(exeDir.filePath("guide/guide.md")));
    QVERIFY(!shownHeadings(*guide->browser()->document()).isEmpty());
    QVERIFY(dialogs.errors.isEmpty());

    // Closed and asked for again: the same window comes back.
    guide->close();
    QTRY_VERIFY(!guide->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F1);
    QTRY_VERIFY(guide->isVisible());
    QCOMPARE(window->guideWindow(), guide);
    // There is still a single GuideWindow child, so the second F1 reused the window instead of
    // building another.
    QCOMPARE(window->findChildren<GuideWindow *>().size(), 1);
}

// Without a guide, an error box names the folders it was looked for in; one installed later
// is found on the next F1.
void TestGuide::missingGuideIsReported()
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    SplashScreen splash;
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QTest::keyClick(window.get(), Qt::Key_F1);
    // FakeDialogs records the error during the key press, so the count is checked without waiting.
    QCOMPARE(dialogs.errors.size(), 1);
    const QString error = dialogs.errors.constFirst();
    QVERIFY2(error.startsWith("Руководство не найдено. Файл guide.md ищется в папках:\n"), qPrintable(error));
    // Every folder in the search list must be named in the message.
    for (const QString &folder : GuideWindow::guideFolders(exeDir.path() + "/"))
        QVERIFY2(error.contains(folder), qPrintable(folder));
    QVERIFY(!window->guideWindow());

    // Installing into the XDG data home after the failure shows that the search runs again on each
    // F1.
    QVERIFY(copyGuide(m_dataHome.filePath("vorim-skin-creator/guide")));
    QTest::keyClick(window.get(), Qt::Key_F1);
    QTRY_VERIFY(window->guideWindow() && window->guideWindow()->isVisible());
    // Still one error: the second F1 found the guide and reported nothing new.
    QCOMPARE(dialogs.errors.size(), 1);
    // Leaves the shared data home without a guide, as it was before this test.
    QVERIFY(QDir(m_dataHome.filePath("vorim-skin-creator")).removeRecursively());
}

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
