#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vsc {

// What the editor keeps of unsaved work: the document as Save would write it, the skin file
// name and the toolbar picture in its file form.
struct Recovery
{
    QDateTime written;          // when the work stood so (UTC)
    QString skinFileName;
    QByteArray document;        // the skin file's bytes
    QByteArray pictureKind;     // "empty", "bitmap", "icon" or "metafile"
    QByteArray picture;         // the picture's file bytes
    QString pictureName;        // the loaded picture's file name, shown under it

    bool operator==(const Recovery &other) const;
    bool operator!=(const Recovery &other) const { return !(*this == other); }
};

// Largest recovery file: what the store writes is what it reads back. A recovery bigger than
// this (a picture near the limit of what the editor loads, with the skin and the field heads)
// is not kept at all rather than written to be set aside as damaged.
constexpr qint64 MaxRecoveryFileSize = qint64(64) * 1024 * 1024;

// The recovery file: a first line naming the format, then one field after another, each a line
// "<key> <length>" followed by that many bytes and a line break, then "end". Names are UTF-8.
QByteArray recoveryFileBytes(const Recovery &recovery);

// Reads the recovery file form. Anything else (another format, a field missing, out of order or
// longer than what follows, bytes after the end, a time that is no time) gives nothing; it
// never reads past the bytes given and allocates no more than their size.
std::optional<Recovery> parseRecoveryFile(const QByteArray &bytes);

} // namespace vsc
