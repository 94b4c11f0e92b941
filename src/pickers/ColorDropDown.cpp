/*
 * A frameless popup palette made of an optional "Автоматически" entry, a grid of the standard
 * swatches in rows of Columns, a divider, and an "Другой" entry with the custom colour's swatch
 * beside it. Every part is addressed by an index (AutomaticEntry, FirstSwatch up to OtherEntry,
 * NoEntry), and indexRect and indexAt map between those indexes and pixels. Both rely on the chain
 * gridTop, gridBottom, otherTop, which moves up when Automatic is not offered. The highlight
 * follows the mouse or moveHighlight. While the popup is shown, an application-wide event filter
 * closes it on outside presses, wheels, deactivation or changes to the owner's window. A release
 * hides it and emits activated for the entry under the pointer.
 */
#include "ColorDropDown.h"

#include "ColorValueQt.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace vsc {

namespace {

// Pairs a swatch's value, which entryOfColor compares with the current colour, with the name shown
// as its tooltip.
struct StandardColor
{
    ColorValue value;   // 0x00BBGGRR
    const char *name;
};

// Row by row, as the palette shows them.
constexpr std::array<StandardColor, ColorDropDown::SwatchCount> kStandardColors = {{
    {0x000000, "Black"},      {0x003399, "Brown"},       {0x003333, "Olive Green"},
    {0x003300, "Dark Green"}, {0x663300, "Dark Teal"},   {0x800000, "Dark Blue"},
    {0x993333, "Indigo"},     {0x333333, "Gray 80%"},

    {0x000080, "Dark Red"},   {0x0066FF, "Orange"},      {0x008080, "Dark Yellow"},
    {0x008000, "Green"},      {0x808000, "Teal"},        {0xFF0000, "Blue"},
    {0x996666, "Blue Gray"},  {0x808080, "Gray 50%"},

    {0x0000FF, "Red"},        {0x0099FF, "Light Orange"}, {0x00CC99, "Lime"},
    {0x669933, "Sea Green"},  {0x999933, "Aqua"},        {0xFF6633, "Light Blue"},
    {0x800080, "Violet"},     {0x999999, "Gray 40%"},

    {0xFF00FF, "Pink"},       {0x00CCFF, "Gold"},        {0x00FFFF, "Yellow"},
    {0x00FF00, "Bright Green"}, {0xFFFF00, "Turquoise"}, {0xF0CAA6, "Sky blue"},
    {0x663399, "Plum"},       {0xC0C0C0, "Gray 25%"},

    {0xCC99FF, "Rose"},       {0x99CCFF, "Tan"},         {0x99FFFF, "Light Yellow"},
    {0xCCFFCC, "Light Green"}, {0xFFFFCC, "Light Turquoise"}, {0xFFCC99, "Pale Blue"},
    {0xFF99CC, "Lavender"},   {0xFFFFFF, "White"},
}};

// kMargin insets the content on every side, kCell is the square each swatch fills, and
// kEntryHeight is the height of the text entries. kGap is the space after Automatic and before the
// custom swatch, and kDividerGap is the band between the grid and Other where the divider is
// drawn.
constexpr int kMargin = 3;
constexpr int kCell = 18;
constexpr int kEntryHeight = 22;
constexpr int kGap = 3;
constexpr int kDividerGap = 7;
constexpr int kRows = ColorDropDown::SwatchCount / ColorDropDown::Columns;
constexpr int kInnerWidth = ColorDropDown::Columns * kCell;
// Without "Автоматически" the grid moves up into its place.
constexpr int kAutomaticHeight = kEntryHeight + kGap;
constexpr int kWidth = kInnerWidth + 2 * kMargin;

// Swatch indexes run from FirstSwatch up to, but not including, OtherEntry, so kStandardColors[i]
// has index FirstSwatch + i.
bool isSwatch(int index)
{
    return index >= ColorDropDown::FirstSwatch && index < ColorDropDown::OtherEntry;
}

} // namespace

