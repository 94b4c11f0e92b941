/*
 * Builds each failure's two texts: the editor's English form with a Russian reason, kept as the
 * message, and the command line's lowercase form with the system's English reason, worded on
 * request from the action, file and reason the error keeps. The file factories all pass through
 * the private constructor, which records those three parts so that commandLineMessage and forFile
 * can rebuild the texts later; errors that are not about a file keep only their message.
 */
#include "PlatformError.h"

#include <cerrno>
#include <cstring>

namespace vsc {

namespace {

// The editor's text: the form the skin authors know, with the file and the reason in Russian.
QString editorMessage(PlatformError::FileAction action, const QString &file, int reason)
{
    // Open and None share this default form, so the switch only replaces it for the other three
    // actions.
    const char *form = "Cannot open file \"%1\". %2";
    switch (action) {
    case PlatformError::FileAction::Read:
        form = "Stream read error in file \"%1\". %2";
        break;
    case PlatformError::FileAction::Create:
        form = "Cannot create file \"%1\". %2";
        break;
    case PlatformError::FileAction::Write:
        form = "Stream write error in file \"%1\". %2";
        break;
    case PlatformError::FileAction::Open:
    case PlatformError::FileAction::None:
        break;
    }
    // The reason follows the file, so cannotCreateFile("a.vrk", EACCES) reads: Cannot create file
    // "a.vrk". Отказано в доступе
    return QString::fromLatin1(form).arg(file, russianReason(reason));
}

} // namespace

// The UTF-8 copy is made once here, so what() can hand out a pointer that stays valid as long as
// the error does.
PlatformError::PlatformError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

PlatformError::PlatformError(QString message, QString commandLineMessage)
    : PlatformError(std::move(message))
{
    // Only message() goes to the editor; commandLineMessage() returns this text instead when it is
    // not empty.
    m_commandLine = std::move(commandLineMessage);
}

PlatformError::PlatformError(FileAction action, const QString &file, int reason)
    : PlatformError(editorMessage(action, file, reason))
{
    // Kept beside the finished message so that commandLineMessage and forFile can word the same
    // failure again.
    m_action = action;
    m_file = file;
    m_reason = reason;
}

PlatformError PlatformError::forFile(const QString &file) const
{
    // An error that is not about a file has no file name to replace, so it is returned as it is.
    return m_action == FileAction::None ? *this : PlatformError(m_action, file, m_reason);
}

QString PlatformError::commandLineMessage() const
{
    const char *form = nullptr;
    switch (m_action) {
    case FileAction::None:
        // A message with no separate command-line text reads the same in both places.
        return m_commandLine.isEmpty() ? m_message : m_commandLine;
    case FileAction::Open:
        form = "cannot open '%1': %2";
        break;
    case FileAction::Read:
        form = "cannot read '%1': %2";
        break;
    case FileAction::Create:
    case FileAction::Write:
        // Creating and writing are one failure to the command line: the same EACCES gives "cannot
        // write 'a.vrk': Permission denied".
        form = "cannot write '%1': %2";
        break;
    }
    // The reason here is the system's English words, not the Russian ones the editor's message
    // holds.
    return QString::fromLatin1(form).arg(m_file, systemReason(m_reason));
}

PlatformError PlatformError::cannotOpenFile(const QString &file, int reason)
{
    return PlatformError(FileAction::Open, file, reason);
}

PlatformError PlatformError::cannotReadFile(const QString &file, int reason)
{
    return PlatformError(FileAction::Read, file, reason);
}

PlatformError PlatformError::cannotCreateFile(const QString &file, int reason)
{
    return PlatformError(FileAction::Create, file, reason);
}

PlatformError PlatformError::cannotWriteFile(const QString &file, int reason)
{
    return PlatformError(FileAction::Write, file, reason);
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

PlatformError PlatformError::bitmapNotValid()
{
    return PlatformError(QStringLiteral("Bitmap image is not valid"));
}

PlatformError PlatformError::unknownPictureExtension(const QString &extension)
{
    return PlatformError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

QString systemReason(int reason)
{
    switch (reason) {
    // The program's own negative reasons have no C-library text, so they get their words here
    // before strerrordesc_np is asked.
    case NotAFileReason:
        return QStringLiteral("Not a regular file");
    case NotAWindowsNameReason:
        return QStringLiteral("Not a name Windows allows for a file or folder");
    default:
        break;
    }
    // The C library's own words, in English whatever the locale (as the tool's other messages),
    // and safe from the picture writers' threads, unlike strerror.
    if (const char *text = ::strerrordesc_np(reason))
        return QString::fromUtf8(text);
    // strerrordesc_np returns null for a number it does not know, which ends here as "Unknown
    // error 12345".
    return QStringLiteral("Unknown error %1").arg(reason);
}

QString russianReason(int reason)
{
    switch (reason) {
    case NotAFileReason:
        return QStringLiteral("Это не обычный файл");
    case NotAWindowsNameReason:
        return QStringLiteral("Синтаксическая ошибка в имени файла, имени папки или метке тома");
    case ENOENT:
        return QStringLiteral("Нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("Часть пути не является папкой");
    case EACCES:
        return QStringLiteral("Отказано в доступе");
    case EPERM:
        return QStringLiteral("Операция не разрешена");
    case EROFS:
        return QStringLiteral("Файловая система доступна только для чтения");
    case EISDIR:
        return QStringLiteral("Это папка");
    case ENOSPC:
        return QStringLiteral("На диске не осталось места");
    case EDQUOT:
        return QStringLiteral("Превышена дисковая квота");
    case EFBIG:
        return QStringLiteral("Файл слишком велик");
    case EIO:
        return QStringLiteral("Ошибка ввода-вывода");
    case ENAMETOOLONG:
        return QStringLiteral("Слишком длинное имя файла");
    case ELOOP:
        return QStringLiteral("Слишком много уровней символических ссылок");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Файл занят другим процессом");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Открыто слишком много файлов");
    case EEXIST:
        return QStringLiteral("Файл уже существует");
    case ENOTEMPTY:
        return QStringLiteral("Папка не пуста");
    case EXDEV:
        return QStringLiteral("Файлы на разных файловых системах");
    case EINVAL:
        return QStringLiteral("Недопустимый аргумент");
    default:
        break;
    }
    // Any reason without a Russian text of its own, such as ENXIO, shows the C library's English
    // words in the editor.
    return systemReason(reason);
}

} // namespace vsc
