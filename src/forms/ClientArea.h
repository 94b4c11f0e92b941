#pragma once

#include <QWidget>

#include <vector>

class QScrollArea;
class QStatusBar;

namespace vsc {

// The main window's client area: on the left the settings column (a message area above the
// settings, which scroll when they cannot have their whole size), on the right the preview
// column (the live preview, and the saved skin's preview to its left while it is shown), and
// the status bar at the bottom. The area grows for the message area and the second preview
// only as far as the screen's available area allows; past that the settings give way.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NaturalWidth = 1027;
    static constexpr int NaturalHeight = 722;

    explicit ClientArea(QWidget *parent);

    // Shown only while it has something to say; the area makes room for it.
    QWidget *messageArea() const { return m_messageArea; }
    // The settings' parent, inside the column's scroll area.
    QWidget *settingsHolder() const { return m_settingsHolder; }
    QScrollArea *settingsScroll() const { return m_settingsScroll; }
    QStatusBar *statusBar() const { return m_statusBar; }

    // The parts of the live preview, kept at the right edge.
    void setPreviewParts(const std::vector<QWidget *> &parts);
    // The parts of a second preview, to the left of the live one while shown.
    void setSecondPreview(const std::vector<QWidget *> &parts, bool shown);
    bool isSecondPreviewShown() const { return m_secondShown; }

    // Sizes and places everything again for what is shown and the screen's room.
    void relayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize room() const;
    void keepWindowOnScreen();

    QWidget *m_messageArea = nullptr;
    QScrollArea *m_settingsScroll = nullptr;
    QWidget *m_settingsHolder = nullptr;
    QStatusBar *m_statusBar = nullptr;
    std::vector<QWidget *> m_previewParts;
    std::vector<QWidget *> m_secondParts;
    bool m_secondShown = false;
};

} // namespace vsc
