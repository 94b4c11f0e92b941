// Runs vorim-skin as a user would and compares what it prints, draws and writes with what the
// editor shows and builds.

#include "AnsiCodec.h"
#include "FakeDialogs.h"
#include "MainWindow.h"
#include "Picture.h"
#include "PreviewScene.h"
#include "SkinDocument.h"
#include "SkinInfoDialog.h"
#include "SkinPackage.h"
#include "SkinSlots.h"
#include "TestFiles.h"

#include <QDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>

#include <sys/stat.h>

using namespace vsc;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool in folder; its cache of the faces goes to cacheHome/vorim-skin.
Run runTool(const QString &folder, const QStringList &args, const QString &cacheHome)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");   // the tool picks the offscreen platform itself
    env.insert("XDG_CACHE_HOME", cacheHome);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORIM_SKIN), args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The default skin with some lines replaced, cut to lineCount lines, in the file's encoding.
QByteArray skinBytes(const QMap<int, QString> &lines = {}, int lineCount = SkinLineCount)
{
    SkinDocument document = SkinDocument::defaults();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        document.setLine(it.key(), it.value());
    QByteArray bytes;
    for (int line = 0; line < lineCount; ++line)
        bytes += encodeAnsi(document.lineText(line)) + "\r\n";
    return bytes;
}

QString galleryName(const QString &skin)
{
    return QString(skin).replace(".vrk", ".png");
}

const QString kNoFace = QStringLiteral("Vorim No Such Face");

// The default skin's item and hot-track colours made dark, so that every text reads well, and
// the lines given.
QMap<int, QString> readable(const QMap<int, QString> &lines = {})
{
    QMap<int, QString> all = {{32, "$00800000"}, {33, "$00800000"}};
    all.insert(lines);
    return all;
}

// The skins of the command-line table, by file name.
const QMap<QString, QByteArray> &fixtures()
{
    static const QMap<QString, QByteArray> files = {
        {"good.vrk", skinBytes()},
        {"clean.vrk", skinBytes(readable())},
        {"contrast.vrk", skinBytes(readable({{31, "$00C0C0C0"}}))},
        {"bad.vrk", skinBytes({{1, "abc"}, {20, "12x"}, {40, " "}})},
        {"short.vrk", skinBytes({}, 50)},
        {"face.vrk", skinBytes({{57, kNoFace}})},
        {"colours.vrk", skinBytes({{1, "$000000FF"}, {15, "65280"}, {29, "$00FF0000"}, {41, "$20000000"},
                                   {42, "$12345678"}, {45, "MS Sans Serif"}})},
    };
    return files;
}

// The face the preview draws a face name in.
QString shownFace(const QString &face)
{
    return QFontInfo(QFont(face)).family();
}

QImage previewOf(MainWindow &window)
{
    const QRect area = window.scene().groupBox()->geometry().united(window.scene().labelsPanel()->geometry());
    return window.centralWidget()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The same command on a pseudo-terminal (script from bsdutils): what the tool wrote on its
// standard output and standard error, as the terminal got it.
Run runOnTerminal(const QString &folder, const QStringList &args, const QString &cacheHome)
{
    auto quoted = [](const QString &word) { return "'" + QString(word).replace("'", "'\\''") + "'"; };
    QStringList command{quoted(QStringLiteral(VORIM_SKIN))};
    for (const QString &arg : args)
        command << quoted(arg);
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_CACHE_HOME", cacheHome);
    process.setProcessEnvironment(env);
    process.start("script", {"-q", "-e", "-c", command.join(' '), "/dev/null"});
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const char *const kUsageFirstLine = "Usage: vorim-skin check [--json] FILE.vrk...";

} // namespace

class TestVorimSkin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commandLines_data();
    void commandLines();
    void checkKeepsTheFacesBetweenRuns();
    void help_data();
    void help();
    void renderIsWhatTheWindowShows_data();
    void renderIsWhatTheWindowShows();
    void renderScaleAndGallery();
    void renderFailures();
    void renderBatchIsEachSkinAlone();
    void renderProgressOnlyOnATerminal();
    void packIsWhatTheEditorBuilds_data();
    void packIsWhatTheEditorBuilds();
    void packFailureLeavesNothingHalfMade();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_cacheHome;   // XDG_CACHE_HOME of the tool, new for each test
    QString path(const QString &name) const { return m_dir->filePath(name); }
    Run tool(const QStringList &args) const { return runTool(m_dir->path(), args, m_cacheHome->path()); }
    QString cacheFile() const { return m_cacheHome->filePath("vorim-skin/faces"); }
};

