#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace vsc {

// A message shown in the window rather than in a box, as KDE's message widget shows it: an
// icon, one line of text and buttons, on a rounded panel tinted by the kind of message.
class MessageBar : public QFrame
{
    Q_OBJECT

public:
    enum class Kind { Information, Warning };

    explicit MessageBar(QWidget *parent = nullptr);

    // Shows text with one button per caption; the buttons' object names are given beside them.
    void showMessage(Kind kind, const QString &text, const QList<std::pair<QString, QString>> &buttons);
    Kind kind() const { return m_kind; }
    QString text() const;
    QPushButton *button(const QString &objectName) const;

signals:
    // The button with this object name was pressed.
    void buttonPressed(const QString &objectName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind = Kind::Information;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QHBoxLayout *m_buttons = nullptr;
};

} // namespace vsc
