#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vsc {

// What an archive may hold before it is refused unread.
constexpr int MaxArchiveEntries = 1000;
constexpr qint64 MaxArchiveEntrySize = qint64(64) * 1024 * 1024;
// An entry unpacking to more than this is refused when it is packed tighter than
// MaxArchivePackingRatio to 1: no picture or skin packs so tightly, a crafted bomb does.
constexpr qint64 PackingCheckedAbove = qint64(1024) * 1024;
constexpr qint64 MaxArchivePackingRatio = 1000;

// The skin of a package archive (one .zip file) and the picture beside it.
struct ArchivedSkin
{
    QString skinEntry;                 // its name in the archive: "Blue/View.vrk"
    QByteArray skin;                   // the bytes of View.vrk
    std::optional<QByteArray> picture; // PanBg.bmp in the skin's folder, when the archive has one
};

// Reads a package archive, read whole through the program's bounded read path and unpacked
// with libzip. The archive is refused, before anything is unpacked, when it holds more than
// MaxArchiveEntries entries, an entry whose path climbs out of its folder ("..") or is absolute,
// a link or another entry that is no plain file or folder, an encrypted entry, an entry over
// MaxArchiveEntrySize unpacked or over PackingCheckedAbove packed tighter than
// MaxArchivePackingRatio:1, no skin (a *.vrk entry) or two; and when it is damaged or cut
// short, or an entry unpacks to other bytes than its header says. Nothing is written anywhere.
// Throws PlatformError naming the archive and what is wrong with it, in Russian for the
// editor and in English for the command line.
ArchivedSkin readPackageArchive(const QString &path);
// The same of archive bytes already read; path names the archive in the messages.
ArchivedSkin readPackageArchiveBytes(const QByteArray &bytes, const QString &path);

// A zip archive holding these files (a path inside the archive, "/" between folders, and its
// bytes), in this order, deflated, each a plain file of the Unix permission bits 0644.
// Throws PlatformError naming path when libzip cannot make it.
QByteArray zipArchiveBytes(const std::vector<std::pair<QString, QByteArray>> &files, const QString &path);

} // namespace vsc
