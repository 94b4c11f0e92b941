#pragma once

#include "DesignCommands.h"
#include "DocumentCommands.h"
#include "FakeDialogs.h"
#include "FileDrop.h"
#include "LivePreview.h"
#include "MainWindow.h"
#include "PreviewBinding.h"
#include "PreviewViews.h"
#include "RecoveryOffer.h"
#include "ClientArea.h"
#include "SettingsArea.h"
#include "SkinSession.h"
#include "UnsavedWork.h"

#include <QTemporaryDir>

#include <memory>

// The main window and its rooms, for the tests that drive it.

// A main window of its own, with the scripted dialogs and an empty folder standing for the
// executable's (where the window makes its Skins folder).
struct WindowFixture
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    std::unique_ptr<vsc::MainWindow> form = std::make_unique<vsc::MainWindow>(dialogs, exeDir.path() + "/");
};
