/*
 * Paints a status bar as flat fills: the face, a two-line top edge, and one sunken panel. The
 * panel holds the text, drawn in the element's font and colour as a single left-aligned line.
 */
#include "PreviewStatusBar.h"

#include "ColorValueQt.h"
#include "ElementProperty.h"
#include "PreviewPaint_p.h"

#include <QPainter>

namespace vsc {

namespace {

const QColor Face(0xEC, 0xE9, 0xD8);
const QColor TopLine(0xD6, 0xD2, 0xC2);
const QColor Shadow(0xAC, 0xA8, 0x99);

} // namespace

PreviewStatusBar::PreviewStatusBar(QWidget *parent)
    : QWidget(parent)
{
    // Opaque because paint fills the whole rectangle with the face colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewStatusBar::setText(const QString &text)
{
    setElementProperty(*this, m_text, text);
}

void PreviewStatusBar::setElementFont(const ElementFont &font)
{
    setElementProperty(*this, m_font, font);
}

void PreviewStatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void PreviewStatusBar::paint(QPainter &p, const QRect &rect) const
{
    p.save();
    p.fillRect(rect, Face);
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), TopLine);
    // A darker line and then a white line along the top edge.
    p.fillRect(QRect(rect.left(), rect.top() + 1, rect.width(), 1), Qt::white);
    // The panel's thin sunken edge.
    const QRect panel = rect.adjusted(1, 3, -2, -1);
    p.fillRect(QRect(panel.left(), panel.top(), panel.width(), 1), Shadow);
    p.fillRect(QRect(panel.left(), panel.top(), 1, panel.height()), Shadow);
    p.fillRect(QRect(panel.left(), panel.bottom(), panel.width() + 1, 1), Qt::white);
    // The white right edge lies one pixel past panel.right(), inside the 2-pixel right inset. The
    // bottom white line is one pixel wider so it reaches that corner.
    p.fillRect(QRect(panel.right() + 1, panel.top(), 1, panel.height()), Qt::white);

    p.setFont(previewpaint::pixelFont(m_font));
    p.setPen(toQColor(m_font.color, Qt::black));
    // Text starts 3 pixels inside the panel's left edge and stays 2 pixels clear of its right
    // edge.
    p.drawText(panel.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    p.restore();
}

} // namespace vsc
