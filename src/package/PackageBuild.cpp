#include "PackageBuild.h"

#include "FileIo.h"
#include "PlatformError.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vsc {

namespace {

// Where a file the build replaces waits until the build is in place.
const QString kReplacedPrefix = QStringLiteral("replaced.");

QByteArray nativePath(const QString &path)
{
    return nativeFileName(path);
}

// Makes a new folder named stem plus a random ending, with the permission bits a new folder
// gets; its name in made. An errno value when none can be made.
int makeFolder(const QByteArray &stem, QByteArray &made)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = stem;
        for (int i = 0; i < 6; ++i)
            made += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        if (::mkdir(made.constData(), 0777) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Renames a folder to a name nothing holds: a folder of that name made meanwhile stays.
int renameToNewName(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot promise it: rename(2) still replaces no folder but an empty one.
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool exists(const QByteArray &path, struct stat *st)
{
    return ::lstat(path.constData(), st) == 0;
}

} // namespace

PackageBuild::PackageBuild(const QString &folder, const QString &firstFile)
    : m_folder(folder)
{
    const QByteArray native = nativePath(folder);
    struct stat st {};
    m_folderExisted = ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    // Beside a new package folder, so that it becomes it by one rename; inside an existing one,
    // so that its files are replaced within one file system, wherever a link leads.
    QByteArray stem;
    if (m_folderExisted) {
        stem = native + "/.build.";
    } else {
        const qsizetype slash = native.lastIndexOf('/');
        stem = native.left(slash + 1) + '.' + native.mid(slash + 1) + '.';
    }
    if (const int error = makeFolder(stem, m_build))
        throw PlatformError::cannotCreateFile(finalPath(firstFile), error);
}

PackageBuild::~PackageBuild()
{
    removeBuild();
}

QString PackageBuild::finalPath(const QString &name) const
{
    return m_folder + QLatin1Char('/') + name;
}

QByteArray PackageBuild::buildPath(const QString &name) const
{
    return m_build + '/' + nativePath(name);
}

void PackageBuild::write(const QString &name, const QByteArray &bytes)
{
    // A folder, pipe or device where a file of the package goes is not replaced.
    struct stat st {};
    if (m_folderExisted && ::stat(nativePath(finalPath(name)).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw PlatformError::cannotCreateFile(finalPath(name), S_ISDIR(st.st_mode) ? EISDIR : NotAFileReason);
    try {
        writeWholeFile(fileNameFromNative(buildPath(name)), bytes, FolderSync::Later);
    } catch (const PlatformError &error) {
        throw error.forFile(finalPath(name));
    }
    m_names.push_back(name);
}

void PackageBuild::commit()
{
    if (m_folderExisted) {
        moveIntoFolder();
    } else {
        syncFolderOf(fileNameFromNative(buildPath(QStringLiteral("x"))));
        if (const int error = renameToNewName(m_build, nativePath(m_folder)))
            throw PlatformError::cannotCreateFile(finalPath(m_names.empty() ? QString() : m_names.front()), error);
    }
    m_committed = true;
    syncFolderOf(finalPath(QStringLiteral("x")));
    syncFolderOf(m_folder);
}

// Each new file takes the place of the one of its name, which waits in the build until all are
// in place, and goes back should a later move fail.
void PackageBuild::moveIntoFolder()
{
    std::vector<QString> moved;       // files now in place
    std::vector<QString> replaced;    // the files they replaced, waiting in the build
    auto putBack = [&] {
        for (const QString &name : moved)
            ::unlink(nativePath(finalPath(name)).constData());
        for (const QString &name : replaced)
            ::rename(buildPath(kReplacedPrefix + name).constData(), nativePath(finalPath(name)).constData());
    };
    for (const QString &name : m_names) {
        const QByteArray target = nativePath(finalPath(name));
        struct stat st {};
        if (exists(target, &st)) {
            if (::rename(target.constData(), buildPath(kReplacedPrefix + name).constData()) != 0) {
                const int error = errno;
                putBack();
                throw PlatformError::cannotCreateFile(finalPath(name), error);
            }
            replaced.push_back(name);
        }
        if (::rename(buildPath(name).constData(), target.constData()) != 0) {
            const int error = errno;
            putBack();
            throw PlatformError::cannotCreateFile(finalPath(name), error);
        }
        moved.push_back(name);
    }
}

void PackageBuild::removeBuild()
{
    if (m_build.isEmpty() || (m_committed && !m_folderExisted))
        return;
    for (const QString &name : m_names) {
        ::unlink(buildPath(name).constData());
        ::unlink(buildPath(kReplacedPrefix + name).constData());
    }
    ::rmdir(m_build.constData());
}

} // namespace vsc
