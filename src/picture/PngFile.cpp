#include "PngFile.h"

#include <libdeflate.h>

#include <QColor>

#include <cstdint>
#include <cstring>
#include <vector>

namespace vsc {

namespace {

void appendBigEndian(QByteArray &bytes, std::uint32_t value)
{
    const char be[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    bytes.append(be, 4);
}

void appendChunk(QByteArray &file, const char type[4], const QByteArray &data)
{
    appendBigEndian(file, std::uint32_t(data.size()));
    const qsizetype start = file.size();
    file.append(type, 4);
    file.append(data);
    appendBigEndian(file, libdeflate_crc32(0, file.constData() + start, size_t(file.size() - start)));
}

enum ColourType : char { Rgb = 2, Rgba = 6 };

// The image data: each row after a filter byte of 0 (none: filters cost more time than their
// smaller files save), deflated in one go. Empty when it cannot be made.
QByteArray compressedRows(const QImage &image, bool alpha)
{
    const int width = image.width();
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3) + 1;
    std::vector<unsigned char> rows(rowBytes * size_t(image.height()));
    unsigned char *out = rows.data();
    for (int y = 0; y < image.height(); ++y) {
        *out++ = 0;
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (alpha) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = line[x];
                *out++ = (unsigned char)qRed(pixel);
                *out++ = (unsigned char)qGreen(pixel);
                *out++ = (unsigned char)qBlue(pixel);
                *out++ = (unsigned char)qAlpha(pixel);
            }
            continue;
        }
        // Red, green and blue as the low three bytes of a word in that order; each word is
        // written whole and its fourth byte overwritten by the next pixel, but the last.
        for (int x = 0; x + 1 < width; ++x, out += 3) {
            const QRgb pixel = line[x];
            const std::uint32_t rgb = qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16);
            std::memcpy(out, &rgb, 4);
        }
        if (width > 0) {
            const QRgb pixel = line[width - 1];
            *out++ = (unsigned char)qRed(pixel);
            *out++ = (unsigned char)qGreen(pixel);
            *out++ = (unsigned char)qBlue(pixel);
        }
    }

    libdeflate_compressor *compressor = libdeflate_alloc_compressor(1);
    if (!compressor)
        return {};
    QByteArray compressed(qsizetype(libdeflate_zlib_compress_bound(compressor, rows.size())), Qt::Uninitialized);
    const size_t size = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), compressed.data(),
                                                 size_t(compressed.size()));
    libdeflate_free_compressor(compressor);
    compressed.truncate(qsizetype(size));
    return compressed;
}

} // namespace

QByteArray encodePng(const QImage &image)
{
    if (image.isNull())
        return {};
    const bool alpha = image.hasAlphaChannel();
    // 32-bit pixels with straight alpha, read four bytes at a time.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QByteArray rows = compressedRows(pixels, alpha);
    if (rows.isEmpty())
        return {};

    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, std::uint32_t(pixels.width()));
    appendBigEndian(header, std::uint32_t(pixels.height()));
    header.append(char(8));                    // bits a channel
    header.append(char(alpha ? Rgba : Rgb));
    header.append(3, char(0));                 // deflate, adaptive filtering, not interlaced
    appendChunk(file, "IHDR", header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray resolution;
        appendBigEndian(resolution, std::uint32_t(image.dotsPerMeterX()));
        appendBigEndian(resolution, std::uint32_t(image.dotsPerMeterY()));
        resolution.append(char(1));            // the metre
        appendChunk(file, "pHYs", resolution);
    }
    appendChunk(file, "IDAT", rows);
    appendChunk(file, "IEND", QByteArray());
    return file;
}

} // namespace vsc
