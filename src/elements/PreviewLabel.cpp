/*
 * A one-line label that measures its text with the element's pixel font and resizes itself when
 * the text or font changes, keeping the edge its alignment names. It paints without a background
 * in the font's colour. It emits clicked after a left press and release that both fall on it.
 */
#include "PreviewLabel.h"

#include "ColorValueQt.h"
#include "ElementProperty.h"
#include "PreviewPaint_p.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vsc {

PreviewLabel::PreviewLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    // Starts at the text's measured size; later changes go through fitToText.
    resize(sizeHint());
}

void PreviewLabel::setText(const QString &text)
{
    // fitToText is handed to setElementProperty so the label's size can follow the new text.
    setElementProperty(*this, m_text, text, [this] { fitToText(); });
}

void PreviewLabel::setElementFont(const ElementFont &font)
{
    setElementProperty(*this, m_font, font, [this] { fitToText(); });
}

void PreviewLabel::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal part is kept, because paint always adds AlignVCenter itself.
    alignment &= Qt::AlignHorizontal_Mask;
    setElementProperty(*this, m_alignment, alignment);
}

QSize PreviewLabel::sizeHint() const
{
    const QFontMetrics fm(previewpaint::pixelFont(m_font));
    // Width is the text's advance and height is the font's line height, so an empty text gives
    // zero width.
    return QSize(fm.horizontalAdvance(m_text), fm.height());
}

void PreviewLabel::fitToText()
{
    const QSize size = sizeHint();
    if (size == this->size())
        return;
    const QRect old = geometry();
    // A right-aligned label keeps its right edge: at x 100 and 50 wide, growing to 70 moves it to
    // x 80, with its right edge staying at 150.
    const int left = m_alignment & Qt::AlignRight ? old.x() + old.width() - size.width() : old.x();
    setGeometry(left, old.y(), size.width(), size.height());
}

void PreviewLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void PreviewLabel::paint(QPainter &p, const QRect &rect) const
{
    p.save();
    p.setFont(previewpaint::pixelFont(m_font));
    p.setPen(toQColor(m_font.color, Qt::black));
    p.drawText(rect, int(m_alignment) | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    p.restore();
}

void PreviewLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
}

void PreviewLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only after a left press on this label; releasing outside its rectangle
    // drops the press without clicked.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace vsc
