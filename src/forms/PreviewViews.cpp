/*
 * Ties the preview menu's view items to the widgets they change. A chosen vision goes to every
 * VisionLayer overlay, to the marks and to a status-bar panel. The toolbar-picture item sets the
 * preview tool bar's background. The saved preview and its difference dots beside the setting
 * labels are built only when side-by-side is first turned on, and showDifferences does nothing
 * before that. The current and saved documents are read from the session each time, so follow and
 * showSaved only refresh what is already built.
 */
#include "PreviewViews.h"

#include "ClientArea.h"
#include "LivePreview.h"
#include "PreviewToolBar.h"
#include "SavedPreview.h"
#include "SettingMarks.h"
#include "SettingsArea.h"
#include "SkinSession.h"
#include "SkinSlots.h"
#include "VisionLayer.h"
#include "XPPopupMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QStatusBar>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace vsc {

namespace {

constexpr int DifferenceDotSize = 5;
// Between a dot and its label's text.
constexpr int DifferenceDotGap = 3;

// The visions of the "Зрение" menu, in its order.
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia,
                               Vision::Achromatopsia};

} // namespace

PreviewViews::PreviewViews(SkinSession &session, LivePreview &preview, SettingsArea &settings,
                           SettingMarks &marks, ClientArea &client)
    : QObject(&client)
    , m_session(session)
    , m_preview(preview)
    , m_settings(settings)
    , m_marks(marks)
    , m_client(client)
{
    // The preview, the popup menu and its picture beside the preview are drawn through the
    // vision; the settings area is not.
    const PreviewScene &scene = preview.scene();
    // The cast gives the initializer list a single element type, because popupMenu returns a
    // different pointer type from the other three.
    for (QWidget *widget : {scene.groupBox(), scene.labelsPanel(), static_cast<QWidget *>(scene.popupMenu()),
                            marks.menuPicture()})
        m_visionLayers.push_back(new VisionLayer(widget));
    m_visionPanel = new QLabel(client.statusBar());
    m_visionPanel->setObjectName(QStringLiteral("VisionPanel"));
    client.statusBar()->addPermanentWidget(m_visionPanel);
    // Stays hidden until setVision picks a vision other than Normal.
    m_visionPanel->hide();
}

void PreviewViews::addTo(QMenu *preview)
{
    QMenu *menu = preview->addMenu(QStringLiteral("Зрение"));
    menu->setObjectName(QStringLiteral("VisionMenu"));
    auto *group = new QActionGroup(menu);
    for (Vision vision : kVisions) {
        QAction *item = menu->addAction(visionCaption(vision));
        QString name = visionName(vision);
        // Capitalises the first letter for the object name; a name such as "tritanopia" gives
        // "VisionTritanopia".
        name[0] = name[0].toUpper();
        item->setObjectName(QStringLiteral("Vision") + name);
        item->setCheckable(true);
        item->setChecked(vision == m_vision);
        // The action group makes the items exclusive, so one vision stays checked at a time.
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, vision] { setVision(vision); });
        // Indexed by the enum's value, matching the VisionCount slots.
        m_visionItems[size_t(vision)] = item;
    }

    m_toolBarPictureItem = preview->addAction(QStringLiteral("Показывать фон панели инструментов"));
    m_toolBarPictureItem->setObjectName(QStringLiteral("ToolBarPictureItem"));
    m_toolBarPictureItem->setCheckable(true);
    connect(m_toolBarPictureItem, &QAction::toggled, this, &PreviewViews::showPicture);

    m_sideBySideItem = preview->addAction(QStringLiteral("Рядом с сохранённым"));
    m_sideBySideItem->setObjectName(QStringLiteral("SideBySideItem"));
    m_sideBySideItem->setCheckable(true);
    connect(m_sideBySideItem, &QAction::toggled, this, &PreviewViews::setSideBySide);
}

void PreviewViews::setVision(Vision vision)
{
    // A repeated choice returns here, so the layers, the marks and visionChanged are not driven
    // twice.
    if (m_vision == vision)
        return;
    m_vision = vision;
    // The slot is null until addTo has filled it.
    if (QAction *item = m_visionItems[size_t(vision)])
        item->setChecked(true);
    for (VisionLayer *layer : m_visionLayers)
        layer->setVision(vision);
    m_marks.setVision(vision);
    // Said under the preview, whose picture stays exactly what that reader sees.
    m_visionPanel->setText(QStringLiteral("Зрение: %1").arg(visionCaption(vision).toLower()));
    m_visionPanel->setVisible(vision != Vision::Normal);
    emit visionChanged(vision);
}

