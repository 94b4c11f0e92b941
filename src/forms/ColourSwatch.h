#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <cstdint>

namespace vsc {

// A swatch of a colour (0xRRGGBB), framed in grey so that a pale one shows on a pale menu or
// button.
inline QIcon colourSwatch(std::uint32_t rgb, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor::fromRgb(rgb));
    QPainter p(&pixmap);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace vsc
