// vorim-skin import against the editor: the same bytes as "Импорт схемы..." then Save on a new
// skin, the scheme's errors with their lines, the exit codes.

#include "FakeDialogs.h"
#include "WindowFixture.h"
#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace vsc;

namespace {

// Builds the path of a scheme file under the folder the build passes in as SCHEMES_DATA. For
// example, data("full.colors") gives that folder followed by "/full.colors". A name such as
// "../tst_colourschemes.cpp" reaches out of that folder to its parent.
QString data(const char *name)
{
    return QStringLiteral(SCHEMES_DATA "/") + QLatin1String(name);
}

// Holds what one run of the tool left behind. A default Run, with exitCode -1 and empty texts, is
// what runImport returns for a run that did not end normally, so it matches none of the exit codes
// 0, 1 and 2 checked below.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs "vorim-skin import" with args and waits for it to end. All four XDG base folders point at
// home, so settings, caches, state and data are looked for only inside the test's temporary
// folder.
Run runImport(const QStringList &args, const QString &home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        env.insert(variable, home);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORIM_SKIN), QStringList{"import"} + args);
    // A run still going after two minutes, or one ended by a crash or a signal, gives the default
    // Run. Its -1 then fails every exit-code check.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Both streams are read as UTF-8 only after the process has ended, so Cyrillic texts and
    // escaped bytes compare as characters.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestImportCommand : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesAsTheEditor_data();
    void sameBytesAsTheEditor();
    void adjustmentsAreListed();
    void failures_data();
    void failures();
    void pipeIsRefusedAtOnce();
    void controlBytesAreEscaped();
};

// Each row is one scheme file. The rows cover the three kinds the tool names in its refusal
// (.colors, .css and .theme), plus a .colors file with groups left out and a .theme file in
// UTF-16.
void TestImportCommand::sameBytesAsTheEditor_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("kde") << data("full.colors");
    QTest::newRow("kde, missing groups") << data("missing.colors");
    QTest::newRow("gtk") << data("functions.css");
    QTest::newRow("windows, UTF-16") << data("utf16.theme");
}

// The skin the tool writes must be byte for byte the skin the editor saves after a new skin and an
// import of the same scheme. A clean run has empty standard error, exit code 0, and no error or
// warning lines on standard output.
void TestImportCommand::sameBytesAsTheEditor()
{
    QFETCH(QString, scheme);
    QTemporaryDir dir;
    const Run run = runImport({scheme, "-o", dir.filePath("tool.vrk")}, dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.out.contains(": error: ") && !run.out.contains(": warning: "), qPrintable(run.out));

    // An empty folder serves as the editor's program folder. It is passed with a trailing slash.
    QTemporaryDir exe;
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    window.documentCommands().newSkin();
    // FakeDialogs answers the open dialog from openAnswers, so the scheme's path must be queued
    // before importScheme asks for it. The save answer is likewise queued before saveSkin.
    dialogs.openAnswers.push_back(scheme);
    window.designCommands().importScheme();
    dialogs.saveAnswers.push_back(dir.filePath("editor.vrk"));
    window.documentCommands().saveSkin();
    // Any error the editor would show lands in dialogs.errors. An empty list therefore means both
    // the import and the save went through.
    QCOMPARE(dialogs.errors, QStringList());
    QCOMPARE(readBytes(dir.filePath("tool.vrk")), readBytes(dir.filePath("editor.vrk")));
}

void TestImportCommand::adjustmentsAreListed()
{
    QTemporaryDir dir;
    // Adjustments are reported against the path of the skin written, not the scheme's path.
    const QString out = dir.filePath("murky.vrk");
    const Run run = runImport({data("poor-contrast.colors"), "-o", out}, dir.path());
    QCOMPARE(run.exitCode, 0);
    // The hot-track colour (skin line 33, file line 34) reads on none of its surfaces as given.
    QVERIFY2(run.out.contains(out + ":34: adjusted: \"Цвет элем. при наведении\" $00"), qPrintable(run.out));
    // This fragment is matched anywhere in the output, not tied to the adjusted line above.
    QVERIFY2(run.out.contains(":1 -> 4."), qPrintable(run.out));
    // An adjustment is reported as "adjusted:", never as a warning, and the exit code stays 0.
    QVERIFY2(!run.out.contains("warning:"), qPrintable(run.out));
}

// Each row gives the arguments, the exit code, the exact standard output and the start of standard
// error. Exit 1 is a scheme that cannot be imported, reported on standard output as path:line:
// error. Exit 2 is a wrong command line, reported on standard error with nothing on standard
// output.
void TestImportCommand::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("cycle") << QStringList{data("cycle.css"), "-o", "x.vrk"} << 1
                           << data("cycle.css") + ":3: error: the colours refer to each other in a circle: "
                                                  "@ink -> @theme_fg_color -> @text -> @ink\n"
                           << "";
    QTest::newRow("not a scheme") << QStringList{data("../tst_colourschemes.cpp"), "-o", "x.vrk"} << 1
                                  << data("../tst_colourschemes.cpp")
                                         + ":0: error: not a colour scheme: expected a .colors, .css or .theme file\n"
                                  << "";
    QTest::newRow("no colours") << QStringList{data("empty.colors"), "-o", "x.vrk"} << 1
                                << data("empty.colors") + ":0: error: no colours in this scheme\n" << "";
    QTest::newRow("no output") << QStringList{data("full.colors")} << 2 << ""
                               << "vorim-skin: import: no skin file given (-o OUT.vrk)\n";
    QTest::newRow("two schemes") << QStringList{data("full.colors"), data("cycle.css"), "-o", "x.vrk"} << 2 << ""
                                 << "vorim-skin: import: one scheme file at a time\n";
}

void TestImportCommand::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    // Each "x.vrk" argument becomes a path inside the temporary folder. The check at the end then
    // looks exactly where the tool would have written.
    for (QString &arg : args) {
        if (arg == QLatin1String("x.vrk"))
            arg = dir.filePath(arg);
    }
    const Run run = runImport(args, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    // An empty expected err requires standard error to be empty. Otherwise only its start is
    // fixed, and anything the tool prints after that first part goes unchecked.
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    // No failing run may leave a skin file behind.
    QVERIFY(!QFile::exists(dir.filePath("x.vrk")));
}

// A named pipe is no scheme: refused at once, not waited on for ever.
void TestImportCommand::pipeIsRefusedAtOnce()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.colors");
    // mkfifo makes a named pipe that only the owner may read and write. With no writer at the
    // other end, a read from it would wait. A tool that read it would hit runImport's two-minute
    // limit and come back with exit code -1.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Run run = runImport({pipe, "-o", dir.filePath("x.vrk")}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith(pipe + ":0: error: "), qPrintable(run.out));
    QCOMPARE(run.err, QString());
    QVERIFY(!QFile::exists(dir.filePath("x.vrk")));
}

// What a garbage scheme holds reaches the terminal escaped, as check prints a skin's lines: it
// can neither drive the terminal nor reorder what it shows.
void TestImportCommand::controlBytesAreEscaped()
{
    QTemporaryDir dir;
    const QString scheme = dir.filePath("garbage.colors");
    QVERIFY(writeBytes(scheme, "[Colors:View]\nBackgroundNormal=\x1b[2J\x1b[31mred\xe2\x80\xae\n"));
    const Run run = runImport({scheme, "-o", dir.filePath("x.vrk")}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, scheme + ":2: error: \"\\x1b[2J\\x1b[31mred\\u202e\" is not a colour: expected r,g,b or r,g,b,a, "
                               "each from 0 to 255\n");
    QCOMPARE(run.err, QString());
}

QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
