#include "XPBar.h"

#include "ElementProperty.h"
#include "SkinSlots.h"

#include "ColorValueQt.h"
#include "PreviewPaint_p.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vsc {

namespace {

// Starting values: the skin's own defaults for the bar slots, lines 19 to 28 in role order.
ColorValue defaultColor(size_t role) { return slotDefaultColor(19 + int(role)); }
ColorValue defaultHotTrack() { return slotDefaultColor(33); }
ColorValue defaultFontColor() { return slotDefaultColor(32); }

constexpr int kGradientSteps = 32;
constexpr int kRollRightMargin = 8;
constexpr int kCaptionMargin = 12;
constexpr int kItemSideMargin = 4;
constexpr int kItemPictureLeft = 6;
constexpr int kItemPictureSize = 16;
constexpr int kItemTextGap = 6;
constexpr int kRollDurationMs = 200;

QColor plainColor(ColorValue value)
{
    return toQColor(value, Qt::black);
}

// 4 x 4 ordered dither thresholds.
constexpr int kBayer[4][4] = {
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
};

// Whether a pixel of the header band's top rows lies outside its rounded upper corners.
bool outsideCorner(int x, int y, int width)
{
    const int fromEdge = std::min(x, width - 1 - x);
    switch (y) {
    case 0: return fromEdge < 3;
    case 1:
    case 2: return fromEdge < 1;
    default: return false;
    }
}

// Pixels of the corners' border, beyond the straight lines.
bool onCornerBorder(int x, int y, int width)
{
    const int fromEdge = std::min(x, width - 1 - x);
    switch (y) {
    case 0: return fromEdge >= 3;
    case 1: return fromEdge == 1 || fromEdge == 2;
    case 2: return fromEdge == 1;
    default: return fromEdge == 0;
    }
}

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

bool XPBar::Item::operator==(const Item &o) const
{
    return caption == o.caption && name == o.name && imageIndex == o.imageIndex
        && groupIndex == o.groupIndex && checkable == o.checkable && checked == o.checked;
}

XPBar::XPBar(QWidget *parent)
    : QWidget(parent)
    , m_hotTrackColor(defaultHotTrack())
{
    m_itemFont.face = QStringLiteral("Tahoma");
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_colors[i] = defaultColor(i);
    m_itemFont.color = defaultFontColor();
    m_headerFont = m_itemFont;
    m_headerFont.bold = true;

    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(expandedHeight());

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
    m_hotItem = -1;
    m_pressedItem = -1;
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
    rollTo(collapsed, false);
    emit changed();
}

bool XPBar::isItemChecked(int index) const
{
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
    return QRect(width - kRollRightMargin - RollButtonSize,
                 HeaderTop + (HeaderHeight - RollButtonSize) / 2, RollButtonSize,
                 RollButtonSize);
}

QRect XPBar::itemRect(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QRect();
    return QRect(kItemSideMargin, HeaderTop + HeaderHeight + ItemsGap + index * ItemHeight,
                 width() - 2 * kItemSideMargin, ItemHeight);
}

QRect XPBar::captionRect() const
{
    return captionRectFor(width());
}

QRect XPBar::captionRectFor(int width) const
{
    const int left = (m_icon.isNull() ? 0 : IconSize) + kCaptionMargin;
    return QRect(left, HeaderTop, rollButtonRectFor(width).left() - 4 - left, HeaderHeight);
}

QRect XPBar::bodyRect() const
{
    const int top = HeaderTop + HeaderHeight;
    return height() > top ? QRect(0, top, width(), height() - top) : QRect();
}

QVector<QRect> XPBar::visibleItemRects() const
{
    QVector<QRect> rows;
    if (m_collapsed)
        return rows;
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect row = itemRect(i);
        if (row.bottom() < height())
            rows.append(row);
    }
    return rows;
}

