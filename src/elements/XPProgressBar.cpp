/*
 * Holds the bar's range, position and two fill colours and paints the bar by hand. setRange keeps
 * minimum ≤ position ≤ maximum and repaints and emits changed() itself, while the colour and
 * position setters pass single values to setElementProperty. paint() draws a grey frame with cut
 * corners, a white track and a two-band vertical gradient whose width comes from fillRect().
 * paintEvent and outside callers share paint(), which can draw into any rectangle because it
 * translates to that rectangle's corner.
 */
#include "XPProgressBar.h"

#include "ColorValueQt.h"
#include "ElementProperty.h"
#include "PreviewPaint_p.h"

#include <QPainter>

#include <algorithm>

namespace vsc {

namespace {

const QColor OuterFrame(0x68, 0x68, 0x68);
const QColor InnerFrame(0xBE, 0xBE, 0xBE);
const QColor Track(Qt::white);

} // namespace

XPProgressBar::XPProgressBar(QWidget *parent)
    : QWidget(parent)
{
}

void XPProgressBar::setBarColorFrom(ColorValue value)
{
    setElementProperty(*this, m_barColorFrom, value);
}

void XPProgressBar::setBarColorTo(ColorValue value)
{
    setElementProperty(*this, m_barColorTo, value);
}

void XPProgressBar::setRange(int minimum, int maximum)
{
    // A reversed range collapses to one value: setRange(10, 5) becomes 10..10, so the position
    // clamps to 10 and the fill is empty.
    maximum = std::max(minimum, maximum);
    const int position = std::clamp(m_position, minimum, maximum);
    // The position is clamped before this test, so a range change that only moves the position
    // still counts as a change, and a call that changes nothing neither repaints nor signals.
    if (m_minimum == minimum && m_maximum == maximum && m_position == position)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    m_position = position;
    update();
    emit changed();
}

void XPProgressBar::setPosition(int position)
{
    // Clamped against the current range, so when both change, the range has to be set first or the
    // new position may be cut short.
    position = std::clamp(position, m_minimum, m_maximum);
    setElementProperty(*this, m_position, position);
}

QRect XPProgressBar::fillRect(const QSize &size) const
{
    const QRect track = QRect(QPoint(0, 0), size).adjusted(FrameWidth, FrameWidth, -FrameWidth,
                                                           -FrameWidth);
    const int span = m_maximum - m_minimum;
    // The product is taken in 64 bits so that a wide track times a large position span cannot
    // overflow int. For a 200-pixel-wide bar the track is 196 wide, and with range 1..100 and
    // position 50 the fill is 196 * 49 / 99 = 97 pixels.
    const int w = span > 0 ? int(qint64(track.width()) * (m_position - m_minimum) / span) : 0;
    // Keeps the width from going negative when the bar is narrower than its two frames, because
    // then track.width() is negative.
    return QRect(track.left(), track.top(), std::max(0, w), track.height());
}

void XPProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void XPProgressBar::paint(QPainter &p, const QRect &rect) const
{
    p.save();
    // Everything below draws from (0, 0); save() and restore() hand the caller's painter back
    // untranslated.
    p.translate(rect.topLeft());
    const int w = rect.width();
    const int h = rect.height();

    // Outer line with its corner pixels left out, so the frame looks rounded.
    p.fillRect(QRect(1, 0, w - 2, 1), OuterFrame);
    p.fillRect(QRect(1, h - 1, w - 2, 1), OuterFrame);
    p.fillRect(QRect(0, 1, 1, h - 2), OuterFrame);
    p.fillRect(QRect(w - 1, 1, 1, h - 2), OuterFrame);
    // The inner grey ring is what shows of this fill once the track covers all but the outer
    // FrameWidth pixels.
    p.fillRect(QRect(1, 1, w - 2, h - 2), InnerFrame);
    p.fillRect(QRect(FrameWidth, FrameWidth, w - 2 * FrameWidth, h - 2 * FrameWidth), Track);

    const QRect fill = fillRect(rect.size());
    if (fill.width() > 0 && fill.height() > 0) {
        const QColor middle = toQColor(m_barColorFrom, QColor(0x29, 0xD3, 0x31));
        const QColor edge = toQColor(m_barColorTo, QColor(0xAD, 0xEF, 0xAD));
        // For a fill 10 pixels high, mid is 4. The top band covers rows 0 to 4 going from edge to
        // middle, and the bottom band covers rows 4 to 9 going back to the edge, so the middle
        // colour lands on a single row.
        const int mid = (fill.height() - 1) / 2;
        previewpaint::verticalGradient(p, QRect(fill.left(), fill.top(), fill.width(), mid + 1),
                                       edge, middle);
        previewpaint::verticalGradient(
            p, QRect(fill.left(), fill.top() + mid, fill.width(), fill.height() - mid), middle,
            edge);
    }
    p.restore();
}

} // namespace vsc
