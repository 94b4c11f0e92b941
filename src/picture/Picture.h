#pragma once

#include "BmpFile.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace vsc {

// The toolbar background picture: empty, a bitmap, an icon or a metafile. It keeps its own
// file form so that saving writes the picture at its own size and depth, never a scaled view.
class Picture
{
public:
    enum class Kind { Empty, Bitmap, Icon, Metafile };

    Picture() = default;   // empty

    // The built-in 25 x 25 gradient bitmap, dark blue at the top to light blue at the bottom.
    static Picture startingGradient();
    static constexpr int StartingGradientSide = 25;
    // A 24-bit bitmap `width` pixels wide with one colour (0xRRGGBB) a row, top row first.
    static Picture verticalGradient(const std::vector<QRgb> &rows, int width);

    // The kind comes from the extension alone, any letter case, before the file is opened:
    // bmp, ico, wmf and emf; anything else is "Unknown picture file extension (.ext)".
    // Throws PlatformError ("Cannot open file ...", and the readers' errors).
    static Picture loadFromFile(const QString &path);
    // The kind loadFromFile reads from a file of this name; Kind::Empty for an unknown extension.
    static Kind kindOfFile(const QString &path);
    // The BMP reader (see BmpFile); 0 bytes give an empty bitmap. Throws PlatformError.
    static Picture fromBitmapBytes(const QByteArray &bytes);
    // An icon file, kept as read. Throws PlatformError.
    static Picture fromIconBytes(const QByteArray &bytes);
    // A Windows or enhanced metafile, kept as read and shown as a placeholder.
    // Throws PlatformError.
    static Picture fromMetafileBytes(const QByteArray &bytes);

    // The empty picture writes nothing and leaves an existing file alone; every other picture
    // replaces the file with fileBytes(). Throws "Cannot create file ..." or "Stream write
    // error in file ...".
    void saveToFile(const QString &path) const;
    // Bitmaps in BMP form, icons and metafiles as they were read, whatever the extension.
    QByteArray fileBytes() const;

    bool isEmpty() const { return m_kind == Kind::Empty; }
    Kind kind() const { return m_kind; }
    // The picture's own size; (0, 0) when it has no pixels.
    QSize size() const { return m_size; }
    // Decoded for display; null when there is nothing to draw.
    const QImage &image() const { return m_image; }
    // The bitmap of a Kind::Bitmap picture; empty for the other kinds.
    const BmpFile &bitmap() const { return m_bitmap; }

private:
    Kind m_kind = Kind::Empty;
    BmpFile m_bitmap;
    QByteArray m_bytes;   // icons and metafiles as read
    QSize m_size {0, 0};
    QImage m_image;
};

} // namespace vsc
