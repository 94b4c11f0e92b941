#include "SkinPackage.h"

#include "AnsiCodec.h"
#include "FileIo.h"
#include "PackageArchive.h"
#include "PackageBuild.h"
#include "Picture.h"
#include "PlatformError.h"
#include "SkinDocument.h"

#include <cerrno>

namespace vsc {

namespace {

// Takes one path part between separators and tests its base against the device list in any letter
// case. For example, "con .txt" gives the base "con ", then "con", which matches CON.
bool isDeviceName(QStringView part)
{
    // Windows takes the part before the first dot, without its trailing blanks.
    QStringView base = part.left(part.indexOf(u'.') < 0 ? part.size() : part.indexOf(u'.'));
    // Chops every trailing blank, so "NUL   " counts as NUL.
    while (base.endsWith(u' '))
        base.chop(1);
    // The list is built once, on the first call, and holds 6 plain names plus COM and LPT with
    // each of 12 digits, 30 names in all.
    static const QStringList devices = [] {
        QStringList names = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                             QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
        for (const QString &port : {QStringLiteral("COM"), QStringLiteral("LPT")}) {
            // The superscript digits ¹ ² ³ come after 1 to 9, so COM¹ is refused like COM1.
            for (QChar digit : QStringView(u"123456789\u00B9\u00B2\u00B3"))
                names << port + digit;
        }
        return names;
    }();
    for (const QString &device : devices) {
        if (base.compare(device, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The order matters: CR LF pairs become LF first so they are not doubled, then lone CRs become LF,
// then every LF becomes CR LF. For example, "a\r\nb\rc\n" becomes "a\nb\nc\n", then
// "a\r\nb\r\nc\r\n".
QString withCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

QByteArray packageInfoFileBytes(const SkinPackageInfo &info)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = info.author + crlf + info.version + crlf + info.email + crlf
        + withCrLf(info.description) + crlf;
    return encodeAnsi(text);
}

// Only backslashes are rewritten. For example, the name "a\b" under "/s/" gives "/s/a/b", a folder
// two levels deep.
QString packageFolder(const QString &skinsFolder, const QString &name)
{
    return skinsFolder + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The name is checked as typed, before separators are unified.
bool isPackageName(const QString &name)
{
    // The skins are for a Windows program, so a name Windows would refuse as a file name is
    // refused here too, even where this system would take it.
    for (QChar c : name) {
        // Every character below U+0020 counts as a control character here.
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c))
            return false;
    }
    const QString folders = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Splitting on "/" yields one empty part for an empty name and for a leading, trailing or
    // doubled separator, so all of these fail. A part "." ends in a dot and fails too.
    for (QStringView part : QStringView(folders).split(u'/')) {
        if (part.isEmpty() || part == u".." || part.endsWith(u'.') || part.endsWith(u' ')
            || isDeviceName(part))
            return false;
    }
    return true;
}

QString packageEntryLabel(PackageEntry entry)
{
    // The array is indexed by the enum's value, so it must stay in the order Name, Author, Email,
    // Version, Description.
    static const char *const labels[] = {"Имя скина:", "Автор скина:", "E-mail автора:", "Версия скина:", "Описание:"};
    return QString::fromUtf8(labels[int(entry)]);
}

std::optional<UnwritableCharacter> unwritableCharacter(const SkinPackageInfo &info)
{
    // Entries are tried in the dialog's order, so the character reported is the first one in the
    // first entry that holds one. An empty result from firstUnencodableCharacter is taken to mean
    // that every character fits.
    const std::pair<PackageEntry, const QString *> entries[] = {
        {PackageEntry::Name, &info.name},         {PackageEntry::Author, &info.author},
        {PackageEntry::Email, &info.email},       {PackageEntry::Version, &info.version},
        {PackageEntry::Description, &info.description},
    };
    for (const auto &[entry, text] : entries) {
        const QString character = firstUnencodableCharacter(*text);
        if (!character.isEmpty())
            return UnwritableCharacter{entry, character};
    }
    return std::nullopt;
}

void writeSkinPackage(const QString &skinsFolder, const SkinPackageInfo &info, SkinDocument &document,
                      const Picture &background)
{
    // The folder path is computed before the check, but nothing is written until checkPackage has
    // passed.
    const QString folder = packageFolder(skinsFolder, info.name);
    checkPackage(skinsFolder, info);
    PackageBuild build(folder, QLatin1String(PackageInfoFile));
    build.write(QLatin1String(PackageInfoFile), packageInfoFileBytes(info));
    // The name line must be set before fileBytesToSave, or View.vrk would carry the old name.
    document.setLine(0, info.name);
    build.write(QLatin1String(PackageSkinFile),
                document.fileBytesToSave(folder + QLatin1Char('/') + QLatin1String(PackageSkinFile)));
    if (!background.isEmpty())
        build.write(QLatin1String(PackagePictureFile), background.fileBytes());
    // Nothing reaches the package folder before commit.
    build.commit();
}

QString packageArchive(const QString &skinsFolder, const QString &name)
{
    return packageFolder(skinsFolder, name) + QLatin1String(".zip");
}

void writeSkinPackageArchive(const QString &skinsFolder, const SkinPackageInfo &info, SkinDocument &document,
                             const Picture &background)
{
    const QString archive = packageArchive(skinsFolder, info.name);
    checkPackage(skinsFolder, info);
    // The files the package folder would hold, under that folder's name inside the archive.
    const QString inside = packageFolder(QString(), info.name) + QLatin1Char('/');
    std::vector<std::pair<QString, QByteArray>> files;
    files.emplace_back(inside + QLatin1String(PackageInfoFile), packageInfoFileBytes(info));
    document.setLine(0, info.name);
    // It gets the same path writeSkinPackage passes, so the skin bytes match those of the folder
    // package.
    files.emplace_back(inside + QLatin1String(PackageSkinFile),
                       document.fileBytesToSave(packageFolder(skinsFolder, info.name) + QLatin1Char('/')
                                                + QLatin1String(PackageSkinFile)));
    if (!background.isEmpty())
        files.emplace_back(inside + QLatin1String(PackagePictureFile), background.fileBytes());
    writeWholeFile(archive, zipArchiveBytes(files, archive));
}

void checkPackage(const QString &skinsFolder, const SkinPackageInfo &info)
{
    // Both refusals name this path, the first file a package write would make.
    const QString infoPath = packageFolder(skinsFolder, info.name) + QLatin1Char('/') + QLatin1String(PackageInfoFile);
    if (!isPackageName(info.name))
        throw PlatformError::cannotCreateFile(infoPath, NotAWindowsNameReason);
    if (const std::optional<UnwritableCharacter> unwritable = unwritableCharacter(info)) {
        QString label = packageEntryLabel(unwritable->entry);
        // For example, "Автор скина:" becomes "Автор скина" in the message.
        label.chop(1);   // the colon
        throw PlatformError(QStringLiteral("Символ «%1» (%2) в поле «%3» нельзя записать в кодировке Windows-1251")
                                .arg(unwritable->character, codePointText(unwritable->character), label));
    }
}

} // namespace vsc