void TestVorimSkin::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_cacheHome = std::make_unique<QTemporaryDir>();
    for (auto it = fixtures().begin(); it != fixtures().end(); ++it)
        QVERIFY(writeBytes(path(it.key()), it.value()));
}

void TestVorimSkin::commandLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");        // exactly; %SHOWN% is the face the preview shows
    QTest::addColumn<QString>("errFirst");   // the first line of standard error; empty: none

    // The default skin's texts that read badly, as the editor warns of them.
    auto defaultPairs = [](const QString &file) {
        return file + ":33: warning: \"Цвет элемента\": contrast 3.5:1 with \"Отмеченный объект\" (below 4.5:1): the "
                      "text may be hard to read\n"
            + file + ":34: warning: \"Цвет элем. при наведении\": contrast 2.8:1 with \"Основной цвет\" (below 4.5:1): "
                     "the text may be hard to read\n"
            + file + ":34: warning: \"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент (конец)\" (below "
                     "4.5:1): the text may be hard to read\n"
            + file + ":34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной рамки\" (below "
                     "4.5:1): the text may be hard to read\n";
    };
    // Its bar body does not convert, so the two pairs on it are left out.
    const QString badOut = "bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"
                           "bad.vrk:21: error: \"Основной цвет\": '12x' is not a valid integer value\n"
                           "bad.vrk:33: warning: \"Цвет элемента\": contrast 3.5:1 with \"Отмеченный объект\" (below "
                           "4.5:1): the text may be hard to read\n"
                           "bad.vrk:34: warning: \"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент "
                           "(конец)\" (below 4.5:1): the text may be hard to read\n"
                           "bad.vrk:34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной "
                           "рамки\" (below 4.5:1): the text may be hard to read\n"
                           "bad.vrk:41: error: \"Тени\": ' ' is not a valid integer value\n";

    QTest::newRow("default skin: four pairs read badly, warnings only")
        << QStringList{"check", "good.vrk"} << 0 << defaultPairs("good.vrk") << QString();
    QTest::newRow("readable skin") << QStringList{"check", "clean.vrk"} << 0 << QString() << QString();
    QTest::newRow("a low-contrast text on both its gradients, named by the worse end")
        << QStringList{"check", "contrast.vrk"} << 0
        << "contrast.vrk:32: warning: \"Цвет шрифта\": contrast 1.3:1 with \"Цвет заголовка панели (начало)\" (below "
           "4.5:1): the text may be hard to read\n"
           "contrast.vrk:32: warning: \"Цвет шрифта\": contrast 1.3:1 with \"Цвет панели и осн. цвет (начало)\" (below "
           "4.5:1): the text may be hard to read\n"
        << QString();
    QTest::newRow("several bad colour lines") << QStringList{"check", "bad.vrk"} << 1 << badOut << QString();
    QTest::newRow("short file")
        << QStringList{"check", "short.vrk"} << 0
        << defaultPairs("short.vrk") + "short.vrk:51: warning: the file has 50 of the 59 lines of a skin; missing: the fonts \"Надписи панели "
           "быстрого доступа:\", \"Панель быстрого доступа:\", \"XP панели:\", \"Прочее:\", \"Панель инструментов:\", \"Строка состояния:\", \"Заголовки:\", "
           "\"Основные надписи:\", \"Заголовки XP панелей:\". The editor reads a missing line as empty text: a "
           "missing font leaves the preview's starting font, and Save writes back only the lines the file has\n"
        << QString();
    QTest::newRow("missing file")
        << QStringList{"check", "missing.vrk"} << 1
        << "missing.vrk:0: error: Cannot open file \"missing.vrk\". The system cannot find the file specified\n"
        << QString();
    QTest::newRow("unknown face")
        << QStringList{"check", "face.vrk"} << 0
        << defaultPairs("face.vrk") + "face.vrk:58: warning: \"Основные надписи:\": this machine has no face '" + kNoFace
               + "'; it is shown in '%SHOWN%'\n"
        << QString();
    QTest::newRow("colour forms and the faces the machine has")
        << QStringList{"check", "colours.vrk"} << 0
        << defaultPairs("colours.vrk") + "colours.vrk:43: warning: \"Середина:\": '$12345678' has the flag byte $12, which the preview does "
           "not know; it shows the element's own colour there\n"
        << QString();
    QTest::newRow("several files, in the order given")
        << QStringList{"check", "good.vrk", "missing.vrk", "bad.vrk"} << 1
        << defaultPairs("good.vrk")
               + "missing.vrk:0: error: Cannot open file \"missing.vrk\". The system cannot find the file specified\n"
               + badOut
        << QString();
    QTest::newRow("json: a file without findings adds nothing")
        << QStringList{"check", "--json", "clean.vrk", "bad.vrk"} << 1
        << "[\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 2,\n"
           "        \"message\": \"\\\"Кнопка (верх)\\\": 'abc' is not a valid integer value\",\n"
           "        \"severity\": \"error\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 21,\n"
           "        \"message\": \"\\\"Основной цвет\\\": '12x' is not a valid integer value\",\n"
           "        \"severity\": \"error\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 33,\n"
           "        \"message\": \"\\\"Цвет элемента\\\": contrast 3.5:1 with \\\"Отмеченный объект\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 34,\n"
           "        \"message\": \"\\\"Цвет элем. при наведении\\\": contrast 3.0:1 with \\\"Градиент (конец)\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 34,\n"
           "        \"message\": \"\\\"Цвет элем. при наведении\\\": contrast 1.7:1 with \\\"Фон активной рамки\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 41,\n"
           "        \"message\": \"\\\"Тени\\\": ' ' is not a valid integer value\",\n"
           "        \"severity\": \"error\"\n"
           "    }\n"
           "]\n"
        << QString();
    QTest::newRow("json, nothing found") << QStringList{"check", "clean.vrk", "--json"} << 0 << "[\n]\n" << QString();

    QTest::newRow("version") << QStringList{"--version"} << 0 << "vorim-skin 1.1.2\n" << QString();
    QTest::newRow("no command") << QStringList{} << 2 << QString() << "vorim-skin: no command given";
    QTest::newRow("unknown command") << QStringList{"lint", "good.vrk"} << 2 << QString()
                                     << "vorim-skin: unknown command 'lint'";
    QTest::newRow("unknown option before the command") << QStringList{"--fast"} << 2 << QString()
                                                        << "vorim-skin: unknown option '--fast'";
    QTest::newRow("unknown option") << QStringList{"check", "--fast", "good.vrk"} << 2 << QString()
                                    << "vorim-skin: check: Unknown option 'fast'.";
    QTest::newRow("check without files") << QStringList{"check"} << 2 << QString()
                                         << "vorim-skin: check: no skin file given";
    QTest::newRow("render without output") << QStringList{"render", "good.vrk"} << 2 << QString()
                                           << "vorim-skin: render: give either -o OUT.png or -d DIR";
    QTest::newRow("render with both outputs") << QStringList{"render", "good.vrk", "-o", "a.png", "-d", "."} << 2
                                              << QString() << "vorim-skin: render: give either -o OUT.png or -d DIR";
    QTest::newRow("render -o with two skins") << QStringList{"render", "good.vrk", "bad.vrk", "-o", "a.png"} << 2
                                              << QString() << "vorim-skin: render: -o takes one skin; use -d DIR for several";
    QTest::newRow("render at a scale not offered") << QStringList{"render", "good.vrk", "-o", "a.png", "--scale", "0"}
                                                   << 2 << QString()
                                                   << "vorim-skin: render: --scale takes a whole number from 1 to 4, not '0'";
    QTest::newRow("render -o without its value") << QStringList{"render", "good.vrk", "-o"} << 2 << QString()
                                                 << "vorim-skin: render: Missing value after '-o'.";
    QTest::newRow("pack without a name") << QStringList{"pack", "good.vrk", "-o", "."} << 2 << QString()
                                         << "vorim-skin: pack: no skin name given (--name NAME)";
    QTest::newRow("pack without a folder") << QStringList{"pack", "good.vrk", "--name", "A"} << 2 << QString()
                                           << "vorim-skin: pack: no folder given (-o DIR)";
    QTest::newRow("pack with two skins") << QStringList{"pack", "good.vrk", "bad.vrk", "-o", ".", "--name", "A"} << 2
                                         << QString() << "vorim-skin: pack: one skin file at a time";
}

