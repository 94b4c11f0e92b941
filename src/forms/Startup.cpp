#include "Startup.h"

#include "AboutForm.h"
#include "Dialogs.h"
#include "SkinCreator.h"
#include "SkinInfoForm.h"
#include "SplashForm.h"

#include <QApplication>

namespace vsc {

ProgramWindows startUp(TSplashF &splash, Dialogs &dialogs, const QString &exeFolder)
{
    splash.setStatus(QStringLiteral("Инициализация..."), false);
    QApplication::setApplicationName(applicationTitle());

    splash.setStatus(QStringLiteral("Загрузка программы..."), true);
    ProgramWindows windows;
    windows.main = std::make_unique<TForm1>(dialogs, exeFolder);

    splash.setStatus(QStringLiteral("Запускается..."), true);
    windows.skinInfo = new TSkinInfoF(dialogs, windows.main->document(), windows.main->background(),
                                      exeFolder, windows.main.get());
    windows.about = new TAboutF(windows.main.get());
    windows.main->setSkinInfoDialog(windows.skinInfo);
    windows.main->setAboutBox(windows.about);

    splash.hide();
    return windows;
}

} // namespace vsc
