// The toolbar picture that comes with a generated or imported skin: the starting picture's
// shape in the skin's hue, dark in a dark skin.

#include "Oklab.h"
#include "Picture.h"
#include "Readability.h"
#include "SeedGrid.h"
#include "SkinDocument.h"
#include "SkinGenerator.h"
#include "ToolbarPicture.h"

#include <QtTest>

#include <cmath>

using namespace vsc;

namespace {

// Sums up how a picture looks, so that pictures of different sizes and seeds can be checked
// against the same thresholds.
struct Seen
{
    double luminance = 0;   // mean relative luminance
    double hue = 0;         // of the mean Oklab a and b
    double chroma = 0;      // the most of any pixel
};

Seen seen(const Picture &picture)
{
    // Converting to RGB32 makes every pixel read back as 0xFFRRGGBB, and the mask below drops the
    // alpha byte, so indexed or other formats are measured the same way.
    const QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    Seen result;
    double a = 0;
    double b = 0;
    const int pixels = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t rgb = image.pixel(x, y) & 0xFFFFFF;
            const Oklab lab = oklabFromRgb(rgb);
            // Each pixel adds its share of the mean directly, so no second pass is needed. An
            // image with no pixels skips the loops and leaves luminance and chroma at zero.
            result.luminance += relativeLuminance(rgb) / pixels;
            a += lab.a;
            b += lab.b;
            result.chroma = std::max(result.chroma, oklchFromRgb(rgb).C);
        }
    }
    // The sums of a and b are left undivided: dividing both by the pixel count would not turn the
    // vector, so the hue is the same. L is set to 0.5 only because the hue does not depend on it.
    result.hue = oklchFromOklab(Oklab{0.5, a, b}).h;
    return result;
}

// Each row one colour, each lighter than the one above, as in the starting picture.
void checkShape(const Picture &picture, const QString &name)
{
    const Picture start = Picture::startingGradient();
    QCOMPARE(picture.kind(), Picture::Kind::Bitmap);
    QCOMPARE(picture.size(), start.size());
    // The picture must be a 24-bit bitmap, with no alpha and no palette.
    QCOMPARE(picture.bitmap().bitCount(), 24);
    const QImage image = picture.image();
    // Starting below any Oklab L lets the first row pass, and each later row may equal the row
    // above but not be darker.
    double above = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Every pixel in a row must match its first pixel, so the rows are solid bands.
        for (int x = 1; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), image.pixel(0, y));
        const double L = oklabFromRgb(image.pixel(0, y) & 0xFFFFFF).L;
        QVERIFY2(L >= above, qPrintable(QStringLiteral("%1: row %2").arg(name).arg(y)));
        above = L;
    }
    // The bottom row must be more than 0.1 in L lighter than the top row, so a flat picture fails
    // even though it is never darker going down.
    QVERIFY2(oklabFromRgb(image.pixel(0, image.height() - 1) & 0xFFFFFF).L - oklabFromRgb(image.pixel(0, 0) & 0xFFFFFF).L > 0.1,
             qPrintable(name));
}

} // namespace

class TestToolbarPicture : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSeed();
    void followsAnImportedSkin();
};

void TestToolbarPicture::followsTheSeed()
{
    for (bool dark : {false, true}) {
        for (SkinVariant variant : skinVariants()) {
            for (std::uint32_t rgb : seedGrid()) {
                const SkinSeed seed{rgb, dark, MinimumReadableContrast, variant};
                const Picture picture = generatedToolbarPicture(generateSkinColours(seed), seed);
                const QString name = QStringLiteral("#%1 %2 %3").arg(rgb, 6, 16, QLatin1Char('0'))
                                         .arg(dark ? QLatin1String("dark") : QLatin1String("light"), QLatin1String(variantName(variant)));
                checkShape(picture, name);
                const Seen look = seen(picture);
                // A mean luminance of 0.15 splits dark pictures from light ones, for example 0.08
                // passes only when dark is set.
                QVERIFY2(dark ? look.luminance < 0.15 : look.luminance > 0.15,
                         qPrintable(QStringLiteral("%1: %2").arg(name).arg(look.luminance)));
                const Oklch source = oklchFromRgb(rgb);
                // Greys (chroma under 0.01) and the monochrome variant must give a near-grey
                // picture. Seeds with chroma from 0.01 up to 0.05 have neither their hue nor their
                // chroma checked.
                if (variant == SkinVariant::Monochrome || source.C < 0.01) {
                    QVERIFY2(look.chroma <= 0.03, qPrintable(QStringLiteral("%1: chroma %2").arg(name).arg(look.chroma)));
                } else if (source.C >= 0.05) {
                    QVERIFY2(hueDistance(look.hue, source.h) <= 25.0,
                             qPrintable(QStringLiteral("%1: hue %2, seed's %3").arg(name).arg(look.hue).arg(source.h)));
                }
            }
        }
    }
}

// A skin with no seed: its own most colourful line gives the hue, its panels the lightness.
void TestToolbarPicture::followsAnImportedSkin()
{
    for (bool dark : {false, true}) {
        for (std::uint32_t rgb : {0x2E7D32u, 0xC62828u, 0xFFF3A0u, 0x808080u}) {
            // The skin is built from a seed, but the picture is made from the skin document alone,
            // so its hue and lightness have to be found again in its lines.
            const SkinDocument skin = generatedSkin({rgb, dark, MinimumReadableContrast});
            const Picture picture = toolbarPictureOfSkin(skin);
            const QString name = QStringLiteral("#%1 %2").arg(rgb, 6, 16, QLatin1Char('0')).arg(dark);
            checkShape(picture, name);
            const Seen look = seen(picture);
            QVERIFY2(dark ? look.luminance < 0.15 : look.luminance > 0.15, qPrintable(name));
            const Oklch source = oklchFromRgb(rgb);
            // Unlike followsTheSeed, there is no gap here: every seed below 0.05 chroma must give
            // a near-grey picture.
            if (source.C >= 0.05)
                QVERIFY2(hueDistance(look.hue, source.h) <= 25.0, qPrintable(QStringLiteral("%1: hue %2").arg(name).arg(look.hue)));
            else
                QVERIFY2(look.chroma <= 0.03, qPrintable(name));
        }
    }
    // The default skin is light, its picture in the blue of the starting one.
    const Seen start = seen(Picture::startingGradient());
    // The default skin has no seed, so its hue is checked against the hue of the starting
    // gradient.
    const Seen look = seen(toolbarPictureOfSkin(SkinDocument::defaults()));
    QVERIFY(look.luminance > 0.15);
    QVERIFY2(hueDistance(look.hue, start.hue) <= 25.0, qPrintable(QStringLiteral("%1 against %2").arg(look.hue).arg(start.hue)));
}

QTEST_APPLESS_MAIN(TestToolbarPicture)
#include "tst_toolbarpicture.moc"
