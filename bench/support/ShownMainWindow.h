#pragma once

// The editor's main window as the benchmarks measure it: shown off the screen, in a folder of
// its own, with a dialog seam that cancels everything, and settled before the first figure.

#include "MainWindow.h"
#include "NoDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace vsc::bench {

// Runs the posted events and what they post in turn, so that nothing is left to paint.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

struct ShownMainWindow
{
    ShownMainWindow()
    {
        form.show();
        settle();
    }

    QTemporaryDir exeDir;
    NoDialogs dialogs;
    MainWindow form{dialogs, exeDir.path() + "/"};
};

} // namespace vsc::bench
