/*
 * Paints the preview's group box so that, under Fusion, its frame comes from a picture drawn once
 * and kept. paintEvent fills the style option and asks drawKeptFrame to lay the kept frame down.
 * When that succeeds, it removes the frame sub-control so that drawComplexControl paints the rest
 * of the box over it. m_frame and m_frameKey are always replaced together.
 */
#include "PreviewGroupBox.h"

#include "PreviewPaint_p.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace vsc {

void PreviewGroupBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The frame is taken out only when the style would draw one and the kept picture was drawn;
    // otherwise the style paints the whole box as usual.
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
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(option);
    frame.features = option.features;
    frame.lineWidth = option.lineWidth;
    frame.midLineWidth = option.midLineWidth;
    frame.rect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // An empty rect skips the scale lookup; a zero scale from either path makes the style draw the
    // frame itself.
    const int scale = frame.rect.isEmpty() ? 0 : previewpaint::wholeDeviceScale(painter, frame.rect);
    if (scale == 0)
        return false;

    const FrameKey key{frame.rect, option.fontMetrics.height(), !title().isEmpty(), isCheckable(), scale,
                       painter.renderHints(), style()};
    if (m_frame.isNull() || !(key == m_frameKey)) {
        // The picture is in device pixels: a 100x50 frame at scale 2 is 200x100 pixels with ratio
        // 2. It starts transparent so only the frame's pixels cover the background.
        QImage picture(frame.rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter framePainter(&picture);
        framePainter.setRenderHints(painter.renderHints());
        // Lets the style draw at the frame's widget coordinates while landing at the picture's
        // origin.
        framePainter.translate(-frame.rect.topLeft());
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &framePainter, this);
        framePainter.end();
        m_frame = picture;
        m_frameKey = key;
    }
    previewpaint::drawDevicePicture(painter, frame.rect.topLeft(), m_frame);
    return true;
}

} // namespace vsc
