/*
 * Paints a referenced Picture stretched to a rectangle; paint takes any painter and rectangle, and
 * paintEvent uses the widget's own.
 */
#include "ImagePanel.h"

#include "Picture.h"

#include <QPainter>

namespace vsc {

ImagePanel::ImagePanel(const Picture &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
}

void ImagePanel::paint(QPainter &painter, const QRect &rect) const
{
    const QImage &image = m_picture.image();
    if (m_picture.isEmpty() || image.isNull())
        return;
    // Smooth filtering keeps a stretched picture from looking blocky.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect, image);
}

void ImagePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace vsc
