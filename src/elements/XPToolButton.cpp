/*
 * Draws a small hand-painted button and turns pointer events into its state. Enter and leave
 * events set the hover flag, left presses and releases set the pressed flag, and each change
 * repaints. paint() draws a framed highlight and a 7 x 7 pixel glyph, which moves one pixel down
 * and right while the button is pressed with the pointer over it. clicked() fires only when a left
 * press is released inside the button.
 */
#include "XPToolButton.h"

#include "ElementProperty.h"
#include <QMouseEvent>
#include <QPainter>

namespace vsc {

namespace {

const QColor HoverFrame(0x31, 0x6A, 0xC5);
const QColor HoverFill(0xC1, 0xD2, 0xEE);
const QColor PressedFill(0x98, 0xB5, 0xE2);
const QColor GlyphColor(0x21, 0x21, 0x21);

} // namespace

XPToolButton::XPToolButton(Glyph glyph, QWidget *parent)
    : QWidget(parent)
    , m_glyph(glyph)
{
    setFixedSize(Size, Size);
}

void XPToolButton::setGlyph(Glyph glyph)
{
    setElementProperty(*this, m_glyph, glyph);
}

void XPToolButton::setHovered(bool hovered)
{
    // Skips the repaint when the hover state has not changed.
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
}

void XPToolButton::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void XPToolButton::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void XPToolButton::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to the base handler, so only the left button arms the pressed state.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void XPToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no matching left press goes to the base handler and does not clear anything
    // or fire clicked().
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    // Dragging off before the release drops the click but still clears the pressed look.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void XPToolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void XPToolButton::paint(QPainter &p, const QRect &rect) const
{
    p.save();
    p.translate(rect.topLeft());
    const int w = rect.width();
    const int h = rect.height();
    if (m_hovered || m_pressed) {
        p.fillRect(QRect(0, 0, w, h), HoverFrame);
        // While pressed with the pointer dragged off, the frame stays but uses the hover fill, and
        // the glyph does not shift.
        p.fillRect(QRect(1, 1, w - 2, h - 2), m_pressed && m_hovered ? PressedFill : HoverFill);
    }
    const int shift = m_pressed && m_hovered ? 1 : 0;
    // For Size 15, gx = (15 - 7) / 2 = 4, so the glyph spans pixels 4 to 10, which centres it.
    const int gx = (w - 7) / 2 + shift;
    const int gy = (h - 7) / 2 + shift;
    if (m_glyph == Glyph::Close) {
        // Each row i sets one pixel on each diagonal. Rows 0 to 5 also set the pixel beside each
        // one, which makes both strokes of the cross two pixels wide.
        for (int i = 0; i < 7; ++i) {
            p.fillRect(QRect(gx + i, gy + i, 1, 1), GlyphColor);
            p.fillRect(QRect(gx + 6 - i, gy + i, 1, 1), GlyphColor);
            if (i < 6) {
                p.fillRect(QRect(gx + i + 1, gy + i, 1, 1), GlyphColor);
                p.fillRect(QRect(gx + 5 - i, gy + i, 1, 1), GlyphColor);
            }
        }
    } else {
        // The minimise glyph is a 7 x 2 bar along the bottom two rows of the glyph box.
        p.fillRect(QRect(gx, gy + 5, 7, 2), GlyphColor);
    }
    p.restore();
}

} // namespace vsc
