#pragma once

#include <QToolButton>

namespace vsc {

// A button of the preview's tool bar in the Office XP look: flat on the bar, outlined in navy
// over a pale orange gradient under the pointer, a deeper orange while pressed. A button with
// a drop-down part shows its arrow beside the picture, outlined apart under the pointer.
class OfficeToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit OfficeToolButton(QWidget *parent = nullptr);

    static const QColor Frame;
    static const QColor HoverTop;
    static const QColor HoverBottom;
    static const QColor PressedTop;
    static const QColor PressedBottom;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vsc
