#include "ColourVision.h"
#include "ColourVision_p.h"

#include "Oklab.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    Encoder()
    {
        for (int k = 1; k <= 255; ++k) {
            double low = linearFromSrgbChannel(std::uint8_t(k - 1));
            double high = linearFromSrgbChannel(std::uint8_t(k));
            for (int i = 0; i < 64; ++i) {
                const double middle = (low + high) / 2;
                (srgbChannelFromLinear(middle) >= k ? high : low) = middle;
            }
            m_thresholds[size_t(k)] = high;
        }
        m_thresholds[0] = -1.0;
        m_thresholds[256] = 2.0;   // above every clamped value
        int code = 0;
        for (int i = 0; i < Buckets; ++i) {
            while (m_thresholds[size_t(code + 1)] <= double(i) / Buckets)
                ++code;
            m_bucketStart[size_t(i)] = std::uint8_t(code);
        }
    }

    std::uint32_t encode(double linear) const
    {
        if (!(linear > 0.0))
            return 0;
        if (linear >= 1.0)
            return 255;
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

const Transform &transformOf(Vision vision);

// Pictures of widgets hold few colours, most in long runs or gradients repeated row after
// row, and the same from one repaint to the next: the opaque colours met are kept, each in
// the place of its hash. 0, a clear pixel, is never looked up.
struct ColourCache
{
    static constexpr int Size = 1 << 12;
    std::array<QRgb, Size> in{};
    std::array<QRgb, Size> out{};
};

ColourCache &colourCache(Vision vision)
{
    thread_local std::array<ColourCache, VisionCount> caches;
    return caches[size_t(vision)];
}

// Four neighbouring pixels, compared and moved at once.
#if defined(__SSE2__)
class Quad
{
public:
    static Quad load(const QRgb *pixels) { return Quad(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels))); }
    static Quad all(QRgb pixel) { return Quad(_mm_set1_epi32(int(pixel))); }
    static Quad of(QRgb a, QRgb b, QRgb c, QRgb d) { return Quad(_mm_setr_epi32(int(a), int(b), int(c), int(d))); }
    void store(QRgb *pixels) const { _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels), m_v); }
    Quad operator|(Quad other) const { return Quad(_mm_or_si128(m_v, other.m_v)); }
    QRgb operator[](int i) const
    {
        switch (i) {
        case 0: return QRgb(_mm_cvtsi128_si32(m_v));
        case 1: return QRgb(_mm_cvtsi128_si32(_mm_shuffle_epi32(m_v, 1)));
        case 2: return QRgb(_mm_cvtsi128_si32(_mm_shuffle_epi32(m_v, 2)));
        default: return QRgb(_mm_cvtsi128_si32(_mm_shuffle_epi32(m_v, 3)));
        }
    }
    // Bit i set where pixel i of both is the same.
    int sameAs(Quad other) const { return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(m_v, other.m_v))); }

private:
    explicit Quad(__m128i v) : m_v(v) {}
    __m128i m_v;
};
#else
class Quad
{
public:
    static Quad load(const QRgb *pixels)
    {
        Quad q;
        std::memcpy(q.m_v, pixels, sizeof q.m_v);
        return q;
    }
    static Quad all(QRgb pixel) { return Quad{{pixel, pixel, pixel, pixel}}; }
    static Quad of(QRgb a, QRgb b, QRgb c, QRgb d) { return Quad{{a, b, c, d}}; }
    void store(QRgb *pixels) const { std::memcpy(pixels, m_v, sizeof m_v); }
    QRgb operator[](int i) const { return m_v[i]; }
    Quad operator|(Quad other) const
    {
        return Quad{{m_v[0] | other.m_v[0], m_v[1] | other.m_v[1], m_v[2] | other.m_v[2], m_v[3] | other.m_v[3]}};
    }
    int sameAs(Quad other) const
    {
        return int(m_v[0] == other.m_v[0]) | int(m_v[1] == other.m_v[1]) << 1
            | int(m_v[2] == other.m_v[2]) << 2 | int(m_v[3] == other.m_v[3]) << 3;
    }

    QRgb m_v[4];
};
#endif

constexpr int AllFour = 0xF;

} // namespace

