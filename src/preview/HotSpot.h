#pragma once

#include <QWidget>

namespace vsc {

// An invisible area over a part of the preview. It paints nothing, takes every click and
// pointer movement on its area (so the element below never sees them) and reports a
// primary-button click.
class HotSpot : public QWidget
{
    Q_OBJECT

public:
    explicit HotSpot(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace vsc
