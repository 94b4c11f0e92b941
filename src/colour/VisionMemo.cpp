/*
 * Turns an area of an image into what a reader with a colour-vision deficiency sees, through
 * visionrows::turn. Two buffers, laid out like the covered rectangle plus one row above it, keep
 * each pixel as painted and what it became, so unchanged pixels can reuse their result.
 */
#include "VisionMemo.h"

#include "ColourVision_p.h"

namespace vsc {

void VisionMemo::simulate(Vision vision, QImage &image, const QRect &area, const QRect &covered)
{
    const QRect rect = area & image.rect();
    if (vision == Vision::Normal || rect.isEmpty() || !canSimulateInPlace(image))
        return;
    // An area sticking out of the covered rectangle is simulated directly, and the memo is left as
    // it was.
    if (!covered.contains(rect)) {
        simulateVision(vision, image, rect);
        return;
    }
    // Only the rectangle's size is checked, not its position, so a memo moved with its widget
    // stays valid.
    if (m_vision != vision || m_format != image.format() || m_size != covered.size()) {
        m_vision = vision;
        m_format = image.format();
        m_size = covered.size();
        // Covered 10 by 4 gives 10 × 5 = 50 entries, one spare row above.
        const size_t size = size_t(covered.width()) * size_t(covered.height() + 1);
        m_before.assign(size, 0);
        m_seen.assign(size, visionrows::clearSeen(vision, m_format));
    }
    // The +1 skips the spare row. An area starting at the covered origin begins at index width,
    // the first real row.
    const qsizetype first = qsizetype(rect.top() - covered.top() + 1) * covered.width() + (rect.left() - covered.left());
    visionrows::turn(vision, image, rect,
                     visionrows::MemoRows{m_before.data() + first, m_seen.data() + first, covered.width(), 0});
}

void VisionMemo::clear()
{
    // An empty size forces the next simulate to rebuild both buffers. Swapping with empty vectors
    // releases their capacity, which assign alone keeps.
    m_size = QSize();
    std::vector<QRgb>().swap(m_before);
    std::vector<QRgb>().swap(m_seen);
}

} // namespace vsc
