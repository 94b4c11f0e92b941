#pragma once

#include "Dialogs.h"
#include "ErrorReport.h"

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

} // namespace vsc
