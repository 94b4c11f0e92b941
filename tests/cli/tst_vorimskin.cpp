// Runs vorim-skin as a user would and compares what it prints, draws and writes with what the
// editor shows and builds.

#include "AnsiCodec.h"
#include "ColorText.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "FakeDialogs.h"
#include "WindowFixture.h"
#include "Picture.h"
#include "PreviewScene.h"
#include "SkinDocument.h"
#include "SeedSkinDialog.h"
#include "SkinInfoDialog.h"
#include "SkinPackage.h"
#include "SkinSlots.h"
#include "StateSeparation.h"
#include "Oklab.h"
#include "TestFiles.h"
#include "ToolRun.h"

#include <QAction>
#include <QDir>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>

#include <csignal>
#include <sys/types.h>


using namespace vsc;

namespace {

// Runs the tool in folder with its standard output going to the file stdoutFile, and returns
// its exit code and standard error.
Run runToolInto(const QString &folder, const QStringList &args, const QString &stdoutFile)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("XDG_CACHE_HOME", folder + "/cache");
    env.insert("XDG_CONFIG_HOME", folder + "/config");
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(stdoutFile);
    process.start(QStringLiteral(VORIM_SKIN), args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString(), QString::fromUtf8(process.readAllStandardError())};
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

// The default skin's item and hot-track colours made dark, so that every text reads well (the
// hot track the lighter, as in the default skin), and the lines given.
QMap<int, QString> readable(const QMap<int, QString> &lines = {})
{
    QMap<int, QString> all = {{32, "$00800000"}, {33, "$00C00000"}};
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
        // A violet caption on pale grey: 4.7:1 for a normal eye, below 4.5:1 for the others.
        {"vision.vrk", skinBytes(readable({{31, "$00F83050"}, {15, "$00F0F0F0"}, {16, "$00F0F0F0"},
                                           {17, "$00F0F0F0"}, {18, "$00F0F0F0"}}))},
        // The menu's check mark under the pointer: the same colour as at rest.
        {"alike.vrk", skinBytes(readable({{35, "$00FFB062"}}))},
        {"bad.vrk", skinBytes({{1, "abc"}, {20, "12x"}, {40, " "}})},
        {"short.vrk", skinBytes({}, 50)},
        {"face.vrk", skinBytes({{57, kNoFace}})},
        {"escape.vrk", skinBytes(readable({{1, "\x1b[2J\x1b[31mred"}}))},
        {"second-name.vrk", skinBytes(readable({{57, "DejaVu Sans Condensed"}, {58, "dejavu sans"}}))},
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
    const QRect area = window.preview().scene().groupBox()->geometry().united(window.preview().scene().labelsPanel()->geometry());
    return window.centralWidget()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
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

const char *const kUsageFirstLine = "Usage: vorim-skin check [--format text|json|github] [--quiet] [--vision VISION|all]";

} // namespace

Q_DECLARE_METATYPE(vsc::Vision)

class TestVorimSkin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commandLines_data();
    void commandLines();
    void checkSeesTheUsersFontConfigurationAtOnce();
    void help_data();
    void help();
    void renderIsWhatTheWindowShows_data();
    void renderIsWhatTheWindowShows();
    void renderViewsAreWhatTheWindowShows_data();
    void renderViewsAreWhatTheWindowShows();
    void renderScaleAndGallery();
    void renderFailures();
    void renderBatchReportsInTheOrderOfItsSkins();
    void renderRefusesToOverwrite_data();
    void renderRefusesToOverwrite();
    void packRefusesToOverwriteItsInput();
    void skinRefusedOverItsInput_data();
    void skinRefusedOverItsInput();
    void unwrittenOutputIsAnError_data();
    void unwrittenOutputIsAnError();
    void renderBatchIsEachSkinAlone();
    void renderProgressOnlyOnATerminal();
    void interruptedBatchWritesWhatItDrew();
    void packIsWhatTheEditorBuilds_data();
    void packIsWhatTheEditorBuilds();
    void packFailureLeavesNothingHalfMade();
    void packRefuses_data();
    void packRefuses();
    void fixChangesOnlyTheLinesThatNeedIt();
    void fixThatCannotReachTheContrast();
    void generateIsWhatTheEditorSaves_data();
    void generateIsWhatTheEditorSaves();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_home;   // the tool's user folders, new for each test
    QString path(const QString &name) const { return m_dir->filePath(name); }
    Run tool(const QStringList &args) const { return runTool(m_dir->path(), args, m_home->path()); }
};

