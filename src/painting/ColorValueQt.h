#pragma once

#include "ColorText.h"

#include <QColor>

namespace vsc {

// How a skin colour is drawn (see colorForm).
// - Top byte 0: the plain colour in the low three bytes (red low, then green, then blue).
// - The default-colour marker $20000000: the drawing element's own default for that part,
//   passed in as fallback.
// - $FF0000nn and $800000nn: Windows system colour nn (button face, highlight, ...) in the
//   colours of the standard Windows desktop; an unknown nn draws the fallback.
// - Top byte 2 (a palette-relative colour): the low three bytes, as Windows draws it.
// - Anything else: the fallback.
QColor toQColor(ColorValue value, const QColor &fallback);

// The plain value of a QColor (top byte 0).
ColorValue fromQColor(const QColor &color);

} // namespace vsc
