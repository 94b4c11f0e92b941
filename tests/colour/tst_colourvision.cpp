#include "ColourVision.h"

#include <QtTest>

#include <cmath>

using namespace vsc;

namespace {

// Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for Simulation of
// Color Vision Deficiency", Table 1 at severity 1.0; and the BT.709 luminance weights.
const double kPaper[VisionCount][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
    {{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}},
};

// By hand: IEC 61966-2-1 decoding, the matrix, clamping, encoding, rounding.
double decode(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encode(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    const double e = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(e * 255));
}

quint32 byHand(Vision vision, quint32 rgb)
{
    const double in[3] = {decode(int(rgb >> 16) & 0xFF), decode(int(rgb >> 8) & 0xFF), decode(int(rgb) & 0xFF)};
    int out[3];
    for (int row = 0; row < 3; ++row) {
        const double *m = kPaper[int(vision)][row];
        out[row] = encode(m[0] * in[0] + m[1] * in[1] + m[2] * in[2]);
    }
    return quint32(out[0] << 16 | out[1] << 8 | out[2]);
}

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

class TestColourVision : public QObject
{
    Q_OBJECT

private slots:
    void matchesThePublishedMatrices_data();
    void matchesThePublishedMatrices();
    void knownColoursAsSeen();
    void imagesAsTheirColours_data();
    void imagesAsTheirColours();
    void onlyTheAreaInPlace();
    void eachPixelAsIfAlone_data();
    void eachPixelAsIfAlone();
    void names();
};

void TestColourVision::matchesThePublishedMatrices_data()
{
    QTest::addColumn<Vision>("vision");
    QTest::newRow("normal") << Vision::Normal;
    QTest::newRow("protanopia") << Vision::Protanopia;
    QTest::newRow("deuteranopia") << Vision::Deuteranopia;
    QTest::newRow("tritanopia") << Vision::Tritanopia;
    QTest::newRow("achromatopsia") << Vision::Achromatopsia;
}

void TestColourVision::matchesThePublishedMatrices()
{
    QFETCH(Vision, vision);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            QCOMPARE(visionMatrix(vision)[row][column], kPaper[int(vision)][row][column]);
    }
    for (quint32 rgb : kColours) {
        const quint32 seen = simulateVision(vision, rgb);
        QVERIFY2(seen == byHand(vision, rgb), qPrintable(QStringLiteral("%1 -> %2, by hand %3")
                                                            .arg(rgb, 6, 16, QLatin1Char('0'))
                                                            .arg(seen, 6, 16, QLatin1Char('0'))
                                                            .arg(byHand(vision, rgb), 6, 16, QLatin1Char('0'))));
        // The alpha byte of a QRgb is no part of the colour.
        QCOMPARE(simulateVision(vision, 0xFF000000u | rgb), seen);
    }
    // Each row of the published matrices sums to 1: black and white stay as they are.
    QCOMPARE(simulateVision(vision, 0x000000), 0x000000u);
    QCOMPARE(simulateVision(vision, 0xFFFFFF), 0xFFFFFFu);
}

void TestColourVision::knownColoursAsSeen()
{
    // Pure red keeps only the first column of the table: a protanope sees (0.152286,
    // 0.114503, 0) in linear light, encoded 109, 95, 0; a deuteranope (0.367322, 0.280085, 0),
    // encoded 163, 144, 0: both a dark olive, without the red.
    QCOMPARE(simulateVision(Vision::Protanopia, 0xFF0000), quint32(0x6D5F00));
    QCOMPARE(simulateVision(Vision::Deuteranopia, 0xFF0000), quint32(0xA39000));
    // Achromatopsia: the grey of the relative luminance (0.2126 for red, 0.7152 for green).
    QCOMPARE(simulateVision(Vision::Achromatopsia, 0xFF0000), quint32(0x7F7F7F));
    QCOMPARE(simulateVision(Vision::Achromatopsia, 0x00FF00), quint32(0xDCDCDC));
    QCOMPARE(simulateVision(Vision::Achromatopsia, 0x0000FF), quint32(0x4C4C4C));
}

void TestColourVision::imagesAsTheirColours_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("RGB888") << QImage::Format_RGB888;
}

void TestColourVision::imagesAsTheirColours()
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

void TestColourVision::onlyTheAreaInPlace()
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

void TestColourVision::eachPixelAsIfAlone_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
}

// A picture turned at once gives each pixel what that pixel gives alone, whatever its
// neighbours and whatever colours were turned before.
void TestColourVision::eachPixelAsIfAlone()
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

void TestColourVision::names()
{
    for (int i = 0; i < VisionCount; ++i)
        QCOMPARE(visionFromName(visionName(Vision(i))), std::optional<Vision>(Vision(i)));
    QCOMPARE(visionName(Vision::Deuteranopia), QStringLiteral("deuteranopia"));
    QCOMPARE(visionFromName(QStringLiteral("Protanopia")), std::nullopt);
    QCOMPARE(visionFromName(QString()), std::nullopt);
}

QTEST_MAIN(TestColourVision)
#include "tst_colourvision.moc"
