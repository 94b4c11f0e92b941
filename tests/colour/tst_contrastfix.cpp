#include "ContrastFix.h"
#include "Oklab.h"
#include "Readability.h"
#include "SkinContrast.h"

#include <QtTest>

using namespace vsc;

using Colours = std::vector<std::uint32_t>;
Q_DECLARE_METATYPE(Colours)

namespace {

// The nearest passing colour the slow way: every OKLCH lightness in small steps at the
// colour's chroma and hue, each rounded to 8 bits.
std::optional<double> bruteForceDistance(std::uint32_t colour, const Colours &backgrounds, double target)
{
    const Oklch lch = oklchFromRgb(colour);
    std::optional<double> best;
    for (int i = 0; i <= 5000; ++i) {
        const std::uint32_t candidate = rgbFromOklch(Oklch{i / 5000.0, lch.C, lch.h});
        if (worstContrast(candidate, backgrounds) < target)
            continue;
        const double distance = deltaEOk(colour, candidate);
        if (!best || distance < *best)
            best = distance;
    }
    return best;
}

} // namespace

class TestContrastFix : public QObject
{
    Q_OBJECT

private slots:
    void nearestColour_data();
    void nearestColour();
    void passingColourIsKept();
    void impossible_data();
    void impossible();
};

void TestContrastFix::nearestColour_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<Colours>("backgrounds");
    QTest::addColumn<double>("target");
    // The default skin's items under the pointer, light blue on the pale bar body: darker.
    QTest::newRow("hot item on bar body") << 0x357CFFu << Colours{0xD6DFF7} << 4.5;
    QTest::newRow("item on bar body, high") << 0x0051E7u << Colours{0xD6DFF7} << 7.0;
    // A caption on a gradient: both ends count.
    QTest::newRow("caption on gradient") << 0x357CFFu << Colours{0xFCFCFC, 0xC5EDF8} << 4.5;
    // Light text on a dark background: lighter.
    QTest::newRow("dark red on navy") << 0x802020u << Colours{0x101040} << 4.5;
    QTest::newRow("green on dark grey") << 0x208020u << Colours{0x303030, 0x202020} << 7.0;
    // Mid colours on a mid background: whichever side is nearer.
    QTest::newRow("yellow on mid grey") << 0xC0C040u << Colours{0x808080} << 4.5;
    QTest::newRow("blue on mid grey") << 0x4040C0u << Colours{0x777777} << 4.5;
    QTest::newRow("grey on grey") << 0x909090u << Colours{0x808080} << 4.5;
    // Mid-grey luminance is the only place that reads on both black and white at 4.5:1.
    QTest::newRow("between black and white") << 0xFF0000u << Colours{0x000000, 0xFFFFFF} << 4.5;
}

void TestContrastFix::nearestColour()
{
    QFETCH(uint, colour);
    QFETCH(Colours, backgrounds);
    QFETCH(double, target);
    QVERIFY(worstContrast(colour, backgrounds) < target);

    const std::optional<std::uint32_t> fixed = nearestReadableColour(colour, backgrounds, target);
    QVERIFY(fixed);
    QVERIFY2(worstContrast(*fixed, backgrounds) >= target,
             qPrintable(QString::number(worstContrast(*fixed, backgrounds))));
    // What the warning would say never reads below the target.
    for (std::uint32_t background : backgrounds)
        QVERIFY(contrastText(contrastRatio(*fixed, background), QLatin1Char('.')).chopped(2).toDouble() >= target);

    const Oklch before = oklchFromRgb(colour);
    const Oklch after = oklchFromRgb(*fixed);
    if (before.C > 0.05 && after.C > 0.03)
        QVERIFY2(hueDistance(before.h, after.h) < 6.0,
                 qPrintable(QStringLiteral("hue %1 -> %2").arg(before.h).arg(after.h)));
    QVERIFY(after.C <= before.C + 0.01);

    const std::optional<double> brute = bruteForceDistance(colour, backgrounds, target);
    QVERIFY(brute);
    const double distance = deltaEOk(colour, *fixed);
    QVERIFY2(distance <= *brute + 0.002,
             qPrintable(QStringLiteral("ΔE %1, the nearest passing lightness gives %2").arg(distance).arg(*brute)));
}

void TestContrastFix::passingColourIsKept()
{
    QCOMPARE(nearestReadableColour(0x000000, {0xFFFFFF}, 7.0), std::optional<std::uint32_t>(0x000000));
    QCOMPARE(nearestReadableColour(0x123456, {}, 7.0), std::optional<std::uint32_t>(0x123456));
    QCOMPARE(worstContrast(0x123456, {}), 21.0);
}

void TestContrastFix::impossible_data()
{
    QTest::addColumn<Colours>("backgrounds");
    QTest::addColumn<double>("target");
    QTest::newRow("black and white, high") << Colours{0x000000, 0xFFFFFF} << 7.0;
    QTest::newRow("dark and light ends") << Colours{0x202020, 0xE0E0E0} << 4.5;
    QTest::newRow("three grounds") << Colours{0xFFFFFF, 0x303060, 0xF0F0F0} << 4.5;
    QTest::newRow("beyond black and white") << Colours{0x777777} << 7.0;
}

void TestContrastFix::impossible()
{
    QFETCH(Colours, backgrounds);
    QFETCH(double, target);
    for (std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x808080u, 0xE75100u, 0x2040A0u})
        QCOMPARE(nearestReadableColour(colour, backgrounds, target), std::nullopt);
}

QTEST_APPLESS_MAIN(TestContrastFix)
#include "tst_contrastfix.moc"
