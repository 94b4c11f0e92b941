#pragma once

#include <QObject>

#include <functional>

class QLabel;

namespace vsc {

class HotSpot;
class PreviewScene;

// Click-to-locate: invisible hot spots over parts of the preview, each showing the settings
// label of the part's colour in red and bold for a moment; and the two preview options.
class PreviewInteractions : public QObject
{
    Q_OBJECT

public:
    // labelForLine gives the settings label of a skin line.
    PreviewInteractions(PreviewScene &scene, std::function<QLabel *(int line)> labelForLine,
                        QObject *parent = nullptr);

    // What a click on a part of the preview does: flashes the settings label of that skin
    // line (no label: nothing).
    void locateSetting(int line);

    // Shows the label red and bold, on the screen at once, holds the program still for the
    // flash time, then shows it black and regular. Clicks made meanwhile wait their turn.
    void flashSettingLabel(QLabel *label);

    // The preview options of the main menu.
    void setRollImagesShown(bool shown);   // "Картинки сворачивания"
    void setItemFrameShown(bool shown);    // "Выделение пункта XP панели рамкой"

    static constexpr int FlashMilliseconds = 500;
    // Replaces the pause of a flash (tests).
    void setSleeper(std::function<void(int milliseconds)> sleeper) { m_sleep = std::move(sleeper); }

signals:
    void flashStarted(QLabel *label);
    void flashEnded(QLabel *label);

private:
    PreviewScene &m_scene;
    std::function<QLabel *(int)> m_labelForLine;
    std::function<void(int)> m_sleep;
};

} // namespace vsc
