#include "ColourVision.h"

#include "Oklab.h"

#include <algorithm>
#include <array>

namespace vsc {

namespace {

using Matrix = double[3][3];

constexpr Matrix kIdentity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Machado, Oliveira and Fernandes (2009), table of simulation matrices, severity 1.0.
constexpr Matrix kProtanopia = {
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
};
constexpr Matrix kDeuteranopia = {
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
};
constexpr Matrix kTritanopia = {
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
};
// Relative luminance of linear sRGB (ITU-R BT.709 primaries) in every channel.
constexpr Matrix kAchromatopsia = {
    {0.2126, 0.7152, 0.0722},
    {0.2126, 0.7152, 0.0722},
    {0.2126, 0.7152, 0.0722},
};

// thresholds[k - 1]: the least linear value that srgbChannelFromLinear encodes as k or more,
// so that counting the thresholds at or below a value encodes it exactly as that function
// does, without a power per channel.
const std::array<double, 255> &encodeThresholds()
{
    static const std::array<double, 255> table = [] {
        std::array<double, 255> t{};
        for (int k = 1; k <= 255; ++k) {
            double low = linearFromSrgbChannel(std::uint8_t(k - 1));
            double high = linearFromSrgbChannel(std::uint8_t(k));
            for (int i = 0; i < 64; ++i) {
                const double middle = (low + high) / 2;
                (srgbChannelFromLinear(middle) >= k ? high : low) = middle;
            }
            t[size_t(k - 1)] = high;
        }
        return t;
    }();
    return table;
}

std::uint32_t encodeChannel(const std::array<double, 255> &thresholds, double linear)
{
    return std::uint32_t(std::upper_bound(thresholds.begin(), thresholds.end(), linear) - thresholds.begin());
}

std::uint32_t applyMatrix(const Matrix &m, std::uint32_t rgb, const std::array<double, 255> &thresholds)
{
    const LinearRgb c = linearFromRgb(rgb);
    const double r = m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b;
    const double g = m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b;
    const double b = m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b;
    return encodeChannel(thresholds, r) << 16 | encodeChannel(thresholds, g) << 8 | encodeChannel(thresholds, b);
}

} // namespace

const double (&visionMatrix(Vision vision))[3][3]
{
    switch (vision) {
    case Vision::Protanopia: return kProtanopia;
    case Vision::Deuteranopia: return kDeuteranopia;
    case Vision::Tritanopia: return kTritanopia;
    case Vision::Achromatopsia: return kAchromatopsia;
    case Vision::Normal: break;
    }
    return kIdentity;
}

std::uint32_t simulateVision(Vision vision, std::uint32_t rgb)
{
    rgb &= 0xFFFFFF;
    if (vision == Vision::Normal)
        return rgb;
    return applyMatrix(visionMatrix(vision), rgb, encodeThresholds());
}

void simulateVision(Vision vision, QImage &image)
{
    if (vision == Vision::Normal || image.isNull())
        return;
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    const Matrix &m = visionMatrix(vision);
    const std::array<double, 255> &thresholds = encodeThresholds();

    // Pictures of widgets hold long runs of one colour: the last one is kept.
    QRgb lastIn = 0xFF000000;
    QRgb lastOut = 0xFF000000;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (pixel == lastIn) {
                line[x] = lastOut;
                continue;
            }
            const int alpha = qAlpha(pixel);
            QRgb out;
            if (alpha == 255 || image.format() == QImage::Format_RGB32) {
                out = (pixel & 0xFF000000) | applyMatrix(m, pixel & 0xFFFFFF, thresholds);
            } else if (alpha == 0) {
                out = pixel;
            } else {
                const QRgb straight = premultiplied ? qUnpremultiply(pixel) : pixel;
                const QRgb seen = qRgba(0, 0, 0, alpha) | applyMatrix(m, straight & 0xFFFFFF, thresholds);
                out = premultiplied ? qPremultiply(seen) : seen;
            }
            lastIn = pixel;
            lastOut = out;
            line[x] = out;
        }
    }
}

QString visionName(Vision vision)
{
    switch (vision) {
    case Vision::Protanopia: return QStringLiteral("protanopia");
    case Vision::Deuteranopia: return QStringLiteral("deuteranopia");
    case Vision::Tritanopia: return QStringLiteral("tritanopia");
    case Vision::Achromatopsia: return QStringLiteral("achromatopsia");
    case Vision::Normal: break;
    }
    return QStringLiteral("normal");
}

std::optional<Vision> visionFromName(const QString &name)
{
    for (int i = 0; i < VisionCount; ++i) {
        const auto vision = Vision(i);
        if (visionName(vision) == name)
            return vision;
    }
    return std::nullopt;
}

} // namespace vsc
