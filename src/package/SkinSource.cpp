#include "SkinSource.h"

#include "FileIo.h"
#include "PackageArchive.h"
#include "SkinDocument.h"
#include "SkinPackage.h"

#include <QDir>
#include <QFileInfo>

namespace vsc {

namespace {

// The file of that name in the folder, in any letter case; empty when there is none.
QString fileInFolder(const QString &folder, const char *name)
{
    const QString exact = folder + QLatin1Char('/') + QLatin1String(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList found = QDir(folder).entryList({QLatin1String(name)}, QDir::Files | QDir::Hidden);
    return found.isEmpty() ? QString() : folder + QLatin1Char('/') + found.front();
}

// The folder of a package folder's path (the folder itself, or the folder of its View.vrk).
QString packageFolderOf(const QString &path)
{
    if (isFolder(path))
        return fileInFolder(path, PackageSkinFile).isEmpty() ? QString() : path;
    if (fileNamePart(path).compare(QLatin1String(PackageSkinFile), Qt::CaseInsensitive) != 0)
        return QString();
    const QString folder = QFileInfo(path).path();
    return fileInFolder(folder, PackageInfoFile).isEmpty() ? QString() : folder;
}

} // namespace

bool isPackageArchiveName(const QString &path)
{
    return path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

SkinSourceKind skinSourceKind(const QString &path)
{
    if (isPackageArchiveName(path) && !isFolder(path))
        return SkinSourceKind::PackageArchive;
    return packageFolderOf(path).isEmpty() ? SkinSourceKind::SkinFile : SkinSourceKind::PackageFolder;
}

SkinPackageFiles readSkinPackage(const QString &path)
{
    if (skinSourceKind(path) == SkinSourceKind::PackageArchive) {
        ArchivedSkin archived = readPackageArchive(path);
        return {std::move(archived.skin), std::move(archived.picture), QString()};
    }
    const QString folder = packageFolderOf(path);
    SkinPackageFiles files;
    // A folder without View.vrk fails as the file it lacks.
    files.skinFile = folder.isEmpty() ? path : fileInFolder(folder, PackageSkinFile);
    files.skin = readWholeFile(files.skinFile);
    if (const QString picture = folder.isEmpty() ? QString() : fileInFolder(folder, PackagePictureFile); !picture.isEmpty())
        files.picture = readWholeFile(picture);
    return files;
}

SkinDocument readSkinDocument(const QString &path)
{
    switch (skinSourceKind(path)) {
    case SkinSourceKind::PackageArchive:
        return SkinDocument::fromFileBytes(readPackageArchive(path).skin);
    case SkinSourceKind::PackageFolder: {
        // The skin alone: its picture is not read.
        SkinDocument document;
        document.loadFromFile(fileInFolder(packageFolderOf(path), PackageSkinFile));
        return document;
    }
    case SkinSourceKind::SkinFile:
        break;
    }
    SkinDocument document;
    document.loadFromFile(path);
    return document;
}

} // namespace vsc
