#include "XPMenuPainter.h"

#include "ColorValueQt.h"

namespace vsc {

namespace {

// Starting values: the skin's own defaults for the menu slots.
constexpr std::array<ColorValue, 7> kDefaultColors = {
    0x00FFB062,   // CheckedImageBack
    0x00FF9122,   // CheckedImageBackSelected
    0x00FF3E3E,   // ImageBackground
    0x00F9A800,   // SelectionFrameBrush
    0x00FF860D,   // SelectionFramePen
    0x00060606,   // Separator
    0x00FEDF81,   // Shadow
};

} // namespace

XPMenuPainter::XPMenuPainter(QObject *parent)
    : QObject(parent)
    , m_colors(kDefaultColors)
{
}

ColorValue XPMenuPainter::color(ColorRole role) const
{
    return m_colors[size_t(role)];
}

void XPMenuPainter::setColor(ColorRole role, ColorValue value)
{
    ColorValue &slot = m_colors[size_t(role)];
    if (slot == value)
        return;
    slot = value;
    emit changed();
}

QColor XPMenuPainter::qColor(ColorRole role) const
{
    const size_t i = size_t(role);
    return toQColor(m_colors[i], toQColor(kDefaultColors[i], Qt::black));
}

} // namespace vsc
