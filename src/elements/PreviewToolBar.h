#pragma once

#include <QImage>
#include <QWidget>

namespace vsc {

// The preview's tool bar: its buttons on the scroll box's colour, or on a background picture
// stretched over the whole bar, both directions independently.
class PreviewToolBar : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewToolBar(QWidget *parent = nullptr);

    // A null image shows the bar without a picture.
    const QImage &background() const { return m_background; }
    void setBackground(const QImage &image);

    void paint(QPainter &p, const QRect &rect) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_background;
};

} // namespace vsc