void TestVorimSkin::commandLines()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errFirst);

    const Run run = tool(args);
    QCOMPARE(run.out, QString(out).replace("%SHOWN%", shownFace(kNoFace)));
    QCOMPARE(run.err.section('\n', 0, 0), errFirst);
    if (exitCode == 2)
        QVERIFY2(run.err.contains(kUsageFirstLine), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
    // Nothing is left beside the skins.
    QStringList expected = fixtures().keys();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), expected);

    // A second check, with what the first kept of the faces, says the same.
    if (args.value(0) == QLatin1String("check")) {
        const Run again = tool(args);
        QCOMPARE(again.out, run.out);
        QCOMPARE(again.err, run.err);
        QCOMPARE(again.exitCode, run.exitCode);
    }
}

void TestVorimSkin::checkKeepsTheFacesBetweenRuns()
{
    const QStringList args = {"check", "face.vrk"};
    const Run cold = tool(args);
    QVERIFY2(cold.out.contains("no face '" + kNoFace + "'; it is shown in '" + shownFace(kNoFace) + "'"),
             qPrintable(cold.out));
    QCOMPARE(cold.exitCode, 0);
    QVERIFY(QFileInfo(cacheFile()).isFile());
    const QByteArray text = readBytes(cacheFile());
    QVERIFY2(text.contains("\nVorim%20No%20Such%20Face "), text.constData());
    const ino_t inode = inodeOf(cacheFile());

    // The second run finds everything it needs in the cache: the file stays as it was.
    const Run warm = tool(args);
    QCOMPARE(warm.out, cold.out);
    QCOMPARE(warm.err, cold.err);
    QCOMPARE(warm.exitCode, cold.exitCode);
    QVERIFY(QFileInfo::exists(cacheFile()));
    QCOMPARE(readBytes(cacheFile()), text);
    QCOMPARE(inodeOf(cacheFile()), inode);

    // Damaged, the cache is written anew and the check says the same.
    QVERIFY(writeBytes(cacheFile(), text.left(text.size() / 2)));
    const Run afterDamage = tool(args);
    QCOMPARE(afterDamage.out, cold.out);
    QCOMPARE(readBytes(cacheFile()), text);
}

