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

} // namespace vsc
