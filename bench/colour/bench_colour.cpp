// What the colour commands cost, each beside its reference measured in the same run:
// - a skin made from one colour, and the contrast fix of one line, against the readability
//   check the editor runs on every change (a live colour dialog calls the first on every
//   move: it has to stay well under a millisecond);
// - a picture's dominant colours from a 1920 x 1080 24-bit BMP, against decoding that BMP.
#include "Median.h"
#include "Picture.h"
#include "PicturePalette.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "SkinDocument.h"
#include "SkinGenerator.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

using vsc::bench::median;

namespace {

// Microseconds per call of each function, in rounds that alternate between them so that the
// machine's load falls on all alike.
template<typename... Functions>
std::vector<double> timeSideBySide(int calls, Functions... functions)
{
    std::vector<std::vector<double>> rounds(sizeof...(Functions));
    for (int round = 0; round < 9; ++round) {
        size_t which = 0;
        auto run = [&](auto function) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < calls; ++i)
                function(i);
            rounds[which++].push_back(double(timer.nsecsElapsed()) / calls / 1000.0);
        };
        (run(functions), ...);
    }
    std::vector<double> medians;
    for (const std::vector<double> &times : rounds)
        medians.push_back(median(times));
    return medians;
}

// A photograph-like picture: gradients in two hues with fine noise, as 24-bit BMP bytes.
QByteArray pictureBytes()
{
    QImage image(1920, 1080, QImage::Format_RGB888);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 700);
    sky.setColorAt(0, QColor(0x20, 0x50, 0xA0));
    sky.setColorAt(1, QColor(0xA0, 0xC8, 0xF0));
    p.fillRect(0, 0, 1920, 700, sky);
    QLinearGradient field(0, 700, 0, 1080);
    field.setColorAt(0, QColor(0x50, 0x90, 0x30));
    field.setColorAt(1, QColor(0x30, 0x50, 0x18));
    p.fillRect(0, 700, 1920, 380, field);
    p.setBrush(QColor(0xF0, 0xA0, 0x20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1500, 120, 200, 200);
    p.end();
    quint32 state = 1;
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = uchar(qBound(0, int(line[x]) + int(state >> 29) - 4, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::uint32_t seeds[] = {0x2E7D32, 0x1565C0, 0xC62828, 0xF9A825, 0x6A1B9A, 0x808080};
    const vsc::SkinDocument &defaults = vsc::SkinDocument::defaults();
    volatile std::size_t sink = 0;
    const std::vector<double> skin = timeSideBySide(
        300,
        [&](int i) { sink = sink + vsc::generateSkinColours({seeds[i % 6], (i & 1) != 0, 4.5})[19]; },
        [&](int) { sink = sink + vsc::proposeContrastFix(defaults, 33, 4.5, true)->fix->afterRgb; },
        [&](int) { sink = sink + vsc::readabilityFindings(defaults).size(); });
    std::printf("one skin from a colour: %.1f us; the fix of one line: %.1f us; "
                "reference, the readability check of a skin: %.1f us (%.1fx and %.1fx of it; budget 1000 us)\n",
                skin[0], skin[1], skin[2], skin[0] / skin[2], skin[1] / skin[2]);

    const QByteArray bmp = pictureBytes();
    const vsc::Picture picture = vsc::Picture::fromBitmapBytes(bmp);
    const std::vector<double> extraction = timeSideBySide(
        3,
        [&](int) { sink = sink + vsc::dominantColours(picture.image()).size(); },
        [&](int) { sink = sink + std::size_t(vsc::Picture::fromBitmapBytes(bmp).size().width()); });
    std::printf("dominant colours of a 1920 x 1080 24-bit BMP: %.0f us; reference, decoding it: %.0f us (%.2fx)\n",
                extraction[0], extraction[1], extraction[0] / extraction[1]);
    std::printf("the picture's seeds:");
    for (std::uint32_t rgb : vsc::dominantColours(picture.image()))
        std::printf(" #%06X", rgb);
    std::printf("\n");
    return 0;
}