void TestVorimSkin::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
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
           "contrast.vrk:32: note: \"Цвет шрифта\": contrast 1.2:1 with the header button's hover face (below "
           "4.5:1): the text may be hard to read under the pointer\n"
        << QString();
    QTest::newRow("without --vision, normal vision alone")
        << QStringList{"check", "vision.vrk"} << 0 << QString() << QString();
    QTest::newRow("as a deuteranope sees the colours")
        << QStringList{"check", "--vision", "deuteranopia", "vision.vrk"} << 0
        << "vision.vrk:32: note: \"Цвет шрифта\": contrast 4.2:1 with the header button's hover face (below "
           "4.5:1): the text may be hard to read under the pointer (deuteranopia)\n"
        << QString();
    QTest::newRow("every vision, each named in JSON")
        << QStringList{"check", "--vision", "all", "--format", "json", "vision.vrk"} << 0
        << "%VISIONS% deuteranopia protanopia tritanopia" << QString();
    QTest::newRow("an unknown vision")
        << QStringList{"check", "--vision", "red", "vision.vrk"} << 2 << QString()
        << "vorim-skin: check: --vision takes protanopia, deuteranopia, tritanopia, achromatopsia or all, not 'red'";
    QTest::newRow("two states alike")
        << QStringList{"check", "alike.vrk"} << 0
        << "alike.vrk:36: warning: \"Наведенная отметка\": hardly differs from \"Фон отметки\" (delta E 0.00, below "
           "0.04): the two states may look the same\n"
        << QString();
    QTest::newRow("faces by a second family name of their font, in any case")
        << QStringList{"check", "second-name.vrk"} << 0 << QString() << QString();
    QTest::newRow("control characters of a line, escaped for the terminal")
        << QStringList{"check", "escape.vrk"} << 1
        << "escape.vrk:2: error: \"Кнопка (верх)\": '\\x1b[2J\\x1b[31mred' is not a valid integer value\n"
        << QString();
    QTest::newRow("bidirectional controls of a file name, escaped for the terminal")
        << QStringList{"check", QString::fromUtf8("a\u202Egnp.vrk")} << 1
        << "a\\u202egnp.vrk:0: error: cannot open 'a\\u202egnp.vrk': No such file or directory\n"
        << QString();
    QTest::newRow("json keeps them, in its own escapes")
        << QStringList{"check", "--json", "escape.vrk"} << 1
        << "[\n    {\n        \"file\": \"escape.vrk\",\n        \"line\": 2,\n        \"message\": \"\\\"Кнопка (верх)\\\": "
           "'\\u001b[2J\\u001b[31mred' is not a valid integer value\",\n        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"ButtonColorFrom\",\n        \"severity\": \"error\"\n    }\n]\n"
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
        << "missing.vrk:0: error: cannot open 'missing.vrk': No such file or directory\n"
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
               + "missing.vrk:0: error: cannot open 'missing.vrk': No such file or directory\n"
               + badOut
        << QString();
    QTest::newRow("json: a file without findings adds nothing; rule, setting, ratio and background line")
        << QStringList{"check", "--json", "clean.vrk", "bad.vrk"} << 1
        << "[\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 2,\n"
           "        \"message\": \"\\\"Кнопка (верх)\\\": 'abc' is not a valid integer value\",\n"
           "        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"ButtonColorFrom\",\n"
           "        \"severity\": \"error\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 21,\n"
           "        \"message\": \"\\\"Основной цвет\\\": '12x' is not a valid integer value\",\n"
           "        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"BarBodyColor\",\n"
           "        \"severity\": \"error\"\n"
           "    },\n"
           "    {\n"
           "        \"background_line\": 23,\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 33,\n"
           "        \"message\": \"\\\"Цвет элемента\\\": contrast 3.5:1 with \\\"Отмеченный объект\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"ratio\": 3.53,\n"
           "        \"rule\": \"low-contrast\",\n"
           "        \"setting\": \"BarItemFontColor\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"background_line\": 28,\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 34,\n"
           "        \"message\": \"\\\"Цвет элем. при наведении\\\": contrast 3.0:1 with \\\"Градиент (конец)\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"ratio\": 3.07,\n"
           "        \"rule\": \"low-contrast\",\n"
           "        \"setting\": \"BarHotTrackColor\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"background_line\": 25,\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 34,\n"
           "        \"message\": \"\\\"Цвет элем. при наведении\\\": contrast 1.7:1 with \\\"Фон активной рамки\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"ratio\": 1.78,\n"
           "        \"rule\": \"low-contrast\",\n"
           "        \"setting\": \"BarHotTrackColor\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 41,\n"
           "        \"message\": \"\\\"Тени\\\": ' ' is not a valid integer value\",\n"
           "        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"MenuShadowColor\",\n"
           "        \"severity\": \"error\"\n"
           "    }\n"
           "]\n"
        << QString();
    QTest::newRow("--format json is --json")
        << QStringList{"check", "--format", "json", "missing.vrk"} << 1
        << "[\n    {\n        \"file\": \"missing.vrk\",\n        \"line\": 0,\n        \"message\": \"cannot open "
           "'missing.vrk': No such file or directory\",\n        \"rule\": \"unreadable-file\",\n"
           "        \"severity\": \"error\"\n    }\n]\n"
        << QString();
    QTest::newRow("github annotations, the whole file without a line")
        << QStringList{"check", "--format", "github", "missing.vrk", "bad.vrk"} << 1
        << "::error file=missing.vrk::cannot open 'missing.vrk': No such file or directory\n"
           "::error file=bad.vrk,line=2::\"Кнопка (верх)\": 'abc' is not a valid integer value\n"
           "::error file=bad.vrk,line=21::\"Основной цвет\": '12x' is not a valid integer value\n"
           "::warning file=bad.vrk,line=33::\"Цвет элемента\": contrast 3.5:1 with \"Отмеченный объект\" (below 4.5:1): "
           "the text may be hard to read\n"
           "::warning file=bad.vrk,line=34::\"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент (конец)\" "
           "(below 4.5:1): the text may be hard to read\n"
           "::warning file=bad.vrk,line=34::\"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной рамки\" "
           "(below 4.5:1): the text may be hard to read\n"
           "::error file=bad.vrk,line=41::\"Тени\": ' ' is not a valid integer value\n"
        << QString();
    QTest::newRow("quiet: the errors alone")
        << QStringList{"check", "--quiet", "good.vrk", "bad.vrk"} << 1
        << "bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"
           "bad.vrk:21: error: \"Основной цвет\": '12x' is not a valid integer value\n"
           "bad.vrk:41: error: \"Тени\": ' ' is not a valid integer value\n"
        << QString();
    QTest::newRow("quiet, warnings only: nothing, and exit code 0")
        << QStringList{"check", "-q", "--format", "json", "good.vrk"} << 0 << "[\n]\n" << QString();
    QTest::newRow("-- ends the options")
        << QStringList{"check", "--json", "--", "-missing.vrk"} << 1
        << "[\n    {\n        \"file\": \"-missing.vrk\",\n        \"line\": 0,\n        \"message\": \"cannot open "
           "'-missing.vrk': No such file or directory\",\n        \"rule\": \"unreadable-file\",\n"
           "        \"severity\": \"error\"\n    }\n]\n"
        << QString();
    QTest::newRow("an unknown format")
        << QStringList{"check", "--format", "xml", "good.vrk"} << 2 << QString()
        << "vorim-skin: check: --format takes text, json or github, not 'xml'";
    QTest::newRow("two formats")
        << QStringList{"check", "--json", "--format", "github", "good.vrk"} << 2 << QString()
        << "vorim-skin: check: --json and --format github ask for two formats";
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
    QTest::newRow("render in a vision not offered") << QStringList{"render", "good.vrk", "-o", "a.png", "--vision", "red"}
                                                    << 2 << QString()
                                                    << "vorim-skin: render: --vision takes one of normal, protanopia, "
                                                       "deuteranopia, tritanopia, achromatopsia, not 'red'";
    QTest::newRow("render -o without its value") << QStringList{"render", "good.vrk", "-o"} << 2 << QString()
                                                 << "vorim-skin: render: Missing value after '-o'.";
    QTest::newRow("pack without a name") << QStringList{"pack", "good.vrk", "-o", "."} << 2 << QString()
                                         << "vorim-skin: pack: no skin name given (--name NAME)";
    QTest::newRow("pack without a folder") << QStringList{"pack", "good.vrk", "--name", "A"} << 2 << QString()
                                           << "vorim-skin: pack: no folder given (-o DIR)";
    QTest::newRow("fix without an output") << QStringList{"fix", "good.vrk"} << 2 << QString()
                                           << "vorim-skin: fix: no output file given (-o OUT.vrk)";
    QTest::newRow("fix to another contrast") << QStringList{"fix", "good.vrk", "-o", "out.vrk", "--contrast", "5"} << 2
                                             << QString() << "vorim-skin: fix: --contrast takes 4.5 or 7, not '5'";
    QTest::newRow("fix with two skins") << QStringList{"fix", "good.vrk", "bad.vrk", "-o", "out.vrk"} << 2 << QString()
                                        << "vorim-skin: fix: one skin file at a time";
    QTest::newRow("fix of a missing file") << QStringList{"fix", "missing.vrk", "-o", "out.vrk"} << 1 << QString()
                                           << "vorim-skin: cannot open 'missing.vrk': No such file or directory";
    QTest::newRow("generate without a seed") << QStringList{"generate", "-o", "out.vrk"} << 2 << QString()
                                             << "vorim-skin: generate: give either --seed COLOUR or --picture FILE.bmp";
    QTest::newRow("generate from a seed and a picture")
        << QStringList{"generate", "--seed", "#00FF00", "--picture", "p.bmp", "-o", "out.vrk"} << 2 << QString()
        << "vorim-skin: generate: give either --seed COLOUR or --picture FILE.bmp";
    QTest::newRow("generate from a missing picture") << QStringList{"generate", "--picture", "missing.bmp", "-o", "out.vrk"}
                                                     << 1 << QString()
                                                     << "vorim-skin: cannot open 'missing.bmp': No such file or directory";
    QTest::newRow("generate from a colour name") << QStringList{"generate", "--seed", "green", "-o", "out.vrk"} << 2
                                                 << QString()
                                                 << "vorim-skin: generate: --seed takes #RRGGBB, $00BBGGRR or a decimal, not 'green'";
    QTest::newRow("generate from a system colour") << QStringList{"generate", "--seed", "$FF000005", "-o", "out.vrk"} << 2
                                                   << QString()
                                                   << "vorim-skin: generate: --seed takes #RRGGBB, $00BBGGRR or a decimal, not '$FF000005'";
    QTest::newRow("generate at another contrast") << QStringList{"generate", "--seed", "#00FF00", "--contrast", "low", "-o", "out.vrk"}
                                                  << 2 << QString() << "vorim-skin: generate: --contrast takes normal or high, not 'low'";
    QTest::newRow("generate without an output") << QStringList{"generate", "--seed", "#00FF00"} << 2 << QString()
                                                << "vorim-skin: generate: no output file given (-o OUT.vrk)";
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
    if (out.startsWith("%VISIONS% ")) {
        // The visions the JSON findings name, each once, sorted; every finding a low contrast.
        QSet<QString> visions;
        for (const QJsonValue &finding : QJsonDocument::fromJson(run.out.toUtf8()).array()) {
            QVERIFY(finding["rule"].toString().startsWith(QStringLiteral("low-contrast")));
            visions << finding["vision"].toString();
        }
        QStringList names = visions.values();
        names.sort();
        QCOMPARE(names.join(' '), out.section(' ', 1));
    } else {
        QCOMPARE(run.out, QString(out).replace("%SHOWN%", shownFace(kNoFace)));
    }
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

