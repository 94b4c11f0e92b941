#pragma once

#include <QString>
#include <exception>

namespace vsc {

// The one exception type of the program. It carries the exact text the user sees in the
// editor's error box; the box itself adds the closing full stop (see ErrorReport). A failed
// file operation also keeps what it did, on which file and why, so that the command line can
// word it as a Linux tool does (commandLineMessage).
class PlatformError : public std::exception
{
public:
    // What a file operation that failed was doing.
    enum class FileAction { None, Open, Read, Create, Write };

    explicit PlatformError(QString message);
    // An error the editor and the command line word each in their own language: message() is
    // the editor's text, commandLineMessage() the other.
    PlatformError(QString message, QString commandLineMessage);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // For a failed file operation: what it did, the file, and the reason (an errno value, or
    // one of the reasons below); FileAction::None, empty and 0 for every other error.
    FileAction fileAction() const { return m_action; }
    const QString &file() const { return m_file; }
    int reason() const { return m_reason; }
    // The same failure told of another file: the one a file written under a temporary name
    // stands for.
    PlatformError forFile(const QString &file) const;
    // The failure as the command line says it, in the system's words: "cannot open 'FILE':
    // REASON", "cannot read ...", "cannot write ..." for a file operation, message() for the
    // other errors (or their own command-line text).
    QString commandLineMessage() const;

    // "Cannot open file "<file>". <reason>"
    static PlatformError cannotOpenFile(const QString &file, int reason);
    // "Stream read error in file "<file>". <reason>"
    static PlatformError cannotReadFile(const QString &file, int reason);
    // "Cannot create file "<file>". <reason>"
    static PlatformError cannotCreateFile(const QString &file, int reason);
    // "Stream write error in file "<file>". <reason>"
    static PlatformError cannotWriteFile(const QString &file, int reason);
    static PlatformError invalidInteger(QStringView text);
    static PlatformError streamReadError();
    static PlatformError bitmapNotValid();
    static PlatformError unknownPictureExtension(const QString &extension);

private:
    PlatformError(FileAction action, const QString &file, int reason);

    QString m_message;
    QByteArray m_utf8;
    FileAction m_action = FileAction::None;
    QString m_file;
    int m_reason = 0;
    QString m_commandLine;   // set by the two-language constructor
};

// Reasons of the program's own, beside the errno values.
// A pipe, device or socket where a file is to be read or written (a folder is EISDIR).
constexpr int NotAFileReason = -1;
// A name that Windows refuses for a file or folder (the skins are for a Windows program).
constexpr int NotAWindowsNameReason = -2;

// The system's own words for a reason, as strerror gives them (the command line's).
QString systemReason(int reason);
// The same in Russian, for the editor's boxes; strerror's words for a reason without a
// translation of its own.
QString russianReason(int reason);

} // namespace vsc
