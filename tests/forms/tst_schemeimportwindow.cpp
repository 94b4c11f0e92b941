// "Импорт схемы..." and a dropped scheme in the main window: one undo step, the pickers and
// the file name, the errors.

#include "FakeDialogs.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "Readability.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "SchemeImport.h"
#include <QTextDocument>
#include "WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QtTest>

#include <sys/stat.h>

using namespace vsc;

namespace {

// Builds a path inside the folder the SCHEMES_DATA macro names; for example, data("full.colors")
// gives that folder followed by "/full.colors".
QString data(const char *name)
{
    return QStringLiteral(SCHEMES_DATA "/") + QLatin1String(name);
}

// The caller owns the returned object and must delete it; the tests below hold it in a unique_ptr
// for the length of the drop.
QMimeData *fileData(const QString &path)
{
    auto *mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(path)});
    return mime;
}

// A drag of the data over the window and its drop there, as the desktop delivers them; whether
// both were taken.
bool dropOnto(QWidget &window, const QMimeData &data)
{
    // Enter goes before drop, each sent synchronously, so the window's answer to each is known
    // when sendEvent returns; a window that takes the drop but not the enter still counts as
    // refusing.
    const QPoint at(600, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

// Each test builds its own window with fake dialogs, so answers queued in f.dialogs and errors
// collected there belong to that test alone.
class TestSchemeImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void importIsOneUndoStep_data();
    void importIsOneUndoStep();
    void reportShowsColoursAsTheyLook();
    void badSchemeLeavesTheDocument();
    void cancelledDialogChangesNothing();
    void dropImports();
    void droppedPipeIsRefused();
    void dropActions_data();
    void dropActions();
};

void TestSchemeImportWindow::importIsOneUndoStep_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("kde") << data("full.colors") << "Slate Evening";
    QTest::newRow("gtk") << data("functions.css") << "functions";
    QTest::newRow("windows") << data("ansi.theme") << "Тёмная тема";
}

void TestSchemeImportWindow::importIsOneUndoStep()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    WindowFixture f;
    MainWindow &form = *f.form;
    QTemporaryDir dir;
    const QString skin = dir.filePath("mine.vrk");
    SkinDocument own = SkinDocument::defaults();
    own.setLine(52, u"Arial");
    QVERIFY(writeBytes(skin, own.toFileBytes()));
    form.documentCommands().openSkinFile(skin);
    const QByteArray before = form.session().document().toFileBytes();
    // The count is taken after the Open, so the check below measures only the import's own step.
    const int stepsBefore = form.session().history().undoCount();   // the Open is a step of its own

    // The fake open dialog hands this path to the action when it asks for a file.
    f.dialogs.openAnswers.push_back(file);
    form.findChild<QAction *>("importScheme1")->trigger();
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.dialogs.openDialogs.last(), QStringLiteral("SchemeOpenDialog"));
    QCOMPARE(f.dialogs.fileOptions.last().filterText, QStringLiteral("Схемы оформления (*.colors *.css *.theme)"));

    // The skin takes the scheme's name, yet keeps its file name, so a later Save still goes to
    // mine.vrk.
    QCOMPARE(form.session().document().lineText(0), name);
    QCOMPARE(form.session().document().lineText(52), QStringLiteral("Arial"));
    QCOMPARE(form.session().skinFileName(), skin);
    QVERIFY(readabilityFindings(form.session().document()).empty());
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        QCOMPARE(form.settings().colorPicker(line)->color(), parseColor(form.session().document().line(line)));
    // The whole import, every colour line included, is a single step: one undo must take all of it
    // back.
    QCOMPARE(form.session().history().undoCount(), stepsBefore + 1);

    // Undo must restore the bytes exactly, and each colour picker must follow the restored line.
    form.session().undo();
    QCOMPARE(form.session().document().toFileBytes(), before);
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        QCOMPARE(form.settings().colorPicker(line)->color(), parseColor(form.session().document().line(line)));
    QCOMPARE(readBytes(skin), before);   // nothing written until Save
}

// The report shows each adjusted colour as #RRGGBB beside a swatch of it, one adjustment a row
// that never breaks inside a ratio.
void TestSchemeImportWindow::reportShowsColoursAsTheyLook()
{
    SchemeImport imported;
    // The second entry's after-ratio, 4.52, is expected to show rounded and with a comma decimal
    // as "4,5:1".
    imported.adjusted.push_back({32, 0x8090A0, 0x102030, 2.5, 4.52});
    imported.adjusted.push_back({41, 0xFFFFFF, 0x0A0B0C, 1.0, 7.0});
    // Only the two adjusted entries make table rows; the generated line and the left-out entry add
    // none, so exactly two <tr> are counted.
    imported.generatedLines = {22};
    imported.leftOut.push_back({7, QStringLiteral("a <name> left out")});
    // The scheme name holds an '&' so that the report's escaping of it can be checked.
    const QString html = DesignCommands::importReport(QStringLiteral("Mine & yours"), imported);
    QVERIFY(Qt::mightBeRichText(html));
    QVERIFY(html.contains("Схема «Mine &amp; yours» импортирована."));
    for (const char *colour : {"#8090A0", "#102030", "#FFFFFF", "#0A0B0C"})
        QVERIFY2(html.contains(QString("<td bgcolor=\"%1\"").arg(colour)) && html.contains(QString(">%1<").arg(colour)),
                 colour);
    // No colour may appear in the skin file's own $00 notation, only as #RRGGBB.
    QVERIFY(!html.contains("$00"));
    QCOMPARE(html.count("<tr>"), 2);
    QVERIFY(html.contains("(2,5:1&nbsp;→&nbsp;4,5:1)"));
    QVERIFY(html.contains("white-space:nowrap"));
    QVERIFY(html.contains("a &lt;name&gt; left out"));
}