namespace {

const Transform &transformOf(Vision vision)
{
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
    rgb &= 0xFFFFFF;
    if (vision == Vision::Normal)
        return rgb;
    return transformOf(vision).apply(rgb, encoder());
}

bool canSimulateInPlace(const QImage &image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

void simulateVision(Vision vision, QImage &image)
{
    if (image.isNull())
        return;
    if (!canSimulateInPlace(image))
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    simulateVision(vision, image, image.rect());
}

namespace visionrows {

void turn(Vision vision, QImage &image, const QRect &rect, const MemoRows &memo)
{
    // RGB32 pixels are opaque whatever their top byte says.
    const QRgb opaque = image.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    const Transform &transform = transformOf(vision);
    const Encoder &e = encoder();
    ColourCache &cache = colourCache(vision);
    auto seenOf = [&](QRgb pixel) -> QRgb {
        const int alpha = qAlpha(pixel);
        if (alpha == 255) {
            const std::size_t slot = ((pixel * 2654435761u) >> 20) & (ColourCache::Size - 1);
            if (cache.in[slot] != pixel) {
                cache.in[slot] = pixel;
                cache.out[slot] = 0xFF000000u | transform.apply(pixel & 0xFFFFFF, e);
            }
            return cache.out[slot];
        }
        if (alpha == 0)
            return pixel;
        const QRgb straight = premultiplied ? qUnpremultiply(pixel) : pixel;
        const QRgb seen = qRgba(0, 0, 0, alpha) | transform.apply(straight & 0xFFFFFF, e);
        return premultiplied ? qPremultiply(seen) : seen;
    };

    // A pixel like the one at its place in the memo, or like the one above it as painted, or
    // like the one before it becomes what that one became; four pixels are compared at a time.
    // Widgets repaint whole when one of their colours changes, paint long runs of one colour,
    // and much of a row as the row above it.
    const int width = rect.width();
    const Quad opaqueQuad = Quad::all(opaque);
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < rect.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(bits + (rect.top() + y) * stride) + rect.left();
        QRgb *before = memo.before + memo.row(y);
        QRgb *seenBefore = memo.seen + memo.row(y);
        const QRgb *above = memo.before + memo.row(y - 1);
        const QRgb *seenAbove = memo.seen + memo.row(y - 1);
        QRgb last = 0;   // the last pixel, and what it became (a clear pixel stays as it is)
        QRgb lastSeen = 0;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const Quad painted = Quad::load(line + x);
            if (painted.sameAs(Quad::load(before + x)) == AllFour) {
                const Quad seen = Quad::load(seenBefore + x);
                seen.store(line + x);
                last = painted[3] | opaque;
                lastSeen = seen[3];
                continue;
            }
            const Quad pixels = painted | opaqueQuad;
            const Quad seen = painted.sameAs(Quad::load(above + x)) == AllFour ? Quad::load(seenAbove + x)
                : pixels.sameAs(Quad::all(last)) == AllFour                   ? Quad::all(lastSeen)
                : Quad::of(seenOf(pixels[0]), seenOf(pixels[1]), seenOf(pixels[2]), seenOf(pixels[3]));
            seen.store(line + x);
            painted.store(before + x);
            seen.store(seenBefore + x);
            last = pixels[3];
            lastSeen = seen[3];
        }
        for (; x < width; ++x) {
            const QRgb painted = line[x];
            if (painted != before[x]) {
                before[x] = painted;
                seenBefore[x] = painted == above[x] ? seenAbove[x] : seenOf(painted | opaque);
            }
            line[x] = seenBefore[x];
        }
    }
}

QRgb clearSeen(Vision vision, QImage::Format format)
{
    return format == QImage::Format_RGB32 ? 0xFF000000u | simulateVision(vision, 0u) : 0;
}

} // namespace visionrows

void simulateVision(Vision vision, QImage &image, const QRect &area)
{
    const QRect rect = area & image.rect();
    if (vision == Vision::Normal || rect.isEmpty() || !canSimulateInPlace(image))
        return;
    // Two rows used in turn: the row above, and the one above that.
    std::vector<QRgb> before(2 * size_t(rect.width()), 0);
    std::vector<QRgb> seen(before.size(), visionrows::clearSeen(vision, image.format()));
    visionrows::turn(vision, image, rect, visionrows::MemoRows{before.data(), seen.data(), rect.width(), 2});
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
