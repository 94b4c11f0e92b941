#include "NavPanelHeader.h"

#include "ColorValueQt.h"
#include "PreviewPaint_p.h"

#include <QPainter>

namespace vsc {

NavPanelHeader::NavPanelHeader(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NavPanelHeader::setColorFrom(ColorValue value)
{
    if (m_colorFrom == value)
        return;
    m_colorFrom = value;
    update();
    emit changed();
}

void NavPanelHeader::setColorTo(ColorValue value)
{
    if (m_colorTo == value)
        return;
    m_colorTo = value;
    update();
    emit changed();
}

void NavPanelHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void NavPanelHeader::paint(QPainter &p, const QRect &rect) const
{
    previewpaint::steppedVerticalGradient(p, rect, toQColor(m_colorFrom, QColor(0x5C, 0x83, 0xD0)),
                                          toQColor(m_colorTo, QColor(0x09, 0x3B, 0x90)),
                                          GradientSteps);
}

} // namespace vsc
