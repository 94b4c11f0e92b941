// Figures for the heavy Tahoma that bold Tahoma above its bitmap glyphs is drawn in: what
// building it from the bold file and handing it to Qt cost, once per process, beside what the
// splash screen's title costs to draw the first time in a face, which every start pays anyway.
// Usage: bench_heavyface [runs]
#include "EmboldenedFace.h"
#include "Median.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cstdio>
#include <vector>

using namespace vsc;
using vsc::bench::median;

namespace {

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

QFont boldTahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QRawFont bold = QRawFont::fromFont(boldTahoma(64));
    if (bold.familyName() != QStringLiteral("Tahoma")) {
        std::fprintf(stderr, "Tahoma is not installed (run ./setup.sh)\n");
        return 1;
    }
    const QString title = QStringLiteral("Загрузка программы...");

    std::vector<double> read, build, registration, firstDraw;
    QByteArray face;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        QHash<QByteArray, QByteArray> tables;
        for (const char *tag : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap", "OS/2",
                                "post", "kern", "GDEF", "GPOS", "GSUB", "EBLC", "EBDT", "EBSC"})
            tables.insert(tag, bold.fontTable(tag));
        read.push_back(msSince(timer));

        timer.restart();
        face = emboldenedFace([&tables](const char *tag) { return tables.value(tag); },
                              {QStringLiteral("Bench Tahoma"), QStringLiteral("ExtraBold"), 800,
                               0.075, 0.015, true});
        build.push_back(msSince(timer));

        timer.restart();
        const int id = QFontDatabase::addApplicationFontFromData(face);
        registration.push_back(msSince(timer));
        QFontDatabase::removeApplicationFont(id);

        // The reference: the title in the bold file's face at a size not drawn before, so its
        // glyphs are made anew, as at the splash screen's first picture.
        QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        timer.restart();
        {
            QPainter painter(&image);
            painter.setFont(boldTahoma(17 + i));
            painter.drawText(image.rect(), Qt::AlignCenter, title);
        }
        firstDraw.push_back(msSince(timer));
    }

    std::printf("heavy face: %lld bytes from the bold file's tables\n", qlonglong(face.size()));
    std::printf("read the bold file's tables (median):    %8.3f ms\n", median(read));
    std::printf("build the heavy face (median):           %8.3f ms\n", median(build));
    std::printf("hand it to Qt's font database (median):  %8.3f ms\n", median(registration));
    std::printf("reference: splash title drawn first time in a face (median): %8.3f ms\n",
                median(firstDraw));
    std::printf("runs: %d\n", runs);
    return 0;
}