// A rule the user adds to fontconfig after a check counts in the next one, as in the editor;
// the check keeps nothing of its own.
void TestVorimSkin::checkSeesTheUsersFontConfigurationAtOnce()
{
    const QStringList args = {"check", "face.vrk"};
    const Run before = tool(args);
    const QString shown = shownFace(kNoFace);
    QVERIFY2(before.out.contains("no face '" + kNoFace + "'; it is shown in '" + shown + "'"), qPrintable(before.out));
    const QString other = shown == "DejaVu Serif" ? "DejaVu Sans Mono" : "DejaVu Serif";

    QVERIFY(QDir().mkpath(m_home->filePath("config/fontconfig")));
    QVERIFY(writeBytes(m_home->filePath("config/fontconfig/fonts.conf"),
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig><alias binding=\"same\"><family>" + kNoFace.toUtf8() + "</family><prefer><family>"
                           + other.toUtf8() + "</family></prefer></alias></fontconfig>\n"));
    const Run after = tool(args);
    QVERIFY2(after.out.contains("no face '" + kNoFace + "'; it is shown in '" + other + "'"), qPrintable(after.out));
    QCOMPARE(after.exitCode, 0);
    QVERIFY(!QFileInfo::exists(m_home->filePath("cache/vorim-skin")));
}

