#pragma once

#include "ColorText.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace vsc {

class ColorDropDown;

// A colour picker button, 41 x 22: a face showing the current colour and a 13 px arrow part
// that drops down a palette (see ColorDropDown). Clicking the face does nothing. The palette
// never takes the focus; while it is open the button's keys drive it: arrows move the
// highlight, Enter or Space choose, Esc closes. Space, Enter, Alt+Down and F4 open it.
class OfficeColorButton : public QWidget
{
    Q_OBJECT

public:
    using ColorChooser = std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)>;

    static constexpr int ArrowWidth = 13;

    explicit OfficeColorButton(QWidget *parent = nullptr);

    ColorValue color() const { return m_color; }
    // An equal value does nothing at all; another one repaints and emits colorChanged.
    void setColor(ColorValue value);

    // Asked by "Другой" for a colour, starting at the current one as RGB; nullopt on Cancel.
    // Without one, the entry opens QColorDialog.
    void setColorChooser(ColorChooser chooser);

    // Whether the palette offers "Автоматически" (it does unless told otherwise).
    void setAutomaticOffered(bool offered);

    bool isDropDownVisible() const;
    // The palette, made when it is first opened or asked for: most pickers are never opened.
    QWidget *dropDown();
    void showDropDown();
    void hideDropDown();

    QRect faceRect() const;
    QRect arrowRect() const;

    QSize sizeHint() const override;
    void paint(QPainter &painter, const QRect &rect) const;

signals:
    void colorChanged(vsc::ColorValue value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void choose(int index);
    void chooseOther();
    QColor automaticColor() const;
    void setArrowHot(bool hot);
    ColorDropDown *colorDropDown();

    ColorValue m_color = DefaultColorMarker;
    ColorChooser m_chooser;
    ColorDropDown *m_dropDown = nullptr;   // made by colorDropDown()
    bool m_arrowHot = false;
    bool m_automaticOffered = true;
};

} // namespace vsc
