#include "QtDialogs.h"
#include "QtTranslations.h"
#include "MainWindow.h"
#include "UnsavedWork.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "SystemFonts.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QTimer>

#include <thread>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// Qt says this of every face without outlines, such as the bitmap strikes of MS Sans Serif
// that the windows are designed with; it changes nothing on the screen.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Failed to compute left/right minimum bearings")))
        return;
    g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    g_defaultHandler = qInstallMessageHandler(messageHandler);
    // The font configuration is read (a few milliseconds of parsing) on a thread of its own
    // while the application object connects to the display; the splash's text needs both.
    std::thread fontConfiguration(&vsc::loadFontConfiguration);
    QApplication app(argc, argv);
    fontConfiguration.join();
    // Qt's own dialogs and buttons in the desktop's language; the program's texts are Russian.
    vsc::installQtTranslations(QLocale::system());

    // The splash is on the screen before anything else happens.
    auto splash = std::make_unique<vsc::SplashScreen>();
    splash->adjustSize();
    vsc::centreOnScreen(*splash, QGuiApplication::primaryScreen());
    splash->show();
    splash->setStatus(QStringLiteral("Загрузка программы..."), true);
    QCoreApplication::processEvents();

    vsc::QtDialogs dialogs;
    const QString exeFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const std::unique_ptr<vsc::MainWindow> window = vsc::startUp(*splash, dialogs, exeFolder);
    splash.reset();

    window->adjustSize();
    vsc::centreOnScreen(*window, QGuiApplication::primaryScreen());
    window->show();
    // Once the window is on the screen, as if the user had chosen the file in "Открыть"; then
    // the work other editors left unsaved is offered back, asking nothing.
    QTimer::singleShot(0, window.get(), [&window] {
        vsc::openFileFromCommandLine(*window, QCoreApplication::arguments());
        window->unsavedWork().offerLeftBehind();
    });
    return app.exec();
}
