// Times drawing every thumbnail of the seed gallery ("Создать по цвету...") and prints it
// beside the time of one skin of vorim-skin's batch render, measured in the same run:
//   bench_gallery [skins for the render, 40] [rounds, 5]
// One skin of the batch: a render of all the skins less a render of the first alone, over the
// skins after the first. The goal: all thumbnails together cost no more than their number of
// skins of the batch.

#include "Median.h"
#include "SkinGenerator.h"
#include "ToolbarPicture.h"
#include "VariantGallery.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace vsc;
using vsc::bench::median;

namespace {

// Seeds of many hues, light and dark.
SkinSeed seedNumber(int i)
{
    const QColor colour = QColor::fromHsv((i * 47) % 360, 90 + (i * 53) % 160, 60 + (i * 31) % 190);
    SkinSeed seed;
    seed.rgb = colour.rgb() & 0xFFFFFF;
    seed.dark = i % 2 == 1;
    seed.variant = skinVariants()[size_t(i) % skinVariants().size()];
    return seed;
}

QStringList writeSkins(const QString &folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/s%2.vrk").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(generatedSkin(seedNumber(i)).toFileBytes()) < 0)
            qFatal("cannot write %s", qPrintable(path));
        paths << path;
    }
    return paths;
}

// Seconds that vorim-skin takes to render the skins into the folder.
double render(const QStringList &skins, const QString &out)
{
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    tool.start(QStringLiteral(VORIM_SKIN), QStringList{QStringLiteral("render")} + skins
                                               + QStringList{QStringLiteral("-d"), out});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        qFatal("vorim-skin render failed");
    return double(timer.nsecsElapsed()) / 1e9;
}

// What a seed makes in the editor: its colours in the default skin, and its toolbar picture.
SeedSkin seedSkin(const SkinSeed &seed)
{
    const std::array<std::uint32_t, 44> colours = generateSkinColours(seed);
    SeedSkin skin{SkinDocument::defaults(), generatedToolbarPicture(colours, seed).image()};
    applySkinColours(skin.document, colours);
    return skin;
}

// Runs the event loop until the gallery has drawn every thumbnail.
void untilDrawn(VariantGallery &gallery)
{
    if (gallery.isDrawn())
        return;
    QEventLoop loop;
    QObject::connect(&gallery, &VariantGallery::drawn, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int skinCount = std::max(2, args.size() > 1 ? args[1].toInt() : 40);
    const int rounds = std::max(1, args.size() > 2 ? args[2].toInt() : 5);

    QTemporaryDir folder;
    const QStringList skins = writeSkins(folder.path(), skinCount);
    const QString out = folder.filePath(QStringLiteral("pictures"));
    QDir().mkpath(out);

    const int thumbnails = int(skinVariants().size() * 2);
    std::vector<double> perSkin, opened, redrawn;
    for (int round = 0; round < rounds; ++round) {
        const double all = render(skins, out);
        const double first = render(skins.mid(0, 1), out);
        perSkin.push_back((all - first) / (skinCount - 1));

        // The dialog's gallery from nothing: made, then drawn one thumbnail a turn.
        QElapsedTimer timer;
        timer.start();
        VariantGallery gallery(seedSkin, true);
        SkinSeed seed = seedNumber(round);
        gallery.setSeed(seed);
        untilDrawn(gallery);
        opened.push_back(double(timer.nsecsElapsed()) / 1e9);

        // Another seed colour in the open dialog.
        timer.restart();
        seed.rgb = seedNumber(round + 100).rgb;
        gallery.setSeed(seed);
        untilDrawn(gallery);
        redrawn.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    const double skin = median(perSkin);
    const double budget = skin * thumbnails;
    std::printf("seed gallery: %d thumbnails against one skin of a batch render of %d skins (median of %d rounds)\n",
                thumbnails, skinCount, rounds);
    std::printf("  one skin of the batch render    %7.1f ms   (%d of them: %.1f ms)\n", skin * 1e3, thumbnails,
                budget * 1e3);
    std::printf("  gallery made and drawn          %7.1f ms   %.2f of the %d skins (goal: no more than 1)\n",
                median(opened) * 1e3, median(opened) / budget, thumbnails);
    std::printf("  drawn again for a new colour    %7.1f ms   %.2f of the %d skins, %.1f ms a thumbnail\n",
                median(redrawn) * 1e3, median(redrawn) / budget, thumbnails, median(redrawn) * 1e3 / thumbnails);
    return 0;
}
