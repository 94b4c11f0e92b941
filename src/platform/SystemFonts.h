#pragma once

#include <QStringList>

namespace vsc {

// The desktop's font faces, as its font configuration enumerates them: each family name
// once, in the order of enumeration (not sorted).
QStringList enumerateFontFaces();

// Has the desktop's font configuration read (where the program uses fontconfig), so that the
// first face asked for does not wait for it. Safe on a thread of its own while the program
// starts; does nothing where Qt's font database lists the faces, which needs the application.
void loadFontConfiguration();

// The desktop's substitution table for a face name: the faces its font configuration puts
// in place of that name by an alias rule, best first. A name no rule speaks of has none (the
// general fallback faces that any unknown name gets are not substitutes).
QStringList systemFontSubstitutes(const QString &name);

// The face the desktop draws a face name in: the name itself when it has that face, else the
// face its font configuration puts in its place (by an alias rule or the general fallback).
QString matchedFontFace(const QString &name);

// What the desktop's font configuration was read from: its configuration files, the
// configuration folders it read whole, and its font folders with the folders below them (a
// folder that does not exist is listed too). Empty where Qt's font database lists the faces.
struct FontConfigurationPaths
{
    QStringList configFiles;
    QStringList configFolders;
    QStringList fontFolders;
};
FontConfigurationPaths fontConfigurationPaths();

// The version of the font configuration library in use (fontconfig's, as 21401 for 2.14.1),
// asked without reading the configuration; 0 where Qt's font database lists the faces.
quint32 fontConfigurationVersion();

} // namespace vsc
