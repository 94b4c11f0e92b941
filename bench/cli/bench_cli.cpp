// Times vorim-skin on generated skins and prints the figures beside a bare Qt console program
// started in the same run:
//   bench_cli [skins for check, 10000] [skins for render, 100] [starts, 30]
// A single check is timed without the faces kept by an earlier check (cold) and with them.
// Memory: the peak resident size of a call over n files and over 10 n files; flat when the
// difference is no more than a few hundred kilobytes.
// render: the skins in one call against five calls of one skin each, in turns; the goal is a
// ratio of no more than 1.5.

#include "Median.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "SystemFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace vsc;

using vsc::bench::median;

namespace {

struct Measure
{
    double seconds = 0;
    long peakKiB = 0;
    int exitCode = -1;
};

// Runs a program with its output thrown away; wall time and peak resident size.
Measure run(const QString &folder, const QStringList &args)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const QByteArray cwd = QDir::currentPath().toLocal8Bit();
    QDir::setCurrent(folder);

    Measure m;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage {};
        wait4(pid, &status, 0, &usage);
        m.seconds = double(timer.nsecsElapsed()) / 1e9;
        m.peakKiB = usage.ru_maxrss;
        m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    QDir::setCurrent(QString::fromLocal8Bit(cwd));
    posix_spawn_file_actions_destroy(&actions);
    return m;
}

// Skins with decimal and hexadecimal colours; every 50th names a face no machine has and
// every 100th has a colour line that does not convert, so the check has findings to print.
QStringList writeSkins(const QString &folder, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        SkinDocument skin = SkinDocument::defaults();
        skin.setLine(0, QStringLiteral("Skin %1").arg(i));
        for (int line = FirstColourLine; line <= LastColourLine; ++line) {
            if ((line + i) % 2)
                skin.setLine(line, QString::number((i * 7919 + line * 104729) & 0xFFFFFF));
        }
        if (i % 50 == 0)
            skin.setLine(52, QStringLiteral("Bench Face %1").arg(i % 7));
        if (i % 100 == 0)
            skin.setLine(20, QStringLiteral("12x"));
        const QString name = QStringLiteral("s%1.vrk").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(skin.toFileBytes()) < 0)
            qFatal("cannot write %s", qPrintable(file.fileName()));
        names << name;
    }
    return names;
}

