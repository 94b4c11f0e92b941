#pragma once

#include "ColourVision.h"

#include <QImage>

#include <vector>

namespace vsc {

// What each pixel of a rectangle was and became when it was last turned into what a reader
// sees, so that a repaint which leaves most of its pixels as they were turns only the others.
// It holds pairs of a pixel and what it became under one vision in one image format; another
// vision, format or size of rectangle starts it afresh.
class VisionMemo
{
public:
    // As simulateVision(vision, image, area), with the memo of `covered` (in pixels of the
    // image). The memo follows `covered` wherever it lies, so that one memo serves a widget
    // painted into its window and into a grab; an area not inside it is turned without it.
    void simulate(Vision vision, QImage &image, const QRect &area, const QRect &covered);

    // Frees what it holds.
    void clear();

private:
    Vision m_vision = Vision::Normal;
    QImage::Format m_format = QImage::Format_Invalid;
    QSize m_size;
    // Row by row, with a row more above the first: each pixel as painted, and what it became.
    std::vector<QRgb> m_before;
    std::vector<QRgb> m_seen;
};

} // namespace vsc
