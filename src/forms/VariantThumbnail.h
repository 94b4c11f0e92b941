#pragma once

#include <QAbstractButton>
#include <QImage>

namespace vsc {

// One skin of the seed gallery: its preview in small, or a placeholder until that is drawn.
// Checkable; in an exclusive button group the arrow keys move the choice.
class VariantThumbnail : public QAbstractButton
{
    Q_OBJECT

public:
    // pictureSize: the picture's size in the widget's own pixels, placeholder included.
    VariantThumbnail(QSize pictureSize, QWidget *parent = nullptr);

    QSize pictureSize() const { return m_pictureSize; }
    // A null picture shows the placeholder.
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    bool isDrawn() const { return !m_picture.isNull(); }

    QSize sizeHint() const override;
    void paint(QPainter &p) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect pictureRect() const;

    QSize m_pictureSize;
    QImage m_picture;
};

} // namespace vsc
