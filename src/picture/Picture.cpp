/*
 * Builds Picture values from the built-in gradient, from the bytes of BMP, icon or metafile files,
 * or from a file chosen by its extension, and writes them back. Each factory sets the kind, the
 * size and a display image. Bitmaps hold a BmpFile, and their image is decoded from it. Icons and
 * metafiles keep their bytes exactly as read, so fileBytes re-encodes only bitmaps. loadFromFile
 * picks the reader through kindOfFile before any file is opened, so an unknown extension throws
 * without touching the disk.
 */
#include "Picture.h"

#include "FileIo.h"
#include "PictureFormats_p.h"
#include "PlatformError.h"

#include <algorithm>
#include <array>

namespace vsc {

namespace {

// Rows of the starting gradient from top to bottom, as 0xRRGGBB.
constexpr std::array<QRgb, Picture::StartingGradientSide> kGradientRows = {
    0x0068D0, 0x006CD9, 0x0071E1, 0x0075EA, 0x0079F2, 0x007CF9, 0x0080FF,
    0x0683FF, 0x0D86FF, 0x1389FF, 0x1A8CFF, 0x208FFF, 0x2693FF, 0x2D96FF, 0x3399FF,
    0x379BFF, 0x3C9DFF, 0x409FFF, 0x44A2FF, 0x48A4FF, 0x4DA6FF, 0x51A8FF, 0x55AAFF, 0x59ACFF, 0x5EAEFF,
};

// The text after the last dot of the file-name part, as written.
QString extensionOf(const QString &path)
{
    // Only '/' counts as a separator, and a dot must come after it: "a.b/c" gives slash 3 and dot
    // 1, so the result is empty, while "c.BMP" gives "BMP". A name with no dot compares -1 with -1
    // and also gives an empty result.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.mid(dot + 1) : QString();
}

} // namespace

Picture Picture::startingGradient()
{
    // The width equals the number of table rows, so the starting gradient is square.
    return verticalGradient(std::vector<QRgb>(kGradientRows.begin(), kGradientRows.end()), StartingGradientSide);
}

Picture Picture::verticalGradient(const std::vector<QRgb> &rows, int width)
{
    QImage image(width, int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // OR-ing in the top byte makes each pixel opaque, as Format_RGB32 stores pixels as
        // 0xffRRGGBB.
        std::fill_n(row, image.width(), rows[size_t(y)] | 0xFF000000u);
    }
    Picture picture;
    picture.m_kind = Kind::Bitmap;
    picture.m_bitmap = BmpFile::fromImage(image);
    picture.m_size = image.size();
    // The display image is decoded back from the BmpFile, the same way fromBitmapBytes gets its
    // image.
    picture.m_image = picture.m_bitmap.toImage();
    return picture;
}

Picture::Kind Picture::kindOfFile(const QString &path)
{
    // The extension is lowered first, so "x.Emf" matches "emf" and gives Kind::Metafile.
    const QString lower = extensionOf(path).toLower();
    if (lower == QLatin1String("bmp"))
        return Kind::Bitmap;
    if (lower == QLatin1String("ico"))
        return Kind::Icon;
    if (lower == QLatin1String("wmf") || lower == QLatin1String("emf"))
        return Kind::Metafile;
    return Kind::Empty;
}

Picture Picture::loadFromFile(const QString &path)
{
    switch (kindOfFile(path)) {
    case Kind::Bitmap:
        return fromBitmapBytes(readWholeFile(path));
    case Kind::Icon:
        return fromIconBytes(readWholeFile(path));
    case Kind::Metafile:
        return fromMetafileBytes(readWholeFile(path));
    // Kind::Empty here means an unknown extension; it leaves the switch and reaches the throw
    // below.
    case Kind::Empty:
        break;
    }
    throw PlatformError::unknownPictureExtension(extensionOf(path));
}

Picture Picture::fromBitmapBytes(const QByteArray &bytes)
{
    Picture picture;
    picture.m_kind = Kind::Bitmap;
    picture.m_bitmap = BmpFile::fromBytes(bytes);
    // The size is taken from the bitmap's own header values, not from the decoded image.
    picture.m_size = QSize(picture.m_bitmap.width(), picture.m_bitmap.height());
    picture.m_image = picture.m_bitmap.toImage();
    return picture;
}

Picture Picture::fromIconBytes(const QByteArray &bytes)
{
    Picture picture;
    // readIcon throws on a bad icon, so no Picture is returned at all.
    picture.m_image = readIcon(bytes);
    picture.m_kind = Kind::Icon;
    picture.m_bytes = bytes;
    picture.m_size = picture.m_image.size();
    return picture;
}

Picture Picture::fromMetafileBytes(const QByteArray &bytes)
{
    Picture picture;
    // A Windows metafile without the placeable header gives a size of (0, 0); its placeholder is
    // then drawn at 32 x 32 while m_size stays (0, 0).
    picture.m_size = readMetafileSize(bytes);
    picture.m_kind = Kind::Metafile;
    picture.m_bytes = bytes;
    picture.m_image = metafilePlaceholder(picture.m_size);
    return picture;
}

void Picture::saveToFile(const QString &path) const
{
    // Saving an empty picture returns before any file is touched.
    if (isEmpty())
        return;
    writeWholeFile(path, fileBytes());
}

QByteArray Picture::fileBytes() const
{
    switch (m_kind) {
    case Kind::Empty:
        return QByteArray();
    case Kind::Bitmap:
        return m_bitmap.toBytes();
    case Kind::Icon:
    case Kind::Metafile:
        return m_bytes;
    }
    // This is reached only by a value outside the enumerators.
    return QByteArray();
}

} // namespace vsc
