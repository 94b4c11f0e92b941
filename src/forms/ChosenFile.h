#pragma once

#include "Dialogs.h"
#include "ErrorReport.h"

#include <QFileInfo>

#include <functional>

namespace vsc {

// Asks for a file in the named open dialog, then reads it with `read`; Cancel does nothing,
// and a failure shows in the error box.
inline void readChosenFile(Dialogs &dialogs, QWidget *parent, const QString &dialogName,
                           const FileDialogOptions &options, const std::function<void(const QString &)> &read)
{
    runHandler(dialogs, parent, [&] {
        if (const std::optional<QString> path = dialogs.openFile(parent, dialogName, options))
            read(*path);
    });
}

// Asks for a file to write in the named save dialog. A file that exists is replaced only when
// the user says so, unless it is ownFile (the file the work came from or was last written to);
// "Отмена" there shows the dialog again at the name chosen. Empty when the user cancels.
inline std::optional<QString> chooseFileToWrite(Dialogs &dialogs, QWidget *parent, const QString &dialogName,
                                                FileDialogOptions options, const QString &ownFile = QString())
{
    for (;;) {
        const std::optional<QString> path = dialogs.saveFile(parent, dialogName, options);
        if (!path)
            return std::nullopt;
        const QFileInfo chosen(*path);
        const bool own = !ownFile.isEmpty() && chosen.canonicalFilePath() == QFileInfo(ownFile).canonicalFilePath();
        if (!chosen.exists() || own || dialogs.askToReplace(parent, *path))
            return path;
        options.offeredPath = *path;
    }
}

} // namespace vsc
