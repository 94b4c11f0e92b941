/*
 * Runs the "compare with" command. It asks for a skin file, reads it, and either reports that it
 * matches the skin being edited or opens CompareDialog on the differences. Both the file choice
 * and the comparison run inside runHandler, so a failed read ends the command in the error box.
 */
#include "CompareCommand.h"

#include "ChosenFile.h"
#include "CompareDialog.h"
#include "DocumentCommands.h"
#include "FileIo.h"
#include "SkinSession.h"
#include "SkinSource.h"

#include <QDir>

namespace vsc {

CompareCommand::CompareCommand(SkinSession &session, Dialogs &dialogs, QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window)
{
}

void CompareCommand::compareWith()
{
    readChosenFile(m_dialogs, m_window, QStringLiteral("CompareDialog1"), DocumentCommands::openFileOptions(),
                   [this](const QString &path) { compareWithFile(path); });
}

void CompareCommand::compareWithFile(const QString &path)
{
    runHandler(m_dialogs, m_window, [this, &path] {
        const SkinDocument other = readSkinDocument(path);
        // A package folder's View.vrk is named by its folder.
        QString name = fileNamePart(QDir::cleanPath(path));
        // For a package folder chosen through its file rather than as a folder, the name comes
        // from the folder that holds the file.
        if (skinSourceKind(path) == SkinSourceKind::PackageFolder && !isFolder(path))
            name = fileNamePart(QFileInfo(path).path());
        CompareDialog dialog(m_session, other, name, m_window);
        // The dialog is built first because it is what finds the differences; when there are none,
        // it is never shown.
        if (dialog.differences().empty()) {
            m_dialogs.showMessage(m_window, QStringLiteral("Скин «%1» не отличается от редактируемого: все настройки совпадают.")
                                                .arg(name));
            return;
        }
        m_dialogs.execModal(&dialog);
    });
}

} // namespace vsc