void TestVorimSkin::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");   // lines the help holds, in this order

    QTest::newRow("the tool") << QStringList{"--help"}
                              << QStringList{kUsageFirstLine, "       vorim-skin --help | --version", "Commands:",
                                             "  check   reads each skin file", "  render  draws the preview",
                                             "  pack    builds the skin package", "  fix     writes a copy of the skin",
                                             "  generate  writes a skin made from one colour",
                                             "  import  makes a skin of a desktop's colour scheme"};
    QTest::newRow("check") << QStringList{"check", "--help"}
                           << QStringList{"Usage: vorim-skin check [options] [--] FILE.vrk...", "  --format <text|json|github> ",
                                          "  --json ", "  -q, --quiet "};
    QTest::newRow("render") << QStringList{"render", "-h"}
                            << QStringList{"Usage: vorim-skin render [options] FILE.vrk...", "  -o <OUT.png> ",
                                           "  -d <DIR> ", "  --picture <FILE.bmp> ", "  --scale <N> "};
    QTest::newRow("fix") << QStringList{"fix", "--help"}
                         << QStringList{"Usage: vorim-skin fix [options] FILE.vrk", "  -o <OUT.vrk> ", "  --contrast <4.5|7> "};
    QTest::newRow("generate") << QStringList{"generate", "--help"}
                              << QStringList{"Usage: vorim-skin generate [options]", "  --seed <COLOUR> ",
                                             "  --picture <FILE.bmp> ", "  --dark ", "  --contrast <normal|high> ",
                                             "  -o <OUT.vrk> "};
    QTest::newRow("import") << QStringList{"import", "--help"}
                            << QStringList{"Usage: vorim-skin import [options] SCHEME", "  -o <OUT.vrk> ", "SCHEME "};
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
    window.documentCommands().openSkinFile(path(skin));
    const QImage shown = previewOf(window);
    QCOMPARE(rendered.size(), QSize(233, 689));
    QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32), shown);
}

void TestVorimSkin::renderViewsAreWhatTheWindowShows_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Vision>("vision");
    QTest::addColumn<bool>("toolBarPicture");
    QTest::newRow("normal") << QStringList{"--vision", "normal"} << Vision::Normal << false;
    QTest::newRow("protanopia") << QStringList{"--vision", "protanopia"} << Vision::Protanopia << false;
    QTest::newRow("deuteranopia") << QStringList{"--vision", "deuteranopia"} << Vision::Deuteranopia << false;
    QTest::newRow("tritanopia") << QStringList{"--vision", "tritanopia"} << Vision::Tritanopia << false;
    QTest::newRow("achromatopsia") << QStringList{"--vision", "achromatopsia"} << Vision::Achromatopsia << false;
    QTest::newRow("tool bar on the picture")
        << QStringList{"--picture", "picture.bmp", "--toolbar-picture"} << Vision::Normal << true;
    QTest::newRow("tool bar on the picture, as seen")
        << QStringList{"--toolbar-picture", "--vision", "deuteranopia", "--picture", "picture.bmp"}
        << Vision::Deuteranopia << true;
}

void TestVorimSkin::renderViewsAreWhatTheWindowShows()
{
    QFETCH(QStringList, options);
    QFETCH(Vision, vision);
    QFETCH(bool, toolBarPicture);
    QImage picture(8, 2, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgb(x * 32, 255 - x * 32, y * 200));
    }
    QVERIFY(picture.save(path("picture.bmp"), "BMP"));

    const Run run = tool(QStringList{"render", "colours.vrk", "-o", "out.png"} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QImage rendered = QImage(path("out.png")).convertToFormat(QImage::Format_RGB32);

    QTemporaryDir exe;
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.documentCommands().openSkinFile(path("colours.vrk"));
    if (toolBarPicture) {
        window.documentCommands().openPictureFile(path("picture.bmp"));
        window.views().toolBarPictureItem()->setChecked(true);
    }
    window.views().setVision(vision);
    QTRY_VERIFY(!window.preview().updateTimer()->isActive());
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(rendered, previewOf(window));
    if (vision != Vision::Normal) {
        window.views().setVision(Vision::Normal);
        QVERIFY(rendered != previewOf(window));
    }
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
             "vorim-skin: cannot open 'missing.vrk': No such file or directory\n"
             "bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"
             "bad.vrk:21: error: \"Основной цвет\": '12x' is not a valid integer value\n"
             "bad.vrk:41: error: \"Тени\": ' ' is not a valid integer value\n");
    // The skins that could be read are drawn all the same.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Files), (QStringList{"bad.png", "good.png"}));

    const Run noFolder = tool({"render", "good.vrk", "-o", "none/out.png"});
    QCOMPARE(noFolder.exitCode, 1);
    QCOMPARE(noFolder.err, QString("vorim-skin: cannot write 'none/out.png': No such file or directory\n"));

    // A gallery folder that cannot take the pictures is said once, not once for each skin.
    const Run noGallery = tool({"render", "good.vrk", "bad.vrk", "clean.vrk", "-d", "none"});
    QCOMPARE(noGallery.exitCode, 1);
    QCOMPARE(noGallery.err, QString("vorim-skin: render: cannot write into 'none': No such file or directory\n"));
    const Run fileGallery = tool({"render", "good.vrk", "bad.vrk", "-d", "good.vrk"});
    QCOMPARE(fileGallery.exitCode, 1);
    QCOMPARE(fileGallery.err, QString("vorim-skin: render: cannot write into 'good.vrk': Not a directory\n"));

    const Run badPicture = tool({"render", "good.vrk", "-o", "out.png", "--picture", "picture.bmp"});
    QCOMPARE(badPicture.exitCode, 1);
    QVERIFY2(badPicture.err.startsWith("vorim-skin: picture.bmp: "), qPrintable(badPicture.err));
    QVERIFY(!QFile::exists(path("out.png")));
}

