/*
 * Builds click-to-locate over the preview. The constructor parents one HotSpot per kHotSpots row
 * to the tool panel, the first bar or the container, and connects non-zero lines to locateSetting.
 * locateSetting asks labelForLine for the settings label and flashes it. The flash runs
 * synchronously: it restyles, repaints at once, calls m_sleep and restores, emitting flashStarted
 * and flashEnded around the pause. The two option setters pass straight to the scene's bars.
 */
#include "PreviewInteractions.h"

#include "DeviceFont.h"
#include "HotSpot.h"
#include "NavPaneToolPanel.h"
#include "PreviewLabel.h"
#include "PreviewScene.h"
#include "XPBar.h"
#include "XPContainer.h"

#include <QLabel>
#include <QThread>

namespace vsc {

namespace {

// The scene element a hot spot is placed on.
enum class On { ToolPanel, Bar1, Container };

struct HotSpotPlace
{
    const char *name;
    On on;
    QRect rect;
    int line;   // the setting a click locates; 0: takes clicks and does nothing
};

// Within one element a later hot spot lies above an earlier one.
const HotSpotPlace kHotSpots[] = {
    {"Image12", On::ToolPanel, QRect(-8, 0, 193, 28), 0},
    {"Image13", On::ToolPanel, QRect(16, 8, 105, 15), 31},
    {"Image16", On::ToolPanel, QRect(-3, 26, 228, 13), 15},
    {"Image17", On::ToolPanel, QRect(160, -2, 66, 9), 41},
    {"Image18", On::ToolPanel, QRect(160, 20, 66, 9), 41},
    {"Image3", On::Bar1, QRect(0, 0, 225, 145), 0},
    {"Image4", On::Bar1, QRect(0, 6, 113, 27), 26},
    {"Image5", On::Bar1, QRect(0, 32, 225, 109), 20},
    {"Image6", On::Bar1, QRect(5, 40, 68, 17), 32},
    {"Image7", On::Bar1, QRect(44, 13, 62, 13), 41},
    {"Image8", On::Bar1, QRect(5, 62, 76, 17), 32},
    {"Image9", On::Bar1, QRect(5, 120, 76, 17), 32},
    {"Image10", On::Bar1, QRect(5, 80, 84, 17), 32},
    {"Image11", On::Bar1, QRect(5, 102, 100, 17), 32},
    {"Image14", On::Bar1, QRect(112, 6, 113, 27), 27},
    {"Image15", On::Container, QRect(-3, 2, 228, 13), 44},
};

} // namespace

PreviewInteractions::PreviewInteractions(PreviewScene &scene,
                                         std::function<QLabel *(int line)> labelForLine,
                                         QObject *parent)
    : QObject(parent)
    , m_scene(scene)
    , m_labelForLine(std::move(labelForLine))
    , m_sleep([](int ms) { QThread::msleep(ulong(ms)); })
{
    // Rects are in the element's coordinates. A negative offset puts part of a spot past the
    // element's edge, where it is clipped.
    for (const HotSpotPlace &place : kHotSpots) {
        QWidget *element = place.on == On::ToolPanel ? static_cast<QWidget *>(scene.toolPanel())
                           : place.on == On::Bar1    ? static_cast<QWidget *>(scene.bar1())
                                                     : static_cast<QWidget *>(scene.container());
        auto *spot = new HotSpot(element);
        spot->setObjectName(QLatin1String(place.name));
        spot->setGeometry(place.rect);
        spot->show();
        if (const int line = place.line)
            connect(spot, &HotSpot::clicked, this, [this, line] { locateSetting(line); });
    }
    // The bars and the container's tool buttons lie above their parent's hot spots.
    scene.bar1()->raise();
    scene.bar2()->raise();
    // Only direct children that are not hot spots are raised, so the docked tool buttons end above
    // Image15 while the spots keep their order.
    for (QWidget *button : scene.container()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<HotSpot *>(button))
            button->raise();
    }
    // The two sample labels on the tool panel, and the panel's own surface.
    for (const char *name : {"Label55", "Label56"}) {
        if (auto *label = scene.toolPanel()->findChild<PreviewLabel *>(QLatin1String(name)))
            connect(label, &PreviewLabel::clicked, this, [this] { locateSetting(31); });
    }
    connect(scene.toolPanel(), &NavPaneToolPanel::clicked, this, [this] { locateSetting(16); });
}


void PreviewInteractions::locateSetting(int line)
{
    // A null label means the line has none, and nothing flashes.
    if (QLabel *label = m_labelForLine(line))
        flashSettingLabel(label);
}

void PreviewInteractions::flashSettingLabel(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(fontForScreen(font));
    label->adjustSize();
    // repaint, not update, so the red bold label is drawn before the sleep below blocks the event
    // loop.
    if (QWidget *parent = label->parentWidget())
        parent->repaint();
    emit flashStarted(label);

    m_sleep(FlashMilliseconds);

    // Restoring sets black and clears bold, italic, underline and strike-out rather than putting
    // back the saved palette and font, so the label ends plain black whatever it was before.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    label->setFont(font);
    label->adjustSize();
    emit flashEnded(label);
}

void PreviewInteractions::setRollImagesShown(bool shown)
{
    // Off gives both bars an empty list; on gives them the scene's own images again.
    const QVector<QPixmap> images = shown ? m_scene.rollImages() : QVector<QPixmap>();
    m_scene.bar1()->setRollImages(images);
    m_scene.bar2()->setRollImages(images);
}

void PreviewInteractions::setItemFrameShown(bool shown)
{
    // Only the second bar is switched; the first keeps the setting it was built with.
    m_scene.bar2()->setShowItemFrame(shown);
}

} // namespace vsc
