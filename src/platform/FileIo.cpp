#include "FileIo.h"

#include "PlatformError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace vsc {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinkHops = 40;

QByteArray nativePath(const QString &path)
{
    return nativeFileName(path);
}

// The length of the UTF-8 sequence at bytes[i] when it is one (shortest form, no surrogate, at
// most U+10FFFF), or 0.
int utf8SequenceLength(const QByteArray &bytes, qsizetype i)
{
    const auto at = [&bytes](qsizetype k) { return uchar(bytes.at(k)); };
    const uchar lead = at(i);
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    }
    return length;
}

constexpr char16_t EscapedByteBase = 0xDC00;   // U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF

class FdGuard
{
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    ~FdGuard() { if (m_fd >= 0) ::close(m_fd); }
    FdGuard(const FdGuard &) = delete;
    FdGuard &operator=(const FdGuard &) = delete;
    int get() const { return m_fd; }
    int release() { int fd = m_fd; m_fd = -1; return fd; }

private:
    int m_fd;
};

// Why what is at a name that is no regular file cannot be read or written as one.
int notAFileReason(const struct stat &st)
{
    return S_ISDIR(st.st_mode) ? EISDIR : NotAFileReason;
}

// The file a save writes: the end of the chain of symbolic links that starts at path, or the
// first name of it that does not exist yet (a save makes it).
QByteArray linkedFile(const QString &path)
{
    QByteArray current = nativePath(path);
    for (int hops = 0; hops < MaxLinkHops; ++hops) {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), buffer, sizeof buffer);
        if (n < 0)
            return current;
        if (size_t(n) >= sizeof buffer)
            throw PlatformError::cannotCreateFile(path, ENAMETOOLONG);
        QByteArray next(buffer, qsizetype(n));
        if (!next.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            next.prepend(current.left(slash + 1));
        }
        current = next;
    }
    throw PlatformError::cannotCreateFile(path, ELOOP);
}

// Makes a new, empty file in target's folder and returns its descriptor (-1 and errno when
// none can be made), its name in tmpPath. The name is the target's own with a dot before and
// a random ending after it; where that is too long for the file system, a short one is used,
// so a file whose name fits can always be saved. The file is made with the permission bits a
// new file gets (0666 less the umask, or the folder's default access list), applied by the
// kernel: the umask cannot be read without changing it for every thread of the program.
int createFileBeside(const QByteArray &target, QByteArray &tmpPath)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (const QByteArray &stem : {folder + '.' + name + '.', folder + '.'}) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            tmpPath = stem;
            for (int i = 0; i < 6; ++i)
                tmpPath += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
            const int fd = ::open(tmpPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0)
                return fd;
            if (errno != EEXIST)
                break;
        }
        if (errno != ENAMETOOLONG)
            return -1;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool syncAndClose(int fd)
{
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    return ::close(fd) == 0 && synced;
}

