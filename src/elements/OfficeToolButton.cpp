/*
 * Paints a tool button by hand rather than through the style. While the button is hovered, pressed
 * or checked, it fills a top-to-bottom orange gradient and frames the button in navy, then centres
 * the icon in the picture part. For a MenuButtonPopup button the style only supplies the drop-down
 * part's rectangle, and that part gets its own frame and a drawn arrow.
 */
#include "OfficeToolButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace vsc {

const QColor OfficeToolButton::Frame(0x00, 0x00, 0x80);
const QColor OfficeToolButton::HoverTop(0xFF, 0xF4, 0xCC);
const QColor OfficeToolButton::HoverBottom(0xFF, 0xD0, 0x91);
const QColor OfficeToolButton::PressedTop(0xFE, 0x91, 0x4E);
const QColor OfficeToolButton::PressedBottom(0xFF, 0xD3, 0x8E);

namespace {

// Four one-pixel fills along r's edges. QRect::right() and bottom() are the last pixels inside r,
// so the frame never spills past it.
void outline(QPainter &p, const QRect &r)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), OfficeToolButton::Frame);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), OfficeToolButton::Frame);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), OfficeToolButton::Frame);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), OfficeToolButton::Frame);
}

} // namespace

OfficeToolButton::OfficeToolButton(QWidget *parent)
    : QToolButton(parent)
{
    // Auto-raise keeps the button flat while idle; only the hover and pressed states below paint a
    // background.
    setAutoRaise(true);
}

void OfficeToolButton::paintEvent(QPaintEvent *)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QPainter p(this);

    // The drop-down part where the style takes the clicks that open the menu.
    const bool hasMenuPart = popupMode() == QToolButton::MenuButtonPopup;
    const QRect menuPart = hasMenuPart
        ? style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this)
        : QRect();
    // The picture part runs from x 0 to the menu part's left edge, so the icon centres beside the
    // arrow rather than across the whole button.
    const QRect picturePart = hasMenuPart ? QRect(0, 0, menuPart.left(), height()) : rect();

    // A checked button counts as pressed, so a toggled button keeps the deeper orange after
    // release.
    const bool pressed = (option.state & QStyle::State_Sunken) || isChecked();
    if (pressed || (option.state & QStyle::State_MouseOver)) {
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, pressed ? PressedTop : HoverTop);
        fill.setColorAt(1, pressed ? PressedBottom : HoverBottom);
        p.fillRect(rect(), fill);
        outline(p, rect());
        // Framing the menu part over the whole-button frame draws the dividing line between
        // picture and arrow.
        if (hasMenuPart)
            outline(p, menuPart);
    }

    const QSize pictureSize = iconSize();
    // The icon is centred in the picture part: a 16-pixel icon in a 22-pixel part starts at x 3,
    // and on a 22-pixel-high button at y 3.
    const QRect picture(picturePart.left() + (picturePart.width() - pictureSize.width()) / 2,
                        (height() - pictureSize.height()) / 2, pictureSize.width(), pictureSize.height());
    icon().paint(&p, picture, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    if (hasMenuPart) {
        // A small black arrow pointing down, centred in its part.
        const int x = menuPart.left() + (menuPart.width() - 5) / 2;
        // Rows 5, 3 and 1 pixels wide, each one pixel lower and further right, form a 5 x 3
        // triangle; on a 22-pixel-high button it starts at y 9.
        const int y = (height() - 3) / 2;
        for (int row = 0; row < 3; ++row)
            p.fillRect(QRect(x + row, y + row, 5 - 2 * row, 1), Qt::black);
    }
}

} // namespace vsc
