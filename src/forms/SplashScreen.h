#pragma once

#include <QWidget>

class QLabel;

namespace vsc {

// The small window shown while the program starts.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    // Sets the label text; with repaintNow the window is painted before this returns.
    void setStatus(const QString &text, bool repaintNow);

signals:
    // A text that was painted on the screen by setStatus.
    void statusShown(const QString &text);

private:
    QLabel *m_label = nullptr;
};

} // namespace vsc
