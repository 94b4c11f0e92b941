// Time to build the main window with its 54 pickers and the preview, and to show it.
#include "Dialogs.h"
#include "FontList.h"
#include "SkinCreator.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Answers every question with Cancel; the benchmark asks none.
class NoDialogs : public vsc::Dialogs
{
public:
    std::optional<QString> openFile(QWidget *, const QString &, const vsc::FileDialogOptions &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &, const vsc::FileDialogOptions &) override { return {}; }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return {}; }
    void showError(QWidget *, const QString &) override {}
    void showMessage(QWidget *, const QString &) override {}
    void execModal(QDialog *) override {}
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;

    QTemporaryDir exeDir;
    NoDialogs dialogs;
    QElapsedTimer timer;

    timer.start();
    {
        vsc::TForm1 first(dialogs, exeDir.path() + "/");
        first.show();
        QCoreApplication::processEvents();
    }
    const double firstMs = timer.nsecsElapsed() / 1e6;

    std::vector<double> build;
    std::vector<double> shown;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        vsc::TForm1 form(dialogs, exeDir.path() + "/");
        build.push_back(timer.nsecsElapsed() / 1e6);
        form.show();
        form.grab();   // paints every element once
        shown.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("first main window in the process (font set-up included), built and shown: %.1f ms\n", firstMs);
    std::printf("main window with 44 colour and 10 font pickers and the preview, built: %.1f ms (median of %d)\n",
                median(build), runs);
    std::printf("built, shown and painted once: %.1f ms (median of %d)\n", median(shown), runs);
    std::printf("font faces in the shared list: %d\n", vsc::FontList::shared()->rowCount());
    return 0;
}
