#include "PictureVision.h"

#include <array>

namespace vsc {

namespace {

// Pictures of widgets hold few colours, and the same from one repaint to the next: the opaque
// colours met are kept, each in the place of its hash.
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

} // namespace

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

void simulateVision(Vision vision, QImage &image, const QRect &area)
{
    const QRect rect = area & image.rect();
    if (vision == Vision::Normal || rect.isEmpty() || !canSimulateInPlace(image))
        return;
    // RGB32 pixels are opaque whatever their top byte says.
    const QRgb opaque = image.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    ColourCache &cache = colourCache(vision);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        QRgb last = 0;   // the last opaque pixel of the row, and what it became
        QRgb lastSeen = 0;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = line[x] | opaque;
            const int alpha = qAlpha(pixel);
            if (pixel == last) {
                line[x] = lastSeen;
            } else if (alpha == 255) {
                const std::size_t slot = ((pixel * 2654435761u) >> 20) & (ColourCache::Size - 1);
                if (cache.in[slot] != pixel) {
                    cache.in[slot] = pixel;
                    cache.out[slot] = 0xFF000000u | simulateVision(vision, pixel);
                }
                last = pixel;
                lastSeen = cache.out[slot];
                line[x] = lastSeen;
            } else if (alpha != 0) {
                const QRgb straight = premultiplied ? qUnpremultiply(pixel) : pixel;
                const QRgb seen = qRgba(0, 0, 0, alpha) | simulateVision(vision, straight);
                line[x] = premultiplied ? qPremultiply(seen) : seen;
            }
        }
    }
}

} // namespace vsc
