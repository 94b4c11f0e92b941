#pragma once

#include <QString>

namespace vsc {

// The folder that holds "Skins", where New, Save and "Создать скин" make their folders.
struct SkinsHome
{
    QString folder;    // ends with "/"
    QString failure;   // empty, or the message telling which folders could not be made and why
};

// A copy of the program in a folder the user can write (a portable copy) keeps "Skins" beside
// the executable. An installed copy, whose folder the user cannot write, keeps it in the
// user's data folder instead, made with every folder on its way. When neither can be made,
// the folder beside the executable stays in use and failure says why.
// exeFolder ends with "/"; dataFolder is the user's data folder for the program.
SkinsHome locateSkinsHome(const QString &exeFolder, const QString &dataFolder);

} // namespace vsc
