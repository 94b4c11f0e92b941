#pragma once

#include <QByteArray>
#include <QImage>

#include <array>

namespace vsc {

// A Windows BMP file held in the form it was read in: its size, bit depth, header form,
// colour masks, colour table and pixel rows, so that it is written back at its own depth.
//
// Reading refuses what cannot be a bitmap and never allocates more than the file justifies:
//  - 1 to 13 bytes, or a file ending inside its headers, its masks, its colour table or
//    (for uncompressed bitmaps) its pixel rows: "Stream read error". Only the padding of the
//    very last row may be missing; it reads as zero.
//  - not "BM", a plane count other than 1, an unknown header size, a depth or compression
//    that does not go together, no pixels in a direction, more than MaxPixels pixels, or a
//    run-length bitmap of over a million pixels with fewer than one stream byte for every
//    256 of them: "Bitmap image is not valid".
//  - a run-length stream is drawn as far as it goes; pixels it does not reach (skipped by
//    its jumps, or after a broken or missing end) show colour 0, runs past a row's end are cut.
//  - a colour index past the colour table shows black; masks of any shape are accepted (a
//    channel takes the span from its lowest to its highest mask bit; an empty mask reads 0).
class BmpFile
{
public:
    // Largest pixel count accepted; a 1-bit file of 8 MB can hold this many.
    static constexpr qint64 MaxPixels = qint64(1) << 26;

    // No pixels; its file form is 0 bytes.
    BmpFile() = default;

    // Reads a BMP file from its first byte. 0 bytes give the empty bitmap. Throws PlatformError.
    static BmpFile fromBytes(const QByteArray &bytes);
    // A 24-bit uncompressed bitmap of the image's colours (alpha dropped).
    static BmpFile fromImage(const QImage &image);

    // The file form: run-length files byte for byte as read, core-header files with the core
    // header, every other bitmap with the 40-byte information header, its three masks when it
    // uses bit fields and its colour table when it has one, rows bottom row first.
    QByteArray toBytes() const;
    // For display: Indexed8 up to 8 bits per pixel, RGB32 above; null for the empty bitmap.
    // Throws std::bad_alloc when the image cannot be allocated.
    QImage toImage() const;

    bool isEmpty() const { return m_width == 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitCount() const { return m_bitCount; }
    bool hasCoreHeader() const { return m_coreHeader; }
    bool isRunLengthEncoded() const { return m_compression == Compression::Rle4 || m_compression == Compression::Rle8; }
    bool usesBitFields() const { return m_compression == Compression::BitFields; }
    int colorCount() const { return int(m_palette.size() / paletteEntrySize()); }
    // Red, green and blue masks of 16- and 32-bit pixels (the fixed ones without bit fields).
    std::array<quint32, 3> masks() const { return m_masks; }

private:
    enum class Compression { None, Rle8, Rle4, BitFields };

    int paletteEntrySize() const { return m_coreHeader ? 3 : 4; }
    qsizetype stride() const;
    QList<QRgb> colorTable() const;
    void decodeRows(QImage &image) const;
    void decodeRunLength(QImage &image) const;

    int m_width = 0;
    int m_height = 0;
    int m_bitCount = 0;
    bool m_coreHeader = false;
    Compression m_compression = Compression::None;
    std::array<quint32, 3> m_masks {};
    QByteArray m_palette;            // raw entries: blue, green, red (and a fourth byte)
    quint32 m_colorsUsedField = 0;   // as written: 0 for a full table that the file left at 0
    quint32 m_colorsImportant = 0;
    qint32 m_xPixelsPerMeter = 0;
    qint32 m_yPixelsPerMeter = 0;
    QByteArray m_pixels;             // uncompressed rows, bottom row first, each padded to 4 bytes
    QByteArray m_file;               // the whole file of a run-length bitmap
    qsizetype m_runLengthStart = 0;
};

} // namespace vsc
