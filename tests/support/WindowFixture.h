#pragma once

#include "FakeDialogs.h"
#include "MainWindow.h"

#include <QTemporaryDir>

#include <memory>

// A main window of its own, with the scripted dialogs and an empty folder standing for the
// executable's (where the window makes its Skins folder).
struct WindowFixture
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    std::unique_ptr<vsc::MainWindow> form = std::make_unique<vsc::MainWindow>(dialogs, exeDir.path() + "/");
};
