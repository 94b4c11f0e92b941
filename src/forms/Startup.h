#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vsc {

class Dialogs;
class MainWindow;
class SplashScreen;

// The program's windows. The skin information dialog and the About box belong to the main
// window (MainWindow::skinInfoDialog() and aboutBox()): each is made when first shown and
// lives as long as the main window.
struct ProgramWindows
{
    std::unique_ptr<MainWindow> main;
};

// The start-up sequence behind the splash, which is already on the screen: the main window,
// which is given the makers of the skin information dialog and the About box; the splash is
// hidden at the end. The caller shows the main window and runs the event loop. "Skins" lives beside
// the executable when its folder can be written, else in the user's data folder; when neither
// can be made, an error box says why and the folder beside the executable stays in use.
ProgramWindows startUp(SplashScreen &splash, Dialogs &dialogs, const QString &exeFolder);

// What a file manager's "Open with" sends: a skin file given as the only argument after the
// program's name is opened exactly as "Открыть" opens the file chosen in its dialog. Any
// other command line is left alone.
void openFileFromCommandLine(MainWindow &window, const QStringList &arguments);

} // namespace vsc
