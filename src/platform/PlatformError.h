#pragma once

#include <QString>
#include <exception>

namespace vsc {

// The one exception type of the program. It carries the exact text the user sees in the
// error box; the box itself adds the closing full stop (see ErrorReport).
class PlatformError : public std::exception
{
public:
    explicit PlatformError(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    static PlatformError cannotOpenFile(const QString &path, const QString &reason);
    static PlatformError cannotCreateFile(const QString &path, const QString &reason);
    static PlatformError invalidInteger(QStringView text);
    static PlatformError streamReadError();
    static PlatformError streamWriteError();
    static PlatformError bitmapNotValid();
    static PlatformError unknownPictureExtension(const QString &extension);

private:
    QString m_message;
    QByteArray m_utf8;
};

// The system's reason for a failed file operation, worded as the Windows messages the
// skin authors know ("The system cannot find the file specified").
QString systemReason(int errnoValue);

} // namespace vsc
