/*
 * A QMenu that paints itself entirely. A proxy style sizes its items, and paintMenu draws the
 * background, the picture column, the frame, the separators and each item. Role colours come from
 * a shared XPMenuPainter, or from the menu's own fallback painter when none was given, and a
 * change on the shared painter repaints the menu. colorPartRects and hoverShowing answer, for one
 * colour role, where it paints and which item shows it when hovered. Both use the same itemRect
 * and iconRect geometry as the painting, so their answers match what is drawn.
 */
#include "XPPopupMenu.h"

#include "FixedLooks.h"

#include <QAction>
#include <QPainter>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <cmath>

namespace vsc {

namespace {

using Role = XPMenuPainter::ColorRole;

constexpr int kFrameWidth = 1;          // dark outline
constexpr int kMargin = 1;              // white inner line (the column on the left)
constexpr int kTextGap = 8;             // from the column to the caption
constexpr int kRightPad = 20;           // room for a submenu arrow
constexpr int kShortcutGap = 16;
constexpr int kIconSize = 16;

const QColor kBackground(0xF9, 0xF8, 0xF7);
const QColor kText = QColor::fromRgb(MenuItemTextRgb);
const QColor kDisabledText(0x8D, 0x8D, 0x8D);

// Sizes the items for the XP look; XPPopupMenu paints everything itself.
class XPMenuStyle : public QProxyStyle
{
public:
    // These metrics make actionGeometry place items inside the 1 px outline and the 1 px white
    // inner line that paintMenu draws itself, with no extra desktop frame.
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth: return kFrameWidth;
        case PM_MenuHMargin:
        case PM_MenuVMargin: return kMargin;
        case PM_MenuDesktopFrameWidth: return 0;
        case PM_SmallIconSize: return kIconSize;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type != CT_MenuItem)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        // Separators get a fixed height whatever their contents, and width 1 so they never widen
        // the menu.
        if (item && item->menuItemType == QStyleOptionMenuItem::Separator)
            return QSize(1, XPPopupMenu::SeparatorHeight);
        // The width is the picture column, the text gap, the content and the arrow room. kMargin
        // is taken off because the column spans the margin pixel (iconRect starts it at
        // kFrameWidth, one pixel left of the item).
        int width = XPPopupMenu::ColumnWidth - kMargin + kTextGap + size.width() + kRightPad;
        if (item && item->reservedShortcutWidth > 0)
            width += kShortcutGap;
        // Rows are at least ItemHeight tall, or the content height plus 6 when that is larger.
        return QSize(width, std::max(XPPopupMenu::ItemHeight, size.height() + 6));
    }
};

// The shape of a picture, filled with one colour.
QImage silhouette(const QPixmap &pixmap, const QColor &colour)
{
    // A premultiplied ARGB conversion guarantees an alpha channel. SourceIn then keeps each
    // pixel's alpha while replacing its colour, so the fill takes the picture's shape.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

// The classic 7 x 7 check mark, one string per row.
constexpr const char *kCheckMark[7] = {
    "......#",
    ".....##",
    "#...###",
    "##.###.",
    "#####..",
    ".###...",
    "..#....",
};

} // namespace

XPPopupMenu::XPPopupMenu(XPMenuPainter *painter, QWidget *parent)
    : QMenu(parent)
    , m_painter(painter)
{
    // Parented to the menu so it is deleted with it, since QWidget::setStyle does not take
    // ownership.
    auto *style = new XPMenuStyle;
    style->setParent(this);
    setStyle(style);
    // Without a painter nothing is connected, and colours() serves m_fallback instead.
    if (painter)
        connect(painter, &XPMenuPainter::changed, this, [this] { update(); });
}

XPPopupMenu::~XPPopupMenu() = default;

const XPMenuPainter &XPPopupMenu::colours() const
{
    return m_painter ? *m_painter : m_fallback;
}

QFont XPPopupMenu::paintFont() const
{
    // The layout was measured on the screen; keep the text that size on any device.
    QFont f = font();
    // A point-sized font is converted to pixels at the menu's logical DPI, and is never smaller
    // than 1. For example, 9 pt at 96 DPI gives 12 px.
    if (f.pixelSize() <= 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pointSizeF() * logicalDpiY() / 72.0))));
    return f;
}

void XPPopupMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // indexOf gives -1 when no action is active, so no row is drawn hovered.
    paintMenu(p, rect(), int(actions().indexOf(activeAction())));
}

