/*
 * Decides from a drag's data what dropping one local file would do, and turns an accepted drop
 * into one of three signals. The constructor makes the window accept drops and installs the object
 * as its event filter. Drag-enter and drag-move events are only accepted or ignored. A drop also
 * takes the file's path and emits skinDropped, schemeDropped or pictureDropped through a queued
 * call, so the slot runs after the drop event has returned. actionFor is static and needs no
 * window.
 */
#include "FileDrop.h"

#include "ColourScheme.h"
#include "Picture.h"
#include "SkinDocument.h"
#include "SkinSource.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

namespace vsc {

namespace {

// The file is only read, so a drop is taken as a copy; a source that offers no copy is refused.
void acceptAsCopy(QDropEvent *event, FileDrop::Action action)
{
    // A refused file and a source that offers no copy are treated alike, so a drag offering only
    // move or link is ignored even for a file that could be opened.
    if (action == FileDrop::Action::Refuse || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    // The drop action is set before accepting, so the source is told copy even when it proposed
    // another action.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

FileDrop::FileDrop(QWidget *window)
    : QObject(window)
{
    // Without setAcceptDrops the window gets no drag events, and the filter would see none.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

FileDrop::Action FileDrop::actionFor(const QMimeData *data, QString *path)
{
    // Null data and data without URLs, such as plain text, are refused.
    if (!data || !data->hasUrls())
        return Action::Refuse;
    const QList<QUrl> urls = data->urls();
    // Two or more files, or one remote URL, are refused as a whole; the first is never picked out.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return Action::Refuse;
    const QString file = urls.front().toLocalFile();
    const QFileInfo info(file);
    Action action = Action::Refuse;
    // Filled only as an out-parameter of schemeFormatOfFile; its value is not used here.
    SchemeFormat format;
    if (info.isDir()) {
        // A skin package's folder, or a GTK theme's.
        if (skinSourceKind(file) == SkinSourceKind::PackageFolder)
            action = Action::OpenSkin;
        else if (QFileInfo(schemeFileOf(file)).isFile())
            action = Action::ImportScheme;
    } else if (info.suffix().compare(QLatin1String(SkinFileSuffix), Qt::CaseInsensitive) == 0
               || isPackageArchiveName(file))
        action = Action::OpenSkin;
    else if (schemeFormatOfFile(file, &format))
        action = Action::ImportScheme;
    else if (Picture::kindOfFile(file) != Picture::Kind::Empty)
        action = Action::LoadPicture;
    // The path is written only when the drop will be taken, so on refusal the caller's string
    // keeps its old text.
    if (action != Action::Refuse && path)
        *path = file;
    return action;
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        // Each drag-move tests the data again, and returning true keeps the window's own drag
        // handling from seeing the event.
        acceptAsCopy(drag, actionFor(drag->mimeData()));
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QString path;
        const Action action = actionFor(drop->mimeData(), &path);
        acceptAsCopy(drop, action);
        if (drop->isAccepted()) {
            // Action and path are captured by value, so they outlive the drop event; the queued
            // call runs on a later pass of the event loop.
            QMetaObject::invokeMethod(this, [this, action, path] {
                // Refuse is never accepted, so only three actions get here, and the last branch is
                // LoadPicture.
                if (action == Action::OpenSkin)
                    emit skinDropped(path);
                else if (action == Action::ImportScheme)
                    emit schemeDropped(path);
                else
                    emit pictureDropped(path);
            }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace vsc
