#pragma once

#include "ColorText.h"
#include "SkinSlots.h"

#include <QWidget>

namespace vsc {

// A horizontal XP-style progress bar with a smooth fill: a white track in a fixed grey
// frame; the fill has barColorFrom() along its middle line and barColorTo() at both edges.
class XPProgressBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FrameWidth = 2;

    explicit XPProgressBar(QWidget *parent = nullptr);

    ColorValue barColorFrom() const { return m_barColorFrom; }
    void setBarColorFrom(ColorValue value);
    ColorValue barColorTo() const { return m_barColorTo; }
    void setBarColorTo(ColorValue value);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setRange(int minimum, int maximum);
    int position() const { return m_position; }
    void setPosition(int position);   // clamped to the range

    // The filled part of the track for a bar of `size`.
    QRect fillRect(const QSize &size) const;

    void paint(QPainter &p, const QRect &rect) const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorValue m_barColorFrom = slotDefaultColor(42);
    ColorValue m_barColorTo = slotDefaultColor(43);
    int m_minimum = 1;
    int m_maximum = 100;
    int m_position = 50;
};

} // namespace vsc