QVector<QRect> XPBar::colorPartRects(ColorRole role) const
{
    switch (role) {
    case ColorRole::BodyBorder:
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
        return m_showItemFrame ? visibleItemRects() : QVector<QRect>();
    case ColorRole::Separator:
        break;
    }
    return {};
}

QVector<QRect> XPBar::hotTrackRects() const
{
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
    return HeaderTop + HeaderHeight + ItemsGap + int(m_items.size()) * ItemHeight
        + BottomMargin;
}

QSize XPBar::sizeHint() const
{
    return QSize(225, m_collapsed ? CollapsedHeight : expandedHeight());
}

QColor XPBar::qColor(ColorRole role) const
{
    const size_t i = size_t(role);
    return toQColor(m_colors[i], plainColor(defaultColor(i)));
}

QColor XPBar::hotTrackQColor() const
{
    return toQColor(m_hotTrackColor, plainColor(defaultHotTrack()));
}

const QImage &XPBar::headerGradient(int width) const
{
    const ColorValue from = m_colors[size_t(ColorRole::GradientFrom)];
    const ColorValue to = m_colors[size_t(ColorRole::GradientTo)];
    if (m_gradientCache.width() == width && from == m_gradientFrom && to == m_gradientTo)
        return m_gradientCache;

    m_gradientFrom = from;
    m_gradientTo = to;
    m_gradientCache = QImage(width, HeaderHeight, QImage::Format_ARGB32_Premultiplied);

    const QColor c0 = qColor(ColorRole::GradientFrom);
    const QColor c1 = qColor(ColorRole::GradientTo);
    std::array<QRgb, kGradientSteps> steps;
    for (int k = 0; k < kGradientSteps; ++k) {
        const double t = double(k) / (kGradientSteps - 1);
        steps[size_t(k)] = qRgb(int(std::lround(c0.red() + (c1.red() - c0.red()) * t)),
                                int(std::lround(c0.green() + (c1.green() - c0.green()) * t)),
                                int(std::lround(c0.blue() + (c1.blue() - c0.blue()) * t)));
    }
    // The dither repeats every four rows: those four are worked out, and every row copies one.
    const double scale = width > 1 ? double(kGradientSteps - 1) / (width - 1) : 0.0;
    std::array<std::vector<QRgb>, 4> pattern;
    for (int y = 0; y < 4; ++y) {
        std::vector<QRgb> &row = pattern[size_t(y)];
        row.resize(size_t(width));
        for (int x = 0; x < width; ++x) {
            const double pos = x * scale;
            int k = int(pos);
            // Pixels between two steps take the next step where the fraction beats the
            // dither threshold, so the bands blend instead of showing hard edges.
            if (k < kGradientSteps - 1 && (pos - k) * 16.0 > kBayer[y][x & 3] + 0.5)
                ++k;
            row[size_t(x)] = steps[size_t(k)];
        }
    }
    for (int y = 0; y < HeaderHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_gradientCache.scanLine(y));
        std::copy(pattern[size_t(y & 3)].cbegin(), pattern[size_t(y & 3)].cend(), line);
        for (int x = 0; x < std::min(width, 3); ++x) {
            if (outsideCorner(x, y, width))
                line[x] = 0;
            if (outsideCorner(width - 1 - x, y, width))
                line[width - 1 - x] = 0;
        }
    }
    return m_gradientCache;
}

void XPBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void XPBar::paint(QPainter &p, const QRect &r) const
{
    if (r.width() < 8 || r.height() <= 0)   // too narrow for the rounded header
        return;
    p.save();
    p.translate(r.topLeft());
    p.setClipRect(QRect(0, 0, r.width(), r.height()), Qt::IntersectClip);
    paintBody(p, r.width(), r.height());
    paintHeader(p, r.width());
    p.restore();
}

