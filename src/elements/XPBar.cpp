/*
 * A collapsible group panel: a header with icon, caption and roll button over a body of item rows,
 * all laid out with fixed sizes from the widget's width. Mouse tracking keeps the header and the
 * hovered row as hot state. A left press and release on the header rolls the bar with a height
 * animation; on the same row, it toggles and reports that item. The setters here compare first and
 * emit changed, and the rect queries tell callers where each colour role and the hot-track colour
 * appear.
 */
#include "XPBar.h"

#include "ElementProperty.h"
#include "SkinSlots.h"

#include <QMouseEvent>
#include <QVariantAnimation>

namespace vsc {

namespace {

// The roll button's right edge sits this far in from the widget's right edge.
constexpr int kRollRightMargin = 8;
// Gap before the caption, placed after the icon when there is one.
constexpr int kCaptionMargin = 12;
constexpr int kRollDurationMs = 200;

// Pixmaps are compared by identity: the scene hands the same image list back and forth.
bool samePixmaps(const QVector<QPixmap> &a, const QVector<QPixmap> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].cacheKey() != b[i].cacheKey())
            return false;
    }
    return true;
}

} // namespace

// Starting values: the skin's own defaults for the bar slots, lines 19 to 28 in role order.
ColorValue XPBar::defaultColor(size_t role) { return slotDefaultColor(19 + int(role)); }
ColorValue XPBar::defaultHotTrack() { return slotDefaultColor(33); }
ColorValue XPBar::defaultFontColor() { return slotDefaultColor(32); }

// Compares every field, so setItems can skip a list equal to the current one.
bool XPBar::Item::operator==(const Item &o) const
{
    return caption == o.caption && name == o.name && imageIndex == o.imageIndex
        && groupIndex == o.groupIndex && checkable == o.checkable && checked == o.checked;
}

XPBar::XPBar(QWidget *parent)
    : QWidget(parent)
    , m_hotTrackColor(defaultHotTrack())
{
    // The header font copies the item font after its face and colour are set, and differs only in
    // being bold.
    m_itemFont.face = QStringLiteral("Tahoma");
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_colors[i] = defaultColor(i);
    m_itemFont.color = defaultFontColor();
    m_headerFont = m_itemFont;
    m_headerFont.bold = true;

    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is fixed so layouts keep it; the roll animation changes it frame by frame through
    // setFixedHeight.
    setFixedHeight(expandedHeight());

    // The animation is owned by the bar as its child, and each value it produces becomes the new
    // fixed height.
    m_rollAnimation = new QVariantAnimation(this);
    m_rollAnimation->setDuration(kRollDurationMs);
    m_rollAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_rollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setFixedHeight(value.toInt()); });
}

XPBar::~XPBar() = default;

void XPBar::setCaption(const QString &caption)
{
    setElementProperty(*this, m_caption, caption);
}

void XPBar::setIcon(const QPixmap &icon)
{
    // Pixmaps compare by cacheKey, so a copy of the same pixmap counts as no change.
    if (icon.cacheKey() == m_icon.cacheKey())
        return;
    m_icon = icon;
    update();
    emit changed();
}

void XPBar::setItems(const QVector<Item> &items)
{
    if (items == m_items)
        return;
    m_items = items;
    // Hot and pressed indices refer to the old list, so they are cleared.
    m_hotItem = -1;
    m_pressedItem = -1;
    // Re-applies the current state without animation so the fixed height matches the new item
    // count.
    rollTo(m_collapsed, false);
    emit changed();
}

void XPBar::setItemImages(const QVector<QPixmap> &images)
{
    if (samePixmaps(images, m_itemImages))
        return;
    m_itemImages = images;
    update();
    emit changed();
}

ColorValue XPBar::color(ColorRole role) const
{
    return m_colors[size_t(role)];
}

void XPBar::setColor(ColorRole role, ColorValue value)
{
    ColorValue &slot = m_colors[size_t(role)];
    setElementProperty(*this, slot, value);
}

void XPBar::setHotTrackColor(ColorValue value)
{
    setElementProperty(*this, m_hotTrackColor, value);
}

void XPBar::setItemFont(const ElementFont &font)
{
    setElementProperty(*this, m_itemFont, font);
}

void XPBar::setHeaderFont(const ElementFont &font)
{
    setElementProperty(*this, m_headerFont, font);
}

