#pragma once

// Builds BMP files byte by byte for the tests, in any header form, so that the reader is
// checked against files made without it.

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QtEndian>

#include <array>

namespace bmptest {

enum : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Jpeg = 4, AlphaBitFields = 6 };

inline void u16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

inline void u32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

inline void setU32(QByteArray &bytes, int at, quint32 v)
{
    qToLittleEndian<quint32>(v, bytes.data() + at);
}

inline void setU16(QByteArray &bytes, int at, quint16 v)
{
    qToLittleEndian<quint16>(v, bytes.data() + at);
}

struct Bmp
{
    quint32 headerSize = 40;
    qint32 width = 0;
    qint32 height = 0;        // positive; topDown stores it negative
    bool topDown = false;
    int bitCount = 24;
    quint32 compression = Rgb;
    int planes = 1;
    QList<QRgb> palette;      // written as entries of 3 bytes (core header) or 4
    quint32 colorsUsed = 0;
    std::array<quint32, 4> masks {};   // red, green, blue, alpha; written when bit fields are used
    qint32 xPixelsPerMeter = 0;
    qint32 yPixelsPerMeter = 0;
    QByteArray pixels;        // exactly as stored
    qint64 pixelOffset = -1;  // -1: right after the colour table

    QByteArray bytes() const
    {
        QByteArray header;
        if (headerSize == 12) {
            u32(header, 12);
            u16(header, quint32(width));
            u16(header, quint32(height));
            u16(header, quint32(planes));
            u16(header, quint32(bitCount));
        } else {
            u32(header, headerSize);
            u32(header, quint32(width));
            u32(header, quint32(topDown ? -height : height));
            u16(header, quint32(planes));
            u16(header, quint32(bitCount));
            u32(header, compression);
            u32(header, quint32(pixels.size()));
            u32(header, quint32(xPixelsPerMeter));
            u32(header, quint32(yPixelsPerMeter));
            u32(header, colorsUsed);
            u32(header, 0);
            const bool fields = compression == BitFields || compression == AlphaBitFields;
            if (headerSize == 40 && fields) {
                for (int i = 0; i < (compression == AlphaBitFields ? 4 : 3); ++i)
                    u32(header, masks[size_t(i)]);
            } else if (headerSize > 40) {
                // The longer headers always hold the masks; the rest of them stays zero.
                for (int i = 0; i < 4 && header.size() < int(headerSize); ++i)
                    u32(header, fields ? masks[size_t(i)] : 0);
                header.append(QByteArray(int(headerSize) - header.size(), '\0'));
            }
        }
        for (QRgb c : palette) {
            header.append(char(qBlue(c)));
            header.append(char(qGreen(c)));
            header.append(char(qRed(c)));
            if (headerSize != 12)
                header.append('\0');
        }
        const quint32 offset = pixelOffset >= 0 ? quint32(pixelOffset) : quint32(14 + header.size());
        QByteArray out("BM");
        u32(out, quint32(14 + header.size() + pixels.size()));
        u32(out, 0);
        u32(out, offset);
        return out + header + pixels;
    }
};

// Packs pixel values given top row first into rows as a file stores them, each padded to
// 4 bytes: indexes up to 8 bits, 16- and 32-bit words, 0xRRGGBB for 24 bits.
inline QByteArray packRows(int width, int height, int bitCount, const QList<quint32> &values,
                           bool topDown = false)
{
    const int stride = (width * bitCount + 31) / 32 * 4;
    QByteArray out(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        const int fileRow = topDown ? y : height - 1 - y;
        auto *row = reinterpret_cast<uchar *>(out.data()) + fileRow * stride;
        for (int x = 0; x < width; ++x) {
            const quint32 v = values[y * width + x];
            switch (bitCount) {
            case 1: row[x / 8] |= uchar((v & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] |= uchar((v & 15) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = uchar(v); break;
            case 16: qToLittleEndian<quint16>(quint16(v), row + 2 * x); break;
            case 24:
                row[3 * x] = uchar(v);
                row[3 * x + 1] = uchar(v >> 8);
                row[3 * x + 2] = uchar(v >> 16);
                break;
            case 32: qToLittleEndian<quint32>(v, row + 4 * x); break;
            }
        }
    }
    return out;
}

// A palette whose entries all differ.
inline QList<QRgb> testPalette(int count)
{
    QList<QRgb> palette;
    for (int i = 0; i < count; ++i)
        palette << qRgb((i * 53 + 17) & 0xFF, (i * 101 + 5) & 0xFF, (i * 29 + 200) & 0xFF);
    return palette;
}

} // namespace bmptest
