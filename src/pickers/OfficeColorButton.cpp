/*
 * Draws a colour swatch with a drop-down arrow and keeps its colour in step with a ColorDropDown
 * palette that is made only when first needed. Settings given before that (automatic colour,
 * whether "automatic" is offered, the current colour) are stored on the button and copied into the
 * palette when colorDropDown() builds it; later changes are forwarded. While the palette is open
 * it never holds the focus, so this widget's key handlers drive it. Every choice, from a click or
 * a key, goes through choose(), which either sets a palette colour or asks a chooser for another
 * one.
 */
#include "OfficeColorButton.h"

#include "ColorDropDown.h"
#include "ColorValueQt.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vsc {

OfficeColorButton::OfficeColorButton(QWidget *parent)
    : QWidget(parent)
{
    // faceRect() and arrowRect() are computed from width() and height(), so the fixed size fixes
    // both parts; it matches sizeHint().
    setFixedSize(41, 22);
    setFocusPolicy(Qt::StrongFocus);
    // Move events then arrive with no button pressed, so hovering over the arrow can light it.
    setMouseTracking(true);
}

ColorDropDown *OfficeColorButton::colorDropDown()
{
    // The first call copies the button's stored settings, since setters used before this only
    // recorded them in members.
    if (!m_dropDown) {
        m_dropDown = new ColorDropDown(this);
        m_dropDown->setAutomaticColor(automaticColor());
        m_dropDown->setAutomaticOffered(m_automaticOffered);
        m_dropDown->setCurrentColor(m_color);
        // Every palette choice goes through choose(); the closed handler repaints so the open
        // highlight on the arrow and border goes away.
        connect(m_dropDown, &ColorDropDown::activated, this, &OfficeColorButton::choose);
        connect(m_dropDown, &ColorDropDown::closed, this, [this] { update(); });
    }
    return m_dropDown;
}

void OfficeColorButton::setAutomaticOffered(bool offered)
{
    m_automaticOffered = offered;
    if (m_dropDown)
        m_dropDown->setAutomaticOffered(offered);
}

void OfficeColorButton::setColor(ColorValue value)
{
    // An unchanged value returns before the palette, the repaint or the signal are touched, so no
    // colorChanged is emitted without a change.
    if (m_color == value)
        return;
    m_color = value;
    if (m_dropDown)
        m_dropDown->setCurrentColor(value);
    update();
    emit colorChanged(value);
}

void OfficeColorButton::setColorChooser(ColorChooser chooser)
{
    m_chooser = std::move(chooser);
}

bool OfficeColorButton::isDropDownVisible() const
{
    return m_dropDown && m_dropDown->isVisible();
}

QWidget *OfficeColorButton::dropDown()
{
    return colorDropDown();
}

void OfficeColorButton::showDropDown()
{
    // Does nothing while already open or while disabled.
    if (isDropDownVisible() || !isEnabled())
        return;
    ColorDropDown *dropDown = colorDropDown();
    // The colour is copied in again so that the palette marks the current one, even if it changed
    // while the palette was closed.
    dropDown->setCurrentColor(m_color);
    // The palette gets the button's rectangle in screen coordinates to place itself against.
    dropDown->popup(QRect(mapToGlobal(QPoint(0, 0)), size()));
    update();
}

void OfficeColorButton::hideDropDown()
{
    if (m_dropDown)
        m_dropDown->hide();
}

QRect OfficeColorButton::faceRect() const
{
    // At 41 x 22 the face is x 4..23 and y 4..17: width 41 - 13 - 8 = 20, height 22 - 8 = 14.
    return QRect(4, 4, width() - ArrowWidth - 8, height() - 8);
}

QRect OfficeColorButton::arrowRect() const
{
    // At width 41 the arrow part covers x 28..40 over the full height.
    return QRect(width() - ArrowWidth, 0, ArrowWidth, height());
}

QSize OfficeColorButton::sizeHint() const
{
    return QSize(41, 22);
}

QColor OfficeColorButton::automaticColor() const
{
    return palette().color(QPalette::WindowText);
}

void OfficeColorButton::paint(QPainter &painter, const QRect &rect) const
{
    const QPalette &pal = palette();
    const bool enabled = isEnabled();
    const bool open = isDropDownVisible();
    const QColor accent = pal.color(QPalette::Highlight);

    painter.fillRect(rect, pal.color(QPalette::Button));

    const QRect arrow = arrowRect();
    // The arrow is tinted with the highlight colour: alpha 110 while open, 50 on hover, never
    // while disabled.
    if (enabled && (open || m_arrowHot)) {
        QColor fill = accent;
        fill.setAlpha(open ? 110 : 50);
        painter.fillRect(arrow.adjusted(0, 1, -1, -1), fill);
    }

    painter.setBrush(Qt::NoBrush);
    // The border uses the accent when the palette is open, the arrow is hovered or the button has
    // focus; otherwise Mid.
    painter.setPen(enabled && (open || m_arrowHot || hasFocus()) ? accent : pal.color(QPalette::Mid));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(arrow.left(), 3, arrow.left(), rect.bottom() - 3);

    const QRect face = faceRect();
    if (enabled) {
        // A disabled button shows no colour, only a Mid outline of the face.
        painter.fillRect(face, toQColor(m_color, automaticColor()));
        painter.setPen(pal.color(QPalette::Dark));
    } else {
        painter.setPen(pal.color(QPalette::Mid));
    }
    painter.drawRect(face.adjusted(0, 0, -1, -1));

    // A small down triangle in the middle of the arrow part.
    const QPoint c = arrow.center();
    // For the 41 x 22 arrow rectangle, center() is (34, 10), giving corners (32, 9), (37, 9) and
    // (34.5, 11.5).
    const QPointF triangle[3] = {QPointF(c.x() - 2, c.y() - 1), QPointF(c.x() + 3, c.y() - 1),
                                 QPointF(c.x() + 0.5, c.y() + 1.5)};
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.color(enabled ? QPalette::Active : QPalette::Disabled,
                               QPalette::ButtonText));
    painter.drawPolygon(triangle, 3);
    // Antialiasing is turned off again so that the focus frame drawn next is not smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame sits 2 px outside the face.
        focus.rect = face.adjusted(-2, -2, 2, 2);
        focus.backgroundColor = pal.color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void OfficeColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

