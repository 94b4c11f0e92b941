/*
 * Draws and drives the preview's navigation-pane tool panel: a header band with a grabber, a
 * drop-down caption button and a close button, over a gradient body. Setters store colours, font
 * and caption through setElementProperty, and painting reads them back through paintColor. Mouse
 * handlers track which header part is hovered and pressed, and paintButtonFace reads those to
 * choose a hot or pressed face. A set drop-down menu takes over resetting the pressed state
 * through its aboutToHide signal. Docked children are restacked on the panel's resize and, through
 * an event filter, on each child's resize, show or hide.
 */
#include "NavPaneToolPanel.h"

#include "ColorValueQt.h"
#include "ElementProperty.h"
#include "FixedLooks.h"
#include "PreviewPaint_p.h"
#include "SkinSlots.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vsc {

namespace {

// The close button sits at the header's right end, and the drop-down button runs up to it,
// so the header's uncovered strip at the right is all buttons.
constexpr int CloseSize = 18;
// The close button is flush with the right edge.
constexpr int CloseRightGap = 0;
constexpr int DropDownLeft = 10;
constexpr int BevelSteps = 3;
constexpr int GrabberLeft = 4;
// (29 - 15) / 2 = 7, which centres the 15-pixel grabber in the header.
constexpr int GrabberTop = (NavPaneToolPanel::HeaderHeight - 15) / 2;
constexpr int GrabberDotPitch = 4;

// The panel's colours start as the skin's defaults, lines 1 to 18.
const std::array<ColorValue, NavPaneToolPanel::ColorCount> &defaultColors()
{
    // Built once on first use. Role i takes the default of skin line i + 1, matching ColorRole's
    // order.
    static const auto colors = [] {
        std::array<ColorValue, NavPaneToolPanel::ColorCount> c{};
        for (int i = 0; i < NavPaneToolPanel::ColorCount; ++i)
            c[size_t(i)] = slotDefaultColor(i + 1);
        return c;
    }();
    return colors;
}

// Fixed looks of the two header buttons (Office-style hot and pressed faces).
const QColor HotFrom = QColor::fromRgb(HeaderButtonHoverFromRgb);
const QColor HotTo = QColor::fromRgb(HeaderButtonHoverToRgb);
const QColor PressedFrom(0xFE, 0x91, 0x4E);
const QColor PressedTo(0xFF, 0xD3, 0x8E);
const QColor ButtonFrame(0x00, 0x00, 0x80);
const QColor GlyphColor(0x1A, 0x1A, 0x1A);

} // namespace