void TestVorimSkin::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");   // lines the help holds, in this order

    QTest::newRow("the tool") << QStringList{"--help"}
                              << QStringList{kUsageFirstLine, "       vorim-skin --help | --version", "Commands:",
                                             "  check   reads each skin file", "  render  draws the preview",
                                             "  pack    builds the skin package"};
    QTest::newRow("check") << QStringList{"check", "--help"}
                           << QStringList{"Usage: vorim-skin check [options] FILE.vrk...", "  --json "};
    QTest::newRow("render") << QStringList{"render", "-h"}
                            << QStringList{"Usage: vorim-skin render [options] FILE.vrk...", "  -o <path> ",
                                           "  -d <DIR> ", "  --picture <FILE.bmp> ", "  --scale <N> "};
    QTest::newRow("pack, whose --version is the skin's")
        << QStringList{"pack", "--help"}
        << QStringList{"Usage: vorim-skin pack [options] FILE.vrk", "  -o <DIR> ", "  --name <NAME> ",
                       "  --author <A> ", "Vorim Creator", "  --version <V> ", "  --email <E> ",
                       "  --description <TEXT> ", "Скин к Vorim", "  --picture <FILE.bmp> "};
}

void TestVorimSkin::help()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    const Run run = tool(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    qsizetype from = 0;
    for (const QString &line : lines) {
        const qsizetype at = run.out.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line + " not in order in:\n" + run.out));
        from = at + line.size();
    }
}

void TestVorimSkin::renderIsWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("default colours") << "good.vrk" << 0;
    QTest::newRow("colours, markers and a font") << "colours.vrk" << 0;
    QTest::newRow("a face the machine lacks") << "face.vrk" << 0;
    QTest::newRow("short file") << "short.vrk" << 0;
    QTest::newRow("the refresh stops at a bad line") << "bad.vrk" << 1;
}

void TestVorimSkin::renderIsWhatTheWindowShows()
{
    QFETCH(QString, skin);
    QFETCH(int, exitCode);

    const Run run = tool({"render", skin, "-o", "out.png"});
    QCOMPARE(run.exitCode, exitCode);
    QImage rendered(path("out.png"));
    QVERIFY(!rendered.isNull());

    // The editor after Open, with its own refresh timer running.
    QTemporaryDir exe;
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.openSkinFile(path(skin));
    QTest::qWait(100);
    const QImage shown = previewOf(window);
    QCOMPARE(rendered.size(), QSize(233, 689));
    QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32), shown);
}