void XPPopupMenu::paintMenu(QPainter &p, const QRect &r, int hoveredIndex) const
{
    const int w = r.width();
    const int h = r.height();
    // A menu 2 px or smaller is all outline with no interior, so nothing is drawn.
    if (w <= 2 || h <= 2)
        return;
    const XPMenuPainter &c = colours();

    p.save();
    p.translate(r.topLeft());
    p.setClipRect(QRect(0, 0, w, h), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, false);

    p.fillRect(QRect(0, 0, w, h), kBackground);
    // The picture column starts just inside the outline and runs its full height.
    p.fillRect(QRect(kFrameWidth, kFrameWidth, ColumnWidth, h - 2 * kFrameWidth),
               c.qColor(Role::ImageBackground));

    const QColor frame(FrameGrey, FrameGrey, FrameGrey);
    p.fillRect(0, 0, w, 1, frame);
    p.fillRect(0, h - 1, w, 1, frame);
    p.fillRect(0, 0, 1, h, frame);
    p.fillRect(w - 1, 0, 1, h, frame);
    // The white inner line is drawn only right of the column and down the right edge. On the left,
    // the column meets the outline directly.
    p.fillRect(1 + ColumnWidth, 1, w - 2 - ColumnWidth, 1, Qt::white);
    p.fillRect(1 + ColumnWidth, h - 2, w - 2 - ColumnWidth, 1, Qt::white);
    p.fillRect(w - 2, 1, 1, h - 2, Qt::white);

    p.setFont(paintFont());
    const QList<QAction *> list = actions();
    for (int i = 0; i < list.size(); ++i) {
        QAction *action = list[i];
        if (!action->isVisible())
            continue;
        const QRect g = actionGeometry(action);
        if (g.isEmpty())
            continue;
        if (action->isSeparator()) {
            // The separator line sits midway down its row and runs from the column's right edge to
            // the white inner line.
            const int y = g.top() + g.height() / 2;
            const int x = kFrameWidth + ColumnWidth;
            p.fillRect(x, y, w - kFrameWidth - kMargin - x, 1, c.qColor(Role::Separator));
            continue;
        }
        // A disabled action under the pointer is painted unhovered.
        paintItem(p, action, itemRect(g, w), w, i == hoveredIndex && action->isEnabled());
    }
    p.restore();
}

QRect XPPopupMenu::itemRect(const QRect &actionGeometry, int menuWidth) const
{
    // Rows are inset by the outline and the white line on each side. For example, a 200 px menu
    // gives x 2 and width 196.
    return QRect(kFrameWidth + kMargin, actionGeometry.top(),
                 menuWidth - 2 * (kFrameWidth + kMargin), actionGeometry.height());
}

QRect XPPopupMenu::iconRect(const QRect &item) const
{
    // The picture column spans the frame's inner edge, one pixel left of the item.
    const QRect column(kFrameWidth, item.top(), ColumnWidth, item.height());
    // The picture is centred in the column, with integer halving rounding any odd leftover toward
    // the top-left.
    return QRect(column.left() + (column.width() - kIconSize) / 2,
                 column.top() + (column.height() - kIconSize) / 2, kIconSize, kIconSize);
}

QVector<QRect> XPPopupMenu::colorPartRects(XPMenuPainter::ColorRole role, int hoveredIndex,
                                           const QSize &size) const
{
    const int w = size.width();
    const QList<QAction *> list = actions();
    QVector<QRect> rects;
    // The image background is one rect whatever the actions are, matching what paintMenu fills.
    if (role == Role::ImageBackground) {
        rects.append(QRect(kFrameWidth, kFrameWidth, ColumnWidth, size.height() - 2 * kFrameWidth));
        return rects;
    }
    for (int i = 0; i < list.size(); ++i) {
        QAction *action = list[i];
        const QRect g = actionGeometry(action);
        if (!action->isVisible() || g.isEmpty())
            continue;
        if (action->isSeparator()) {
            if (role == Role::Separator) {
                const int x = kFrameWidth + ColumnWidth;
                rects.append(QRect(x, g.top() + g.height() / 2, w - kFrameWidth - kMargin - x, 1));
            }
            continue;
        }
        const QRect item = itemRect(g, w);
        const bool hovered = i == hoveredIndex && action->isEnabled();
        // The check box is the icon rect grown 2 px per side, so 16 becomes 20. It is the same box
        // that paintItem hands to paintCheckBox.
        const QRect checkBox = iconRect(item).adjusted(-2, -2, 2, 2);
        switch (role) {
        case Role::CheckedImageBack:
            if (action->isChecked() && !hovered)
                rects.append(checkBox);
            break;
        case Role::CheckedImageBackSelected:
            if (action->isChecked() && hovered)
                rects.append(checkBox);
            break;
        case Role::SelectionFrameBrush:
            if (hovered)
                rects.append(item);
            break;
        // The pen outlines the hovered row and also borders every checked item's box, because
        // paintCheckBox draws its border with it.
        case Role::SelectionFramePen:
            if (hovered)
                rects.append(item);
            if (action->isChecked())
                rects.append(checkBox);
            break;
        // The shadow shows only under the picture of a hovered, unchecked item that has an icon.
        case Role::Shadow:
            if (hovered && !action->isChecked() && !action->icon().isNull())
                rects.append(iconRect(item));
            break;
        default:
            break;
        }
    }
    return rects;
}

