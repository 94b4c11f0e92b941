/*
 * Checks the Oklab and OKLCH conversions against fixed expected values, exact round trips, the
 * polar form, sRGB gamut mapping, the ΔE distance and hue distance. Each slot with a _data partner
 * reads one row per run through QFETCH, so every row is a separate test case. No slot shares state
 * with another, so the order they run in does not matter.
 */
#include "Oklab.h"

#include <QtTest>

#include <cmath>
#include <random>

using namespace vsc;

class TestOklab : public QObject
{
    Q_OBJECT

private slots:
    void publishedValues_data();
    void publishedValues();
    void channelRoundTrip();
    void rgbRoundTrip();
    void polarForm_data();
    void polarForm();
    void gamutMapping_data();
    void gamutMapping();
    void inGamutColoursAreKept();
    void deltaE();
    void hueDistance_data();
    void hueDistance();
};

// Oklab of the sRGB primaries and extremes as published with the colour space (Ottosson 2020)
// and in CSS Color 4's sample code.
void TestOklab::publishedValues_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("white") << 0xFFFFFFu << 1.0 << 0.0 << 0.0;
    QTest::newRow("black") << 0x000000u << 0.0 << 0.0 << 0.0;
    QTest::newRow("red") << 0xFF0000u << 0.62796 << 0.22486 << 0.12585;
    QTest::newRow("green") << 0x00FF00u << 0.86644 << -0.23389 << 0.17950;
    QTest::newRow("blue") << 0x0000FFu << 0.45201 << -0.03246 << -0.31153;
    QTest::newRow("cyan") << 0x00FFFFu << 0.90540 << -0.14944 << -0.03940;
    QTest::newRow("magenta") << 0xFF00FFu << 0.70167 << 0.27457 << -0.16916;
    QTest::newRow("yellow") << 0xFFFF00u << 0.96798 << -0.07137 << 0.19857;
}

void TestOklab::publishedValues()
{
    QFETCH(uint, rgb);
    QFETCH(double, L);
    QFETCH(double, a);
    QFETCH(double, b);
    const Oklab lab = oklabFromRgb(rgb);
    // The 2e-4 tolerance allows small differences from the five-decimal expected values.
    QVERIFY2(std::fabs(lab.L - L) < 2e-4, qPrintable(QString::number(lab.L)));
    QVERIFY2(std::fabs(lab.a - a) < 2e-4, qPrintable(QString::number(lab.a)));
    QVERIFY2(std::fabs(lab.b - b) < 2e-4, qPrintable(QString::number(lab.b)));
}

void TestOklab::channelRoundTrip()
{
    // Every 8-bit code has to survive decoding and re-encoding unchanged, so the two channel
    // conversions are exact inverses on the codes 0 to 255.
    for (int c = 0; c < 256; ++c)
        QCOMPARE(int(srgbChannelFromLinear(linearFromSrgbChannel(std::uint8_t(c)))), c);
    QCOMPARE(linearFromSrgbChannel(0), 0.0);
    QCOMPARE(linearFromSrgbChannel(255), 1.0);
    // 50% sRGB grey is about 21.4% light (IEC 61966-2-1).
    QVERIFY(std::fabs(linearFromSrgbChannel(128) - 0.21586) < 1e-5);
    // Linear values outside 0 to 1 clamp to the end codes rather than wrapping.
    QCOMPARE(int(srgbChannelFromLinear(-0.5)), 0);
    QCOMPARE(int(srgbChannelFromLinear(1.5)), 255);
}

void TestOklab::rgbRoundTrip()
{
    // Every colour of a grid over the cube, and its corners, come back unchanged through Oklab
    // and through OKLCH.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                // Steps of 15 reach 255 exactly (15 × 17), so each axis has 18 values: 5832
                // colours in all, corners included. Both paths must return the identical 24-bit
                // value.
                const std::uint32_t rgb = std::uint32_t(r << 16 | g << 8 | b);
                QCOMPARE(rgbFromLinear(linearFromOklab(oklabFromRgb(rgb))), rgb);
                QCOMPARE(rgbFromOklch(oklchFromRgb(rgb)), rgb);
            }
        }
    }
}

void TestOklab::polarForm_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("h");
    QTest::newRow("positive a") << 0.1 << 0.0 << 0.1 << 0.0;
    QTest::newRow("positive b") << 0.0 << 0.2 << 0.2 << 90.0;
    QTest::newRow("negative a") << -0.1 << 0.0 << 0.1 << 180.0;
    QTest::newRow("negative b") << 0.0 << -0.05 << 0.05 << 270.0;
    // The diagonal is a 3-4-5 triangle, so C is 0.05. atan2(-0.04, 0.03) is -53.1301°, which wraps
    // to 306.8699, so hue is expected in degrees within 0 to 360.
    QTest::newRow("diagonal") << 0.03 << -0.04 << 0.05 << 306.8699;
}

