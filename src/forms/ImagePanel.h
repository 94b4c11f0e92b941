#pragma once

#include <QWidget>

namespace vsc {

class Picture;

// Shows the toolbar background picture stretched over its whole area, both directions
// independently; an empty picture shows nothing.
class ImagePanel : public QWidget
{
    Q_OBJECT

public:
    explicit ImagePanel(const Picture &picture, QWidget *parent = nullptr);

    void paint(QPainter &painter, const QRect &rect) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Picture &m_picture;
};

} // namespace vsc