// The saves that rewrite an existing file where it is (see writeWholeFile). The new size is
// reserved first, so that a full disk or a quota refuses the save before the old content is
// touched: the old bytes are then written over and the file cut to the new size. Only a failure
// of the disk itself part way can leave a half-written file. The reservation is fallocate(2),
// what posix_fallocate is made of, without the C library's stand-in that writes a byte into
// every block and needs the file open for reading: where the file system cannot reserve space
// the file is written as it could be before.
void writeInPlace(const QString &path, const QByteArray &target, const QByteArray &data)
{
    // Should the name have become a pipe since it was looked at, open must not wait.
    FdGuard fd(::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throw PlatformError::cannotCreateFile(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw PlatformError::cannotCreateFile(path, errno);
    if (!S_ISREG(st.st_mode))
        throw PlatformError::cannotCreateFile(path, notAFileReason(st));
    if (!data.isEmpty()) {
        int reserved;
        do
            reserved = ::fallocate(fd.get(), 0, 0, off_t(data.size()));
        while (reserved != 0 && errno == EINTR);
        if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
            throw PlatformError::cannotWriteFile(path, errno);
    }
    if (!writeAll(fd.get(), data) || ::ftruncate(fd.get(), off_t(data.size())) != 0
        || !syncAndClose(fd.release()))
        throw PlatformError::cannotWriteFile(path, errno);
}

// Gives the new file what the rename would otherwise take from the replaced one: its owner and
// group, its permission bits, and its extended attributes (ACLs among them). False when one of
// them cannot be given (a file of another user, an attribute the user may not set).
bool takeOverIdentity(int fd, const QByteArray &target, const struct stat &st)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != st.st_uid || made.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        return false;
    if (::fchmod(fd, st.st_mode & 07777) != 0)
        return false;

    ssize_t size = ::listxattr(target.constData(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    std::vector<char> names(size_t(size) + 1);
    size = ::listxattr(target.constData(), names.data(), names.size());
    if (size < 0)
        return false;
    for (const char *name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::getxattr(target.constData(), name, nullptr, 0);
        if (length < 0)
            return false;
        std::vector<char> value(size_t(length) + 1);
        const ssize_t got = ::getxattr(target.constData(), name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(fd, name, value.data(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

// Once renamed, the new name is made lasting too, so that a crash cannot bring back the old file.
void syncFolderOfTarget(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString fileNameFromNative(const QByteArray &name)
{
    QString text;
    text.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        const int length = utf8SequenceLength(name, i);
        if (length == 0) {
            text += QChar(char16_t(EscapedByteBase + uchar(name.at(i))));
            ++i;
        } else {
            text += QString::fromUtf8(name.constData() + i, length);
            i += length;
        }
    }
    return text;
}

QByteArray nativeFileName(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0;   // the start of the text not yet converted
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        const bool escapedByte = u >= EscapedByteBase + 0x80 && u <= EscapedByteBase + 0xFF
            && (i == 0 || !name.at(i - 1).isHighSurrogate());
        if (!escapedByte)
            continue;
        bytes += QStringView(name).mid(run, i - run).toUtf8();
        bytes += char(u - EscapedByteBase);
        run = i + 1;
    }
    bytes += QStringView(name).mid(run).toUtf8();
    return bytes;
}

QByteArray readWholeFile(const QString &path, qint64 limit)
{
    const QByteArray native = nativePath(path);
    // Without O_NONBLOCK a pipe with no writer would hold the program forever in open().
    FdGuard fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throw PlatformError::cannotOpenFile(path, errno);

    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw PlatformError::cannotOpenFile(path, errno);
    // Folders, pipes and devices are not files that can be read whole.
    if (!S_ISREG(st.st_mode))
        throw PlatformError::cannotOpenFile(path, notAFileReason(st));
    if (st.st_size > limit)
        throw PlatformError::cannotOpenFile(path, EFBIG);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    QByteArray data;
    data.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw PlatformError::cannotReadFile(path, errno);
        }
        if (n == 0)
            break;
        if (data.size() + n > limit)
            throw PlatformError::cannotOpenFile(path, EFBIG);
        data.append(buffer, qsizetype(n));
    }
    return data;
}

void writeWholeFile(const QString &path, const QByteArray &data, FolderSync folderSync)
{
    const QByteArray target = linkedFile(path);

    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists) {
        // Looked at, never opened: opening a pipe for writing waits for a reader, and a
        // folder, pipe, device or socket put in place of a file would be lost.
        if (!S_ISREG(st.st_mode))
            throw PlatformError::cannotCreateFile(path, notAFileReason(st));
        // A file the user may not write stays refused, as it would be when written in place.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            throw PlatformError::cannotCreateFile(path, errno);
    }

    // The other names of a hard link would keep the old content.
    if (exists && st.st_nlink > 1) {
        writeInPlace(path, target, data);
        return;
    }

    QByteArray tmpPath;
    FdGuard fd(createFileBeside(target, tmpPath));
    if (fd.get() < 0) {
        const int err = errno;
        if (exists && (err == EACCES || err == EPERM || err == EROFS || err == ENAMETOOLONG)) {
            writeInPlace(path, target, data);
            return;
        }
        throw PlatformError::cannotCreateFile(path, err);
    }
    auto removeTmp = [&tmpPath] { ::unlink(tmpPath.constData()); };

    if (exists) {
        // A new file that could not be the old one's in all but content would change who owns
        // the skin or who may read it.
        if (!takeOverIdentity(fd.get(), target, st)) {
            removeTmp();
            writeInPlace(path, target, data);
            return;
        }
    }

    if (!writeAll(fd.get(), data) || !syncAndClose(fd.release())) {
        const int err = errno;
        removeTmp();
        throw PlatformError::cannotWriteFile(path, err);
    }
    if (::rename(tmpPath.constData(), target.constData()) != 0) {
        const int err = errno;
        removeTmp();
        // Not permitted to replace the name (another user's file in a sticky folder), though
        // the file itself may be written.
        if (exists && (err == EPERM || err == EACCES)) {
            writeInPlace(path, target, data);
            return;
        }
        throw PlatformError::cannotCreateFile(path, err);
    }
    if (folderSync == FolderSync::Now)
        syncFolderOfTarget(target);
}

void syncFolderOf(const QString &path)
{
    try {
        syncFolderOfTarget(linkedFile(path));
    } catch (const PlatformError &) {
        // A name too long to follow was not written either.
    }
}

void createFolder(const QString &path)
{
    ::mkdir(nativePath(path).constData(), 0777);
}

QString fileNamePart(const QString &path)
{
    const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                                    path.lastIndexOf(QLatin1Char(':'))});
    return path.mid(cut + 1);
}

bool isFolder(const QString &path)
{
    struct stat st {};
    return ::stat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

int folderWriteError(const QString &path)
{
    const QByteArray native = nativePath(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    return ::faccessat(AT_FDCWD, native.constData(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

} // namespace vsc
