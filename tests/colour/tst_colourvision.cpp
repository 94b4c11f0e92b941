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

} // namespace

Q_DECLARE_METATYPE(vsc::Vision)
class TestColourVision : public QObject
{
    Q_OBJECT

private slots:
    void matchesThePublishedMatrices_data();
    void matchesThePublishedMatrices();
    void knownColoursAsSeen();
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
