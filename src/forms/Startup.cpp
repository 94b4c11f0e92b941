#include "Startup.h"

#include "AboutDialog.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "SkinInfoDialog.h"
#include "SplashScreen.h"

#include <QApplication>

namespace vsc {

ProgramWindows startUp(SplashScreen &splash, Dialogs &dialogs, const QString &exeFolder)
{
    splash.setStatus(QStringLiteral("Инициализация..."), false);
    QApplication::setApplicationName(applicationTitle());

    splash.setStatus(QStringLiteral("Загрузка программы..."), true);
    ProgramWindows windows;
    windows.main = std::make_unique<MainWindow>(dialogs, exeFolder);

    splash.setStatus(QStringLiteral("Запускается..."), true);
    windows.skinInfo = new SkinInfoDialog(dialogs, windows.main->document(), windows.main->background(),
                                      exeFolder, windows.main.get());
    windows.about = new AboutDialog(windows.main.get());
    windows.main->setSkinInfoDialog(windows.skinInfo);
    windows.main->setAboutBox(windows.about);

    splash.hide();
    return windows;
}

void openFileFromCommandLine(MainWindow &window, const QStringList &arguments)
{
    if (arguments.size() == 2)
        window.openSkinFile(arguments.at(1));
}

} // namespace vsc