void OfficeColorButton::mousePressEvent(QMouseEvent *event)
{
    // While the palette is open a press here only closes it (the palette filters it out),
    // so a press on the arrow always opens.
    if (event->button() == Qt::LeftButton && arrowRect().contains(event->position().toPoint()))
        showDropDown();
    // Every press is accepted, so none reaches the parent; a press on the face opens nothing.
    event->accept();
}

void OfficeColorButton::mouseMoveEvent(QMouseEvent *event)
{
    // setArrowHot repaints only when the hover state actually changes.
    setArrowHot(arrowRect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void OfficeColorButton::leaveEvent(QEvent *event)
{
    setArrowHot(false);
    QWidget::leaveEvent(event);
}

void OfficeColorButton::setArrowHot(bool hot)
{
    if (m_arrowHot == hot)
        return;
    m_arrowHot = hot;
    update();
}

bool OfficeColorButton::event(QEvent *event)
{
    // While the palette is open, the keys that work it are its own, even where a window uses
    // them as shortcuts (Esc for "Выход" in the main window).
    if (event->type() == QEvent::ShortcutOverride && isDropDownVisible()) {
        // Accepting the override makes these keys arrive at keyPressEvent instead of firing a
        // window shortcut; other keys, and all keys while closed, go to the normal handling.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
        case Qt::Key_F4:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void OfficeColorButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;

    if (!isDropDownVisible()) {
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter
            || key == Qt::Key_F4 || (alt && key == Qt::Key_Down)) {
            showDropDown();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }

    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        hideDropDown();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // The highlighted index is read before the palette hides; choose() ignores NoEntry, so
        // Enter with nothing highlighted only closes.
        const int index = m_dropDown->highlighted();
        hideDropDown();
        choose(index);
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt+Up and Alt+Down close the palette; without Alt, the arrows move the highlight.
        if (alt) {
            hideDropDown();
            return;
        }
        m_dropDown->moveHighlight(key);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_dropDown->moveHighlight(key);
        return;
    default:
        // Tab and the rest work as usual; leaving the button closes the palette.
        QWidget::keyPressEvent(event);
        return;
    }
}

void OfficeColorButton::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void OfficeColorButton::focusOutEvent(QFocusEvent *event)
{
    // The palette never takes the focus, so losing it here means leaving the picker.
    hideDropDown();
    update();
    QWidget::focusOutEvent(event);
}

void OfficeColorButton::hideEvent(QHideEvent *event)
{
    hideDropDown();
    QWidget::hideEvent(event);
}

void OfficeColorButton::changeEvent(QEvent *event)
{
    // Disabling closes the palette; a palette change refreshes the automatic colour of a palette
    // already built, since it was copied in only once.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hideDropDown();
    if (event->type() == QEvent::PaletteChange && m_dropDown)
        m_dropDown->setAutomaticColor(automaticColor());
    QWidget::changeEvent(event);
}

void OfficeColorButton::choose(int index)
{
    // OtherEntry asks for a custom colour, NoEntry does nothing, and any other index is converted
    // to a value with valueAt().
    if (index == ColorDropDown::OtherEntry)
        chooseOther();
    else if (index != ColorDropDown::NoEntry)
        setColor(ColorDropDown::valueAt(index));
}

void OfficeColorButton::chooseOther()
{
    // As RGB: the low three bytes, except that system colours give their own colour.
    const auto low = static_cast<std::uint32_t>(m_color);
    // For example, a low word of 0x00112233 gives red 0x33, green 0x22, blue 0x11.
    const QColor plain(int(low & 0xFF), int((low >> 8) & 0xFF), int((low >> 16) & 0xFF));
    const QColor initial = toQColor(m_color, plain);

    // The chooser or dialog runs modally and may let the button be destroyed meanwhile; the
    // QPointer shows whether it still exists afterwards.
    QPointer<OfficeColorButton> self(this);
    std::optional<QColor> chosen;
    if (m_chooser) {
        chosen = m_chooser(window(), initial);
    } else {
        const QColor c = QColorDialog::getColor(initial, window());
        if (c.isValid())
            chosen = c;
    }
    // Cancel, an invalid colour or a destroyed button leaves everything unchanged.
    if (!self || !chosen || !chosen->isValid())
        return;
    const ColorValue value = fromQColor(*chosen);
    // The colour is stored as the palette's custom colour before it becomes the button's value.
    m_dropDown->setCustomColor(value);
    setColor(value);
}

} // namespace vsc
