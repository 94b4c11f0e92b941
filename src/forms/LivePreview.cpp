#include "LivePreview.h"

#include "Dialogs.h"
#include "ErrorReport.h"
#include "PlatformError.h"
#include "PreviewBinding.h"
#include "PreviewInteractions.h"
#include "SkinSession.h"
#include "SkinSlots.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vsc {

namespace {

// The preview's font targets of a font line.
QVector<PreviewScene::FontTarget> fontTargetsOf(int line)
{
    QVector<PreviewScene::FontTarget> targets;
    int count = 0;
    const PreviewBinding::Target *pass = PreviewBinding::passTargets(&count);
    for (const PreviewBinding::Target *target = pass; target != pass + count; ++target) {
        if (target->line == line && target->element == PreviewBinding::Element::FontFace)
            targets << PreviewScene::FontTarget(target->role);
    }
    return targets;
}

} // namespace

LivePreview::LivePreview(SkinSession &session, Dialogs &dialogs, QWidget *client,
                         std::function<QLabel *(int line)> labelForLine)
    : QObject(client)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_client(client)
    , m_scene(std::make_unique<PreviewScene>(client))
    , m_binding(std::make_unique<PreviewBinding>(session.document(), *m_scene))
    , m_interactions(std::make_unique<PreviewInteractions>(*m_scene, std::move(labelForLine)))
{
    m_startFonts = m_scene->fontState();
    m_updateTimer = new QTimer(this);
    m_updateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    m_updateTimer->setInterval(10);
    connect(m_updateTimer, &QTimer::timeout, this, [this] {
        if (!refresh())
            m_updateTimer->stop();
    });
    // Font changes reach the client area as they reach the preview: its status bar takes the
    // desktop's font again and its scroll box the window's.
    client->installEventFilter(this);
}

LivePreview::~LivePreview()
{
    m_client->removeEventFilter(this);
}

void LivePreview::follow(const SkinChange &change)
{
    // Before any skin was read, New shows the preview as it started.
    if (change.wholeSkin && !m_session.hasOpened()) {
        m_binding->restoreStart();
        m_startFonts = m_scene->fontState();
        return;
    }
    if (change.wholeSkin) {
        const int failed = m_binding->settle();
        m_startFonts = m_scene->fontState();
        // A skin put in place says what does not convert in it, also when said before.
        m_reportedLine = -1;
        if (failed >= 0)
            reportFailure(failed);
        return;
    }
    int failed = -1;
    bool fonts = false;
    for (int line : change.lines) {
        if (line < FirstColourLine || line >= SkinLineCount)
            continue;
        if (line >= FirstFontLine) {
            fonts = true;
            if (m_session.document().line(line).isEmpty()) {
                m_scene->restoreFonts(m_startFonts, fontTargetsOf(line));
                continue;
            }
        }
        try {
            m_binding->applySlot(line);
            if (line == m_reportedLine)
                m_reportedLine = -1;
        } catch (const PlatformError &) {
            if (failed < 0)
                failed = line;
        }
    }
    // Once a skin was read, the preview shows the whole document as it settles; before, only
    // the lines that changed, over the scene as it was built.
    if (fonts && m_session.hasOpened())
        m_binding->settle();
    if (failed >= 0)
        reportFailure(failed);
}

void LivePreview::reportFailure(int line)
{
    const QStringView text = m_session.document().line(line);
    if (line == m_reportedLine && text == m_reportedText)
        return;
    m_reportedLine = line;
    m_reportedText = text.toString();
    m_dialogs.showError(m_client->window(), errorBoxText(PlatformError::invalidInteger(text).message()));
}

void LivePreview::showColours(const SkinDocument &document)
{
    PreviewBinding shown(document, *m_scene);
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        // A line that does not convert keeps the preview's colour.
        if (tryParseColor(document.line(line)))
            shown.applySlot(line);
    }
}

void LivePreview::showSessionColours()
{
    showColours(m_session.document());
}

bool LivePreview::refresh()
{
    bool changed = false;
    m_binding->applyAll(&changed);
    if (changed)
        m_binding->settle();
    if (changed)
        emit refreshed();
    return changed;
}

bool LivePreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_client && (type == QEvent::FontChange || type == QEvent::ApplicationFontChange)
        && m_session.hasOpened() && !m_updateTimer->isActive())
        m_updateTimer->start();
    return QObject::eventFilter(watched, event);
}

} // namespace vsc
