#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vsc {

class Dialogs;
class MainWindow;
class SplashScreen;

// The start-up sequence behind the splash, which is already on the screen: the main window,
// which is given the makers of the skin information dialog and the About box (each is made
// when first shown, belongs to the main window and lives as long as it); the splash is
// hidden at the end. The window keeps its unsaved work in the user's state folder and its
// recent skins in the user's settings. The caller shows the main window and runs the event
// loop. "Skins" lives beside the executable when its folder can be written, else in the
// user's data folder; when neither can be made, an error box says why and the folder beside
// the executable stays in use.
std::unique_ptr<MainWindow> startUp(SplashScreen &splash, Dialogs &dialogs, const QString &exeFolder);

// What a file manager's "Open with" sends: a skin file given as the only argument after the
// program's name is opened exactly as "Открыть" opens the file chosen in its dialog. Any
// other command line is left alone.
void openFileFromCommandLine(MainWindow &window, const QStringList &arguments);

} // namespace vsc
