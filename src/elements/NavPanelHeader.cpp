/*
 * Paints the navigation header strip as a stepped vertical gradient from colorFrom to colorTo in
 * GradientSteps bands. paintEvent and outside callers share one paint routine, so the strip can be
 * drawn onto any painter and rectangle.
 */
#include "NavPanelHeader.h"

#include "ColorValueQt.h"
#include "ElementProperty.h"
#include "PreviewPaint_p.h"

#include <QPainter>

namespace vsc {

NavPanelHeader::NavPanelHeader(QWidget *parent)
    : QWidget(parent)
{
    // Marked opaque because paint fills every row of the widget, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NavPanelHeader::setColorFrom(ColorValue value)
{
    setElementProperty(*this, m_colorFrom, value);
}

void NavPanelHeader::setColorTo(ColorValue value)
{
    setElementProperty(*this, m_colorTo, value);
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
