#include "FileIo.h"

#include "PlatformError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vsc {

namespace {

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
    // Write through a symbolic link to the file it names, as an in-place write would.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString resolved = info.symLinkTarget();
        if (!resolved.isEmpty())
            target = resolved;
    }
    const QByteArray nativeTarget = nativePath(target);

    struct stat st {};
    const bool exists = ::stat(nativeTarget.constData(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            throw PlatformError::cannotCreateFile(path, systemReason(EACCES));
        // A file the user may not write stays refused, as it would be when written in place.
        const int probe = ::open(nativeTarget.constData(), O_WRONLY | O_CLOEXEC);
        if (probe < 0)
            throw PlatformError::cannotCreateFile(path, systemReason(errno));
        ::close(probe);
    }

    const QFileInfo targetInfo(target);
    QByteArray tmpl = nativePath(targetInfo.absolutePath() + QLatin1String("/.")
                                 + targetInfo.fileName() + QLatin1String(".XXXXXX"));
    FdGuard fd(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw PlatformError::cannotCreateFile(path, missingReason(target, errno));
    const QByteArray tmpPath = tmpl;
    auto removeTmp = [&tmpPath] { ::unlink(tmpPath.constData()); };

    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), exists ? (st.st_mode & 07777) : (0666 & ~mask));

    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            removeTmp();
            throw PlatformError::streamWriteError();
        }
        p += n;
        left -= n;
    }
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        removeTmp();
        throw PlatformError::streamWriteError();
    }
    if (::close(fd.release()) != 0) {
        removeTmp();
        throw PlatformError::streamWriteError();
    }
    if (::rename(tmpPath.constData(), nativeTarget.constData()) != 0) {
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
