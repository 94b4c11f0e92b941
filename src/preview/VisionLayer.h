#pragma once

#include "ColourVision.h"

#include <QWidget>

namespace vsc {

// Shows a widget and all inside it as a reader with a colour-vision deficiency sees them.
// The layer lies over the whole widget, above its children, lets the pointer through and
// paints nothing of its own: Qt paints whatever is due beneath it first, and the layer then
// turns exactly those pixels, in the picture being painted, into what the reader sees. A
// change of one element costs its own repaint and one pass over its pixels. Hidden with
// Normal vision.
class VisionLayer : public QWidget
{
    Q_OBJECT

public:
    // Becomes a child of `covered`, following its size.
    explicit VisionLayer(QWidget *covered);

    Vision vision() const { return m_vision; }
    void setVision(Vision vision);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Vision m_vision = Vision::Normal;
};

} // namespace vsc