void XPBar::paintHeader(QPainter &p, int width) const
{
    p.drawImage(0, HeaderTop, headerGradient(width));

    // The frame is set pixel by pixel so its rounded corners stay crisp at any width.
    const QColor border = qColor(ColorRole::Border);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (onCornerBorder(x, y, width)) {
                p.fillRect(x, HeaderTop + y, 1, 1, border);
                p.fillRect(width - 1 - x, HeaderTop + y, 1, 1, border);
            }
        }
    }
    p.fillRect(3, HeaderTop, width - 6, 1, border);
    p.fillRect(0, HeaderTop + 3, 1, HeaderHeight - 3, border);
    p.fillRect(width - 1, HeaderTop + 3, 1, HeaderHeight - 3, border);
    p.fillRect(0, HeaderTop + HeaderHeight - 1, width, 1, border);

    paintRollButton(p, rollButtonRectFor(width));

    const bool hasIcon = !m_icon.isNull();
    if (hasIcon)
        p.drawPixmap(QRect(0, 0, IconSize, IconSize), m_icon);

    if (!m_caption.isEmpty()) {
        const QRect textRect = captionRectFor(width);
        if (textRect.width() > 0) {
            const QFont font = previewpaint::pixelFont(m_headerFont);
            p.setFont(font);
            p.setPen(m_headerHot ? hotTrackQColor()
                                 : toQColor(m_headerFont.color, plainColor(defaultFontColor())));
            const QString text = QFontMetrics(font).elidedText(m_caption, Qt::ElideRight, textRect.width());
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
}

void XPBar::paintRollButton(QPainter &p, const QRect &r) const
{
    const int picture = m_collapsed ? 0 : 1;
    if (picture < m_rollImages.size() && !m_rollImages[picture].isNull()) {
        const QPixmap &pm = m_rollImages[picture];
        const QSize size = pm.deviceIndependentSize().toSize();
        if (size == r.size())
            p.drawPixmap(r.topLeft(), pm);
        else
            p.drawPixmap(r, pm);
        return;
    }

    // Built-in glyph: a round button with two chevrons pointing the way the bar will roll.
    const bool pressed = m_headerPressed && m_headerHot;
    const bool hot = m_headerHot;
    const QColor ring = hot ? QColor(0x8E, 0xA9, 0xE8) : QColor(0xB8, 0xC8, 0xEE);
    const QColor face = pressed ? QColor(0xDC, 0xE6, 0xFA) : QColor(0xFF, 0xFF, 0xFF);
    const QColor glyph = pressed ? QColor(0x16, 0x44, 0x9C)
                                 : hot ? QColor(0x42, 0x8E, 0xFF) : QColor(0x21, 0x5D, 0xC6);

    const QRect circle = r.adjusted(-1, -1, 1, 1);   // 17 x 17, odd so the glyph centres
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ring, 1.0));
    p.setBrush(face);
    p.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();

    const int shift = pressed ? 1 : 0;
    const int cx = circle.left() + circle.width() / 2 + shift;
    const int top = circle.top() + (circle.height() - 9) / 2 + shift;
    const bool pointUp = !m_collapsed;
    for (int chevron = 0; chevron < 2; ++chevron) {
        const int y0 = top + chevron * 4;
        for (int row = 0; row < 4; ++row) {
            const int spread = pointUp ? row : 3 - row;
            const int y = y0 + row;
            p.fillRect(cx - spread, y, 1, 2, glyph);
            p.fillRect(cx + spread, y, 1, 2, glyph);
        }
    }
}

