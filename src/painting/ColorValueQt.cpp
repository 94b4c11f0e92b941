/*
 * Converts skin colour values to QColor and back. fromQColor packs red into the lowest byte and
 * blue into the third, so pure red gives 0x0000FF.
 */
#include "ColorValueQt.h"

#include "DrawnColor.h"

namespace vsc {

QColor toQColor(ColorValue value, const QColor &fallback)
{
    if (const std::optional<std::uint32_t> rgb = drawnRgb(value))
        return QColor::fromRgb(QRgb(*rgb));
    return fallback;
}

ColorValue fromQColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return ColorValue(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace vsc
