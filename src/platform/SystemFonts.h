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

// The face the desktop draws a face name in, and whether that is the face named. A font answers
// to every family name it carries, in any letter case: "DejaVu Sans Condensed" names a file of
// the face "DejaVu Sans" (its first family name, the one the face lists go by), as "Arial
// Narrow" and "Segoe UI Semibold" name files of theirs. A name no font carries is drawn in the
// face the font configuration puts in its place (by an alias rule or the general fallback).
struct FontMatch
{
    QString face;           // the matched font's first family name
    bool byName = false;    // the font carries the name asked for
};
FontMatch matchFontFace(const QString &name);

} // namespace vsc
