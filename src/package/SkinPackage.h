#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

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

// Whether a skin name makes a package folder that stays inside the skins folder and that
// Windows can make and unpack: not empty; every part between separators not empty, not "..",
// not a Windows device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$,
// also before an extension, in any letter case), not ending in a dot or a blank; no character
// Windows refuses in a file name (control characters and <>:"|?*).
bool isPackageName(const QString &name);

// The entries of the skin information dialog, in its order, and their labels there
// ("Имя скина:").
enum class PackageEntry { Name, Author, Email, Version, Description };
QString packageEntryLabel(PackageEntry entry);
// The first character of the package texts that Windows-1251 cannot hold, and its entry.
struct UnwritableCharacter
{
    PackageEntry entry;
    QString character;   // one character, two UTF-16 units beyond U+FFFF
};
std::optional<UnwritableCharacter> unwritableCharacter(const SkinPackageInfo &info);

// Writes the package into packageFolder(skinsFolder, info.name), whole or not at all (see
// PackageBuild): Info.ini, the name into line 0 of the document, View.vrk, then PanBg.bmp
// unless the picture is empty (an existing PanBg.bmp then stays), built in a temporary folder
// and then put in place. The package folder is made one level deep: its parent must exist.
// Throws PlatformError naming the package's file at the step that fails, the package folder
// left as it was (the document keeps its new name line once the build has come to View.vrk). A
// name that is no package name (isPackageName) fails at Info.ini, and a text Windows-1251
// cannot hold with a message naming the character and the dialog's entry, both before
// anything is written.
void writeSkinPackage(const QString &skinsFolder, const SkinPackageInfo &info, SkinDocument &document,
                      const Picture &background);
// The package as one file to send: packageArchive(skinsFolder, info.name), a zip archive holding
// NAME/Info.ini, NAME/View.vrk and NAME/PanBg.bmp (none for an empty picture) with exactly the
// bytes writeSkinPackage writes into the package folder, made in memory and then written whole
// by the program's one write path, so that a failure leaves what was there before. Refuses and
// throws as writeSkinPackage does; the document takes the name into line 0 likewise.
void writeSkinPackageArchive(const QString &skinsFolder, const SkinPackageInfo &info, SkinDocument &document,
                             const Picture &background);
// The archive of a package: its folder's path plus ".zip".
QString packageArchive(const QString &skinsFolder, const QString &name);
// The two refusals of writeSkinPackage alone: throws as it would, writes nothing.
void checkPackage(const QString &skinsFolder, const SkinPackageInfo &info);

} // namespace vsc
