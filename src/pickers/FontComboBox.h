#pragma once

#include <QComboBox>

namespace vsc {

class FontList;

// The font picker, 193 x 22: a fixed list (no typing) of the system's faces in the order the
// system gives them, each drawn in its own face with the icon of its font type. All pickers
// share FontList::shared(); a face is drawn only when its row is.
class FontComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int FixedWidth = 193;
    static constexpr int FixedHeight = 22;

    explicit FontComboBox(QWidget *parent = nullptr);

    // The selected face as the list spells it; "" when none is selected.
    QString fontName() const;
    // Selects the face named without regard to letter case, else the first substitute of the
    // name (QFont::substitutes) that is in the list, else nothing. An empty name changes
    // nothing. Never emits fontPicked and never adds to the list.
    void setFontName(const QString &name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;
    void paint(QPainter &painter, const QRect &rect) const;

signals:
    // The user picked a face in the list.
    void fontPicked(const QString &face);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    FontList *m_list;
    bool m_viewReady = false;
};

} // namespace vsc
