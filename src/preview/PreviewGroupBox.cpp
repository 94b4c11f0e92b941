#include "PreviewGroupBox.h"

#include <QStyleOptionGroupBox>
#include <QPaintEngine>
#include <QStylePainter>

#include <cmath>

namespace vsc {

namespace {

bool isWhole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

void PreviewGroupBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if ((option.subControls & QStyle::SC_GroupBoxFrame) && drawKeptFrame(painter, option))
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

bool PreviewGroupBox::drawKeptFrame(QPainter &painter, const QStyleOptionGroupBox &option)
{
    // Fusion draws the frame first and unclipped, before the title: the same picture laid over
    // the background at the same place is the same pixels.
    if (style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    // Kept in device pixels: only where the painter only scales, and the frame lands on whole
    // device pixels.
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() <= 0)
        return false;
    const qreal scale = device.m11();
    if (!isWhole(scale))
        return false;

    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(option);
    frame.features = option.features;
    frame.lineWidth = option.lineWidth;
    frame.midLineWidth = option.midLineWidth;
    frame.rect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    const QPointF corner = device.map(QPointF(frame.rect.topLeft()));
    if (frame.rect.isEmpty() || !isWhole(corner.x()) || !isWhole(corner.y()) || !isWhole(frame.rect.width() * scale)
        || !isWhole(frame.rect.height() * scale))
        return false;

    const FrameKey key{frame.rect, option.fontMetrics.height(), !title().isEmpty(), isCheckable(), scale,
                       painter.renderHints(), style()};
    if (m_frame.isNull() || !(key == m_frameKey)) {
        const QSize pixels(int(std::lround(frame.rect.width() * scale)), int(std::lround(frame.rect.height() * scale)));
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter framePainter(&picture);
        framePainter.setRenderHints(painter.renderHints());
        framePainter.translate(-frame.rect.topLeft());
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &framePainter, this);
        framePainter.end();
        m_frame = picture;
        m_frameKey = key;
    }
    // Laid over one rectangle of what is to be painted at a time, without smoothing, which a
    // picture of the device's own pixels does not need: that lets the raster engine blend the
    // rows itself, where a clip of many rectangles, or smoothing, hands them out to Qt's
    // threads in slices. The rectangles are the device's, met exactly at a whole scale.
    const QRect deviceFrame = device.mapRect(QRectF(frame.rect)).toRect();
    const QRegion systemClip = painter.paintEngine()->systemClip();
    QRegion visible = systemClip.isEmpty() ? QRegion(deviceFrame) : systemClip & deviceFrame;
    if (painter.hasClipping())
        visible &= device.map(painter.clipRegion());
    const QTransform toLogical = device.inverted();
    for (const QRect &part : visible) {
        painter.save();
        painter.setClipRect(toLogical.mapRect(QRectF(part)), Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(frame.rect.topLeft(), m_frame);
        painter.restore();
    }
    return true;
}

} // namespace vsc
