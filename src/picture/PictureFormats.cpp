/*
 * Checks and measures the icon and metafile formats that Picture keeps as raw bytes. readIcon
 * first checks the icon directory header by hand. It then lets Qt's ico reader decode every image
 * and keeps the one with the most pixels. readMetafileSize recognises placeable Windows metafiles,
 * bare Windows metafiles and enhanced metafiles from their headers, and converts their bounds to
 * pixels at 96 per inch through toPixels. Any format failure throws PlatformError.
 */
#include "PictureFormats_p.h"

#include "PlatformError.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>

namespace vsc {

namespace {

// These read little-endian values at a byte offset with no bounds check; every caller checks the
// byte count first.
quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint16 i16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<qint16>(b.constData() + at); }
qint32 i32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }

constexpr qsizetype IconDirectorySize = 6;
constexpr qsizetype IconEntrySize = 16;
constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr qsizetype PlaceableHeaderSize = 22;
constexpr qsizetype WindowsMetaHeaderSize = 18;
constexpr qsizetype EnhancedHeaderSize = 88;
constexpr quint32 EnhancedSignature = 0x464D4520;   // " EMF"
constexpr int ScreenPixelsPerInch = 96;
constexpr int LargestPlaceholderSide = 1024;

PlatformError iconNotValid() { return PlatformError(QStringLiteral("Icon image is not valid")); }
PlatformError metafileNotValid() { return PlatformError(QStringLiteral("Metafile is not valid")); }

bool windowsMetaHeaderAt(const QByteArray &bytes, qsizetype at)
{
    if (bytes.size() < at + WindowsMetaHeaderSize)
        return false;
    const quint16 type = u16(bytes, at);
    const quint16 headerWords = u16(bytes, at + 2);
    // A valid header has type 1 or 2 and a header length, counted in 16-bit words, of 18 / 2 = 9.
    return (type == 1 || type == 2) && headerWords == WindowsMetaHeaderSize / 2;
}

int toPixels(qint64 units, qint64 unitsPerInch)
{
    if (unitsPerInch <= 0)
        return 0;
    // qAbs makes reversed bounds positive. Example: 2880 units at 1440 per inch gives 2880 * 96 /
    // 1440 = 192 pixels. A result above 32767 is clamped, and a zero resolution gives 0 earlier.
    return int(std::clamp<qint64>(qAbs(units) * ScreenPixelsPerInch / unitsPerInch, 0, 32767));
}

} // namespace

QImage readIcon(const QByteArray &bytes)
{
    if (bytes.size() < IconDirectorySize)
        throw PlatformError::streamReadError();
    const quint16 reserved = u16(bytes, 0);
    const quint16 type = u16(bytes, 2);
    const quint16 count = u16(bytes, 4);
    if (reserved != 0 || type != 1 || count == 0)
        throw iconNotValid();
    // The 16-byte directory entries must all be present: a count of 2 needs 6 + 32 = 38 bytes.
    if (bytes.size() < IconDirectorySize + IconEntrySize * count)
        throw PlatformError::streamReadError();

    // QBuffer needs a non-const array, so the bytes are copied.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage best;
    // imageCount can report 0 or less when it cannot tell; at least one read is still tried.
    const int images = std::max(reader.imageCount(), 1);
    for (int i = 0; i < images; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        // Only a strictly larger area replaces the kept image, so on a tie the earlier image
        // stays. The areas are computed in 64 bits so that large sides cannot overflow.
        if (!image.isNull() && qint64(image.width()) * image.height() > qint64(best.width()) * best.height())
            best = image;
    }
    if (best.isNull())
        throw iconNotValid();
    return best;
}

QSize readMetafileSize(const QByteArray &bytes)
{
    // In a placeable file, the bounds sit at offsets 6 to 12 and the units per inch at 14, and a
    // Windows header must follow at offset 22.
    if (bytes.size() >= 4 && u32(bytes, 0) == PlaceableKey) {
        if (!windowsMetaHeaderAt(bytes, PlaceableHeaderSize))
            throw metafileNotValid();
        const qint64 left = i16(bytes, 6);
        const qint64 top = i16(bytes, 8);
        const qint64 right = i16(bytes, 10);
        const qint64 bottom = i16(bytes, 12);
        const qint64 unitsPerInch = u16(bytes, 14);
        return QSize(toPixels(right - left, unitsPerInch), toPixels(bottom - top, unitsPerInch));
    }
    // A bare Windows metafile carries no size of its own.
    if (windowsMetaHeaderAt(bytes, 0))
        return QSize(0, 0);
    // An enhanced metafile is recognised by record type 1 at offset 0 and the signature at offset
    // 40.
    if (bytes.size() >= EnhancedHeaderSize && u32(bytes, 0) == 1 && u32(bytes, 40) == EnhancedSignature) {
        // The frame is in hundredths of a millimetre.
        const qint64 left = i32(bytes, 24);
        const qint64 top = i32(bytes, 28);
        const qint64 right = i32(bytes, 32);
        const qint64 bottom = i32(bytes, 36);
        // 2540 hundredths of a millimetre make one inch, so a frame 5080 wide gives 192 pixels.
        return QSize(toPixels(right - left, 2540), toPixels(bottom - top, 2540));
    }
    throw metafileNotValid();
}

QImage metafilePlaceholder(const QSize &size)
{
    // A missing side becomes 32 and a large one is capped: a size of 2000 x 0 gives a 1024 x 32
    // placeholder.
    const int width = size.width() > 0 ? std::min(size.width(), LargestPlaceholderSide) : 32;
    const int height = size.height() > 0 ? std::min(size.height(), LargestPlaceholderSide) : 32;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawLine(0, 0, width - 1, height - 1);
    painter.drawLine(0, height - 1, width - 1, 0);
    return image;
}

} // namespace vsc
