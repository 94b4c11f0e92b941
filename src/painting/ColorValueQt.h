#pragma once

#include "ColorText.h"

#include <QColor>

namespace vsc {

// How a skin colour is drawn (see colorForm): the colour drawnRgb() gives, or `fallback`, the drawing
// element's own default for that part, for a value that names no colour (the default-colour
// marker $20000000, unknown system colours, anything else with a top byte not listed there).
QColor toQColor(ColorValue value, const QColor &fallback);

// The plain value of a QColor (top byte 0).
ColorValue fromQColor(const QColor &color);

} // namespace vsc
