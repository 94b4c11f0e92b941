#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace vsc {

// How much heavier, and under which name, an emboldened face is made.
struct Emboldening
{
    QString family;
    QString style;
    int weight = 800;          // the OpenType weight class (700 bold, 800 extra bold)
    double widening = 0;       // added to every stroke across, as a fraction of the em
    double heightening = 0;    // added to every stroke up and down, as a fraction of the em
    // Whether each glyph moves to the middle of its side bearings where the right one is the
    // wider: a bold file whose outlines are the regular ones keeps them at the regular left
    // side bearing, with all the room of the wider bold advance on the right.
    bool centre = false;
};

// A TrueType face built from the tables of another (`table` returns a table's bytes by its
// four-letter tag, empty when the face has none): every outline is widened by the emboldening
// on each side of its strokes, around the glyph's own middle, so the advance widths, character
// map, kerning, line metrics and bitmap strikes stay the source's. Hinting is left out.
// Empty when the source is no well-formed TrueType outline face.
QByteArray emboldenedFace(const std::function<QByteArray(const char *tag)> &table,
                          const Emboldening &emboldening);

// The tables of a TrueType font file by tag, for emboldenedFace; empty for a tag the file lacks
// or a file that is not one.
QByteArray fontFileTable(const QByteArray &file, const char *tag);

} // namespace vsc