void TestVorimSkin::renderBatchReportsInTheOrderOfItsSkins()
{
    // The pictures are written while the next skins are drawn: what goes wrong with one still
    // comes out before the messages of the skins after it, and the rest are written.
    QVERIFY(QDir().mkdir(path("gallery")));
    QVERIFY(QDir().mkdir(path("gallery/blocked.png")));
    QVERIFY(QFile::copy(path("good.vrk"), path("blocked.vrk")));
    QStringList args{"render", "good.vrk", "blocked.vrk", "bad.vrk"};
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("more%1.vrk").arg(i);
        QVERIFY(QFile::copy(path("good.vrk"), path(name)));
        args << name;
    }
    args << "missing.vrk";
    const Run run = tool(args + QStringList{"-d", "gallery"});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QString("vorim-skin: cannot write 'gallery/blocked.png': Is a directory"));
    QVERIFY2(lines[1].startsWith("bad.vrk:2: error: "), qPrintable(run.err));
    QVERIFY2(lines[3].startsWith("bad.vrk:41: error: "), qPrintable(run.err));
    QCOMPARE(lines[4], QString("vorim-skin: cannot open 'missing.vrk': No such file or directory"));
    QStringList written = QDir(path("gallery")).entryList(QDir::Files);
    QCOMPARE(written.size(), 10);
    QVERIFY(written.contains("bad.png") && written.contains("good.png") && written.contains("more7.png"));
    // Nothing half-written is left beside them.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Hidden | QDir::Files).size(), 10);
}

void TestVorimSkin::renderRefusesToOverwrite_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    QTest::newRow("two skins of one name into one folder")
        << QStringList{"render", "a/Blue.vrk", "good.vrk", "b/Blue.vrk", "-d", "gallery"}
        << "vorim-skin: render: 'a/Blue.vrk' and 'b/Blue.vrk' would both be drawn into 'gallery/Blue.png'; nothing is "
           "written\n";
    QTest::newRow("one name in two letter cases")
        << QStringList{"render", "a/Blue.vrk", "a/blue.VRK", "-d", "gallery"}
        << "vorim-skin: render: 'a/Blue.vrk' and 'a/blue.VRK' would both be drawn into 'gallery/Blue.png'; nothing is "
           "written\n";
    QTest::newRow("the picture over its own skin")
        << QStringList{"render", "a/Blue.vrk", "-o", "a/Blue.vrk"}
        << "vorim-skin: render: the picture 'a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing is "
           "written\n";
    QTest::newRow("the picture over its own skin, by another path")
        << QStringList{"render", "a/Blue.vrk", "-o", "a/../a/Blue.vrk"}
        << "vorim-skin: render: the picture 'a/../a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing "
           "is written\n";
    QTest::newRow("the picture over the background picture")
        << QStringList{"render", "good.vrk", "-o", "a/back.bmp", "--picture", "a/back.bmp"}
        << "vorim-skin: render: the picture 'a/back.bmp' would be written over the input 'a/back.bmp'; nothing is "
           "written\n";
    QTest::newRow("a gallery picture over another skin")
        << QStringList{"render", "a/Blue.vrk", "a/Blue.png", "-d", "a"}
        << "vorim-skin: render: the picture 'a/Blue.png' would be written over the input 'a/Blue.png'; nothing is "
           "written\n";
}

// Nothing is drawn where it would take the place of another picture of the same run, or of
// one of the files read.
void TestVorimSkin::renderRefusesToOverwrite()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    QVERIFY(QDir().mkpath(path("a")) && QDir().mkpath(path("b")) && QDir().mkpath(path("gallery")));
    const QByteArray skin = fixtures().value("good.vrk");
    for (const char *name : {"a/Blue.vrk", "b/Blue.vrk", "a/blue.VRK", "a/Blue.png"})
        QVERIFY(writeBytes(path(name), skin));
    QVERIFY(writeBytes(path("a/back.bmp"), Picture::startingGradient().fileBytes()));
    const QByteArray picture = readBytes(path("a/back.bmp"));

    const Run run = tool(args);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Files), QStringList());
    for (const char *name : {"a/Blue.vrk", "b/Blue.vrk", "a/blue.VRK", "a/Blue.png"})
        QCOMPARE(readBytes(path(name)), skin);
    QCOMPARE(readBytes(path("a/back.bmp")), picture);
}

