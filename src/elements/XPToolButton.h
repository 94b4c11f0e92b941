#pragma once

#include <QWidget>

namespace vsc {

// A small 15 x 15 flat button with a built-in glyph; it shows a fixed frame while the
// pointer is over it.
class XPToolButton : public QWidget
{
    Q_OBJECT

public:
    enum class Glyph { Close, Minimise };
    static constexpr int Size = 15;

    explicit XPToolButton(Glyph glyph, QWidget *parent = nullptr);

    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph);

    bool isHovered() const { return m_hovered; }

    void paint(QPainter &p, const QRect &rect) const;

signals:
    void changed();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHovered(bool hovered);

    Glyph m_glyph;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace vsc
