/*
 * A Qt graphics effect that takes the widget's rendering in device pixels, runs simulateVision
 * over it and draws the result back unscaled. setVision enables it for every vision but Normal.
 */
#include "VisionEffect.h"

#include <QPainter>

namespace vsc {

VisionEffect::VisionEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
    setEnabled(false);
}

void VisionEffect::setVision(Vision vision)
{
    // An unchanged vision skips the repaint.
    if (m_vision == vision)
        return;
    m_vision = vision;
    setEnabled(vision != Vision::Normal);
    update();
}

void VisionEffect::draw(QPainter *painter)
{
    // In device pixels, so that a high-density screen's picture is neither scaled nor blurred.
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    QImage image = source.toImage();
    simulateVision(m_vision, image);
    const QTransform transform = painter->worldTransform();
    // The transform is cleared so the device-pixel image lands at offset pixel for pixel, then
    // restored for whatever paints next.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->setWorldTransform(transform);
}

} // namespace vsc
