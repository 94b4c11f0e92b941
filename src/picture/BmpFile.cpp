/*
 * Reads Windows BMP files into a BmpFile, writes them back and decodes them into QImage. fromBytes
 * checks each header field against the byte count before using it, fills in default masks, cuts
 * the colour table to what the depth and the pixel offset allow, and then keeps either the padded
 * pixel rows, bottom row first, or, for run-length data, the whole file with the start of its
 * stream. toBytes rebuilds headers from those fields. toImage picks an indexed or RGB32 image and
 * fills it with decodeRows or decodeRunLength, where the Channel class turns masked 16- and 32-bit
 * pixels into 8-bit channels.
 */
#include "BmpFile.h"

#include "PlatformError.h"

#include <QtAlgorithms>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <new>

namespace vsc {

namespace {

constexpr qsizetype FileHeaderSize = 14;
constexpr quint32 CoreHeaderSize = 12;
constexpr quint32 InfoHeaderSize = 40;
// 2^20 = 1,048,576 pixels: run-length bitmaps up to this size need no minimum stream length.
constexpr qint64 RunLengthFreePixels = qint64(1) << 20;

enum : quint32 {
    BiRgb = 0,
    BiRle8 = 1,
    BiRle4 = 2,
    BiBitFields = 3,
    BiAlphaBitFields = 6,
};

// The readers are little-endian and check no bounds; every caller checks the byte count first.
quint16 u16(const uchar *p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const uchar *p) { return qFromLittleEndian<quint32>(p); }
qint32 i32(const uchar *p) { return qFromLittleEndian<qint32>(p); }

// Writes low byte first, as the file format stores its fields.
void putU16(QByteArray &out, quint16 v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.append(b, 4);
}

// Size 12 is the core header; the others are read through their first 40 bytes, with the masks
// taken from offset 40 when bit fields are used.
bool knownHeaderSize(quint32 size)
{
    switch (size) {
    case 12: case 40: case 52: case 56: case 108: case 124:
        return true;
    default:
        return false;
    }
}

bool knownBitCount(int bits)
{
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        return true;
    default:
        return false;
    }
}

qint64 strideFor(qint64 width, int bitCount)
{
    // Bits per row rounded up to whole 32-bit words, in bytes: a 10-pixel 24-bit row is (240 + 31)
    // / 32 * 4 = 32 bytes.
    return (width * bitCount + 31) / 32 * 4;
}

// One colour channel of a masked 16- or 32-bit pixel, scaled to 8 bits.
class Channel
{
public:
    explicit Channel(quint32 mask)
        : m_mask(mask)
    {
        if (mask == 0)
            return;
        // For mask 0x7C00, the shift is 10; 0x7C00 >> 10 = 0x1F has 27 leading zeros, so the
        // channel has 5 bits.
        m_shift = int(qCountTrailingZeroBits(mask));
        m_bits = 32 - int(qCountLeadingZeroBits(mask >> m_shift));
        if (m_bits < 8) {
            // Channels under 8 bits use a table that scales 0..max to 0..255, rounded: with 5
            // bits, 16 becomes (4080 + 15) / 31 = 132. Seven bits need 128 entries, the array's
            // size.
            const quint32 max = (quint32(1) << m_bits) - 1;
            for (quint32 v = 0; v <= max; ++v)
                m_small[v] = uchar((v * 255 + max / 2) / max);
        }
    }

