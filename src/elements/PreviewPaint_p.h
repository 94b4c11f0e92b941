#pragma once

#include "ElementFont.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace vsc::previewpaint {

// a + (b - a) * num / den, per channel, rounded.
QColor mix(const QColor &a, const QColor &b, int num, int den);

// One colour per row: the first row exactly `top`, the last exactly `bottom`.
void verticalGradient(QPainter &p, const QRect &r, const QColor &top, const QColor &bottom);

// `steps` bands of (nearly) equal height; the first row is exactly `top` and the last
// exactly `bottom`, whatever the height.
void steppedVerticalGradient(QPainter &p, const QRect &r, const QColor &top,
                             const QColor &bottom, int steps);

// The element's font sized in Windows pixels (a point is 96/72 px on any paint device), so
// the mock-up measures as the original screen did.
QFont pixelFont(const ElementFont &font);

} // namespace vsc::previewpaint
