// The PNG writer of renders against Qt's, on a picture like the preview's (gradients that run
// down, flat fills, text), in turns in one run:
//   bench_png [rounds, 41]
// Prints each writer's median time and file size.
#include "Median.h"
#include "PngFile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <functional>

#include <cstdio>
#include <vector>

using vsc::bench::median;

namespace {

// 233 x 689, the size of the preview's picture, drawn as its panels are.
QImage previewLike()
{
    // The picture has no alpha channel. The fill covers every pixel before the bands are drawn
    // over it.
    QImage image(233, 689, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(236, 233, 216));
    // Six bands of 100 px at 110 px steps from y 8. The last one ends at 8 + 5 × 110 + 100 = 658,
    // inside the 689-pixel height.
    for (int band = 0; band < 6; ++band) {
        const QRect rect(4, 8 + band * 110, 225, 100);
        QLinearGradient down(rect.topLeft(), rect.bottomLeft());
        // The hue moves 50 degrees a band, up to 250 for band 5. Each band darkens and saturates
        // from top to bottom, since the gradient runs from topLeft to bottomLeft.
        down.setColorAt(0, QColor::fromHsv(band * 50, 90, 250));
        down.setColorAt(1, QColor::fromHsv(band * 50, 200, 170));
        p.fillRect(rect, down);
        p.setPen(Qt::black);
        for (int line = 0; line < 5; ++line)
            p.drawText(rect.adjusted(12, 8 + line * 18, 0, 0), QStringLiteral("Пункт меню %1").arg(line));
    }
    return image;
}

// The quality is passed straight to QImage::save, where -1 asks for the writer's default.
QByteArray qtPng(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", quality);
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Any argument below 5 is raised to 5, so the median always has at least five samples.
    const int rounds = argc > 1 ? std::max(5, atoi(argv[1])) : 41;
    const QImage image = previewLike();

    struct Writer
    {
        const char *name;
        // Each writer is held as a std::function so the three share one timing loop. size keeps
        // only the last write's byte count.
        std::function<QByteArray()> write;
        std::vector<double> times;
        qsizetype size = 0;
    };
    std::vector<Writer> writers = {
        {"Qt's writer, quality 80 (zlib level 1)", [&] { return qtPng(image, 80); }, {}},
        {"Qt's writer, default", [&] { return qtPng(image, -1); }, {}},
        {"the render's writer", [&] { return vsc::encodePng(image); }, {}},
    };
    // Within each round every writer runs once in turn, so the machine's load falls on all of them
    // alike.
    for (int round = 0; round < rounds; ++round) {
        for (Writer &w : writers) {
            QElapsedTimer timer;
            timer.start();
            w.size = w.write().size();
            w.times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("a %dx%d picture as PNG, median of %d rounds in turns\n", image.width(), image.height(), rounds);
    // The first writer is the reference, so its own ratio always prints as 1.00 x.
    const double reference = median(writers[0].times);
    for (const Writer &w : writers)
        std::printf("  %-40s %7.3f ms  %.2f x  %7lld bytes\n", w.name, median(w.times), median(w.times) / reference,
                    static_cast<long long>(w.size));
    return 0;
}
