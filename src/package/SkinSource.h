#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vsc {

class SkinDocument;

// Where a skin is read from: a skin file, a package folder (Info.ini, View.vrk and PanBg.bmp
// in a folder named after the skin), or a package archive (that folder in one .zip file).
enum class SkinSourceKind { SkinFile, PackageFolder, PackageArchive };

// A package folder is a folder that holds View.vrk, or the View.vrk of a folder that also holds
// Info.ini; a package archive is a file named *.zip. Every other path is a skin file. The
// package's files are found in any letter case, as on Windows.
SkinSourceKind skinSourceKind(const QString &path);
// Whether the path names a package archive (*.zip in any letter case), whether or not it exists.
bool isPackageArchiveName(const QString &path);

// The skin and the toolbar picture of a package folder or archive.
struct SkinPackageFiles
{
    QByteArray skin;
    std::optional<QByteArray> picture;   // PanBg.bmp, when the package has one
    // The skin file a folder's skin was read from; empty for an archive, which is never written.
    QString skinFile;
};

// Reads the package at path (a package folder or its View.vrk, or a package archive; see
// readPackageArchive). Throws PlatformError as readWholeFile does for a file that cannot be
// read, and as readPackageArchive does for an archive.
SkinPackageFiles readSkinPackage(const QString &path);

// The skin of a skin file, package folder or package archive, as the editor's Open reads it.
SkinDocument readSkinDocument(const QString &path);

} // namespace vsc
