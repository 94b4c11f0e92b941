#include "FileIo.h"

#include "PlatformError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vsc {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinkHops = 40;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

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

// A missing file is worded by what is missing: the file itself, or a folder on its way.
QString missingReason(const QString &path, int err)
{
    if (err == ENOENT && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return systemReason(ENOTDIR);
    return systemReason(err);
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
            throw PlatformError::cannotCreateFile(path, systemReason(ENAMETOOLONG));
        QByteArray next(buffer, qsizetype(n));
        if (!next.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            next.prepend(current.left(slash + 1));
        }
        current = next;
    }
    throw PlatformError::cannotCreateFile(path, systemReason(ELOOP));
}

// Makes a new, empty file in target's folder and returns its descriptor (-1 and errno when
// none can be made), its name in tmpPath. The name is the target's own with a dot before and
// a random ending after it; where that is too long for the file system, a short one is used,
// so a file whose name fits can always be saved.
int createFileBeside(const QByteArray &target, QByteArray &tmpPath)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    for (const QByteArray &candidate : {folder + '.' + name + ".XXXXXX", folder + ".XXXXXX"}) {
        tmpPath = candidate;
        const int fd = ::mkostemp(tmpPath.data(), O_CLOEXEC);
        if (fd >= 0 || errno != ENAMETOOLONG)
            return fd;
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

// The one save that can leave a half-written file: an existing file in a folder where no new
// file can be made is rewritten where it is.
void writeInPlace(const QString &path, const QByteArray &target, const QByteArray &data)
{
    // Should the name have become a pipe since it was looked at, open must not wait.
    FdGuard fd(::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throw PlatformError::cannotCreateFile(path, systemReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw PlatformError::cannotCreateFile(path, systemReason(EACCES));
    if (::ftruncate(fd.get(), 0) != 0)
        throw PlatformError::cannotCreateFile(path, systemReason(errno));
    if (!writeAll(fd.get(), data) || !syncAndClose(fd.release()))
        throw PlatformError::streamWriteError();
}

} // namespace

QByteArray readWholeFile(const QString &path)
{
    const QByteArray native = nativePath(path);
    // Without O_NONBLOCK a pipe with no writer would hold the program forever in open().
    FdGuard fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throw PlatformError::cannotOpenFile(path, missingReason(path, errno));

    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw PlatformError::cannotOpenFile(path, systemReason(errno));
    // Folders, pipes and devices are not files that can be read whole.
    if (!S_ISREG(st.st_mode))
        throw PlatformError::cannotOpenFile(path, systemReason(EACCES));
    if (st.st_size > MaxReadableFileSize)
        throw PlatformError::cannotOpenFile(path, systemReason(EFBIG));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    QByteArray data;
    data.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw PlatformError::streamReadError();
        }
        if (n == 0)
            break;
        if (data.size() + n > MaxReadableFileSize)
            throw PlatformError::cannotOpenFile(path, systemReason(EFBIG));
        data.append(buffer, qsizetype(n));
    }
    return data;
}

void writeWholeFile(const QString &path, const QByteArray &data)
{
    const QByteArray target = linkedFile(path);

    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists) {
        // Looked at, never opened: opening a pipe for writing waits for a reader, and a
        // folder, pipe, device or socket put in place of a file would be lost.
        if (!S_ISREG(st.st_mode))
            throw PlatformError::cannotCreateFile(path, systemReason(EACCES));
        // A file the user may not write stays refused, as it would be when written in place.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            throw PlatformError::cannotCreateFile(path, systemReason(errno));
    }

    QByteArray tmpPath;
    FdGuard fd(createFileBeside(target, tmpPath));
    if (fd.get() < 0) {
        const int err = errno;
        if (exists && (err == EACCES || err == EPERM || err == EROFS || err == ENAMETOOLONG)) {
            writeInPlace(path, target, data);
            return;
        }
        throw PlatformError::cannotCreateFile(path, missingReason(QFile::decodeName(target), err));
    }
    auto removeTmp = [&tmpPath] { ::unlink(tmpPath.constData()); };

    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), exists ? (st.st_mode & 07777) : (0666 & ~mask));

    if (!writeAll(fd.get(), data) || !syncAndClose(fd.release())) {
        removeTmp();
        throw PlatformError::streamWriteError();
    }
    if (::rename(tmpPath.constData(), target.constData()) != 0) {
        const int err = errno;
        removeTmp();
        throw PlatformError::cannotCreateFile(path, systemReason(err));
    }
}

void createFolder(const QString &path)
{
    ::mkdir(nativePath(path).constData(), 0777);
}

} // namespace vsc
