#pragma once

#include "ColourVision.h"

#include <QObject>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace vsc {

class ClientArea;
class LivePreview;
class SavedPreview;
class SettingMarks;
class SettingsArea;
class SkinSession;
class VisionLayer;
struct SkinChange;

// The views of the "Предпросмотр" menu: the preview as a reader with a colour-vision
// deficiency sees it ("Зрение"), the toolbar picture on the preview's tool bar, and the skin
// as last opened, saved or made new beside the current one with a dot at every colour setting
// that differs from it ("Рядом с сохранённым").
class PreviewViews : public QObject
{
    Q_OBJECT

public:
    PreviewViews(SkinSession &session, LivePreview &preview, SettingsArea &settings, SettingMarks &marks,
                 ClientArea &client);

    // Adds the views' items to the menu.
    void addTo(QMenu *preview);

    // The preview, its menu and its marks as a reader with this vision sees them, and the status
    // bar under it says which ("Зрение: дейтеранопия"). The document and the hot spots keep
    // the real colours; the readability warnings follow through visionChanged.
    Vision vision() const { return m_vision; }
    void setVision(Vision vision);
    // The second preview to the left of the current one; the window grows to fit, as far as the
    // screen allows, and shrinks back.
    bool isSideBySide() const { return m_sideBySide; }
    void setSideBySide(bool on);
    // Made when first shown; null before.
    SavedPreview *savedPreview() const { return m_savedPreview; }
    QLabel *differenceMark(int line) const;
    // "Показывать фон панели инструментов".
    QAction *toolBarPictureItem() const { return m_toolBarPictureItem; }

    // The toolbar picture shown again on the preview's tool bar while its item is checked.
    void showPicture();
    // The dots follow the document, the saved preview what counts as saved.
    void follow(const SkinChange &change);
    void showSaved();

signals:
    // The readability warnings follow the vision chosen.
    void visionChanged(vsc::Vision vision);

private:
    void buildSavedPreview();
    void showDifferences();

    SkinSession &m_session;
    LivePreview &m_preview;
    SettingsArea &m_settings;
    SettingMarks &m_marks;
    ClientArea &m_client;
    std::array<QAction *, VisionCount> m_visionItems {};   // by vision
    std::vector<VisionLayer *> m_visionLayers;
    Vision m_vision = Vision::Normal;
    QLabel *m_visionPanel = nullptr;   // "Зрение: …" in the status bar while a vision is chosen
    QAction *m_toolBarPictureItem = nullptr;
    QAction *m_sideBySideItem = nullptr;
    bool m_sideBySide = false;
    SavedPreview *m_savedPreview = nullptr;
    std::array<QLabel *, 45> m_differenceMarks {};   // by colour line, made with the saved preview
};

} // namespace vsc
