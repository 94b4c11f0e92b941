#pragma once

#include "SkinDocument.h"

#include <QObject>

#include <memory>

class QWidget;

namespace vsc {

class PreviewBinding;
class PreviewScene;

// A second preview that shows a skin as it was last opened, saved or made new, beside the
// one that follows the editing. It only shows: it reacts to no click.
class SavedPreview : public QObject
{
    Q_OBJECT

public:
    // Builds the scene in `window` (the main window's client area) with its left edge at
    // `left`; hidden until shown.
    SavedPreview(QWidget *window, int left);
    ~SavedPreview() override;

    const SkinDocument &document() const { return m_document; }
    // Shows `document` (a colour that does not convert leaves its parts as they were, as in
    // the editor's preview).
    void setDocument(const SkinDocument &document);

    PreviewScene &scene() const { return *m_scene; }
    void setVisible(bool visible);
    void moveTo(int left);

private:
    SkinDocument m_document = SkinDocument::defaults();
    std::unique_ptr<PreviewScene> m_scene;
    std::unique_ptr<PreviewBinding> m_binding;
};

} // namespace vsc