QLabel *PreviewViews::differenceMark(int line) const
{
    // Null outside the colour lines, and null for every line until the saved preview is built.
    return line >= FirstColourLine && line <= LastColourLine ? m_differenceMarks[size_t(line)] : nullptr;
}

void PreviewViews::showPicture()
{
    // Also false before addTo has made the item, in which case the tool bar gets an empty image.
    const bool shown = m_toolBarPictureItem && m_toolBarPictureItem->isChecked();
    m_preview.scene().toolBar()->setBackground(shown ? m_session.background().image() : QImage());
}

// Made when first shown, so that the window's start does not pay for it.
void PreviewViews::buildSavedPreview()
{
    // The saved preview's layers join m_visionLayers, so later setVision calls reach them too.
    // They start at the vision chosen now.
    m_savedPreview = new SavedPreview(&m_client, PreviewScene::DefaultLeft);
    for (QWidget *part : {m_savedPreview->scene().groupBox(), m_savedPreview->scene().labelsPanel()}) {
        auto *layer = new VisionLayer(part);
        layer->setVision(m_vision);
        m_visionLayers.push_back(layer);
    }

    // Drawn four times larger and given device pixel ratio 4: the 20×20 pixmap shows as a smooth
    // 5×5 logical dot.
    QPixmap dot(DifferenceDotSize * 4, DifferenceDotSize * 4);
    dot.fill(Qt::transparent);
    {
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x5A, 0xC8));
        p.drawEllipse(dot.rect());
    }
    dot.setDevicePixelRatio(4);
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        QLabel *label = m_settings.settingLabel(line);
        auto *mark = new QLabel(label->parentWidget());
        mark->setObjectName(QStringLiteral("SavedDifference%1").arg(line));
        mark->setPixmap(dot);
        // Places the dot left of its label, one gap away and centred vertically. For a label at x
        // 100 with its centre at y 40, the dot covers x 92–96 and y 38–42.
        mark->setGeometry(label->x() - DifferenceDotGap - DifferenceDotSize, label->geometry().center().y() - DifferenceDotSize / 2,
                          DifferenceDotSize, DifferenceDotSize);
        mark->hide();
        m_differenceMarks[size_t(line)] = mark;
    }
}

void PreviewViews::setSideBySide(bool on)
{
    if (m_sideBySide == on)
        return;
    m_sideBySide = on;
    // Keeps the menu item in step when this is called from code. The toggled signal it fires comes
    // back here and stops at the early return above.
    m_sideBySideItem->setChecked(on);
    if (on && !m_savedPreview)
        buildSavedPreview();
    // Exists by now: the first call that gets past the early return has on true, because
    // m_sideBySide starts false, and that call builds the preview.
    const PreviewScene &saved = m_savedPreview->scene();
    m_client.setSecondPreview({saved.groupBox(), saved.labelsPanel()}, on);
    if (on)
        m_savedPreview->setDocument(m_session.savedDocument());
    m_savedPreview->setVisible(on);
    // When turned off, every dot is hidden, because differs stays false for every line.
    showDifferences();
}

void PreviewViews::showSaved()
{
    if (m_sideBySide)
        m_savedPreview->setDocument(m_session.savedDocument());
    showDifferences();
}

void PreviewViews::follow(const SkinChange &)
{
    showDifferences();
}

void PreviewViews::showDifferences()
{
    if (!m_savedPreview)
        return;
    const SkinDocument &document = m_session.document();
    const SkinDocument &saved = m_session.savedDocument();
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        bool differs = false;
        if (m_sideBySide) {
            const std::optional<ColorValue> a = tryParseColor(document.line(line));
            const std::optional<ColorValue> b = tryParseColor(saved.line(line));
            // Colours are compared by parsed value, so two spellings of the same colour do not
            // count as a difference. When either line fails to parse, the raw texts are compared
            // instead.
            differs = a && b ? *a != *b : document.line(line) != saved.line(line);
        }
        m_differenceMarks[size_t(line)]->setVisible(differs);
    }
}

} // namespace vsc
