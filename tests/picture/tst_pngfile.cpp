#include "PngFile.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vsc;

namespace {

// A picture of the kind the preview is made of: a gradient that runs down, flat fills and a
// few scattered pixels of other colours, in the given format.
QImage widgetLike(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb pixel = x < width / 2 ? qRgb(0, 100 + y % 120, 200) : qRgb(236, 233, 216);
            if (random.bounded(10) == 0)
                pixel = random.generate() | 0xFF000000u;
            image.setPixel(x, y, pixel);
        }
    }
    return image.convertToFormat(format);
}

// The same with alpha: clear, half-covered and opaque pixels.
// Every pixel a colour of its own, so that a pixel written to the wrong place shows.
QImage everyPixelItsOwn(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71 + 3) & 0xFF, (x * 113 + y) & 0xFF));
    }
    return image;
}

// Pixels from a fixed pseudo-random sequence: nothing for deflate to shorten.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xff000000u | (state >> 8));
        }
    }
    return image;
}

QImage translucent(int width, int height)
{
    QImage image = widgetLike(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = (x * 97 + y * 13) % 256;
            image.setPixel(x, y, (image.pixel(x, y) & 0xFFFFFF) | uint(alpha) << 24);
        }
    }
    return image;
}

int colourType(const QByteArray &png)
{
    // The signature, the header's length and type, width, height, bit depth: then the type.
    return png.size() > 25 ? int(uchar(png.at(25))) : -1;
}

} // namespace

class TestPngFile : public QObject
{
    Q_OBJECT

private slots:
    void readsBackAsDrawn_data();
    void readsBackAsDrawn();
    void keepsTheResolution();
    void nullPictureGivesNothing();
};

void TestPngFile::readsBackAsDrawn_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("type");   // 2: RGB, 6: RGBA

    QTest::newRow("opaque, preview-sized") << widgetLike(233, 689, QImage::Format_RGB32) << 2;
    QTest::newRow("one pixel") << widgetLike(1, 1, QImage::Format_RGB32) << 2;
    QTest::newRow("odd width, one row") << widgetLike(7, 1, QImage::Format_RGB32) << 2;
    for (int width : {2, 5, 6, 7, 9, 10, 233})
        QTest::addRow("every pixel its own, %d wide", width) << everyPixelItsOwn(width, 4) << 2;
    QTest::newRow("24-bit rows") << widgetLike(13, 9, QImage::Format_RGB888) << 2;
    QTest::newRow("colour table") << widgetLike(40, 30, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8) << 2;
    QTest::newRow("alpha, straight") << translucent(31, 17) << 6;
    QTest::newRow("alpha, premultiplied")
        << translucent(31, 17).convertToFormat(QImage::Format_ARGB32_Premultiplied) << 6;
    QTest::newRow("noise, nothing to compress") << noise(400, 300) << 2;
    // Larger than one stream buffer of any size a writer might use, and wider than a short row.
    QTest::newRow("large") << widgetLike(1200, 900, QImage::Format_RGB32) << 2;
}

void TestPngFile::readsBackAsDrawn()
{
    QFETCH(QImage, image);
    QFETCH(int, type);

    const QByteArray png = encodePng(image);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(colourType(png), type);
    // The reader checks every chunk's CRC and the stream's checksum.
    QImage read;
    QVERIFY(read.loadFromData(png, "PNG"));
    QCOMPARE(read.size(), image.size());
    const QImage::Format compared = type == 6 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QCOMPARE(read.convertToFormat(compared), image.convertToFormat(compared));
}

void TestPngFile::keepsTheResolution()
{
    QImage image = widgetLike(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(7559);   // 192 dots an inch
    image.setDotsPerMeterY(3780);
    QImage read;
    QVERIFY(read.loadFromData(encodePng(image), "PNG"));
    QCOMPARE(read.dotsPerMeterX(), 7559);
    QCOMPARE(read.dotsPerMeterY(), 3780);
}

void TestPngFile::nullPictureGivesNothing()
{
    QVERIFY(encodePng(QImage()).isEmpty());
}

QTEST_GUILESS_MAIN(TestPngFile)
#include "tst_pngfile.moc"