void TestVorimSkin::packRefusesToOverwriteItsInput()
{
    // A package's own View.vrk, packed again into the same place.
    QVERIFY(QDir().mkpath(path("Skins/Blue")));
    const QByteArray skin = fixtures().value("good.vrk");
    QVERIFY(writeBytes(path("Skins/Blue/View.vrk"), skin));
    const Run run = tool({"pack", "Skins/Blue/View.vrk", "-o", "Skins", "--name", "Blue"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("vorim-skin: Skins/Blue/View.vrk: would be written over the input "
                              "'Skins/Blue/View.vrk'; nothing is written\n"));
    QCOMPARE(readBytes(path("Skins/Blue/View.vrk")), skin);
    QCOMPARE(QDir(path("Skins/Blue")).entryList(QDir::Files), QStringList{"View.vrk"});
}

void TestVorimSkin::skinRefusedOverItsInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    QTest::newRow("fix over its skin")
        << QStringList{"fix", "a/Blue.vrk", "-o", "a/Blue.vrk"}
        << "vorim-skin: fix: the skin 'a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing is written\n";
    QTest::newRow("fix over its skin, by another path")
        << QStringList{"fix", "a/Blue.vrk", "--contrast", "7", "-o", "b/../a/Blue.vrk"}
        << "vorim-skin: fix: the skin 'b/../a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing is "
           "written\n";
    QTest::newRow("import over its scheme")
        << QStringList{"import", "a/kde.colors", "-o", "a/kde.colors"}
        << "vorim-skin: import: the skin 'a/kde.colors' would be written over the input 'a/kde.colors'; nothing is "
           "written\n";
    QTest::newRow("import over the gtk.css of its theme folder")
        << QStringList{"import", "theme", "-o", "theme/gtk-3.0/gtk.css"}
        << "vorim-skin: import: the skin 'theme/gtk-3.0/gtk.css' would be written over the input "
           "'theme/gtk-3.0/gtk.css'; nothing is written\n";
    QTest::newRow("generate over its picture")
        << QStringList{"generate", "--picture", "a/back.bmp", "--dark", "-o", "a/back.bmp"}
        << "vorim-skin: generate: the skin 'a/back.bmp' would be written over the input 'a/back.bmp'; nothing is "
           "written\n";
}

// A skin written over the file it is made from would leave nothing of the original.
void TestVorimSkin::skinRefusedOverItsInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    QVERIFY(QDir().mkpath(path("a")) && QDir().mkpath(path("b")) && QDir().mkpath(path("theme/gtk-3.0")));
    const QByteArray skin = fixtures().value("good.vrk");
    const QByteArray kde = "[General]\nName=Blue\n\n[Colors:Window]\nBackgroundNormal=49,54,59\n";
    const QByteArray gtk = "@define-color theme_bg_color #31363b;\n";
    QVERIFY(writeBytes(path("a/Blue.vrk"), skin));
    QVERIFY(writeBytes(path("a/kde.colors"), kde));
    QVERIFY(writeBytes(path("theme/gtk-3.0/gtk.css"), gtk));
    QVERIFY(writeBytes(path("a/back.bmp"), Picture::startingGradient().fileBytes()));
    const QByteArray picture = readBytes(path("a/back.bmp"));

    const Run run = tool(args);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readBytes(path("a/Blue.vrk")), skin);
    QCOMPARE(readBytes(path("a/kde.colors")), kde);
    QCOMPARE(readBytes(path("theme/gtk-3.0/gtk.css")), gtk);
    QCOMPARE(readBytes(path("a/back.bmp")), picture);
}

void TestVorimSkin::unwrittenOutputIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("check") << QStringList{"check", "good.vrk"};
    QTest::newRow("check, an error found") << QStringList{"check", "bad.vrk"};
    QTest::newRow("check --json") << QStringList{"check", "--json", "good.vrk"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("a command's help") << QStringList{"render", "--help"};
    QTest::newRow("version") << QStringList{"--version"};
}