double readAll(const QString &folder, const QStringList &names)
{
    QElapsedTimer timer;
    timer.start();
    qint64 total = 0;
    for (const QString &name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().size();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return total > 0 ? seconds : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int checkCount = args.size() > 1 ? args[1].toInt() : 10000;
    const int renderCount = args.size() > 2 ? args[2].toInt() : 100;
    const int starts = args.size() > 3 ? args[3].toInt() : 30;
    const QString tool = QStringLiteral(VORIM_SKIN);
    const QString bare = QStringLiteral(BARE_QT);

    QTemporaryDir dir;
    const QString folder = dir.path();
    const QStringList skins = writeSkins(folder, checkCount);
    std::printf("vorim-skin: %s\n%d skins of 59 lines in %s\n\n", qPrintable(tool), checkCount, qPrintable(folder));

    // Start-up: the programs in turns, so that all see the same machine.
    std::vector<double> bareTimes, fontTimes, checkTimes;
    for (int i = 0; i < starts; ++i) {
        bareTimes.push_back(run(folder, {bare}).seconds);
        fontTimes.push_back(run(folder, {bare, QStringLiteral("fonts")}).seconds);
        checkTimes.push_back(run(folder, {tool, QStringLiteral("check"), skins[1]}).seconds);
    }
    const double bareStart = median(bareTimes);
    const double fontStart = median(fontTimes);
    const double checkStart = median(checkTimes);
    std::printf("start and end (median of %d)\n", starts);
    std::printf("  bare QCoreApplication program   %7.1f ms\n", bareStart * 1e3);
    std::printf("  the same asking for the faces   %7.1f ms   %.2f x the bare program\n", fontStart * 1e3,
                fontStart / bareStart);
    std::printf("  vorim-skin check of one skin    %7.1f ms   %.2f x the bare program, %.2f x the one asking for "
                "the faces\n\n",
                checkStart * 1e3, checkStart / bareStart, checkStart / fontStart);

    // The faces, in this process once fontconfig has started.
    enumerateFontFaces();
    std::vector<double> faceTimes;
    for (int i = 0; i < starts; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (enumerateFontFaces().isEmpty())
            qFatal("fontconfig lists no face");
        faceTimes.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::printf("the faces from fontconfig, once it has started (median of %d)   %7.3f ms\n\n", starts,
                median(faceTimes) * 1e3);

    // check over every skin at once, beside the bare start and reading the files in-process.
    const double reading = readAll(folder, skins);
    const Measure all = run(folder, QStringList{tool, QStringLiteral("check")} + skins);
    const int tenth = std::max(1, checkCount / 10);
    const Measure some = run(folder, QStringList{tool, QStringLiteral("check")} + skins.mid(0, tenth));
    std::printf("check of %d skins in one call (exit code %d: some skins have errors)\n", checkCount, all.exitCode);
    std::printf("  vorim-skin check                %7.1f ms   (limit 1000 ms)\n", all.seconds * 1e3);
    std::printf("  reading the files in one process %6.1f ms, bare program start %.1f ms\n", reading * 1e3,
                bareStart * 1e3);
    std::printf("  peak resident size: %ld KiB for %d skins, %ld KiB for %d: %+ld KiB\n\n", some.peakKiB, tenth,
                all.peakKiB, checkCount, all.peakKiB - some.peakKiB);

    // render of a gallery in one call.
    const QString gallery = folder + QStringLiteral("/gallery");
    QDir().mkpath(gallery);
    const QStringList toRender = skins.mid(1, renderCount);
    const Measure renderAll = run(folder, QStringList{tool, QStringLiteral("render")} + toRender
                                              + QStringList{QStringLiteral("-d"), gallery});
    const int fewer = std::max(1, renderCount / 10);
    const Measure renderSome = run(folder, QStringList{tool, QStringLiteral("render")} + toRender.mid(0, fewer)
                                               + QStringList{QStringLiteral("-d"), gallery});
    const Measure renderOne = run(folder, QStringList{tool, QStringLiteral("render"), toRender.front(),
                                                      QStringLiteral("-d"), gallery});
    std::printf("render of %d skins in one call (exit code %d)\n", renderCount, renderAll.exitCode);
    std::printf("  vorim-skin render -d            %7.1f ms   (limit 5000 ms), %.1f ms a skin after the first\n",
                renderAll.seconds * 1e3, (renderAll.seconds - renderOne.seconds) * 1e3 / std::max(1, renderCount - 1));
    std::printf("  one skin                        %7.1f ms, bare program start %.1f ms\n", renderOne.seconds * 1e3,
                bareStart * 1e3);
    std::printf("  peak resident size: %ld KiB for 1 skin, %ld KiB for %d, %ld KiB for %d: %+ld KiB from %d to %d\n\n",
                renderOne.peakKiB, renderSome.peakKiB, fewer, renderAll.peakKiB, renderCount,
                renderAll.peakKiB - renderSome.peakKiB, fewer, renderCount);

    // The batch against the calls it replaces, in turns: all the skins in one call, and five
    // calls of one skin each.
    const int rounds = std::max(3, starts / 6);
    constexpr int SingleCalls = 5;
    std::vector<double> batchTimes, singleTimes;
    for (int round = 0; round < rounds; ++round) {
        batchTimes.push_back(run(folder, QStringList{tool, QStringLiteral("render")} + toRender
                                             + QStringList{QStringLiteral("-d"), gallery})
                                 .seconds);
        double singles = 0;
        for (int call = 0; call < SingleCalls; ++call)
            singles += run(folder, {tool, QStringLiteral("render"), toRender[call % toRender.size()],
                                    QStringLiteral("-d"), gallery})
                           .seconds;
        singleTimes.push_back(singles);
    }
    const double batch = median(batchTimes);
    const double singles = median(singleTimes);
    std::printf("render of %d skins in one call against %d calls of one skin (median of %d, in turns)\n",
                renderCount, SingleCalls, rounds);
    std::printf("  %d skins in one call            %7.1f ms\n", renderCount, batch * 1e3);
    std::printf("  %d calls of one skin             %7.1f ms\n", SingleCalls, singles * 1e3);
    std::printf("  ratio                           %7.2f   (goal: no more than 1.5)\n", batch / singles);
    return 0;
}
