#pragma once

// What the tests of vorim-skin share: running it as a user would, the skins they give it, and a
// folder of their own for each test.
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
#include "TestFiles.h"
#include "ToolRun.h"

#include <QAction>
#include <QDir>
#include <QFontInfo>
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


// Runs the tool in folder with its standard output going to the file stdoutFile, and returns
// its exit code and standard error.
inline Run runToolInto(const QString &folder, const QStringList &args, const QString &stdoutFile)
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
inline QByteArray skinBytes(const QMap<int, QString> &lines = {}, int lineCount = SkinLineCount)
{
    SkinDocument document = SkinDocument::defaults();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        document.setLine(it.key(), it.value());
    QByteArray bytes;
    for (int line = 0; line < lineCount; ++line)
        bytes += encodeAnsi(document.lineText(line)) + "\r\n";
    return bytes;
}

inline QString galleryName(const QString &skin)
{
    return QString(skin).replace(".vrk", ".png");
}

inline const QString kNoFace = QStringLiteral("Vorim No Such Face");

// The default skin's item and hot-track colours made dark, so that every text reads well (the
// hot track the lighter, as in the default skin), and the lines given.
inline QMap<int, QString> readable(const QMap<int, QString> &lines = {})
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
inline QString shownFace(const QString &face)
{
    return QFontInfo(QFont(face)).family();
}

inline QImage previewOf(MainWindow &window)
{
    const QRect area = window.preview().scene().groupBox()->geometry().united(window.preview().scene().labelsPanel()->geometry());
    return window.centralWidget()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The same command on a pseudo-terminal (script from bsdutils): what the tool wrote on its
// standard output and standard error, as the terminal got it.
inline Run runOnTerminal(const QString &folder, const QStringList &args, const QString &cacheHome)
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

inline const char *const kUsageFirstLine = "Usage: vorim-skin check [--format text|json|github] [--quiet] [--vision VISION|all]";


Q_DECLARE_METATYPE(vsc::Vision)

// A test of the tool: each test function runs in a folder of its own, with the skins of
// fixtures() in it, and the tool's user folders new for it.
class ToolTest : public QObject
{
protected:
    // Run from each test class's init().
    void makeFolder()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_home = std::make_unique<QTemporaryDir>();
        for (auto it = fixtures().begin(); it != fixtures().end(); ++it)
            QVERIFY(writeBytes(path(it.key()), it.value()));
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    Run tool(const QStringList &args) const { return runTool(m_dir->path(), args, m_home->path()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_home;   // the tool's user folders, new for each test
};
