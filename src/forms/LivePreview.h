#pragma once

#include "PreviewScene.h"

#include <QObject>

#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace vsc {

class Dialogs;
class PreviewBinding;
class PreviewInteractions;
class SkinDocument;
class SkinSession;
struct SkinChange;

// The live preview: the mock-up of Vorim's side panel (built in the window's client area),
// following the session's document line by line. A colour line that does not convert leaves
// its parts as they were and is said once, and again only when its text changes.
class LivePreview : public QObject
{
    Q_OBJECT

public:
    // labelForLine gives a setting's label, which a click on the preview finds.
    LivePreview(SkinSession &session, Dialogs &dialogs, QWidget *client,
                std::function<QLabel *(int line)> labelForLine);
    ~LivePreview() override;

    PreviewScene &scene() const { return *m_scene; }
    PreviewBinding &binding() const { return *m_binding; }
    PreviewInteractions &interactions() const { return *m_interactions; }
    // UpdateTimer: once a skin was read, runs while the fonts that the desktop or the window
    // gave the preview are not yet the skin's again, then sleeps.
    QTimer *updateTimer() const { return m_updateTimer; }

    // Carries the changed lines into the preview. An edit that empties a font line takes its
    // parts back to the fonts they had after the last New or Open.
    void follow(const SkinChange &change);
    // Shows another document's colours (a choice not yet made), until showSessionColours.
    void showColours(const SkinDocument &document);
    void showSessionColours();
    // One pass of UpdateTimer: every line carried into the preview again, which puts back the
    // skin's faces where the preview lost them; true when any part changed.
    bool refresh();

signals:
    // A refresh changed the preview (which may end the labels' following of the tool
    // panel's font).
    void refreshed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportFailure(int line);

    SkinSession &m_session;
    Dialogs &m_dialogs;
    QWidget *m_client;
    std::unique_ptr<PreviewScene> m_scene;
    std::unique_ptr<PreviewBinding> m_binding;
    std::unique_ptr<PreviewInteractions> m_interactions;
    QTimer *m_updateTimer = nullptr;
    PreviewScene::FontState m_startFonts;
    // The line last said not to convert, with its text then; -1 when none is.
    int m_reportedLine = -1;
    QString m_reportedText;
};

} // namespace vsc
