#include "PreviewToolBar.h"

#include <QPainter>

namespace vsc {

PreviewToolBar::PreviewToolBar(QWidget *parent)
    : QWidget(parent)
{
}

void PreviewToolBar::setBackground(const QImage &image)
{
    // Images that share their data are the same picture without comparing their pixels.
    if (image.cacheKey() == m_background.cacheKey() || image == m_background)
        return;
    m_background = image;
    update();
}

void PreviewToolBar::paint(QPainter &p, const QRect &rect) const
{
    if (m_background.isNull())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(rect, m_background);
    p.restore();
}

void PreviewToolBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

} // namespace vsc
