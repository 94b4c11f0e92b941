/*
 * Builds a second PreviewScene in the window and binds it through PreviewBinding to a SkinDocument
 * copy that this object owns. setDocument replaces that copy and lets the binding settle, so the
 * scene shows it. Both visible parts are made transparent to the mouse and start hidden.
 * setVisible and moveTo act on the group box and the labels panel together.
 */
#include "SavedPreview.h"

#include "PreviewBinding.h"
#include "PreviewScene.h"

#include <QGroupBox>
#include <QWidget>

namespace vsc {

SavedPreview::SavedPreview(QWidget *window, int left)
    : QObject(window)
    , m_scene(std::make_unique<PreviewScene>(window, left))
    , m_binding(std::make_unique<PreviewBinding>(m_document, *m_scene))
{
    // The cast relies on the scene's group box being a QGroupBox.
    static_cast<QGroupBox *>(m_scene->groupBox())->setTitle(QStringLiteral("Сохранённый"));
    m_scene->groupBox()->setObjectName(QStringLiteral("SavedGroupBox"));
    m_scene->labelsPanel()->setObjectName(QStringLiteral("SavedPanel"));
    for (QWidget *part : {m_scene->groupBox(), m_scene->labelsPanel()}) {
        // Clicks go to whatever lies beneath, for both parts and every widget inside them when
        // this runs.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QList<QWidget *> inside = part->findChildren<QWidget *>();
        for (QWidget *widget : inside)
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setVisible(false);
}

SavedPreview::~SavedPreview() = default;

void SavedPreview::setDocument(const SkinDocument &document)
{
    m_document = document;
    // The binding is settled after the copy is replaced, so the scene picks up the new document.
    m_binding->settle();
}

void SavedPreview::setVisible(bool visible)
{
    m_scene->groupBox()->setVisible(visible);
    m_scene->labelsPanel()->setVisible(visible);
}

void SavedPreview::moveTo(int left)
{
    // Only the left edge moves; each part keeps its own vertical place.
    for (QWidget *part : {m_scene->groupBox(), m_scene->labelsPanel()})
        part->move(left, part->y());
}

} // namespace vsc
