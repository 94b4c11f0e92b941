#include "HotSpot.h"

#include <QMouseEvent>

namespace vsc {

HotSpot::HotSpot(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

// Primary-button presses, releases and every movement stay here; a secondary click goes on
// to the element below, whose context menu it opens.
void HotSpot::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void HotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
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
