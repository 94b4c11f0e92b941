#include "XPMenuPainter.h"

#include "ColorValueQt.h"
#include "SkinSlots.h"

namespace vsc {

namespace {

// Starting values: the skin's own defaults for the menu slots, lines 34 to 40 in role order.
ColorValue defaultColor(size_t role) { return slotDefaultColor(34 + int(role)); }

} // namespace

XPMenuPainter::XPMenuPainter(QObject *parent)
    : QObject(parent)
{
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_colors[i] = defaultColor(i);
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
    return toQColor(m_colors[i], toQColor(defaultColor(i), Qt::black));
}

} // namespace vsc