void TestVorimSkin::renderScaleAndGallery()
{
    const Run one = tool({"render", "colours.vrk", "-o", "one.png"});
    QCOMPARE(one.exitCode, 0);
    QCOMPARE(one.err, QString());
    QVERIFY(QDir().mkdir(path("gallery")));
    const Run run = tool({"render", "good.vrk", "colours.vrk", "-d", "gallery", "--scale", "2"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Files), (QStringList{"colours.png", "good.png"}));

    const QImage single = QImage(path("one.png")).convertToFormat(QImage::Format_RGB32);
    const QImage twice = QImage(path("gallery/colours.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(twice.size(), single.size() * 2);
    QVERIFY(twice != QImage(path("gallery/good.png")).convertToFormat(QImage::Format_RGB32));
    // Flat areas keep their colour at twice the size: the first bar's body.
    const QPoint inBody(120, 300);
    QCOMPARE(twice.pixelColor(inBody * 2), single.pixelColor(inBody));
    QCOMPARE(twice.pixelColor(inBody * 2 + QPoint(1, 1)), single.pixelColor(inBody));
}

void TestVorimSkin::renderFailures()
{
    QVERIFY(writeBytes(path("picture.bmp"), "not a bitmap"));
    QVERIFY(QDir().mkdir(path("gallery")));
    const Run run = tool({"render", "missing.vrk", "bad.vrk", "good.vrk", "-d", "gallery"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             "vorim-skin: missing.vrk: Cannot open file \"missing.vrk\". The system cannot find the file specified\n"
             "bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value; the preview stops at this "
             "line, as in the editor\n"
             "bad.vrk:21: error: \"Основной цвет\": '12x' is not a valid integer value\n"
             "bad.vrk:41: error: \"Тени\": ' ' is not a valid integer value\n");
    // The skins that could be read are drawn all the same.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Files), (QStringList{"bad.png", "good.png"}));

    const Run noFolder = tool({"render", "good.vrk", "-o", "none/out.png"});
    QCOMPARE(noFolder.exitCode, 1);
    QCOMPARE(noFolder.err, QString("vorim-skin: none/out.png: Cannot create file \"none/out.png\". The system "
                                   "cannot find the path specified\n"));

    const Run badPicture = tool({"render", "good.vrk", "-o", "out.png", "--picture", "picture.bmp"});
    QCOMPARE(badPicture.exitCode, 1);
    QVERIFY2(badPicture.err.startsWith("vorim-skin: picture.bmp: "), qPrintable(badPicture.err));
    QVERIFY(!QFile::exists(path("out.png")));
}

void TestVorimSkin::renderBatchIsEachSkinAlone()
{
    // Each skin leaves something behind that the next would show if the window kept it:
    // colours, faces of its own, an unknown face, a colour line at which the preview stops
    // (the rest keeps what was shown before), a short file (its missing fonts keep theirs),
    // and faces that no longer follow their container. A file cut among the colours stops at
    // its first missing line.
    auto colours = [](int seed) {
        QMap<int, QString> lines;
        for (int line = FirstColourLine; line <= LastColourLine; ++line)
            lines.insert(line, QString::number((seed * 7919 + line * 104729) & 0xFFFFFF));
        return lines;
    };
    auto withFaces = [](QMap<int, QString> lines, const QString &face) {
        for (int line = FirstFontLine; line < SkinLineCount; ++line)
            lines.insert(line, face);
        return lines;
    };
    auto withLine = [](QMap<int, QString> lines, int line, const QString &text) {
        lines.insert(line, text);
        return lines;
    };
    const QList<QPair<QString, QByteArray>> sequence = {
        {"serif.vrk", skinBytes(withFaces(colours(1), "DejaVu Serif"))},
        {"short.vrk", skinBytes({}, 50)},
        {"mono.vrk", skinBytes(withFaces(colours(2), "DejaVu Sans Mono"))},
        {"follow.vrk", skinBytes({{51, "DejaVu Serif"}}, 52)},
        {"stops-at-once.vrk", skinBytes({{1, "abc"}})},
        {"unknown-face.vrk", skinBytes(withFaces(colours(3), kNoFace))},
        {"stops-later.vrk", skinBytes(withLine(withFaces(colours(4), "DejaVu Sans Mono"), 20, "12x"))},
        {"stops-where-cut.vrk", skinBytes(colours(5), 30)},
        {"colours.vrk", fixtures()["colours.vrk"]},
        {"good.vrk", fixtures()["good.vrk"]},
    };
    QVERIFY(QDir().mkdir(path("batch")));
    QStringList args{"render"};
    for (const auto &[name, bytes] : sequence) {
        QVERIFY(writeBytes(path("batch/" + name), bytes));
        args << "batch/" + name;
    }
    QVERIFY(QDir().mkdir(path("gallery")));
    const Run batch = tool(args + QStringList{"-d", "gallery"});
    QCOMPARE(batch.exitCode, 1);
    QVERIFY2(batch.err.startsWith("batch/stops-at-once.vrk:2: error: "), qPrintable(batch.err));

    QSet<QByteArray> different;
    for (const auto &[name, bytes] : sequence) {
        const Run alone = tool({"render", "batch/" + name, "-o", "alone.png"});
        QCOMPARE(alone.err.isEmpty(), !name.startsWith("stops"));
        const QImage single = QImage(path("alone.png")).convertToFormat(QImage::Format_RGB32);
        const QImage inBatch = QImage(path("gallery/" + galleryName(name))).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!single.isNull() && inBatch == single, qPrintable(name));
        different.insert(QByteArray(reinterpret_cast<const char *>(single.constBits()), single.sizeInBytes()));
    }
    // The skins do look different from one another.
    QVERIFY(different.size() >= sequence.size() - 1);
}

void TestVorimSkin::renderProgressOnlyOnATerminal()
{
    // A batch that runs well over a second, on any machine: as many skins as that takes.
    QVERIFY(QDir().mkdir(path("many")));
    QVERIFY(QDir().mkdir(path("gallery")));
    QStringList skins;
    Run piped;
    for (int count = 40;; count *= 2) {
        while (skins.size() < count) {
            const QString name = QString("many/s%1.vrk").arg(skins.size(), 5, 10, QChar('0'));
            QVERIFY(writeBytes(path(name), skinBytes({{1, QString::number(skins.size())}})));
            skins << name;
        }
        QElapsedTimer timer;
        timer.start();
        piped = tool(QStringList{"render"} + skins + QStringList{"-d", "gallery"});
        if (timer.elapsed() > 2500 || count > 10000)
            break;
    }
    // Standard error is a pipe: nothing of the progress.
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.err, QString());
    QCOMPARE(piped.out, QString());

    // On a terminal: one line, rewritten in place from the second on and cleared at the end.
    const Run shown = runOnTerminal(m_dir->path(), QStringList{"render"} + skins + QStringList{"-d", "gallery"},
                                    m_cacheHome->path());
    QCOMPARE(shown.exitCode, 0);
    const QString total = QString::number(skins.size());
    const QRegularExpression line("\\rvorim-skin: rendering (\\d+) of " + total + ": (many/s\\d{5}\\.vrk)\\x1b\\[K");
    int last = 0;
    qsizetype end = 0;
    for (auto it = line.globalMatch(shown.out); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QVERIFY2(match.capturedStart() == end || last == 0, qPrintable(shown.out.mid(end, 80)));
        const int number = match.captured(1).toInt();
        QVERIFY(number > last);
        QCOMPARE(match.captured(2), skins[number - 1]);
        last = number;
        end = match.capturedEnd();
    }
    QVERIFY2(last > 1, qPrintable(shown.out.left(200)));
    QCOMPARE(shown.out.mid(end), QString("\r\x1b[K"));
}

void TestVorimSkin::packIsWhatTheEditorBuilds_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("picture");

    const SkinPackageInfo start;
    QTest::newRow("starting texts, starting picture")
        << "good.vrk" << QStringList() << "Plain" << start.author << start.version << start.email
        << start.description << false;
    QTest::newRow("every entry, a picture, colours the pickers rewrite")
        << "colours.vrk"
        << QStringList{"--author", "Автор", "--version", "2.5 beta", "--email", "a@b.c", "--description",
                       "Первая строка\nвторая\r\nтретья", "--picture", "picture.bmp"}
        << "Синий скин" << "Автор" << "2.5 beta" << "a@b.c" << "Первая строка\nвторая\r\nтретья" << true;
    QTest::newRow("empty entries, a name with a folder in it")
        << "short.vrk"
        << QStringList{"--author", "", "--version", "", "--description", ""}
        << "sub\\Inner" << "" << "" << "" << "" << false;
}

