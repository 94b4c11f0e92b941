#pragma once

#include "ColorText.h"
#include "SkinSlots.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

namespace vsc {

// The mini-panel title strip: filled with a fixed light green. Its bound colour is held for
// the skin but painted nowhere, as the strip has no bound lines switched on.
class XPContainer : public QWidget
{
    Q_OBJECT

public:
    static constexpr ColorValue FillColor = 0x00ADEFAD;

    explicit XPContainer(QWidget *parent = nullptr);

    ColorValue boundColor() const { return m_boundColor; }
    void setBoundColor(ColorValue value);

    // Reparents `child` and docks it at the right, left of the children docked before it.
    void addRightDockedWidget(QWidget *child);

    void paint(QPainter &p, const QRect &rect) const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restack();

    ColorValue m_boundColor = slotDefaultColor(44);
    QVector<QPointer<QWidget>> m_docked;
};

} // namespace vsc
