/*
 * Connects the file and toolbar-picture commands to the session and its dialogs. The session
 * opens, saves and holds the picture. This code picks the paths through readChosenFile or
 * chooseFileToWrite, using options from the static option builders, and offers a file name for
 * Save. Most commands run inside runHandler with the shared Dialogs and window. The "Недавние"
 * menu is rebuilt from the session's RecentSkins each time it is about to show.
 */
#include "DocumentCommands.h"

#include "ChosenFile.h"
#include "EditorSettings.h"
#include "FileIo.h"
#include "PlatformError.h"
#include "SkinSession.h"
#include "SkinSource.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>


namespace vsc {

DocumentCommands::DocumentCommands(SkinSession &session, Dialogs &dialogs, QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window)
{
}

FileDialogOptions DocumentCommands::skinFileOptions()
{
    FileDialogOptions options;
    options.filterText = QStringLiteral("Скин Vorim");
    options.filterPattern = QLatin1String("*.") + QLatin1String(SkinFileSuffix);
    return options;
}

FileDialogOptions DocumentCommands::pictureFileOptions()
{
    FileDialogOptions options;
    options.filterText = QStringLiteral("Точечный рисунок (*.bmp)");
    options.filterPattern = QStringLiteral("*.bmp");
    // The dialog's preview of a picture file: any std::exception from loading gives an empty
    // pixmap, so an unreadable file shows no preview and does not break the dialog.
    options.preview = [](const QString &path) -> QPixmap {
        try {
            return QPixmap::fromImage(Picture::loadFromFile(path).image());
        } catch (const std::exception &) {
            return QPixmap();
        }
    };
    return options;
}

void DocumentCommands::newSkin()
{
    runHandler(m_dialogs, m_window, [this] { m_session.newSkin(); });
}

FileDialogOptions DocumentCommands::openFileOptions()
{
    // A skin file, a package folder's View.vrk or a package archive.
    FileDialogOptions options = skinFileOptions();
    // Adds archives to the skin pattern as a second, space-separated pattern.
    options.filterPattern += QLatin1String(" *.zip");
    return options;
}

void DocumentCommands::openSkin()
{
    readChosenFile(m_dialogs, m_window, QStringLiteral("JvOpenDialog1"), openFileOptions(),
                   [this](const QString &path) { m_session.open(path); });
}

void DocumentCommands::openSkinFile(const QString &path)
{
    runHandler(m_dialogs, m_window, [this, &path] { m_session.open(path); });
}

void DocumentCommands::saveSkin()
{
    runHandler(m_dialogs, m_window, [this] {
        // Only Save adds the extension: Open takes an existing file without one by its name.
        FileDialogOptions options = skinFileOptions();
        options.defaultSuffix = QLatin1String(SkinFileSuffix);
        // The skin's own file, once it has one; a new skin's name in the folder last used,
        // never another skin's file.
        options.offeredPath = m_session.skinFile();
        options.offeredName = SkinSession::NewSkinFileName;
        // A skin opened from an archive is offered beside it, under the archive's name.
        if (options.offeredPath.isEmpty() && isPackageArchiveName(m_session.skinFileName())) {
            const QFileInfo archive(m_session.skinFileName());
            options.offeredPath = archive.dir().filePath(archive.completeBaseName() + QLatin1Char('.')
                                                         + QLatin1String(SkinFileSuffix));
        }
        // An empty result means the dialog was cancelled, and nothing is saved.
        if (const std::optional<QString> path = chooseFileToWrite(m_dialogs, m_window, QStringLiteral("JvSaveDialog1"),
                                                                  options, m_session.skinFile()))
            m_session.save(*path);
    });
}

QMenu *DocumentCommands::addRecentMenu(QMenu *skin)
{
    // Until the menu first shows it holds only a placeholder clear action; fillRecentMenu rebuilds
    // every entry.
    m_recentMenu = skin->addMenu(QStringLiteral("Недавние"));
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &DocumentCommands::fillRecentMenu);
    QAction *clear = m_recentMenu->addAction(QStringLiteral("Очистить список"));
    clear->setObjectName(QStringLiteral("clearRecent1"));
    return m_recentMenu;
}

void DocumentCommands::fillRecentMenu()
{
    // QMenu::clear deletes the actions this menu owns, and their connections go with them.
    m_recentMenu->clear();
    RecentSkins *recent = m_session.recentSkins();
    const QStringList files = recent ? recent->files() : QStringList();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QString caption = QDir::toNativeSeparators(file);
        // Each & in a path is doubled so it shows as written; the leading & makes the entry's
        // number its shortcut. For example, a third file "C:\a&b.vrk" reads "&3 C:\a&&b.vrk".
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        action->setObjectName(QStringLiteral("RecentSkin%1").arg(i + 1));
        action->setData(file);
        // file is captured by value, so the action still has the path after the loop ends.
        connect(action, &QAction::triggered, this, [this, file] { openRecentSkin(file); });
    }
    if (!files.isEmpty())
        m_recentMenu->addSeparator();
    QAction *clear = m_recentMenu->addAction(QStringLiteral("Очистить список"));
    clear->setObjectName(QStringLiteral("clearRecent1"));
    // When there is no recent list, files is empty and this action is disabled, so recent is never
    // null when the action can be triggered.
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [recent] { recent->clear(); });
}

void DocumentCommands::openRecentSkin(const QString &path)
{
    runHandler(m_dialogs, m_window, [this, &path] {
        // Only a path that no longer exists is dropped from the list; a file that exists but fails
        // to open stays. The rethrow lets runHandler still report the error.
        try {
            m_session.open(path);
        } catch (const PlatformError &) {
            // A skin that is gone leaves the list.
            if (!QFileInfo::exists(path) && m_session.recentSkins())
                m_session.recentSkins()->remove(path);
            throw;
        }
    });
}

void DocumentCommands::loadPicture()
{
    readChosenFile(m_dialogs, m_window, QStringLiteral("OpenPictureDialog1"), pictureFileOptions(),
                   [this](const QString &path) { readPictureFile(path); });
}

void DocumentCommands::openPictureFile(const QString &path)
{
    runHandler(m_dialogs, m_window, [this, &path] { readPictureFile(path); });
}

void DocumentCommands::readPictureFile(const QString &path)
{
    // The picture is named after the file name part of its path.
    m_session.setPicture(Picture::loadFromFile(path), fileNamePart(path));
}

void DocumentCommands::savePicture()
{
    runHandler(m_dialogs, m_window, [this] {
        const std::optional<QString> path =
            chooseFileToWrite(m_dialogs, m_window, QStringLiteral("SavePictureDialog1"), pictureFileOptions());
        if (!path)
            return;
        // pictureSaved is only reached when saveToFile did not throw.
        m_session.background().saveToFile(*path);
        m_session.pictureSaved();
    });
}

void DocumentCommands::clearPicture()
{
    // Runs without runHandler or any dialog.
    m_session.clearPicture();
}

} // namespace vsc