void TestOklab::polarForm()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, C);
    QFETCH(double, h);
    // L is not part of the polar conversion and must pass through untouched.
    const Oklch lch = oklchFromOklab({0.5, a, b});
    QCOMPARE(lch.L, 0.5);
    QVERIFY(std::fabs(lch.C - C) < 1e-9);
    QVERIFY2(std::fabs(lch.h - h) < 1e-4, qPrintable(QString::number(lch.h)));
    const Oklab back = oklabFromOklch(lch);
    QVERIFY(std::fabs(back.a - a) < 1e-12 && std::fabs(back.b - b) < 1e-12);
}

void TestOklab::gamutMapping_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("h");
    QTest::newRow("vivid green") << 0.7 << 0.4 << 145.0;
    QTest::newRow("dark blue") << 0.2 << 0.3 << 265.0;
    QTest::newRow("light red") << 0.9 << 0.3 << 25.0;
    QTest::newRow("mid yellow") << 0.5 << 0.25 << 100.0;
    QTest::newRow("lightness above white") << 1.2 << 0.1 << 40.0;
    QTest::newRow("lightness below black") << -0.1 << 0.1 << 40.0;
}

void TestOklab::gamutMapping()
{
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, h);
    const Oklch original{L, C, h};
    // Every row starts out of gamut, so the mapping has to act. L is clamped to 0 to 1 (1.2
    // becomes 1.0), the hue is kept, and only chroma falls.
    QVERIFY(!isInSrgbGamut(original));
    const Oklch mapped = mapToSrgbGamut(original);
    QVERIFY(isInSrgbGamut(mapped));
    QCOMPARE(mapped.L, qBound(0.0, L, 1.0));
    QCOMPARE(mapped.h, h);
    QVERIFY(mapped.C < C);
    // The edge of the gamut: a little more chroma leaves it.
    if (mapped.L > 0 && mapped.L < 1)
        QVERIFY(!isInSrgbGamut(Oklch{mapped.L, mapped.C + 1e-4, h}));
    // The 8-bit colour keeps lightness and hue within what rounding moves.
    const Oklch rounded = oklchFromRgb(rgbFromOklch(original));
    // The original, unmapped colour goes through the 8-bit conversion here. It must land within
    // rounding distance of the mapped colour's lightness.
    QVERIFY2(std::fabs(rounded.L - mapped.L) < 0.005, qPrintable(QString::number(rounded.L)));
    // Hue is checked only above chroma 0.05. Near grey, a one-step rounding change can swing the
    // hue angle widely.
    if (mapped.C > 0.05)
        QVERIFY2(vsc::hueDistance(rounded.h, h) < 1.5, qPrintable(QString::number(rounded.h)));
}

void TestOklab::inGamutColoursAreKept()
{
    // The fixed seed gives the same 2000 colours on each run.
    std::mt19937 random(19);
    for (int i = 0; i < 2000; ++i) {
        // Masking keeps 24 bits, so each sample is a real 8-bit colour and must already lie in
        // gamut, leaving nothing for the mapping to change.
        const std::uint32_t rgb = random() & 0xFFFFFF;
        const Oklch lch = oklchFromRgb(rgb);
        const Oklch mapped = mapToSrgbGamut(lch);
        QCOMPARE(mapped.L, lch.L);
        QCOMPARE(mapped.C, lch.C);
        QCOMPARE(mapped.h, lch.h);
    }
}

void TestOklab::deltaE()
{
    QCOMPARE(deltaEOk(0x336699u, 0x336699u), 0.0);
    // Black to white is the whole lightness axis.
    QVERIFY(std::fabs(deltaEOk(0x000000u, 0xFFFFFFu) - 1.0) < 1e-4);
    const Oklab x{0.5, 0.1, -0.1};
    const Oklab y{0.6, 0.1 + 0.03, -0.1 - 0.04};
    // The distance is Euclidean in Oklab: ΔL 0.1, Δa 0.03 and Δb -0.04 give sqrt(0.01 + 0.0009 +
    // 0.0016) = sqrt(0.0125), about 0.1118.
    QVERIFY(std::fabs(deltaEOk(x, y) - std::sqrt(0.01 + 0.0025)) < 1e-12);
    QCOMPARE(deltaEOk(x, y), deltaEOk(y, x));
    // Two colours one step apart in one channel are barely different.
    QVERIFY(deltaEOk(0x808080u, 0x808081u) < 0.01);
}

void TestOklab::hueDistance_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("distance");
    QTest::newRow("same") << 30.0 << 30.0 << 0.0;
    QTest::newRow("across zero") << 355.0 << 5.0 << 10.0;
    QTest::newRow("opposite") << 90.0 << 270.0 << 180.0;
    // The shorter arc counts. 10° and 300° are 290° apart one way and 70° the other, so the answer
    // is 70. Likewise 355° and 5° are 10° apart.
    QTest::newRow("reversed") << 10.0 << 300.0 << 70.0;
}

void TestOklab::hueDistance()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, distance);
    // The vsc:: prefix is needed because the slot named hueDistance hides the free function inside
    // the class.
    QVERIFY(std::fabs(vsc::hueDistance(a, b) - distance) < 1e-9);
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestOklab)
#include "tst_oklab.moc"
