#include "SkinsHome.h"

#include "FileIo.h"
#include "PlatformError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace vsc {

namespace {

// Makes the folder, and with parents every missing folder on its way. Returns 0 when the
// folder is there and the user may write in it, or the reason it is not.
int makeWritableFolder(const QString &path, bool parents)
{
    const QString clean = QDir::cleanPath(path);
    if (clean.isEmpty())
        return ENOENT;
    for (qsizetype end = parents ? 1 : clean.size(); end <= clean.size(); ++end) {
        if (end < clean.size() && clean.at(end) != QLatin1Char('/'))
            continue;
        const QByteArray native = nativeFileName(clean.left(end));
        if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
            return errno;
        struct stat st {};
        if (::stat(native.constData(), &st) != 0)
            return errno;
        if (!S_ISDIR(st.st_mode))
            return end < clean.size() ? ENOTDIR : EEXIST;
    }
    return QFileInfo(clean).isWritable() ? 0 : EACCES;
}

QString cannotCreateFolder(const QString &path, int err)
{
    return QStringLiteral("Cannot create folder \"%1\". %2").arg(QDir::toNativeSeparators(path), russianReason(err));
}

} // namespace

SkinsHome locateSkinsHome(const QString &exeFolder, const QString &dataFolder)
{
    const QString besideExe = exeFolder + QLatin1String("Skins");
    const int exeError = makeWritableFolder(besideExe, false);
    if (exeError == 0)
        return {exeFolder, QString()};

    const QString home = dataFolder.endsWith(QLatin1Char('/')) ? dataFolder : dataFolder + QLatin1Char('/');
    const QString inData = home + QLatin1String("Skins");
    const int dataError = dataFolder.isEmpty() ? ENOENT : makeWritableFolder(inData, true);
    if (dataError == 0)
        return {home, QString()};

    // The box adds the full stop after the last reason.
    return {exeFolder, cannotCreateFolder(besideExe, exeError) + QLatin1String(".\n")
                           + cannotCreateFolder(inData, dataError)};
}

} // namespace vsc
