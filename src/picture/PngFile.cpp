#include "PngFile.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <QColor>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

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
    appendBigEndian(file, crc32_gzip_refl(0, reinterpret_cast<const unsigned char *>(file.constData() + start),
                                                std::uint64_t(file.size() - start)));
}

enum ColourType : char { Rgb = 2, Rgba = 6 };

// Red, green and blue of `count` opaque pixels, three bytes each.
void rgbBytes(const QRgb *pixels, int count, unsigned char *out)
{
    for (int x = 0; x < count; ++x) {
        const QRgb pixel = pixels[x];
        *out++ = (unsigned char)qRed(pixel);
        *out++ = (unsigned char)qGreen(pixel);
        *out++ = (unsigned char)qBlue(pixel);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same, four pixels at a time by a byte shuffle: sixteen bytes stored, of which twelve are
// these pixels' and the last four are written again by the next, so six pixels must be left.
__attribute__((target("ssse3"))) void rgbBytesShuffled(const QRgb *pixels, int count, unsigned char *out)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= count; x += 4, out += 12) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_shuffle_epi8(four, order));
    }
    rgbBytes(pixels + x, count - x, out);
}

void rgbRow(const QRgb *pixels, int count, unsigned char *out)
{
    static const bool shuffle = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    if (shuffle)
        rgbBytesShuffled(pixels, count, out);
    else
        rgbBytes(pixels, count, out);
}
#else
void rgbRow(const QRgb *pixels, int count, unsigned char *out)
{
    rgbBytes(pixels, count, out);
}
#endif

// The image data: each row after a filter byte of 0 (none: filters cost more time than their
// smaller files save), deflated in one go. Empty when it cannot be made.
QByteArray compressedRows(const QImage &image, bool alpha)
{
    const int width = image.width();
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3) + 1;
    const size_t size = rowBytes * size_t(image.height());
    const std::unique_ptr<unsigned char[]> rows(new unsigned char[size]);   // every byte written below
    unsigned char *out = rows.get();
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
        } else {
            rgbRow(line, width, out);
            out += size_t(width) * 3;
        }
    }

    // ISA-L's first level: a quarter of libdeflate's fastest time on these rows, for files a
    // sixth larger, still a tenth smaller than Qt's writer makes at its fastest. Stored blocks
    // where it cannot do better, so the input and a few bytes a block always fit.
    std::vector<std::uint8_t> levelBuffer(ISAL_DEF_LVL1_DEFAULT);
    QByteArray compressed(qsizetype(size + size / 64 + 1024), Qt::Uninitialized);
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = 1;
    stream.level_buf = levelBuffer.data();
    stream.level_buf_size = std::uint32_t(levelBuffer.size());
    stream.gzip_flag = IGZIP_ZLIB;
    stream.end_of_stream = 1;
    stream.flush = NO_FLUSH;
    stream.next_in = rows.get();
    stream.avail_in = std::uint32_t(size);
    stream.next_out = reinterpret_cast<std::uint8_t *>(compressed.data());
    stream.avail_out = std::uint32_t(compressed.size());
    if (size > std::numeric_limits<std::uint32_t>::max() / 2 || isal_deflate_stateless(&stream) != COMP_OK)
        return {};
    compressed.truncate(qsizetype(stream.total_out));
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