void XPBar::setRollImages(const QVector<QPixmap> &images)
{
    if (samePixmaps(images, m_rollImages))
        return;
    m_rollImages = images;
    update();
    emit changed();
}

void XPBar::setShowItemFrame(bool show)
{
    if (show == m_showItemFrame)
        return;
    m_showItemFrame = show;
    emit changed();
}

void XPBar::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    // A change made from outside is immediate; only a header click animates.
    rollTo(collapsed, false);
    emit changed();
}

bool XPBar::isItemChecked(int index) const
{
    // Out-of-range indices read as unchecked.
    return index >= 0 && index < m_items.size() && m_items[index].checked;
}

QRect XPBar::headerRect() const
{
    return QRect(0, HeaderTop, width(), HeaderHeight);
}

QRect XPBar::rollButtonRect() const
{
    return rollButtonRectFor(width());
}

QRect XPBar::rollButtonRectFor(int width)
{
    // A square of RollButtonSize, vertically centred in the header, ending 8 pixels short of the
    // given width: at width 225 it ends at x 217.
    return QRect(width - kRollRightMargin - RollButtonSize,
                 HeaderTop + (HeaderHeight - RollButtonSize) / 2, RollButtonSize,
                 RollButtonSize);
}

QRect XPBar::itemRect(int index) const
{
    // An index outside the list gives a null rectangle.
    if (index < 0 || index >= m_items.size())
        return QRect();
    // Rows stack under the header and gap, ItemHeight each, inset by ItemSideMargin on both sides.
    return QRect(ItemSideMargin, HeaderTop + HeaderHeight + ItemsGap + index * ItemHeight,
                 width() - 2 * ItemSideMargin, ItemHeight);
}

QRect XPBar::captionRect() const
{
    return captionRectFor(width());
}

QRect XPBar::captionRectFor(int width) const
{
    // The caption starts 12 pixels in, or 12 past the icon when there is one, and ends 4 pixels
    // left of the roll button.
    const int left = (m_icon.isNull() ? 0 : IconSize) + kCaptionMargin;
    return QRect(left, HeaderTop, rollButtonRectFor(width).left() - 4 - left, HeaderHeight);
}

QRect XPBar::bodyRect() const
{
    const int top = HeaderTop + HeaderHeight;
    // The body is empty while the height reaches no further than the header's bottom.
    return height() > top ? QRect(0, top, width(), height() - top) : QRect();
}

QVector<QRect> XPBar::visibleItemRects() const
{
    QVector<QRect> rows;
    if (m_collapsed)
        return rows;
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect row = itemRect(i);
        // During a roll, only rows whose bottom lies inside the current height count as visible.
        if (row.bottom() < height())
            rows.append(row);
    }
    return rows;
}

// Where each colour role shows on the bar right now; Separator has no area.
QVector<QRect> XPBar::colorPartRects(ColorRole role) const
{
    switch (role) {
    case ColorRole::BodyBorder:
        // The body border counts only when expanded; Body always returns bodyRect, which is null
        // when the body has no height.
        return m_collapsed ? QVector<QRect>() : QVector<QRect>{bodyRect()};
    case ColorRole::Body:
        return {bodyRect()};
    case ColorRole::Border:
    case ColorRole::GradientFrom:
    case ColorRole::GradientTo:
        return {headerRect()};
    case ColorRole::Checked:
    case ColorRole::CheckedFrame: {
        QVector<QRect> rows;
        // The checked colours show only with item frames on and the bar expanded, and only on
        // checked rows that are fully shown.
        if (!m_showItemFrame || m_collapsed)
            return rows;
        for (int i = 0; i < m_items.size(); ++i) {
            const QRect row = itemRect(i);
            if (m_items[i].checked && row.bottom() < height())
                rows.append(row);
        }
        return rows;
    }
    case ColorRole::Focused:
    case ColorRole::FocusedFrame:
        // The focus colours can apply to any visible row, so all visible rows are returned when
        // frames are shown.
        return m_showItemFrame ? visibleItemRects() : QVector<QRect>();
    case ColorRole::Separator:
        break;
    }
    return {};
}

QVector<QRect> XPBar::hotTrackRects() const
{
    // The hot-track colour covers the caption and every visible row.
    QVector<QRect> rects{captionRect()};
    rects += visibleItemRects();
    return rects;
}