void TestVorimSkin::packIsWhatTheEditorBuilds()
{
    QFETCH(QString, skin);
    QFETCH(QStringList, options);
    QFETCH(QString, name);
    QFETCH(QString, author);
    QFETCH(QString, version);
    QFETCH(QString, email);
    QFETCH(QString, description);
    QFETCH(bool, picture);

    QVERIFY(writeBytes(path("picture.bmp"), Picture::startingGradient().fileBytes().replace(100, 10, "0123456789")));
    QVERIFY(QDir().mkpath(path("out/sub")));
    const Run run = tool(QStringList{"pack", skin, "-o", "out", "--name", name} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    // The editor: start, open the skin, perhaps load the picture, type the entries, "Создать".
    QTemporaryDir exe;
    QVERIFY(QDir().mkpath(exe.filePath("Skins/sub")));
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    window.openSkinFile(path(skin));
    if (picture) {
        dialogs.openAnswers.push_back(path("picture.bmp"));
        window.loadPicture();
    }
    SkinInfoDialog dialog(dialogs, window.document(), window.background(), exe.path() + '/');
    dialog.findChild<QLineEdit *>("Edit1")->setText(name);
    dialog.findChild<QLineEdit *>("Edit2")->setText(author);
    dialog.findChild<QLineEdit *>("Edit3")->setText(version);
    dialog.findChild<QLineEdit *>("Edit4")->setText(email);
    dialog.findChild<QPlainTextEdit *>("Comment")->setPlainText(description);
    dialog.createPackage();
    QCOMPARE(dialogs.errors, QStringList());

    const QString folder = QString(name).replace('\\', '/');
    for (const char *file : {"Info.ini", "View.vrk", "PanBg.bmp"}) {
        const QByteArray built = readBytes(exe.filePath("Skins/" + folder + '/' + file));
        QVERIFY2(built != "<missing>", file);
        QCOMPARE(readBytes(path("out/" + folder + '/' + file)), built);
    }
    QCOMPARE(QDir(path("out/" + folder)).entryList(QDir::Files).size(), 3);
    if (skin == QLatin1String("colours.vrk"))
        QVERIFY(readBytes(path("out/" + folder + "/View.vrk")).contains("\r\n255\r\n"));
}

void TestVorimSkin::packFailureLeavesNothingHalfMade()
{
    QVERIFY(QDir().mkdir(path("out")));
    // A name Windows refuses: nothing at all.
    Run run = tool({"pack", "good.vrk", "-o", "out", "--name", "What?"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "vorim-skin: good.vrk: Cannot create file \"out/What?/Info.ini\". The filename, directory "
                      "name, or volume label syntax is incorrect\n");
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // A skin with a colour that does not convert is not packed.
    run = tool({"pack", "bad.vrk", "-o", "out", "--name", "Bad"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"),
             qPrintable(run.err));
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // View.vrk cannot be written after Info.ini was: Info.ini goes again...
    QVERIFY(QDir().mkpath(path("out/New")));
    QVERIFY(QDir().mkpath(path("out/New/View.vrk")));
    run = tool({"pack", "good.vrk", "-o", "out", "--name", "New"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("vorim-skin: good.vrk: Cannot create file \"out/New/View.vrk\"."), qPrintable(run.err));
    QCOMPARE(QDir(path("out/New")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"View.vrk"});

    // ...and an earlier package in it gets its files back.
    QVERIFY(writeBytes(path("out/New/Info.ini"), "old info"));
    QVERIFY(writeBytes(path("out/New/PanBg.bmp"), "old picture"));
    run = tool({"pack", "good.vrk", "-o", "out", "--name", "New"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readBytes(path("out/New/Info.ini")), QByteArray("old info"));
    QCOMPARE(readBytes(path("out/New/PanBg.bmp")), QByteArray("old picture"));
    QCOMPARE(QDir(path("out/New")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             (QStringList{"Info.ini", "PanBg.bmp", "View.vrk"}));
}

QTEST_MAIN(TestVorimSkin)
#include "tst_vorimskin.moc"
