#pragma once

#include "ColourVision.h"

#include <QGraphicsEffect>

namespace vsc {

// Draws a widget and its children as a reader with a colour-vision deficiency sees them.
// With Normal vision it is disabled and the widget paints as it would without it.
class VisionEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit VisionEffect(QObject *parent = nullptr);

    Vision vision() const { return m_vision; }
    void setVision(Vision vision);

protected:
    void draw(QPainter *painter) override;

private:
    Vision m_vision = Vision::Normal;
};

} // namespace vsc
