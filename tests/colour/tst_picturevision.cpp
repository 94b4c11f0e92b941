// Pictures as a reader with a colour-vision deficiency sees them: each pixel as its colour
// alone is seen, whatever its neighbours and format, and only the area asked for.
#include "PictureVision.h"

#include <QtTest>

#include <iterator>

using namespace vsc;

namespace {

const quint32 kColours[] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,   // black, white, the primaries
    0xFFFF00, 0x808080, 0xCDE2F7, 0x0051E7, 0x2D9600,   // yellow, grey, and skin colours
};

// A picture of neighbours that share colours, as pictures of widgets do: runs, pixels like the
// one above, pixels that are the colour the pixel above turns into, and (but in RGB32) clear
// and half-clear pixels; in RGB32 some pixels' top byte is not 0xFF.
QImage mixedPicture(QSize size, QImage::Format format, quint32 seed)
{
    const bool opaque = format == QImage::Format_RGB32;
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb left = x > 0 ? image.pixel(x - 1, y) : 0xFF000000u;
            const QRgb above = y > 0 ? image.pixel(x, y - 1) : 0xFF000000u;
            QRgb pixel = 0;
            switch (random.bounded(opaque ? 6 : 8)) {
            case 0: case 1: pixel = left; break;
            case 2: pixel = above; break;
            case 3: pixel = 0xFF000000u | simulateVision(Vision::Deuteranopia, above); break;
            case 4: pixel = 0xFF000000u | kColours[random.bounded(int(std::size(kColours)))]; break;
            case 5: pixel = 0xFF000000u | random.bounded(0x1000000u); break;
            case 6: pixel = 0; break;
            default: pixel = qRgba(random.bounded(256), random.bounded(256), random.bounded(256), random.bounded(1, 255)); break;
            }
            image.setPixel(x, y, pixel);
        }
    }
    image.convertTo(format);
    if (opaque) {
        for (int y = 0; y < image.height(); y += 3)
            reinterpret_cast<QRgb *>(image.scanLine(y))[y % image.width()] &= 0xFFFFFF;
    }
    return image;
}

// The pixels of `area` each turned alone, as a picture of one pixel.
QImage turnedOneByOne(Vision vision, const QImage &image, const QRect &area)
{
    QImage seen = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!area.contains(x, y))
                continue;
            QImage alone = image.copy(x, y, 1, 1);
            simulateVision(vision, alone);
            reinterpret_cast<QRgb *>(seen.scanLine(y))[x] = reinterpret_cast<const QRgb *>(alone.constScanLine(0))[0];
        }
    }
    return seen;
}

// Where two pictures of one size and format differ first, for a failure's message.
QByteArray firstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = reinterpret_cast<const QRgb *>(a.constScanLine(y))[x];
            const QRgb pb = reinterpret_cast<const QRgb *>(b.constScanLine(y))[x];
            if (pa != pb)
                return QStringLiteral("pixel (%1, %2): %3 against %4").arg(x).arg(y).arg(pa, 8, 16).arg(pb, 8, 16).toLatin1();
        }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(vsc::Vision)
class TestPictureVision : public QObject
{
    Q_OBJECT

private slots:
    void imagesAsTheirColours_data();
    void imagesAsTheirColours();
    void onlyTheAreaInPlace();
    void eachPixelAsIfAlone_data();
    void eachPixelAsIfAlone();
};

void TestPictureVision::imagesAsTheirColours_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("RGB888") << QImage::Format_RGB888;
}

void TestPictureVision::imagesAsTheirColours()
{
    QFETCH(QImage::Format, format);
    QImage image(int(std::size(kColours)), 2, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x) {
        image.setPixel(x, 0, 0xFF000000u | kColours[x]);
        image.setPixel(x, 1, 0x00000000u);   // fully clear stays clear
    }
    image.convertTo(format);
    for (int i = 0; i < VisionCount; ++i) {
        const auto vision = Vision(i);
        QImage seen = image;
        simulateVision(vision, seen);
        for (int x = 0; x < image.width(); ++x) {
            QCOMPARE(seen.pixel(x, 0) & 0xFFFFFFu, simulateVision(vision, kColours[x]));
            QCOMPARE(qAlpha(seen.pixel(x, 0)), 255);
            if (format != QImage::Format_RGB32 && format != QImage::Format_RGB888)
                QCOMPARE(qAlpha(seen.pixel(x, 1)), 0);
        }
    }
    // Half-clear pixels keep their alpha and take the colour as seen.
    QImage half(1, 1, QImage::Format_ARGB32);
    half.setPixel(0, 0, qRgba(255, 0, 0, 128));
    simulateVision(Vision::Achromatopsia, half);
    QCOMPARE(half.pixel(0, 0), qRgba(0x7F, 0x7F, 0x7F, 128));
}

void TestPictureVision::onlyTheAreaInPlace()
{
    // Rows that repeat the one above, runs of one colour, and rows of their own.
    QImage image(12, 9, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | kColours[size_t(y < 4 ? x / 3 : (x + y) % 10)]);
    }
    const QRect area(2, 1, 7, 6);
    QImage seen = image;
    simulateVision(Vision::Tritanopia, seen, area);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb before = image.pixel(x, y);
            const QRgb expected = area.contains(x, y) ? 0xFF000000u | simulateVision(Vision::Tritanopia, before) : before;
            QCOMPARE(seen.pixel(x, y), expected);
        }
    }
    QVERIFY(canSimulateInPlace(seen));
    // A format that cannot be turned in place is left alone.
    QImage packed = image.convertToFormat(QImage::Format_RGB888);
    QVERIFY(!canSimulateInPlace(packed));
    const QImage before = packed;
    simulateVision(Vision::Protanopia, packed, packed.rect());
    QCOMPARE(packed, before);
}

void TestPictureVision::eachPixelAsIfAlone_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
}

// A picture turned at once gives each pixel what that pixel gives alone, whatever its
// neighbours and whatever colours were turned before.
void TestPictureVision::eachPixelAsIfAlone()
{
    QFETCH(QImage::Format, format);
    const QImage image = mixedPicture(QSize(23, 40), format, 20091);
    const QRect areas[] = {image.rect(), QRect(1, 2, 17, 30), QRect(5, 0, 3, 40)};
    for (int i = 1; i < VisionCount; ++i) {
        const auto vision = Vision(i);
        for (const QRect &area : areas) {
            QImage seen = image;
            simulateVision(vision, seen, area);
            const QImage expected = turnedOneByOne(vision, image, area);
            const QByteArray difference = firstDifference(seen, expected);
            QVERIFY2(difference.isEmpty(), qPrintable(visionName(vision) + ", in the picture against alone, " + difference));
        }
    }
}

QTEST_MAIN(TestPictureVision)
#include "tst_picturevision.moc"
