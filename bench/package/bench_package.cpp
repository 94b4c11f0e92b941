// What a package archive costs to read, and to refuse: each kind of hostile archive the reader
// refuses, beside the reference of reading a good package of a skin and a 2 MiB picture in the
// same run. A refusal must come in well under a second whatever the archive claims to hold,
// and the biggest thing ever unpacked is one entry of at most 64 MiB.
#include "Median.h"
#include "PackageArchive.h"
#include "PlatformError.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <vector>

using vsc::bench::median;

namespace {

// Milliseconds of one read of the bytes, the median of 9.
double readMilliseconds(const QByteArray &bytes, bool &refused)
{
    std::vector<double> times;
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer timer;
        timer.start();
        try {
            vsc::readPackageArchiveBytes(bytes, QStringLiteral("bench.zip"));
            refused = false;
        } catch (const vsc::PlatformError &) {
            refused = true;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

QByteArray archive(const std::vector<std::pair<QString, QByteArray>> &files)
{
    return vsc::zipArchiveBytes(files, QStringLiteral("bench.zip"));
}

} // namespace

int main()
{
    const QByteArray skin(1200, 'x');
    QByteArray picture(2 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 7919) >> 5);
    const QByteArray good = archive({{"Blue/View.vrk", skin}, {"Blue/PanBg.bmp", picture}});

    std::vector<std::pair<QString, QByteArray>> many{{"Blue/View.vrk", skin}};
    for (int i = 0; i <= vsc::MaxArchiveEntries; ++i)
        many.emplace_back(QStringLiteral("Blue/%1").arg(i), QByteArray());
    QByteArray damaged = good;
    damaged[damaged.size() / 2] = char(~damaged[damaged.size() / 2]);

    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"a path out of its folder", archive({{"Blue/View.vrk", skin}, {"../PanBg.bmp", picture}})},
        {"two skins", archive({{"Blue/View.vrk", skin}, {"Red/View.vrk", skin}})},
        {"1,001 entries", archive(many)},
        {"an entry over 64 MiB", archive({{"Blue/View.vrk", skin}, {"Blue/PanBg.bmp", QByteArray(vsc::MaxArchiveEntrySize + 1, '\0')}})},
        {"2 MiB packed over 1,000:1", archive({{"Blue/View.vrk", skin}, {"Blue/PanBg.bmp", QByteArray(2 * 1024 * 1024, '\0')}})},
        {"damaged in its picture", damaged},
        {"cut short", good.left(good.size() / 2)},
    };

    bool refused = false;
    const double reference = readMilliseconds(good, refused);
    std::printf("reading a good package (%lld bytes, a 2 MiB picture): %.2f ms%s\n", qlonglong(good.size()), reference,
                refused ? " (refused!)" : "");
    for (const auto &[name, bytes] : cases) {
        const double ms = readMilliseconds(bytes, refused);
        std::printf("refusing %s (%lld bytes): %.2f ms, %.2f x the good package%s\n", name, qlonglong(bytes.size()), ms,
                    ms / reference, refused ? "" : " (read!)");
    }
    return 0;
}