void TestSchemeImportWindow::badSchemeLeavesTheDocument()
{
    WindowFixture f;
    MainWindow &form = *f.form;
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.colors");
    QVERIFY(writeBytes(bad, "[General]\nName=Broken\n\n[Colors:View]\nBackgroundNormal=12,34\n"));
    const QByteArray before = form.session().document().toFileBytes();

    form.designCommands().importSchemeFile(bad);
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.front().contains(bad + ":5: \"12,34\" is not a colour"), qPrintable(f.dialogs.errors.front()));
    QCOMPARE(form.session().document().toFileBytes(), before);
    // A failed import leaves no undo step behind.
    QVERIFY(!form.session().history().canUndo());
}

void TestSchemeImportWindow::cancelledDialogChangesNothing()
{
    WindowFixture f;
    const QByteArray before = f.form->session().document().toFileBytes();
    // An empty answer is what the fake dialog gives for a cancelled dialog; the import must then
    // change nothing and report nothing.
    f.dialogs.openAnswers.push_back(std::nullopt);
    f.form->designCommands().importScheme();
    QCOMPARE(f.form->session().document().toFileBytes(), before);
    QVERIFY(!f.form->session().history().canUndo());
    QCOMPARE(f.dialogs.errors, QStringList());
}

void TestSchemeImportWindow::dropImports()
{
    WindowFixture f;
    MainWindow &form = *f.form;
    const QString fileName = form.session().skinFileName();
    const std::unique_ptr<QMimeData> mime(fileData(data("utf16.theme")));
    QVERIFY(dropOnto(form, *mime));
    // The scheme is read once the drop is over.
    QTRY_COMPARE(form.session().document().lineText(0), QStringLiteral("Тёмная тема"));
    // A fresh window has no steps, so the drop's import must be the only one.
    QCOMPARE(form.session().history().undoCount(), 1);
    QCOMPARE(form.session().skinFileName(), fileName);
    QCOMPARE(f.dialogs.errors, QStringList());
}

// A pipe named like a scheme is taken by the drop, then refused when read: it never holds the
// window waiting for a writer.
void TestSchemeImportWindow::droppedPipeIsRefused()
{
    WindowFixture f;
    MainWindow &form = *f.form;
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.colors");
    // Nothing ever opens the pipe for writing, so a read that waited for data would never return;
    // the error is the only way to finish.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray before = form.session().document().toFileBytes();
    const std::unique_ptr<QMimeData> mime(fileData(pipe));
    QVERIFY(dropOnto(form, *mime));
    // The file is read only after the drop returns, so the test waits for the error rather than
    // checking at once.
    QTRY_COMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.front().startsWith("Cannot open file \"" + pipe + "\". "),
             qPrintable(f.dialogs.errors.front()));
    QCOMPARE(form.session().document().toFileBytes(), before);
    QVERIFY(!form.session().history().canUndo());
}

void TestSchemeImportWindow::dropActions_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("action");
    // None of these files exists on disk, yet the expected action follows the suffix; "gtk.CSS"
    // shows that the suffix is matched regardless of case.
    QTest::newRow("kde") << "a.colors" << int(FileDrop::Action::ImportScheme);
    QTest::newRow("gtk") << "gtk.CSS" << int(FileDrop::Action::ImportScheme);
    QTest::newRow("windows") << "b.theme" << int(FileDrop::Action::ImportScheme);
    // A folder counts as a GTK theme only when it holds gtk-3.0/gtk.css, as Dusk does; Empty holds
    // nothing and is refused.
    QTest::newRow("gtk theme folder") << "Dusk" << int(FileDrop::Action::ImportScheme);
    QTest::newRow("other folder") << "Empty" << int(FileDrop::Action::Refuse);
    QTest::newRow("text") << "notes.txt" << int(FileDrop::Action::Refuse);
    QTest::newRow("skin still opens") << "c.vrk" << int(FileDrop::Action::OpenSkin);
}

void TestSchemeImportWindow::dropActions()
{
    QFETCH(QString, relative);
    QFETCH(int, action);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("Dusk/gtk-3.0"));
    QVERIFY(QDir(dir.path()).mkpath("Empty"));
    QVERIFY(writeBytes(dir.filePath("Dusk/gtk-3.0/gtk.css"), "@define-color theme_bg_color #222;\n"));
    const std::unique_ptr<QMimeData> mime(fileData(dir.filePath(relative)));
    QString path;
    // Only the chosen action is compared; the path it writes out is not checked.
    QCOMPARE(int(FileDrop::actionFor(mime.get(), &path)), action);
}

// The test class is declared in this file, so its moc output must be included here for QTEST_MAIN
// to build.
QTEST_MAIN(TestSchemeImportWindow)
#include "tst_schemeimportwindow.moc"
