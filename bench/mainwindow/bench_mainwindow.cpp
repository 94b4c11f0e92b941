// Time to build the main window with its 54 pickers and the preview, and to show it; and
// time and memory to open odd skin files (huge, many lines, one long line, binary).
#include "Dialogs.h"
#include "FontList.h"
#include "DocumentCommands.h"
#include "LivePreview.h"
#include "MainWindow.h"
#include "PreviewViews.h"
#include "SettingsArea.h"
#include "SkinSession.h"
#include "Median.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

using vsc::bench::median;

namespace {

// Opens the file named in `next`; every other question is answered with Cancel.
class NoDialogs : public vsc::Dialogs
{
public:
    // Handed out once: std::exchange empties it, so a second openFile in the same step is answered
    // with Cancel.
    QString next;
    // Counts showError calls; main resets it before each file.
    int errors = 0;
    std::optional<QString> openFile(QWidget *, const QString &, const vsc::FileDialogOptions &) override
    {
        if (next.isEmpty())
            return {};
        return std::exchange(next, QString());
    }
    std::optional<QString> saveFile(QWidget *, const QString &, const vsc::FileDialogOptions &) override { return {}; }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return {}; }
    void showError(QWidget *, const QString &) override { ++errors; }
    void showMessage(QWidget *, const QString &) override {}
    bool askToReplace(QWidget *, const QString &) override { return false; }
    bool showMessageOffering(QWidget *, const QString &, const QString &) override { return false; }
    void openFolder(const QString &) override {}
    void execModal(QDialog *) override {}
};

// Reads VmRSS from /proc/self/status, in KiB: "VmRSS:   123456 kB" loses its label, is trimmed,
// and its first word 123456 is returned. -1 if the file cannot be read or has no such line.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform lets the benchmark run without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least 3 runs; an argument that is not a number gives 0 and so 3.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;

    QTemporaryDir exeDir;
    NoDialogs dialogs;
    QElapsedTimer timer;

    // The first window is timed apart, as it bears the process's font set-up; it is destroyed at
    // the block's end, before the runs.
    timer.start();
    {
        vsc::MainWindow first(dialogs, exeDir.path() + "/");
        first.show();
        // Runs the events that show() posts, so the first figure includes them.
        QCoreApplication::processEvents();
    }
    const double firstMs = timer.nsecsElapsed() / 1e6;

    std::vector<double> build;
    std::vector<double> shown;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        vsc::MainWindow form(dialogs, exeDir.path() + "/");
        build.push_back(timer.nsecsElapsed() / 1e6);
        form.show();
        form.grab();   // paints every element once
        // Taken from the same timer start as build, so this figure includes the build.
        shown.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("first main window in the process (font set-up included), built and shown: %.1f ms\n", firstMs);
    std::printf("main window with 44 colour and 10 font pickers and the preview, built: %.1f ms (median of %d)\n",
                median(build), runs);
    std::printf("built, shown and painted once: %.1f ms (median of %d)\n", median(shown), runs);
    std::printf("font faces in the shared list: %d\n", vsc::FontList::shared()->rowCount());

    // Odd files given to Open.
    QByteArray lines;
    for (int i = 0; i < 100000; ++i)
        lines += QByteArray::number(i * 7) + "\r\n";
    // bounded(1, 256) gives 1 to 255, so the noise holds no NUL byte.
    QByteArray noise(50 * 1024 * 1024, 0);
    for (char &c : noise)
        c = char(QRandomGenerator::global()->bounded(1, 256));
    const std::vector<std::pair<const char *, QByteArray>> files = {
        {"50 MB of random bytes without NUL", noise},
        {"50 MB of line breaks", QByteArray(50 * 1024 * 1024, '\n')},
        {"100 000 lines", lines},
        {"one line of 1 MB", QByteArray(1024 * 1024, '7')},
    };
    vsc::MainWindow form(dialogs, exeDir.path() + "/");
    for (const auto &file : files) {
        // Every case overwrites the same file and opens it in one window, so each open replaces
        // the document of the one before.
        const QString path = exeDir.filePath(QStringLiteral("odd.vrk"));
        writeFile(path, file.second);
        // Measured before the open and after the refresh, so the change can be negative when the
        // previous document's memory is given back.
        const long before = residentKiB();
        dialogs.next = path;
        dialogs.errors = 0;
        timer.restart();
        // openSkin asks the dialog seam for a file, which returns dialogs.next.
        form.documentCommands().openSkin();
        const double ms = timer.nsecsElapsed() / 1e6;
        timer.restart();
        // The refresh is timed apart from the open, to show what the opened document costs the
        // preview afterwards.
        form.preview().refresh();
        const double passMs = timer.nsecsElapsed() / 1e6;
        std::printf("open %s: %.0f ms, then a refresh pass %.3f ms; %d lines, %d error box(es); "
                    "resident memory +%.1f MiB\n",
                    file.first, ms, passMs, form.session().document().lineCount(), dialogs.errors,
                    (residentKiB() - before) / 1024.0);
    }
    return 0;
}
