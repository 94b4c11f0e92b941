#pragma once

#include "ElementFont.h"

#include <QWidget>

namespace vsc {

// A transparent one-line sample text that sizes itself to its text. A left-aligned label
// keeps its left edge when it resizes, a right-aligned one its right edge.
class PreviewLabel : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewLabel(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    const ElementFont &elementFont() const { return m_font; }
    void setElementFont(const ElementFont &font);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);   // Qt::AlignLeft or Qt::AlignRight

    QSize sizeHint() const override;

    void paint(QPainter &p, const QRect &rect) const;

signals:
    void changed();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitToText();

    QString m_text;
    ElementFont m_font{QStringLiteral("Tahoma"), 8, false, 0};
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_pressed = false;
};

} // namespace vsc
