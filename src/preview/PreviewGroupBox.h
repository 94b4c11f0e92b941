#pragma once

#include <QGroupBox>
#include <QImage>
#include <QPainter>

namespace vsc {

// The group box around the preview, which the preview's every change repaints. The Fusion style
// draws its frame by scaling a small picture to the box's size, on Qt's threads, at every paint;
// here the frame is drawn so once, into a picture kept until the box's size, font, scale or
// style changes, and that picture is laid over the background as the scaled one would be, a
// rectangle of the painter's clip at a time. The title is drawn as QGroupBox draws it. Other
// styles draw the whole box as they always do.
class PreviewGroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct FrameKey
    {
        QRect rect;
        int fontHeight = 0;
        bool titled = false;
        bool checkable = false;
        int scale = 0;
        QPainter::RenderHints hints;
        const QStyle *style = nullptr;
        bool operator==(const FrameKey &o) const
        {
            return rect == o.rect && fontHeight == o.fontHeight && titled == o.titled && checkable == o.checkable
                   && scale == o.scale && hints == o.hints && style == o.style;
        }
    };

    // Draws the frame from the kept picture; false when it cannot be kept for this painter.
    bool drawKeptFrame(QPainter &painter, const QStyleOptionGroupBox &option);

    FrameKey m_frameKey;
    QImage m_frame;
};

} // namespace vsc
