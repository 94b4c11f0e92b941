#pragma once

#include "ColorText.h"
#include "SkinSlots.h"

#include <QWidget>

namespace vsc {

// The navigation header strip under the tool panel: a vertical gradient in 32 steps from
// colorFrom() at the top to colorTo() at the bottom; it shows no caption.
class NavPanelHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int GradientSteps = 32;

    explicit NavPanelHeader(QWidget *parent = nullptr);

    ColorValue colorFrom() const { return m_colorFrom; }
    void setColorFrom(ColorValue value);
    ColorValue colorTo() const { return m_colorTo; }
    void setColorTo(ColorValue value);

    void paint(QPainter &p, const QRect &rect) const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorValue m_colorFrom = slotDefaultColor(29);
    ColorValue m_colorTo = slotDefaultColor(30);
};

} // namespace vsc