// Colours start at the skin defaults, and the font at the start face, 8 pt, bold.
NavPaneToolPanel::NavPaneToolPanel(QWidget *parent)
    : QWidget(parent)
    , m_colors(defaultColors())
    , m_font{QString::fromLatin1(ToolPanelStartFace), 8, true, 0x00040404}
{
    // Tracking is needed so hover faces follow the pointer with no button held.
    setMouseTracking(true);
    // Paint fills the header and the body gradient over every pixel, so Qt can skip erasing the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NavPaneToolPanel::setColor(ColorRole role, ColorValue value)
{
    // An equal value does nothing; see setElementProperty.
    ColorValue &held = m_colors[size_t(role)];
    setElementProperty(*this, held, value);
}

void NavPaneToolPanel::setElementFont(const ElementFont &font)
{
    setElementProperty(*this, m_font, font);
}

void NavPaneToolPanel::setCaption(const QString &caption)
{
    setElementProperty(*this, m_caption, caption);
}

void NavPaneToolPanel::setDropDownMenu(QMenu *menu)
{
    if (m_menu == menu)
        return;
    // Dropping the old menu's connections stops its aboutToHide from resetting this panel's
    // pressed state.
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
    m_menu = menu;
    if (m_menu) {
        // Release skips resetting while the menu is open, so the pressed drop-down look is cleared
        // only when the menu hides.
        connect(m_menu, &QMenu::aboutToHide, this, [this] {
            if (m_pressed == Part::DropDown) {
                m_pressed = Part::None;
                update();
            }
        });
    }
}

void NavPaneToolPanel::addDockedWidget(QWidget *child)
{
    // A null child, or one already docked, is ignored.
    if (!child || m_docked.contains(child))
        return;
    child->setParent(this);
    // The filter restacks the panel when the child resizes, shows or hides.
    child->installEventFilter(this);
    m_docked.append(child);
    restack();
    child->show();
}

QRect NavPaneToolPanel::dockArea() const
{
    // At 200 × 300 this gives (2, 40, 196, 258).
    return QRect(DockMargin, DockTop, width() - 2 * DockMargin, height() - DockTop - DockMargin);
}

QRect NavPaneToolPanel::closeButtonRect() const
{
    // At width 200 the button is at x 182, y (29 - 18) / 2 = 5, 18 pixels square.
    return QRect(width() - CloseRightGap - CloseSize, (HeaderHeight - CloseSize) / 2, CloseSize,
                 CloseSize);
}

QRect NavPaneToolPanel::dropDownButtonRect() const
{
    const QRect close = closeButtonRect();
    // It runs from x 10 to the close button's left edge, inset 3 pixels top and bottom. At width
    // 200 it is 172 × 23.
    return QRect(DropDownLeft, 3, close.left() - DropDownLeft, HeaderHeight - 6);
}

QRect NavPaneToolPanel::colorPartRect(ColorRole role) const
{
    // Roles not listed, such as the button colours, paint nothing here and get an empty rect.
    switch (role) {
    case ColorRole::ToolPanelColorFrom:
    case ColorRole::ToolPanelColorTo:
        return QRect(0, HeaderHeight, width(), height() - HeaderHeight);
    case ColorRole::ToolPanelHeaderColorFrom:
        return QRect(0, 0, width(), HeaderHeight);
    case ColorRole::ToolPanelHeaderColorTo:   // the band and the bevel steps below it
        return QRect(0, 0, width(), HeaderHeight + BevelSteps);
    case ColorRole::HeaderColorTo:
        // HeaderColorTo paints only the top-left pixel.
        return QRect(0, 0, 1, 1);
    case ColorRole::FrameColor:
        // The grabber dots and their white copies one pixel down and right: 3 wide and 4 × 4 - 1 =
        // 15 tall.
        return QRect(GrabberLeft, GrabberTop, 3, 4 * GrabberDotPitch - 1);
    default:
        return QRect();
    }
}

void NavPaneToolPanel::restack()
{
    // Children keep their own heights and stack from DockTop, spanning the dock width. Deleted or
    // hidden children take no room, and nothing is clipped to the dock area's bottom.
    int y = DockTop;
    const int w = width() - 2 * DockMargin;
    for (const QPointer<QWidget> &child : std::as_const(m_docked)) {
        if (!child || child->isHidden())
            continue;
        child->setGeometry(DockMargin, y, w, child->height());
        y += child->height();
    }
}

bool NavPaneToolPanel::eventFilter(QObject *watched, QEvent *event)
{
    // ShowToParent and HideToParent matter because restack leaves hidden children out. The event
    // still goes on to the base filter.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        for (const QPointer<QWidget> &child : std::as_const(m_docked)) {
            if (child == watched) {
                restack();
                break;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void NavPaneToolPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Docked widths follow the panel's width.
    restack();
}

QColor NavPaneToolPanel::paintColor(ColorRole role) const
{
    // The role's default, then white, are given to toQColor for a held value it cannot draw.
    const ColorValue fallback = defaultColors()[size_t(role)];
    return toQColor(m_colors[size_t(role)], toQColor(fallback, Qt::white));
}

void NavPaneToolPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void NavPaneToolPanel::paint(QPainter &p, const QRect &rect) const
{
    p.save();
    // Painting moves to `rect`'s corner, so the same drawing serves paintEvent and a paint into
    // another target.
    p.translate(rect.topLeft());
    const int w = rect.width();
    const int h = rect.height();

    // The body gradient lies below the header. The header and its bevel are drawn over it.
    previewpaint::verticalGradient(p, QRect(0, HeaderHeight, w, h - HeaderHeight),
                                   paintColor(ColorRole::ToolPanelColorFrom),
                                   paintColor(ColorRole::ToolPanelColorTo));
    paintHeader(p);
    p.restore();
}

void NavPaneToolPanel::paintHeader(QPainter &p) const
{
    const int w = width();
    const QColor headerTo = paintColor(ColorRole::ToolPanelHeaderColorTo);
    previewpaint::verticalGradient(p, QRect(0, 0, w, HeaderHeight),
                                   paintColor(ColorRole::ToolPanelHeaderColorFrom), headerTo);

    // Steps under the band round the body's upper corners into the header.
    for (int step = 0; step < BevelSteps; ++step) {
        // Lengths 3, 2, 1 down the first three body rows, at both corners.
        const int len = BevelSteps - step;
        p.fillRect(QRect(0, HeaderHeight + step, len, 1), headerTo);
        p.fillRect(QRect(w - len, HeaderHeight + step, len, 1), headerTo);
    }
    // This pixel is drawn last, so it sits over the header gradient.
    p.fillRect(QRect(0, 0, 1, 1), paintColor(ColorRole::HeaderColorTo));

    // Grabber: four dots, each with a white copy behind it one pixel down and right.
    const QColor frame = paintColor(ColorRole::FrameColor);
    for (int i = 0; i < 4; ++i) {
        const int y = GrabberTop + GrabberDotPitch * i;
        // The white copy goes first, so the dot covers the part where they overlap.
        p.fillRect(QRect(GrabberLeft + 1, y + 1, 2, 2), Qt::white);
        p.fillRect(QRect(GrabberLeft, y, 2, 2), frame);
    }

    // Drop-down button with the caption.
    const QRect dd = dropDownButtonRect();
    paintButtonFace(p, dd, Part::DropDown);
    const int arrowW = 7;
    const int arrowRight = dd.right() - 5;
    // The text runs from 6 pixels inside the button to 4 pixels short of the arrow. For a button
    // at x 10, 172 wide: right 181, arrowRight 176, text x 16, width 176 - 7 - 4 - 16 = 149.
    const QRect textRect(dd.left() + 6, dd.top(), arrowRight - arrowW - 4 - (dd.left() + 6),
                         dd.height());
    const QFont font = previewpaint::pixelFont(m_font);
    p.setFont(font);
    p.setPen(toQColor(m_font.color, QColor(4, 4, 4)));
    const QString shown = QFontMetrics(font).elidedText(m_caption, Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);

    const int arrowTop = dd.top() + (dd.height() - 4) / 2;
    // Rows 7, 5, 3 and 1 pixels wide, each moved in one pixel, form a downward triangle.
    for (int row = 0; row < 4; ++row)
        p.fillRect(QRect(arrowRight - arrowW + 1 + row, arrowTop + row, arrowW - 2 * row, 1),
                   GlyphColor);

    // Close button: a cross drawn pixel by pixel, two pixels thick.
    const QRect close = closeButtonRect();
    paintButtonFace(p, close, Part::Close);
    const int cx = close.left() + 5;
    const int cy = close.top() + 5;
    // Each of the 8 rows puts a 2-pixel run on both diagonals. They cross between rows 3 and 4.
    for (int i = 0; i < 8; ++i) {
        p.fillRect(QRect(cx + i, cy + i, 2, 1), GlyphColor);
        p.fillRect(QRect(cx + 6 - i, cy + i, 2, 1), GlyphColor);
    }
}

void NavPaneToolPanel::paintButtonFace(QPainter &p, const QRect &r, Part part) const
{
    // The close button looks pressed only while the pointer is still over it. The drop-down keeps
    // its pressed look off the button while its menu is open. With neither pressed nor hot, the
    // header shows through.
    const bool pressed = m_pressed == part && (m_hover == part || part == Part::DropDown);
    const bool hot = m_hover == part;
    if (!pressed && !hot)
        return;
    previewpaint::verticalGradient(p, r, pressed ? PressedFrom : HotFrom,
                                   pressed ? PressedTo : HotTo);
    p.setPen(ButtonFrame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

NavPaneToolPanel::Part NavPaneToolPanel::partAt(const QPoint &pos) const
{
    // The close button is tested first. Everything else inside the widget, header or body, is
    // Surface.
    if (!rect().contains(pos))
        return Part::None;
    if (closeButtonRect().contains(pos))
        return Part::Close;
    if (dropDownButtonRect().contains(pos))
        return Part::DropDown;
    return Part::Surface;
}

void NavPaneToolPanel::setHoverPart(Part part)
{
    // Only the buttons light up, so the surface counts as no hover. Hover changes repaint only the
    // header.
    if (part == Part::Surface)
        part = Part::None;
    if (m_hover == part)
        return;
    m_hover = part;
    update(QRect(0, 0, width(), HeaderHeight));
}

void NavPaneToolPanel::mouseMoveEvent(QMouseEvent *event)
{
    setHoverPart(partAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void NavPaneToolPanel::leaveEvent(QEvent *event)
{
    setHoverPart(Part::None);
    QWidget::leaveEvent(event);
}

void NavPaneToolPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Part part = partAt(event->position().toPoint());
    // Any part, even Surface or None, is recorded so release can match it. Only the buttons need a
    // repaint.
    m_pressed = part;
    if (part == Part::DropDown || part == Part::Close)
        update(QRect(0, 0, width(), HeaderHeight));
    if (part == Part::DropDown && m_menu) {
        const QRect dd = dropDownButtonRect();
        // The menu opens just under the button's bottom-left corner.
        m_menu->popup(mapToGlobal(QPoint(dd.left(), dd.bottom() + 1)));
    }
    event->accept();
}

void NavPaneToolPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Part pressed = m_pressed;
    const Part released = partAt(event->position().toPoint());
    if (pressed == Part::DropDown && m_menu && m_menu->isVisible())
        return;   // the open menu resets the pressed look when it closes
    m_pressed = Part::None;
    if (pressed == Part::DropDown || pressed == Part::Close)
        update(QRect(0, 0, width(), HeaderHeight));
    // A click needs press and release on the same part: Surface emits clicked, and Close emits
    // closeClicked. A drop-down release emits nothing, because the menu opened on press.
    if (pressed == released) {
        if (released == Part::Surface)
            emit clicked();
        else if (released == Part::Close)
            emit closeClicked();
    }
    event->accept();
}

void NavPaneToolPanel::contextMenuEvent(QContextMenuEvent *event)
{
    // Without a menu the event goes to QWidget, so a parent can handle it.
    if (!m_menu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    m_menu->popup(event->globalPos());
    event->accept();
}

} // namespace vsc