int XPBar::itemAt(const QPoint &pos) const
{
    if (m_collapsed)
        return -1;
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect r = itemRect(i);
        if (r.contains(pos))
            return r.bottom() < height() ? i : -1;
    }
    return -1;
}

int XPBar::expandedHeight() const
{
    // The full height for the current item count, used both as the fixed height when expanded and
    // as the roll animation's target.
    return HeaderTop + HeaderHeight + ItemsGap + int(m_items.size()) * ItemHeight
        + BottomMargin;
}

QSize XPBar::sizeHint() const
{
    return QSize(225, m_collapsed ? CollapsedHeight : expandedHeight());
}

void XPBar::updateHover(const QPoint &pos)
{
    const bool headerHot = headerRect().contains(pos);
    const int hotItem = itemAt(pos);
    // Nothing is repainted and the cursor is left alone while the hot parts stay the same.
    if (headerHot == m_headerHot && hotItem == m_hotItem)
        return;
    m_headerHot = headerHot;
    m_hotItem = hotItem;
    // The hand cursor shows over the whole header and over any visible row.
    if (headerHot || hotItem >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void XPBar::clearHover()
{
    // Leaving also cancels any press, so a later release neither rolls nor clicks. A repaint is
    // needed only if something was hot or pressed.
    const bool wasPressed = m_headerPressed;
    m_headerPressed = false;
    m_pressedItem = -1;
    if (!m_headerHot && m_hotItem < 0 && !wasPressed)
        return;
    m_headerHot = false;
    m_hotItem = -1;
    unsetCursor();
    update();
}

void XPBar::mouseMoveEvent(QMouseEvent *event)
{
    updateHover(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void XPBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Hover is refreshed first, so the press goes to the part under the pointer even without a
    // prior move.
    updateHover(pos);
    if (m_headerHot) {
        m_headerPressed = true;
        // Only the roll button, with 2 pixels around it, is repainted to show the pressed look.
        update(rollButtonRect().adjusted(-2, -2, 2, 2));
    } else {
        // Off the header, the pressed item is the hot one, or -1 over no row.
        m_pressedItem = m_hotItem;
    }
}

void XPBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // The press state is taken and cleared before updateHover, so any repaint it triggers already
    // shows the button released.
    const bool headerPressed = m_headerPressed;
    const int pressedItem = m_pressedItem;
    m_headerPressed = false;
    m_pressedItem = -1;
    updateHover(pos);
    if (headerPressed) {
        update(rollButtonRect().adjusted(-2, -2, 2, 2));
        // The bar rolls, animated, only when the release is still over the header.
        if (m_headerHot)
            rollTo(!m_collapsed, true);
    } else if (pressedItem >= 0 && pressedItem == m_hotItem) {
        toggleItem(pressedItem);
        emit itemClicked(pressedItem);
    }
}

void XPBar::leaveEvent(QEvent *event)
{
    clearHover();
    QWidget::leaveEvent(event);
}

void XPBar::toggleItem(int index)
{
    // Non-checkable items stay unchanged, though the click is still reported by the caller.
    Item &item = m_items[index];
    if (!item.checkable)
        return;
    item.checked = !item.checked;
    // Group 0 means no group. Checking a grouped item unchecks every other checkable item of its
    // group, while unchecking touches only this one.
    if (item.checked && item.groupIndex != 0) {
        for (int i = 0; i < m_items.size(); ++i) {
            Item &other = m_items[i];
            if (i != index && other.checkable && other.groupIndex == item.groupIndex)
                other.checked = false;
        }
    }
    update();
}

void XPBar::rollTo(bool collapsed, bool animate)
{
    m_collapsed = collapsed;
    // Rows of a collapsed bar can't be hot.
    if (collapsed)
        m_hotItem = -1;
    const int target = collapsed ? CollapsedHeight : expandedHeight();
    // A running roll is stopped first so a new one starts from the current height.
    m_rollAnimation->stop();
    // The roll animates only when the bar is shown and not already at the target; otherwise the
    // height jumps straight there. The collapsed flag has already changed, so rows stop counting
    // as visible before the animation ends.
    if (animate && isVisible() && height() != target) {
        m_rollAnimation->setStartValue(height());
        m_rollAnimation->setEndValue(target);
        m_rollAnimation->start();
    } else {
        setFixedHeight(target);
    }
    update();
}

} // namespace vsc
