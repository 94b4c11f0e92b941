#pragma once

#include "ColorText.h"

#include <QWidget>

namespace vsc {

// The palette that drops down from an OfficeColorButton: "Автоматически", the 40 standard
// colours in 5 rows of 8, a divider, "Другой" and beside it a swatch of the last colour chosen
// through "Другой". It never takes the keyboard focus: the button forwards its keys here, and
// a click anywhere, inside or outside, closes it.
class ColorDropDown : public QWidget
{
    Q_OBJECT

public:
    // Entry indices, in keyboard order.
    enum : int {
        NoEntry = -1,
        AutomaticEntry = 0,
        FirstSwatch = 1,
        SwatchCount = 40,
        OtherEntry = FirstSwatch + SwatchCount,
        EntryCount
    };
    static constexpr int Columns = 8;

    // owner is the button the palette drops from; a press on it while open only closes.
    explicit ColorDropDown(QWidget *owner);

    // The value an entry chooses; OtherEntry and NoEntry have none and give the marker.
    static ColorValue valueAt(int index);
    // The entry's hint: the English colour name, or the entry's caption.
    static QString hintAt(int index);
    static QString automaticText();
    static QString otherText();

    // Layout: where an entry lies, and which entry a point hits (NoEntry for none).
    QRect indexRect(int index) const;
    int indexAt(const QPoint &pos) const;
    // The swatch beside "Другой"; it shows a colour and chooses nothing.
    QRect customSwatchRect() const;

    // The top-left corner, in screen coordinates, for a palette of size that drops from
    // anchor: below it, moved left or above where it would leave the available area.
    static QPoint placement(const QRect &anchor, const QSize &size, const QRect &available);

    ColorValue currentColor() const { return m_current; }
    void setCurrentColor(ColorValue value);
    ColorValue customColor() const { return m_custom; }
    void setCustomColor(ColorValue value);
    int highlighted() const { return m_highlighted; }
    void setHighlighted(int index);
    // Moves the highlight for an arrow key; returns false for any other key.
    bool moveHighlight(int key);
    // The colour the marker is drawn in.
    void setAutomaticColor(const QColor &color);
    // Whether "Автоматически" is offered (it is unless told otherwise); without it the palette
    // starts with the swatches.
    void setAutomaticOffered(bool offered);
    bool isAutomaticOffered() const { return m_automaticOffered; }

    // Shows the palette for the anchor rectangle (screen coordinates), highlighting the entry
    // of the current colour.
    void popup(const QRect &anchor);

    QSize sizeHint() const override;
    void paint(QPainter &painter, const QRect &rect) const;

signals:
    // A click released over an entry; the palette is already closed.
    void activated(int index);
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int entryOfColor(ColorValue value) const;
    int gridTop() const;
    int gridBottom() const;
    int otherTop() const;
    void paintSwatch(QPainter &painter, const QRect &cell, const QColor &color) const;
    void paintEntryFrame(QPainter &painter, int index) const;

    QWidget *m_owner = nullptr;
    ColorValue m_current = DefaultColorMarker;
    ColorValue m_custom = DefaultColorMarker;
    QColor m_automatic = Qt::black;
    bool m_automaticOffered = true;
    int m_highlighted = NoEntry;
    int m_column = 0;   // the column Up/Down keep while passing through the full-width entries
};

} // namespace vsc
