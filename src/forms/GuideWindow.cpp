/*
 * Finds the Markdown user guide among a list of folders and shows it in a QTextBrowser that fills
 * a top-level dialog. guideFolders builds the search order, locate returns the first readable
 * guide.md in that order, and the constructor loads the found path.
 */
#include "GuideWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vsc {

namespace {
const char *const kDataFolder = "vorim-skin-creator/guide";
}

QString GuideWindow::fileName()
{
    return QStringLiteral("guide.md");
}

QStringList GuideWindow::guideFolders(const QString &exeFolder)
{
    // exeFolder is joined without a separator because it ends with "/"; cleanPath folds the "..",
    // so "/opt/app/bin/" gives "/opt/app/share/vorim-skin-creator/guide".
    QStringList folders{QDir::cleanPath(exeFolder + QLatin1String("guide")),
                        QDir::cleanPath(exeFolder + QLatin1String("../share/") + QLatin1String(kDataFolder))};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString folder = QDir::cleanPath(data + QLatin1Char('/') + QLatin1String(kDataFolder));
        // A data folder equal to an earlier entry is skipped, so it is searched once and listed
        // once in the not-found message.
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QString GuideWindow::locate(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QFileInfo file(folder + QLatin1Char('/') + fileName());
        // A folder, or an unreadable file with the guide's name, is passed over and the search
        // goes on.
        if (file.isFile() && file.isReadable())
            return file.filePath();
    }
    return QString();
}

GuideWindow::GuideWindow(const QString &path, QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(QStringLiteral("Руководство"));
    resize(760, 680);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("GuideText"));
    // External links open through the desktop rather than replacing the guide in the browser.
    m_browser->setOpenExternalLinks(true);
    m_browser->document()->setDocumentMargin(12);
    // The pictures' names in the guide are relative to the guide's own folder.
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), QTextDocument::MarkdownResource);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

} // namespace vsc