// Returns the first visible, enabled, non-separator action that would show the role when hovered.
// For CheckedImageBackSelected that is a checked action. For the frame and shadow roles it is an
// unchecked action with an icon. Any other role returns -1 at the first candidate, and -1 also
// means no action qualifies.
int XPPopupMenu::hoverShowing(XPMenuPainter::ColorRole role) const
{
    const QList<QAction *> list = actions();
    for (int i = 0; i < list.size(); ++i) {
        const QAction *action = list[i];
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        switch (role) {
        case Role::CheckedImageBackSelected:
            if (action->isChecked())
                return i;
            break;
        case Role::SelectionFrameBrush:
        case Role::SelectionFramePen:
        case Role::Shadow:
            if (!action->isChecked() && !action->icon().isNull())
                return i;
            break;
        default:
            return -1;
        }
    }
    return -1;
}

void XPPopupMenu::paintItem(QPainter &p, QAction *action, const QRect &item, int menuWidth,
                            bool hovered) const
{
    const XPMenuPainter &c = colours();
    if (hovered) {
        // The rect is shrunk by one pixel because an unantialiased 1 px outline covers width + 1.
        // This keeps the frame inside the filled row.
        p.fillRect(item, c.qColor(Role::SelectionFrameBrush));
        p.setPen(c.qColor(Role::SelectionFramePen));
        p.setBrush(Qt::NoBrush);
        p.drawRect(item.adjusted(0, 0, -1, -1));
    }

    const QRect iconRect = this->iconRect(item);
    // A checked item shows its box instead of a plain picture, and the icon, if any, is drawn
    // inside the box.
    if (action->isChecked()) {
        paintCheckBox(p, action, iconRect.adjusted(-2, -2, 2, 2), hovered);
    } else if (!action->icon().isNull()) {
        const QIcon::Mode mode = action->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pm = action->icon().pixmap(QSize(kIconSize, kIconSize), mode);
        // When hovered, the silhouette stays at the picture's place and the picture moves one
        // pixel up-left, so it seems to lift off its shadow.
        if (hovered) {
            p.drawImage(iconRect.topLeft(), silhouette(pm, c.qColor(Role::Shadow)));
            p.drawPixmap(iconRect.topLeft() - QPoint(1, 1), pm);
        } else {
            p.drawPixmap(iconRect.topLeft(), pm);
        }
    }

    QString text = action->text();
    QString shortcut;
    // Text after a tab is the shortcut and takes precedence over the action's own shortcut. For
    // example, "Open\tCtrl+O" splits into "Open" and "Ctrl+O".
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0) {
        shortcut = text.mid(tab + 1);
        text = text.left(tab);
    } else if (!action->shortcut().isEmpty()) {
        shortcut = action->shortcut().toString(QKeySequence::NativeText);
    }

    QFont font = p.font();
    // The default action draws bold, and the painter's font is put back once its text is drawn.
    const bool isDefault = action == defaultAction();
    if (isDefault) {
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
    }
    p.setPen(action->isEnabled() ? kText : kDisabledText);
    const int textLeft = kFrameWidth + ColumnWidth + kTextGap;
    // The text runs from the column gap to kRightPad short of the row's right edge, leaving room
    // for the arrow. The shortcut is right-aligned in that same rect.
    const QRect textRect(textLeft, item.top(), item.right() - kRightPad - textLeft + 1,
                         item.height());
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // A '&' mnemonic is always consumed; it is underlined only when the style hint asks for it.
    flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)
        ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    p.drawText(textRect, flags, text);
    if (!shortcut.isEmpty())
        p.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
    if (isDefault)
        p.setFont(font);

    if (action->menu()) {
        // A small solid triangle pointing right.
        const int x = menuWidth - kFrameWidth - kMargin - 12;
        const int y = item.top() + item.height() / 2;
        const QColor arrow = action->isEnabled() ? kText : kDisabledText;
        for (int i = 0; i < 4; ++i)
            p.fillRect(x + i, y - 3 + i, 1, 7 - 2 * i, arrow);
    }
}

void XPPopupMenu::paintCheckBox(QPainter &p, QAction *action, const QRect &box,
                                bool hovered) const
{
    const XPMenuPainter &c = colours();
    // The background uses the selected variant while the row is hovered.
    p.fillRect(box, c.qColor(hovered ? Role::CheckedImageBackSelected : Role::CheckedImageBack));
    p.setPen(c.qColor(Role::SelectionFramePen));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));

    // An icon takes the check mark's place and is centred in the box.
    if (!action->icon().isNull()) {
        const QIcon::Mode mode = action->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pm = action->icon().pixmap(QSize(kIconSize, kIconSize), mode);
        p.drawPixmap(box.left() + (box.width() - kIconSize) / 2,
                     box.top() + (box.height() - kIconSize) / 2, pm);
        return;
    }
    const QColor mark = action->isEnabled() ? kText : kDisabledText;
    // The 7 x 7 mark is centred in the box; in a 20 px box that gives an offset of (20 - 7) / 2 =
    // 6.
    const int x0 = box.left() + (box.width() - 7) / 2;
    const int y0 = box.top() + (box.height() - 7) / 2;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            if (kCheckMark[y][x] == '#')
                p.fillRect(x0 + x, y0 + y, 1, 1, mark);
        }
    }
}

} // namespace vsc
