#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace vsc {

// The files of a package, in the order they are written.
inline constexpr const char *PackageInfoFile = "Info.ini";
inline constexpr const char *PackageSkinFile = "View.vrk";
inline constexpr const char *PackagePictureFile = "PanBg.bmp";
inline constexpr std::array<const char *, 3> PackageFiles = {PackageInfoFile, PackageSkinFile,
                                                             PackagePictureFile};

class Picture;
class SkinDocument;

// What a skin package says about its skin, with the texts the skin information dialog starts
// with.
struct SkinPackageInfo
{
    QString name = QStringLiteral("NewSkin");    // the package folder, and line 0 of View.vrk
    QString author = QStringLiteral("Vorim Creator");
    QString version = QStringLiteral("1.0");
    QString email;
    QString description = QStringLiteral("Скин к Vorim\n");   // line breaks as LF, CR LF or CR
};

// Info.ini: author, version, e-mail, then the description with its own line breaks, every
// line ended by CR LF; single-byte ANSI text.
QByteArray packageInfoFileBytes(const SkinPackageInfo &info);

// The package folder for a skin name typed by the user: skinsFolder (ending with "/") plus
// the name, in which both "\" and "/" separate folders.
QString packageFolder(const QString &skinsFolder, const QString &name);

// Writes the package into packageFolder(skinsFolder, info.name), in this order: the folder
// (single level, reporting nothing), Info.ini, the name into line 0 of the document, View.vrk,
// then PanBg.bmp unless the picture is empty (an existing PanBg.bmp then stays). Throws
// PlatformError at the step that fails; the steps before it stay done. A name that Windows
// refuses as a file name fails at Info.ini, before anything is written.
void writeSkinPackage(const QString &skinsFolder, const SkinPackageInfo &info, SkinDocument &document,
                      const Picture &background);

} // namespace vsc
