/*
 * Draws each row of a font picker's list, and the face shown in the closed box, as a font-type
 * icon followed by the face's name set in that face. The delegate's paint takes the list's lazily
 * built font for the row, resizes it to the view's font size and hands the drawing to the static
 * paintFace, which FontComboBox::paint also calls. The two icons are drawn in code on first
 * request and kept for the program's life. sizeHint reads only the view's font metrics, so every
 * row gets the same size and no face is loaded to measure it.
 */
#include "FontItemDelegate.h"

#include "DeviceFont.h"

#include <QApplication>
#include <QPainter>

namespace vsc {

namespace {

constexpr int kIconLeft = 2;
// The name starts after the icon and a 4 px gap: 2 + 12 + 4 = 18 px from the row's left edge.
constexpr int kTextLeft = kIconLeft + FontItemDelegate::IconSize + 4;

// Two overlapping T's, grey behind and blue in front, like the desktop's TrueType mark.
QPixmap makeTrueTypeIcon()
{
    QImage image(FontItemDelegate::IconSize, FontItemDelegate::IconSize,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Each T is a 7 x 2 bar, a 3 px stem 8 px tall and a 5 px foot on its last row; the T at (5,
    // 4) ends at x 11 and y 11, inside the 12 px image.
    const auto drawT = [&p](int x, int y, const QColor &color) {
        p.fillRect(x, y, 7, 2, color);
        p.fillRect(x + 2, y, 3, 8, color);
        p.fillRect(x + 1, y + 7, 5, 1, color);
    };
    drawT(0, 0, QColor(0x80, 0x80, 0x80));
    // Drawn second, so the blue T covers the grey one where they overlap.
    drawT(5, 4, QColor(0x00, 0x33, 0x99));
    return QPixmap::fromImage(image);
}

// A blocky "A" on a pixel grid: a face made of fixed bitmaps.
QPixmap makeRasterIcon()
{
    static const char *const rows[] = {
        "....##......", "....##......", "...#..#.....", "...#..#.....",
        "..#....#....", "..######....", ".#......#...", ".#......#...",
        "###....###..", "............", "............", "............",
    };
    QImage image(FontItemDelegate::IconSize, FontItemDelegate::IconSize,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb ink = qRgb(0x80, 0x00, 0x00);
    // Rows 9 to 11 hold no ink, so shifting every pixel down 2 keeps the letter inside the image
    // and centres it vertically.
    for (int y = 0; y < FontItemDelegate::IconSize; ++y) {
        for (int x = 0; x < FontItemDelegate::IconSize; ++x) {
            if (rows[y][x] == '#')
                image.setPixel(x, y + 2, ink);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

FontItemDelegate::FontItemDelegate(const FontList *list, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_list(list)
{
}

const QPixmap &FontItemDelegate::typeIcon(FontList::FontType type)
{
    // Function statics are built once, on the first call, and shared by every picker.
    static const QPixmap trueType = makeTrueTypeIcon();
    static const QPixmap raster = makeRasterIcon();
    return type == FontList::FontType::TrueType ? trueType : raster;
}

void FontItemDelegate::paintFace(QPainter &painter, const QRect &rect, const QString &face,
                                 const QFont &font, FontList::FontType type, const QColor &color)
{
    const QPixmap &icon = typeIcon(type);
    // The icon is centred vertically: in a 22 px row its top lies 5 px below the row's top.
    painter.drawPixmap(rect.left() + kIconLeft, rect.top() + (rect.height() - IconSize) / 2, icon);

    const QRect textRect = rect.adjusted(kTextLeft, 0, -2, 0);
    // The painter's own pixel ratio: the list may be drawn off the screen.
    painter.setFont(fontForPixelRatio(font, painter.device()->devicePixelRatioF()));
    painter.setPen(color);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString text = metrics.elidedText(face, Qt::ElideRight, textRect.width());
    // Drawn at a baseline rather than laid out in a rectangle: the layout asks for bearings
    // that bitmap faces do not have.
    const int baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(textRect.left(), baseline), text);
}

void FontItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const int row = index.row();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &pal = option.palette;
    if (selected)
        painter->fillRect(option.rect, pal.brush(QPalette::Highlight));

    QFont font = m_list->fontAt(row);
    // A font sized in pixels reports no point size, so its pixel size is copied over instead.
    if (option.font.pointSizeF() > 0)
        font.setPointSizeF(option.font.pointSizeF());
    else
        font.setPixelSize(option.font.pixelSize());
    painter->save();
    // The clip keeps a face with large bearings or tall glyphs from drawing into the neighbouring
    // rows.
    painter->setClipRect(option.rect);
    paintFace(*painter, option.rect, m_list->faceAt(row), font, m_list->fontTypeAt(row),
              pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->restore();
}

QSize FontItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // For example, an average character width of 6 and a height of 15 give 18 + 72 = 90 by max(16,
    // 19) = 19.
    return QSize(kTextLeft + option.fontMetrics.averageCharWidth() * 12,
                 std::max(IconSize + 4, option.fontMetrics.height() + 4));
}

} // namespace vsc
