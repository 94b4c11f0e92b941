/*
 * Draws a checkable thumbnail button: a rounded highlight behind it when checked, or a midlight
 * one when only hovered, then the picture or a placeholder inset by Margin, a one-pixel frame, and
 * the style's focus rectangle when it has focus.
 */
#include "VariantThumbnail.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vsc {

namespace {

// Room around the picture for the frame of the chosen one.
constexpr int Margin = 4;

} // namespace

VariantThumbnail::VariantThumbnail(QSize pictureSize, QWidget *parent)
    : QAbstractButton(parent)
    , m_pictureSize(pictureSize)
{
    setCheckable(true);
    // Hover tracking makes Qt repaint on entering and leaving, so the midlight band follows
    // underMouse; the fixed policy keeps the widget at sizeHint in a grid.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VariantThumbnail::setPicture(const QImage &picture)
{
    // An image sharing the cache key holds the same data, so setting it again skips the repaint.
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    update();
}

QSize VariantThumbnail::sizeHint() const
{
    // With Margin 4, a 100x60 picture asks for 108x68, the border that the checked or hover band
    // fills.
    return m_pictureSize + QSize(2 * Margin, 2 * Margin);
}

QRect VariantThumbnail::pictureRect() const
{
    return QRect(QPoint(Margin, Margin), m_pictureSize);
}

void VariantThumbnail::paint(QPainter &p) const
{
    const QRect picture = pictureRect();
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette().highlight());
        p.drawRoundedRect(QRectF(rect()), 3, 3);
    } else if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette().midlight());
        p.drawRoundedRect(QRectF(rect()), 3, 3);
    }
    if (m_picture.isNull()) {
        // Not drawn yet: a plain face with the band of the preview's tool bar.
        p.fillRect(picture, palette().window().color().darker(106));
        // The band is a fourteenth of the height: a 70-pixel picture gets a 5-pixel band along its
        // top.
        p.fillRect(QRect(picture.topLeft(), QSize(picture.width(), picture.height() / 14)),
                   palette().window().color().darker(118));
    } else {
        p.drawImage(picture, m_picture);
    }
    p.setPen(palette().dark().color());
    p.setBrush(Qt::NoBrush);
    // Shrunk by one so that the outline lies on the picture's last row and column, not past them.
    p.drawRect(picture.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void VariantThumbnail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p);
}

} // namespace vsc
