#include "SkinPackage.h"

#include "AnsiCodec.h"
#include "FileIo.h"
#include "Picture.h"
#include "PlatformError.h"
#include "SkinDocument.h"

#include <cerrno>

namespace vsc {

namespace {

// The skins are for a Windows program, so a name Windows would refuse as a file name is
// refused here too, even where this system would take it.
bool isWindowsFileName(const QString &name)
{
    for (QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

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

QString packageFolder(const QString &skinsFolder, const QString &name)
{
    return skinsFolder + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void writeSkinPackage(const QString &skinsFolder, const SkinPackageInfo &info, SkinDocument &document,
                      const Picture &background)
{
    const QString folder = packageFolder(skinsFolder, info.name);
    const QString infoPath = folder + QLatin1Char('/') + QLatin1String(PackageInfoFile);
    if (!isWindowsFileName(info.name))
        throw PlatformError::cannotCreateFile(infoPath, systemReason(EINVAL));

    createFolder(folder);
    writeWholeFile(infoPath, packageInfoFileBytes(info));
    document.setLine(0, info.name);
    document.saveToFile(folder + QLatin1Char('/') + QLatin1String(PackageSkinFile));
    background.saveToFile(folder + QLatin1Char('/') + QLatin1String(PackagePictureFile));
}

} // namespace vsc
