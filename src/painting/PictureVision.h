#pragma once

#include "ColourVision.h"

#include <QImage>

namespace vsc {

// Every pixel of the image as a reader with the colour-vision deficiency sees it, in place;
// alpha is kept. Images of other formats than RGB32 and ARGB32 (premultiplied or not) are
// converted to ARGB32 premultiplied first. Gives the same colours as simulateVision of one
// colour for each opaque pixel.
void simulateVision(Vision vision, QImage &image);
// Only the pixels of `area` (in pixels of the image), in place: images of other formats than
// the three above are left as they are (see canSimulateInPlace).
void simulateVision(Vision vision, QImage &image, const QRect &area);
bool canSimulateInPlace(const QImage &image);

} // namespace vsc
