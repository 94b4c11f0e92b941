#pragma once

#include "ElementFont.h"

#include <QWidget>

namespace vsc {

// A status bar with one panel spanning its width, as the mock-up shows under its labels.
class PreviewStatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewStatusBar(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    const ElementFont &elementFont() const { return m_font; }
    void setElementFont(const ElementFont &font);

    void paint(QPainter &p, const QRect &rect) const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    ElementFont m_font;
};

} // namespace vsc