    uchar operator()(quint32 pixel) const
    {
        // An empty mask reads 0 for every pixel.
        if (m_bits == 0)
            return 0;
        const quint32 v = (pixel & m_mask) >> m_shift;
        // Eight or more bits keep only the top eight: a 10-bit 1023 becomes 1023 >> 2 = 255.
        return m_bits >= 8 ? uchar(v >> (m_bits - 8)) : m_small[v];
    }

private:
    quint32 m_mask = 0;
    int m_shift = 0;
    int m_bits = 0;
    std::array<uchar, 128> m_small {};
};

[[noreturn]] void notValid() { throw PlatformError::bitmapNotValid(); }
[[noreturn]] void readError() { throw PlatformError::streamReadError(); }

QImage allocate(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    // A null image here means the allocation failed; it is reported as std::bad_alloc, as the
    // header promises.
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

} // namespace

BmpFile BmpFile::fromBytes(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    if (size == 0)
        return BmpFile();
    if (size < FileHeaderSize)
        readError();
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    if (d[0] != 'B' || d[1] != 'M')
        notValid();
    const quint32 pixelOffset = u32(d + 10);
    // Each field is read only after a check that the bytes holding it are present.
    if (size < FileHeaderSize + 4)
        readError();
    const quint32 headerSize = u32(d + FileHeaderSize);
    if (!knownHeaderSize(headerSize))
        notValid();
    if (size < FileHeaderSize + qsizetype(headerSize))
        readError();

    const uchar *h = d + FileHeaderSize;
    BmpFile bmp;
    qint64 width = 0;
    qint64 height = 0;
    int planes = 0;
    quint32 compression = BiRgb;
    quint32 colorsUsed = 0;
    // The core header has 16-bit unsigned sizes and no compression, resolution or colour-count
    // fields.
    if (headerSize == CoreHeaderSize) {
        bmp.m_coreHeader = true;
        width = u16(h + 4);
        height = u16(h + 6);
        planes = u16(h + 8);
        bmp.m_bitCount = u16(h + 10);
    } else {
        width = i32(h + 4);
        height = i32(h + 8);
        planes = u16(h + 12);
        bmp.m_bitCount = u16(h + 14);
        compression = u32(h + 16);
        bmp.m_xPixelsPerMeter = i32(h + 24);
        bmp.m_yPixelsPerMeter = i32(h + 28);
        colorsUsed = u32(h + 32);
        bmp.m_colorsImportant = u32(h + 36);
    }
    if (planes != 1)
        notValid();
    // A negative height marks rows stored top row first; from here on the height is the absolute
    // value.
    const bool topDown = height < 0;
    height = qAbs(height);
    if (width < 1 || height < 1 || !knownBitCount(bmp.m_bitCount))
        notValid();

    switch (compression) {
    case BiRgb:
        bmp.m_compression = Compression::None;
        break;
    case BiRle8:
    case BiRle4:
        // Run-length data must be stored bottom-up, with 8 bits for RLE8 and 4 bits for RLE4.
        if (topDown || bmp.m_bitCount != (compression == BiRle8 ? 8 : 4))
            notValid();
        bmp.m_compression = compression == BiRle8 ? Compression::Rle8 : Compression::Rle4;
        break;
    case BiBitFields:
    case BiAlphaBitFields:
        if (bmp.m_bitCount != 16 && bmp.m_bitCount != 32)
            notValid();
        bmp.m_compression = Compression::BitFields;
        break;
    default:
        notValid();
    }
    // width and height are 64-bit here, so their product cannot overflow even at the full 32-bit
    // range.
    if (width * height > MaxPixels)
        notValid();
    bmp.m_width = int(width);
    bmp.m_height = int(height);

    qint64 pos = FileHeaderSize + headerSize;
    if (bmp.m_compression == Compression::BitFields) {
        // With the 40-byte header the masks follow it; the longer headers hold them.
        const uchar *m = h + InfoHeaderSize;
        // Only the 40-byte header has its masks outside the header: 12 bytes, or 16 with an alpha
        // mask, of which only the first three are read.
        if (headerSize == InfoHeaderSize) {
            const qint64 maskBytes = compression == BiAlphaBitFields ? 16 : 12;
            if (size < pos + maskBytes)
                readError();
            m = d + pos;
            pos += maskBytes;
        }
        bmp.m_masks = {u32(m), u32(m + 4), u32(m + 8)};
    } else if (bmp.m_bitCount == 16) {
        // Without bit fields, 16-bit pixels use 5-5-5 masks and 32-bit pixels 8-8-8.
        bmp.m_masks = {0x7C00, 0x03E0, 0x001F};
    } else if (bmp.m_bitCount == 32) {
        bmp.m_masks = {0xFF0000, 0xFF00, 0xFF};
    }

    // The colour table: the declared entries, no more than the depth can index, and no more
    // than fit before the pixel data when the file says where that starts.
    const qint64 entrySize = bmp.paletteEntrySize();
    const qint64 fullTable = bmp.m_bitCount <= 8 ? qint64(1) << bmp.m_bitCount : 0;
    // An 8-bit file with colorsUsed 0 or 300 gets 256 entries; a 24-bit file with colorsUsed 5
    // keeps 5, as it has no full table to cap it.
    qint64 entries = (bmp.m_coreHeader || colorsUsed == 0) ? fullTable : qint64(colorsUsed);
    if (fullTable > 0)
        entries = std::min(entries, fullTable);
    qint64 pixelStart = 0;
    // A pixel offset inside the headers is ignored, and the pixels are taken to follow the colour
    // table.
    if (pixelOffset >= pos) {
        // With pos 54, offset 1078 and 4-byte entries, at most (1078 - 54) / 4 = 256 entries fit.
        entries = std::min(entries, (qint64(pixelOffset) - pos) / entrySize);
        pixelStart = pixelOffset;
    } else {
        pixelStart = pos + entries * entrySize;
    }
    if (pos + entries * entrySize > size || pixelStart > size)
        readError();
    bmp.m_palette = bytes.mid(qsizetype(pos), qsizetype(entries * entrySize));
    // The field stays 0 only when the file had 0 and the table is full, so writing reproduces the
    // file's own value.
    bmp.m_colorsUsedField = (!bmp.m_coreHeader && colorsUsed == 0 && entries == fullTable) ? 0 : quint32(entries);
    // A colorsImportant value beyond the table is written back as 0.
    if (bmp.m_colorsImportant > quint32(entries))
        bmp.m_colorsImportant = 0;

    if (bmp.isRunLengthEncoded()) {
        // A two-byte code draws at most 255 pixels; past a million pixels the stream must hold
        // a byte for every 256 of them, so that a few bytes cannot claim a huge bitmap.
        if (width * height > std::max(RunLengthFreePixels, (size - pixelStart) * 256))
            notValid();
        // Run-length data is kept whole and decoded only by toImage().
        bmp.m_file = bytes;
        bmp.m_runLengthStart = qsizetype(pixelStart);
        return bmp;
    }

    const qint64 stride = strideFor(width, bmp.m_bitCount);
    const qint64 lastRowBytes = (width * bmp.m_bitCount + 7) / 8;
    const qint64 available = size - pixelStart;
    // Only the last row's padding may be missing: 10 pixels at 24 bits give stride 32 and last row
    // 30 bytes, so two rows need 62 bytes.
    if (available < stride * (height - 1) + lastRowBytes)
        readError();
    const qint64 total = stride * height;
    if (!topDown) {
        // Bottom-up rows are already in storage order; missing padding is filled with zeros.
        bmp.m_pixels = bytes.mid(qsizetype(pixelStart), qsizetype(std::min(total, available)));
        if (bmp.m_pixels.size() < total)
            bmp.m_pixels.append(QByteArray(qsizetype(total - bmp.m_pixels.size()), '\0'));
    } else {
        // Top-down rows are copied in reverse into bottom-first order; a row cut short by the
        // file's end keeps zeros.
        bmp.m_pixels = QByteArray(qsizetype(total), '\0');
        for (qint64 row = 0; row < height; ++row) {
            const qint64 from = pixelStart + row * stride;
            const qint64 count = std::min(stride, qint64(size) - from);
            std::copy_n(d + from, count, bmp.m_pixels.data() + (height - 1 - row) * stride);
        }
    }
    return bmp;
}

BmpFile BmpFile::fromImage(const QImage &image)
{
    BmpFile bmp;
    if (image.isNull())
        return bmp;
    // Each RGB32 pixel is written as blue, green, red; rows are stored bottom first, with zero
    // padding.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bmp.m_width = rgb.width();
    bmp.m_height = rgb.height();
    bmp.m_bitCount = 24;
    const qsizetype stride = bmp.stride();
    bmp.m_pixels = QByteArray(stride * bmp.m_height, '\0');
    for (int y = 0; y < bmp.m_height; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        char *dst = bmp.m_pixels.data() + qsizetype(bmp.m_height - 1 - y) * stride;
        for (int x = 0; x < bmp.m_width; ++x) {
            *dst++ = char(qBlue(src[x]));
            *dst++ = char(qGreen(src[x]));
            *dst++ = char(qRed(src[x]));
        }
    }
    return bmp;
}

qsizetype BmpFile::stride() const
{
    return qsizetype(strideFor(m_width, m_bitCount));
}

QByteArray BmpFile::toBytes() const
{
    if (isEmpty())
        return QByteArray();
    // Run-length bitmaps are returned byte for byte as read.
    if (isRunLengthEncoded())
        return m_file;

    const bool bitFields = m_compression == Compression::BitFields;
    const quint32 headerSize = m_coreHeader ? CoreHeaderSize : InfoHeaderSize;
    // For example, an 8-bit bitmap with a full table has its pixels at 14 + 40 + 1024 = 1078.
    const quint32 pixelOffset = quint32(FileHeaderSize) + headerSize + (bitFields ? 12 : 0)
        + quint32(m_palette.size());
    const quint32 fileSize = pixelOffset + quint32(m_pixels.size());

    QByteArray out;
    out.reserve(qsizetype(fileSize));
    out.append("BM", 2);
    putU32(out, fileSize);
    // The two reserved 16-bit fields, written as one zero word.
    putU32(out, 0);
    putU32(out, pixelOffset);
    putU32(out, headerSize);
    if (m_coreHeader) {
        putU16(out, quint16(m_width));
        putU16(out, quint16(m_height));
        putU16(out, 1);
        putU16(out, quint16(m_bitCount));
    } else {
        putU32(out, quint32(m_width));
        putU32(out, quint32(m_height));
        putU16(out, 1);
        putU16(out, quint16(m_bitCount));
        // Only BiRgb or BiBitFields can be written here, with three masks; run-length files have
        // already returned.
        putU32(out, bitFields ? BiBitFields : BiRgb);
        // The image-size field holds the padded pixel bytes.
        putU32(out, quint32(m_pixels.size()));
        putU32(out, quint32(m_xPixelsPerMeter));
        putU32(out, quint32(m_yPixelsPerMeter));
        putU32(out, m_colorsUsedField);
        putU32(out, m_colorsImportant);
        if (bitFields) {
            for (quint32 mask : m_masks)
                putU32(out, mask);
        }
    }
    out.append(m_palette);
    out.append(m_pixels);
    return out;
}

QList<QRgb> BmpFile::colorTable() const
{
    // Every index a pixel can hold has a colour; the ones past the file's table are black.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    const int entrySize = paletteEntrySize();
    const auto *p = reinterpret_cast<const uchar *>(m_palette.constData());
    // At most 256 entries, the number of indices an 8-bit pixel can hold.
    const int count = std::min(colorCount(), 256);
    for (int i = 0; i < count; ++i, p += entrySize)
        table[i] = qRgb(p[2], p[1], p[0]);
    return table;
}

QImage BmpFile::toImage() const
{
    if (isEmpty())
        return QImage();
    const bool indexed = m_bitCount <= 8;
    QImage image = allocate(m_width, m_height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (indexed)
        image.setColorTable(colorTable());
    if (isRunLengthEncoded())
        decodeRunLength(image);
    else
        decodeRows(image);
    return image;
}

void BmpFile::decodeRows(QImage &image) const
{
    const qsizetype rowBytes = stride();
    const Channel red(m_masks[0]);
    const Channel green(m_masks[1]);
    const Channel blue(m_masks[2]);
    for (int y = 0; y < m_height; ++y) {
        const auto *src = reinterpret_cast<const uchar *>(m_pixels.constData())
            + qsizetype(m_height - 1 - y) * rowBytes;
        uchar *line = image.scanLine(y);
        auto *rgb = reinterpret_cast<QRgb *>(line);
        switch (m_bitCount) {
        case 1:
            for (int x = 0; x < m_width; ++x)
                line[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
            break;
        case 4:
            for (int x = 0; x < m_width; ++x)
                line[x] = (x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4);
            break;
        case 8:
            std::copy_n(src, m_width, line);
            break;
        case 16:
            for (int x = 0; x < m_width; ++x) {
                // 16-bit pixels are read little-endian and split with the masks, like 32-bit ones.
                const quint32 px = u16(src + 2 * x);
                rgb[x] = qRgb(red(px), green(px), blue(px));
            }
            break;
        case 24:
            for (int x = 0; x < m_width; ++x)
                rgb[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            for (int x = 0; x < m_width; ++x) {
                const quint32 px = u32(src + 4 * x);
                rgb[x] = qRgb(red(px), green(px), blue(px));
            }
            break;
        }
    }
}

void BmpFile::decodeRunLength(QImage &image) const
{
    // Pixels the stream never reaches keep index 0.
    image.fill(0);
    const bool fourBits = m_compression == Compression::Rle4;
    const auto *p = reinterpret_cast<const uchar *>(m_file.constData()) + m_runLengthStart;
    const qsizetype n = m_file.size() - m_runLengthStart;
    // x and y count from the bottom-left corner, as the stream does; x stops at the row's end
    // so that runs past it are cut off.
    int x = 0;
    int y = 0;
    qsizetype i = 0;
    auto put = [&](uchar index) {
        if (x < m_width) {
            image.scanLine(m_height - 1 - y)[x] = index;
            ++x;
        }
    };
    // The loop reads two-byte codes and stops when fewer than two bytes are left or every row is
    // done.
    while (i + 1 < n && y < m_height) {
        const uchar count = p[i];
        const uchar value = p[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count && x < m_width; ++k)
                put(fourBits ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        switch (value) {
        case 0:   // end of line
            x = 0;
            ++y;
            break;
        case 1:   // end of bitmap
            return;
        case 2:   // jump right and up
            if (i + 1 >= n)
                return;
            // The jump clamps x to the row's end; y can pass the last row, which ends the loop.
            x = std::min(x + p[i], m_width);
            y += p[i + 1];
            i += 2;
            break;
        default: {   // a run of literal pixels, padded to a 16-bit boundary
            // Literal bytes: 5 pixels at 4 bits take 3 bytes, padded to 4 in the stream.
            const qsizetype bytes = fourBits ? (value + 1) / 2 : value;
            const qsizetype present = std::min(bytes, n - i);
            for (int k = 0; k < value && x < m_width; ++k) {
                const qsizetype at = fourBits ? k / 2 : k;
                // A literal run cut off by the end of the stream ends the decoding.
                if (at >= present)
                    return;
                put(fourBits ? ((k & 1) ? (p[i + at] & 0x0F) : (p[i + at] >> 4)) : p[i + at]);
            }
            // The stream position moves on by the byte count rounded up to an even number.
            i += (bytes + 1) & ~qsizetype(1);
            break;
        }
        }
    }
}

} // namespace vsc
