/*
 * A widget that fills itself with one fixed colour and keeps child widgets docked along its right
 * edge at full height. The children are restacked whenever the container resizes or gains one.
 * They are held as guarded pointers, so a deleted child is skipped instead of being placed.
 */
#include "XPContainer.h"

#include "ColorValueQt.h"
#include "ElementProperty.h"

#include <QPainter>

namespace vsc {

XPContainer::XPContainer(QWidget *parent)
    : QWidget(parent)
{
    // paint() fills the whole rect passed to it, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void XPContainer::setBoundColor(ColorValue value)
{
    setElementProperty(*this, m_boundColor, value);
}

void XPContainer::addRightDockedWidget(QWidget *child)
{
    // A null child, or one already docked, is ignored, so each widget takes one slot.
    if (!child || m_docked.contains(child))
        return;
    child->setParent(this);
    m_docked.append(child);
    restack();
    child->show();
}

void XPContainer::restack()
{
    int right = width();
    for (const QPointer<QWidget> &child : std::as_const(m_docked)) {
        if (!child)
            continue;
        // Each child keeps its width and goes left of the one before it. For example, in a 300 px
        // container, children 50 and 80 px wide land at x 250 and 170, both stretched to full
        // height.
        right -= child->width();
        child->setGeometry(right, 0, child->width(), height());
    }
}

void XPContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    restack();
}

void XPContainer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void XPContainer::paint(QPainter &p, const QRect &rect) const
{
    p.fillRect(rect, toQColor(FillColor, Qt::green));
}

} // namespace vsc
