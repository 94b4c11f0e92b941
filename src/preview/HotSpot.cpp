#include "HotSpot.h"

#include <QMouseEvent>

namespace vsc {

HotSpot::HotSpot(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
}

void HotSpot::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void HotSpot::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void HotSpot::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click is a click of its own.
    mousePressEvent(event);
}

} // namespace vsc
