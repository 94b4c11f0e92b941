#pragma once

#include "FontList.h"

#include <QStyledItemDelegate>

namespace vsc {

// Draws a font picker's row: the icon of the font type, then the face's name in the face
// itself. Rows all have one height, worked out from the view's own font, so that no face has
// to be loaded until its row is drawn.
class FontItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FontItemDelegate(const FontList *list, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // One face's icon and name inside rect, the name in font and color.
    static void paintFace(QPainter &painter, const QRect &rect, const QString &face,
                          const QFont &font, FontList::FontType type, const QColor &color);
    // The 12 x 12 icon of a font type.
    static const QPixmap &typeIcon(FontList::FontType type);

    static constexpr int IconSize = 12;

private:
    const FontList *m_list;
};

} // namespace vsc
