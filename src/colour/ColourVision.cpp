/*
 * Simulates how a colour looks under each Vision by applying a 3×3 matrix to linear RGB and
 * encoding the result back to 8-bit sRGB, and maps visions to and from their command-line names
 * and editor captions. simulateVision goes through two function-local statics built on first use.
 * One is a Transform per vision, holding every matrix entry already multiplied by each of the 256
 * decoded channel values, so a pixel costs nine lookups and six additions. The other is a single
 * Encoder that replaces the per-channel power with a table lookup and a short scan.
 */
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

// Encodes linear values into 8-bit sRGB exactly as srgbChannelFromLinear does, without a
// power per channel: a table of buckets over 0..1 gives the code at each bucket's start, and
// the codes' thresholds (the least linear value that encodes as each code) finish the count.
class Encoder
{
public:
    // Builds, for each code, the least linear value encoded as that code or higher, then, for each
    // bucket, the code already reached at the bucket's left edge.
    Encoder()
    {
        for (int k = 1; k <= 255; ++k) {
            // The decoded value of k-1 encodes below k and that of k encodes as k, so the
            // threshold lies between them; 64 halvings shrink the gap below double precision.
            double low = linearFromSrgbChannel(std::uint8_t(k - 1));
            double high = linearFromSrgbChannel(std::uint8_t(k));
            for (int i = 0; i < 64; ++i) {
                const double middle = (low + high) / 2;
                (srgbChannelFromLinear(middle) >= k ? high : low) = middle;
            }
            m_thresholds[size_t(k)] = high;
        }
        m_thresholds[0] = -1.0;
        // No clamped value reaches this sentinel, so the forward scans here and in encode stop at
        // 255 without a bounds check.
        m_thresholds[256] = 2.0;   // above every clamped value
        int code = 0;
        for (int i = 0; i < Buckets; ++i) {
            // Codes only grow with i, so code is carried forward through all 4096 buckets in one
            // pass; bucket i gets the largest code whose threshold is at or below i/4096.
            while (m_thresholds[size_t(code + 1)] <= double(i) / Buckets)
                ++code;
            m_bucketStart[size_t(i)] = std::uint8_t(code);
        }
    }

    std::uint32_t encode(double linear) const
    {
        // A negated comparison, so NaN, zero and negatives all encode as 0.
        if (!(linear > 0.0))
            return 0;
        if (linear >= 1.0)
            return 255;
        // Here linear lies in (0, 1), so the index is 0..4095; for example, 0.25 gives bucket
        // 1024. The bucket's code has its threshold at or below linear, so stepping on while the
        // next threshold is still reached ends at the largest code whose threshold is at or below
        // linear.
        int code = m_bucketStart[size_t(linear * Buckets)];
        while (m_thresholds[size_t(code + 1)] <= linear)
            ++code;
        return std::uint32_t(code);
    }

private:
    static constexpr int Buckets = 4096;
    std::array<double, 257> m_thresholds{};   // [k]: the least value encoded as k or more
    std::array<std::uint8_t, Buckets> m_bucketStart{};
};

const Encoder &encoder()
{
    static const Encoder e;
    return e;
}

// A matrix applied to linear RGB, with each entry's products of the 256 decoded channel
// values worked out once.
class Transform
{
public:
    explicit Transform(const Matrix &m)
    {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                for (int v = 0; v < 256; ++v)
                    m_products[row][column][v] = m[row][column] * linearFromSrgbChannel(std::uint8_t(v));
            }
        }
    }

    std::uint32_t apply(std::uint32_t rgb, const Encoder &e) const
    {
        // Each matrix row sums three table products, and shifting left by 8 for each row puts row
        // 0 in the red byte and row 2 in blue.
        const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        std::uint32_t out = 0;
        for (int row = 0; row < 3; ++row) {
            const double value = m_products[row][0][r] + m_products[row][1][g] + m_products[row][2][b];
            out = out << 8 | e.encode(value);
        }
        return out;
    }

private:
    double m_products[3][3][256];
};

const Transform &transformOf(Vision vision)
{
    // Indexed by the vision's value, so the order here must match the enum's order.
    static const std::array<Transform, VisionCount> transforms = {
        Transform(visionMatrix(Vision::Normal)), Transform(visionMatrix(Vision::Protanopia)),
        Transform(visionMatrix(Vision::Deuteranopia)), Transform(visionMatrix(Vision::Tritanopia)),
        Transform(visionMatrix(Vision::Achromatopsia)),
    };
    return transforms[size_t(vision)];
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
    // The top byte is dropped, so Normal returns a plain 0xRRGGBB without building either table.
    rgb &= 0xFFFFFF;
    if (vision == Vision::Normal)
        return rgb;
    return transformOf(vision).apply(rgb, encoder());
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

QString visionCaption(Vision vision)
{
    switch (vision) {
    case Vision::Protanopia: return QStringLiteral("Протанопия");
    case Vision::Deuteranopia: return QStringLiteral("Дейтеранопия");
    case Vision::Tritanopia: return QStringLiteral("Тританопия");
    case Vision::Achromatopsia: return QStringLiteral("Ахроматопсия");
    case Vision::Normal: break;
    }
    return QStringLiteral("Обычное");
}

std::optional<Vision> visionFromName(const QString &name)
{
    // Each vision's name is compared exactly, case included; an unknown name gives nothing.
    for (int i = 0; i < VisionCount; ++i) {
        const auto vision = Vision(i);
        if (visionName(vision) == name)
            return vision;
    }
    return std::nullopt;
}

} // namespace vsc
