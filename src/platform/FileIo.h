#pragma once

#include <QByteArray>
#include <QString>

namespace vsc {

// A file name as the system holds it (bytes) and as the program holds it (text), the one
// conversion every path takes on its way to the system. UTF-8 is read as UTF-8; each byte that
// is not part of UTF-8 (a Latin-1 "caf\xe9.vrk") becomes a character of its own, U+DC80 to
// U+DCFF, as Python's surrogateescape keeps it, and goes back to the system as the byte it
// was, so that such a name given on the command line reaches the file. (Qt's own conversion
// would turn that byte into U+FFFD, the name of no file.)
QString fileNameFromNative(const QByteArray &name);
QByteArray nativeFileName(const QString &name);

// Largest file readWholeFile accepts unless told otherwise (a skin is about a kilobyte, a
// background bitmap rarely more than a few megabytes); a bigger one fails as a file that cannot
// be opened, so that no input can make the program allocate out of proportion.
constexpr qint64 MaxReadableFileSize = qint64(64) * 1024 * 1024;

// Reads a whole file of at most `limit` bytes: the one read path of every file the program
// takes in. Throws PlatformError "Cannot open file ..." when it cannot be opened (a folder, a
// pipe or a device counts as a file that cannot be opened, and is refused without waiting on
// it) or is bigger than the limit.
QByteArray readWholeFile(const QString &path, qint64 limit = MaxReadableFileSize);

// Writes data as the new content of path, the one write path of every save. Symbolic links
// are followed to the end of their chain, and that file is written; the links stay. The
// content is written completely to a new file beside it, given the replaced file's owner,
// group, permission bits and extended attributes (ACLs among them), and only then put in its
// place, the folder synced after; so a failed write never damages what was there before. The
// file is rewritten in place instead when the new one cannot take over all of these (a file
// of another user), when it has other hard links, when no new file can be made in its folder
// (a read-only folder) or when its name may not be replaced (another user's file in a sticky
// folder); that write reserves the new size first, so that a full disk refuses it before the
// old content is touched. A target that exists but is no ordinary file (a folder, pipe, device
// or socket) is refused without being opened. Throws PlatformError "Cannot create file ..."
// when the file cannot be made and "Stream write error in file ..." when writing fails part
// way, both with the system's reason; no temporary file is left then.
// With FolderSync::Later the folder is left for syncFolderOf, for a batch of files written into
// the same folders to sync each once at its end.
enum class FolderSync { Now, Later };
void writeWholeFile(const QString &path, const QByteArray &data, FolderSync folderSync = FolderSync::Now);

// Makes lasting the names of the files written into the folder of `path`; failing quietly, as
// the folder's sync after a write does.
void syncFolderOf(const QString &path);

// Single-level folder creation: makes the folder when its parent exists, reports nothing.
void createFolder(const QString &path);

// The last part of a path, whichever separator (/, \ or a drive's :) it uses.
QString fileNamePart(const QString &path);

// Whether path names a folder (through links).
bool isFolder(const QString &path);

// Why no file can be made in the folder (an errno value: ENOENT, ENOTDIR, EACCES...), or 0
// when it is a folder the user may write in.
int folderWriteError(const QString &path);

} // namespace vsc