// A full disk: what the command printed did not arrive.
void TestVorimSkin::unwrittenOutputIsAnError()
{
    QFETCH(QStringList, args);
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("needs /dev/full");
    const Run run = runToolInto(m_dir->path(), args, QStringLiteral("/dev/full"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("vorim-skin: cannot write the output: No space left on device\n"));
}

void TestVorimSkin::renderBatchIsEachSkinAlone()
{
    // Each skin leaves something behind that the next would show if the window kept it:
    // colours, faces of its own, an unknown face, a colour line that does not convert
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
                                    m_home->path());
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

void TestVorimSkin::interruptedBatchWritesWhatItDrew()
{
    // More skins than any machine renders before the signal comes.
    QVERIFY(QDir().mkdir(path("many")));
    QVERIFY(QDir().mkdir(path("gallery")));
    QVERIFY(QDir().mkdir(path("tmp")));
    QVERIFY(QDir().mkdir(path("runtime")));
    QVERIFY(QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QStringList skins;
    for (int i = 0; i < 3000; ++i) {
        skins << QString("many/s%1.vrk").arg(i, 5, 10, QChar('0'));
        QVERIFY(writeBytes(path(skins.back()), skinBytes({{1, QString::number(i)}})));
    }
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    QProcessEnvironment env = toolEnvironment(m_home->path());
    env.insert("XDG_RUNTIME_DIR", path("runtime"));
    env.insert("TMPDIR", path("tmp"));   // where the window's temporary folder is made
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORIM_SKIN), QStringList{"render"} + skins + QStringList{"-d", "gallery"});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("gallery/s00000.png")), 60000);
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(60000));

    // Stopped between two skins, then ended by the signal itself: a shell loop of renders stops
    // at a command killed by Ctrl+C, not at one that exits with 130.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGINT);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const QRegularExpression said("^vorim-skin: render: interrupted after (\\d+) of 3000 skins; their pictures are written\n$");
    const QRegularExpressionMatch match = said.match(err);
    QVERIFY2(match.hasMatch(), qPrintable(err));
    const int drawn = match.captured(1).toInt();
    QVERIFY(drawn >= 1 && drawn < 3000);

    // Every skin drawn has its whole picture, none after it has one, and nothing else is left:
    // no half-written file, no temporary folder.
    const QStringList written = QDir(path("gallery")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(written.size(), drawn);
    for (int i = 0; i < drawn; ++i) {
        const QString name = galleryName(QFileInfo(skins[i]).fileName());
        QVERIFY2(written.contains(name), qPrintable(name));
        QVERIFY(!QImage(path("gallery/" + name)).isNull());
    }
    QCOMPARE(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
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
    window.documentCommands().openSkinFile(path(skin));
    if (picture) {
        dialogs.openAnswers.push_back(path("picture.bmp"));
        window.documentCommands().loadPicture();
    }
    SkinInfoDialog dialog(dialogs, window.session().document(), window.session().background(), exe.path() + '/');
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
    QCOMPARE(run.err, "vorim-skin: cannot write 'out/What?/Info.ini': Not a name Windows allows for a file or folder\n");
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // A skin with a colour that does not convert is not packed.
    run = tool({"pack", "bad.vrk", "-o", "out", "--name", "Bad"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"),
             qPrintable(run.err));
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // View.vrk cannot take its place (a folder holds its name): not even Info.ini is put in...
    QVERIFY(QDir().mkpath(path("out/New")));
    QVERIFY(QDir().mkpath(path("out/New/View.vrk")));
    run = tool({"pack", "good.vrk", "-o", "out", "--name", "New"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("vorim-skin: cannot write 'out/New/View.vrk': Is a directory\n"));
    QCOMPARE(QDir(path("out/New")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"View.vrk"});

    // ...and an earlier package in it keeps its files.
    QVERIFY(writeBytes(path("out/New/Info.ini"), "old info"));
    QVERIFY(writeBytes(path("out/New/PanBg.bmp"), "old picture"));
    run = tool({"pack", "good.vrk", "-o", "out", "--name", "New"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readBytes(path("out/New/Info.ini")), QByteArray("old info"));
    QCOMPARE(readBytes(path("out/New/PanBg.bmp")), QByteArray("old picture"));
    QCOMPARE(QDir(path("out/New")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             (QStringList{"Info.ini", "PanBg.bmp", "View.vrk"}));
}

void TestVorimSkin::packRefuses_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("err");

    const QString syntax = "Not a name Windows allows for a file or folder\n";
    QTest::newRow("empty name") << QStringList{"--name", ""}
                                << "vorim-skin: cannot write 'out//Info.ini': " + syntax;
    QTest::newRow("a name out of the folder") << QStringList{"--name", "../escaped"}
                                              << "vorim-skin: cannot write 'out/../escaped/Info.ini': " + syntax;
    QTest::newRow("device name") << QStringList{"--name", "CON"}
                                 << "vorim-skin: cannot write 'out/CON/Info.ini': " + syntax;
    QTest::newRow("ending in a dot") << QStringList{"--name", "dot."}
                                     << "vorim-skin: cannot write 'out/dot./Info.ini': " + syntax;
    QTest::newRow("ending in a blank") << QStringList{"--name", "trail "}
                                       << "vorim-skin: cannot write 'out/trail /Info.ini': " + syntax;
    QTest::newRow("emoji in the description")
        << QStringList{"--name", "Sun", "--description", "Солнце \U0001F31E"}
        << "vorim-skin: pack: --description holds '\U0001F31E' (U+1F31E), which Windows-1251 cannot hold; nothing is "
           "written\n";
    QTest::newRow("emoji in the name")
        << QStringList{"--name", "Sun \u2600"}
        << "vorim-skin: pack: --name holds '\u2600' (U+2600), which Windows-1251 cannot hold; nothing is written\n";
}

// Names that would leave the folder, write into it, or not unpack on Windows, and texts that
// Windows-1251 cannot hold: refused, nothing written anywhere.
void TestVorimSkin::packRefuses()
{
    QFETCH(QStringList, options);
    QFETCH(QString, err);
    QVERIFY(QDir().mkdir(path("out")));
    const QStringList before = QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    const Run run = tool(QStringList{"pack", "good.vrk", "-o", "out"} + options);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

void TestVorimSkin::fixChangesOnlyTheLinesThatNeedIt()
{
    // The default skin with its hot-track colour as a decimal after a blank, lone LF and CR
    // breaks, and bytes after a NUL that the editor never reads.
    QList<QByteArray> lines;
    for (int line = 0; line < SkinLineCount; ++line)
        lines << encodeAnsi(SkinDocument::defaults().lineText(line));
    lines[33] = " 16743477";
    auto join = [](const QList<QByteArray> &texts) {
        QByteArray bytes;
        for (int line = 0; line < texts.size(); ++line)
            bytes += texts[line] + (line == 5 ? "\n" : line == 40 ? "\r" : "\r\n");
        return bytes + QByteArray("\0tail\r\n", 7);
    };
    QVERIFY(writeBytes(path("mixed.vrk"), join(lines)));
    const SkinDocument read = SkinDocument::fromFileBytes(join(lines));

    const Run run = tool({"fix", "mixed.vrk", "-o", "fixed.vrk"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    // The two texts the editor warns of change, each in its own form; nothing else does. The
    // hover text stays apart from the item text, and the lighter of the two.
    QString expectedOut;
    QList<QByteArray> expectedLines = lines;
    SkinDocument fixed = read;
    const ContrastFixResult result = fixReadability(fixed, 4.5, panelLabelsFollowAfterOpen(read));
    QVERIFY(result.unfixable.empty());
    QCOMPARE(result.changes.size(), size_t(2));
    for (const ColourChange &change : result.changes) {
        QVERIFY(change.line == 32 || change.line == 33);
        expectedLines[change.line] = encodeAnsi(change.after);
        QString why = contrastText(change.ratioBefore, '.') + " -> " + contrastText(change.ratioAfter, '.');
        if (change.apartFrom >= 0)
            why += QStringLiteral(", apart from \"%1\"").arg(QString::fromUtf8(skinSlot(change.apartFrom).label));
        expectedOut += QStringLiteral("mixed.vrk:%1: fixed: \"%2\" %3 -> %4 (%5)\n")
                           .arg(change.line + 1).arg(QString::fromUtf8(skinSlot(change.line).label), change.before,
                                                     change.after, why);
    }
    QVERIFY(oklabFromRgb(result.changes[1].afterRgb).L > oklabFromRgb(result.changes[0].afterRgb).L);
    QVERIFY(expectedLines[32].startsWith("$00"));
    QVERIFY(expectedLines[33].startsWith(" ") && expectedLines[33].mid(1).toInt() > 0);
    QVERIFY(expectedOut.startsWith("mixed.vrk:33: fixed: \"Цвет элемента\" $00E75100 -> $00"));
    QCOMPARE(run.out, expectedOut);
    QCOMPARE(readBytes(path("fixed.vrk")), join(expectedLines));

    // The copy reads well everywhere; the original is untouched.
    const Run check = tool({"check", "fixed.vrk"});
    QCOMPARE(check.out, QString());
    QCOMPARE(readBytes(path("mixed.vrk")), join(lines));

    // A skin that reads well is copied as it is.
    const Run clean = tool({"fix", "clean.vrk", "-o", "copy.vrk"});
    QCOMPARE(clean.exitCode, 0);
    QCOMPARE(clean.out, QString());
    QCOMPARE(readBytes(path("copy.vrk")), fixtures()["clean.vrk"]);
}

void TestVorimSkin::fixThatCannotReachTheContrast()
{
    // At 7:1 the tool panel's text has a pale and a blue surface on either side of mid-grey.
    const Run run = tool({"fix", "good.vrk", "-o", "high.vrk", "--contrast", "7"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.contains("good.vrk:32: error: \"Цвет шрифта\" cannot reach 7.0:1 against all the colours it meets at once"),
             qPrintable(run.out));
    QVERIFY2(run.out.contains("the one needing the smallest change is \""), qPrintable(run.out));
    // The copy holds every fix that could be made.
    SkinDocument written = SkinDocument::fromFileBytes(readBytes(path("high.vrk")));
    for (int line : {32, 33, 41}) {
        QVERIFY2(run.out.contains(QStringLiteral("good.vrk:%1: fixed: ").arg(line + 1)), qPrintable(run.out));
        QVERIFY(written.line(line) != SkinDocument::defaults().line(line));
    }
    QCOMPARE(written.line(31), SkinDocument::defaults().line(31));
    SkinDocument again = written;
    const ContrastFixResult rest = fixAllContrast(again, HighReadableContrast);
    QVERIFY(rest.changes.empty());
    QCOMPARE(rest.unfixable.size(), size_t(1));

    // A file that cannot be written is reported, and nothing is left.
    const Run blocked = tool({"fix", "good.vrk", "-o", "no/such/folder/out.vrk"});
    QCOMPARE(blocked.exitCode, 1);
    QCOMPARE(blocked.err, QString("vorim-skin: cannot write 'no/such/folder/out.vrk': No such file or directory\n"));
}

void TestVorimSkin::generateIsWhatTheEditorSaves_data()
{
    QTest::addColumn<QStringList>("seedOptions");   // --seed COLOUR or --picture FILE
    QTest::addColumn<uint>("seed");                  // the seed chosen in the dialog; 0: from the picture
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("high");
    QTest::newRow("green, light") << QStringList{"--seed", "#2E7D32"} << 0x2E7D32u << false << false;
    QTest::newRow("green as the skin writes it, dark, high") << QStringList{"--seed", "$00327D2E"} << 0x2E7D32u << true << true;
    QTest::newRow("pink as a decimal, dark") << QStringList{"--seed", QString::number(0xCBC0FF)} << 0xFFC0CBu << true << false;
    QTest::newRow("grey, high") << QStringList{"--seed", "#808080"} << 0x808080u << false << true;
    QTest::newRow("the picture's colour") << QStringList{"--picture", "picture.bmp"} << 0u << false << false;
}

void TestVorimSkin::generateIsWhatTheEditorSaves()
{
    QFETCH(QStringList, seedOptions);
    QFETCH(uint, seed);
    QFETCH(bool, dark);
    QFETCH(bool, high);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0x30, 0xA0, 0x40));
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 20; ++y)
            picture.setPixel(x, y, qRgb(0xC0, 0x30, 0x80));
    QVERIFY(picture.save(path("picture.bmp"), "BMP"));

    QStringList args = QStringList{"generate"} + seedOptions + QStringList{"-o", "generated.vrk"};
    if (dark)
        args << "--dark";
    if (high)
        args << "--contrast" << "high";
    const Run run = tool(args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);

    // The editor: a new skin, the same choices in "Создать по цвету...", then "Сохранить...".
    QTemporaryDir exe;
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    if (seed == 0) {
        dialogs.openAnswers.push_back(path("picture.bmp"));
        window.documentCommands().loadPicture();
    }
    dialogs.onModal = [&](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        if (seed == 0)
            dialog->findChild<QPushButton *>("FromPicture")->click();
        else
            seedDialog->setSeedColour(seed);
        if (dark)
            dialog->findChild<QRadioButton *>("DarkSkin")->click();
        if (high)
            dialog->findChild<QRadioButton *>("HighContrast")->click();
        dialog->findChild<QPushButton *>("OKButton")->click();
    };
    window.designCommands().createFromColour();
    dialogs.saveAnswers.push_back(path("saved.vrk"));
    window.documentCommands().saveSkin();
    QCOMPARE(dialogs.errors, QStringList());
    const QByteArray saved = readBytes(path("saved.vrk"));
    QCOMPARE(readBytes(path("generated.vrk")), saved);
    QVERIFY(saved != SkinDocument::defaults().toFileBytes());
    // What the check finds: no text that reads badly, no states alike; a dark skin's caption
    // on the header buttons' pale hover face only as a note.
    const Run check = tool({"check", "generated.vrk"});
    for (const QString &line : check.out.split('\n', Qt::SkipEmptyParts))
        QVERIFY2(line.contains(": note: \"Цвет шрифта\"") && line.endsWith("under the pointer"), qPrintable(check.out));
}

QTEST_MAIN(TestVorimSkin)
#include "tst_vorimskin.moc"
