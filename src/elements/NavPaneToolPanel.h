#pragma once

#include "ColorText.h"
#include "ElementFont.h"

#include <QMenu>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <array>

namespace vsc {

// The navigation-pane tool panel of the preview ("Быстрый доступ"): a 29 px header with a
// grabber, a drop-down caption button and a close button, over a gradient body in which
// children dock to the top.
class NavPaneToolPanel : public QWidget
{
    Q_OBJECT

public:
    // In the order of the skin's lines 1 to 18.
    enum class ColorRole {
        ButtonColorFrom, ButtonColorTo, ButtonHotColorFrom, ButtonHotColorTo,
        ButtonSelectedColorFrom, ButtonSelectedColorTo, ButtonSeparatorColor,
        DividerColorFrom, DividerColorTo, FrameColor, HeaderColorFrom, HeaderColorTo,
        SplitterColorFrom, SplitterColorTo, ToolPanelColorFrom, ToolPanelColorTo,
        ToolPanelHeaderColorFrom, ToolPanelHeaderColorTo
    };
    static constexpr int ColorCount = 18;

    static constexpr int HeaderHeight = 29;
    static constexpr int DockTop = 40;     // header, a 9 px gap and the 2 px margin
    static constexpr int DockMargin = 2;

    explicit NavPaneToolPanel(QWidget *parent = nullptr);

    ColorValue color(ColorRole role) const { return m_colors[size_t(role)]; }
    void setColor(ColorRole role, ColorValue value);

    const ElementFont &elementFont() const { return m_font; }
    void setElementFont(const ElementFont &font);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Opened below the drop-down button and as the context menu; not owned.
    QMenu *dropDownMenu() const { return m_menu; }
    void setDropDownMenu(QMenu *menu);

    // Reparents `child` and stacks it below the children docked before it; the stack
    // follows the children's heights.
    void addDockedWidget(QWidget *child);
    QRect dockArea() const;

    QRect dropDownButtonRect() const;
    QRect closeButtonRect() const;
    // Where a colour paints, in widget coordinates; empty for the colours the panel holds and
    // does not paint.
    QRect colorPartRect(ColorRole role) const;

    void paint(QPainter &p, const QRect &rect) const;

signals:
    void changed();
    // A primary click on the panel's own surface (not on a header button).
    void clicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Part { None, Surface, DropDown, Close };

    Part partAt(const QPoint &pos) const;
    void setHoverPart(Part part);
    void restack();
    void paintHeader(QPainter &p) const;
    void paintButtonFace(QPainter &p, const QRect &r, Part part) const;
    QColor paintColor(ColorRole role) const;

    std::array<ColorValue, ColorCount> m_colors{};
    ElementFont m_font;
    QString m_caption;
    QPointer<QMenu> m_menu;
    QVector<QPointer<QWidget>> m_docked;
    Part m_hover = Part::None;
    Part m_pressed = Part::None;
};

} // namespace vsc
