#include "PlatformError.h"

#include <cerrno>
#include <cstring>

namespace vsc {

PlatformError::PlatformError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

PlatformError PlatformError::cannotOpenFile(const QString &path, const QString &reason)
{
    return PlatformError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

PlatformError PlatformError::cannotCreateFile(const QString &path, const QString &reason)
{
    return PlatformError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

PlatformError PlatformError::invalidInteger(QStringView text)
{
    return PlatformError(QLatin1Char('\'') + text.toString()
                         + QLatin1String("' is not a valid integer value"));
}

PlatformError PlatformError::streamReadError()
{
    return PlatformError(QStringLiteral("Stream read error"));
}

PlatformError PlatformError::streamWriteError()
{
    return PlatformError(QStringLiteral("Stream write error"));
}

PlatformError PlatformError::bitmapNotValid()
{
    return PlatformError(QStringLiteral("Bitmap image is not valid"));
}

PlatformError PlatformError::unknownPictureExtension(const QString &extension)
{
    return PlatformError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

QString systemReason(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
        return QStringLiteral("The system cannot find the file specified");
    case ENOTDIR:
        return QStringLiteral("The system cannot find the path specified");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return QStringLiteral("Access is denied");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("The process cannot access the file because it is being used by another process");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("There is not enough space on the disk");
    case ENAMETOOLONG:
        return QStringLiteral("The filename or extension is too long");
    case EINVAL:
        return QStringLiteral("The filename, directory name, or volume label syntax is incorrect");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("The system cannot open the file");
    default:
        return QString::fromLocal8Bit(std::strerror(errnoValue));
    }
}

} // namespace vsc
