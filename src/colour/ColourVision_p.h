#pragma once

#include "ColourVision.h"

namespace vsc::visionrows {

// Rows of pairs of a pixel and what it became, one for each row of an area being turned and
// one above it. Any pair is right at any place, so the rows may be a memo of the area's own
// place or two rows used in turn.
struct MemoRows
{
    QRgb *before = nullptr;   // the first row of the area: each pixel as painted
    QRgb *seen = nullptr;     // and what it became
    qsizetype pitch = 0;      // from one row to the next
    int cycle = 0;            // rows used in turn, or 0 for a row of its own for each

    qsizetype row(int index) const { return (cycle ? (index + cycle) % cycle : index) * pitch; }
};

// What a clear pixel (0) of the format becomes: the pair a memo starts with everywhere.
QRgb clearSeen(Vision vision, QImage::Format format);

// The pixels of `rect`, which lies inside the image, in place, through the memo's rows,
// which it brings up to date. The image is of a format canSimulateInPlace takes, and the
// vision is not Normal.
void turn(Vision vision, QImage &image, const QRect &rect, const MemoRows &memo);

} // namespace vsc::visionrows