// A tool-tip window shown without activation and taking no focus, so the window beneath keeps
// keyboard focus. WA_AlwaysShowToolTips lets swatch names appear even though this window is never
// active, and mouse tracking lets hovering move the highlight.
ColorDropDown::ColorDropDown(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_owner(owner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(sizeHint());
}

// Every index that is not a swatch, including AutomaticEntry and OtherEntry, gives
// DefaultColorMarker, which entryOfColor maps back to AutomaticEntry.
ColorValue ColorDropDown::valueAt(int index)
{
    if (isSwatch(index))
        return kStandardColors[std::size_t(index - FirstSwatch)].value;
    return DefaultColorMarker;
}

QString ColorDropDown::hintAt(int index)
{
    if (isSwatch(index))
        return QString::fromLatin1(kStandardColors[std::size_t(index - FirstSwatch)].name);
    if (index == AutomaticEntry)
        return automaticText();
    if (index == OtherEntry)
        return otherText();
    return QString();
}

QString ColorDropDown::automaticText()
{
    return QStringLiteral("Автоматически");
}

QString ColorDropDown::otherText()
{
    return QStringLiteral("Другой");
}

// An empty rectangle for a hidden Automatic entry or an unknown index, so
// update(indexRect(NoEntry)) repaints nothing. Swatch i sits at column i % Columns and row i /
// Columns. Other is narrowed by kEntryHeight + kGap to leave room for the custom swatch.
QRect ColorDropDown::indexRect(int index) const
{
    if (index == AutomaticEntry && !m_automaticOffered)
        return QRect();
    if (index == AutomaticEntry)
        return QRect(kMargin, kMargin, kInnerWidth, kEntryHeight);
    if (isSwatch(index)) {
        const int i = index - FirstSwatch;
        return QRect(kMargin + (i % Columns) * kCell, gridTop() + (i / Columns) * kCell, kCell,
                     kCell);
    }
    if (index == OtherEntry)
        return QRect(kMargin, otherTop(), kInnerWidth - kEntryHeight - kGap, kEntryHeight);
    return QRect();
}

// The inverse of indexRect. Example with Automatic offered, where gridTop is 3 + 25 = 28: the
// point (3 + 40, 28 + 20) is row 1, column 2, giving FirstSwatch + Columns + 2. The gaps, the
// divider band and the custom swatch give NoEntry.
int ColorDropDown::indexAt(const QPoint &pos) const
{
    const int x = pos.x() - kMargin;
    if (x < 0 || x >= kInnerWidth)
        return NoEntry;
    if (m_automaticOffered && pos.y() >= kMargin && pos.y() < kMargin + kEntryHeight)
        return AutomaticEntry;
    if (pos.y() >= gridTop() && pos.y() < gridBottom())
        return FirstSwatch + ((pos.y() - gridTop()) / kCell) * Columns + x / kCell;
    if (pos.y() >= otherTop() && pos.y() < otherTop() + kEntryHeight
        && x < kInnerWidth - kEntryHeight - kGap)
        return OtherEntry;
    return NoEntry;
}

// A kEntryHeight square at the right end of Other's row; the kGap between the two stays empty.
QRect ColorDropDown::customSwatchRect() const
{
    return QRect(kMargin + kInnerWidth - kEntryHeight, otherTop(), kEntryHeight, kEntryHeight);
}

// Below the anchor with left edges aligned, kept inside available. If the popup is wider than the
// space left, it moves left, but never past available.left(). If it does not fit below, it goes
// above the anchor when that fits, else as low as fits. Example: available bottom 1079, anchor top
// 980 and bottom 1000, height 150: 1001 + 150 > 1080, so y = 980 - 150 = 830.
QPoint ColorDropDown::placement(const QRect &anchor, const QSize &size, const QRect &available)
{
    int x = anchor.left();
    if (x + size.width() > available.right() + 1)
        x = available.right() + 1 - size.width();
    x = std::max(x, available.left());

    int y = anchor.bottom() + 1;
    if (y + size.height() > available.bottom() + 1) {
        const int above = anchor.top() - size.height();
        y = above >= available.top()
                ? above
                : std::max(available.top(), available.bottom() + 1 - size.height());
    }
    return QPoint(x, y);
}

// Repaints the old and the new current entries so the current frame moves; a colour that is not in
// the palette maps to NoEntry, an empty rectangle.
void ColorDropDown::setCurrentColor(ColorValue value)
{
    if (m_current == value)
        return;
    const int before = entryOfColor(m_current);
    m_current = value;
    update(indexRect(before));
    update(indexRect(entryOfColor(m_current)));
}

void ColorDropDown::setCustomColor(ColorValue value)
{
    if (m_custom == value)
        return;
    m_custom = value;
    update(customSwatchRect());
}

// Out-of-range indexes, and Automatic while it is hidden, become NoEntry. m_column remembers the
// last swatch column, so that Up from Other and Down from Automatic return to it.
void ColorDropDown::setHighlighted(int index)
{
    if (index < NoEntry || index >= EntryCount || (index == AutomaticEntry && !m_automaticOffered))
        index = NoEntry;
    if (m_highlighted == index)
        return;
    update(indexRect(m_highlighted));
    m_highlighted = index;
    if (isSwatch(index))
        m_column = (index - FirstSwatch) % Columns;
    update(indexRect(m_highlighted));
}

// Returns false for keys it does not handle. Left and Right step through the indexes in order,
// across row ends, and stop at Automatic and Other. From nothing, Left and Up start at Other, and
// Right and Down start at Automatic. Up from the top row goes to Automatic, and Down from the
// bottom row goes to Other.
bool ColorDropDown::moveHighlight(int key)
{
    const int h = m_highlighted;
    int next = h;
    switch (key) {
    case Qt::Key_Left:
        next = h == NoEntry ? OtherEntry : std::max(int(AutomaticEntry), h - 1);
        break;
    case Qt::Key_Right:
        next = h == NoEntry ? AutomaticEntry : std::min(int(OtherEntry), h + 1);
        break;
    case Qt::Key_Up:
        if (h == NoEntry)
            next = OtherEntry;
        else if (h == OtherEntry)
            next = FirstSwatch + (kRows - 1) * Columns + m_column;
        else if (isSwatch(h))
            next = h - FirstSwatch < Columns ? int(AutomaticEntry) : h - Columns;
        break;
    case Qt::Key_Down:
        if (h == NoEntry)
            next = AutomaticEntry;
        else if (h == AutomaticEntry)
            next = FirstSwatch + m_column;
        else if (isSwatch(h))
            next = h - FirstSwatch >= (kRows - 1) * Columns ? int(OtherEntry) : h + Columns;
        break;
    default:
        return false;
    }
    // With Automatic hidden, a step onto it leaves the highlight where it was, so Up from a
    // top-row swatch stays put; from nothing it goes to the first swatch instead.
    if (next == AutomaticEntry && !m_automaticOffered)
        next = h == NoEntry || h == AutomaticEntry ? int(FirstSwatch) : h;
    setHighlighted(next);
    return true;
}

// The whole widget is repainted because the automatic colour also fills the Automatic swatch and
// is passed to toQColor for every swatch and for the custom face.
void ColorDropDown::setAutomaticColor(const QColor &color)
{
    if (m_automatic == color)
        return;
    m_automatic = color;
    update();
}

// The anchor is in global coordinates, since it is matched against screens; when its centre lies
// on no screen, the owner's screen is used. m_column is reset before highlighting the current
// entry, so keys start from the first column unless the current colour is a swatch.
void ColorDropDown::popup(const QRect &anchor)
{
    setFont(m_owner->font());
    resize(sizeHint());
    const QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = m_owner->screen();
    move(placement(anchor, size(), screen->availableGeometry()));
    m_column = 0;
    setHighlighted(entryOfColor(m_current));
    show();
    raise();
}

// Height follows the layout chain: with Automatic and R rows it is 3 + 25 + 18R + 7 + 22 + 3 = 60
// + 18R, and without Automatic it is 35 + 18R.
QSize ColorDropDown::sizeHint() const
{
    return QSize(kWidth, otherTop() + kEntryHeight + kMargin);
}

int ColorDropDown::gridTop() const
{
    return kMargin + (m_automaticOffered ? kAutomaticHeight : 0);
}

int ColorDropDown::gridBottom() const
{
    return gridTop() + kRows * kCell;
}

int ColorDropDown::otherTop() const
{
    return gridBottom() + kDividerGap;
}

// The highlight is cleared directly rather than through setHighlighted, since update() repaints
// everything anyway; the resize is needed because the grid moves up by kAutomaticHeight.
void ColorDropDown::setAutomaticOffered(bool offered)
{
    if (m_automaticOffered == offered)
        return;
    m_automaticOffered = offered;
    if (!offered && m_highlighted == AutomaticEntry)
        m_highlighted = NoEntry;
    resize(sizeHint());
    update();
}

// A linear search in which the first matching swatch wins; DefaultColorMarker is checked before
// the swatches.
int ColorDropDown::entryOfColor(ColorValue value) const
{
    if (value == DefaultColorMarker)
        return AutomaticEntry;
    for (std::size_t i = 0; i < kStandardColors.size(); ++i) {
        if (kStandardColors[i].value == value)
            return FirstSwatch + int(i);
    }
    return NoEntry;
}

// The colour is inset 3 px inside its cell. The outline rectangle is shrunk by one pixel because a
// one-pixel pen draws on the right and bottom edges outside the rectangle given.
void ColorDropDown::paintSwatch(QPainter &painter, const QRect &cell, const QColor &color) const
{
    const QRect swatch = cell.adjusted(3, 3, -3, -3);
    painter.fillRect(swatch, color);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

// Fill alpha marks the state: 110 when both highlighted and current, 60 when only highlighted, 35
// when only current. The frame is opaque only when highlighted.
void ColorDropDown::paintEntryFrame(QPainter &painter, int index) const
{
    const bool hot = index == m_highlighted;
    const bool current = index == entryOfColor(m_current);
    if (!hot && !current)
        return;
    const QRect r = indexRect(index);
    QColor frame = palette().color(QPalette::Highlight);
    QColor fill = frame;
    fill.setAlpha(hot && current ? 110 : hot ? 60 : 35);
    painter.fillRect(r, fill);
    if (!hot)
        frame.setAlpha(150);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void ColorDropDown::paint(QPainter &painter, const QRect &rect) const
{
    const QPalette &pal = palette();
    painter.fillRect(rect, pal.color(QPalette::Base));
    painter.setPen(pal.color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));

    // "Автоматически": a small swatch of the automatic colour, then the caption.
    const QRect automatic = indexRect(AutomaticEntry);
    if (m_automaticOffered) {
    paintEntryFrame(painter, AutomaticEntry);
    // The plain Midlight outline is drawn only when paintEntryFrame has drawn no frame here.
    if (m_highlighted != AutomaticEntry && entryOfColor(m_current) != AutomaticEntry) {
        painter.setPen(pal.color(QPalette::Midlight));
        painter.drawRect(automatic.adjusted(0, 0, -1, -1));
    }
    const QRect autoSwatch(automatic.left(), automatic.top() + 2, kCell, kCell);
    paintSwatch(painter, autoSwatch, m_automatic);
    painter.setPen(pal.color(QPalette::Text));
    painter.drawText(automatic.adjusted(kCell, 0, 0, 0), Qt::AlignCenter, automaticText());
    }

    for (int i = FirstSwatch; i < OtherEntry; ++i) {
        const QRect cell = indexRect(i);
        // Cells outside the area being painted are skipped.
        if (!cell.intersects(rect))
            continue;
        paintEntryFrame(painter, i);
        paintSwatch(painter, cell, toQColor(valueAt(i), m_automatic));
    }

    // The divider runs through the middle of the kDividerGap band, at gridBottom + 3.
    const int dividerY = gridBottom() + kDividerGap / 2;
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(kMargin + 2, dividerY, kMargin + kInnerWidth - 3, dividerY);

    const QRect other = indexRect(OtherEntry);
    paintEntryFrame(painter, OtherEntry);
    if (m_highlighted != OtherEntry) {
        painter.setPen(pal.color(QPalette::Midlight));
        painter.drawRect(other.adjusted(0, 0, -1, -1));
    }
    painter.setPen(pal.color(QPalette::Text));
    painter.drawText(other, Qt::AlignCenter, otherText());

    const QRect custom = customSwatchRect();
    const QRect customFace = custom.adjusted(2, 2, -2, -2);
    painter.fillRect(customFace, toQColor(m_custom, m_automatic));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(customFace.adjusted(0, 0, -1, -1));
}

void ColorDropDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

void ColorDropDown::mouseMoveEvent(QMouseEvent *event)
{
    setHighlighted(indexAt(event->position().toPoint()));
}

void ColorDropDown::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A release outside the popup closes it without choosing anything. hide() runs hideEvent at
    // once, so closed is emitted before activated.
    const int index = rect().contains(pos) ? indexAt(pos) : int(NoEntry);
    hide();
    if (index != NoEntry)
        emit activated(index);
}

void ColorDropDown::leaveEvent(QEvent *)
{
    setHighlighted(NoEntry);
}

void ColorDropDown::hideEvent(QHideEvent *)
{
    // Removes the application-wide filter installed when the popup was shown.
    qApp->removeEventFilter(this);
    QToolTip::hideText();
    emit closed();
}

bool ColorDropDown::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // While the popup is visible it watches events sent to every object, to know when to
        // close.
        qApp->installEventFilter(this);
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = indexAt(help->pos());
        if (index == NoEntry)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hintAt(index), this, indexRect(index));
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// Never consumes an event except a press on the owner or its children, which also closes the
// popup. Moves, resizes or hides of the owner's window close it, since the popup stays where it
// was placed.
bool ColorDropDown::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        // Only widgets: the same press reaches their QWindow first.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() == this)
            break;
        hide();
        // A press on the owner only closes, or its arrow would open the palette again.
        return widget == m_owner || m_owner->isAncestorOf(widget);
    }
    case QEvent::Wheel: {
        // Scrolling elsewhere moves the picker away from its palette.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() != this)
            hide();
        break;
    }
    case QEvent::ApplicationDeactivate:
        hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
        if (watched == m_owner->window())
            hide();
        break;
    default:
        break;
    }
    return false;
}

} // namespace vsc
