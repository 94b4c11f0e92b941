#pragma once

#include "ElementFont.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QImage;
class QPainter;

namespace vsc::previewpaint {

// a + (b - a) * num / den, per channel, rounded.
QColor mix(const QColor &a, const QColor &b, int num, int den);

// One colour per row: the first row exactly `top`, the last exactly `bottom`.
void verticalGradient(QPainter &p, const QRect &r, const QColor &top, const QColor &bottom);

// The whole number of device pixels a pixel of the painter spans, when the painter only scales by
// it and `r` lands on whole device pixels; 0 otherwise.
int wholeDeviceScale(const QPainter &p, const QRect &r);

// Lays a picture made in the painter's device pixels (its device pixel ratio that scale) over
// them one for one, its top-left corner at `at`, which wholeDeviceScale allows. It is blended a
// rectangle of what is to be painted at a time, without smoothing, which a picture of the
// device's own pixels does not need: a clip of many rectangles, or smoothing, would hand the
// rows to Qt's threads in slices.
void drawDevicePicture(QPainter &p, const QPoint &at, const QImage &picture);

// `steps` bands of (nearly) equal height; the first row is exactly `top` and the last
// exactly `bottom`, whatever the height.
void steppedVerticalGradient(QPainter &p, const QRect &r, const QColor &top,
                             const QColor &bottom, int steps);

// The element's font sized in Windows pixels (a point is 96/72 px on any paint device), so
// the mock-up measures as the original screen did.
QFont pixelFont(const ElementFont &font);

} // namespace vsc::previewpaint