void XPBar::paintBody(QPainter &p, int width, int height) const
{
    const int top = HeaderTop + HeaderHeight;
    if (height <= top)
        return;
    const QRect body(0, top, width, height - top);
    p.fillRect(body, qColor(ColorRole::Body));

    const bool outline = !m_collapsed
        && m_colors[size_t(ColorRole::BodyBorder)] != m_colors[size_t(ColorRole::Body)];
    if (outline) {
        const QColor c = qColor(ColorRole::BodyBorder);
        p.fillRect(0, top, 1, body.height(), c);
        p.fillRect(width - 1, top, 1, body.height(), c);
        p.fillRect(0, height - 1, width, 1, c);
    }

    // Rows below the current height are clipped away, so items slide under the bottom
    // edge while the bar rolls.
    if (m_items.isEmpty())
        return;

    bool anyPicture = false;
    for (const Item &item : m_items)
        anyPicture = anyPicture || item.imageIndex >= 0;
    const int textLeft = kItemSideMargin + kItemPictureLeft
        + (anyPicture ? kItemPictureSize + kItemTextGap : 0);

    p.save();
    p.setClipRect(body.adjusted(1, 0, -1, -1), Qt::IntersectClip);
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect row(kItemSideMargin, top + ItemsGap + i * ItemHeight,
                        width - 2 * kItemSideMargin, ItemHeight);
        if (row.top() >= height)
            break;
        paintItem(p, i, row, textLeft);
    }
    p.restore();
}

void XPBar::paintItem(QPainter &p, int index, const QRect &row, int textLeft) const
{
    const Item &item = m_items[index];
    const bool hot = index == m_hotItem;

    if (m_showItemFrame && (hot || item.checked)) {
        const QRect frame = row.adjusted(0, 1, 0, -1);
        const QColor fill = hot ? qColor(ColorRole::Focused) : qColor(ColorRole::Checked);
        const QColor edge = hot ? qColor(ColorRole::FocusedFrame)
                                : qColor(ColorRole::CheckedFrame);
        p.fillRect(frame, fill);
        p.fillRect(frame.left(), frame.top(), frame.width(), 1, edge);
        p.fillRect(frame.left(), frame.bottom(), frame.width(), 1, edge);
        p.fillRect(frame.left(), frame.top(), 1, frame.height(), edge);
        p.fillRect(frame.right(), frame.top(), 1, frame.height(), edge);
    }

    if (item.imageIndex >= 0 && item.imageIndex < m_itemImages.size()) {
        const QPixmap &pm = m_itemImages[item.imageIndex];
        if (!pm.isNull()) {
            const QRect target(row.left() + kItemPictureLeft,
                               row.top() + (row.height() - kItemPictureSize) / 2,
                               kItemPictureSize, kItemPictureSize);
            if (pm.deviceIndependentSize().toSize() == target.size())
                p.drawPixmap(target.topLeft(), pm);
            else
                p.drawPixmap(target, pm);
        }
    }

    QFont font = previewpaint::pixelFont(m_itemFont);
    font.setUnderline(hot);
    p.setFont(font);
    p.setPen(hot ? hotTrackQColor() : toQColor(m_itemFont.color, plainColor(defaultFontColor())));
    const QRect textRect(textLeft, row.top(), row.right() - 2 - textLeft, row.height());
    if (textRect.width() <= 0)
        return;
    const QString text = QFontMetrics(font).elidedText(item.caption, Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void XPBar::updateHover(const QPoint &pos)
{
    const bool headerHot = headerRect().contains(pos);
    const int hotItem = itemAt(pos);
    if (headerHot == m_headerHot && hotItem == m_hotItem)
        return;
    m_headerHot = headerHot;
    m_hotItem = hotItem;
    if (headerHot || hotItem >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void XPBar::clearHover()
{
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
    updateHover(pos);
    if (m_headerHot) {
        m_headerPressed = true;
        update(rollButtonRect().adjusted(-2, -2, 2, 2));
    } else {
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
    const bool headerPressed = m_headerPressed;
    const int pressedItem = m_pressedItem;
    m_headerPressed = false;
    m_pressedItem = -1;
    updateHover(pos);
    if (headerPressed) {
        update(rollButtonRect().adjusted(-2, -2, 2, 2));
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
    Item &item = m_items[index];
    if (!item.checkable)
        return;
    item.checked = !item.checked;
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
    if (collapsed)
        m_hotItem = -1;
    const int target = collapsed ? CollapsedHeight : expandedHeight();
    m_rollAnimation->stop();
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
