/*
 * An overlay widget that recolours, in place, the pixels already painted beneath it. An event
 * filter on the covered widget keeps the layer at that widget's size and above any child added
 * later. paintEvent works directly on the image being painted, one rectangle of the repainted
 * region at a time.
 */
#include "VisionLayer.h"

#include "PictureVision.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

namespace vsc {

VisionLayer::VisionLayer(QWidget *covered)
    : QWidget(covered)
{
    setObjectName(QStringLiteral("VisionLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not opaque: what lies beneath is painted first, in every repaint that reaches the layer.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(covered->rect());
    covered->installEventFilter(this);
    hide();
}

void VisionLayer::setVision(Vision vision)
{
    if (m_vision == vision)
        return;
    m_vision = vision;
    setVisible(vision != Vision::Normal);
    // Raised above children added before now. Updating the parent repaints everything beneath the
    // layer, so the layer recolours fresh pixels.
    raise();
    parentWidget()->update();
}

bool VisionLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void VisionLayer::paintEvent(QPaintEvent *event)
{
    // The picture being painted: the window's, or the one render() or grab() paints into.
    std::vector<QRect> rects;
    QImage *picture = nullptr;
    {
        // The painter ends when this scope closes, before the image is changed directly. Any
        // device that is not a QImage is left untouched.
        QPainter p(this);
        QPaintDevice *device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            return;
        picture = static_cast<QImage *>(device);
        const QTransform toDevice = p.deviceTransform();
        // Region rectangles are in widget coordinates; the device transform turns them into device
        // pixels. Example: at scale 2, (10,10,5x5) becomes (20,20,10x10).
        for (const QRect &rect : event->region())
            rects.push_back(toDevice.mapRect(QRectF(rect)).toAlignedRect());
    }
    for (const QRect &rect : rects)
        simulateVision(m_vision, *picture, rect);
}

} // namespace vsc
