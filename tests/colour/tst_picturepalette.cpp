/*
 * Checks dominantColours on pictures built from vertical colour bands. The seeds must come back
 * ordered by area and vividness. A picture with no colour to give, including a blank, a one-pixel,
 * a single-colour or an all-grey one, yields just NeutralSeed. Tiny areas are dropped, at most
 * four well-separated hues are returned (or the count asked for), and the answer is the same
 * across calls and pixel formats. bands() paints the pictures, and hueOf turns a seed into an
 * Oklch hue so seeds can be matched within a small tolerance.
 */
#include "Oklab.h"
#include "PicturePalette.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace vsc;

namespace {

// One band of bands(): an opaque 0xRRGGBB colour and the fraction of the width it fills.
struct Band
{
    QRgb colour;
    double share;   // of the picture's width
};

// Vertical bands of colour across a picture.
QImage bands(const QSize &size, const std::vector<Band> &parts, QImage::Format format = QImage::Format_RGB32)
{
    // The image starts unfilled, so the bands cover it only if their shares add up to 1, as they
    // do in every call here.
    QImage image(size, format);
    QPainter p(&image);
    double x = 0;
    for (const Band &band : parts) {
        // Widths are fractional, so bands meet without gaps: for 1920 wide and 0.55, the first
        // band ends at x = 1056 and the next starts there.
        const double width = band.share * size.width();
        p.fillRect(QRectF(x, 0, width, size.height()), QColor::fromRgb(band.colour));
        x += width;
    }
    return image;
}

double hueOf(std::uint32_t rgb)
{
    return oklchFromRgb(rgb).h;
}

} // namespace

class TestPicturePalette : public QObject
{
    Q_OBJECT

private slots:
    void rankedByShareAndChroma();
    void noColourToGive_data();
    void noColourToGive();
    void smallSpecksAreLeftOut();
    void atMostFourOfDistinctHues();
    void samePictureSameColours();
};

void TestPicturePalette::rankedByShareAndChroma()
{
    // 55%, 30% and 15% of a 1920-pixel width give 1056, 576 and 288 pixels, so the seeds are
    // expected in exactly this order.
    const QImage picture = bands({1920, 1080}, {{0x1E50C8, 0.55}, {0xF08020, 0.30}, {0x30A040, 0.15}});
    const std::vector<std::uint32_t> seeds = dominantColours(picture);
    QCOMPARE(seeds.size(), size_t(3));
    const std::uint32_t expected[] = {0x1E50C8, 0xF08020, 0x30A040};
    for (size_t i = 0; i < seeds.size(); ++i) {
        // A seed may drift from its band's colour but must keep its hue within 3 and sit within
        // 0.02 in deltaEOk.
        QVERIFY2(hueDistance(hueOf(seeds[i]), hueOf(expected[i])) < 3.0,
                 qPrintable(QStringLiteral("seed %1: %2").arg(i).arg(seeds[i], 6, 16, QLatin1Char('0'))));
        QVERIFY(deltaEOk(seeds[i], expected[i]) < 0.02);
    }
    // A vivid colour outranks a larger dull one.
    const std::vector<std::uint32_t> vivid = dominantColours(bands({400, 300}, {{0x8A7F78, 0.6}, {0xFF2020, 0.4}}));
    QVERIFY(!vivid.empty());
    QVERIFY(hueDistance(hueOf(vivid.front()), hueOf(0xFF2020)) < 3.0);
}

void TestPicturePalette::noColourToGive_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::newRow("empty") << QImage();
    QTest::newRow("one colour") << bands({300, 200}, {{0xD03030, 1.0}});
    QTest::newRow("one pixel") << bands({1, 1}, {{0x30D030, 1.0}});
    // Every level from 0 to 255 appears in a 16-row column, so the picture has many colours but no
    // chroma.
    QImage greys(256, 16, QImage::Format_Grayscale8);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 16; ++y)
            greys.setPixel(x, y, qRgb(x, x, x));
    QTest::newRow("greys") << greys;
}

void TestPicturePalette::noColourToGive()
{
    QFETCH(QImage, picture);
    QCOMPARE(dominantColours(picture), std::vector<std::uint32_t>{NeutralSeed});
}

void TestPicturePalette::smallSpecksAreLeftOut()
{
    // The red band is 0.005 × 1000 = 5 pixels wide, 500 of 100 000 pixels, and must not become a
    // seed.
    const std::vector<std::uint32_t> seeds = dominantColours(bands({1000, 100}, {{0x2060C0, 0.995}, {0xFF0000, 0.005}}));
    QCOMPARE(seeds.size(), size_t(1));
    QVERIFY(hueDistance(hueOf(seeds.front()), hueOf(0x2060C0)) < 3.0);
}

void TestPicturePalette::atMostFourOfDistinctHues()
{
    // Six equal bands of 100 pixels each in RGB888. Four seeds come back by default, and each pair
    // must be at least 45 apart in hue.
    const QImage picture = bands({600, 40}, {{0xE02020, 1 / 6.0}, {0xE0E020, 1 / 6.0}, {0x20C020, 1 / 6.0},
                                             {0x20C0C0, 1 / 6.0}, {0x2040E0, 1 / 6.0}, {0xC020C0, 1 / 6.0}},
                                 QImage::Format_RGB888);
    const std::vector<std::uint32_t> seeds = dominantColours(picture);
    QCOMPARE(seeds.size(), size_t(4));
    for (size_t i = 0; i < seeds.size(); ++i)
        for (size_t j = i + 1; j < seeds.size(); ++j)
            QVERIFY(hueDistance(hueOf(seeds[i]), hueOf(seeds[j])) >= 45.0);
    // The second argument lowers the count, here to 2.
    QCOMPARE(dominantColours(picture, 2).size(), size_t(2));
}

void TestPicturePalette::samePictureSameColours()
{
    QImage noise(333, 211, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            // A fixed-start linear congruential step makes the noise identical on every run.
            // Shifting by 8 keeps 24 bits as the colour.
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, state >> 8);
        }
    }
    const std::vector<std::uint32_t> first = dominantColours(noise);
    QVERIFY(!first.empty());
    QCOMPARE(dominantColours(noise), first);
    // The same pixels in RGB888 must give the same seeds as in RGB32.
    QCOMPARE(dominantColours(noise.convertToFormat(QImage::Format_RGB888)), first);
}

QTEST_MAIN(TestPicturePalette)
#include "tst_picturepalette.moc"
