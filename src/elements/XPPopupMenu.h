#pragma once

#include "XPMenuPainter.h"

#include <QMenu>
#include <QPointer>

namespace vsc {

// A popup menu drawn in the Office XP look with the colours of an XPMenuPainter: a picture
// column down the left, a framed selection, raised pictures and boxed check marks.
class XPPopupMenu : public QMenu
{
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 24;       // picture column, frame's inner edge included
    static constexpr int ItemHeight = 22;
    static constexpr int SeparatorHeight = 3;
    static constexpr int FrameGrey = 102;         // outer frame, RGB 102, 102, 102

    XPPopupMenu(XPMenuPainter *painter, QWidget *parent = nullptr);
    ~XPPopupMenu() override;

    XPMenuPainter *painter() const { return m_painter; }

    // Draws the whole menu into r as if the action at hoveredIndex (in actions()) were under
    // the pointer; -1 for none. Layout comes from actionGeometry(), so r should be rect().
    void paintMenu(QPainter &p, const QRect &r, int hoveredIndex) const;

    // Where a colour paints when the menu is drawn at QRect(QPoint(0, 0), size) with the action
    // at hoveredIndex under the pointer.
    QVector<QRect> colorPartRects(XPMenuPainter::ColorRole role, int hoveredIndex,
                                  const QSize &size) const;
    // The action to draw under the pointer so that a colour shows: the checked item for the
    // selected check box colour, an item with a picture for the selection and shadow colours;
    // -1 for the colours that show without one.
    int hoverShowing(XPMenuPainter::ColorRole role) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintItem(QPainter &p, QAction *action, const QRect &item, int menuWidth,
                   bool hovered) const;
    void paintCheckBox(QPainter &p, QAction *action, const QRect &box, bool hovered) const;
    QFont paintFont() const;
    QRect itemRect(const QRect &actionGeometry, int menuWidth) const;
    QRect iconRect(const QRect &item) const;
    const XPMenuPainter &colours() const;

    QPointer<XPMenuPainter> m_painter;
    XPMenuPainter m_fallback;   // draws with the default colours if the painter goes away
};

} // namespace vsc
