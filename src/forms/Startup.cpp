#include "Startup.h"

#include "AboutDialog.h"
#include "Dialogs.h"
#include "DocumentCommands.h"
#include "EditorSettings.h"
#include "ErrorReport.h"
#include "GuideWindow.h"
#include "MainWindow.h"
#include "RecoveryStore.h"
#include "SkinInfoDialog.h"
#include "SkinSession.h"
#include "SkinsHome.h"
#include "SplashScreen.h"
#include "UnsavedWork.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

namespace vsc {

std::unique_ptr<MainWindow> startUp(SplashScreen &splash, Dialogs &dialogs, const QString &exeFolder)
{
    splash.setStatus(QStringLiteral("Инициализация..."), false);
    QApplication::setApplicationName(applicationTitle());

    // Once the program has its name: the user's data folder is named after it.
    const SkinsHome skinsHome = locateSkinsHome(
        exeFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!skinsHome.failure.isEmpty())
        dialogs.showError(nullptr, errorBoxText(skinsHome.failure));

    splash.setStatus(QStringLiteral("Загрузка программы..."), true);
    auto window = std::make_unique<MainWindow>(dialogs, skinsHome.folder);
    window->unsavedWork().setStore(std::make_unique<RecoveryStore>(RecoveryStore::defaultFolder()));
    window->session().setRecentSkins(std::make_unique<RecentSkins>());

    splash.setStatus(QStringLiteral("Запускается..."), true);
    // Neither dialog is seen before the user asks for it: both are made on first use.
    MainWindow *main = window.get();
    main->setSkinInfoDialog([main, &dialogs, folder = skinsHome.folder]() -> QDialog * {
        return new SkinInfoDialog(dialogs, main->session().document(), main->session().background(), folder, main);
    });
    main->setAboutBox([main]() -> QDialog * { return new AboutDialog(main); });
    main->setGuideFolders(GuideWindow::guideFolders(exeFolder));

    splash.hide();
    return window;
}

void openFileFromCommandLine(MainWindow &window, const QStringList &arguments)
{
    // A name relative to the current folder is shown in full, as the Open dialog gives it.
    if (arguments.size() == 2)
        window.documentCommands().openSkinFile(QDir::cleanPath(QDir::current().absoluteFilePath(arguments.at(1))));
}

} // namespace vsc
