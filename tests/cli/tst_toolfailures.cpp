// How vorim-skin fails: on a full disk, on file names that are not UTF-8. Each command names
// the file it could not read or write, with the system's reason, and leaves nothing behind.

#include "SkinDocument.h"
#include "TestFiles.h"
#include "ToolRun.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vsc;

class TestToolFailures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void namesThatAreNotUtf8();
    void fullDiskNamesTheFile_data();
    void fullDiskNamesTheFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_home;   // the tool's user folders, new for each test
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestToolFailures::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    // The default skin, another that reads well, and one whose button colour does not convert.
    SkinDocument clean = SkinDocument::defaults();
    clean.setLine(32, u"$00800000");
    clean.setLine(33, u"$00C00000");
    SkinDocument bad = SkinDocument::defaults();
    bad.setLine(1, u"abc");
    QVERIFY(writeBytes(path("good.vrk"), SkinDocument::defaults().toFileBytes()));
    QVERIFY(writeBytes(path("clean.vrk"), clean.toFileBytes()));
    QVERIFY(writeBytes(path("bad.vrk"), bad.toFileBytes()));
}

// Files named by bytes that are not UTF-8 (Latin-1 "caf\xe9.vrk") are found by check, fix and
// render, and named escaped in what they print. The names are made by the shell's printf: a
// QProcess argument would go through Qt's own conversion, which loses such a byte.
void TestToolFailures::namesThatAreNotUtf8()
{
    const QByteArray dir = QFile::encodeName(m_dir->path());
    auto copyAs = [&dir](const QString &from, const QByteArray &name) {
        const int fd = ::open((dir + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const QByteArray bytes = readBytes(from);
        const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(fd) == 0 && written;
    };
    auto exists = [&dir](const QByteArray &name) {
        struct stat st {};
        return ::stat((dir + '/' + name).constData(), &st) == 0 && st.st_size > 0;
    };
    auto shell = [this](const QString &script) {
        QProcess process;
        process.setWorkingDirectory(m_dir->path());
        process.setProcessEnvironment(toolEnvironment(m_home->path()));
        process.start("/bin/sh", {"-c", script, QStringLiteral(VORIM_SKIN)});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return Run{};
        return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
    };
    QVERIFY(copyAs(path("bad.vrk"), "bad\xe9.vrk"));
    QVERIFY(copyAs(path("good.vrk"), "caf\xe9.vrk"));

    Run run = shell(R"sh(exec "$0" check "$(printf 'bad\351.vrk')" "$(printf 'gone\350.vrk')")sh");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("bad\\xe9.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"),
             qPrintable(run.out));
    QVERIFY2(run.out.endsWith("gone\\xe8.vrk:0: error: cannot open 'gone\\xe8.vrk': No such file or directory\n"),
             qPrintable(run.out));

    run = shell(R"sh(exec "$0" fix "$(printf 'caf\351.vrk')" -o "$(printf 'fixed\351.vrk')")sh");
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith("caf\\xe9.vrk:33: fixed: "), qPrintable(run.out));
    QVERIFY(exists("fixed\xe9.vrk"));

    run = shell(R"sh(exec "$0" render "$(printf 'caf\351.vrk')" -o "$(printf 'caf\351.png')")sh");
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(exists("caf\xe9.png"));

    run = shell(R"sh(exec "$0" render "$(printf 'caf\351.vrk')" -o "$(printf 'none\351/out.png')")sh");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("vorim-skin: cannot write 'none\\xe9/out.png': No such file or directory\n"));
}

void TestToolFailures::fullDiskNamesTheFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("written");   // the file the full disk stops
    QTest::newRow("fix") << QStringList{"fix", "good.vrk", "-o", "out.vrk"} << "out.vrk";
    QTest::newRow("generate") << QStringList{"generate", "--seed", "#2E7D32", "-o", "out.vrk"} << "out.vrk";
    QTest::newRow("import") << QStringList{"import", "slate.colors", "-o", "out.vrk"} << "out.vrk";
    QTest::newRow("render") << QStringList{"render", "good.vrk", "-o", "out.png"} << "out.png";
    QTest::newRow("render -d") << QStringList{"render", "good.vrk", "clean.vrk", "-d", "out"} << "out/good.png";
    // Info.ini fits, View.vrk does not.
    QTest::newRow("pack") << QStringList{"pack", "good.vrk", "-o", "out", "--name", "Blue"} << "out/Blue/View.vrk";
}

// Every command that writes, on a disk that fills up: the file it was writing and the system's
// reason, exit code 1, and nothing left behind (no temporary file, no half package).
void TestToolFailures::fullDiskNamesTheFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, written);
    QVERIFY(QDir().mkdir(path("out")));
    QVERIFY(writeBytes(path("slate.colors"), "[Colors:Window]\nBackgroundNormal=40,44,52\nForegroundNormal=230,232,235\n"));
    auto listing = [this] {
        QStringList all;
        QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        all.sort();
        return all;
    };
    const QStringList before = listing();
    const Run run = runTool(m_dir->path(), args, m_home->path(), 200);
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(QString("vorim-skin: cannot write '%1': File too large").arg(written)), qPrintable(run.err));
    // Each picture of a gallery says so; every other command stops at its one file.
    QCOMPARE(lines.size(), args.contains("-d") ? 2 : 1);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(listing(), before);
}

QTEST_GUILESS_MAIN(TestToolFailures)
#include "tst_toolfailures.moc"
