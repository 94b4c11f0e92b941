#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace vsc {

// Reads an icon file (.ico) for display: the largest of its images. Throws PlatformError:
// "Stream read error" when the file ends inside its directory, "Icon image is not valid" when
// it is no icon or none of its images can be decoded.
QImage readIcon(const QByteArray &bytes);

// Checks that the bytes start as a Windows metafile (with or without the placeable header) or
// an enhanced metafile, and returns its size in screen pixels (96 per inch); (0, 0) when the
// file does not tell. Throws PlatformError "Metafile is not valid".
QSize readMetafileSize(const QByteArray &bytes);

// Metafile records are not played back: a metafile shows as a framed white area with a cross.
QImage metafilePlaceholder(const QSize &size);

} // namespace vsc
