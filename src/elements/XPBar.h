#pragma once

#include "ColorText.h"
#include "ElementFont.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>

class QVariantAnimation;

namespace vsc {

// A collapsible XP task-pane bar: a gradient header with icon, caption and roll button above
// a body of clickable item rows. The bar sets its own fixed height (5 px margin, 28 px header,
// 6 px, 20 px per item, 4 px; 35 px collapsed), so a top-docking layout restacks as it rolls.
class XPBar : public QWidget
{
    Q_OBJECT

public:
    enum class ColorRole { BodyBorder, Body, Border, Checked, CheckedFrame, Focused,
                           FocusedFrame, GradientFrom, GradientTo, Separator };

    struct Item
    {
        QString caption;
        QString name;
        int imageIndex = -1;   // index into the item images; -1: no picture
        int groupIndex = 0;    // check items of one non-zero group uncheck each other
        bool checkable = false;
        bool checked = false;

        bool operator==(const Item &o) const;
        bool operator!=(const Item &o) const { return !(*this == o); }
    };

    static constexpr int HeaderTop = 5;
    static constexpr int HeaderHeight = 28;
    static constexpr int ItemsGap = 6;
    static constexpr int ItemHeight = 20;
    static constexpr int BottomMargin = 4;
    static constexpr int CollapsedHeight = 35;
    static constexpr int IconSize = 32;
    static constexpr int RollButtonSize = 15;

    explicit XPBar(QWidget *parent = nullptr);
    ~XPBar() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QPixmap icon() const { return m_icon; }
    void setIcon(const QPixmap &icon);   // 32 x 32, drawn from the bar's top-left corner

    const QVector<Item> &items() const { return m_items; }
    void setItems(const QVector<Item> &items);

    // The pictures the items' imageIndex refers to. Without them no item picture shows, but
    // captions keep the picture indent when any item names a picture.
    const QVector<QPixmap> &itemImages() const { return m_itemImages; }
    void setItemImages(const QVector<QPixmap> &images);

    ColorValue color(ColorRole role) const;
    void setColor(ColorRole role, ColorValue value);

    ColorValue hotTrackColor() const { return m_hotTrackColor; }
    void setHotTrackColor(ColorValue value);

    const ElementFont &itemFont() const { return m_itemFont; }
    void setItemFont(const ElementFont &font);
    const ElementFont &headerFont() const { return m_headerFont; }
    void setHeaderFont(const ElementFont &font);

    // Roll button pictures {collapsed, expanded}, 15 x 15; empty: the built-in glyphs.
    const QVector<QPixmap> &rollImages() const { return m_rollImages; }
    void setRollImages(const QVector<QPixmap> &images);
    bool hasRollImages() const { return !m_rollImages.isEmpty(); }

    // Takes effect at the next repaint; changing it does not repaint the bar.
    bool showItemFrame() const { return m_showItemFrame; }
    void setShowItemFrame(bool show);

    // From code the bar jumps to its new height; a click on the header animates the roll.
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);

    bool isItemChecked(int index) const;

    // Layout, in widget coordinates.
    QRect headerRect() const;
    QRect rollButtonRect() const;
    QRect itemRect(int index) const;
    QRect captionRect() const;   // where the caption is drawn, in the header band
    QRect bodyRect() const;      // below the header band; empty when there is none
    // Where a colour paints: the rows an item frame colour can show on (none while the item
    // frames are off), the band, the body; empty for the separator colour, which the bar holds
    // and does not paint.
    QVector<QRect> colorPartRects(ColorRole role) const;
    // The caption and the item rows, each drawn in the hot-track colour under the pointer.
    QVector<QRect> hotTrackRects() const;
    // The rows of the items a bar shows, collapsed: none.
    QVector<QRect> visibleItemRects() const;
    int itemAt(const QPoint &pos) const;   // -1 when no visible item is there

    int expandedHeight() const;
    QSize sizeHint() const override;

    void paint(QPainter &p, const QRect &r) const;

signals:
    void changed();   // once per setter call that changed a value
    void itemClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    static constexpr int ColorRoleCount = 10;
    // An item row: its margins, its picture and the gap before its text (hit areas and
    // painting share them).
    static constexpr int ItemSideMargin = 4;
    static constexpr int ItemPictureLeft = 6;
    static constexpr int ItemPictureSize = 16;
    static constexpr int ItemTextGap = 6;

    // The starting colours: the skin's own defaults for the bar's lines.
    static ColorValue defaultColor(size_t role);
    static ColorValue defaultHotTrack();
    static ColorValue defaultFontColor();

    QColor qColor(ColorRole role) const;
    QColor hotTrackQColor() const;
    const QImage &headerGradient(int width) const;
    static QRect rollButtonRectFor(int width);
    QRect captionRectFor(int width) const;
    void updateHover(const QPoint &pos);
    void clearHover();
    void toggleItem(int index);
    void rollTo(bool collapsed, bool animate);

    void paintHeader(QPainter &p, int width) const;
    void paintRollButton(QPainter &p, const QRect &r) const;
    void paintBody(QPainter &p, int width, int height) const;
    void paintItem(QPainter &p, int index, const QRect &row, int textLeft) const;

    QString m_caption;
    QPixmap m_icon;
    QVector<Item> m_items;
    QVector<QPixmap> m_itemImages;
    std::array<ColorValue, ColorRoleCount> m_colors{};
    ColorValue m_hotTrackColor;
    ElementFont m_itemFont;
    ElementFont m_headerFont;
    QVector<QPixmap> m_rollImages;
    bool m_showItemFrame = false;
    bool m_collapsed = false;

    bool m_headerHot = false;
    bool m_headerPressed = false;
    int m_hotItem = -1;
    int m_pressedItem = -1;

    QVariantAnimation *m_rollAnimation = nullptr;

    mutable QImage m_gradientCache;
    mutable ColorValue m_gradientFrom = 0;
    mutable ColorValue m_gradientTo = 0;
};

} // namespace vsc
